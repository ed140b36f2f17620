#pragma once

#include "edit/EditRule.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ringolo::win32 {

// An EDIT whose user edits follow the edit rule (src/edit) however they arrive: typing,
// deleting, pasting, cutting and clearing, an input method, and EM_REPLACESEL or WM_SETTEXT
// sent by another program. Text the program writes through setProgramText is shown whole.
// A read-only box (a result) takes no text from another program at all.
class InputBox {
public:
    InputBox(HWND edit, std::size_t typedLimit, bool readOnly,
             edit::Accepts accepts = edit::Accepts::AnyText);
    ~InputBox();
    InputBox(const InputBox&) = delete;
    InputBox& operator=(const InputBox&) = delete;

    HWND handle() const { return edit_; }
    std::wstring text() const;
    void setProgramText(std::wstring_view text);

    // What ImmGetCompositionStringW(context, GCS_RESULTSTR, buffer, bytes) stands for: the
    // bytes the result needs (no buffer) or copied, or a negative error.
    using ResultReader = std::function<LONG(void* buffer, DWORD bytes)>;
    // The input method's result string, as far as both calls say there is one.
    static std::u16string compositionResult(const ResultReader& read);
    // A CF_UNICODETEXT block's text: up to its first NUL, never past its `bytes`.
    static std::u16string blockText(const void* block, std::size_t bytes);

private:
    static LRESULT CALLBACK subclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT onChar(WPARAM wParam, LPARAM lParam);
    LRESULT onKeyDown(WPARAM wParam, LPARAM lParam);
    void onPaste();
    void onCut();
    LRESULT onImeComposition(WPARAM wParam, LPARAM lParam);

    // The selection (from <= to), in UTF-16 units.
    std::pair<std::size_t, std::size_t> selection() const;
    // [from, to) replaced by as much of `inserted` as the rule allows.
    void userEdit(std::size_t from, std::size_t to, std::u16string_view inserted);
    void userReplaceSelection(std::u16string_view inserted);
    void deleteCharacter(bool forward);
    static std::u16string clipboardText(HWND owner);

    HWND edit_;
    std::size_t typedLimit_;
    edit::Accepts accepts_;
    bool readOnly_;
    bool programWrite_ = false;
    wchar_t pendingHighSurrogate_ = 0; // a typed character's first half, until its second
};

} // namespace ringolo::win32

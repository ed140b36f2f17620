#include "win32/InputBox.h"

#include "edit/Utf16Edit.h"
#include "win32/WideText.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <vector>

namespace ringolo::win32 {
namespace {

constexpr UINT_PTR subclassId = 1;

bool highSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool lowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

InputBox::InputBox(HWND edit, std::size_t typedLimit, bool readOnly, edit::Accepts accepts)
    : edit_(edit), typedLimit_(typedLimit), accepts_(accepts), readOnly_(readOnly)
{
    SetWindowSubclass(edit_, &InputBox::subclassProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
}

InputBox::~InputBox() { RemoveWindowSubclass(edit_, &InputBox::subclassProc, subclassId); }

std::wstring InputBox::text() const
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void InputBox::setProgramText(std::wstring_view text)
{
    const std::wstring whole(text);
    programWrite_ = true;
    SetWindowTextW(edit_, whole.c_str());
    programWrite_ = false;
}

LRESULT CALLBACK InputBox::subclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self)
{
    auto* box = reinterpret_cast<InputBox*>(self);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, &InputBox::subclassProc, subclassId);
    return box->handle(message, wParam, lParam);
}

LRESULT InputBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (readOnly_) {
        // Another program's text would bypass ES_READONLY; the program's own writes come
        // from this thread.
        if ((message == WM_SETTEXT || message == EM_REPLACESEL) && !programWrite_ &&
            InSendMessage())
            return message == WM_SETTEXT ? FALSE : 0;
        return DefSubclassProc(edit_, message, wParam, lParam);
    }
    switch (message) {
    case WM_CHAR: return onChar(wParam, lParam);
    case WM_IME_CHAR: return onChar(wParam, lParam);
    case WM_KEYDOWN: return onKeyDown(wParam, lParam);
    case WM_PASTE: onPaste(); return 0;
    case WM_CUT: onCut(); return 0;
    case WM_CLEAR: userReplaceSelection({}); return 0;
    case WM_IME_COMPOSITION: return onImeComposition(wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        // The input method shows what is being composed in its own window (see below).
        return DefWindowProcW(edit_, message, wParam, lParam);
    case EM_REPLACESEL:
        userReplaceSelection(lParam ? utf16(reinterpret_cast<const wchar_t*>(lParam))
                                    : std::u16string());
        return 0;
    case WM_SETTEXT:
        if (programWrite_)
            break;
        // Another program's text replaces everything, under the rule like any other edit.
        userEdit(0, text().size(),
                 lParam ? utf16(reinterpret_cast<const wchar_t*>(lParam)) : std::u16string());
        return TRUE;
    }
    return DefSubclassProc(edit_, message, wParam, lParam);
}

LRESULT InputBox::onChar(WPARAM wParam, LPARAM lParam)
{
    const auto c = static_cast<wchar_t>(wParam);
    if (c == L'\b') {
        deleteCharacter(false);
        return 0;
    }
    // Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and the like are the box's own commands (Ctrl+V
    // and Ctrl+X arrive back here as WM_PASTE and WM_CUT). Enter and Esc belong to the window.
    if (c < 0x20)
        return DefSubclassProc(edit_, WM_CHAR, wParam, lParam);
    if (c == 0x7F) // Ctrl+Backspace: a key, not a character
        return 0;
    if (highSurrogate(c)) {
        pendingHighSurrogate_ = c;
        return 0;
    }
    std::u16string typed;
    if (lowSurrogate(c) && pendingHighSurrogate_)
        typed.push_back(static_cast<char16_t>(pendingHighSurrogate_));
    pendingHighSurrogate_ = 0;
    typed.push_back(static_cast<char16_t>(c));
    userReplaceSelection(typed);
    return 0;
}

LRESULT InputBox::onKeyDown(WPARAM wParam, LPARAM lParam)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    // The box's own key handling cuts, clears and pastes without a message; these go here.
    if (wParam == VK_DELETE && shift && !control) {
        onCut();
        return 0;
    }
    if (wParam == VK_DELETE && !shift) {
        deleteCharacter(true);
        return 0;
    }
    // Shift+Insert pastes with Ctrl held too.
    if (wParam == VK_INSERT && shift) {
        onPaste();
        return 0;
    }
    return DefSubclassProc(edit_, WM_KEYDOWN, wParam, lParam);
}

void InputBox::onPaste()
{
    const std::u16string pasted = clipboardText(edit_);
    if (!pasted.empty())
        userReplaceSelection(pasted);
}

void InputBox::onCut()
{
    const auto [from, to] = selection();
    if (from == to)
        return;
    DefSubclassProc(edit_, WM_COPY, 0, 0);
    userEdit(from, to, {});
}

LRESULT InputBox::onImeComposition(WPARAM wParam, LPARAM lParam)
{
    if (lParam & GCS_RESULTSTR) {
        if (HIMC context = ImmGetContext(edit_)) {
            const std::u16string result = compositionResult([context](void* buffer, DWORD bytes) {
                return ImmGetCompositionStringW(context, GCS_RESULTSTR, buffer, bytes);
            });
            if (!result.empty())
                userReplaceSelection(result);
            ImmReleaseContext(edit_, context);
        }
        lParam &= ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE |
                                       GCS_RESULTREADCLAUSE);
    }
    // What is still being composed shows in the input method's own window, so that nothing
    // enters the box but through the rule.
    return DefWindowProcW(edit_, WM_IME_COMPOSITION, wParam, lParam);
}

std::u16string InputBox::compositionResult(const ResultReader& read)
{
    // A negative answer is an IMM error code, not a size.
    const LONG needed = read(nullptr, 0);
    if (needed <= 0)
        return {};
    std::vector<wchar_t> units(static_cast<std::size_t>(needed) / sizeof(wchar_t));
    if (units.empty())
        return {};
    const LONG copied = read(units.data(), static_cast<DWORD>(units.size() * sizeof(wchar_t)));
    if (copied <= 0)
        return {};
    const std::size_t count =
        std::min(static_cast<std::size_t>(copied) / sizeof(wchar_t), units.size());
    return utf16({units.data(), count});
}

std::pair<std::size_t, std::size_t> InputBox::selection() const
{
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {std::min(start, end), std::max(start, end)};
}

void InputBox::userReplaceSelection(std::u16string_view inserted)
{
    const auto [from, to] = selection();
    userEdit(from, to, inserted);
}

void InputBox::deleteCharacter(bool forward)
{
    auto [from, to] = selection();
    const std::wstring shown = text();
    if (from == to) {
        // One UTF-16 unit, or both halves of a pair.
        if (forward && to < shown.size())
            to += (highSurrogate(shown[to]) && to + 1 < shown.size() && lowSurrogate(shown[to + 1])) ? 2 : 1;
        else if (!forward && from > 0)
            from -= (lowSurrogate(shown[from - 1]) && from >= 2 && highSurrogate(shown[from - 2])) ? 2 : 1;
        if (from == to)
            return;
    }
    userEdit(from, to, {});
}

void InputBox::userEdit(std::size_t from, std::size_t to, std::u16string_view inserted)
{
    const std::u16string before = utf16(text());
    const edit::Utf16Outcome outcome =
        edit::applyEdit(before, from, to, inserted, typedLimit_, accepts_);
    // Only what changed is replaced, so the box's undo keeps working.
    std::size_t head = 0;
    while (head < before.size() && head < outcome.text.size() && before[head] == outcome.text[head])
        ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < outcome.text.size() - head &&
           before[before.size() - 1 - tail] == outcome.text[outcome.text.size() - 1 - tail])
        ++tail;
    if (head != before.size() || head != outcome.text.size()) {
        const std::wstring replacement(outcome.text.begin() + static_cast<std::ptrdiff_t>(head),
                                       outcome.text.end() - static_cast<std::ptrdiff_t>(tail));
        DefSubclassProc(edit_, EM_SETSEL, head, before.size() - tail);
        DefSubclassProc(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
    }
    DefSubclassProc(edit_, EM_SETSEL, outcome.caret, outcome.caret);
    DefSubclassProc(edit_, EM_SCROLLCARET, 0, 0);
}

std::u16string InputBox::clipboardText(HWND owner)
{
    std::u16string text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const void* block = GlobalLock(data)) {
            text = blockText(block, GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::u16string InputBox::blockText(const void* block, std::size_t bytes)
{
    // Another program's block need not end in a NUL.
    const auto* units = static_cast<const wchar_t*>(block);
    const std::size_t capacity = bytes / sizeof(wchar_t);
    const std::size_t length =
        static_cast<std::size_t>(std::find(units, units + capacity, L'\0') - units);
    return utf16({units, length});
}

} // namespace ringolo::win32

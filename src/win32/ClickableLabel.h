#pragma once

#include <windows.h>

namespace ringolo::win32 {

// A STATIC caption that acts as a button: a left press and release both inside it, or Space
// or Enter while it has the focus (it is a Tab stop, with a focus mark), sends its parent
// WM_COMMAND with STN_CLICKED.
class ClickableLabel {
public:
    explicit ClickableLabel(HWND label);
    ~ClickableLabel();
    ClickableLabel(const ClickableLabel&) = delete;
    ClickableLabel& operator=(const ClickableLabel&) = delete;

    HWND handle() const { return label_; }

private:
    static LRESULT CALLBACK subclassProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void click();
    void onPaint();

    HWND label_;
    bool pressed_ = false;
};

} // namespace ringolo::win32

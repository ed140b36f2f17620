#pragma once

#include <windows.h>

namespace ringolo::win32 {

// A BUTTON that Space presses and Enter does not: the dialog manager would press a focused
// push button on Enter, and Enter never calculates.
class PushButton {
public:
    explicit PushButton(HWND button);
    ~PushButton();
    PushButton(const PushButton&) = delete;
    PushButton& operator=(const PushButton&) = delete;

    HWND handle() const { return button_; }

private:
    static LRESULT CALLBACK subclassProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    HWND button_;
};

} // namespace ringolo::win32

#include "win32/PushButton.h"

#include <commctrl.h>

namespace ringolo::win32 {
namespace {

constexpr UINT_PTR subclassId = 1;

bool isEnter(UINT message, WPARAM wParam)
{
    return (message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_RETURN;
}

} // namespace

PushButton::PushButton(HWND button) : button_(button)
{
    SetWindowSubclass(button_, &PushButton::subclassProc, subclassId, 0);
}

PushButton::~PushButton() { RemoveWindowSubclass(button_, &PushButton::subclassProc, subclassId); }

LRESULT CALLBACK PushButton::subclassProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter stays with the button, which then ignores it.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && isEnter(msg->message, msg->wParam))
            return DLGC_WANTMESSAGE;
        break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (isEnter(message, wParam))
            return 0;
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, &PushButton::subclassProc, subclassId);
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace ringolo::win32

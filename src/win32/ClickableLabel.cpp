#include "win32/ClickableLabel.h"

#include "win32/ClickableLabelAccessible.h"

#include <commctrl.h>
#include <windowsx.h>

namespace ringolo::win32 {
namespace {

constexpr UINT_PTR subclassId = 1;
// A click asked for by a screen reader's default action.
constexpr UINT clickLater = WM_APP + 1;

} // namespace

ClickableLabel::ClickableLabel(HWND label) : label_(label)
{
    SetWindowSubclass(label_, &ClickableLabel::subclassProc, subclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

ClickableLabel::~ClickableLabel()
{
    RemoveWindowSubclass(label_, &ClickableLabel::subclassProc, subclassId);
}

LRESULT CALLBACK ClickableLabel::subclassProc(HWND label, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(label, &ClickableLabel::subclassProc, subclassId);
    return reinterpret_cast<ClickableLabel*>(self)->handle(message, wParam, lParam);
}

LRESULT ClickableLabel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter is the caption's own, not the window's IDOK.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            return DLGC_WANTMESSAGE;
        return DefSubclassProc(label_, message, wParam, lParam);
    }
    case WM_KEYDOWN:
        if ((wParam == VK_SPACE || wParam == VK_RETURN) && !(lParam & (1 << 30))) {
            click();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = true;
        SetCapture(label_);
        return 0;
    case WM_LBUTTONUP: {
        if (!pressed_)
            return 0;
        pressed_ = false;
        ReleaseCapture();
        RECT client;
        GetClientRect(label_, &client);
        if (PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(label_, message, wParam, lParam);
        RedrawWindow(label_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return result;
    }
    case WM_NCCALCSIZE: {
        // The caption's text fills the client area; the focus mark has a frame of its own.
        RECT& r = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                         : *reinterpret_cast<RECT*>(lParam);
        const SIZE f = frame();
        InflateRect(&r, -f.cx, -f.cy);
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
        return 0;
    }
    case WM_NCPAINT:
        paintFrame();
        return 0;
    case clickLater:
        click();
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
            if (ClickableLabelAccessible* accessible = ClickableLabelAccessible::create(label_, clickLater)) {
                const LRESULT result = LresultFromObject(IID_IAccessible, wParam, accessible);
                accessible->Release();
                // Where it cannot be handed over, the caller makes the system's object.
                if (!FAILED(static_cast<HRESULT>(result)))
                    return result;
            }
        }
        break;
    }
    return DefSubclassProc(label_, message, wParam, lParam);
}

void ClickableLabel::click()
{
    SendMessageW(GetParent(label_), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(label_), STN_CLICKED), reinterpret_cast<LPARAM>(label_));
}

SIZE ClickableLabel::frame()
{
    return {GetSystemMetrics(SM_CXFOCUSBORDER), GetSystemMetrics(SM_CYFOCUSBORDER)};
}

void ClickableLabel::paintFrame()
{
    HDC dc = GetWindowDC(label_);
    if (!dc)
        return;
    RECT whole;
    GetWindowRect(label_, &whole);
    OffsetRect(&whole, -whole.left, -whole.top);
    RECT inner = whole;
    const SIZE f = frame();
    InflateRect(&inner, -f.cx, -f.cy);
    // The caption's own background, as its parent gives it, then the system's dotted focus
    // rectangle around the text while the caption has the focus.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(label_), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(label_)));
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    FillRect(dc, &whole, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (GetFocus() == label_)
        DrawFocusRect(dc, &whole);
    ReleaseDC(label_, dc);
}

} // namespace ringolo::win32

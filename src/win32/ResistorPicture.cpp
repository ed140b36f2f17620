#include "win32/ResistorPicture.h"

#include "win32/Dpi.h"
#include "win32/LinePixels.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace ringolo::win32 {
namespace {

constexpr wchar_t className[] = L"RingoloResistor";

COLORREF colorRef(colour::Colour c)
{
    return RGB(c.red(), c.green(), c.blue());
}

void fillRect(HDC dc, const RECT& r, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

} // namespace

ResistorPicture::ResistorPicture(HWND parent, HINSTANCE instance, int controlId,
                                 std::span<const controls::Control> drawn)
    : drawn_(drawn)
{
    for (const controls::Control& c : drawn_)
        if (c.kind == controls::Kind::Shape)
            shapes_.push_back({&c, c.fill, c.visible});

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ResistorPicture::windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance,
                              this);

    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                               nullptr, instance, nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

ResistorPicture::Shape& ResistorPicture::shape(std::string_view name)
{
    return *std::ranges::find(shapes_, name, [](const Shape& s) { return s.control->name; });
}

const ResistorPicture::Shape& ResistorPicture::shape(std::string_view name) const
{
    return *std::ranges::find(shapes_, name, [](const Shape& s) { return s.control->name; });
}

colour::Colour ResistorPicture::fill(std::string_view name) const { return shape(name).fill; }

void ResistorPicture::setFill(std::string_view name, colour::Colour fill)
{
    Shape& s = shape(name);
    if (s.fill == fill)
        return;
    s.fill = fill;
    InvalidateRect(window_, nullptr, FALSE);
}

void ResistorPicture::setVisible(std::string_view name, bool visible)
{
    Shape& s = shape(name);
    if (s.visible == visible)
        return;
    s.visible = visible;
    InvalidateRect(window_, nullptr, FALSE);
}

void ResistorPicture::setDescription(const std::wstring& words)
{
    description_ = words;
    SetWindowTextW(window_, description_.c_str());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(window_);
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = description_.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ResistorPicture::layout(UINT dpi)
{
    dpi_ = dpi;
    bool first = true;
    for (const Shape& s : shapes_) {
        const RECT r = pixels(s.control->box, dpi);
        if (first)
            bounds_ = r;
        else
            UnionRect(&bounds_, &bounds_, &r);
        first = false;
    }
    SetWindowPos(window_, nullptr, bounds_.left, bounds_.top, bounds_.right - bounds_.left,
                 bounds_.bottom - bounds_.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK ResistorPicture::windowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ResistorPicture*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (self) {
            self->onPaint();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ResistorPicture::onPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    fillRect(dc, client, GetSysColor(COLOR_BTNFACE));
    const int border = hairline(dpi_);
    const POINT offset{-bounds_.left, -bounds_.top};
    // Back to front, as the description stacks them: the lines' ends lie on the rings.
    for (const controls::Control& c : drawn_) {
        if (c.kind == controls::Kind::Line) {
            paintLine(dc, pixels(c.from, dpi_), pixels(c.to, dpi_), border,
                      GetSysColor(COLOR_WINDOWTEXT), offset);
            continue;
        }
        if (c.kind != controls::Kind::Shape)
            continue;
        const Shape& s = shape(c.name);
        if (!s.visible)
            continue;
        RECT r = pixels(c.box, dpi_);
        OffsetRect(&r, offset.x, offset.y);
        switch (c.border) {
        case controls::Border::None: fillRect(dc, r, colorRef(s.fill)); break;
        case controls::Border::Fill: fillRect(dc, r, colorRef(s.fill)); break;
        case controls::Border::WindowText:
            fillRect(dc, r, GetSysColor(COLOR_WINDOWTEXT));
            InflateRect(&r, -border, -border);
            fillRect(dc, r, colorRef(s.fill));
            break;
        }
    }
    EndPaint(window_, &ps);
}

} // namespace ringolo::win32

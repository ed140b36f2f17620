// A second floor for the Windows start-up benchmark: the window's own controls from the
// description (src/controls), each a plain STATIC, EDIT or BUTTON at its place at 96 dots per
// inch, in one font, with Common Controls 6 (the program's manifest) and nothing else: no
// subclass, layout pass, annotation, picture or focus. What the controls alone cost to start.
#include "FloorWindow.h"

#include "controls/WindowDescription.h"
#include "win32/Dpi.h"

#include <commctrl.h>

#include <string>

namespace {

std::wstring wide(std::string_view utf8)
{
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
        static_cast<int>(text.size()))));
    return text;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    using namespace ringolo;
    const controls::Window& description = controls::mainWindow();
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    const UINT dpi = win32::standardDpi;
    HWND window = bench::makeFloorWindow(instance, L"Ringolo plain controls",
                                         win32::pixels(description.width, dpi),
                                         win32::pixels(description.height, dpi));
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, L"Liberation Sans");
    for (const controls::Control& c : description.controls) {
        const wchar_t* kind = c.kind == controls::Kind::Label     ? L"STATIC"
                              : c.kind == controls::Kind::TextBox ? L"EDIT"
                              : c.kind == controls::Kind::Button  ? L"BUTTON"
                                                                  : nullptr;
        if (!kind)
            continue;
        const RECT r = win32::pixels(c.box, dpi);
        const std::wstring text = c.kind == controls::Kind::TextBox ? L"20" : wide(c.caption);
        HWND child = CreateWindowExW(c.kind == controls::Kind::TextBox ? WS_EX_CLIENTEDGE : 0,
                                     kind, text.c_str(), WS_CHILD | WS_VISIBLE, r.left, r.top,
                                     r.right - r.left, r.bottom - r.top, window, nullptr,
                                     instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    const int status = bench::showFloorWindow(window, show);
    DeleteObject(font);
    return status;
}

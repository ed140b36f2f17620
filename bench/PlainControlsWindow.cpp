// A second floor for the Windows start-up benchmark: the window's own controls from the
// description (src/controls), each a plain STATIC, EDIT or BUTTON at its place at 96 dots per
// inch, in one font, with Common Controls 6 (the program's manifest) and nothing else: no
// subclass, layout pass, annotation, picture or focus. What the controls alone cost to start.
#include "controls/WindowDescription.h"
#include "win32/Dpi.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

using namespace ringolo;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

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
    const controls::Window& description = controls::mainWindow();
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"RingoloPlainControls";
    RegisterClassW(&wc);
    const UINT dpi = win32::standardDpi;
    RECT frame{0, 0, win32::pixels(description.width, dpi), win32::pixels(description.height, dpi)};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowW(wc.lpszClassName, L"Ringolo plain controls", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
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
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return 0;
}

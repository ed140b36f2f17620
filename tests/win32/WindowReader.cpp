#include "WindowReader.h"

#include "Json.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace ringolo::win32test {
namespace {

// Long enough for a loaded machine, short enough that a hung program fails the test quickly.
constexpr UINT answerMilliseconds = 3000;

struct Found {
    std::wstring_view title;
    std::wstring_view className; // empty: any
    DWORD process = 0;           // 0: any
    HWND window = nullptr;
};

std::wstring classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// WM_GETTEXT, as a screen reader asks for it: the control's own text, not the cached caption
// GetWindowText returns for another process's windows.
bool textOf(HWND window, std::wstring& text)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, answerMilliseconds,
                             &length))
        return false;
    std::wstring buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_ABORTIFHUNG, answerMilliseconds, &copied))
        return false;
    buffer.resize(copied);
    text = std::move(buffer);
    return true;
}

std::string rectJson(const RECT& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right - r.left,
                  r.bottom - r.top);
    return text;
}

std::string windowJson(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // Where the control draws: a frame (the clickable captions' focus mark) lies outside it.
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    std::wstring text;
    const bool answered = textOf(window, text);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    char styleText[16];
    std::snprintf(styleText, sizeof styleText, "\"%08lx\"", static_cast<unsigned long>(style));
    return "{\"id\":" + std::to_string(GetDlgCtrlID(window)) +
           ",\"class\":" + jsonString(classOf(window)) +
           ",\"text\":" + (answered ? jsonString(text) : std::string("null")) +
           ",\"rect\":" + rectJson(rect) + ",\"client\":" + rectJson(client) +
           ",\"style\":" + styleText +
           ",\"visible\":" + (IsWindowVisible(window) ? "true" : "false") +
           ",\"enabled\":" + (IsWindowEnabled(window) ? "true" : "false") + "}";
}

BOOL CALLBACK findTopLevel(HWND window, LPARAM data)
{
    auto& found = *reinterpret_cast<Found*>(data);
    if (!IsWindowVisible(window))
        return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (found.process != 0 && process != found.process)
        return TRUE;
    if (!found.className.empty() && classOf(window) != found.className)
        return TRUE;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (found.title != title)
        return TRUE;
    found.window = window;
    return FALSE;
}

BOOL CALLBACK collectChild(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::vector<HWND> childrenOf(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::string childrenJson(HWND parent)
{
    std::string out = "[";
    for (HWND child : childrenOf(parent)) {
        if (out.size() > 1)
            out += ',';
        out += windowJson(child);
    }
    return out + "]";
}

// The program behind a window, as Windows names it (C:\Program Files\...).
std::wstring imageOf(DWORD process)
{
    std::wstring path;
    if (HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)) {
        wchar_t name[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(handle, 0, name, &size))
            path.assign(name, size);
        CloseHandle(handle);
    }
    return path;
}

std::string answer(bool done, std::wstring_view text)
{
    return std::string("{\"done\":") + (done ? "true" : "false") + ",\"text\":" + jsonString(text) +
           "}";
}

} // namespace

WindowReader::WindowReader(std::wstring caption, std::wstring messageTitle)
    : caption_(std::move(caption)), messageTitle_(std::move(messageTitle))
{
}

HWND WindowReader::mainWindow() const
{
    Found found{caption_, {}, 0};
    EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

HWND WindowReader::child(int id) const
{
    HWND main = mainWindow();
    return main ? GetDlgItem(main, id) : nullptr;
}

std::string WindowReader::window() const
{
    HWND main = mainWindow();
    if (!main)
        return "{\"found\":false}";
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(main, &process);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    const int focus = gui.hwndFocus && IsChild(main, gui.hwndFocus) ? GetDlgCtrlID(gui.hwndFocus)
                                                                     : 0;
    RECT client{};
    GetClientRect(main, &client);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    OffsetRect(&client, origin.x, origin.y);
    std::wstring title;
    textOf(main, title);
    return "{\"found\":true,\"title\":" + jsonString(title) +
           ",\"program\":" + jsonString(imageOf(process)) + ",\"enabled\":" + (IsWindowEnabled(main) ? "true" : "false") +
           ",\"active\":" + (gui.hwndActive == main ? "true" : "false") +
           ",\"foreground\":" + (GetForegroundWindow() == main ? "true" : "false") +
           ",\"dpi\":" + std::to_string(GetDpiForWindow(main)) +
           ",\"client\":" + rectJson(client) +
           ",\"focus\":" + std::to_string(focus) + ",\"children\":" + childrenJson(main) + "}";
}

std::string WindowReader::dialog() const
{
    HWND main = mainWindow();
    DWORD process = 0;
    if (main)
        GetWindowThreadProcessId(main, &process);
    Found found{messageTitle_, L"#32770", process, nullptr};
    if (process)
        EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&found));
    if (!found.window)
        return "{\"found\":false}";
    std::wstring message;
    std::string buttons = "[";
    for (HWND child : childrenOf(found.window)) {
        std::wstring text;
        textOf(child, text);
        const std::wstring className = classOf(child);
        const auto style = GetWindowLongPtrW(child, GWL_STYLE);
        if (className == L"Static" && (style & SS_TYPEMASK) != SS_ICON && !text.empty())
            message = text;
        if (className == L"Button" && IsWindowVisible(child)) {
            if (buttons.size() > 1)
                buttons += ',';
            buttons += jsonString(text);
        }
    }
    RECT rect{};
    GetWindowRect(found.window, &rect);
    return "{\"found\":true,\"title\":" + jsonString(messageTitle_) + ",\"text\":" +
           jsonString(message) + ",\"buttons\":" + buttons + "],\"rect\":" + rectJson(rect) +
           ",\"owner\":" + (GetWindow(found.window, GW_OWNER) == main ? "\"main\"" : "null") +
           ",\"children\":" + childrenJson(found.window) + "}";
}

std::string WindowReader::setText(int id, std::wstring_view text) const
{
    HWND box = child(id);
    const std::wstring value(text);
    DWORD_PTR result = 0;
    const bool sent = box && SendMessageTimeoutW(box, WM_SETTEXT, 0,
                                                 reinterpret_cast<LPARAM>(value.c_str()),
                                                 SMTO_ABORTIFHUNG, answerMilliseconds, &result);
    std::wstring now;
    if (box)
        textOf(box, now);
    return answer(sent && result, now);
}

std::string WindowReader::replaceSelection(int id, std::wstring_view text) const
{
    HWND box = child(id);
    const std::wstring value(text);
    DWORD_PTR result = 0;
    const bool sent = box && SendMessageTimeoutW(box, EM_REPLACESEL, TRUE,
                                                 reinterpret_cast<LPARAM>(value.c_str()),
                                                 SMTO_ABORTIFHUNG, answerMilliseconds, &result);
    std::wstring now;
    if (box)
        textOf(box, now);
    return answer(sent, now);
}

std::string WindowReader::paste(int id) const
{
    HWND box = child(id);
    DWORD_PTR result = 0;
    const bool sent = box && SendMessageTimeoutW(box, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG,
                                                 answerMilliseconds, &result);
    std::wstring now;
    if (box)
        textOf(box, now);
    return answer(sent, now);
}

std::string WindowReader::firstVisible(int id) const
{
    HWND box = child(id);
    DWORD_PTR first = 0;
    const bool sent = box && SendMessageTimeoutW(box, EM_GETFIRSTVISIBLELINE, 0, 0,
                                                 SMTO_ABORTIFHUNG, answerMilliseconds, &first);
    return sent ? "{\"first\":" + std::to_string(first) + "}" : "{\"first\":null}";
}

std::string WindowReader::setClipboard(std::wstring_view text) const
{
    if (!OpenClipboard(nullptr))
        return answer(false, L"");
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool done = false;
    if (memory) {
        auto* data = static_cast<wchar_t*>(GlobalLock(memory));
        text.copy(data, text.size());
        data[text.size()] = L'\0';
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!done)
            GlobalFree(memory);
    }
    CloseClipboard();
    return answer(done, text);
}

std::string WindowReader::close() const
{
    HWND main = mainWindow();
    return answer(main && PostMessageW(main, WM_CLOSE, 0, 0), L"");
}

} // namespace ringolo::win32test

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Reads another program's windows as a screen reader's automation does: through window
// messages, never its memory. Every answer is one line of JSON. A program that stops answering
// makes the reader say so rather than hang with it.
namespace ringolo::win32test {

class WindowReader {
public:
    // The top-level window titled `caption`, and its message boxes titled `messageTitle`.
    WindowReader(std::wstring caption, std::wstring messageTitle);

    // The main window: found, enabled, DPI, client area on screen, the window with the
    // keyboard focus, and every child by control ID with class, text, rect, client area and
    // state.
    std::string window() const;
    // The open message box (#32770) of the main window's process: title, text, buttons.
    std::string dialog() const;
    // A text sent by this program, as another program's automation would send it.
    std::string setText(int id, std::wstring_view text) const;
    std::string replaceSelection(int id, std::wstring_view text) const;
    std::string paste(int id) const;
    // A single-line box's first character in view (EM_GETFIRSTVISIBLELINE): 0 unless scrolled.
    std::string firstVisible(int id) const;
    // Puts `text` on the clipboard as Unicode text, for a paste typed through the X server.
    std::string setClipboard(std::wstring_view text) const;
    // Asks the main window to close, as its close box does.
    std::string close() const;

private:
    HWND mainWindow() const;
    HWND child(int id) const;

    std::wstring caption_;
    std::wstring messageTitle_;
};

} // namespace ringolo::win32test

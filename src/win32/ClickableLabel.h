#pragma once

#include <windows.h>

namespace ringolo::win32 {

// A STATIC caption that acts as a button: a left press and release both inside it, or Space
// or Enter while it has the focus (it is a Tab stop, with a focus mark), sends its parent
// WM_COMMAND with STN_CLICKED. Its focus mark is drawn in a frame of frame() around the
// caption's client area, so it never crosses the glyphs.
class ClickableLabel {
public:
    explicit ClickableLabel(HWND label);
    ~ClickableLabel();
    ClickableLabel(const ClickableLabel&) = delete;
    ClickableLabel& operator=(const ClickableLabel&) = delete;

    HWND handle() const { return label_; }
    // The focus mark's frame on each side: the system's focus border.
    static SIZE frame();

private:
    static LRESULT CALLBACK subclassProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void click();
    void paintFrame();

    HWND label_;
    bool pressed_ = false;
};

} // namespace ringolo::win32

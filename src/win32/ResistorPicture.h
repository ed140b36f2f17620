#pragma once

#include "colour/Palette.h"
#include "controls/WindowDescription.h"

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ringolo::win32 {

// A drawn resistor: one child window over the shapes of a list of the description's controls,
// painting them with GDI back to front, and the list's lines where they cross it. Its window
// text, and its tooltip, is the colour code in words.
class ResistorPicture {
public:
    // Takes the control ID of the list's first shape.
    ResistorPicture(HWND parent, HINSTANCE instance, int controlId,
                    std::span<const controls::Control> drawn);
    ResistorPicture(const ResistorPicture&) = delete;
    ResistorPicture& operator=(const ResistorPicture&) = delete;

    HWND handle() const { return window_; }

    colour::Colour fill(std::string_view shape) const;
    void setFill(std::string_view shape, colour::Colour fill);
    void setVisible(std::string_view shape, bool visible);
    void setDescription(const std::wstring& words);

    // Places the window and its shapes at `dpi`.
    void layout(UINT dpi);

private:
    struct Shape {
        const controls::Control* control;
        colour::Colour fill;
        bool visible;
    };

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onPaint();
    Shape& shape(std::string_view name);
    const Shape& shape(std::string_view name) const;

    std::span<const controls::Control> drawn_;
    std::vector<Shape> shapes_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    std::wstring description_;
    RECT bounds_{}; // the shapes' union, in the parent's pixels
    UINT dpi_ = 96;
};

} // namespace ringolo::win32

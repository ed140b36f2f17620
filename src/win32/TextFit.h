#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

// What the layout measures so that every glyph of a caption or a box is seen whole in the face
// GDI really chose, at any DPI.
namespace ringolo::win32 {

// A caption of its own size: one line as DrawText measures it, as deep as the face's glyphs
// reach below the baseline (its font box, which hinting at small sizes fills where the text
// metrics' descent does not), and as wide as its last glyph reaches.
SIZE captionSize(HWND caption, HFONT font, std::wstring_view text);

// Margins for an EDIT of the size it has now, so that the widest number of `characters`
// characters shows whole: the control's own margins for `font` where they leave room, as much
// narrower as needed where they do not.
void fitMargins(HWND edit, HFONT font, std::size_t characters);

} // namespace ringolo::win32

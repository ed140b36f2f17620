#pragma once

#include "controls/WindowDescription.h"

#include <windows.h>

#include <vector>

namespace ringolo::win32 {

// The description's fonts as GDI fonts at one DPI, made once each and kept until the DPI
// changes. The face is the description's own; its point sizes are taken as they are.
class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Drops every font: the next font() call makes it for `dpi`.
    void setDpi(UINT dpi);
    HFONT font(const controls::Font& font);

private:
    struct Made {
        controls::Font font;
        HFONT handle;
    };
    void release();

    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<Made> made_;
};

} // namespace ringolo::win32

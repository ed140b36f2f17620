#pragma once

#include "controls/WindowDescription.h"

#include <windows.h>

#include <vector>

namespace ringolo::win32 {

// The description's fonts as GDI fonts at one DPI, made once each and kept until the DPI
// changes. The face is the description's own at its point sizes, or, where the system lacks
// it, the description's substitute at its scale.
class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // From now on font() makes each font for `dpi`. The fonts made so far stay until
    // dropRetired(), so controls still holding them never draw with a deleted font.
    void setDpi(UINT dpi);
    void dropRetired();
    HFONT font(const controls::Font& font);

private:
    struct Made {
        controls::Font font;
        HFONT handle;
    };
    static void release(std::vector<Made>& fonts);

    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<Made> made_;
    std::vector<Made> retired_;
};

} // namespace ringolo::win32

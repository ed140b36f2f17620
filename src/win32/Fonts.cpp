#include "win32/Fonts.h"

#include "win32/WideText.h"

#include <cmath>
#include <utility>

namespace ringolo::win32 {

Fonts::~Fonts()
{
    release(made_);
    release(retired_);
}

void Fonts::release(std::vector<Made>& fonts)
{
    for (const Made& m : fonts)
        DeleteObject(m.handle);
    fonts.clear();
}

void Fonts::setDpi(UINT dpi)
{
    if (dpi == dpi_)
        return;
    release(retired_);
    retired_ = std::move(made_);
    made_.clear();
    dpi_ = dpi;
}

void Fonts::dropRetired() { release(retired_); }

HFONT Fonts::font(const controls::Font& font)
{
    for (const Made& m : made_)
        if (m.font.face == font.face && m.font.pointSize == font.pointSize &&
            m.font.bold == font.bold && m.font.italic == font.italic)
            return m.handle;
    LOGFONTW lf{};
    // Negative: the character height, as a point size means it.
    lf.lfHeight = -static_cast<LONG>(std::lround(font.pointSize * static_cast<double>(dpi_) / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = wide(font.face);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    const HFONT handle = CreateFontIndirectW(&lf);
    made_.push_back({font, handle});
    return handle;
}

} // namespace ringolo::win32

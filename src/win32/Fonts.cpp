#include "win32/Fonts.h"

#include "win32/WideText.h"

#include <cmath>

namespace ringolo::win32 {

Fonts::~Fonts() { release(); }

void Fonts::release()
{
    for (const Made& m : made_)
        DeleteObject(m.handle);
    made_.clear();
}

void Fonts::setDpi(UINT dpi)
{
    release();
    dpi_ = dpi;
}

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

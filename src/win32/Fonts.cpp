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

namespace {

// The face GDI really chose for `font`: it substitutes a face it lacks without a word.
bool chosenFace(HFONT font, const std::wstring& face)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE]{};
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return _wcsicmp(chosen, face.c_str()) == 0;
}

HFONT make(const controls::Font& font, std::string_view face, double scale, UINT dpi)
{
    LOGFONTW lf{};
    // Negative: the character height, as a point size means it.
    lf.lfHeight = -static_cast<LONG>(std::lround(font.pointSize * scale * static_cast<double>(dpi) / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring name = wide(face);
    name.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

} // namespace

HFONT Fonts::font(const controls::Font& font)
{
    for (const Made& m : made_)
        if (m.font.face == font.face && m.font.pointSize == font.pointSize &&
            m.font.bold == font.bold && m.font.italic == font.italic)
            return m.handle;
    HFONT handle = make(font, font.face, 1.0, dpi_);
    // Where the face is missing (Wine has none of its own), the description's stand-in at its
    // scale keeps every caption on its line, as in the Linux window.
    const controls::FaceSubstitute& substitute = controls::mainWindow().substitute;
    if (handle && !chosenFace(handle, wide(font.face))) {
        DeleteObject(handle);
        handle = make(font, substitute.face, substitute.scale, dpi_);
    }
    made_.push_back({font, handle});
    return handle;
}

} // namespace ringolo::win32

#include "win32/TextFit.h"

#include "calc/NumberText.h"

#include <algorithm>
#include <string>

namespace ringolo::win32 {
namespace {

// A window's DC with `font` selected, for measuring.
class Measure {
public:
    Measure(HWND window, HFONT font)
        : window_(window), dc_(GetDC(window)), old_(SelectObject(dc_, font)) {}
    ~Measure()
    {
        SelectObject(dc_, old_);
        ReleaseDC(window_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    HDC dc() const { return dc_; }
    LONG width(std::wstring_view text) const
    {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace

SIZE captionSize(HWND caption, HFONT font, std::wstring_view text)
{
    const Measure measure(caption, font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(measure.dc(), text.data(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SIZE size{extent.right, extent.bottom};
    TEXTMETRICW metrics{};
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    // A bitmap face's cell holds all of its glyphs; an outline face says how far they reach.
    if (!GetTextMetricsW(measure.dc(), &metrics) ||
        !GetOutlineTextMetricsW(measure.dc(), sizeof outline, &outline))
        return size;
    size.cy = std::max(size.cy, metrics.tmAscent - outline.otmrcFontBox.bottom);
    if (!text.empty() && !IS_LOW_SURROGATE(text.back())) { // one UTF-16 unit: no pair
        ABC last{};
        const auto c = static_cast<UINT>(text.back());
        if (GetCharABCWidthsW(measure.dc(), c, c, &last) && last.abcC < 0)
            size.cx -= last.abcC;
    }
    return size;
}

void fitMargins(HWND edit, HFONT font, std::size_t characters)
{
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
    LONG needed = 0;
    {
        const Measure measure(edit, font);
        const std::string widest = calc::widestNumberText(characters, [&](char c) {
            const wchar_t w = static_cast<wchar_t>(c);
            return static_cast<double>(measure.width({&w, 1}));
        });
        needed = measure.width(std::wstring(widest.begin(), widest.end()));
    }
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    LONG lack = needed - (format.right - format.left);
    if (lack <= 0)
        return;
    const auto margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
    int left = LOWORD(margins), right = HIWORD(margins);
    // Taken evenly, the wider side first, so the text stays about where it was.
    for (; lack > 0 && left + right > 0; --lack)
        --(right >= left ? right : left);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

} // namespace ringolo::win32

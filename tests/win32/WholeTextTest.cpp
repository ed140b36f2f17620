#include "calc/ESeries.h"
#include "calc/MorePanel.h"
#include "calc/NumberText.h"
#include "controls/WindowDescription.h"
#include "edit/Utf16Edit.h"
#include "win32/ControlId.h"
#include "win32/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// What a person sees of every caption and box of the real window, in this process, at 96, 120
// and 144 dpi (WM_DPICHANGED, as a move to another monitor sends it), in the face GDI chose,
// with the "Meer" panel closed and open: the captions' glyphs as drawn, unclipped, must lie
// inside their controls, and each box must show the widest text it takes without scrolling.
namespace ringolo::win32 {
namespace {

// A child's control in the description: the window's, then the panel's, by control ID.
const controls::Control* controlOf(HWND child)
{
    const auto& window = controls::mainWindow();
    auto index = static_cast<std::size_t>(GetDlgCtrlID(child) - firstControlId);
    if (index < window.controls.size())
        return &window.controls[index];
    index -= window.controls.size();
    return index < window.panel.size() ? &window.panel[index] : nullptr;
}

std::string nameOf(HWND control)
{
    const controls::Control* c = controlOf(control);
    return c ? std::string(c->name) : "?";
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(),
                                                        static_cast<int>(text.size()))));
    return text;
}

std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> all;
    EnumChildWindows(parent, [](HWND w, LPARAM data) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(w);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&all));
    return all;
}

void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// A 32-bit picture of what GDI draws, read back pixel by pixel.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        std::fill(bits_, bits_ + width * height, 0x00FFFFFFu);
    }
    ~Picture()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return dc_; }
    std::uint32_t at(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFFu; }
    // The smallest rectangle holding every pixel that is not white (empty: nothing drawn).
    RECT ink() const
    {
        RECT r{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) != 0xFFFFFFu)
                    r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y),
                         std::max<LONG>(r.right, x + 1), std::max<LONG>(r.bottom, y + 1)};
        return r;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    std::uint32_t* bits_ = nullptr;
};

// The caption drawn as its STATIC draws it, from the client area's corner, but with room to
// spare all round: where its glyphs really reach, in the client area's coordinates.
RECT inkOf(HWND caption, HFONT font)
{
    RECT client;
    GetClientRect(caption, &client);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(caption, GWL_STYLE));
    const UINT format = DT_LEFT | DT_EXPANDTABS | DT_NOCLIP |
                        ((style & SS_TYPEMASK) == SS_LEFT ? DT_WORDBREAK : 0) |
                        (style & SS_NOPREFIX ? DT_NOPREFIX : 0);
    constexpr int room = 32; // on every side
    const Picture picture(client.right + 2 * room, client.bottom + 2 * room);
    const HGDIOBJ old = SelectObject(picture.dc(), font);
    SetBkMode(picture.dc(), TRANSPARENT);
    SetTextColor(picture.dc(), RGB(0, 0, 0));
    const std::wstring text = textOf(caption);
    RECT at{room, room, room + client.right, room + client.bottom};
    DrawTextW(picture.dc(), text.c_str(), static_cast<int>(text.size()), &at, format);
    SelectObject(picture.dc(), old);
    RECT ink = picture.ink();
    OffsetRect(&ink, -room, -room);
    return ink;
}

// The same font without smoothing: hinted for black and white, as with font smoothing off,
// its glyphs can reach a row further.
HFONT unsmoothed(HFONT font)
{
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    lf.lfQuality = NONANTIALIASED_QUALITY;
    return CreateFontIndirectW(&lf);
}

// The pixels of `window`'s part of the screen, in the window's coordinates.
std::vector<std::uint32_t> shown(HWND window, const RECT& r)
{
    const int width = r.right - r.left, height = r.bottom - r.top;
    const Picture picture(width, height);
    HDC dc = GetWindowDC(window);
    BitBlt(picture.dc(), 0, 0, width, height, dc, r.left, r.top, SRCCOPY);
    ReleaseDC(window, dc);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(picture.at(x, y));
    return pixels;
}

// The DPI, and whether the panel is open.
class WholeText : public testing::TestWithParam<std::tuple<UINT, bool>> {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
        SetWindowPos(window_->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        window_->show(SW_SHOWNORMAL);
        if (const UINT dpi = std::get<0>(GetParam()); dpi != GetDpiForWindow(window_->handle())) {
            RECT suggested{0, 0, 640, 600};
            SendMessageW(window_->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
        }
        if (std::get<1>(GetParam()))
            SendMessageW(named("More"), WM_KEYDOWN, VK_SPACE, 0);
        UpdateWindow(window_->handle());
        pump();
    }

    HWND named(std::string_view name) const
    {
        for (HWND w : children(window_->handle()))
            if (nameOf(w) == name)
                return w;
        return nullptr;
    }

    std::vector<HWND> controlsOf(const wchar_t* className) const
    {
        std::vector<HWND> found;
        for (HWND w : children(window_->handle()))
            if (_wcsicmp(classOf(w).c_str(), className) == 0)
                found.push_back(w);
        return found;
    }

    std::unique_ptr<MainWindow> window_;
};

void expectGlyphsInside(HWND caption)
{
    SCOPED_TRACE(nameOf(caption) + " \"" + [&] {
        const std::wstring text = textOf(caption);
        return std::string(text.begin(), text.end());
    }() + "\"");
    const auto font = reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0));
    RECT client;
    GetClientRect(caption, &client);
    const HFONT plain = unsmoothed(font);
    for (const HFONT f : {font, plain}) {
        const RECT ink = inkOf(caption, f);
        SCOPED_TRACE(f == font ? "as the window draws it" : "without smoothing");
        EXPECT_LT(ink.left, ink.right) << "nothing drawn";
        // Inside, and clear of the last row: the descenders of g, p and brackets whole.
        // (Unsmoothed, the advances differ too, and so would the measure of a caption of its
        // own size: only the rows are compared.)
        if (f == font) {
            EXPECT_GE(ink.left, 0);
            EXPECT_GE(ink.top, 0);
            EXPECT_LE(ink.right, client.right) << "client " << client.right << " wide";
        }
        EXPECT_LT(ink.bottom, client.bottom) << "client " << client.bottom << " high";
    }
    DeleteObject(plain);
}

TEST_P(WholeText, CaptionsHoldTheirGlyphs)
{
    for (HWND caption : controlsOf(L"Static"))
        if (SendMessageW(caption, WM_GETFONT, 0, 0) && !textOf(caption).empty())
            expectGlyphsInside(caption);
    // The tolerance caption sizes itself again for its other text.
    for (HWND caption : controlsOf(L"Static"))
        if (textOf(caption).find(L"tolerantie") != std::wstring::npos) {
            SendMessageW(caption, WM_KEYDOWN, VK_SPACE, 0);
            pump();
            ASSERT_EQ(textOf(caption), L"10% (tolerantie)");
            expectGlyphsInside(caption);
        }
}

TEST_P(WholeText, PanelMessageHoldsItsGlyphs)
{
    if (!std::get<1>(GetParam()))
        GTEST_SKIP() << "the panel is closed";
    // 99 LEDs want more than any supply the window starts with: the message, on two lines.
    SetWindowTextW(named("LedCount"), L"99");
    pump();
    ASSERT_FALSE(textOf(named("MoreMessage")).empty());
    expectGlyphsInside(named("MoreMessage"));
}

TEST_P(WholeText, CaptionsCoverNoBoxOrButton)
{
    // A caption is behind the boxes and the button in the description, but a child window's
    // place in Windows' Z order is its place on the Tab path: grown to hold its glyphs, a
    // caption must still leave every click on a box or the button to it.
    std::vector<HWND> front = controlsOf(L"Edit");
    for (HWND button : controlsOf(L"Button"))
        front.push_back(button);
    for (HWND list : controlsOf(L"ComboBox"))
        front.push_back(list);
    for (HWND caption : controlsOf(L"Static")) {
        RECT c;
        GetWindowRect(caption, &c);
        for (HWND f : front) {
            RECT r, overlap;
            GetWindowRect(f, &r);
            EXPECT_FALSE(IntersectRect(&overlap, &c, &r))
                << nameOf(caption) << " covers " << nameOf(f) << " from " << overlap.left - r.left
                << "," << overlap.top - r.top << " to " << overlap.right - r.left << ","
                << overlap.bottom - r.top;
        }
    }
}

TEST_P(WholeText, FocusMarkGoesAroundTheCaption)
{
    for (HWND caption : controlsOf(L"Static")) {
        if (!(GetWindowLongPtrW(caption, GWL_STYLE) & WS_TABSTOP))
            continue;
        SCOPED_TRACE(nameOf(caption));
        ASSERT_TRUE(controlOf(caption)->clickable);
        RECT whole, client;
        GetWindowRect(caption, &whole);
        OffsetRect(&whole, -whole.left, -whole.top);
        GetClientRect(caption, &client);
        POINT origin{0, 0};
        ClientToScreen(caption, &origin);
        RECT outer;
        GetWindowRect(caption, &outer);
        OffsetRect(&client, origin.x - outer.left, origin.y - outer.top);

        SetFocus(window_->handle());
        UpdateWindow(window_->handle());
        pump();
        const auto before = shown(caption, whole);
        SetFocus(caption);
        UpdateWindow(caption);
        pump();
        const auto after = shown(caption, whole);
        int marked = 0, overText = 0;
        POINT first{};
        for (int y = whole.top; y < whole.bottom; ++y)
            for (int x = whole.left; x < whole.right; ++x) {
                const auto i = static_cast<std::size_t>(y * whole.right + x);
                if (before[i] == after[i])
                    continue;
                ++marked;
                if (PtInRect(&client, POINT{x, y}) && overText++ == 0)
                    first = {x, y};
            }
        EXPECT_EQ(overText, 0) << "of the focus mark's pixels, " << overText << " (the first at "
                               << first.x << "," << first.y << ") over the text, from "
                               << client.left << "," << client.top << " to " << client.right
                               << "," << client.bottom;
        EXPECT_GT(marked, 0) << "no focus mark";
    }
}

// The panel's rating and colour word boxes with every text the rules give them over inputs from
// the smallest to the largest, each series, count and tolerance.
std::map<std::string, std::vector<std::wstring>> panelTexts()
{
    std::map<std::string, std::vector<std::wstring>> texts;
    const auto add = [&](const std::string& name, std::string_view text) {
        const std::u16string units = edit::utf16Of(text);
        texts[name].emplace_back(units.begin(), units.end());
    };
    for (const double current : {0.001, 0.1, 20.0, 333.333, 999.999, 9999999.0})
        for (const double led : {0.0, 1.234, 2.1, 3.3})
            for (const double supply : {1.235, 12.0, 99.999, 9999999.0})
                for (const calc::Series series : calc::everySeries)
                    for (const int leds : {1, 3, 7, 99})
                        for (const auto tolerance : {calc::CaptionTolerance::FivePercent,
                                                     calc::CaptionTolerance::TenPercent}) {
                            const calc::MoreAnswer answer = calc::calculateMore(
                                current, led, supply, series, leds, tolerance, ",");
                            if (!answer.result)
                                continue;
                            for (const auto& [column, row] :
                                 {std::pair{"Below", &answer.result->below},
                                  std::pair{"Above", &answer.result->above}}) {
                                add(std::string(column) + "Rating", row->rating);
                                add(std::string(column) + "Code", row->codeWords);
                            }
                        }
    return texts;
}

TEST_P(WholeText, BoxesShowTheWidestNumberWhole)
{
    static const auto outputs = panelTexts();
    for (HWND box : controlsOf(L"Edit")) {
        SCOPED_TRACE(nameOf(box));
        const controls::Control& c = *controlOf(box);
        // The panel's numbers are as long as the window's results.
        const auto characters = static_cast<std::size_t>(
            c.typedLimit > 0 || outputs.contains(std::string(c.name))
                ? c.typedLimit
                : controls::findControl("Text4")->typedLimit);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
        HDC dc = GetDC(box);
        const HGDIOBJ old = SelectObject(dc, font);
        const auto width = [&](const std::wstring& text) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            return size.cx;
        };
        std::vector<std::wstring> texts;
        if (characters > 0) {
            // A count takes digits only; a number any of its characters.
            if (c.accepts == edit::Accepts::AnyText) {
                const std::string widest = calc::widestNumberText(characters, [&](char ch) {
                    return static_cast<double>(width(std::wstring(1, ch)));
                });
                texts.emplace_back(widest.begin(), widest.end());
            }
            for (wchar_t digit = L'0'; digit <= L'9'; ++digit)
                texts.emplace_back(characters, digit);
        } else {
            // A rating or colour words: the widest of what the rules write.
            const auto found = outputs.find(std::string(c.name));
            ASSERT_NE(found, outputs.end()) << "no text from the rules";
            texts.push_back(*std::ranges::max_element(
                found->second, {}, [&](const std::wstring& text) { return width(text); }));
        }
        RECT format{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        for (const std::wstring& text : texts) {
            SCOPED_TRACE(std::string(text.begin(), text.end()));
            SetWindowTextW(box, text.c_str());
            ASSERT_EQ(textOf(box), text);
            const auto end = static_cast<WPARAM>(text.size());
            SendMessageW(box, EM_SETSEL, end, static_cast<LPARAM>(end));
            SendMessageW(box, EM_SCROLLCARET, 0, 0);
            EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled";
            EXPECT_LE(width(text), format.right - format.left)
                << "the text's room from " << format.left << " to " << format.right;
        }
        SelectObject(dc, old);
        ReleaseDC(box, dc);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WholeText,
                         testing::Combine(testing::Values(96u, 120u, 144u), testing::Bool()),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "dpi" +
                                    (std::get<1>(info.param) ? "Panel" : "");
                         });

} // namespace
} // namespace ringolo::win32

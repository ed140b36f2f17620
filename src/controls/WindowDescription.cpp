#include "controls/WindowDescription.h"

#include "calc/ESeries.h"
#include "colour/Tolerance.h"

#include <array>

namespace ringolo::controls {
namespace {

namespace palette = colour::palette;

constexpr std::string_view face = "MS Sans Serif";
constexpr Font bold{face, 8.25, true};

constexpr Control label(std::string_view name, TwipsRect box, std::string_view caption,
                        std::optional<Font> font = std::nullopt, bool ownSize = false) {
    return {.name = name,
            .kind = Kind::Label,
            .box = box,
            .caption = caption,
            .font = font,
            .ownSize = ownSize};
}

constexpr Control ringCaption(std::string_view name, TwipsRect box, std::string_view caption) {
    return label(name, box, caption, bold, true);
}

constexpr Control inputBox(std::string_view name, TwipsRect box, double number, int tabIndex,
                           std::string_view prompt, std::string_view unit) {
    return {.name = name,
            .kind = Kind::TextBox,
            .box = box,
            .number = number,
            .typedLimit = 7,
            .tabIndex = tabIndex,
            .labelledBy = prompt,
            .describedBy = unit};
}

constexpr Control resultBox(std::string_view name, TwipsRect box, double number,
                            std::string_view prompt, std::string_view unit) {
    return {.name = name,
            .kind = Kind::TextBox,
            .box = box,
            .number = number,
            .typedLimit = 8,
            .readOnly = true,
            .labelledBy = prompt,
            .describedBy = unit};
}

constexpr Control shape(std::string_view name, TwipsRect box, colour::Colour fill, Border border,
                        bool visible = true) {
    return {.name = name,
            .kind = Kind::Shape,
            .box = box,
            .fill = fill,
            .border = border,
            .visible = visible};
}

constexpr Control ring(std::string_view name, TwipsRect box, colour::Colour fill) {
    return shape(name, box, fill, Border::WindowText);
}

constexpr Control line(std::string_view name, TwipsPoint from, TwipsPoint to) {
    return {.name = name, .kind = Kind::Line, .from = from, .to = to};
}

// The clickable captions follow Bereken on the Tab path, so the keyboard reaches them too.
constexpr Control clickable(Control c, int tabIndex, std::string_view message = {}) {
    c.clickable = true;
    c.tabIndex = tabIndex;
    c.message = message;
    return c;
}

constexpr colour::ToleranceLook tolerance = colour::initialTolerance();

constexpr std::array controls{
    Control{.name = "Shape1",
            .kind = Kind::Shape,
            .box = {960, 4080, 1215, 375},
            .fill = palette::resistorBody,
            .border = Border::Fill,
            .accessibleName = "Weerstand"},
    ring("Shape2", {1080, 4080, 135, 375}, palette::green),
    ring("Shape3", {1320, 4080, 135, 375}, palette::blue),
    ring("Shape4", {1560, 4080, 135, 375}, palette::brown),
    ring("Shape5", {1920, 4080, 135, 375}, tolerance.ring),
    label("Label1", {150, 120, 5325, 360}, "E12 voorschakel weerstand calculator",
          Font{face, 13.5, true}, true),
    ringCaption("Label2", {240, 4920, 570, 195}, "Ring 1"),
    ringCaption("Label3", {960, 4920, 570, 195}, "Ring 2"),
    ringCaption("Label4", {1680, 4920, 570, 195}, "Ring 3"),
    clickable(ringCaption("Label5", {2520, 4920, 1230, 195}, tolerance.caption), 5),
    line("Line1", {480, 4800}, {1080, 4440}),
    line("Line2", {1200, 4800}, {1320, 4440}),
    line("Line3", {1920, 4800}, {1680, 4440}),
    line("Line4", {2640, 4800}, {2040, 4440}),
    shape("Shape6", {2160, 4200, 615, 135}, palette::leadWire, Border::None),
    shape("Shape7", {360, 4200, 615, 135}, palette::leadWire, Border::None),
    label("Label6", {120, 1080, 2535, 375}, "Geef de gewenste LEDstroom:"),
    label("Label7", {120, 1440, 2655, 375}, "Geef de werkspanning van de LED:"),
    label("Label8", {120, 1800, 2535, 375}, "Geef de spanning van de voeding:"),
    label("Label9", {3600, 1080, 495, 255}, "mA", bold),
    label("Label10", {3600, 1440, 495, 255}, "Volt", bold),
    label("Label11", {3600, 1800, 495, 255}, "Volt", bold),
    label("Label12", {240, 480, 4485, 195}, "Voor LEDs en andere stroomgestuurde componenten", bold,
          true),
    label("Label13", {4440, 2280, 1095, 255}, "Ohm", bold),
    label("Label14", {120, 2280, 2535, 375}, "De exacte weerstand moet zijn:"),
    label("Label15", {4440, 2640, 1095, 255}, "Ohm", bold),
    label("Label16", {120, 2640, 3135, 375}, "De naar boven afgeronde E12 waarde is:"),
    label("Label17", {4440, 3000, 495, 255}, "mA", bold),
    label("Label18", {120, 3000, 3135, 375}, "De stroom bij die E12 weerstand bedraagt:"),
    clickable(label("Label19", {4200, 4680, 1455, 615}, "Korvanti maakt het",
                    Font{face, 12, true, true}),
              6, "Als je je LEDjes sloopt, dan is het je eigen schuld!"),
    label("Label20", {120, 3360, 3135, 375}, "Het gedissipeerd vermogen door weerstand:"),
    label("Label21", {4440, 3360, 495, 255}, "mW", bold),
    shape("Shape8", {1630, 4090, 45, 365}, palette::black, Border::None, false),
    shape("Shape9", {2000, 4090, 45, 360}, tolerance.stripe, Border::None),
    inputBox("Text1", {2760, 960, 735, 375}, 20, 1, "Label6", "Label9"),
    inputBox("Text2", {2760, 1320, 735, 375}, 2.1, 2, "Label7", "Label10"),
    inputBox("Text3", {2760, 1680, 735, 375}, 12, 3, "Label8", "Label11"),
    resultBox("Text4", {3360, 2160, 975, 375}, 495, "Label14", "Label13"),
    resultBox("Text5", {3360, 2520, 975, 375}, 560, "Label16", "Label15"),
    resultBox("Text6", {3360, 2880, 975, 375}, 17.7, "Label18", "Label17"),
    resultBox("Text7", {3360, 3240, 975, 375}, 175, "Label20", "Label21"),
    Control{.name = "Command1",
            .kind = Kind::Button,
            .box = {4080, 1680, 1335, 375},
            .caption = "Bereken",
            .tabIndex = 4},
    // Beside the resistor, where nothing stands: the window keeps every other place.
    clickable(label("More", {4200, 4080, 855, 255}, "Meer…", bold, true), 7),
};

// ---- the "Meer" panel: a strip to the right of the window -------------------------------------

constexpr int windowWidth = 5565;
constexpr int panelWidth = 6780;

constexpr int promptLeft = 5685;
constexpr int promptWidth = 1935;
constexpr int belowLeft = 7680; // the two columns' boxes
constexpr int aboveLeft = 9990;
constexpr int boxWidth = 1200; // "meer dan 5 W" whole
constexpr int unitGap = 60;
constexpr int unitWidth = 1035;
constexpr int rowHeight = 375;
constexpr int promptDrop = 120; // a prompt's text stands this much below its box's top

constexpr Control prompt(std::string_view name, int boxTop, std::string_view caption) {
    return label(name, {promptLeft, boxTop + promptDrop, promptWidth, rowHeight}, caption);
}

constexpr Control unit(std::string_view name, int left, int boxTop) {
    return label(name, {left + boxWidth + unitGap, boxTop + promptDrop, unitWidth, 255}, {}, bold);
}

constexpr Control output(std::string_view name, TwipsRect box, std::string_view prompt,
                         std::string_view unit = {}, std::string_view column = {}) {
    return {.name = name,
            .kind = Kind::TextBox,
            .box = box,
            .readOnly = true,
            .labelledBy = prompt,
            .describedBy = unit,
            .alsoLabelledBy = column};
}

constexpr Control columnOutput(std::string_view name, int left, int top, std::string_view prompt,
                               std::string_view column, std::string_view unit = {}) {
    return output(name, {left, top, boxWidth, rowHeight}, prompt, unit, column);
}

constexpr int seriesTop = 240;
constexpr int ledCountTop = 600;
constexpr int exactTop = 960;
constexpr int headingTop = 1830;
constexpr int valueTop = 2100;
constexpr int rowPitch = 360;
constexpr int currentTop = valueTop + rowPitch;
constexpr int powerTop = currentTop + rowPitch;
constexpr int ratingTop = powerTop + rowPitch;
constexpr int currentLowTop = ratingTop + rowPitch;
constexpr int currentHighTop = currentLowTop + rowPitch;
constexpr int belowCodeTop = currentHighTop + rowPitch;
constexpr int aboveCodeTop = belowCodeTop + rowPitch;
constexpr int codeWidth = 3045; // five rings' words, one of them "buiten bereik"

// The resistor beside the "above" value's colours: the window's body and leads, and five ring
// places; a four-ring code leaves the fourth empty, so its tolerance ring stands apart.
constexpr int bodyLeft = belowLeft + codeWidth + 225;
constexpr int bodyWidth = 1215;
constexpr int leadWidth = 150;
constexpr TwipsRect ringPlace(int i) { return {bodyLeft + 120 + 210 * i, aboveCodeTop, 135, 375}; }
constexpr TwipsRect stripePlace(int i) {
    const TwipsRect r = ringPlace(i);
    return {r.left + 45, r.top + 10, 45, 360};
}
constexpr Control panelRing(std::string_view name, int i) { return ring(name, ringPlace(i), palette::black); }
constexpr Control stripe(std::string_view name, int i) {
    return shape(name, stripePlace(i), palette::black, Border::None, false);
}

constexpr Control choice(std::string_view name, TwipsRect box, std::span<const std::string_view> options,
                         std::size_t chosen, int tabIndex, std::string_view prompt) {
    return {.name = name,
            .kind = Kind::Choice,
            .box = box,
            .tabIndex = tabIndex,
            .labelledBy = prompt,
            .choices = options,
            .chosen = chosen};
}

constexpr std::array panel{
    line("MoreLine", {windowWidth, 120}, {windowWidth, 5175}),
    prompt("SeriesPrompt", seriesTop, "Reeks:"),
    choice("Series", {belowLeft, seriesTop, boxWidth, rowHeight}, calc::seriesNames,
           static_cast<std::size_t>(calc::Series::E12), 8, "SeriesPrompt"),
    prompt("LedCountPrompt", ledCountTop, "LEDs in serie:"),
    Control{.name = "LedCount",
            .kind = Kind::TextBox,
            .box = {belowLeft, ledCountTop, 735, rowHeight},
            .number = 1,
            .typedLimit = 2,
            .accepts = edit::Accepts::Digits,
            .tabIndex = 9,
            .labelledBy = "LedCountPrompt"},
    prompt("MoreExactPrompt", exactTop, "Exacte weerstand:"),
    columnOutput("MoreExact", belowLeft, exactTop, "MoreExactPrompt", {}, "MoreExactUnit"),
    unit("MoreExactUnit", belowLeft, exactTop),
    label("MoreMessage", {promptLeft, 1380, windowWidth + panelWidth - 120 - promptLeft, 390}, {}),
    label("BelowTitle", {belowLeft, headingTop, boxWidth + unitGap + unitWidth, 255}, "Naar beneden", bold),
    label("AboveTitle", {aboveLeft, headingTop, boxWidth + unitGap + unitWidth, 255}, "Naar boven", bold),
    prompt("ValuePrompt", valueTop, "Waarde:"),
    columnOutput("BelowValue", belowLeft, valueTop, "ValuePrompt", "BelowTitle", "BelowUnit"),
    unit("BelowUnit", belowLeft, valueTop),
    columnOutput("AboveValue", aboveLeft, valueTop, "ValuePrompt", "AboveTitle", "AboveUnit"),
    unit("AboveUnit", aboveLeft, valueTop),
    prompt("CurrentPrompt", currentTop, "Stroom (mA):"),
    columnOutput("BelowCurrent", belowLeft, currentTop, "CurrentPrompt", "BelowTitle"),
    columnOutput("AboveCurrent", aboveLeft, currentTop, "CurrentPrompt", "AboveTitle"),
    prompt("PowerPrompt", powerTop, "Vermogen (mW):"),
    columnOutput("BelowPower", belowLeft, powerTop, "PowerPrompt", "BelowTitle"),
    columnOutput("AbovePower", aboveLeft, powerTop, "PowerPrompt", "AboveTitle"),
    prompt("RatingPrompt", ratingTop, "Koop minstens:"),
    columnOutput("BelowRating", belowLeft, ratingTop, "RatingPrompt", "BelowTitle"),
    columnOutput("AboveRating", aboveLeft, ratingTop, "RatingPrompt", "AboveTitle"),
    prompt("CurrentLowPrompt", currentLowTop, "Laagste stroom (mA):"),
    columnOutput("BelowCurrentLow", belowLeft, currentLowTop, "CurrentLowPrompt", "BelowTitle"),
    columnOutput("AboveCurrentLow", aboveLeft, currentLowTop, "CurrentLowPrompt", "AboveTitle"),
    prompt("CurrentHighPrompt", currentHighTop, "Hoogste stroom (mA):"),
    columnOutput("BelowCurrentHigh", belowLeft, currentHighTop, "CurrentHighPrompt", "BelowTitle"),
    columnOutput("AboveCurrentHigh", aboveLeft, currentHighTop, "CurrentHighPrompt", "AboveTitle"),
    prompt("BelowCodePrompt", belowCodeTop, "Kleuren naar beneden:"),
    output("BelowCode", {belowLeft, belowCodeTop, codeWidth, rowHeight}, "BelowCodePrompt"),
    prompt("AboveCodePrompt", aboveCodeTop, "Kleuren naar boven:"),
    output("AboveCode", {belowLeft, aboveCodeTop, codeWidth, rowHeight}, "AboveCodePrompt"),
    shape("AboveLeadLeft", {bodyLeft - leadWidth, aboveCodeTop + 120, leadWidth + 15, 135}, palette::leadWire,
          Border::None),
    shape("AboveLeadRight", {bodyLeft + bodyWidth - 15, aboveCodeTop + 120, leadWidth + 15, 135},
          palette::leadWire, Border::None),
    shape("AboveBody", {bodyLeft, aboveCodeTop, bodyWidth, 375}, palette::resistorBody, Border::Fill),
    panelRing("AboveRing1", 0),
    panelRing("AboveRing2", 1),
    panelRing("AboveRing3", 2),
    panelRing("AboveRing4", 3),
    panelRing("AboveRing5", 4),
    stripe("AboveStripe1", 0),
    stripe("AboveStripe2", 1),
    stripe("AboveStripe3", 2),
    stripe("AboveStripe4", 3),
    stripe("AboveStripe5", 4),
};

// A misspelt name or a gap in the Tab path fails the build, in every edition.
constexpr int count(std::string_view name) {
    int found = 0;
    for (const Control& c : controls)
        found += c.name == name;
    for (const Control& c : panel)
        found += c.name == name;
    return found;
}

constexpr bool named(std::string_view name) { return count(name) == 1; }
constexpr bool namedIfAny(std::string_view name) { return name.empty() || named(name); }

constexpr bool consistent(std::span<const Control> list, bool inPanel) {
    for (const Control& c : list) {
        if (!named(c.name))
            return false;
        if (c.kind == Kind::TextBox && !(named(c.labelledBy) && namedIfAny(c.describedBy) &&
                                         namedIfAny(c.alsoLabelledBy)))
            return false;
        if (c.kind == Kind::Choice && !(named(c.labelledBy) && c.chosen < c.choices.size()))
            return false;
        // The panel's controls stand in the strip it adds, the window's in the window.
        const int left = c.kind == Kind::Line ? c.from.x : c.box.left;
        if (inPanel != (left >= windowWidth))
            return false;
    }
    return true;
}

constexpr bool tabPathWhole() {
    int tabStops = 0;
    for (const Control& c : controls)
        tabStops += c.tabIndex > 0;
    for (const Control& c : panel)
        tabStops += c.tabIndex > 0;
    for (int i = 1; i <= tabStops; ++i) {
        int withIndex = 0;
        for (const Control& c : controls)
            withIndex += c.tabIndex == i;
        for (const Control& c : panel)
            withIndex += c.tabIndex == i;
        if (withIndex != 1)
            return false;
    }
    return true;
}
static_assert(consistent(controls, false) && consistent(panel, true) && tabPathWhole() &&
              named("More"));

} // namespace

const Window& mainWindow() {
    static constexpr Window window{"Ringolo V1.1",
                                   "Ringolo",
                                   windowWidth,
                                   5295,
                                   Font{face, 8.25},
                                   FaceSubstitute{"Liberation Sans", 10.0 / 11.0},
                                   controls,
                                   "De rekenmodule kon niet worden geladen, dus Ringolo kan nu "
                                   "niet rekenen. Laad de pagina later opnieuw.",
                                   "More",
                                   panelWidth,
                                   panel};
    return window;
}

const Control* findControl(std::string_view name) {
    for (const Control& c : controls)
        if (c.name == name)
            return &c;
    for (const Control& c : panel)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace ringolo::controls

#pragma once

#include "colour/Palette.h"
#include "edit/EditRule.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The one window, as data: every control with its place, look and initial state. Both editions
// are built from it (the Qt window in src/window, the web page at build time), so the layout
// is written only here. Nothing in it knows a toolkit.
namespace ringolo::controls {

enum class Kind { Label, TextBox, Button, Shape, Line, Choice };



// What a shape's one-pixel border is drawn in.
enum class Border {
    None,
    Fill,       // its own fill colour: no visible outline
    WindowText, // the system's window text colour
};

struct Font {
    std::string_view face;
    double pointSize;
    bool bold = false;
    bool italic = false;
};

// The layout was drawn for a face that free platforms lack. Its stand-in runs about a tenth
// wider, so it is set a tenth smaller to keep every caption on its line.
struct FaceSubstitute {
    std::string_view face;
    double scale;
};

struct TwipsRect {
    int left, top, width, height;
};

struct TwipsPoint {
    int x, y;
};

// 15 twips make one device-independent pixel (96 dpi). Edges are converted one by one, so
// neighbouring controls that touch in twips touch in pixels.
inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) {
    return (2 * twips + twipsPerPixel) / (2 * twipsPerPixel);
}

struct PixelRect {
    int x, y, width, height;
};

constexpr PixelRect pixels(TwipsRect r) {
    const int x = pixels(r.left);
    const int y = pixels(r.top);
    return {x, y, pixels(r.left + r.width) - x, pixels(r.top + r.height) - y};
}

struct Control {
    std::string_view name;
    Kind kind;
    TwipsRect box{};         // everything but lines
    TwipsPoint from{}, to{}; // lines only

    std::string_view caption{};     // labels and the button
    std::optional<double> number{}; // text boxes: the initial value, written with formatNumber
    std::optional<Font> font{};     // none: the window's default font

    bool ownSize = false;   // labels: sized to their caption whenever it changes
    bool clickable = false; // labels with a click handler
    std::string_view message{}; // clickable labels: the message box a click opens, if any

    int typedLimit = 0; // text boxes: characters the user may type
    edit::Accepts accepts = edit::Accepts::AnyText; // text boxes: what typing may put in
    bool readOnly = false;
    int tabIndex = 0; // 1, 2, ... in Tab order; 0: not on the Tab path. 1 has the first focus.
    std::string_view labelledBy{}, describedBy{}; // text boxes: the prompt and the unit label
    // Panel outputs in a column: its heading, read after the prompt ("Stroom (mA): Naar boven").
    std::string_view alsoLabelledBy{};

    std::span<const std::string_view> choices{}; // choices: the options, in order
    std::size_t chosen = 0;                      // choices: the one chosen at first

    colour::Colour fill{}; // shapes
    Border border = Border::None;
    bool visible = true;
    std::string_view accessibleName{};
};

struct Window {
    std::string_view caption;
    std::string_view messageTitle; // every message box's title
    int width, height; // client area, twips
    Font defaultFont;
    FaceSubstitute substitute;
    std::span<const Control> controls; // in stacking order, back to front
    // The web page's message when its module cannot be loaded (the desktop always calculates).
    std::string_view moduleUnavailable{};

    // The "Meer" panel: `panelToggle` (a clickable caption among `controls`) opens and closes
    // it. Open, the window is `panelWidth` twips wider and the panel's controls stand in that
    // strip, in window coordinates (their left edges at `width` or beyond). The window always
    // opens with the panel closed, and closing it gives back the window as it was.
    std::string_view panelToggle{};
    int panelWidth = 0;
    std::span<const Control> panel{};
};

const Window& mainWindow();

// The panel's resistor has five ring places, 0 to 4; ring `ring` of a colour code of `count`
// rings stands at this one. A four-ring code leaves the fourth empty, so its tolerance ring
// stands apart.
inline constexpr std::size_t panelRingPlaces = 5;
constexpr std::size_t placeOfRing(std::size_t ring, std::size_t count) {
    return count == 4 && ring == 3 ? 4 : ring;
}

// A control of the window or of its panel by name; none for a name that is neither.
const Control* findControl(std::string_view name);

} // namespace ringolo::controls

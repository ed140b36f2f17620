#include "web/RingoloControls.h"

#include "calc/NumberText.h"
#include "controls/WindowDescription.h"
#include "web/JsonText.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ringolo::web {
namespace {

using controls::Control;

// The module's own number writer, with JSON's decimal point; the description's few fractions
// (point sizes, the face's scale) need no more than its fifteen digits.
void appendNumber(double value) {
    output += calc::formatNumber(value, ".");
}

void appendNumber(int value) {
    output += std::to_string(value);
}

// ,"key":
void key(std::string_view name) {
    output += ',';
    appendJsonString(output, name);
    output += ':';
}

void appendInts(std::initializer_list<int> values) {
    appendJsonArray(output, values, [](int v) { appendNumber(v); });
}

void appendFont(const controls::Font& font) {
    output += "{\"face\":";
    appendJsonString(output, font.face);
    key("pointSize");
    appendNumber(font.pointSize);
    key("bold");
    appendJsonBool(output, font.bold);
    key("italic");
    appendJsonBool(output, font.italic);
    output += '}';
}

std::string_view kindName(controls::Kind kind) {
    switch (kind) {
    case controls::Kind::Label:
        return "label";
    case controls::Kind::TextBox:
        return "textbox";
    case controls::Kind::Button:
        return "button";
    case controls::Kind::Shape:
        return "shape";
    case controls::Kind::Line:
        return "line";
    case controls::Kind::Choice:
        return "choice";
    }
    return "";
}

std::string_view borderName(controls::Border border) {
    switch (border) {
    case controls::Border::None:
        return "none";
    case controls::Border::Fill:
        return "fill";
    case controls::Border::WindowText:
        return "windowText";
    }
    return "";
}

void appendControl(const Control& c) {
    output += "{\"name\":";
    appendJsonString(output, c.name);
    key("kind");
    appendJsonString(output, kindName(c.kind));
    if (c.kind == controls::Kind::Line) {
        key("from");
        appendInts({c.from.x, c.from.y});
        key("to");
        appendInts({c.to.x, c.to.y});
        key("fromPx");
        appendInts({controls::pixels(c.from.x), controls::pixels(c.from.y)});
        key("toPx");
        appendInts({controls::pixels(c.to.x), controls::pixels(c.to.y)});
    } else {
        key("box");
        appendInts({c.box.left, c.box.top, c.box.width, c.box.height});
        const controls::PixelRect px = controls::pixels(c.box);
        key("px");
        appendInts({px.x, px.y, px.width, px.height});
    }
    key("caption");
    appendJsonString(output, c.caption);
    key("number");
    if (c.number)
        appendNumber(*c.number);
    else
        output += "null";
    key("font");
    if (c.font)
        appendFont(*c.font);
    else
        output += "null";
    key("message");
    appendJsonString(output, c.message);
    key("ownSize");
    appendJsonBool(output, c.ownSize);
    key("clickable");
    appendJsonBool(output, c.clickable);
    key("typedLimit");
    appendNumber(c.typedLimit);
    key("readOnly");
    appendJsonBool(output, c.readOnly);
    key("tabIndex");
    appendNumber(c.tabIndex);
    key("labelledBy");
    appendJsonString(output, c.labelledBy);
    key("describedBy");
    appendJsonString(output, c.describedBy);
    key("alsoLabelledBy");
    appendJsonString(output, c.alsoLabelledBy);
    key("digitsOnly");
    appendJsonBool(output, c.accepts == edit::Accepts::Digits);
    key("choices");
    appendJsonArray(output, c.choices, [](std::string_view choice) { appendJsonString(output, choice); });
    key("chosen");
    appendNumber(static_cast<int>(c.chosen));
    key("fill");
    appendNumber(static_cast<int>(c.fill.rgb));
    key("border");
    appendJsonString(output, borderName(c.border));
    key("visible");
    appendJsonBool(output, c.visible);
    key("accessibleName");
    appendJsonString(output, c.accessibleName);
    output += '}';
}

} // namespace
} // namespace ringolo::web

using namespace ringolo;
using namespace ringolo::web;

std::size_t ringolo_controls() {
    const controls::Window& window = controls::mainWindow();
    output.clear();
    output += "{\"caption\":";
    appendJsonString(output, window.caption);
    key("messageTitle");
    appendJsonString(output, window.messageTitle);
    key("width");
    appendNumber(window.width);
    key("height");
    appendNumber(window.height);
    key("twipsPerPixel");
    appendNumber(controls::twipsPerPixel);
    key("px");
    appendInts({controls::pixels(window.width), controls::pixels(window.height)});
    key("defaultFont");
    appendFont(window.defaultFont);
    key("substitute");
    output += "{\"face\":";
    appendJsonString(output, window.substitute.face);
    key("scale");
    appendNumber(window.substitute.scale);
    output += '}';
    key("controls");
    appendJsonArray(output, window.controls, appendControl);
    key("moduleUnavailable");
    appendJsonString(output, window.moduleUnavailable);
    key("panelToggle");
    appendJsonString(output, window.panelToggle);
    key("panelWidth");
    appendNumber(window.panelWidth);
    key("panelPx");
    appendNumber(controls::pixels(window.width + window.panelWidth) - controls::pixels(window.width));
    key("panelRingPlaces"); // where the rings of a four- and a five-ring code stand
    appendJsonArray(output, std::initializer_list<std::size_t>{4, 5}, [](std::size_t count) {
        std::vector<int> places;
        for (std::size_t ring = 0; ring < count; ++ring)
            places.push_back(static_cast<int>(controls::placeOfRing(ring, count)));
        appendJsonArray(output, places, [](int place) { appendNumber(place); });
    });
    key("panel");
    appendJsonArray(output, window.panel, appendControl);
    output += '}';
    return output.size();
}

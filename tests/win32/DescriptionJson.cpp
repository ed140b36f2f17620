#include "DescriptionJson.h"

#include "Json.h"

#include "win32/ControlId.h"

#include <cstdio>

namespace ringolo::win32test {
namespace {

std::string quoted(std::string_view text)
{
    return jsonString(wideOf(text));
}

const char* kindName(controls::Kind kind)
{
    switch (kind) {
    case controls::Kind::Label: return "Label";
    case controls::Kind::TextBox: return "TextBox";
    case controls::Kind::Button: return "Button";
    case controls::Kind::Shape: return "Shape";
    case controls::Kind::Line: return "Line";
    case controls::Kind::Choice: return "Choice";
    }
    return "?";
}

std::string controlJson(const controls::Control& c, std::size_t index, bool inPanel)
{
    char fill[12];
    std::snprintf(fill, sizeof fill, "#%06X", static_cast<unsigned>(c.fill.rgb));
    const auto& b = c.box;
    std::string choices;
    for (std::string_view choice : c.choices) {
        if (!choices.empty())
            choices += ',';
        choices += quoted(choice);
    }
    return "{\"name\":" + quoted(c.name) + ",\"id\":" + std::to_string(win32::controlId(index)) +
           ",\"kind\":\"" + kindName(c.kind) + "\",\"box\":[" + std::to_string(b.left) + "," +
           std::to_string(b.top) + "," + std::to_string(b.width) + "," +
           std::to_string(b.height) + "],\"caption\":" + quoted(c.caption) +
           ",\"message\":" + quoted(c.message) + ",\"fill\":\"" + fill +
           "\",\"tab\":" + std::to_string(c.tabIndex) +
           ",\"limit\":" + std::to_string(c.typedLimit) +
           ",\"readOnly\":" + (c.readOnly ? "true" : "false") +
           ",\"visible\":" + (c.visible ? "true" : "false") +
           ",\"panel\":" + (inPanel ? "true" : "false") + ",\"choices\":[" + choices +
           "],\"labelledBy\":" + quoted(c.labelledBy) + "}";
}

} // namespace

std::string descriptionJson(const controls::Window& window)
{
    std::string out = "{\"caption\":" + quoted(window.caption) +
                      ",\"messageTitle\":" + quoted(window.messageTitle) +
                      ",\"twips\":[" + std::to_string(window.width) + "," +
                      std::to_string(window.height) +
                      "],\"panelWidth\":" + std::to_string(window.panelWidth) + ",\"controls\":[";
    // The panel's controls after the window's, as their control IDs follow them.
    std::size_t index = 0;
    for (const controls::Control& c : window.controls) {
        if (index)
            out += ',';
        out += controlJson(c, index, false);
        ++index;
    }
    for (const controls::Control& c : window.panel) {
        out += ',';
        out += controlJson(c, index, true);
        ++index;
    }
    return out + "]}";
}

} // namespace ringolo::win32test

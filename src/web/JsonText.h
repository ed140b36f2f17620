#pragma once

#include <string>
#include <string_view>

// The web module's JSON writers: every text it hands the page goes through appendJsonString.
namespace ringolo::web {

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8) as it is.
void appendJsonString(std::string& out, std::string_view text);

inline void appendJsonBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// Appends `items` as a JSON array, each item written by `appendItem(item)`.
template <typename Items, typename AppendItem>
void appendJsonArray(std::string& out, const Items& items, AppendItem appendItem)
{
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += ',';
        first = false;
        appendItem(item);
    }
    out += ']';
}

// The answer of the last call, where ringolo_out() points.
extern std::string output;

} // namespace ringolo::web

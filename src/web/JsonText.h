#pragma once

#include <string>
#include <string_view>

// The one JSON string writer of the web module: every text it hands the page goes through it.
namespace ringolo::web {

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8) as it is.
void appendJsonString(std::string& out, std::string_view text);

// The answer of the last call, where ringolo_out() points.
extern std::string output;

} // namespace ringolo::web

#pragma once

#include <string>
#include <string_view>

// The little JSON the window reader writes: UTF-16 texts as escaped UTF-8 strings.
namespace ringolo::win32test {

std::string jsonString(std::wstring_view text);
std::string utf8Of(std::wstring_view text);
std::wstring wideOf(std::string_view utf8);

} // namespace ringolo::win32test

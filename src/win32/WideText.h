#pragma once

#include "edit/Utf16Edit.h"

#include <string>
#include <string_view>

// Windows' UTF-16 (wchar_t) and the rules' UTF-8, through the one translation in src/edit.
namespace ringolo::win32 {

inline std::wstring wide(std::string_view utf8) {
    const std::u16string units = edit::utf16Of(utf8);
    return {units.begin(), units.end()};
}

inline std::u16string utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

inline std::string utf8(std::wstring_view text) { return edit::utf8Of(utf16(text)); }

} // namespace ringolo::win32

#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ringolo::win32 {

// The panel's remembered choices: text values under HKCU\Software\Ringolo. What is read back
// is untrusted (another program, or a person with regedit, may have written anything there).
class Settings {
public:
    // Longest text taken back, in characters; a longer value is not ours and is ignored.
    static constexpr std::size_t longestText = 32;

    // The value's text, or none where it is missing or not a short REG_SZ.
    static std::optional<std::wstring> read(const wchar_t* name);
    static void write(const wchar_t* name, std::wstring_view text);

    // A value's data as RegQueryValueExW returned it: its text up to the first NUL, or none
    // for another type, an odd byte count or more than longestText characters. The terminator
    // may be missing (RegSetValueExW stores what it is given).
    static std::optional<std::wstring> textOf(DWORD type, const BYTE* data, DWORD bytes);
};

} // namespace ringolo::win32

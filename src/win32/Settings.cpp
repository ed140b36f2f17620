#include "win32/Settings.h"

#include <algorithm>
#include <cstring>

namespace ringolo::win32 {
namespace {

constexpr wchar_t keyPath[] = L"Software\\Ringolo";

} // namespace

std::optional<std::wstring> Settings::textOf(DWORD type, const BYTE* data, DWORD bytes)
{
    if (type != REG_SZ || bytes % sizeof(wchar_t) != 0 || (bytes && !data))
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (bytes)
        std::memcpy(text.data(), data, bytes);
    text.resize(static_cast<std::size_t>(std::ranges::find(text, L'\0') - text.begin()));
    if (text.size() > longestText)
        return std::nullopt;
    return text;
}

std::optional<std::wstring> Settings::read(const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // Room for a terminator and one more character: a longer value fails or is refused.
    BYTE data[(longestText + 2) * sizeof(wchar_t)];
    DWORD type = REG_NONE;
    DWORD bytes = sizeof data;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, data, &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || bytes > sizeof data)
        return std::nullopt;
    return textOf(type, data, bytes);
}

void Settings::write(const wchar_t* name, std::wstring_view text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return; // not remembered; the panel works as before
    const std::wstring whole(text);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(whole.c_str()),
                   static_cast<DWORD>((whole.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

} // namespace ringolo::win32

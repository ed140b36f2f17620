#include "win32/Settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

// The panel's remembered text as read back from the registry, where anyone may have written
// anything.
namespace ringolo::win32 {
namespace {

std::vector<BYTE> bytesOf(const std::wstring& units)
{
    std::vector<BYTE> bytes(units.size() * sizeof(wchar_t));
    std::memcpy(bytes.data(), units.data(), bytes.size());
    return bytes;
}

TEST(Settings, TakesOnlyShortTextValues)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
        std::optional<std::wstring> text;
    };
    std::vector<BYTE> odd = bytesOf(L"E24"s + L'\0');
    odd.pop_back();
    const Case cases[] = {
        {"terminated", REG_SZ, bytesOf(L"E24"s + L'\0'), L"E24"},
        {"without its terminator", REG_SZ, bytesOf(L"E24"), L"E24"},
        {"more after a NUL", REG_SZ, bytesOf(L"3\0" L"99"s), L"3"},
        {"empty", REG_SZ, {}, L""},
        {"the longest taken", REG_SZ, bytesOf(std::wstring(Settings::longestText, L'7')),
         std::wstring(Settings::longestText, L'7')},
        {"one longer", REG_SZ, bytesOf(std::wstring(Settings::longestText + 1, L'7')), std::nullopt},
        {"an odd byte count", REG_SZ, odd, std::nullopt},
        {"another type", REG_BINARY, bytesOf(L"E24"s + L'\0'), std::nullopt},
        {"expandable text", REG_EXPAND_SZ, bytesOf(L"E24"s + L'\0'), std::nullopt},
        {"a list", REG_MULTI_SZ, bytesOf(L"E24\0E6\0\0"s), std::nullopt},
        {"a number", REG_DWORD, {3, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::textOf(c.type, c.data.data(), static_cast<DWORD>(c.data.size())), c.text)
            << c.what;
}

// Through the real registry of the test's prefix: what is written is read back; what another
// program wrote there of another type or length is not.
TEST(Settings, ReadsBackWhatItWroteAndNothingElse)
{
    Settings::write(L"SettingsTest", L"E96");
    EXPECT_EQ(Settings::read(L"SettingsTest"), L"E96");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Ringolo", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    const std::wstring longer(200, L'9');
    for (const auto& [type, data] : {std::pair{DWORD{REG_BINARY}, bytesOf(L"E96")},
                                     std::pair{DWORD{REG_SZ}, bytesOf(longer)}}) {
        RegSetValueExW(key, L"SettingsTest", 0, type, data.data(), static_cast<DWORD>(data.size()));
        EXPECT_EQ(Settings::read(L"SettingsTest"), std::nullopt) << type;
    }
    RegDeleteValueW(key, L"SettingsTest");
    RegCloseKey(key);
    EXPECT_EQ(Settings::read(L"SettingsTest"), std::nullopt);
}

} // namespace
} // namespace ringolo::win32

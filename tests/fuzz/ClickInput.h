#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// How a fuzz input becomes one click: the first byte picks the separator, the rest is split at
// newlines into the three box texts. Shared by the fuzz target and the web parity test, which
// both read the kept corpus.
struct ClickInput {
    std::string_view separator;
    std::array<std::string_view, 3> texts{};
};

// `size` must be at least 1.
inline ClickInput clickInputFrom(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::string_view separators[] = {",", ".", "\xD9\xAB"};
    ClickInput input{separators[data[0] % 3]};
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (auto& text : input.texts) {
        const auto cut = std::min(rest.find('\n'), rest.size());
        text = rest.substr(0, cut);
        rest.remove_prefix(std::min(cut + 1, rest.size()));
    }
    return input;
}

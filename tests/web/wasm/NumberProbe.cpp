// The number rules of the web tree (ringolo_rules as the module links them, the C library's
// conversions included), reachable one call at a time for tests/web/number-parity.mjs. Built by
// the web preset beside ringolo.wasm; never part of the page.
#include "calc/NumberText.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

std::array<char, 1 << 16> buffer;
constexpr std::string_view separators[] = {",", ".", "\u066B"};

} // namespace

extern "C" {

// Where a text goes, and where probe_parse leaves its double.
__attribute__((export_name("probe_buffer"))) char* probe_buffer() { return buffer.data(); }
__attribute__((export_name("probe_capacity"))) std::size_t probe_capacity() { return buffer.size(); }

// parseNumber of the `length` bytes at probe_buffer() under separators[separator]: 1 and the
// double's bytes at probe_buffer(), or 0 when it is not a number.
__attribute__((export_name("probe_parse"))) int probe_parse(std::size_t length, std::size_t separator)
{
    if (length > buffer.size() || separator >= std::size(separators))
        __builtin_trap();
    const std::optional<double> value =
        ringolo::calc::parseNumber(std::string_view(buffer.data(), length), separators[separator]);
    if (!value)
        return 0;
    std::memcpy(buffer.data(), &*value, sizeof *value);
    return 1;
}

} // extern "C"

/*
 * Converts between hexadecimal colour text and engine colours, whose channels run from 0 to 1.
 * Parsing rejects the whole text at the first bad digit.
 */
#include "game/ui/HtmlColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n == 3 || n == 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha stays 1 when the text has just three channels.
    float value[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < channels; ++i) {
        int byte = 0;
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            byte = d * 17;  // f -> ff
        } else {
            const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
            byte = hi * 16 + lo;
        }
        value[i] = float(byte) / 255.0f;
    }
    return engine::Color(value[0], value[1], value[2], value[3]);
}

std::string HtmlRgb(const engine::Color& color) {
    // Clamping keeps a channel within two digits, so six digits and the terminator fit the buffer;
    // 0.5 becomes 127.5, rounds to 128 and prints "80".
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[8];
    std::snprintf(out, sizeof out, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return out;
}

}  // namespace game

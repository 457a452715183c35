#include "game/data/UpperCase.h"

#include "engine/ui/Utf8.h"

namespace game {
namespace {

// The capital of one letter; 0 for "write it as it is".
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c < 0x80) return 0;
    if (c == 0xB5) return 0x39C;                             // micro sign
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ
    if (c == 0xFF) return 0x178;                             // ÿ
    if (c >= 0x100 && c <= 0x17F) {                          // Latin Extended-A
        if (c == 0x131) return U'I';                         // dotless i
        if (c == 0x17F) return U'S';                         // long s
        const bool oddLower = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (oddLower) return (c & 1) ? c - 1 : 0;
        if (c >= 0x139 && c <= 0x148) return (c & 1) ? 0 : c - 1;
        if (c >= 0x179 && c <= 0x17E) return (c & 1) ? 0 : c - 1;
        return 0;
    }
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;  // Greek, final sigma
    if (c >= 0x430 && c <= 0x44F) return c - 32;                       // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;                       // ѐ..џ
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;                     // full-width a..z
    return 0;
}

}  // namespace

std::string ToUpperText(std::string_view text) {
    std::u32string out;
    bool inTag = false;
    for (char32_t c : engine::utf8::Decode(text)) {
        if (c == U'<') inTag = true;
        if (inTag) {
            out += c;
            if (c == U'>') inTag = false;
            continue;
        }
        if (c == 0xDF) {  // ß has no single capital in running text
            out += U"SS";
            continue;
        }
        const char32_t upper = UpperOf(c);
        out += upper ? upper : c;
    }
    return engine::utf8::Encode(out);
}

}  // namespace game

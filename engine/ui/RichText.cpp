/*
 * Turns a UTF-8 label into a list of characters, each with the colour of the innermost open colour
 * tag. One pass walks the decoded text: a recognised tag is consumed whole and changes the colour
 * stack, adds a newline or does nothing, while everything else is emitted as it stands.
 * StripRichText runs the same parser and keeps only the codepoints, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

std::optional<Color> ParseHexColor(std::u32string_view v) {
    if (v.empty() || v[0] != U'#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < v.size(); ++i) {
        char32_t c = v[i];
        int d = (c >= U'0' && c <= U'9')   ? int(c - U'0')
                : (c >= U'a' && c <= U'f') ? int(c - U'a' + 10)
                : (c >= U'A' && c <= U'F') ? int(c - U'A' + 10)
                                           : -1;
        if (d < 0) return std::nullopt;
        // Two digits go to each channel: in "#FF8000" digits 1 and 2 fill red, as 15 * 16 + 15 =
        // 255, and digits 3 and 4 give green 128.
        std::size_t channel = (i - 1) / 2;
        value[channel] = value[channel] * 16 + unsigned(d);
    }
    if (v.size() == 7) value[3] = 255;
    return Color::FromRgba8(value[0], value[1], value[2], value[3]);
}

std::optional<Color> NamedColor(std::u32string_view v) {
    std::string name;
    for (char32_t c : v)
        name.push_back(char(std::tolower(int(c & 0x7F))));
    if (name == "red") return Color(1, 0, 0);
    if (name == "green") return Color(0, 0.5f, 0);
    if (name == "lime") return Color(0, 1, 0);
    if (name == "blue") return Color(0, 0, 1);
    if (name == "yellow") return Color(1, 0.92f, 0.016f);
    if (name == "white") return Color(1, 1, 1);
    if (name == "black") return Color(0, 0, 0);
    if (name == "orange") return Color(1, 0.647f, 0);
    if (name == "grey" || name == "gray") return Color(0.5f, 0.5f, 0.5f);
    return std::nullopt;
}

bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool rich) {
    std::u32string text = utf8::Decode(utf8);
    std::vector<StyledChar> out;
    // Enough for the whole result, since a tag yields at most one character.
    out.reserve(text.size());
    // Open colours, innermost last; closing one brings back the colour around it.
    std::vector<Color> colours;
    std::size_t i = 0;
    auto emit = [&](char32_t cp) {
        StyledChar c;
        c.codepoint = cp;
        if (!colours.empty()) {
            c.color = colours.back();
            c.tagged = true;
        }
        out.push_back(c);
    };
    while (i < text.size()) {
        if (rich && text[i] == U'<') {
            // A '<' with no '>' after it is ordinary text.
            std::size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::u32string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                if (tag == U"br" || tag == U"br/" || tag == U"br /") {
                    emit(U'\n');
                } else if (StartsWith(tag, U"color=")) {
                    std::u32string_view value = tag.substr(6);
                    // Quotes go only as a matching pair; the length check keeps a lone quote from
                    // counting as both ends.
                    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
                        value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    std::optional<Color> colour = ParseHexColor(value);
                    if (!colour) colour = NamedColor(value);
                    if (colour)
                        colours.push_back(*colour);
                    else
                        known = false;
                } else if (tag == U"/color") {
                    // A closing tag with nothing open is still swallowed, but must not pop an
                    // empty stack.
                    if (!colours.empty()) colours.pop_back();
                } else if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" ||
                           tag == U"/size" || StartsWith(tag, U"size=")) {
                    // Accepted so such labels read cleanly; they draw in the label's own style.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only its '<' is emitted here and scanning resumes right after it, so
        // a tag further in is still found: "a<x<b>c" becomes "a<xc".
        emit(text[i]);
        ++i;
    }
    return out;
}

std::u32string StripRichText(std::string_view utf8) {
    std::u32string out;
    for (const StyledChar& c : ParseRichText(utf8, true))
        out.push_back(c.codepoint);
    return out;
}

}  // namespace engine

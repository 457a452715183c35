#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One character of a label with the colour a tag gave it (or the label's own colour).
struct StyledChar {
    char32_t codepoint = 0;
    Color color;
    bool tagged = false;  // false: drawn in the label's colour
};

// Reads `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=name>` ... `</color>` (nested) and
// `<br>` (also a plain newline). `<b>`, `<i>` and `<size=..>` tags are accepted and dropped.
// A tag it does not know, or a malformed one, stays in the text as typed. With `rich` false
// the text is taken literally.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool rich = true);
// The text a player sees: tags removed.
std::u32string StripRichText(std::string_view utf8);

}  // namespace engine

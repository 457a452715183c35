#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA" in hexadecimal (either case); nothing for any
// other text.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);
// Six upper-case hexadecimal digits RRGGBB, without "#" (alpha is dropped).
std::string HtmlRgb(const engine::Color& color);

}  // namespace game

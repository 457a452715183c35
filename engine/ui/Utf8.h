#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string Decode(std::string_view text);
std::string Encode(char32_t codepoint);
std::string Encode(std::u32string_view text);
std::size_t CodepointCount(std::string_view text);
// The text without its last codepoint (for backspace).
std::string DropLast(std::string_view text);

}  // namespace engine::utf8

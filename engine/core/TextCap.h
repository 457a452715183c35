#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Cuts `text` to at most `maxBytes` bytes, never inside a UTF-8 character; true when it cut.
bool CapText(std::string& text, std::size_t maxBytes);
// The same, with one warning when it cuts: `what` (where the text came from) and its length.
bool CapTextLogged(std::string& text, std::size_t maxBytes, const std::string& what);
// Outside data for a log line: at most `prefixBytes` of it, and its full length when cut.
std::string ShortForLog(std::string_view text, std::size_t prefixBytes = 200);

}  // namespace engine

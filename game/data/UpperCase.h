#pragma once
#include <string>
#include <string_view>

namespace game {

// Capitals of a UTF-8 text in every script the game is translated into: Latin with its accents
// (ß becomes SS), Greek and Cyrillic; kana, hangul and Chinese characters stay as they are.
// Rich-text tags ("<color=#ff0000>") are left untouched.
std::string ToUpperText(std::string_view text);

}  // namespace game

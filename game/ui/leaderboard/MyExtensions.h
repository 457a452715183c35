#pragma once
#include <string>

#include "game/data/LeaderboardDB.h"

namespace game::MyExtensions {

// A rank as the board shows it: "1,234 " (the pattern prints nothing for 0, so 0 is " ").
inline std::string ToRank(long long value) {
    return FormatThousands(value) + " ";
}
// A score as the board shows it: "1,234,567"; "0" for 0.
inline std::string ToScore(long long value) {
    return value == 0 ? "0" : FormatThousands(value);
}

}  // namespace game::MyExtensions

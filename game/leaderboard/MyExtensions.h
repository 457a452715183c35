#pragma once
#include <string>

#include "game/data/LeaderboardDB.h"
#include "game/data/LocalNumbers.h"
#include "game/data/LocalizationDatabaseUtility.h"

namespace game::MyExtensions {

// A rank as the board shows it, grouped as the player's language groups digits: "1,234 " in
// English, "1.234 " in German (the pattern prints nothing for 0, so 0 is " ").
inline std::string ToRank(long long value) {
    return (value == 0 ? std::string()
                       : GroupDigits(value, LocalizationDatabaseUtility::language)) +
           " ";
}
// A score as the board shows it: "1,234,567" in English, "1 234 567" in Russian; "0" for 0.
inline std::string ToScore(long long value) {
    return GroupDigits(value, LocalizationDatabaseUtility::language);
}

}  // namespace game::MyExtensions

/*
 * Converts ball colours to and from text and checks raw numbers; parsing compares against
 * BallTypeName, so the two directions share one set of names.
 */
#include "game/levels/BallType.h"

#include <cctype>

namespace game {

std::string_view BallTypeName(BallType type) {
    switch (type) {
        case BallType::Yellow:
            return "Yellow";
        case BallType::Pink:
            return "Pink";
        case BallType::Blue:
            return "Blue";
        case BallType::Green:
            return "Green";
        case BallType::Purple:
            return "Purple";
        case BallType::Multicolor:
            return "Multicolor";
    }
    return "Unknown";
}

std::optional<BallType> ParseBallType(std::string_view name) {
    for (BallType type : kAllBallTypes) {
        std::string_view candidate = BallTypeName(type);
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // std::tolower is undefined for negative values other than EOF, so each char is made
            // unsigned first.
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(candidate[i]));
        }
        if (same) return type;
    }
    return std::nullopt;
}

bool IsBallType(std::int32_t value) {
    // Relies on the values running from 0 without gaps up to Multicolor; a colour added after it
    // needs a new upper bound here.
    return value >= 0 && value <= static_cast<std::int32_t>(BallType::Multicolor);
}

}  // namespace game

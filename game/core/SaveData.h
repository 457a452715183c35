#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game::SaveData {

// The most stars one level can earn.
inline constexpr int kMaxStars = 3;

// The player's progress as kept in its own save file.
struct PlayerProgress {
    int level = 0;
    int lives = 0;
    int coins = 0;
    // The stars kept for each level (the first entry is level 1), 0 to 3; a level past the
    // end has none. Files written before stars were kept have no such member.
    std::vector<int> stars;
    bool operator==(const PlayerProgress&) const = default;
};

struct PlayerInfo {
    static constexpr std::size_t kMaxNameBytes = 64;  // a longer stored name is cut on read
    std::string userName;
    bool operator==(const PlayerInfo&) const = default;
};

// One JSON object, members named and ordered as the fields above.
std::string ToJsonText(const PlayerProgress& record);
std::string ToJsonText(const PlayerInfo& record);

// False, with the reason, when `text` is not such a record. A member that is missing keeps
// its default (files written before a field existed); one of the wrong type is an error.
bool FromJsonText(std::string_view text, PlayerProgress& record, std::string& error);
bool FromJsonText(std::string_view text, PlayerInfo& record, std::string& error);

}  // namespace game::SaveData

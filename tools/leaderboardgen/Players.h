#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace leaderboardgen {

struct MadeUpPlayer {
    std::string username;
    std::string country;  // also the flag picture's name
    int score = 0;
};

// `count` made-up players from `seed`: the same seed gives the same players.
std::vector<MadeUpPlayer> MakePlayers(std::size_t count, std::uint64_t seed);

}  // namespace leaderboardgen

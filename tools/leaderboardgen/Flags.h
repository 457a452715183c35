#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace leaderboardgen {

constexpr int kFlagWidth = 48;
constexpr int kFlagHeight = 32;

// The countries of the made-up players; each name is also its flag picture's file name.
const std::vector<std::string>& FlagCountries();

// The flag of `country` as RGBA pixels (kFlagWidth x kFlagHeight, top row first), drawn from
// simple shapes; empty for a country it does not know.
std::vector<std::uint8_t> DrawFlag(const std::string& country);

}  // namespace leaderboardgen

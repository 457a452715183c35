#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 3;     // seeds 1, 2 and 3
constexpr int kShards = 12;  // ctest plays the shards side by side; 100 levels, eight or nine each
// From this level on a run in which no shot matched at all is a fault of the level's design:
// the shooter offered only colours that no shot could reach.
constexpr int kFirstLevelThatMustMatch = 4;

int ShippedLevelCount() {
    std::ifstream in(std::string(SHIPPED_CONTENT) + "/levels/levels.json");
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.contains("levels") || !list["levels"].is_array()) return 0;
    return static_cast<int>(list["levels"].size());
}

// Shard k plays levels k + 1, k + 1 + kShards, ...: the test names stay the same whatever the
// number of levels, and the big late levels spread over the shards.
std::vector<int> LevelsOfShard(int shard, int count) {
    std::vector<int> levels;
    for (int level = shard + 1; level <= count; level += kShards)
        levels.push_back(level);
    return levels;
}

struct CheckOutput {
    int exitCode = -1;
    std::string text;
};

CheckOutput RunLevelCheck(int level) {
    std::string command = std::string(BALLFALL_EXE) + " --content " + SHIPPED_CONTENT +
                          " --levels " + std::to_string(level) + " --runs " +
                          std::to_string(kRuns) + " --seed 1 2>&1";
    CheckOutput out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        out.text += buffer.data();
    int status = ::pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class ShippedLevels : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevels, EveryLevelIsWonAtLeastOnceWithinItsMoves) {
    int count = ShippedLevelCount();
    ASSERT_GT(count, 0) << SHIPPED_CONTENT << "/levels/levels.json lists no level";
    // "level  12  run 0  won       moves  9/16 ...". A late win (the last shot's balls fill the
    // boxes after the moves ran out) is a win the player sees: it counts.
    std::regex row(
        R"(level\s+(\d+)\s+run\s+\d+\s+(won late|won|lost|unfinished)\s+moves\s+(\d+)/(\d+)([^\n]*))");
    for (int level : LevelsOfShard(GetParam(), count)) {
        CheckOutput out = RunLevelCheck(level);
        int runs = 0, wins = 0;
        for (std::sregex_iterator it(out.text.begin(), out.text.end(), row), end; it != end; ++it) {
            if (std::stoi((*it)[1]) != level) continue;
            ++runs;
            const std::string rest = (*it)[5].str();
            // A Blitz level has a clock instead of a move limit ("moves 14/0 ... time 31.2/40 s").
            const bool clock = rest.find(" time ") != std::string::npos;
            if ((*it)[2].str().rfind("won", 0) == 0) {
                ++wins;
                if (!clock) {
                    EXPECT_LE(std::stoi((*it)[3]), std::stoi((*it)[4]))
                        << "a win past the move limit";
                }
            }
            if (level >= kFirstLevelThatMustMatch) {
                EXPECT_EQ(rest.find("no match"), std::string::npos)
                    << "level " << level << ": a run in which no shot matched\n"
                    << (*it)[0];
            }
        }
        EXPECT_EQ(runs, kRuns) << "level " << level << " was not played " << kRuns << " times\n"
                               << out.text;
        EXPECT_GE(wins, 1) << "level " << level << " was never won in " << kRuns << " runs\n"
                           << out.text;
        EXPECT_EQ(out.exitCode, 0) << out.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevels, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return "Shard" + std::to_string(test.param);
                         });

}  // namespace

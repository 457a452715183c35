#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 3;            // seeds 1, 2 and 3
constexpr int kLevelsPerBlock = 4;  // one test per block, so ctest can play blocks side by side

int ShippedLevelCount() {
    std::ifstream in(std::string(SHIPPED_CONTENT) + "/levels/levels.json");
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.contains("levels") || !list["levels"].is_array()) return 0;
    return static_cast<int>(list["levels"].size());
}

struct Block {
    int first;
    int last;
};

std::vector<Block> Blocks() {
    std::vector<Block> blocks;
    int count = ShippedLevelCount();
    for (int first = 1; first <= count; first += kLevelsPerBlock)
        blocks.push_back({first, std::min(count, first + kLevelsPerBlock - 1)});
    if (blocks.empty()) blocks.push_back({0, 0});  // an unreadable list fails the one test
    return blocks;
}

struct CheckOutput {
    int exitCode = -1;
    std::string text;
};

CheckOutput RunLevelCheck(const Block& block) {
    std::string command = std::string(BALLFALL_EXE) + " --content " + SHIPPED_CONTENT +
                          " --levels " + std::to_string(block.first) + "-" +
                          std::to_string(block.last) + " --runs " + std::to_string(kRuns) +
                          " --seed 1 2>&1";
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

class ShippedLevels : public ::testing::TestWithParam<Block> {};

TEST_P(ShippedLevels, EveryLevelIsWonAtLeastOnceWithinItsMoves) {
    const Block block = GetParam();
    ASSERT_GT(block.first, 0) << SHIPPED_CONTENT << "/levels/levels.json lists no level";
    CheckOutput out = RunLevelCheck(block);

    // "level  12  run 0  won       moves  9/16 ..."
    std::map<int, int> runs, wins;
    std::regex row(R"(level\s+(\d+)\s+run\s+\d+\s+(won|lost|unfinished)\s+moves\s+(\d+)/(\d+))");
    for (std::sregex_iterator it(out.text.begin(), out.text.end(), row), end; it != end; ++it) {
        int level = std::stoi((*it)[1]);
        ++runs[level];
        if ((*it)[2] == "won") {
            ++wins[level];
            EXPECT_LE(std::stoi((*it)[3]), std::stoi((*it)[4])) << "a win past the move limit";
        }
    }
    for (int level = block.first; level <= block.last; ++level) {
        EXPECT_EQ(runs[level], kRuns)
            << "level " << level << " was not played " << kRuns << " times\n"
            << out.text;
        EXPECT_GE(wins[level], 1) << "level " << level << " was never won in " << kRuns << " runs\n"
                                  << out.text;
    }
    EXPECT_EQ(out.exitCode, 0) << out.text;
}

std::string BlockName(const ::testing::TestParamInfo<Block>& info) {
    return "Levels" + std::to_string(info.param.first) + "To" + std::to_string(info.param.last);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevels, ::testing::ValuesIn(Blocks()), BlockName);

}  // namespace

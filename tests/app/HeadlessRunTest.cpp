#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunCommand(const std::string& commandLine) {
    std::string command = commandLine + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    RunResult result{-1, {}};
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunResult RunGame(const std::string& args) {
    return RunCommand(std::string(BALLFALL_EXE) + " " + args);
}

}  // namespace

TEST(HeadlessRunTest, BootsToMainMenuWithoutADisplayAndKeepsPreferences) {
    fs::path data = fs::temp_directory_path() / ("ballfall-run-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::string args = "--headless --frames 120 --data-dir " + data.string();
    RunResult first =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(BALLFALL_EXE) + " " + args);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Game state: MainMenu"), std::string::npos) << first.output;
    ASSERT_TRUE(fs::exists(data / "prefs.json")) << first.output;
    RunResult second = RunGame(args);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("could not be read"), std::string::npos) << second.output;
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
    fs::remove_all(data);
}

TEST(HeadlessRunTest, StartLevelIsKeptAsThePlayersLevel) {
    fs::path data = fs::temp_directory_path() / ("ballfall-level-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // The bot starts the saved level a few frames after the main menu shows.
    const std::string args = "--headless --autoplay --frames 120 --data-dir " + data.string();
    RunResult first = RunGame(args + " --level 7");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("LevelStart 7"), std::string::npos) << first.output;
    RunResult second = RunGame(args);
    EXPECT_NE(second.output.find("LevelStart 7"), std::string::npos) << second.output;
    fs::remove_all(data);
}

TEST(HeadlessRunTest, UnknownFlagExitsWithTwo) {
    RunResult r = RunGame("--no-such-flag");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("unknown flag: --no-such-flag"), std::string::npos);
}

TEST(HeadlessRunTest, ContentCheckPassesOnTheShippedContentAndFailsOnBrokenContent) {
    RunResult shipped = RunGame("--check-content");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    fs::path broken = fs::temp_directory_path() / ("ballfall-broken-" + std::to_string(::getpid()));
    fs::remove_all(broken);
    fs::create_directories(broken / "levels");
    std::ofstream(broken / "levels" / "levels.json") << R"({"levels": ["001.json"]})";
    std::ofstream(broken / "levels" / "001.json")
        << R"({"boxes": [{"colour": "Red", "amount": 5}], "moves": 5, "ballCap": 10, "picture": "001.png"})";
    RunResult check = RunGame("--check-content --content " + broken.string());
    EXPECT_NE(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("001.json"), std::string::npos) << check.output;
    RunResult play = RunGame("--headless --frames 10 --content " + broken.string() +
                             " --data-dir " + (broken / "data").string());
    EXPECT_NE(play.exitCode, 0) << "no valid level at all: nothing to play";
    EXPECT_NE(play.output.find("nothing to play"), std::string::npos) << play.output;
    fs::remove_all(broken);
}

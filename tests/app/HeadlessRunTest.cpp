#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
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

TEST(HeadlessRunTest, UnknownFlagExitsWithTwo) {
    RunResult r = RunGame("--no-such-flag");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("unknown flag: --no-such-flag"), std::string::npos);
}

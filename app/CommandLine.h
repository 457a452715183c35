#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until closed
    std::string dataDir;
    std::string contentDir;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    bool help = false;
    bool version = false;
    int width = 540;
    int height = 960;
    std::string screenshotPath;
    int screenshotFrame = -1;  // -1: the last frame of a --frames run, else frame 1
    bool checkContent = false;
    bool autoplay = false;
    bool development = false;  // debug builds are development builds without it
    int firstLevel = 0;        // with --levels: a level check from firstLevel to lastLevel
    int lastLevel = 0;
    int runs = 1;
    bool runsGiven = false;
    int notch = 0;  // pixels of a simulated notch at the top of the screen
    bool widgetsDemo = false;
    int startLevel = 0;      // with --level: the player's level before the game starts
    std::string language;    // empty: the device's language
    std::string recordPath;  // --record: the run's replay is written there at its end
    std::string replayPath;  // --replay: plays a recorded run headless and checks its outcome
    std::string replayNote;  // --replay-note: why a replay was recorded
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line naming the flag, when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Parses the program's arguments and answers --help, --version and bad flags itself (printed).
// Empty when the program ends at once with `exitCode`.
std::optional<Options> OptionsForRun(int argc, char** argv, int& exitCode);
std::string UsageText();

}  // namespace app

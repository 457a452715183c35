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
    int notch = 0;  // pixels of a simulated notch at the top of the screen
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line naming the flag, when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app

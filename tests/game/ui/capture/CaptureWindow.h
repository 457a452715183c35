#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace game::capture {

// What every picture tool takes: --width PX --height PX --notch PX --level N --lang CODE
// --out PREFIX.
struct Options {
    int width = 540;
    int height = 960;
    float notch = 0;
    int level = 1;
    std::string language = "en";
    std::string out;
};

// False (after printing the usage) on a flag it does not know or a size that is not positive.
bool ParseOptions(int argc, char** argv, Options& options);

// The whole game in a hidden real window on the manual clock, its data in a fresh temporary
// folder (gone again with the window), the game scene built.
class CaptureWindow {
public:
    CaptureWindow(const Options& options, const std::string& dataFolderName,
                  bool developmentBuild = false);
    ~CaptureWindow();

    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }
    // Writes the next frame to `path`.
    void Capture(const std::string& path);

private:
    std::string data_;
    std::unique_ptr<engine::Engine> engine_;
    bool ok_ = false;
};

}  // namespace game::capture

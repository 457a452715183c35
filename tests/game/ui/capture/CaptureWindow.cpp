/*
 * Shared base of the picture tools: it parses their command line and runs the game in a hidden
 * window on a manual clock, so a given number of frames covers the same game time on each run. The
 * constructor prepares the data folder and global settings, then the engine, services and scene.
 * Callers check ok() before using the game.
 */
#include "CaptureWindow.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderService.h"
#include "engine/ui/SafeArea.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace game::capture {

bool ParseOptions(int argc, char** argv, Options& o) {
    bool known = true;
    for (int i = 1; i + 1 < argc && known; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--width")
            o.width = std::atoi(value.c_str());
        else if (flag == "--height")
            o.height = std::atoi(value.c_str());
        else if (flag == "--notch")
            o.notch = float(std::atof(value.c_str()));
        else if (flag == "--level")
            o.level = std::atoi(value.c_str());
        else if (flag == "--lang")
            o.language = value;
        else if (flag == "--out")
            o.out = value;
        else
            known = false;
    }
    // The program name plus whole pairs makes argc odd. With "--width 1080 --height" argc is 4:
    // the loop reads one pair and the even count is refused here. A width that is not a number
    // becomes 0 through atoi and is refused too.
    if (known && argc % 2 == 1 && o.width > 0 && o.height > 0) return true;
    std::fprintf(stderr,
                 "usage: %s [--width PX] [--height PX] [--notch PX] [--level N] [--lang CODE] "
                 "[--out PREFIX]\n",
                 argv[0]);
    return false;
}

CaptureWindow::CaptureWindow(const Options& options, const std::string& dataFolderName,
                             bool developmentBuild)
    : data_((std::filesystem::temp_directory_path() / dataFolderName).string()) {
    // Folder, paths, build kind and notch are settled before the engine and its services are
    // created.
    std::filesystem::remove_all(data_);
    engine::Paths::SetPersistentDataPath(data_);
    engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
    if (developmentBuild) engine::AppInfo::SetDevelopmentBuild(true);
    if (options.notch > 0) engine::SafeArea::SimulateNotch(options.notch);

    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    EngineSetup setup;
    setup.headless = false;
    setup.hiddenWindow = true;
    setup.width = options.width;
    setup.height = options.height;
    setup.recordServices = false;
    setup.language = options.language;
    ok_ = AddGameServices(*engine_, setup);
    if (ok_) engine_->BuildSceneNow(kGameSceneIndex);
}

CaptureWindow::~CaptureWindow() {
    // The engine goes first, because the folder it uses is removed next.
    engine_->Quit();
    engine_.reset();
    std::error_code ignored;
    // With an error code, a failed removal is ignored and does not throw out of the destructor.
    std::filesystem::remove_all(data_, ignored);
}

void CaptureWindow::Capture(const std::string& path) {
    // This only requests the picture. The frame run after it is the one written, so each capture
    // also moves the game on by a frame.
    engine::Engine::Find<engine::RenderService>()->CaptureFrame(path);
    engine_->RunFrame();
}

}  // namespace game::capture

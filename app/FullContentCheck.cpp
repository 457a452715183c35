#include "app/FullContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/AnimatorController.h"
#include "game/audio/SoundLibrary.h"
#include "game/levels/ContentCheck.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The sound and UI loaders log what they find wrong and go on with a safe default; the check
// collects those lines, so it finds exactly what the game would stumble on.
void CheckLoggedReaders(const fs::path& root, game::ContentReport& report) {
    engine::LogCapture capture;
    const fs::path soundsDir = root / "sounds";
    game::SoundLibrary sounds(soundsDir.string());
    for (const fs::path& file : JsonFilesIn(soundsDir))
        if (file.filename() != "mixer.json") sounds.Effect(file.stem().string());
    sounds.Mixer();
    for (const fs::path& file : JsonFilesIn(root / "ui"))
        engine::AnimatorController::LoadFile(file.string());
    for (const engine::LogLine& line : capture.lines) {
        if (line.level == engine::LogLevel::Error) report.errors.push_back(line.text);
        if (line.level == engine::LogLevel::Warning) report.warnings.push_back(line.text);
    }
}

}  // namespace

game::ContentReport CheckAllContentReport(const std::string& contentDir) {
    game::ContentReport report = game::CheckContentReport(contentDir);
    bool wasLogging = engine::Debug::StderrEnabled();
    engine::Debug::SetStderrEnabled(false);  // the report says it all once, below
    CheckLoggedReaders(contentDir, report);
    engine::Debug::SetStderrEnabled(wasLogging);
    return report;
}

int CheckAllContent(const std::string& contentDir) {
    return game::LogContentReport(CheckAllContentReport(contentDir), contentDir);
}

}  // namespace app

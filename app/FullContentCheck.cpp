/*
 * Checks the content folder with the game's own readers and gathers the findings in one report.
 * CheckAllContentReport starts from the level-side check, then adds what the sound and UI loaders
 * log and what is wrong with the databases. The two name lists supply what the scenes ask for, so
 * a file that is missing altogether is noticed as well as a broken one. CheckAllContent logs the
 * finished report and returns its error count.
 */
#include "app/FullContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/JsonFile.h"
#include "engine/ui/AnimatorController.h"
#include "game/audio/SoundLibrary.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LeaderboardDB.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/Sql.h"
#include "game/levels/BallPackFile.h"
#include "game/levels/ContentCheck.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A missing folder sets `ec` and gives an empty list instead of throwing. Directory order is
// unspecified, so the sort keeps the report in the same order from run to run.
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
    // Must exist before the first loader runs, since its lines are the only result taken from the
    // loaders here.
    engine::LogCapture capture;
    const fs::path soundsDir = root / "sounds";
    game::SoundLibrary sounds(soundsDir.string());
    std::vector<std::string> effects = SoundEffectsTheScenesAskFor();
    // The ball pack names the balls' own sounds.
    game::ContentReport ignored;
    // Only the sound names are wanted from the pack, so problems met while reading it go to
    // `ignored` and not into the caller's report.
    game::BallPackData pack =
        game::LoadBallPack((root / "balls" / "ballpack.json").string(), ignored);
    for (const game::BallTemplate& ball : pack.BallTemplates())
        for (const std::string* name : {&ball.clearSfx, &ball.wallBounceSfx, &ball.squezeInSfx})
            if (!name->empty()) effects.push_back(*name);
    // Adds the effects that have a file but that no list names: "shot.json" becomes "shot". The
    // mixer's file isn't an effect and is read by sounds.Mixer() further down.
    for (const fs::path& file : JsonFilesIn(soundsDir))
        if (file.filename() != "mixer.json") effects.push_back(file.stem().string());
    // unique drops only neighbouring duplicates, so the sort has to come first. A name such as
    // "shot" can come from both the scene list and its file, and is then asked for once.
    std::sort(effects.begin(), effects.end());
    effects.erase(std::unique(effects.begin(), effects.end()), effects.end());
    // The returned effect isn't used; the call is made for the lines it logs.
    for (const std::string& name : effects)
        sounds.Effect(name);
    // The browser build packs the Ogg clips only: a sound naming a WAV would be silent there.
    for (const fs::path& file : JsonFilesIn(soundsDir)) {
        std::string error;
        std::optional<nlohmann::json> data = engine::ReadJsonObjectFile(file.string(), error);
        // A file that can't be read or has no clips array is passed over without a report line
        // from this loop; `error` is not used.
        if (!data || !data->contains("clips") || !(*data)["clips"].is_array()) continue;
        for (const nlohmann::json& clip : (*data)["clips"])
            if (clip.is_string() && fs::path(clip.get<std::string>()).extension() != ".ogg")
                report.errors.push_back(file.string() + ": clips: \"" + clip.get<std::string>() +
                                        "\" is not an Ogg Vorbis clip (.ogg), the only kind the "
                                        "browser build packs");
    }
    sounds.Mixer();
    std::vector<fs::path> clips = JsonFilesIn(root / "ui");
    // Names without a file are added to the list as well, so LoadFile is asked for them and can
    // log that they are absent. Both sides build their paths from the same root, which lets plain
    // comparison match them.
    for (const std::string& name : UiClipsTheScenesAskFor())
        if (std::find(clips.begin(), clips.end(), root / "ui" / (name + ".json")) == clips.end())
            clips.push_back(root / "ui" / (name + ".json"));
    for (const fs::path& file : clips)
        engine::AnimatorController::LoadFile(file.string());
    // Lines of other levels are dropped, so ordinary log messages don't reach the report.
    for (const engine::LogLine& line : capture.lines) {
        if (line.level == engine::LogLevel::Error) report.errors.push_back(line.text);
        if (line.level == engine::LogLevel::Warning) report.warnings.push_back(line.text);
    }
}

// The shipped databases are read the way the game's start-up judges its working copies: a
// missing file, a damaged one or one without the tables and columns the game reads.
void CheckDatabases(const fs::path& root, game::ContentReport& report) {
    // The text table needs its key column and one column for each language code, so adding a
    // language makes its column required here.
    game::TableNeed texts{"Localization", {"key"}};
    for (const std::string& code : game::LocalizationDatabaseUtility::LanguageCodes())
        texts.columns.push_back(game::LocalizationDatabaseUtility::ColumnForCode(code));
    const std::pair<std::string, game::TableNeed> databases[] = {
        {game::DatabaseManager::kLocalizationFileName, texts},
        {game::LeaderboardDB::leaderboardDBFileName,
         {"Player", {"id", "username", "country", "score"}}},
    };
    for (const auto& [name, need] : databases) {
        const std::string path = (root / "databases" / name).string();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            report.Error(path, "", "no such file (the game would start with no texts or board)");
            // Goes on to the next database, so one missing file gives one error and the other is
            // still checked.
            continue;
        }
        // An empty answer means the file is usable; otherwise the text says what is wrong.
        const std::string damage = game::DatabaseFileDamage(path, {need});
        if (!damage.empty()) report.Error(path, "", "not a usable database: " + damage);
    }
}

}  // namespace

const std::vector<std::string>& SoundEffectsTheScenesAskFor() {
    static const std::vector<std::string> names = {"shot",         "level_start", "icon_count",
                                                   "pipe_collect", "ball_clear",  "music",
                                                   "level_won",    "level_lost"};
    return names;
}

// Each name is a file name in the "ui" folder without its ".json".
const std::vector<std::string>& UiClipsTheScenesAskFor() {
    static const std::vector<std::string> names = {
        "tap_prompt",   "title_float",    "goal_counter", "end_card",
        "button_press", "new_area_popup", "edit_button",  "leaderboard_cell"};
    return names;
}

// Stderr logging is switched off only around the two checks whose lines are captured, and the
// caller's setting is put back afterwards, whether it was on or off. CheckContentReport runs
// before that, under the caller's setting.
game::ContentReport CheckAllContentReport(const std::string& contentDir) {
    game::ContentReport report = game::CheckContentReport(contentDir);
    bool wasLogging = engine::Debug::StderrEnabled();
    engine::Debug::SetStderrEnabled(false);  // the report says it all once, below
    CheckLoggedReaders(contentDir, report);
    CheckDatabases(contentDir, report);
    engine::Debug::SetStderrEnabled(wasLogging);
    return report;
}

int CheckAllContent(const std::string& contentDir) {
    return game::LogContentReport(CheckAllContentReport(contentDir), contentDir);
}

}  // namespace app

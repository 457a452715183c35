// The content check names the sounds and UI clips the scene builders ask for from its own lists:
// this builds the game's scenes on content without those files and holds the lists to the
// names the builders really asked for, both ways.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "app/FullContentCheck.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "game/levels/BallPackFile.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

// The names in log lines that say "<folder>/<name>.json" could not be read.
std::set<std::string> NamesAsked(const engine::LogCapture& capture, const fs::path& folder) {
    const std::regex file(
        std::regex_replace(folder.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
        R"(/([A-Za-z0-9_]+)\.json)");
    std::set<std::string> names;
    for (const engine::LogLine& line : capture.lines)
        for (std::sregex_iterator it(line.text.begin(), line.text.end(), file), end; it != end;
             ++it)
            names.insert((*it)[1]);
    return names;
}

}  // namespace

TEST(ContentAsksTest, TheChecksListsAreWhatTheSceneBuildersAskFor) {
    const fs::path scratch =
        fs::temp_directory_path() / ("ballfall-asks-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path content = scratch / "content";
    fs::copy(std::string(BALLFALL_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
    // Every effect and clip file gone: each name a builder asks for is then one log line.
    for (const char* folder : {"sounds", "ui"})
        for (const fs::directory_entry& entry : fs::directory_iterator(content / folder))
            if (entry.path().extension() == ".json" && entry.path().filename() != "mixer.json")
                fs::remove(entry.path());

    const std::string oldContent = engine::Paths::contentPath();
    engine::Paths::SetContentPath(content.string());
    engine::Paths::SetPersistentDataPath((scratch / "data").string());
    engine::LogCapture capture;
    game::ResetGameStaticsForNewRun();
    {
        engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        game::EngineSetup setup;
        setup.headless = true;
        setup.recordServices = false;
        ASSERT_TRUE(game::AddGameServices(engine, setup));
        engine.BuildSceneNow(game::kGameSceneIndex);
        for (int frame = 0; frame < 30; ++frame)
            engine.RunFrame();
    }
    game::ResetGameStaticsForNewRun();
    engine::Paths::SetContentPath(oldContent);

    std::set<std::string> soundsAsked = NamesAsked(capture, content / "sounds");
    std::set<std::string> clipsAsked = NamesAsked(capture, content / "ui");
    ASSERT_TRUE(soundsAsked.count("shot")) << "the builders asked for no sound at all";
    ASSERT_TRUE(clipsAsked.count("button_press")) << "the builders asked for no UI clip at all";

    // Every name asked is one the check asks for too: from its list or, for the balls' own
    // sounds, from the ball pack; and the lists name nothing no builder asks for.
    const auto& soundList = app::SoundEffectsTheScenesAskFor();
    const auto& clipList = app::UiClipsTheScenesAskFor();
    std::set<std::string> soundsChecked(soundList.begin(), soundList.end());
    game::ContentReport ignored;
    for (const game::BallTemplate& ball :
         game::LoadBallPack((content / "balls" / "ballpack.json").string(), ignored)
             .BallTemplates())
        for (const std::string* name : {&ball.clearSfx, &ball.wallBounceSfx, &ball.squezeInSfx})
            soundsChecked.insert(*name);
    for (const std::string& name : soundsAsked)
        EXPECT_TRUE(soundsChecked.count(name)) << "the check does not ask for sound " << name;
    for (const std::string& name : soundList)
        EXPECT_TRUE(soundsAsked.count(name)) << "no builder asks for sound " << name;
    EXPECT_EQ(clipsAsked, std::set<std::string>(clipList.begin(), clipList.end()));
    fs::remove_all(scratch);
}

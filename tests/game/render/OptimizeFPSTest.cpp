/*
 * Checks how the frame-rate optimizer picks a quality level, applies it to the scene and stores
 * it. The windowed tests share a fixture that owns the running game, while the last one starts a
 * game with no capable graphics interface. Frame times are fed straight into the optimizer, so a
 * test can reach an exact measured frame without waiting for real time. To imitate the next
 * launch, the fixture replaces the optimizer object inside the same game, after writing the level
 * that the new one should find.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "fixtures/game/GameHarness.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"
#include "game/render/OptimizeFPS.h"
#include "game/ui/AdminSettingsScreen.h"
#include "tests/game/ui/ScreenSupport.h"

using namespace game;
using namespace game::testing;

namespace {

LevelData Level() {
    // Two rows of six yellow balls make the twelve that the goal asks for.
    return MakeLevel({"YYYYYY", "YYYYYY"}, {{BallType::Yellow, 12}}, 8);
}

// Looks the instance up on each call, because NewRunFrom destroys the old component; a pointer
// kept across that call would dangle.
OptimizeFPS* Optimizer() {
    return OptimizeFPS::Instance.Get();
}

engine::GameObject* Find(const char* path) {
    return Optimizer()->gameObject()->scene()->Find(path);
}

// Calls the optimizer directly, past the game loop, so menus and overrides play no part in the
// count. A rate of 50 passes 0.02 seconds per frame; the rate must not be zero.
void Feed(int frames, float rate) {
    for (int i = 0; i < frames; ++i)
        Optimizer()->MeasureFrame(1.0f / rate);
}

// Every log line while it lives.
struct LogCapture {
    // The sink holds this object's address, so the capture must stay where it was built and
    // unregister itself before its lines go away.
    LogCapture() {
        id = engine::Debug::AddSink([this](const engine::LogLine& l) { lines.push_back(l.text); });
    }
    ~LogCapture() { engine::Debug::RemoveSink(id); }
    bool Has(const std::string& text) const {
        for (const auto& l : lines)
            if (l == text) return true;
        return false;
    }
    engine::Debug::SinkId id;
    std::vector<std::string> lines;
};

// The game in a real OpenGL window under Xvfb: the interface that can carry every level.
struct QualityInWindow : ::testing::Test {
    void SetUp() override {
        // The harness comes back empty without a display. The skip then ends the setup before
        // anything touches the game, and the test body does not run.
        game = GameHarness::InWindow({Level()}, 540, 960);
        if (!game) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_NE(Optimizer(), nullptr);
        ASSERT_TRUE(OptimizeFPS::CapableGraphicsInterface());
    }
    // A new component starting from a saved level, as the next run of the app does.
    void NewRunFrom(int saved) {
        // Both the override reader and the parent are taken before the old object is destroyed,
        // since they are reached through it.
        auto readAdmin = Optimizer()->adminQuality;
        engine::GameObject* parent = Optimizer()->gameObject()->parent();
        engine::Destroy(Optimizer()->gameObject());
        game->RunFrames(1);
        // The level has to be stored before the new component runs its first frame, which is when
        // the tests expect it to have chosen its quality.
        engine::Engine::FindOrFallback<engine::Preferences>().SetInt(PrefKeys::kQuality, saved);
        auto* fresh = parent->CreateChild("OptimizeFPS")->AddComponent<OptimizeFPS>();
        // Handing the reader over keeps the admin screen's override in force for the new
        // component.
        fresh->adminQuality = readAdmin;
        game->RunFrames(1);
    }
    std::unique_ptr<GameHarness> game;
};

}  // namespace

// What each level turns on, in the scene the game builds.
TEST_F(QualityInWindow, EachLevelSetsRendererSpotlightShaderCapAndShadows) {
    engine::GameObject* spotlight = Find(OptimizeFPS::kSpotlightPath);
    engine::GameObject* sun = Find(OptimizeFPS::kSunPath);
    ASSERT_NE(spotlight, nullptr);
    ASSERT_NE(sun, nullptr);
    ASSERT_EQ(spotlight->GetComponent<engine::Light>()->type, engine::LightType::Spot);
    struct Row {
        Quality level;
        bool spot;
        int lod;
        engine::LightShadows shadows;
    };
    // High sits between the two poorer levels so that settings must move both ways: the shader cap
    // goes from 200 to INT_MAX and down to 500, and the shadows go on and off again.
    const Row table[] = {
        {Quality::Low, false, 200, engine::LightShadows::None},
        {Quality::High, true, INT_MAX, engine::LightShadows::Hard},
        {Quality::Medium, true, 500, engine::LightShadows::None},
    };
    for (const Row& row : table) {
        Optimizer()->UpdateForQuality(row.level);
        SCOPED_TRACE(QualityName(row.level));
        EXPECT_EQ(Optimizer()->quality(), row.level);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), int(row.level));
        EXPECT_EQ(spotlight->activeSelf(), row.spot);
        EXPECT_EQ(engine::Shader::globalMaximumLOD(), row.lod);
        EXPECT_EQ(sun->GetComponent<engine::Light>()->shadows, row.shadows);
    }
}

// The 300th measured frame decides once: one step, saved for the next run.
TEST_F(QualityInWindow, TheThreeHundredthFrameStepsOnceAndSavesTheLevel) {
    struct Case {
        int saved;
        float rate;
        Quality after;
    };
    // Saved levels count down from the richest: 0 is High, 1 Medium, 2 Low. A rate of 50 moves one
    // level poorer, 59.5 one richer, and 57 stays. High at 50 lands on Medium, not Low, and the
    // ends hold: Low at 50 stays Low.
    const Case cases[] = {
        {0, 60.0f, Quality::High},   {1, 50.0f, Quality::Low},    {1, 57.0f, Quality::Medium},
        {1, 59.5f, Quality::High},   {0, 50.0f, Quality::Medium}, {2, 50.0f, Quality::Low},
        {2, 59.5f, Quality::Medium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved) + " at " + std::to_string(c.rate));
        NewRunFrom(c.saved);
        EXPECT_EQ(int(Optimizer()->quality()), c.saved);
        Feed(299, c.rate);
        EXPECT_EQ(int(Optimizer()->quality()), c.saved) << "nothing before the 300th frame";
        Feed(1, c.rate);
        EXPECT_EQ(Optimizer()->quality(), c.after);
        EXPECT_EQ(
            engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kQuality, -1),
            int(c.after));
        // Two more stretches of 300 frames pull the other way: after a run at 50 the rate is 59.9,
        // otherwise 40. A second decision would show as a changed level.
        Feed(600, c.rate == 50.0f ? 59.9f : 40.0f);
        EXPECT_EQ(Optimizer()->quality(), c.after) << "never again in the same run";
    }
}

TEST_F(QualityInWindow, ZeroFramesAreSkippedAndTheLabelChangesEveryTwentieth) {
    NewRunFrom(0);
    // A frame of zero length has no rate, so it must leave the counter alone.
    Optimizer()->MeasureFrame(0);
    EXPECT_EQ(Optimizer()->counter(), 0);
    Optimizer()->StartShowFPS();
    engine::Text* label = Optimizer()->debugText();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->name(), "fps");
    EXPECT_EQ(label->text(), "FPS");
    Feed(19, 30);
    EXPECT_EQ(label->text(), "FPS") << "not every frame";
    Feed(1, 30);
    EXPECT_EQ(label->text(), "54.5 fps. High");  // 30 + 30 x 0.99^20: 60 smoothed towards 30
    const std::string shown = label->text();
    Feed(19, 30);
    EXPECT_EQ(label->text(), shown);
    // The fortieth frame brings the smoothed rate to about 50.1, from 30 + 30 x 0.99^40, so the
    // text has to differ.
    Feed(1, 30);
    EXPECT_NE(label->text(), shown);

    LogCapture log;
    Optimizer()->ToggleShowFPS();  // the preference was 0: on
    EXPECT_TRUE(log.Has("showFPS:True"));
    Optimizer()->ToggleShowFPS();
    EXPECT_TRUE(log.Has("showFPS:False"));
    EXPECT_EQ(Optimizer()->debugText(), nullptr);
}

// Only frames of a level being played count, and never while a tester fixed the level.
TEST_F(QualityInWindow, MeasuresOnlyInPlayAndNeverUnderTheTestersOverride) {
    NewRunFrom(0);
    game->RunFrames(30);  // the main menu
    EXPECT_EQ(Optimizer()->counter(), 0);
    Game()->StartLevel();
    game->RunFrames(30);
    EXPECT_EQ(Optimizer()->counter(), 30);

    AdminSettingsScreen::Instance()->qualityButton->SetChanged(true);
    game->RunFrames(30);
    EXPECT_EQ(Optimizer()->counter(), 30);
    Optimizer()->adminQuality = nullptr;  // as if the scene had no admin screen
    // With the row's flag cleared, only the missing reader can still hold the counter at 30.
    AdminSettingsScreen::Instance()->qualityButton->SetChanged(false);
    game->RunFrames(30);
    EXPECT_EQ(Optimizer()->counter(), 30);
}

// The override replaces the saved level at start.
TEST_F(QualityInWindow, TheTestersOverrideWinsOverTheSavedLevelAtStart) {
    AdminButtonScript* row = AdminSettingsScreen::Instance()->qualityButton.Get();
    row->SetChanged(true);
    // Index 2 is Low and the saved 0 is High, so ending on Low proves which one was used.
    row->SetIndex(2);
    NewRunFrom(0);
    EXPECT_EQ(Optimizer()->quality(), Quality::Low);
}

// The null renderer cannot carry the richer levels: Low, and the decision saves nothing.
TEST(OptimizeFPSTest, WithoutACapableInterfaceEveryRunIsLowAndNothingIsSaved) {
    // Capturing starts before the harness because the first message is logged while the game
    // starts up.
    LogCapture log;
    GameHarness game({Level()});
    ASSERT_FALSE(OptimizeFPS::CapableGraphicsInterface());
    EXPECT_TRUE(log.Has("Not Vulkan, change to low end quality"));
    EXPECT_EQ(Optimizer()->quality(), Quality::Low);
    // Reaches the 300th frame, where the decision logs its own message, ending in "(Low)".
    Feed(300, 60);
    EXPECT_TRUE(log.Has("Not Vulkan, change to low end quality (Low)"));
    EXPECT_FALSE(engine::Engine::FindOrFallback<engine::Preferences>().HasKey(PrefKeys::kQuality));
}

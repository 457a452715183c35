#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlaySupport.h"
#include "app/LevelCheck.h"
#include "engine/ui/UiFactory.h"

// The bot plays the shipped levels like a player (through the pointer) and wins them.
TEST(BotTest, WinsTheFirstThreeShippedLevels) {
    app::LevelCheckOptions options;
    options.firstLevel = 1;
    options.lastLevel = 3;
    options.runs = 1;
    options.contentDir = std::string(BALLFALL_SOURCE_DIR) + "/content";
    auto rows = app::RunLevelCheck(options);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        EXPECT_TRUE(row.won) << app::FormatLevelRun(row);
        EXPECT_LE(row.movesUsed, row.maxMoves);
    }
}

// A level whose last move clears enough for the box, but whose balls reach it only after the
// loss has been shown, is a win: the level check waits for them and counts it so.
TEST(BotTest, LevelCheckCountsAWinThatArrivesAfterTheLoss) {
    namespace fs = std::filesystem;
    const fs::path content =
        fs::temp_directory_path() / ("ballfall-late-win-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(fs::path(BALLFALL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path levels = content / "levels";
    {
        std::ofstream(levels / "levels.json") << R"({"levels": ["late.json"]})";
        std::ofstream(levels / "late.json")
            << R"({"title": "Late", "boxes": [{"colour": "Blue", "amount": 20}], "moves": 1,)"
            << R"( "ballCap": 121, "picture": "002.png"})";
    }
    app::LevelCheckOptions options;
    options.contentDir = content.string();
    auto rows = app::RunLevelCheck(options);
    fs::remove_all(content);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].finished) << app::FormatLevelRun(rows[0]);
    EXPECT_TRUE(rows[0].won) << app::FormatLevelRun(rows[0]);
    EXPECT_TRUE(rows[0].wonAfterFailing) << app::FormatLevelRun(rows[0]);
    EXPECT_EQ(rows[0].movesUsed, 1);
}

// A shot that did not happen (a button took the press, a pause swallowed it) is planned
// again: the bot never waits on one ball for good.
TEST(BotTest, PlansAgainWhenAShotDidNotHappen) {
    using namespace game;
    using namespace game::testing;
    struct Case {
        const char* name;
        float coveredFromY;  // a button over the screen above this height (0..1), or 1: none
        double coveredFor;   // seconds the button stays (0: for good)
        bool pauseMidPress;  // the window loses focus just after the bot presses
    } cases[] = {
        {"a button over the heap", 0.4f, 0, false},
        {"a button over the whole screen for three seconds", 0.0f, 3, false},
        {"a pause while the bot presses", 1.0f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game({MakeLevel({"BYPGBYPGBYPG", "PGBYPGBYPGBY", "BYPGBYPGBYPG"},
                                    {{BallType::Blue, 200}}, 50)},
                         {.autoplay = true});
        int shots = 0;
        auto counting = BallShooter::OnBallShot.Subscribe([&] { ++shots; });
        ASSERT_TRUE(game.RunUntil([] { return Game()->State() == GameState::Playing; }, 10));
        ASSERT_TRUE(WaitForShooterBall(game));
        engine::GameObject* blocker = nullptr;
        if (c.coveredFromY < 1) {
            engine::Canvas* canvas =
                engine::ui::CreateCanvas(*game.engine().scenes().activeScene(), "Blocker", 1000);
            engine::ui::Placement top = engine::ui::Placement::Stretched();
            top.anchorMin.y = c.coveredFromY;
            blocker =
                engine::ui::CreateButton(canvas->gameObject(), "Cover", top, "")->gameObject();
        }
        if (c.pauseMidPress) {
            ASSERT_TRUE(game.RunUntil([] { return engine::Input::GetPointerDown(); }, 5));
            engine::Input::Script().LoseFocus();
            game.RunFrames(120);  // game time stands still while paused
            engine::Input::Script().RegainFocus();
        }
        if (c.coveredFor > 0) {
            game.RunSeconds(c.coveredFor);
            EXPECT_EQ(shots, 0) << "the button covers every aim";
            blocker->SetActive(false);
        }
        EXPECT_TRUE(game.RunUntil([&] { return shots >= 2; }, 8)) << "shots: " << shots;
        BallShooter::OnBallShot.Unsubscribe(counting);
    }
}

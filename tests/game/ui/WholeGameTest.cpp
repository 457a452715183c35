/*
 * Plays the game as its user would, from the start screen through a win, a failure and a restart
 * of the program, and checks that progress is kept. Each run of the program is a RestartableGame
 * in its own block over a shared data folder, so the next run sees only what the last one left on
 * disk. The second test damages or deletes those files between runs and checks which level the
 * game comes back with.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ScreenSupport.h"
#include "engine/platform/Paths.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MoveCounter.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/widgets/SaveWarningNotice.h"

#include "fixtures/game/RestartableGame.h"

using namespace game;
using namespace game::testing;

namespace {

std::string LevelLabel() {
    return GameScreen::Instance()->levelLabel->text();
}
std::string MovesLabel() {
    return GameScreen::Instance()->MoveCounter->moveCounterLabel->text();
}

}  // namespace

TEST(WholeGameTest, PlaysLevelAfterLevelAndRemembersWhereItWas) {
    const std::string dataDir = (std::filesystem::temp_directory_path() /
                                 ("ballfall-wholegame-" + std::to_string(::getpid())))
                                    .string();
    std::filesystem::remove_all(dataDir);
    {
        RestartableGame program(dataDir);
        EXPECT_EQ(VisibleScreens(), "S");
        program.RunSeconds(1.2);
        ASSERT_TRUE(StartScreen::Instance()->tapLabel->activeSelf());
        program.Tap(PlayButton());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(VisibleScreens(), "G");
        EXPECT_EQ(LevelLabel(), "Level 1");
        // Read from the level itself, so the test holds whatever number of moves the level grants.
        const int moves = LevelManager::Instance->CurrentLevel->MaxMoves;
        EXPECT_EQ(MovesLabel(), std::to_string(moves));

        // A real shot costs a move, and the counter says so.
        program.RunSeconds(1.5);
        program.Shoot();
        EXPECT_EQ(MovesLabel(), std::to_string(moves - 1));

        Game()->LevelCompleted();
        program.RunSeconds(1.2);
        EXPECT_EQ(VisibleScreens(), "E");
        EXPECT_TRUE(LevelEndScreen::Instance()->WinView->activeSelf());
        program.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");

        program.RunSeconds(1.0);
        Game()->LevelFailed();
        // A failure waits out its own delay before the end screen opens, so this takes longer than
        // the wait after a win.
        program.RunSeconds(ZavGameManager::kFailDelaySeconds + 1.2);
        EXPECT_EQ(VisibleScreens(), "E");
        EXPECT_TRUE(LevelEndScreen::Instance()->FailView->activeSelf());
        program.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        // After a failure the tap replays the same level with its moves refilled, where after the
        // win it led on to the next.
        EXPECT_EQ(LevelLabel(), "Level 2");
        EXPECT_EQ(MovesLabel(), std::to_string(LevelManager::Instance->CurrentLevel->MaxMoves));
    }
    {
        RestartableGame again(dataDir);  // the program starts again: the player is still on level 2
        EXPECT_EQ(ZavPlayerData::level(), 2);
        EXPECT_EQ(VisibleScreens(), "S");
        again.RunSeconds(1.2);
        again.Tap(PlayButton());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");
    }
    std::filesystem::remove_all(dataDir);
}

// A preference file lost whole costs no level: the game goes back to the last good copy of
// it, or to the progress record written at every level-up when that knows a later level, and
// the player is told at the foot of the screen.
TEST(WholeGameTest, ALostPreferenceFileCostsNoLevel) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool keepLastGood, keepRecord;
        int level;
    } cases[] = {
        {"last good copy and record", true, true, 21},
        {"only the record", false, true, 21},
        {"only the last good copy", true, false, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dataDir =
            (fs::temp_directory_path() / ("ballfall-lostprefs-" + std::to_string(::getpid())))
                .string();
        // The cases share one folder name, so it is emptied first and no case can find the files
        // of another.
        fs::remove_all(dataDir);
        {
            RestartableGame program(dataDir);
            // A new player starts at level 1, so 18 steps lead to 19. The next run adds two more
            // and reaches 21, which leaves the last good copy two levels behind the progress
            // record.
            for (int i = 0; i < 18; ++i)
                ZavPlayerData::LevelUp();
        }
        {
            RestartableGame program(dataDir);  // reads level 19 whole: the last good copy
            ASSERT_EQ(ZavPlayerData::level(), 19);
            ZavPlayerData::LevelUp();
            ZavPlayerData::LevelUp();
        }
        const std::string prefs = engine::Paths::Data("prefs.json");
        ASSERT_TRUE(fs::exists(prefs + ".last-good"));
        // JSON cut off in the middle. The level 2 in it matches no expected result, so a reader
        // that accepted the fragment would be noticed.
        std::ofstream(prefs, std::ios::trunc) << "{\"keys\": {\"level\": {\"int\": 2";
        if (!c.keepLastGood) fs::remove(prefs + ".last-good");
        if (!c.keepRecord) fs::remove(engine::Paths::Data("PlayerProgress.json"));
        {
            RestartableGame program(dataDir);
            // With both sources left, the later level wins: 21 from the record over 19 from the
            // copy. With the record gone, 19 is the best still known.
            EXPECT_EQ(ZavPlayerData::level(), c.level);
            program.RunFrames(2);
            auto* notice =
                program.engine().scenes().activeScene()->FindObjectOfType<SaveWarningNotice>();
            ASSERT_NE(notice, nullptr);
            ASSERT_EQ(notice->ShownLabel(), notice->restoredLabel.Get());
            EXPECT_EQ(notice->ShownLabel()->text(), SaveWarningNotice::kRestoredText);
        }
        {
            // The first start after the loss must also have written the preferences again, so that
            // this one finds the same level.
            RestartableGame program(dataDir);
            EXPECT_EQ(ZavPlayerData::level(), c.level) << "the live file holds it again";
        }
        fs::remove_all(dataDir);
    }
}

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ScreenSupport.h"
#include "engine/platform/Paths.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MoveCounter.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

using namespace game;
using namespace game::testing;

namespace {

// The shipped game, headless, with its progress in a preference file that outlives one run of
// the program (GameHarness keeps it in memory).
class Program {
public:
    explicit Program(const std::string& dataDir) {
        engine::Paths::SetPersistentDataPath(dataDir);
        engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
        ResetGameStaticsForNewRun();
        engine_ =
            std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        EngineSetup setup;
        setup.headless = true;
        setup.recordServices = false;
        setup.prefsFile = engine::Paths::Data("prefs.json");
        AddGameServices(*engine_, setup);
        engine_->BuildSceneNow(kGameSceneIndex);
        engine_->RunFrame();
    }
    ~Program() {
        engine_->Quit();
        engine_.reset();
        ResetGameStaticsForNewRun();
    }
    void RunSeconds(double s) { engine_->RunForSeconds(s); }
    void Tap(engine::Vector2 at) {
        engine::Input::Script().Press(at);
        engine_->RunFrame();
        engine::Input::Script().Release(at);
        engine_->RunFrame();
    }
    // A drag from the bottom of the screen up and to the side, let go: one shot.
    void Shoot() {
        engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f};
        engine::Input::Script().Press(from);
        engine_->RunFrame();
        for (int i = 1; i <= 10; ++i) {
            engine::Input::Script().MoveTo(from +
                                           engine::Vector2(-6.0f * float(i), 20.0f * float(i)));
            engine_->RunFrame();
        }
        engine::Input::Script().Release();
        engine_->RunFrame();
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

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
        Program program(dataDir);
        EXPECT_EQ(VisibleScreens(), "S");
        program.RunSeconds(1.2);
        ASSERT_TRUE(StartScreen::Instance()->tapLabel->activeSelf());
        program.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(VisibleScreens(), "G");
        EXPECT_EQ(LevelLabel(), "Level 1");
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
        program.RunSeconds(ZavGameManager::kFailDelaySeconds + 1.2);
        EXPECT_EQ(VisibleScreens(), "E");
        EXPECT_TRUE(LevelEndScreen::Instance()->FailView->activeSelf());
        program.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");
        EXPECT_EQ(MovesLabel(), std::to_string(LevelManager::Instance->CurrentLevel->MaxMoves));
    }
    {
        Program again(dataDir);  // the program starts again: the player is still on level 2
        EXPECT_EQ(ZavPlayerData::level(), 2);
        EXPECT_EQ(VisibleScreens(), "S");
        again.RunSeconds(1.2);
        again.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");
    }
    std::filesystem::remove_all(dataDir);
}

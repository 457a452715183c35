#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/Screen.h"
#include "game/input/DragController.h"
#include "game/input/ZavJoystick.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/WidgetsDemoScene.h"

using namespace game;

namespace {

// The demo scene, headless on a 540 x 960 screen, as the --widgets-demo flag opens it.
struct WidgetsDemoSceneTest : ::testing::Test {
    void SetUp() override {
        data = std::filesystem::temp_directory_path() /
               ("ballfall-widgets-" + std::to_string(::getpid()));
        engine::Paths::SetPersistentDataPath(data.string());
        engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
        engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        EngineSetup setup;
        setup.recordServices = false;
        ASSERT_TRUE(AddGameServices(*engine, setup));
        RegisterWidgetsDemoScene(engine->scenes());
        engine->BuildSceneNow(kWidgetsDemoSceneIndex);
        engine->RunFrames(30);  // the balls settle on the plane
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(data);
    }
    engine::Vector3 BallAt(const char* name) {
        return engine->scenes().activeScene()->Find(name)->transform()->position();
    }
    // Presses at `from`, drags in steps to `to` (screen pixels) and holds for a second.
    void DragAndHold(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::Script().Press(from);
        engine->RunFrame();
        for (int i = 1; i <= 5; ++i) {
            engine::Input::Script().MoveTo(from + (to - from) * (i / 5.0f));
            engine->RunFrame();
        }
        engine->RunFrames(60);
        engine::Input::Script().Release();
        engine->RunFrame();
    }

    std::filesystem::path data;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace

TEST_F(WidgetsDemoSceneTest, TheStickAndTheDragRollTheirBalls) {
    ASSERT_EQ(engine::Screen::width(), 540);
    const engine::Vector3 stickStart = BallAt("StickBall"), dragStart = BallAt("DragBall");

    DragAndHold({150, 200}, {230, 200});  // low on the screen: the stick, pushed right
    EXPECT_GT(BallAt("StickBall").x, stickStart.x + 0.5f);
    EXPECT_NEAR(BallAt("DragBall").x, dragStart.x, 0.05f);

    DragAndHold({270, 750}, {120, 760});  // the strip high on the screen, dragged left
    EXPECT_LT(BallAt("DragBall").x, dragStart.x - 0.5f);
    EXPECT_GT(BallAt("StickBall").y, 0) << "the balls stay on the plane";
}

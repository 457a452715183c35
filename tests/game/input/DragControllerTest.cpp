/*
 * Drives a DragController with scripted pointer moves on screens of several sizes and reads back
 * the strength it derives. The fixture boots a fresh engine with the controller on the full-screen
 * area, and each scripted action is followed by a frame so that the controller can react to it.
 * The development build flag outlives a single engine, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/Debug.h"
#include "engine/platform/AppInfo.h"
#include "game/input/DragController.h"

using namespace game;
using namespace game::testing;
using engine::Vector2;

namespace {

struct DragControllerTest : WidgetTest {
    void Build(int screenWidth, int screenHeight) {
        Boot(screenWidth, screenHeight);
        drag = area->AddComponent<DragController>();
        engine->RunFrame();
    }
    void TearDown() override {
        engine::AppInfo::SetDevelopmentBuild(developmentBuild);
        WidgetTest::TearDown();
    }
    // Presses at the screen centre and drags by `pixels`.
    void DragBy(Vector2 pixels) {
        // The press and the move get a frame each, so the controller records the press point
        // before the pointer leaves it.
        const Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        engine::Input::Script().Press(centre);
        engine->RunFrame();
        engine::Input::Script().MoveTo(centre + pixels);
        engine->RunFrame();
    }
    DragController* drag = nullptr;
    const bool developmentBuild = engine::AppInfo::isDevelopmentBuild();
};

}  // namespace

TEST_F(DragControllerTest, StrengthIsTheSidewaysDragOverHalfTheWidth) {
    struct Case {
        int width, height;
        Vector2 pixels;
        float strength;
    };
    // The strength is the sideways pixels over half the width, clamped to -1..1: -270 / 540 gives
    // -0.5, while 600 / 540 is about 1.11 and is cut to 1.
    const Case cases[] = {
        {1080, 1920, {-270, 0}, -0.5f},  {1080, 1920, {600, 0}, 1.0f},
        {1080, 1920, {0, 270}, 0.0f},  // straight up: no sideways strength, and never negative
        {1080, 1920, {270, -400}, 0.5f}, {1080, 1920, {-1200, 0}, -1.0f},
        {540, 960, {-135, 0}, -0.5f},  // the same share of a smaller screen, the same strength
        {720, 1280, {90, 30}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << " wide, drag " << c.pixels.x << ", " << c.pixels.y);
        Build(c.width, c.height);
        DragBy(c.pixels);
        EXPECT_NEAR(drag->input.x, c.strength, 1e-4f);
        EXPECT_EQ(drag->input.y, 0.0f);
        engine::Input::Script().Release();
        engine->RunFrame();
        EXPECT_EQ(drag->input, Vector2(0, 0));
        EXPECT_EQ(drag->pointerDownPos, Vector2(0, 0));
    }
}

TEST_F(DragControllerTest, PhysicsStepsKeepTheLastStrengthAfterRelease) {
    Build(1080, 1920);
    DragBy({-270, 0});
    engine->RunFrames(3);
    EXPECT_NEAR(drag->previousInput.x, -0.5f, 1e-4f);
    // The distance counts from the press point at x = 540, not from the last position: 135 / 540
    // gives 0.25.
    engine::Input::Script().MoveTo({540 + 135, 960});
    engine->RunFrames(3);
    EXPECT_NEAR(drag->previousInput.x, 0.25f, 1e-4f);
    engine::Input::Script().Release();
    engine->RunFrames(3);
    EXPECT_NEAR(drag->previousInput.x, 0.25f, 1e-4f) << "a zero strength is not remembered";
}

TEST_F(DragControllerTest, OnlyDevelopmentBuildsLogTheDrag) {
    for (bool development : {true, false}) {
        engine::AppInfo::SetDevelopmentBuild(development);
        Build(1080, 1920);
        // The capture starts after Build, so lines logged while booting can't satisfy the check.
        engine::LogCapture log;
        DragBy({-270, 0});
        EXPECT_EQ(log.Contains("pos"), development);
        engine::Input::Script().Release();
        engine->RunFrame();
    }
}

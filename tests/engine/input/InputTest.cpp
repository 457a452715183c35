/*
 * Feeds scripted events to the Input service and checks what its static queries report after each
 * frame. Script calls only queue events; RunFrame applies them, so every check of a new event
 * follows a frame. Down, Up and typed text last for one frame, while the held state stays until
 * the release. The focus tests follow the pause through the time scale, the game clock and the
 * component hook, and then the press that is withheld on return.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class PauseProbe : public ComponentOf<PauseProbe> {
public:
    std::vector<bool> pauses;
    // Keeps one entry per call, so a repeated notification would show up as an extra element.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

struct InputTest : ::testing::Test {
    void SetUp() override {
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>(1.0 / 60.0));
        engine->AddService(std::make_unique<Input>());
        // The empty scene gives tests an active scene to create objects in; it has to be
        // registered before index 0 can be built.
        engine->scenes().Register(0, "Input", [](Scene&) {});
        engine->BuildSceneNow(0);
    }
    // The time scale is set through a static call, not through this fixture's engine, and the
    // focus test ends with it at 0.5.
    void TearDown() override { Time::SetTimeScale(1); }
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(InputTest, ScriptedPointerIsAppliedAtTheNextFrame) {
    Input::Script().Press({10, 20});
    EXPECT_FALSE(Input::GetPointer());
    engine->RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    // A scripted press counts as mouse button 0 and no other.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 20));
    Input::Script().MoveTo({30, 40});
    engine->RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    Input::Script().Release();
    engine->RunFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    // A tap inside one frame reports both halves.
    Input::Script().Press({5, 5}).Release();
    engine->RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputTest, KeysAndTypedText) {
    // Text from several Type calls in one frame is joined in order, including a character of more
    // than one byte.
    Input::Script().KeyDown(Key::Escape).Type("Zo").Type("ë");
    engine->RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::inputString(), "Zoë");
    engine->RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::inputString(), "");
    Input::Script().KeyUp(Key::Escape);
    engine->RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(InputTest, LosingFocusPausesAndComingBackRestoresTheTimeScale) {
    auto* probe = engine->scenes().activeScene()->CreateGameObject("P")->AddComponent<PauseProbe>();
    // A value other than 1 tells restoring the old scale apart from resetting it to the default.
    Time::SetTimeScale(0.5f);
    Input::Script().LoseFocus();
    engine->RunFrame();
    EXPECT_TRUE(Input::paused());
    EXPECT_EQ(Time::timeScale(), 0);
    float before = Time::time();
    engine->RunFrames(10);
    EXPECT_EQ(Time::time(), before) << "the game clock stands still";
    Input::Script().LoseFocus();  // a second loss (minimised after losing focus) changes nothing
    Input::Script().RegainFocus();
    engine->RunFrame();
    EXPECT_FALSE(Input::paused());
    // Had the second loss saved the scale again, it would have saved the 0 of the pause and this
    // would read 0.
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ThePressThatBringsTheGameBackIsSwallowed) {
    Input::Script().LoseFocus();
    engine->RunFrame();
    Input::Script().Press({50, 50});  // pressed while still in the background
    engine->RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    // The release belongs to a press the game never saw, so reporting it would give an Up without
    // a Down.
    Input::Script().RegainFocus().Release();
    engine->RunFrame();
    EXPECT_FALSE(Input::GetPointerUp());
    // Coming back by keyboard, the first click right after still is the returning one...
    Input::Script().LoseFocus().RegainFocus();
    engine->RunFrame();
    Input::Script().Press({50, 50});
    engine->RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    // The withheld click has to end before another press can count as a new one.
    Input::Script().Release();
    engine->RunFrame();
    // ...and the next one belongs to the game again.
    Input::Script().Press({50, 50});
    engine->RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
}

TEST_F(InputTest, QuitFromTheWindowAsksTheEngineToQuit) {
    Input::Script().Quit();
    engine->RunFrame();
    EXPECT_TRUE(engine->quitRequested());
}

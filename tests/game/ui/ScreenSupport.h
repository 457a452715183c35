#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "fixtures/game/GameHarness.h"
#include "game/core/MenuTargets.h"
#include "game/core/ZavGameManager.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelEndScreen.h"
#include "game/ui/LevelFailedScreen.h"
#include "game/ui/StartScreen.h"

namespace game::testing {

inline ZavGameManager* Game() {
    return ZavGameManager::Instance.Get();
}

inline LevelData SmallLevel(int moves = 8) {
    return MakeLevel({"YYYYYY", "YYYYYY"}, {{BallType::Yellow, 12}}, moves);
}

// Whether a screen shows: its container is on and it says so.
template <typename Screen>
bool Showing() {
    Screen* screen = Screen::Instance();
    return screen && screen->active && screen->container->activeSelf();
}

// The screens that show, as letters: S start, G game, E level end, F level failed.
inline std::string VisibleScreens() {
    std::string out;
    if (Showing<StartScreen>()) out += 'S';
    if (Showing<GameScreen>()) out += 'G';
    if (Showing<LevelEndScreen>()) out += 'E';
    if (Showing<LevelFailedScreen>()) out += 'F';
    return out;
}

// A press and a release at a point of the screen, a frame each, as a finger does.
inline void Tap(GameHarness& game, engine::Vector2 at) {
    engine::Input::Script().Press(at);
    game.RunFrames(1);
    engine::Input::Script().Release(at);
    game.RunFrames(1);
}
inline engine::Vector2 ScreenCentre() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}
// The start screen's Play button, where a player taps to play their level.
inline engine::Vector2 PlayButton() {
    return MenuTargets::playButton.value_or(ScreenCentre());
}

}  // namespace game::testing

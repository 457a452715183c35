/*
 * Teaches the first shot with a moving hand and remembers in the preferences that a shot was made.
 * Start subscribes to level starts and shots and gives the game screen a function that supplies
 * the hand's path. A level start shows or hides the hand, and the first shot ends the lesson for
 * good.
 */
#include "game/ui/FirstShotTutorial.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/ui/GameScreen.h"

namespace game {

void FirstShotTutorial::Start() {
    Listen(ZavGameManager::OnLevelStart, &FirstShotTutorial::LevelStarted);
    Listen(BallShooter::OnBallShot, &FirstShotTutorial::BallShot);
    if (GameScreen* screen = gameScreen.Get())
        screen->tutorialPoints = [](engine::Vector3& s, engine::Vector3& m, engine::Vector3& e) {
            return DemoShot(s, m, e);
        };
}

bool FirstShotTutorial::Done() {
    return engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kTutorialShotDone,
                                                                        0) == 1;
}

void FirstShotTutorial::LevelStarted() {
    GameScreen* screen = gameScreen.Get();
    if (!screen) return;
    if (ZavPlayerData::playedLevel() == tutorialLevel && !Done())
        screen->ShowTutorial();
    else if (screen->IsSequenceRunning("Tutorial_CR"))  // a hand in follow mode stays
        screen->HideTutorial();
}

// The level is not checked, so a first shot in any level completes the lesson.
void FirstShotTutorial::BallShot() {
    if (Done()) return;
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(PrefKeys::kTutorialShotDone, 1);
    if (GameScreen* screen = gameScreen.Get(); screen && screen->IsSequenceRunning("Tutorial_CR"))
        screen->HideTutorial();
}

// Points the hand from the loaded ball to the nearest level ball of the same type. On false the
// points are not usable, though start may already be written.
bool FirstShotTutorial::DemoShot(engine::Vector3& start, engine::Vector3& middle,
                                 engine::Vector3& end) {
    BallManager* balls = BallManager::Instance.Get();
    BallShooter* shooter = balls ? balls->ballShooter.Get() : nullptr;
    Ball* loaded = shooter ? shooter->currentBall.Get() : nullptr;
    if (!loaded || loaded->state != Ball::BallState::AimingBall) return false;
    start = loaded->transform()->position();
    float best = std::numeric_limits<float>::infinity();
    Ball* target = nullptr;
    for (const auto& ref : *balls->ballsInLevel) {
        Ball* ball = ref.Get();
        if (!ball || ball->Type() != loaded->Type() || ball->state != Ball::BallState::LevelBall)
            continue;
        const float distance = glm::length(ball->transform()->position() - start);
        if (distance < best) best = distance, target = ball;
    }
    if (!target) return false;
    end = target->transform()->position();
    // A third of the way along the straight line: from z = 0 to z = 9 the middle point is at 3.
    middle = start + (end - start) / 3.0f;
    return true;
}

}  // namespace game

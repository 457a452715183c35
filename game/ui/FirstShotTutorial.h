#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class GameScreen;

// Teaches the first shot: on level 1, until the player has shot once, the hand drags from the
// ball in the shooter to a heap ball of its colour. After the first shot it never shows again.
class FirstShotTutorial : public engine::ComponentOf<FirstShotTutorial> {
public:
    engine::Ref<GameScreen> gameScreen;
    int tutorialLevel = 1;

    void Start() override;

    // The demonstration's points: the shooter's ball, a point a third of the way up, and the
    // nearest heap ball of the same colour. False while there is no ball to shoot or to hit.
    static bool DemoShot(engine::Vector3& start, engine::Vector3& middle, engine::Vector3& end);
    static bool Done();

private:
    void LevelStarted();
    void BallShot();
};

}  // namespace game

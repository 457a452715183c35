#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/lives/HeartScript.h"

namespace game {

// The row of hearts: one per possible life, each filled by the player's lives (a float, so
// the last heart can be part full). Works only when the game has more than one life.
class HealthScript : public engine::ComponentOf<HealthScript> {
public:
    std::vector<engine::Ref<HeartScript>> hearts;
    float lives = 0;  // the lives shown last

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void ChangeLives();

private:
    // The heart at `index`, or null past the hearts that exist.
    HeartScript* Heart(int index) const;
    engine::Subscriptions whileEnabled_;
};

}  // namespace game

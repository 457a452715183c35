#pragma once
#include "engine/core/Component.h"
#include "engine/haptics/Haptics.h"

namespace game {

class Ball;

// Short buzzes while the vibrate switch is on: one as a chain starts clearing, a longer one on
// a win.
class HapticFeedback : public engine::ComponentOf<HapticFeedback> {
public:
    engine::HapticPulse chainPulse{0.45f, 0.04f};
    engine::HapticPulse winPulse{0.9f, 0.18f};
    // Clears closer together than this belong to the same chain.
    float chainGapSeconds = 0.3f;

    void Start() override;

    static bool VibrateOn();

private:
    void BallCleared(Ball* ball);
    void LevelEnded(bool won);
    void Play(const engine::HapticPulse& pulse);
    float lastClearTime_ = -1000;
};

}  // namespace game

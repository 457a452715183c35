#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Ball;

// A small knock of the camera when one chain clears many balls: once per chain, as its
// `kBigClearBalls`th ball goes, through the camera's Shake (the cameraShake strength; 0 is off).
class BigClearShake : public engine::ComponentOf<BigClearShake> {
public:
    static constexpr int kBigClearBalls = 25;
    // Clears closer together than this belong to the same chain.
    float chainGapSeconds = 0.3f;
    engine::Vector3 knock{0, -0.8f, 0};  // in the camera rig's space, scaled by cameraShake

    void Start() override;
    int shakes() const { return shakes_; }

private:
    void BallCleared(Ball* ball);
    float lastClearTime_ = -1000;
    int chain_ = 0;
    int shakes_ = 0;
};

}  // namespace game

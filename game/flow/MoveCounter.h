#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/ControllerBase.h"

namespace engine {
class Text;
}

namespace game {

struct MoveCounterParameters {
    int MovesLeft = 0;
    bool Animate = false;
    // A Blitz level shows its clock here instead: the seconds left, as "m:ss".
    bool ShowsTime = false;
};

// The shots left, shown just under the shooter; it bounces after every shot.
class MoveCounter : public engine::ComponentOf<MoveCounter, ControllerBase<MoveCounterParameters>> {
public:
    using Parameters = MoveCounterParameters;

    engine::Ref<engine::Text> moveCounterLabel;
    // The word under the number ("moves"), in the form the count takes; may be absent.
    engine::Ref<engine::Text> captionLabel;
    engine::Vector3 startPos{0, 0, 0};
    float duration = 0.2f;
    engine::PerObject<engine::TweenSequence> bounceSequence;  // a copy starts still

    // World units (screen pixels) below the shooter's resting place.
    static constexpr float kBelowShooter = 2.0f;
    // Whether the counter goes under the shooter at every set-up; a HUD that keeps the field
    // clear lays it out with the rest of its top bar instead.
    bool followShooter = true;

    float bounceHeight() const { return startPos.y + 10; }

    // On the last move the number turns red and the badge pulses until the moves change.
    static constexpr engine::Color kLastMoveColor{1.0f, 0.33f, 0.33f, 1};
    static constexpr int kLastSecondsWarned = 10;  // a Blitz clock turns red this close to 0
    static constexpr float kPulseScale = 1.12f;
    static constexpr float kPulseSeconds = 0.35f;  // one way; it swings back as long again
    bool warningLastMove() const { return warning_; }

    void Start() override;
    void Setup(Parameters p) override;
    void DoBounce();

    // "1:05" for 65 seconds.
    static std::string ClockText(int seconds);

private:
    void PlaceUnderShooter();
    void WarnOfTheLastMove(bool on);
    engine::PerObject<engine::Tween> pulse_;
    engine::Color restColor_{1, 1, 1, 1};
    bool restColorKnown_ = false;
    bool warning_ = false;
};

}  // namespace game

/*
 * Shows the moves or seconds left and draws attention to them. Each Setup writes the number and
 * its caption, places the counter if it follows the shooter, bounces it on request, and switches
 * the low-count warning on or off. The bounce moves the label while the warning pulse scales the
 * whole object, so both can run together. Bounces are measured from startPos, so that has to be
 * current before one begins.
 */
#include "game/flow/MoveCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Text.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameGlobals.h"
#include "game/data/LocalizedText.h"

namespace game {

void MoveCounter::Start() {
    if (ZavGameGlobals::HideUI) gameObject()->SetActive(false);
    startPos = transform()->position();
}

void MoveCounter::Setup(Parameters p) {
    if (ZavGameGlobals::HideUI) return;
    ControllerBase<Parameters>::Setup(p);
    if (engine::Text* label = moveCounterLabel.Get())
        label->SetText(p.ShowsTime ? ClockText(p.MovesLeft) : std::to_string(p.MovesLeft));
    if (engine::Text* caption = captionLabel.Get())
        if (auto* localized = caption->GetComponent<LocalizedText>())
            localized->SetCount(p.MovesLeft);
    // Placement comes before the bounce because it updates startPos, from which the bounce takes
    // its heights.
    if (followShooter) PlaceUnderShooter();
    if (p.Animate) DoBounce();
    // The last move, or a clock's last seconds.
    WarnOfTheLastMove(p.ShowsTime ? p.MovesLeft <= kLastSecondsWarned : p.MovesLeft == 1);
}

void MoveCounter::WarnOfTheLastMove(bool on) {
    engine::Text* label = moveCounterLabel.Get();
    // An unchanged state returns early, so a clock ticking from 9 to 8 doesn't restart the pulse.
    if (!label || on == warning_) return;
    warning_ = on;
    // The normal colour is read once, before the label is first recoloured, so the warning colour
    // can't be taken for it.
    if (!restColorKnown_) {
        restColor_ = label->color;
        restColorKnown_ = true;
    }
    label->color = on ? kLastMoveColor : restColor_;
    pulse_.Kill();
    // The pulse may be stopped in mid-swing, so the scale is put back by hand.
    transform()->SetLocalScale(engine::Vector3(1));
    if (!on) return;
    pulse_ = engine::Tween::Scale(transform(), engine::Vector3(kPulseScale, kPulseScale, 1),
                                  kPulseSeconds)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(gameObject());
}

std::string MoveCounter::ClockText(int seconds) {
    seconds = std::max(0, seconds);
    const int rest = seconds % 60;
    // The remainder is padded to two digits: 125 gives "2:05" and 75 gives "1:15".
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void MoveCounter::PlaceUnderShooter() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("MoveCounter: no main camera to place " + DisplayText());
        return;
    }
    engine::Vector3 below = BallShooter::shooterPos - engine::Vector3(0, kBelowShooter, 0);
    engine::Vector3 screen = camera->WorldToScreenPoint(below);
    transform()->SetPosition({screen.x, screen.y, 0});
    // The bounce returns to where the counter now rests, not to where the window once put it.
    if (!bounceSequence.IsActive()) startPos = transform()->position();
}

void MoveCounter::DoBounce() {
    if (bounceSequence.IsActive()) return;
    engine::Text* label = moveCounterLabel.Get();
    if (!label) return;
    // Laid out with the HUD, it rests wherever the layout (safe area included) has put it now.
    if (!followShooter) startPos = transform()->position();
    engine::Transform* labelTransform = label->transform();
    // Each way takes half the duration: at 0.2 seconds, 0.1 up to 10 above startPos and 0.1 back.
    const float half = duration / 2;
    bounceSequence = engine::TweenSequence::Create();
    bounceSequence
        .Append(engine::Tween::MoveY(labelTransform, bounceHeight(), half)
                    .SetEase(engine::Ease::OutQuad))
        .Append(
            engine::Tween::MoveY(labelTransform, startPos.y, half).SetEase(engine::Ease::InQuad));
    // A tween inside a sequence does not watch its own target: the sequence must.
    bounceSequence.SetTarget(label);
}

}  // namespace game

/*
 * Turns a drop in the player's lives into a tint that fades from the overlay image. Each lives
 * event is compared with the number remembered from the one before, and a drop restarts the fade
 * sequence. Enabling takes a fresh number to compare with, and disabling ends both the listening
 * and the fade.
 */
#include "game/lives/ZavDangerScript.h"

#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/ZavGameGlobals.h"
#include "game/core/ZavPlayerData.h"
#include "game/geometry/ZavLerp.h"
#include "game/levels/ColorManager.h"
#include "game/lives/LivesMotion.h"

namespace game {

void ZavDangerScript::OnEnable() {
    // Changes made while hidden are not flashed later.
    lastLives_ = ZavPlayerData::lives();
    if (ZavGameGlobals::maxLives > 1)
        whileEnabled_.Listen(ZavPlayerData::ChangeLives, [this] { ChangeLives(); });
}

void ZavDangerScript::OnDisable() {
    whileEnabled_.Clear();
    // A flash cut short by hiding must not leave the screen tinted.
    StopSequence("Damage_CR");
    SetOverlayAlpha(0);
}

void ZavDangerScript::ChangeLives() {
    const float now = ZavPlayerData::lives();
    const bool lost = now < lastLives_;
    // Stored for gains too, or a later loss would be measured from an old number: after 1 to 3, a
    // fall to 2 must count as a loss.
    lastLives_ = now;
    if (!lost) return;
    // A second loss during a fade starts again at full strength instead of running two fades on
    // one image.
    StopSequence("Damage_CR");
    StartSequence("Damage_CR", Damage_CR());
}

void ZavDangerScript::SetOverlayAlpha(float alpha) {
    if (engine::Image* overlay = danger.Get()) overlay->SetAlpha(alpha);
}

engine::Sequence ZavDangerScript::Damage_CR() {
    ColorManager* colours = ColorManager::Instance.Get();
    if (!colours) {
        engine::Debug::LogWarning("ZavDangerScript: no colour manager for the danger colour");
        co_return;
    }
    const engine::CanvasGroup* group = canvasGroup.Get();
    const float start = group ? group->alpha : 1.0f;
    // A local copy, so fading its alpha leaves the manager's colour as it was.
    engine::Color colour = colours->dangerColor;
    float t = 0;
    while (t < 1) {
        t = lives::Advance(t, kFlashSeconds);
        colour.a = ZavLerp::EaseOutCubic(start, 0, t, 1);
        if (engine::Image* overlay = danger.Get()) overlay->color = colour;
        co_await engine::EndOfFrame();
    }
    SetOverlayAlpha(0);
}

}  // namespace game

/*
 * Drives a floating health bar and an attack marker through named sequences. Hit shows the bar and
 * starts three of them: the fill eases, the bar bounces, and Move_CR lifts it and then fades it
 * out. They meet in shared fields: isMoving marks the rise, and isChanging holds back the fade.
 */
#include "game/lives/DamageScript.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/geometry/ZavLerp.h"
#include "game/lives/LivesMotion.h"

namespace game {

namespace {
void ShowRect(const engine::Ref<engine::RectTransform>& rect, bool on) {
    if (engine::RectTransform* r = rect.Get()) r->gameObject()->SetActive(on);
}
}  // namespace

void DamageScript::Start() {
    ShowRect(attack, false);
    ShowRect(bg, false);
}

void DamageScript::Update() {
    transform()->SetRotation(engine::math::Identity());
}

// A stopped Move_CR never reaches its own reset, and an isMoving left true would keep later hits
// from starting the rise.
void DamageScript::OnDisable() {
    StopAllSequences();
    isMoving = false;
    isChanging = false;
}

void DamageScript::Attack(bool attackOn) {
    // Stopped even when switching on, so a repeated Attack(true) does not leave two pulses
    // running.
    StopSequence("Attack_CR");
    ShowRect(attack, attackOn);
    if (attackOn) StartSequence("Attack_CR", Attack_CR());
}

void DamageScript::Hit(float newHealth) {
    // The bar is hidden until the first hit shows it; the fade at the end of the rise hides it
    // again through the canvas group.
    ShowRect(bg, true);
    StopSequence("Change_CR");
    StartSequence("Change_CR", lives::EaseFill(fillImage, &health, newHealth, &isChanging));
    // A hit during the rise lets it carry on rather than jump back to the bottom.
    if (!isMoving) StartSequence("Move_CR", Move_CR());
    StopSequence("Bounce_CR");
    StartSequence("Bounce_CR", lives::Bounce(bg, fillImage, &health));
}

// Runs until stopped by name or by OnDisable. The scale grows from 1 to 1.2 and then starts at 1
// again; the wait inside the loop hands control back each frame.
engine::Sequence DamageScript::Attack_CR() {
    while (true) {
        float t = 0;
        while (t < 1) {
            t = lives::Advance(t, kPulseSeconds);
            if (engine::RectTransform* rect = attack.Get())
                rect->transform()->SetLocalScale(
                    engine::Vector3(ZavLerp::EaseInCubic(1, kPulseScale, t, 1)));
            co_await engine::EndOfFrame();
        }
    }
}

engine::Sequence DamageScript::Move_CR() {
    isMoving = true;
    if (engine::CanvasGroup* group = canvas.Get()) group->alpha = 1;
    float t = 0;
    while (t < 1) {
        t = lives::Advance(t, kRiseSeconds);
        if (engine::RectTransform* rect = bg.Get())
            rect->SetAnchoredPosition({0, ZavLerp::EaseOutCubic(0, kRiseHeight, t, 1)});
        co_await engine::EndOfFrame();
    }
    if (engine::RectTransform* rect = bg.Get()) rect->SetAnchoredPosition({0, kRiseHeight});
    isMoving = false;
    // The bar stays fully visible at the top until the fill has settled.
    while (isChanging)
        co_await engine::NextFrame();
    t = 0;
    while (t < 1) {
        t = lives::Advance(t, kFadeSeconds);
        if (engine::CanvasGroup* group = canvas.Get())
            group->alpha = ZavLerp::EaseInCubic(1, 0, t, 1);
        co_await engine::EndOfFrame();
    }
    if (engine::CanvasGroup* group = canvas.Get()) group->alpha = 0;
}

}  // namespace game

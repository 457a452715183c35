/*
 * Moves a drawn hand over the canvas, either in a looping demonstration between two world points
 * or after the player's pointer. Update picks between the two each frame from the shared
 * tutorialOn flag. Timed changes run as named sequences that write the same sprite, colour and
 * position, so the others are stopped before one starts. World points pass through UIPos, which
 * turns them into positions on the parent's rectangle.
 */
#include "game/ui/TutorialHandScript.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "game/geometry/ZavLerp.h"
#include "game/render/CameraScript.h"

namespace game {

const char* TutHandStateName(TutHandState state) {
    switch (state) {
        case TutHandState::Off:
            return "Off";
        case TutHandState::Pressed:
            return "Pressed";
        case TutHandState::Always:
            return "Always";
    }
    return "Off";
}

void TutorialHandScript::Start() {
    UseOpenSprite();
    if (engine::Image* picture = hand.Get()) {
        picture->raycastTarget = false;  // a hand over a button must not take its press
        picture->transform()->SetLocalScale(engine::Vector3(handScale));
    }
    Hide();
    // UIPos measures against this rectangle and answers 0, 0 until it is set.
    if (engine::GameObject* parent = gameObject()->parent())
        canvas = parent->GetComponent<engine::RectTransform>();
}

// Relies on the enum running 0 to 2 without gaps: from Always, (2 + 1) % 3 gives Off.
void TutorialHandScript::CycleState() {
    state = TutHandState((std::int32_t(state) + 1) % 3);
}

void TutorialHandScript::Update() {
    // The mode key is a tester's tool: players never change it by accident.
    if (engine::AppInfo::isDevelopmentBuild() && engine::Input::GetKeyDown(engine::Key::T)) {
        // During a demonstration the key ends it and leaves the follow mode unchanged.
        if (tutorialOn)
            HideTutorial();
        else
            CycleState();
    }
    // Returning here keeps Press, Move and Release from breaking into the demonstration's loop.
    if (tutorialOn) {
        StepAsideWhileAFingerIsDown();
        return;
    }
    const bool following = state != TutHandState::Off;
    // Move stops only Drag_CR, so the press begun here plays on while the hand follows. If press
    // and release fall in one frame, the release is handled last and replaces the press.
    if (following && engine::Input::GetPointerDown()) Press();
    if (following) {
        engine::Camera* camera = engine::Camera::main();
        if (camera) {
            const engine::Vector2 pointer = engine::Input::pointerPosition();
            // Distance from the camera to the plane z = 0: a camera at z -10 gives 10.
            const float depth = -camera->transform()->position().z;
            Move(camera->ScreenToWorldPoint(engine::Vector3(pointer, depth)));
        } else if (!cameraMissingLogged_) {
            // One warning instead of one per frame; GameCamera shares the flag.
            cameraMissingLogged_ = true;
            engine::Debug::LogWarning("TutorialHandScript: no main camera to follow the pointer");
        }
    }
    if (following && engine::Input::GetPointerUp()) Release();
}

void TutorialHandScript::StepAsideWhileAFingerIsDown() {
    // The demonstration would cover the ball, the aim line and the ring the player aims with.
    const bool down = engine::Input::GetPointer();
    // The flag lets each branch run once per change, not on every frame. The two end points are
    // kept, so the loop starts over from its opening wait once the finger lifts.
    if (down && !steppedAside_) {
        steppedAside_ = true;
        StopHandSequences();
        if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(false);
    } else if (!down && steppedAside_) {
        steppedAside_ = false;
        StartSequence("Drag_CR", Drag_CR());
    }
}

void TutorialHandScript::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* picture = hand.Get()) picture->sprite = sprite;
}

const std::shared_ptr<engine::Sprite>& TutorialHandScript::shownSprite() const {
    // The method returns a reference, so the case without a picture needs a null pointer that
    // outlives the call.
    static const std::shared_ptr<engine::Sprite> none;
    engine::Image* picture = hand.Get();
    return picture ? picture->sprite : none;
}

// A hand that is fading out still counts as visible until it is switched off.
bool TutorialHandScript::visible() const {
    engine::RectTransform* rect = handTRN.Get();
    return rect && rect->gameObject()->activeSelf();
}

void TutorialHandScript::Show() {
    UseOpenSprite();
    if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(true);
}

void TutorialHandScript::Hide() {
    if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(false);
    // A Drag_CR left running would switch the hand on again in its next round.
    StopHandSequences();
}

// These names must match the ones passed to StartSequence.
void TutorialHandScript::StopHandSequences() {
    StopSequence("Press_CR");
    StopSequence("Release_CR");
    StopSequence("Drag_CR");
}

engine::Camera* TutorialHandScript::GameCamera() const {
    CameraScript* script = CameraScript::instance.Get();
    engine::Camera* camera = script ? script->cam.Get() : nullptr;
    if (!camera) camera = engine::Camera::main();
    if (!camera && !cameraMissingLogged_) {
        cameraMissingLogged_ = true;
        engine::Debug::LogWarning("TutorialHandScript: no game camera to place the hand");
    }
    return camera;
}

engine::Vector2 TutorialHandScript::UIPos(const engine::Vector3& worldPoint) const {
    engine::Camera* camera = GameCamera();
    engine::RectTransform* area = canvas.Get();
    if (!camera || !area) return {0, 0};
    const engine::Vector3 v = camera->WorldToViewportPoint(worldPoint);
    const engine::Vector2 pivot = area->pivot();
    // Viewport coordinates run from 0 to 1, so this is the offset from the pivot in canvas units:
    // v.x 0.75 with pivot 0.5 on a width of 800 gives 200.
    return {(v.x - pivot.x) * area->width(), (v.y - pivot.y) * area->height()};
}

void TutorialHandScript::PlaceAt(engine::Vector2 canvasPosition) {
    if (engine::RectTransform* rect = handTRN.Get()) rect->SetAnchoredPosition(canvasPosition);
}

void TutorialHandScript::Move(const engine::Vector3& worldPoint) {
    // The loop would otherwise pull the hand back to its own path.
    StopSequence("Drag_CR");
    PlaceAt(UIPos(worldPoint));
}

void TutorialHandScript::Press() {
    // A Release_CR still fading would go on to clear and hide the hand under the new press.
    StopHandSequences();
    StartSequence("Press_CR", Press_CR());
}

void TutorialHandScript::Release() {
    // A Press_CR still in its delay would otherwise show the pressing sprite after the finger has
    // lifted.
    StopHandSequences();
    StartSequence("Release_CR", Release_CR());
}

engine::Sequence TutorialHandScript::Press_CR() {
    // A fade cut short leaves the picture partly clear, so full white is put back first.
    if (engine::Image* picture = hand.Get()) picture->color = engine::Color::White();
    UseOpenSprite();
    if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(true);
    if (state == TutHandState::Pressed) co_await engine::WaitForSeconds(kPressDelaySeconds);
    UsePressingSprite();
}

engine::Sequence TutorialHandScript::Release_CR() {
    UseOpenSprite();
    // In the other modes the hand stays in sight and only its sprite changes.
    if (state != TutHandState::Pressed) co_return;
    const engine::Color opaque = engine::Color::White();
    const engine::Color clear(1, 1, 1, 0);
    float t = 0;
    while (true) {
        // `t` is the share of the fade done: a 0.1 s frame adds 0.2. It may pass 1, hence the cap
        // below. The end test follows the wait, so the fully clear frame comes before the hand is
        // switched off.
        t += engine::Time::deltaTime() / kFadeOutSeconds;
        if (engine::Image* picture = hand.Get())
            picture->color = ZavLerp::EaseInCubic(opaque, clear, std::min(t, 1.0f), 1);
        co_await engine::EndOfFrame();
        if (t >= 1) break;
    }
    if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(false);
}

void TutorialHandScript::ShowTutorial(const engine::Vector3& startPosIn,
                                      const engine::Vector3& endPosIn) {
    tutorialOn = true;
    // If a finger is already down, Update sees it afresh and hides the hand again.
    steppedAside_ = false;
    startPos = startPosIn;
    endPos = endPosIn;
    StopHandSequences();
    StartSequence("Drag_CR", Drag_CR());
}

void TutorialHandScript::HideTutorial() {
    tutorialOn = false;
    StopHandSequences();
    Hide();
}

engine::Sequence TutorialHandScript::Drag_CR() {
    co_await engine::WaitForSeconds(kDemoStartSeconds);
    while (true) {
        UseOpenSprite();
        // Placed before it is switched on, so it doesn't flash at the end of the last drag.
        PlaceAt(UIPos(startPos));
        if (engine::Image* picture = hand.Get()) picture->color = engine::Color::White();
        if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(true);
        co_await engine::WaitForSeconds(kDemoStepSeconds);
        UsePressingSprite();
        co_await engine::WaitForSeconds(kDemoStepSeconds);
        float t = 0;
        do {
            t = std::min(1.0f, t + engine::Time::deltaTime() / kDemoDragSeconds);
            // The easing runs between world points and is converted every frame, so the hand stays
            // over the field if the camera or canvas changes.
            PlaceAt(UIPos(ZavLerp::EaseInOutCubic(startPos, endPos, t, 1)));
            co_await engine::EndOfFrame();
        } while (t < 1);
        co_await engine::WaitForSeconds(kDemoHoldSeconds);
        UseOpenSprite();
        co_await engine::WaitForSeconds(kDemoStepSeconds);
        if (engine::RectTransform* rect = handTRN.Get()) rect->gameObject()->SetActive(false);
        co_await engine::WaitForSeconds(kDemoStepSeconds);
    }
}

}  // namespace game

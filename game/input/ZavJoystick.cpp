/*
 * Turns pointer events into a stick axis. A press places and shows the ring, a drag recomputes the
 * knob and axis through UpdateJoystick, and a lift starts a sequence that hides the ring and eases
 * the axis back to zero. The handlers set the state and raise their own event; LateUpdate then
 * steps that state on and raises the event for a held press. Start has to run before the first
 * press, because until it sets maxRadius the ring has no size and the axis stays zero.
 */
#include "game/input/ZavJoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/geometry/ZavLerp.h"

namespace game {

namespace {

engine::Vector2 Flat(const engine::Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

void ZavJoystick::Awake() {
    instance = this;
    axis = {0, 0};
}

void ZavJoystick::Start() {
    SetOpacity(0);
    maxRadius = joystick ? joystick->width() * 0.5f : 0;
}

void ZavJoystick::SetOpacity(float alpha) {
    if (joyStickCanvas) joyStickCanvas->alpha = alpha;
}

// The base's local position is relative to its parent, so the point is converted through the
// parent. Without a ring or a parent the screen point comes back unconverted.
engine::Vector2 ZavJoystick::ToBaseSpace(engine::Vector2 screenPoint) const {
    engine::Transform* space = joystick ? joystick->transform()->parent() : nullptr;
    if (!space) return screenPoint;
    return Flat(space->InverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
}

void ZavJoystick::UpdateJoystick(engine::Vector2 pointerScreenPosition) {
    if (!joystick || !knob) return;
    engine::Transform* base = joystick->transform();
    const engine::Vector2 pointer = ToBaseSpace(pointerScreenPosition);
    engine::Vector2 offset = pointer - Flat(base->localPosition());
    const float length = glm::length(offset);
    // With a radius of zero or more, length is above zero in here, so the division has a non-zero
    // divisor. With radius 50 and offset (80, 0), the base moves by (30, 0), the knob sits at (50,
    // 0) and the axis is (1, 0).
    if (length > maxRadius) {
        // The finger left the ring: the base follows it, the knob stays on the ring.
        const engine::Vector2 direction = offset / length;
        const engine::Vector2 along = offset - direction * maxRadius;
        const engine::Vector3 basePosition = base->localPosition();
        base->SetLocalPosition(
            {basePosition.x + along.x, basePosition.y + along.y, basePosition.z});
        offset = direction * maxRadius;
    }
    knob->transform()->SetLocalPosition({offset.x, offset.y, knob->transform()->localPosition().z});
    // A ring of no size has no direction to report.
    axis = maxRadius > 0 ? offset / maxRadius : engine::Vector2{0, 0};
}

void ZavJoystick::OnPointerDown(engine::PointerEventData& event) {
    if (joystick) {
        const engine::Vector2 p = ToBaseSpace(event.position);
        engine::Transform* base = joystick->transform();
        base->SetLocalPosition({p.x, p.y, base->localPosition().z});
    }
    if (knob) knob->transform()->SetLocalPosition({0, 0, knob->transform()->localPosition().z});
    // A fade still running from the last lift would go on lowering the opacity and pulling the
    // knob and axis to zero under the new press.
    StopSequence("FadeCR");
    SetOpacity(1);
    UpdateJoystick(event.position);
    state = State::down;
    PointerDownEvent.Raise();
}

void ZavJoystick::OnDrag(engine::PointerEventData& event) {
    if (!event.dragging) return;
    UpdateJoystick(event.position);
    state = State::dragging;
    PointerDragEvent.Raise(axis);
}

void ZavJoystick::OnPointerUp(engine::PointerEventData& event) {
    UpdateJoystick(event.position);
    StartSequence("FadeCR", FadeCR());
    state = State::up;
    PointerUpEvent.Raise();
}

// Takes one step per call, so a press spends one call in down before holding begins to raise the
// event. Dragging has no step here and lasts until the next press or lift.
void ZavJoystick::LateUpdate() {
    if (state == State::up)
        state = State::idle;
    else if (state == State::down)
        state = State::holding;
    else if (state == State::holding)
        PointerEvent.Raise();
}

engine::Sequence ZavJoystick::FadeCR() {
    float t = 0;
    const engine::Vector3 knobStart =
        knob ? knob->transform()->localPosition() : engine::Vector3{0, 0, 0};
    const engine::Vector2 axisStart = axis;
    while (t < 1) {
        SetOpacity(ZavLerp::EaseOutCubic(1.0f, 0.0f, t, 1.0f));
        // The knob springs back and the axis returns to zero in the first half of the fade.
        const float spring = std::min(2 * t, 1.0f);
        if (knob)
            knob->transform()->SetLocalPosition(
                ZavLerp::EaseOutQuint(knobStart, engine::Vector3{0, 0, knobStart.z}, spring, 1.0f));
        axis = {ZavLerp::EaseOutQuint(axisStart.x, 0.0f, spring, 1.0f),
                ZavLerp::EaseOutQuint(axisStart.y, 0.0f, spring, 1.0f)};
        co_await engine::EndOfFrame();
        // Unscaled time keeps the fade going when game time is slowed or stopped. With a 0.5 s
        // fade, a 0.1 s frame adds 0.2 to t.
        t = std::min(t + engine::Time::unscaledDeltaTime() / kFadeSeconds, 1.0f);
    }
    // The loop ends as t reaches 1 without drawing that value, so the final opacity is set here.
    SetOpacity(0);
}

void ZavJoystick::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Remap(joystick);
    remap.Remap(knob);
    remap.Remap(joyStickCanvas);
}

}  // namespace game

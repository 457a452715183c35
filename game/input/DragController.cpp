/*
 * Turns a sideways drag into a horizontal input from -1 to 1. A press stores the start point, each
 * drag event measures the distance from it against half the canvas width, and a release clears
 * both. FixedUpdate separately keeps the latest non-zero input in previousInput.
 */
#include "game/input/DragController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector2 DragController::ToCanvas(engine::Vector2 screenPoint) const {
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // With no parent canvas the point stays in screen pixels, and HalfWidth then uses the screen's
    // width to match.
    return canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
}

float DragController::HalfWidth() const {
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->rectTransform()) return canvas->rectTransform()->width() * 0.5f;
    return engine::Screen::width() * 0.5f;
}

void DragController::OnPointerDown(engine::PointerEventData& event) {
    input = {0, 0};
    pointerDownPos = ToCanvas(event.position);
}

void DragController::OnDrag(engine::PointerEventData& event) {
    const engine::Vector2 p = ToCanvas(event.position);
    const float halfWidth = HalfWidth();
    // Only the sideways part of the drag counts, for the size as for the sign.
    const float distance = std::abs(p.x - pointerDownPos.x);
    // With a half width of 200, a drag of 50 gives 0.25 and one of 300 stops at 1.
    const float strength = halfWidth > 0 ? std::clamp(distance / halfWidth, 0.0f, 1.0f) : 0.0f;
    input = {strength == 0 ? 0.0f : (p.x > pointerDownPos.x ? strength : -strength), 0};
    if (engine::AppInfo::isDevelopmentBuild())
        engine::Debug::Log("pos" + std::to_string(p.x) + ". " + std::to_string(input.x));
}

void DragController::OnPointerUp(engine::PointerEventData&) {
    input = {0, 0};
    pointerDownPos = {0, 0};
}

void DragController::FixedUpdate() {
    constexpr float kSameSquared = 1e-10f;
    auto same = [](engine::Vector2 a, engine::Vector2 b) {
        const engine::Vector2 d = a - b;
        return glm::dot(d, d) < kSameSquared;
    };
    // Zero input is not copied, so previousInput outlasts the release; differences below 0.00001
    // count as equal.
    if (!same(input, {0, 0}) && !same(input, previousInput)) previousInput = input;
}

}  // namespace game

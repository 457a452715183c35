/*
 * Flies one star from a rectangle's edge until it has shrunk away. Init has to come first: it
 * picks the starting point, the velocity and the speed factor, then starts Count_CR if the object
 * is active. From there Update moves the star and its tail each frame while Count_CR shrinks the
 * object and finally destroys it. `speed` sets both the launch velocity and the lifetime, so
 * faster stars also last longer.
 */
#include "game/effects/StarParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/geometry/ZavLerp.h"
#include "game/geometry/ZavMath.h"
#include "game/geometry/ZavRandom.h"

namespace game {

namespace {
// A vector with almost no length becomes zero instead of being divided by nearly nothing.
engine::Vector3 SafeUnit(engine::Vector3 v) {
    float length = glm::length(v);
    return length <= 0.00001f ? engine::Vector3(0) : v / length;
}
}  // namespace

engine::Vector3 StarParticle::GetPos(engine::Vector3 pos1, engine::Vector3 pos2, float p1, float p2,
                                     float p) {
    // An empty span puts the point at its start rather than dividing by zero.
    float t = p2 == p1 ? 0.0f : (p - p1) / (p2 - p1);
    // `p` is not clamped: with a span of 10 to 20, 15 lands halfway and 25 lands beyond pos2.
    return pos1 + (pos2 - pos1) * t;
}

void StarParticle::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Remap(rectTRN);
    remap.Remap(star);
    remap.Remap(tail);
}

void StarParticle::Init(engine::RectTransform* rect, int index, int amount, float canvasScale,
                        float maxSpeed) {
    scale = canvasScale;
    const engine::Vector3 c = rect ? rect->transform()->position() : engine::Vector3(0);
    pos = c;
    const float w = rect ? rect->width() : 0, h = rect ? rect->height() : 0;
    const float perimeter = 2 * (w + h);
    // A rectangle with no size flings every star from its centre.
    const float a = perimeter > 0 ? w / perimeter : 0.25f;
    // Shares of the perimeter, clockwise from the top left, at which the top, right and bottom
    // edges end. For 300 by 100 they are 0.375, 0.5 and 0.875.
    const float b = perimeter > 0 ? a + h / perimeter : 0.5f;
    const float cc = a + b;
    // The index spaces the stars evenly round the edge and the random part breaks up the pattern.
    const float f = float(index) / float(std::max(amount, 1)) + 0.1f * ZavRandom::NextDouble();
    const engine::Vector3 right(canvasScale, 0, 0), up(0, canvasScale, 0);
    const engine::Vector3 topLeft = c - right * (w / 2) + up * (h / 2);
    const engine::Vector3 topRight = c + right * (w / 2) + up * (h / 2);
    const engine::Vector3 bottomRight = c + right * (w / 2) - up * (h / 2);
    const engine::Vector3 bottomLeft = c - right * (w / 2) - up * (h / 2);
    auto along = [](engine::Vector3 from, engine::Vector3 to, float t) {
        return from + (to - from) * t;
    };
    if (f <= a)
        pos = along(topLeft, topRight, a > 0 ? f / a : 0);
    else if (f <= b)
        pos = along(topRight, bottomRight, b > a ? (f - a) / (b - a) : 0);
    else if (f <= cc)
        pos = along(bottomRight, bottomLeft, cc > b ? (f - b) / (cc - b) : 0);
    else
        pos = along(bottomLeft, topLeft, cc < 1 ? (f - cc) / (1 - cc) : 0);

    move = (pos - c) * (0.5f + ZavRandom::NextDouble() * 0.5f);
    // A wide rectangle flings no wider than a square one; a flat one is left as it is.
    if (w > 0 && h > 0) move.x /= w / h;
    if (onlyUp) move.y = std::max(move.y, 0.0f);
    speed = 0.25f * maxSpeed + ZavRandom::NextDouble() * 0.75f * maxSpeed;
    // Only the direction survives the normalising; a speed of 1 gives 300 units per second before
    // canvas scaling. A star that starts at the centre has no direction and simply falls.
    move = SafeUnit(move) * speed * 300.0f;
    if (engine::Transform* t = tail.Get()) tailScale = t->localScale();
    if (engine::Transform* s = star.Get())
        s->SetLocalScale(engine::Vector3(0.5f + ZavRandom::NextDouble()));
    if (gameObject()->activeInHierarchy()) {
        // Marks that a shrink is running, which is what lets OnDisable destroy the star.
        flying_ = true;
        StartSequence("Count_CR", Count_CR());
    } else {
        transform()->SetLocalScale(engine::Vector3(1));
    }
}

void StarParticle::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    move += engine::Vector3(0, -1, 0) * gravity * dt;
    // `move` stays in unscaled units, and the canvas scale enters only here, so launch and gravity
    // scale alike.
    pos += move * scale * dt;
    if (engine::RectTransform* rect = rectTRN.Get()) rect->transform()->SetPosition(pos);
    if (engine::Transform* t = tail.Get()) {
        // The tail's length follows the current velocity: 300 units per second stretches it to 2.
        tailScale.y = glm::length(move) / 150.0f;
        t->SetLocalScale(tailScale);
        t->SetLocalRotation(engine::math::Euler(0, 0, ZavMath::GetAngle(move.x, -move.y, true)));
    }
}

void StarParticle::OnDisable() {
    if (!flying_) return;
    // Cleared before the destroy, so another OnDisable returns at the check above.
    flying_ = false;
    engine::Destroy(gameObject());
}

// Shrinks away on real time, like its flight: a paused game never leaves stars in the air.
engine::Sequence StarParticle::Count_CR() {
    // In seconds: a speed of 0.5 lasts 1.5.
    const float duration = speed * 3;
    float elapsed = 0;
    while (true) {
        transform()->SetLocalScale(
            engine::Vector3(ZavLerp::EaseInOutCubic(1, 0.001f, elapsed, duration)));
        co_await engine::EndOfFrame();
        elapsed = std::min(duration, elapsed + engine::Time::unscaledDeltaTime());
        if (elapsed >= duration) break;
    }
    engine::Destroy(gameObject());
}

}  // namespace game

/*
 * Plays a list of tracks over one shared duration, each driving a transform, colour, toggle or
 * particle system from its own curves. Play rewinds and finds the colour targets, and Update then
 * passes the frame time to Advance, which turns it into a fraction from 0 to 1 and applies it to
 * the tracks in list order. UpdateAnim poses the same tracks at a given fraction without moving
 * the clock or emitting particles, and Reset uses it to return to the start.
 */
#include "game/curves/ZavCurveAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace game {

using engine::AnimationCurve;
using engine::Vector3;

namespace {

// Each axis from its curve, or kept when that curve has fewer than two keys.
Vector3 Axes(const Vector3& current, const AnimationCurve& x, const AnimationCurve& y,
             const AnimationCurve& z, float t) {
    Vector3 out = current;
    if (x.length() >= 2) out.x = x.Evaluate(t);
    if (y.length() >= 2) out.y = y.Evaluate(t);
    if (z.length() >= 2) out.z = z.Evaluate(t);
    return out;
}

Vector3 LocalEuler(const engine::Transform& t) {
    // glm yields radians, while the rest of the code here works in degrees.
    return glm::degrees(glm::eulerAngles(t.localRotation()));
}

}  // namespace

void ZavCurveAnimData::Play() {
    if (ZavCurveAnim* anim = instance.Get()) anim->Play();
}

void ZavCurveAnim::OnEnable() {
    if (playWhenEnabled) Play();
}

void ZavCurveAnim::Play() {
    // With no colour target set, this object becomes the target. The image and renderer are looked
    // up on each Play, so a changed target takes effect at the next one.
    if (!colorRenderer) colorRenderer = transform();
    engine::GameObject* target = colorRenderer->gameObject();
    image = target->GetComponent<engine::Image>();
    renderer = target->GetComponent<engine::Renderer>();
    isPlaying = true;
    elapsedTime = 0;
    for (ZavCurveAnimData& track : curveAnims) {
        // Clears leftovers of an earlier run, so that a fresh start owes no particles.
        track.emittedUpTo = 0;
        track.particlesOwed = 0;
    }
}

void ZavCurveAnim::Reset() {
    isPlaying = false;
    elapsedTime = 0;
    UpdateAnim(0);
}

void ZavCurveAnim::Update() {
    Advance(engine::Time::deltaTime());
}

void ZavCurveAnim::Advance(float deltaTime) {
    if (!isPlaying || elapsedTime > duration) return;
    const float next = elapsedTime + deltaTime;
    isPlaying = next < duration;
    // Holding the time at the duration makes the last step land exactly on the end pose: with
    // duration 2, a step of 0.3 from 1.9 gives a fraction of 1, not 1.1. A duration of 0 goes
    // straight to 1.
    elapsedTime = std::min(next, duration);
    const float percent = duration > 0 ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    for (ZavCurveAnimData& track : curveAnims)
        Apply(track, track.enabled ? percent : 0, true);
    // The end pose is applied before the rewind, and time beyond the end is dropped. The particle
    // mark must return to 0, or the next round would emit nothing until it passed the old mark.
    // The fraction of a particle still owed carries over.
    if (looping && !isPlaying) {
        isPlaying = true;
        elapsedTime = 0;
        for (ZavCurveAnimData& track : curveAnims)
            track.emittedUpTo = 0;
    }
}

void ZavCurveAnim::UpdateAnim(float percent) {
    for (ZavCurveAnimData& track : curveAnims)
        Apply(track, track.enabled ? percent : 0, false);
}

void ZavCurveAnim::Apply(ZavCurveAnimData& track, float t, bool advancing) {
    engine::Transform* own = transform();
    switch (track.type) {
        case ZavCurveAnimType::localPos:
            own->SetLocalPosition(
                Axes(own->localPosition(), track.posCurveX, track.posCurveY, track.posCurveZ, t));
            break;
        case ZavCurveAnimType::localScale:
            own->SetLocalScale(Axes(own->localScale(), track.scaleCurveX, track.scaleCurveY,
                                    track.scaleCurveZ, t));
            break;
        case ZavCurveAnimType::localEuler: {
            // With no usable curve the rotation is left untouched, sparing it a needless trip
            // through Euler angles and back.
            const bool any = track.eulerCurveX.length() >= 2 || track.eulerCurveY.length() >= 2 ||
                             track.eulerCurveZ.length() >= 2;
            if (any)
                own->SetLocalEulerAngles(Axes(LocalEuler(*own), track.eulerCurveX,
                                              track.eulerCurveY, track.eulerCurveZ, t));
            break;
        }
        case ZavCurveAnimType::color:
            SetColor(track.colorGradient.Evaluate(t));
            break;
        case ZavCurveAnimType::emission:
            SetEmission(track.emissionGradient.Evaluate(t));
            break;
        case ZavCurveAnimType::alpha: {
            // Starts from the current colour so that only alpha changes. List order matters: a
            // colour track after this one overwrites the alpha it sets.
            engine::Color c = GetColor();
            c.a = track.alphaCurve.Evaluate(t);
            SetColor(c);
            break;
        }
        case ZavCurveAnimType::toggle:
            // The object is active only while the curve is at 1 or more; 0.99 switches it off.
            if (engine::GameObject* object = track.toggleObject.Get())
                object->SetActive(track.toggleCurve.Evaluate(t) >= 1);
            break;
        case ZavCurveAnimType::particles: {
            // The curve is a rate: what a stretch of play time owes, whatever the frame rate.
            engine::ParticleSystem* particles = track.particleSystem.Get();
            const float from = track.emittedUpTo;
            // The mark moves even when nothing is emitted, so a stretch skipped by posing is not
            // owed later.
            track.emittedUpTo = t;
            if (!particles || !advancing || t <= from) break;
            // The difference times the duration is the time passed in seconds. At a rate of 20 and
            // a duration of 2, a step of 0.01 owes 0.4 particles; after three steps 1.2 are owed,
            // one is emitted and 0.2 stays for later. Without that remainder, short frames would
            // never emit.
            track.particlesOwed += track.particleEmitCurve.Evaluate(t) * (t - from) * duration;
            const int count = int(std::floor(track.particlesOwed));
            track.particlesOwed -= float(count);
            if (count > 0) particles->Emit(count);
            break;
        }
    }
}

void ZavCurveAnim::SetColor(const engine::Color& colour) {
    if (engine::Image* i = image.Get()) i->color = colour;
    if (engine::Renderer* r = renderer.Get()) r->material()->SetColor("_Color", colour);
}

void ZavCurveAnim::SetEmission(const engine::Color& colour) {
    // An image takes the emission colour as its plain colour; only a renderer gets the separate
    // emission value.
    if (engine::Image* i = image.Get()) i->color = colour;
    if (engine::Renderer* r = renderer.Get()) {
        r->material()->EnableKeyword("_EMISSION");
        r->material()->SetColor("_EmissionColor", colour);
    }
}

engine::Color ZavCurveAnim::GetColor() {
    // The image wins when the target has both. With neither, the answer is opaque black.
    if (engine::Image* i = image.Get()) return i->color;
    if (engine::Renderer* r = renderer.Get()) return r->material()->color();
    if (!warnedNoRenderer_) {
        warnedNoRenderer_ = true;  // once: a track asks every frame
        engine::Debug::Log("No renderer found");
    }
    return engine::Color(0, 0, 0, 1);
}

}  // namespace game

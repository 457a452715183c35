#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/curves/Gradient.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class ZavCurveAnim;

// What a track drives.
enum class ZavCurveAnimType : std::int32_t {
    localPos = 0,
    localScale = 1,
    localEuler = 2,
    color = 3,
    emission = 4,
    alpha = 5,
    toggle = 6,
    particles = 7,
};

// One authored track: the curves or gradient of its type, evaluated at 0 ... 1 of the play.
struct ZavCurveAnimData {
    engine::Ref<ZavCurveAnim> instance;
    bool enabled = true;  // a disabled track still applies, always at time 0
    ZavCurveAnimType type = ZavCurveAnimType::localPos;
    engine::AnimationCurve posCurveX, posCurveY, posCurveZ;
    engine::AnimationCurve scaleCurveX, scaleCurveY, scaleCurveZ;
    engine::AnimationCurve eulerCurveX, eulerCurveY, eulerCurveZ;  // degrees
    engine::Gradient colorGradient, emissionGradient;
    engine::AnimationCurve alphaCurve, toggleCurve;
    // Particles a second of play time: emission follows the track's time, not the frame rate.
    engine::AnimationCurve particleEmitCurve;
    engine::Ref<engine::GameObject> toggleObject;
    engine::Ref<engine::ParticleSystem> particleSystem;

    void Play();

    // Where the last application left the particle count: the track time and the fraction of
    // a particle owed.
    float emittedUpTo = 0;
    float particlesOwed = 0;
};

// Three per-axis switches, kept with authored data.
struct BoolVector {
    bool x = true, y = true, z = true;
};

// Plays authored curve tracks over `duration` seconds: local position, scale and rotation per
// axis, colour, emission, alpha, switching an object on and off, and emitting particles.
class ZavCurveAnim : public engine::ComponentOf<ZavCurveAnim> {
public:
    float duration = 1;
    bool looping = false;
    bool playWhenEnabled = false;
    engine::Ref<engine::Transform> colorRenderer;  // unset: this object
    std::vector<ZavCurveAnimData> curveAnims;
    bool isPlaying = false;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Renderer> renderer;
    float elapsedTime = 0;

    void Play();
    void Reset();
    // Applies every track at `percent` (0 ... 1) of the play.
    void UpdateAnim(float percent);
    void SetColor(const engine::Color& colour);
    void SetEmission(const engine::Color& colour);
    engine::Color GetColor();

    // One frame of `deltaTime` seconds of the play-through.
    void Advance(float deltaTime);

    void OnEnable() override;
    void Update() override;

private:
    void Apply(ZavCurveAnimData& track, float t, bool advancing);
    bool warnedNoRenderer_ = false;
};

}  // namespace game

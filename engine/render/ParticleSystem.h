#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A value picked uniformly between two bounds for each new particle.
struct MinMaxValue {
    float min = 1.0f;
    float max = 1.0f;
    MinMaxValue() = default;
    MinMaxValue(float value) : min(value), max(value) {}
    MinMaxValue(float lo, float hi) : min(lo), max(hi) {}
};

// A piecewise-linear curve over normalised life (0..1).
struct LifeCurve {
    std::vector<std::pair<float, float>> keys{{0.0f, 1.0f}, {1.0f, 1.0f}};
    float Evaluate(float t) const;
};

// A piecewise-linear colour ramp over normalised life (0..1).
struct LifeGradient {
    std::vector<std::pair<float, Color>> keys{{0.0f, Color::White()}, {1.0f, Color::White()}};
    Color Evaluate(float t) const;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Mesh };
enum class ParticleSpace { Local, World };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 1;
    Color startColor;
    float age = 0;
    float lifetime = 1;
    float size = 1;  // after size over life
    Color color;     // after colour over life
};

// Emits and simulates particles (in headless runs too) and draws them as camera-facing
// quads. Particles move under gravity × `gravityModifier`; size and colour follow curves
// over their life.
class ParticleSystem : public ComponentOf<ParticleSystem, Renderer> {
public:
    ParticleSystem();

    // Main.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxValue startLifetime{1.0f};
    MinMaxValue startSpeed{5.0f};
    MinMaxValue startSize{0.2f};
    Color startColor = Color::White();
    Color startColorMax = Color::White();  // each particle mixes randomly between the two
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own, fixed per creation order
    // Emission over time while playing (particles per second).
    float rateOverTime = 0.0f;
    // Shape.
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shapeType = ParticleShape::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half-angle in degrees
        std::shared_ptr<Mesh> mesh;
    } shape;
    // Over life.
    bool sizeOverLifetimeEnabled = false;
    LifeCurve sizeOverLifetime;
    bool colorOverLifetimeEnabled = false;
    LifeGradient colorOverLifetime;

    // Emits `count` particles at once (whether or not the system plays).
    void Emit(int count);
    void Play();
    void Stop();  // emission stops; living particles finish
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation by `seconds` (the frame loop does this every frame).
    void Simulate(float seconds);

    void Awake() override;
    void LateUpdate() override { Simulate(Time::deltaTime()); }
    Bounds bounds() const override;
    void Collect(CollectContext& context) override;

private:
    float Random01();
    float Pick(const MinMaxValue& v) { return v.min + (v.max - v.min) * Random01(); }
    void EmitOne(const Matrix4& toWorld, const Quaternion& rotation);
    void PickFromMesh(Vector3& position, Vector3& direction);
    Vector3 WorldPosition(const Particle& p) const;

    // The running effect is this system's own: a copy starts stopped, empty, seeded in Awake.
    PerObject<std::vector<Particle>> particles_;
    PerObject<std::minstd_rand> random_;
    PerObject<bool> playing_;
    PerObject<float> playTime_;
    PerObject<float> emitCarry_;
    // Area table of the emitting mesh, rebuilt when the mesh changes.
    PerObject<const Mesh*> areaMesh_;
    PerObject<std::uint64_t> areaVersion_;
    PerObject<std::vector<float>> cumulativeArea_;
};

}  // namespace engine

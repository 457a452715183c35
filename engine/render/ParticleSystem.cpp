/*
 * Spawns particles from a shape, moves and ages them, and turns the living ones into camera-facing
 * quads. Awake seeds the generator and may start playing; each LateUpdate then runs Simulate,
 * which updates and removes particles before it emits new ones through Emit and EmitOne. Collect
 * reads the resulting list when drawing. All random picks of a system come from one generator, so
 * with a fixed seed the order of the draws is part of the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {

const Vector3 kGravity(0, -9.81f, 0);

// The state is shared by all systems, so a system's seed depends on how many woke without one
// before it. The lowest bit is set so that the result is never 0, which stands for "no seed".
std::uint32_t NextAutoSeed() {
    static std::uint32_t next = 12345;
    next = next * 1664525u + 1013904223u;
    return next | 1u;
}

// A soft round dot: what particles look like without a texture of their own.
std::shared_ptr<Texture> DefaultParticleTexture() {
    static std::shared_ptr<Texture> texture = [] {
        const int size = 64;
        auto t = std::make_shared<Texture>(size, size, Color::Clear());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Maps pixel centres to -1..1 on both axes, so the dot is symmetric about the
                // middle of the texture.
                float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Smooths the linear falloff so the rim has no visible edge: 0.5 stays 0.5, while
                // 0.25 drops to about 0.16.
                t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        t->name = "Default-Particle";
        return t;
    }();
    return texture;
}

// Built on first use and then shared, so editing this material changes every system that still
// uses it.
std::shared_ptr<Material> DefaultParticleMaterial() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Particles");
        m->name = "Default-Particle";
        m->SetMainTexture(DefaultParticleTexture());
        m->cull = CullMode::Off;
        return m;
    }();
    return material;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// Keys must be sorted by time. Outside their range the end values hold, and no keys means a factor
// of 1. With keys (0,1), (0.5,3) and (1,0), t = 0.75 lies halfway through the last span and gives
// 1.5.
float LifeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            // Two keys at the same time make a step: t at exactly that time still reads the
            // earlier one.
            float span = keys[i].first - keys[i - 1].first;
            float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * k;
        }
    return keys.back().second;
}

Color LifeGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return Mix(keys[i - 1].second, keys[i].second, k);
        }
    return keys.back().second;
}

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(DefaultParticleMaterial());
    shadowCastingMode = ShadowCastingMode::Off;
    receiveShadows = false;
}

void ParticleSystem::Awake() {
    // Seeding happens only here, so a randomSeed set after Awake has no effect.
    random_.seed(randomSeed != 0 ? randomSeed : NextAutoSeed());
    if (playOnAwake) Play();
}

// Adding 1.0 moves the divisor's sum to double. Rounding to float can still turn the largest draws
// into exactly 1, so callers must accept both ends of 0..1.
float ParticleSystem::Random01() {
    return float(random_() - random_.min()) / float(random_.max() - random_.min() + 1.0);
}

void ParticleSystem::Play() {
    // Calling this while already playing keeps the clock and the emission remainder; only a start
    // from stopped resets them.
    if (!playing_) {
        playTime_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Picks a point spread evenly over the mesh surface: first a triangle in proportion to its area,
// then a point inside it. The caller makes sure there are triangles.
void ParticleSystem::PickFromMesh(Vector3& position, Vector3& direction) {
    const Mesh* mesh = shape.mesh.get();
    const auto& tri = mesh->triangles();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    // The table is kept between particles and rebuilt when the mesh or its version differs.
    if (areaMesh_ != mesh || areaVersion_ != mesh->version()) {
        cumulativeArea_.clear();
        float total = 0;
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            total += 0.5f *
                     glm::length(glm::cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]));
            // Holds running totals: areas 1 and 3 give 1 and 4, so a pick of 2.5 finds the second
            // triangle, which gets three quarters of the particles.
            cumulativeArea_.push_back(total);
        }
        areaMesh_ = mesh;
        areaVersion_ = mesh->version();
    }
    if (cumulativeArea_.empty() || cumulativeArea_.back() <= 0) {
        position = Vector3(0);
        direction = Vector3(0, 0, 1);
        return;
    }
    float pick = Random01() * cumulativeArea_.back();
    std::size_t t =
        std::size_t(std::lower_bound(cumulativeArea_.begin(), cumulativeArea_.end(), pick) -
                    cumulativeArea_.begin());
    t = std::min(t, cumulativeArea_.size() - 1);
    float a = Random01(), b = Random01();
    // The two draws cover a parallelogram; folding its far half back keeps the point in the
    // triangle without bunching. 0.8 and 0.7 become 0.2 and 0.3.
    if (a + b > 1) {
        a = 1 - a;
        b = 1 - b;
    }
    std::uint32_t i0 = tri[t * 3], i1 = tri[t * 3 + 1], i2 = tri[t * 3 + 2];
    position = v[i0] + (v[i1] - v[i0]) * a + (v[i2] - v[i0]) * b;
    // With one normal per vertex the direction is blended from the corners; otherwise the face's
    // own normal is used.
    if (n.size() == v.size()) {
        direction = n[i0] * (1 - a - b) + n[i1] * a + n[i2] * b;
    } else {
        direction = glm::cross(v[i1] - v[i0], v[i2] - v[i0]);
    }
    float len = glm::length(direction);
    direction = len > 1e-9f ? direction / len : Vector3(0, 0, 1);
}

void ParticleSystem::EmitOne(const Matrix4& toWorld, const Quaternion& rotation) {
    Vector3 position(0), direction(0, 0, 1);
    // A random unit vector, used by the round shapes.
    auto randomDirection = [this] {
        // An even height with an even angle spreads points evenly over a sphere. The max guards
        // the root against a slightly negative value from rounding.
        float z = Random01() * 2 - 1, a = Random01() * 2 * math::kPi;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShape::Point:
                direction = randomDirection();
                break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                direction = randomDirection();
                if (shape.shapeType == ParticleShape::Hemisphere && direction.z < 0)
                    direction.z = -direction.z;
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: a draw of 0.125 lands at half the radius, which encloses an eighth of
                // the volume.
                position = direction * shape.radius * std::cbrt(Random01());
                break;
            }
            case ParticleShape::Cone: {
                // The square root does the same for a disc: a draw of 0.25 lands at half the
                // radius.
                float a = Random01() * 2 * math::kPi, r = std::sqrt(Random01());
                Vector2 disc(std::cos(a) * r, std::sin(a) * r);
                position = Vector3(disc * shape.radius, 0);
                // One disc point sets both start and tilt, so the centre flies straight along z
                // and the rim at the full angle. At 25 degrees the rim's sideways part is about
                // 0.47 per unit forward. The clamp stays below 90 degrees, where the tangent has
                // no limit.
                float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
                direction = glm::normalize(Vector3(disc * spread, 1.0f));
                break;
            }
            case ParticleShape::Mesh:
                if (shape.mesh && !shape.mesh->triangles().empty())
                    PickFromMesh(position, direction);
                break;
        }
    }
    Particle p;
    p.position = position;
    p.velocity = direction * Pick(startSpeed);
    // World particles are placed once, at birth, and do not follow the emitter afterwards. Its
    // scale affects their position but not their speed, since velocity is only rotated.
    if (simulationSpace == ParticleSpace::World) {
        p.position = Vector3(toWorld * Vector4(position, 1.0f));
        p.velocity = rotation * p.velocity;
    }
    // Simulate divides age by lifetime, so it must stay above zero.
    p.lifetime = std::max(Pick(startLifetime), 1e-4f);
    p.startSize = Pick(startSize);
    // One draw drives all four channels, so colours stay on the line between the two bounds.
    p.startColor = Mix(startColor, startColorMax, Random01());
    p.size = p.startSize;
    p.color = p.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!gameObject()) return;
    // The quality budget scales the limit, but at least one particle is allowed: 1000 at a budget
    // of 0.5 gives 500. Particles beyond the limit are dropped, not queued.
    const int cap =
        std::max(1, int(float(maxParticles) * QualitySettings::current().particleBudget));
    const Matrix4 toWorld = transform()->localToWorldMatrix();
    const Quaternion rotation = transform()->rotation();
    for (int i = 0; i < count && int(particles_.size()) < cap; ++i)
        EmitOne(toWorld, rotation);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    const Vector3 gravity = kGravity * gravityModifier;
    for (auto& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so a step already moves with its own gravity.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(t) : 1.0f);
        p.color = p.startColor;
        if (colorOverLifetimeEnabled) {
            Color c = colorOverLifetime.Evaluate(t);
            p.color = {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
        }
    }
    // Removing the dead before emitting frees their places under the limit in the same step, and
    // new particles first age in the next one.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        playTime_ += seconds;
        if (rateOverTime > 0) {
            // The fraction is carried over so low rates are not lost: 10 per second in steps of
            // 0.25 s emits 2, keeps 0.5, then emits 3.
            emitCarry_ += rateOverTime * seconds;
            int n = int(emitCarry_);
            emitCarry_ -= float(n);
            Emit(n);
        }
        // Checked after emission, so the step that reaches the duration still emits. Living
        // particles finish their lives.
        if (!loop && playTime_ >= duration) playing_ = false;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Bounds b(WorldPosition(particles_.front()), Vector3(0));
    float largest = 0;
    for (const auto& p : particles_) {
        b.Encapsulate(WorldPosition(p));
        largest = std::max(largest, p.size);
    }
    // Positions are only the quads' centres, so the box grows by half the largest current size.
    b.extents += Vector3(largest * 0.5f);
    return b;
}

void ParticleSystem::Collect(CollectContext& context) {
    if (particles_.empty()) return;
    GeometryDraw quads;
    quads.vertices.reserve(particles_.size() * 4);
    quads.indices.reserve(particles_.size() * 6);
    const Vector3 right = context.cameraRight, up = context.cameraUp;
    const Vector3 normal = -context.cameraForward;
    for (const auto& p : particles_) {
        Vector3 c = WorldPosition(p);
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        std::uint32_t base = std::uint32_t(quads.vertices.size());
        quads.vertices.push_back({c - r - u, normal, {0, 0}, p.color});
        quads.vertices.push_back({c + r - u, normal, {1, 0}, p.color});
        quads.vertices.push_back({c + r + u, normal, {1, 1}, p.color});
        quads.vertices.push_back({c - r + u, normal, {0, 1}, p.color});
        // Both triangles run clockwise as the camera sees them; the second particle, with base 4,
        // gets 4, 7, 6 and 4, 6, 5.
        quads.indices.insert(quads.indices.end(),
                             {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    Bounds world = bounds();
    int index = context.AddGeometry(std::move(quads));
    // The corners are already in world space, hence the identity matrix. The index from
    // AddGeometry takes the place of a mesh.
    AddItem(context, nullptr, index, Matrix4(1.0f), world);
}

}  // namespace engine

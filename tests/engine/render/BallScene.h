/*
 * Builds the whole test picture in one call: Build creates the camera, sun, floor, balls, line and
 * particle burst in the scene it is given and keeps plain pointers to their components, so a test
 * can change them between frames. The balls share one mesh and five materials, which is what lets
 * them be drawn in a few batches. Build appends to its lists and never clears them, so use a fresh
 * BallScene for each scene. The pointers are of use only while the scene's objects live.
 */
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine::testing {

// A heap of lit balls in five colours (one colour per vertical band, left to right) standing
// on a floor, a white line above them and a burst of particles above the line: the picture
// the render tests check, headless and in a window.
struct BallScene {
    static inline const Color kColors[5] = {{1.0f, 0.85f, 0.1f},
                                            {1.0f, 0.35f, 0.7f},
                                            {0.15f, 0.35f, 1.0f},
                                            {0.15f, 0.85f, 0.25f},
                                            {0.6f, 0.2f, 0.95f}};
    static constexpr float kBallSize = 0.5f;
    static constexpr float kBandWidth = 2.0f;
    // Left edge of the first band: five bands of 2 units run from -5 to 5, centred on x = 0.
    static constexpr float kLeft = -5.0f;

    Camera* camera = nullptr;
    Light* sun = nullptr;
    LineRenderer* line = nullptr;
    ParticleSystem* burst = nullptr;
    // In creation order, band by band, so balls[0] belongs to the first band and uses
    // materials[0].
    std::vector<MeshRenderer*> balls;
    std::shared_ptr<Mesh> ballMesh;
    std::vector<std::shared_ptr<Material>> materials;

    // Diameter used by the last Build, needed by tests that make further spheres to match the
    // heap.
    float ballSize = kBallSize;

    // `count` balls, spread evenly over the five bands, two deep; above 600 the balls shrink
    // so the heap keeps its size on screen.
    void Build(Scene& scene, int count, bool shadows = true, int sphereSlices = 20) {
        // The area of a ball seen from the front must shrink as the count grows, hence the square
        // root. With 2400 balls the size is 0.25, which gives 30 rows of 8 instead of 15 rows of 4
        // at 600, and both heaps are 6.75 units high.
        ballSize = count > 600 ? kBallSize * std::sqrt(600.0f / float(count)) : kBallSize;
        GameObject* camObject = scene.CreateGameObject("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetPosition({0, 5, -18});
        camObject->transform()->SetRotation(math::Euler(3, 0, 0));
        camera = camObject->AddComponent<Camera>();
        camera->backgroundColor = {0.08f, 0.1f, 0.16f, 1};

        GameObject* sunObject = scene.CreateGameObject("Directional Light");
        sunObject->transform()->SetRotation(math::Euler(40, 55, 0));
        sun = sunObject->AddComponent<Light>();
        sun->intensity = 0.9f;
        sun->shadows = shadows ? LightShadows::Hard : LightShadows::None;

        GameObject* floor = scene.CreateGameObject("Floor");
        // The box is 0.2 high, so a centre at -0.1 puts its top at y = 0, where the rows of balls
        // start.
        floor->transform()->SetPosition({0, -0.1f, 0.5f});
        floor->AddComponent<MeshFilter>(primitives::CreateBox({14, 0.2f, 6}));
        auto floorMaterial = std::make_shared<Material>();
        floorMaterial->SetColor({0.55f, 0.55f, 0.6f});
        floor->AddComponent<MeshRenderer>()->SetSharedMaterial(floorMaterial);

        ballMesh = primitives::CreateSphere(sphereSlices, sphereSlices * 2 / 3, ballSize * 0.5f);
        for (const Color& c : kColors) {
            auto m = std::make_shared<Material>();
            m->SetColor(c);
            m->SetFloat("_Glossiness", 0.6f);
            materials.push_back(m);
        }
        const int perBand = count / 5;
        // The small addition keeps a quotient that lands just under a whole number from losing a
        // column when it is cut to int.
        const int across = int(kBandWidth / ballSize + 0.01f);
        for (int i = 0; i < count; ++i) {
            // Balls left over from the division go to the last band: with 7 balls perBand is 1,
            // and balls 5 and 6 join band 4. The max avoids dividing by zero below five balls.
            int band = std::min(i / std::max(perBand, 1), 4);
            int k = i - band * perBand;
            int depth = k % 2, column = (k / 2) % across, row = (k / 2) / across;
            GameObject* ball = scene.CreateGameObject("Ball");
            ball->transform()->SetPosition({kLeft + band * kBandWidth + (column + 0.5f) * ballSize,
                                            (row + 0.5f) * ballSize * 0.9f, depth * ballSize});
            ball->AddComponent<MeshFilter>(ballMesh);
            auto* r = ball->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(materials[std::size_t(band)]);
            balls.push_back(r);
        }

        GameObject* lineObject = scene.CreateGameObject("Aim Line");
        line = lineObject->AddComponent<LineRenderer>();
        line->SetPositions({{-4, 9.5f, -1}, {4, 10.5f, -1}});
        line->startWidth = line->endWidth = 0.2f;

        GameObject* burstObject = scene.CreateGameObject("Burst");
        burstObject->transform()->SetPosition({0, 12.5f, -1});
        burst = burstObject->AddComponent<ParticleSystem>();
        // Nothing is emitted until a test calls Emit, so the particle count is the test's own.
        burst->playOnAwake = false;
        burst->shape.shapeType = ParticleShape::Sphere;
        burst->shape.radius = 0.2f;
        burst->startSpeed = {1.5f, 2.5f};
        burst->startLifetime = {3, 3};
        burst->startSize = {0.35f, 0.5f};
        burst->startColor = {1.0f, 0.55f, 0.1f, 1};
        burst->startColorMax = {1.0f, 0.8f, 0.2f, 1};
        burst->randomSeed = 7;
    }
};

}  // namespace engine::testing

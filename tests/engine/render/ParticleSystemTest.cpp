/*
 * Drives a particle system and a line renderer in code and checks the numbers they produce,
 * without looking at pixels. The particle tests share a fixture that builds a one-scene engine and
 * a quiet system, so particles come only from what a test emits or plays. A test sets shape, speed
 * and lifetime first, then emits, then runs time if it needs ageing. The line test builds its own
 * engine and inspects the ribbon's vertices directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct ParticleTest : ::testing::Test {
    void SetUp() override {
        engine = MakeManualEngine();
        engine->scenes().Register(0, "Effects", [](Scene&) {});
        engine->BuildSceneNow(0);
        GameObject* go = engine->scenes().activeScene()->CreateGameObject("Splash");
        system = go->AddComponent<ParticleSystem>();
        // Autoplay is off and the system stopped so that the particle counts below come from the
        // test alone; the fixed seed keeps the random directions repeatable.
        system->playOnAwake = false;
        system->Stop();
        system->randomSeed = 3;
    }
    std::unique_ptr<Engine> engine;
    ParticleSystem* system = nullptr;
};

}  // namespace

TEST_F(ParticleTest, BurstAtAPositionAndRotationFliesAlongTheRotatedCone) {
    system->transform()->SetPositionAndRotation({2, 3, 4}, math::Euler(-90, 0, 0));
    system->shape.shapeType = ParticleShape::Cone;
    system->shape.radius = 0.1f;
    system->shape.angle = 10;
    system->startSpeed = {2, 2};
    system->Emit(50);
    ASSERT_EQ(system->particleCount(), 50);
    for (const Particle& p : system->particles()) {
        EXPECT_LT(glm::length(p.position - Vector3(2, 3, 4)), 0.11f);
        // The cone's axis (local forward) turned to point up.
        EXPECT_GT(glm::normalize(p.velocity).y, std::cos(glm::radians(10.5f)));
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, MeshEmissionStartsOnTheSurfaceAlongItsNormals) {
    system->transform()->SetPosition({0, 5, 0});
    system->shape.shapeType = ParticleShape::Mesh;
    system->shape.mesh = primitives::CreateQuad({2, 2});
    system->startSpeed = {1, 1};
    system->Emit(40);
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.z, 0, 1e-5f);
        EXPECT_LE(std::abs(p.position.x), 1.0f + 1e-5f);
        // The quad is 2 wide and 2 high around its centre, so particles may lie up to 1 from it,
        // and the centre was moved to y = 5.
        EXPECT_LE(std::abs(p.position.y - 5), 1.0f + 1e-5f);
        EXPECT_NEAR(p.velocity.z, -1, 1e-4f) << "the quad's normal";
    }
}

TEST_F(ParticleTest, LifeGravitySizeAndColourOverLifeRunHeadless) {
    system->shape.enabled = false;
    system->startSpeed = {0, 0};
    system->startLifetime = {1, 1};
    system->startSize = {2, 2};
    system->gravityModifier = 1;
    system->sizeOverLifetimeEnabled = true;
    system->sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    system->colorOverLifetimeEnabled = true;
    system->colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    system->Emit(10);
    // Half of the one-second life: the size curve gives 2 * 0.5 = 1 and the alpha fades from 1 to
    // 0.5.
    engine->RunForSeconds(0.5);
    ASSERT_EQ(system->particleCount(), 10);
    const Particle& p = system->particles().front();
    EXPECT_NEAR(p.size, 1.0f, 0.05f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
    EXPECT_LT(p.velocity.y, -4.5f) << "falling under gravity";
    EXPECT_LT(p.position.y, -1.0f);
    // The total is now 1.1 s, past the lifetime of 1 s, so the whole burst must be gone.
    engine->RunForSeconds(0.6);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isAlive());
}

TEST_F(ParticleTest, CapAndRateOverTime) {
    system->maxParticles = 30;
    system->Emit(100);
    EXPECT_EQ(system->particleCount(), 30);
    // Without this the 30 capped particles would be added to the count measured below.
    system->Clear();
    system->maxParticles = 1000;
    system->rateOverTime = 60;
    // A life of 10 s outlasts the one-second run, so nothing dies and the count equals what was
    // emitted: 60 * 1, give or take 2.
    system->startLifetime = {10, 10};
    system->Play();
    engine->RunForSeconds(1.0);
    EXPECT_NEAR(system->particleCount(), 60, 2);
}

TEST(LineRendererTest, RibbonWidthsColoursAndBadIndices) {
    auto engine = MakeManualEngine();
    engine->scenes().Register(0, "Lines", [](Scene&) {});
    engine->BuildSceneNow(0);
    auto* line =
        engine->scenes().activeScene()->CreateGameObject("Aim")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 10, 0});
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    line->endColor = Color(1, 0, 0, 1);
    // A line of two points becomes four vertices: 0 and 1 are the two edges at the start, 2 and 3
    // those at the end.
    GeometryDraw ribbon = line->BuildRibbon({0, 5, -10});
    ASSERT_EQ(ribbon.vertices.size(), 4u);
    EXPECT_NEAR(glm::length(ribbon.vertices[0].position - ribbon.vertices[1].position), 0.2f,
                1e-5f);
    EXPECT_NEAR(glm::length(ribbon.vertices[2].position - ribbon.vertices[3].position), 1.0f,
                1e-5f);
    EXPECT_EQ(ribbon.vertices[3].color, Color(1, 0, 0, 1));
    // The ribbon lies across the view: its width runs along x for a viewer on -z.
    EXPECT_NEAR(std::abs(ribbon.vertices[0].position.x - ribbon.vertices[1].position.x), 0.2f,
                1e-5f);
    LogCapture log;
    // With two points the valid indices are 0 and 1. The bad write must not grow the line, the bad
    // read gives zero, and the pair leaves one log line.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(5), Vector3(0));
    EXPECT_EQ(log.lines.size(), 1u);
}

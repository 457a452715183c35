/*
 * Gives physics tests a small engine they drive by hand: build objects with the helpers, advance
 * frames, then look at positions or recorded callbacks. Start runs before each test and can be
 * called again inside one to begin from an empty scene. The engine owns the world, and world_ only
 * borrows it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Remembers every contact and trigger callback its object receives.
class ContactRecorder : public ComponentOf<ContactRecorder> {
public:
    std::vector<Collision> collisions;
    std::vector<Collider*> triggers;
    void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
    void OnTriggerEnter(Collider* other) override { triggers.push_back(other); }
};

// A headless engine whose frames are one fixed step (0.02 s) each, with a physics world and
// an empty scene.
class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start(const PhysicsSettings& settings = {}) {
        // Cleared before the engine goes, because the world it points to dies with the engine. The
        // old engine is gone before the new one is made.
        world_ = nullptr;
        engine_.reset();
        engine_ = std::make_unique<Engine>(std::make_unique<ManualClock>(0.02));
        world_ = engine_->AddService(std::make_unique<PhysicsWorld>(settings));
        engine_->scenes().Register(0, "Physics", [](Scene&) {});
        engine_->BuildSceneNow(0);
    }

    Scene& scene() { return *engine_->scenes().activeScene(); }

    GameObject* Ball(const Vector3& position, int layer = 0, float radius = 0.5f) {
        GameObject* go = scene().CreateGameObject("Ball");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>(radius);
        return go;
    }

    GameObject* Box(const Vector3& position, const Vector3& size, int layer = 0) {
        GameObject* go = scene().CreateGameObject("Box");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        // No Rigidbody is added, so a box stays static, while a ball gets one and moves.
        go->AddComponent<BoxCollider>(size);
        return go;
    }

    // A floor whose top face is at y = 0.
    GameObject* Floor(int layer = 0) { return Box({0, -0.5f, 0}, {40, 1, 40}, layer); }

    void Steps(int count) { engine_->RunFrames(count); }
    // The added half rounds to the nearest step, so a quotient just under a whole number loses
    // none: 0.5 s gives 25 steps.
    void Seconds(float seconds) { Steps(int(seconds / 0.02f + 0.5f)); }

    static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }

    std::unique_ptr<Engine> engine_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine::testing

#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

namespace game::testing {

// A manual-clock engine with an in-memory preference store and fresh game statics.
struct SpineFixture : ::testing::Test {
    void SetUp() override {
        engine::StaticEvents::ClearAll();
        ZavPlayerData::ResetForNewRun();
        engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        prefs = engine->AddService(std::make_unique<engine::Preferences>());
    }
    void TearDown() override {
        engine.reset();
        engine::StaticEvents::ClearAll();
    }
    // Builds a game scene: GameManager root plus a Managers root filled by `fill`.
    ZavGameManager* BuildGame(std::function<void(engine::Scene&, engine::GameObject*)> fill = {}) {
        engine->scenes().Register(1, "Game", [this, fill](engine::Scene& scene) {
            auto* root = scene.CreateGameObject("GameManager");
            manager = root->AddComponent<ZavGameManager>();
            auto* managers = scene.CreateGameObject("Managers");
            manager->managersRoot = managers;
            if (fill) fill(scene, managers);
        });
        engine->BuildSceneNow(1);
        return manager;
    }
    std::unique_ptr<engine::Engine> engine;
    engine::Preferences* prefs = nullptr;
    ZavGameManager* manager = nullptr;
};

}  // namespace game::testing

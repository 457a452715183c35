#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"

namespace engine::testing {

// A headless engine at 60 frames per second with the tween layer and one empty scene.
struct TweenFixture : ::testing::Test {
    void SetUp() override {
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>(1.0 / 60.0));
        TweenService::Install(*engine);
        engine->scenes().Register(0, "Test", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
    }
    void TearDown() override { Time::SetTimeScale(1); }
    TweenService& tweens() { return *Engine::Find<TweenService>(); }
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

}  // namespace engine::testing

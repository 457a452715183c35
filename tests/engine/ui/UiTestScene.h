#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiService.h"

namespace engine::testing {

// A headless engine with input and UI services and one empty canvas on a 1080 x 1920 screen.
struct UiTest : ::testing::Test {
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        SafeArea::Reset();
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>(1.0 / 60.0));
        input = engine->AddService(std::make_unique<Input>());
        ui = engine->AddService(std::make_unique<UiService>());
        engine->scenes().Register(0, "UiTest", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
        canvas = ui::CreateCanvas(*scene, "Canvas");
        ui->LayoutAll();
    }
    void TearDown() override {
        engine.reset();
        Screen::SetSize(1080, 1920);
        SafeArea::Reset();
    }
    GameObject* root() { return canvas->gameObject(); }
    // One press and release at `p`, a frame each.
    void Tap(Vector2 p) {
        Input::Script().Press(p);
        engine->RunFrame();
        Input::Script().Release(p);
        engine->RunFrame();
    }

    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    UiService* ui = nullptr;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing

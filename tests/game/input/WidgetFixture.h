#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiService.h"

namespace game::testing {

// A headless engine with input and UI, one canvas laid out at 1080 x 1920 canvas units, and an
// invisible full-screen area that catches the pointer.
struct WidgetTest : ::testing::Test {
    void Boot(int screenWidth, int screenHeight) {
        engine::Screen::SetSize(screenWidth, screenHeight);
        engine::SafeArea::Reset();
        engine.reset();  // one engine at a time
        engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        engine->AddService(std::make_unique<engine::Input>());
        ui = engine->AddService(std::make_unique<engine::UiService>());
        engine->scenes().Register(0, "Widgets", [](engine::Scene&) {});
        engine->BuildSceneNow(0);
        canvas = engine::ui::CreateCanvas(*engine->scenes().activeScene(), "Canvas");
        area = engine::ui::CreateImage(canvas->gameObject(), "Area",
                                       engine::ui::Placement::Stretched(), {1, 1, 1, 0})
                   ->gameObject();
        ui->LayoutAll();
    }
    void TearDown() override {
        engine.reset();
        engine::Screen::SetSize(1080, 1920);
        engine::SafeArea::Reset();
    }
    // A point given in canvas units from the canvas centre, in screen pixels.
    engine::Vector2 Screen(engine::Vector2 canvasPoint) const {
        return canvas->CanvasToScreen(canvasPoint);
    }
    void Press(engine::Vector2 canvasPoint) {
        engine::Input::Script().Press(Screen(canvasPoint));
        engine->RunFrame();
    }
    void MoveTo(engine::Vector2 canvasPoint) {
        engine::Input::Script().MoveTo(Screen(canvasPoint));
        engine->RunFrame();
    }
    void Release() {
        engine::Input::Script().Release();
        engine->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine;
    engine::UiService* ui = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* area = nullptr;
};

}  // namespace game::testing

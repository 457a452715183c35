/*
 * Chooses a rendering quality level, applies it to the scene and can show the frame rate. Start
 * takes the saved level, lets an admin choice override it and forces Low on a renderer that is not
 * OpenGL. During play Update feeds frame times to MeasureFrame, which leads to one decision in
 * UpdateQualityBasedOnCurrentFPS. Level changes are applied by UpdateForQuality, which keeps
 * quality_ in step with the scene.
 */
#include "game/render/OptimizeFPS.h"

#include <climits>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"

namespace game {

namespace {

constexpr int kUiLayer = 5;
// The shader detail each level allows: no cap, per-pixel diffuse, per-vertex light.
constexpr int kShaderLodCap[] = {INT_MAX, 500, 200};

engine::GameObject* FindInScene(const engine::GameObject* self, const char* path) {
    engine::Scene* scene = self->scene();
    return scene ? scene->Find(path) : nullptr;
}

bool LevelBeingPlayed() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    return game && game->State() == GameState::Playing;
}

}  // namespace

const char* QualityName(Quality quality) {
    switch (quality) {
        case Quality::High:
            return "High";
        case Quality::Medium:
            return "Medium";
        case Quality::Low:
            return "Low";
    }
    return "High";
}

bool OptimizeFPS::CapableGraphicsInterface() {
    engine::RenderService* render = engine::Engine::Find<engine::RenderService>();
    // rfind with position 0 can match only at the start, so this is a prefix test; a missing
    // render service gives false.
    return render && render->graphicsDeviceType().rfind("OpenGL", 0) == 0;
}

void OptimizeFPS::Awake() {
    // The first live instance stays; a later one removes only its own component, not the object it
    // sits on.
    if (!Instance)
        Instance = this;
    else
        engine::Destroy(this);
}

AdminQualityRow OptimizeFPS::AdminRow() const {
    return adminQuality ? adminQuality() : AdminQualityRow{};
}

void OptimizeFPS::Start() {
    int q = engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kQuality, 0);
    const AdminQualityRow admin = AdminRow();
    if (admin.screenExists && admin.changed) q = admin.index;
    if (q < 0 || q > 2) {
        engine::Debug::LogWarning("OptimizeFPS: saved quality " + std::to_string(q) +
                                  " does not exist; using High");
        q = 0;
    }
    quality_ = Quality(q);
    if (!CapableGraphicsInterface()) {
        // The forced level is not written to the preferences, so the saved one applies again on a
        // capable renderer.
        quality_ = Quality::Low;
        engine::Debug::Log("Not Vulkan, change to low end quality");
    }
    UpdateForQuality(quality_);
    if (engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kShowFps, 0) == 1)
        StartShowFPS();
}

void OptimizeFPS::Update() {
    if (!LevelBeingPlayed()) return;
    MeasureFrame(engine::Time::deltaTime());
}

void OptimizeFPS::MeasureFrame(float frameSeconds) {
    const AdminQualityRow admin = AdminRow();
    // Without the admin screen no frame is measured, so the level is not adjusted and the label
    // keeps its first text. A frame time of 0 would divide by zero below.
    if (!admin.screenExists || admin.changed || frameSeconds == 0) return;
    ++counter_;
    // Each frame contributes 1 percent of its own rate: from 60, one 0.025 s frame (40 fps) gives
    // 59.4 + 0.4 = 59.8. A steady 40 fps brings the value to about 41 after 300 frames.
    fps = fps * 0.99f + (1.0f / frameSeconds) * 0.01f;
    if (counter_ % kLabelEveryFrames != 0) return;
    // Reached only because 300 is a multiple of 20; keep it so when changing either constant. The
    // equality limits the decision to one frame.
    if (counter_ == kDecisionFrame) UpdateQualityBasedOnCurrentFPS();
    if (engine::Text* label = debugText_.Get()) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.1f", double(fps));
        label->SetText(std::string(rate) + " fps. " + QualityName(quality_));
    }
}

void OptimizeFPS::UpdateQualityBasedOnCurrentFPS() {
    if (counter_ < kDecisionFrame) return;
    if (!CapableGraphicsInterface()) {
        engine::Debug::Log("Not Vulkan, change to low end quality (Low)");
        return;
    }
    // At most one of the two steps runs, because fps does not change between them and the low
    // threshold lies below the high one. From 55 to 59 the level stays as it is.
    if (fps < lowThreshold && quality_ != Quality::Low) {
        quality_ = Quality(int(quality_) + 1);
        UpdateForQuality(quality_);
    }
    if (fps > highThreshold && quality_ != Quality::High) {
        quality_ = Quality(int(quality_) - 1);
        UpdateForQuality(quality_);
    }
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(PrefKeys::kQuality, int(quality_));
}

void OptimizeFPS::UpdateForQuality(Quality q) {
    engine::QualitySettings::SetQualityLevel(int(q));
    quality_ = q;
    if (engine::GameObject* spotlight = FindInScene(gameObject(), kSpotlightPath))
        spotlight->SetActive(q != Quality::Low);
    const int level = int(q);
    // The int overload casts without a check, so the index is tested before it reaches the
    // three-entry table.
    if (level >= 0 && level <= 2) engine::Shader::SetGlobalMaximumLOD(kShaderLodCap[level]);
    engine::GameObject* sun = FindInScene(gameObject(), kSunPath);
    engine::Light* light = sun ? sun->GetComponent<engine::Light>() : nullptr;
    if (light)
        light->shadows =
            q == Quality::High ? engine::LightShadows::Hard : engine::LightShadows::None;
    else
        engine::Debug::Log("Directonal Light not find, problem!!");
}

void OptimizeFPS::StartShowFPS() {
    // One label at a time: a second one would replace the reference, and ToggleShowFPS could no
    // longer remove the first.
    if (debugText_) return;
    engine::GameObject* object = gameObject()->CreateChild("fps");
    object->SetLayer(kUiLayer);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({260, 30});
    rect->SetAnchorMin({0.003f, 0.12f});
    rect->SetAnchorMax({0.003f, 0.12f});
    rect->SetAnchoredPosition({1, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->transform()->SetLocalScale(engine::Vector3(1, 1, 0));
    auto* text = object->AddComponent<engine::Text>();
    text->SetText("FPS");
    text->fontSize = 11;
    text->alignment = engine::TextAnchor::UpperRight;
    text->color = engine::Color(1, 1, 1, 1);
    text->raycastTarget = false;
    debugText_ = text;
    engine::Debug::Log("•••••••••••••••••");
}

void OptimizeFPS::ToggleShowFPS() {
    // Any stored value other than 1 counts as off, so the first toggle with nothing saved turns
    // the label on.
    const bool show =
        engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kShowFps, 0) != 1;
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(PrefKeys::kShowFps, show ? 1 : 0);
    engine::Debug::Log(std::string("showFPS:") + (show ? "True" : "False"));
    if (show) {
        StartShowFPS();
    } else if (engine::Text* label = debugText_.Get()) {
        // Removes the whole child object made by StartShowFPS; clearing the reference then lets
        // the next toggle build a new one.
        engine::Destroy(label->gameObject());
        debugText_ = nullptr;
    }
}

}  // namespace game

#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/GameState.h"
#include "game/core/ZavGameManager.h"
#include "game/geometry/ZavLerp.h"
#include "game/ui/ScreenBase.h"

namespace game {

// A full-screen panel of class T (T derives from ScreenScript<T>), one live instance per class.
// It shows in the game states it lists and hides in every other; its visible content sits in
// `container`, a child, so the component itself stays enabled and listening while hidden.
template <typename T>
class ScreenScript : public ScreenBase {
public:
    std::vector<GameState> showStates;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::LayoutGroup> layout;  // optional: enabled only while shown
    engine::Ref<engine::Image> fade;          // optional backdrop that fades in on Show
    bool active = false;
    float fadeAlpha = 0;

    static constexpr float kFadeSeconds = 1.0f;

    ScreenScript() = default;

    // The registered screen of this class, or null.
    static T* Instance() { return instance_.Get(); }

    void SetupScreen() override {
        if (T* registered = instance_.Get()) {
            if (registered == this) return;  // told twice: still the same screen
            engine::Debug::Log("Failed setup of: " + DisplayText());
            engine::Destroy(gameObject());
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
    }

    void Awake() override {
        if (engine::Image* image = fade.Get()) fadeAlpha = image->color.a;
        Hide();
    }

    void OnEnable() override {
        whileEnabled_.Listen(ZavGameManager::OnSetupManagerComplete, [this] { SetupScreen(); });
        whileEnabled_.Listen(ZavGameManager::OnGameStateChanged,
                             [this](GameState state) { GameStateChanged(state); });
        // The game manager sets up first in the scene: a screen woken after that pass (or
        // enabled later) registers at once rather than waiting for an event already gone.
        if (ZavGameManager::Instance && !instance_) SetupScreen();
    }

    void OnDisable() override { whileEnabled_.Clear(); }

    void OnApplicationQuit() override {
        if (instance_) instance_ = nullptr;
    }

    virtual void GameStateChanged(GameState state) {
        if (std::find(showStates.begin(), showStates.end(), state) != showStates.end())
            Show();
        else
            Hide();
    }

    virtual void Hide() {
        if (engine::GameObject* content = container.Get()) content->SetActive(false);
        if (engine::LayoutGroup* group = layout.Get()) group->SetEnabled(false);
        active = false;
    }

    virtual void Show() {
        if (engine::GameObject* content = container.Get()) content->SetActive(true);
        if (engine::LayoutGroup* group = layout.Get()) group->SetEnabled(true);
        if (fade) ShowFade();
        active = true;
    }

    // Fades the backdrop in from clear over a second of real time (it runs while paused).
    void ShowFade() { StartSequence("ShowFade", ShowFade_CR()); }

private:
    void ApplyFadeAlpha(float alpha) {
        if (engine::Image* image = fade.Get()) image->SetAlpha(alpha);
    }

    engine::Sequence ShowFade_CR() {
        const float duration = kFadeSeconds, startAlpha = 0, endAlpha = fadeAlpha;
        float elapsed = 0;
        ApplyFadeAlpha(startAlpha);
        while (elapsed < duration) {
            ApplyFadeAlpha(ZavLerp::EaseInOut(startAlpha, endAlpha, elapsed, duration));
            co_await engine::EndOfFrame();
            elapsed = std::min(duration, elapsed + engine::Time::unscaledDeltaTime());
        }
        ApplyFadeAlpha(endAlpha);
        active = true;
    }

    static inline engine::Ref<T> instance_;
    engine::Subscriptions whileEnabled_;
};

}  // namespace game

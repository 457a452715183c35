#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// A HUD element the admin screen's UI row can hide (for clean recordings of play): at each
// level start it turns invisible, and lets taps through, while the row overrides, and shows
// again once it does not. Without an admin screen it is left as it is.
class HideUI : public engine::ComponentOf<HideUI> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void SetupUI();
};

}  // namespace game

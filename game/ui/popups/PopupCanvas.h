#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The canvas every popup is placed on, over all screens.
class PopupCanvas : public engine::ComponentOf<PopupCanvas> {
public:
    static inline engine::Ref<PopupCanvas> Instance;
    engine::Ref<engine::RectTransform> Canvas;  // the parent of the popups

    // Keeps the canvas across scene loads and makes it the one popups go on.
    void Setup();
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PopupBase;

// The canvas every popup is placed on, over all screens.
class PopupCanvas : public engine::ComponentOf<PopupCanvas> {
public:
    static inline engine::Ref<PopupCanvas> Instance;
    engine::Ref<engine::RectTransform> Canvas;  // the parent of the popups

    // Keeps the canvas across scene loads and makes it the one popups go on.
    void Setup();
    // The popup drawn over the others that is up and not on its way out, or null.
    static PopupBase* TopPopup();
};

}  // namespace game

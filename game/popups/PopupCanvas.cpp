/*
 * Records the canvas that popups are parented to and finds the popup in front on it. PopupManager
 * calls Setup on the canvas it makes; until then Instance is empty and TopPopup returns null.
 */
#include "game/popups/PopupCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/popups/PopupBase.h"

namespace game {

void PopupCanvas::Setup() {
    // Only a top-level object can outlive its scene.
    if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    Instance = engine::Ref<PopupCanvas>(this);
    Canvas = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

PopupBase* PopupCanvas::TopPopup() {
    PopupCanvas* canvas = Instance.Get();
    engine::RectTransform* parent = canvas ? canvas->Canvas.Get() : nullptr;
    if (!parent) return nullptr;
    engine::Transform* popups = parent->transform();
    // Later children draw over earlier ones.
    for (std::size_t i = popups->childCount(); i-- > 0;) {
        engine::GameObject* object = popups->GetChild(i)->gameObject();
        if (!object->activeInHierarchy()) continue;
        PopupBase* popup = object->GetComponent<PopupBase>();
        // Both flags are needed: the fade coroutines set active again when they end, even after a
        // fade-out, so hiding() is what rules out a popup that is going.
        if (popup && popup->active && !popup->hiding()) return popup;
    }
    return nullptr;
}

}  // namespace game

#include "game/ui/popups/PopupCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void PopupCanvas::Setup() {
    // Only a top-level object can outlive its scene.
    if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    Instance = engine::Ref<PopupCanvas>(this);
    Canvas = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

}  // namespace game

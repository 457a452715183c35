#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

// Marks the main UI canvas, so code that places things on screen can reach its rectangle.
class UICanvasScript : public engine::ComponentOf<UICanvasScript> {
public:
    static inline engine::Ref<UICanvasScript> instance;
    engine::Ref<engine::RectTransform> canvasTransform;

    void Awake() override;
};

}  // namespace game

/*
 * Publishes the canvas script that woke last and keeps its rect transform.
 */
#include "game/widgets/UICanvasScript.h"

#include "engine/ui/RectTransform.h"

namespace game {

void UICanvasScript::Awake() {
    instance = this;
    canvasTransform = GetComponent<engine::RectTransform>();
}

}  // namespace game

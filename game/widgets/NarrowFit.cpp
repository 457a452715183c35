#include "game/widgets/NarrowFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void NarrowFit::Fit() {
    auto* element = GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = element ? element->parentRect() : nullptr;
    if (!parent) return;
    const float width = parent->rect().width;
    if (width == fittedFor_ || width <= 0) return;
    fittedFor_ = width;
    scale_ = std::min(1.0f, width / std::max(minimumWidth, 1.0f));
    // Stretched across the parent: the extra width lays it out wider, the scale brings it back.
    element->SetSizeDelta({width / scale_ - width, element->sizeDelta().y});
    transform()->SetLocalScale({scale_, scale_, 1});
}

}  // namespace game

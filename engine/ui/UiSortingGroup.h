#pragma once
#include "engine/core/Component.h"

namespace engine {

// Draws an element above (or below) its siblings without moving it in the hierarchy: siblings
// draw by ascending `sortingOrder`, then in hierarchy order. Hit tests follow the same order.
class UiSortingGroup : public ComponentOf<UiSortingGroup> {
public:
    int sortingOrder = 0;
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSortingGroup.h"

namespace engine::ui_detail {

// Calls `visit(child)` for the children of `node` in drawing order: by sorting group order, then
// hierarchy order. Only a node with a sorted child makes a list (the draw and hit walks visit
// every element every frame).
template <typename Visit>
void ForEachChildInDrawOrder(const GameObject* node, Visit&& visit) {
    const auto& children = node->children();
    const bool sorted = std::any_of(children.begin(), children.end(), [](const auto& child) {
        return child->template GetComponent<UiSortingGroup>() != nullptr;
    });
    if (!sorted) {
        for (const auto& child : children)
            visit(child.get());
        return;
    }
    std::vector<GameObject*> ordered;
    ordered.reserve(children.size());
    for (const auto& child : children)
        ordered.push_back(child.get());
    auto order = [](const GameObject* o) {
        const UiSortingGroup* g = o->GetComponent<UiSortingGroup>();
        return g && g->enabled() ? g->sortingOrder : 0;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const GameObject* a, const GameObject* b) { return order(a) < order(b); });
    for (GameObject* child : ordered)
        visit(child);
}

}  // namespace engine::ui_detail

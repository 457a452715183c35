/*
 * Gives the order in which a node's children are drawn, later ones on top. Children without an
 * enabled sorting group count as 0, so a negative order goes beneath them. The sort must be
 * stable, because equal orders keep their hierarchy order, and it is skipped when no child has a
 * group.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSortingGroup.h"

namespace engine::ui_detail {

// The children of `node` in drawing order: by sorting group order, then hierarchy order.
inline std::vector<GameObject*> ChildrenInDrawOrder(const GameObject* node) {
    std::vector<GameObject*> children;
    children.reserve(node->children().size());
    bool sorted = false;
    for (const auto& child : node->children()) {
        children.push_back(child.get());
        if (child->GetComponent<UiSortingGroup>()) sorted = true;
    }
    if (sorted) {
        auto order = [](const GameObject* o) {
            const UiSortingGroup* g = o->GetComponent<UiSortingGroup>();
            return g && g->enabled() ? g->sortingOrder : 0;
        };
        std::stable_sort(
            children.begin(), children.end(),
            [&](const GameObject* a, const GameObject* b) { return order(a) < order(b); });
    }
    return children;
}

}  // namespace engine::ui_detail

/*
 * Works out which alpha and locks reach an object by walking from it to the root; the three
 * queries share one loop and differ in their visitor.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

namespace {
// A visitor returning false ends the walk. A group that ignores its parents is still visited
// itself, then ends it too. Inactive objects are passed over without stopping.
template <typename F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (!o->activeSelf()) continue;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

// Groups of 0.5 and 0.4 give 0.2; without groups the result is 1.
float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace engine

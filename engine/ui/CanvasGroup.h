#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole branch of the UI: its alpha multiplies into every graphic below it,
// and it can make the branch non-interactable or let rays pass through it.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The alpha, interactable and ray-blocking state that reach `object` from its groups.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace engine

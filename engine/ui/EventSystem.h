#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Input;

// Routes the primary pointer to the UI: each press goes to the topmost element under it that
// catches rays, and from there up the hierarchy to the first handler of each kind. A press on
// an interactable element is marked as taken in the input, so the game leaves it alone.
class EventSystem {
public:
    // Pixels the pointer must travel from the press before it counts as a drag.
    float dragThreshold = 10;

    void Process(Input& input);
    // The topmost element under a screen point that catches rays (null: none).
    GameObject* Raycast(Vector2 screenPoint) const;
    // Every element under the point that catches rays, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;

    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);
    bool pressInProgress() const { return pressed_; }

private:
    void PointerDown(Input& input, Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, bool cancelled);

    PointerEventData data_;
    Ref<Component> downHandler_, upHandler_, clickHandler_, dragHandler_;
    Ref<GameObject> selected_;
    bool pressed_ = false;
};

}  // namespace engine

/*
 * Turns the input's pointer events into calls on UI handlers, one press at a time. PointerDown
 * casts a ray, climbs from the hit to find a handler of each kind, and keeps references to them;
 * PointerMove and PointerUp work from those references, so a press stays with its handlers
 * wherever the pointer goes. Rays walk the active canvases in drawing order and the result is
 * reversed, which puts the topmost element first. Kept references go through Live before use,
 * since a callback may disable a component in the middle of a press.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

// Climbs from `start` to the nearest object with an active, enabled component of the wanted kind,
// so a hit on a label inside a button reaches the button. A null `start` gives null. The result is
// a Component, not a Handler, because that is what the kept references hold.
template <typename Handler>
Component* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return c.get();
    return nullptr;
}

// Judges a kept reference by its state now, not at the time of the press: a component that is
// gone, inactive or disabled since then gives null and is skipped.
template <typename Handler>
Handler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<Handler*>(c);
}

// A selectable decides for itself; any other handler depends only on the canvas groups above it.
bool TakesPress(const Component* handler) {
    if (!handler) return false;
    if (auto* selectable = dynamic_cast<const Selectable*>(handler))
        return selectable->IsInteractable();
    return CanvasGroup::AllowsInteraction(handler->gameObject());
}

// Adds a node before its children, so `hits` ends up bottom first. An inactive node, or one whose
// enabled group lets rays through, drops its whole branch. A node is added once even if several of
// its graphics are hit.
void CollectHits(GameObject* node, Vector2 point, std::vector<GameObject*>& hits) {
    if (!node->activeSelf()) return;
    bool blocked = false;
    node->ForEachComponent<CanvasGroup>([&blocked](CanvasGroup* g) {
        if (g->enabled() && !g->blocksRaycasts) blocked = true;
    });
    if (blocked) return;
    bool hit = false;
    node->ForEachComponent<Graphic>([&](Graphic* g) {
        if (!hit && g->enabled() && g->raycastTarget && g->HitTest(point)) hit = true;
    });
    if (hit) hits.push_back(node);
    ui_detail::ForEachChildInDrawOrder(node,
                                       [&](GameObject* child) { CollectHits(child, point, hits); });
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<GameObject*> hits;
    for (Canvas* canvas : Canvas::ActiveCanvases())
        CollectHits(canvas->gameObject(), screenPoint, hits);
    // Canvases and nodes were visited bottom first: panel, button, label becomes label, button,
    // panel.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that reads selected() during OnDeselect already
    // sees the new object.
    selected_ = object;
    if (old)
        for (const auto& c : old->components())
            if (auto* h = dynamic_cast<SelectHandler*>(c.get())) h->OnDeselect();
    if (object)
        for (const auto& c : object->components())
            if (auto* h = dynamic_cast<SelectHandler*>(c.get())) h->OnSelect();
}

void EventSystem::Process(Input& input) {
    for (const InputEvent& e : input.pointerEvents()) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                PointerDown(input, e.position);
                break;
            case InputEvent::Type::PointerMove:
                PointerMove(e.position);
                break;
            case InputEvent::Type::PointerUp:
                PointerUp(e.position, e.cancelled);
                break;
            default:
                break;
        }
    }
    // Nothing in the game asks every frame: the rays are cast only when somebody does.
    input.SetPointerOverUIQuery([](Vector2 at) {
        UiService* ui = Engine::Find<UiService>();
        return ui && ui->eventSystem().Raycast(at) != nullptr;
    });
}

void EventSystem::PointerDown(Input& input, Vector2 position) {
    // Only one press is tracked. A second press first ends the earlier one as cancelled, which
    // sends its release and any drag end but no click.
    if (pressed_) PointerUp(data_.position, true);
    GameObject* hit = Raycast(position);
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.pointerCurrent = hit;

    Component* down = FindHandler<PointerDownHandler>(hit);
    Component* click = FindHandler<PointerClickHandler>(hit);
    Component* drag = FindHandler<DragHandler>(hit);
    downHandler_ = down;
    upHandler_ = FindHandler<PointerUpHandler>(hit);
    clickHandler_ = click;
    dragHandler_ = drag;
    pressed_ = true;

    Component* selectable = FindHandler<SelectHandler>(hit);
    // A press on empty space, or on something that is not interactable, clears the selection.
    SetSelected(selectable && TakesPress(selectable) ? selectable->gameObject() : nullptr);

    // One willing handler of the three is enough to keep the press from the game. The call to
    // OnPointerDown below does not depend on this test.
    if (TakesPress(down) || TakesPress(click) || TakesPress(drag)) input.MarkPressTakenByUI();
    Component* press = down ? down : click ? click : drag;
    data_.pointerPress = press ? press->gameObject() : nullptr;
    if (auto* h = Live<PointerDownHandler>(downHandler_)) h->OnPointerDown(data_);
}

void EventSystem::PointerMove(Vector2 position) {
    if (!pressed_) return;
    data_.delta = position - data_.position;
    data_.position = position;
    auto* drag = Live<DragHandler>(dragHandler_);
    if (!drag) return;
    // Measured in a straight line from the press, not along the path: from (100, 100) to (106,
    // 108) is 10 pixels, which starts a drag at the default threshold. The same move then also
    // sends OnDrag.
    if (!data_.dragging && glm::length(position - data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        data_.pointerCurrent = Raycast(position);
        drag->OnBeginDrag(data_);
        // OnBeginDrag may have disabled the handler, so it is looked up again before OnDrag.
        drag = Live<DragHandler>(dragHandler_);
    }
    if (data_.dragging && drag) {
        data_.pointerCurrent = Raycast(position);
        drag->OnDrag(data_);
    }
}

void EventSystem::PointerUp(Vector2 position, bool cancelled) {
    if (!pressed_) return;
    // Cleared before any callback, so handlers see no press in progress. They are called in the
    // order release, click, drag end.
    pressed_ = false;
    data_.delta = position - data_.position;
    data_.position = position;
    data_.cancelled = cancelled;
    GameObject* hit = cancelled ? nullptr : Raycast(position);
    data_.pointerCurrent = hit;
    if (auto* h = Live<PointerUpHandler>(upHandler_)) h->OnPointerUp(data_);
    // A click needs the release over the same element that took the press.
    if (!cancelled && clickHandler_.Get() &&
        FindHandler<PointerClickHandler>(hit) == clickHandler_.Get())
        if (auto* h = Live<PointerClickHandler>(clickHandler_)) h->OnPointerClick(data_);
    if (data_.dragging)
        if (auto* h = Live<DragHandler>(dragHandler_)) h->OnEndDrag(data_);
    downHandler_ = upHandler_ = clickHandler_ = dragHandler_ = nullptr;
}

}  // namespace engine

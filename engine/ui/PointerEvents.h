#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

// What a UI element is told about the pointer. Positions are screen pixels (bottom-left origin).
struct PointerEventData {
    Vector2 position{0, 0};
    Vector2 delta{0, 0};             // since the last event of this press
    Vector2 pressPosition{0, 0};     // where the press started
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> pointerCurrent;  // the topmost element under the pointer now
    bool dragging = false;
    bool cancelled = false;  // the press ended without a release (the game lost focus)
};

// A component implements the ones it wants; the UI looks for them from the element under the
// pointer up through its parents, and the first one found receives the event.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
// Dragging starts once the pointer has moved a few pixels from the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*event*/) {}
    virtual void OnDrag(PointerEventData& event) = 0;
    virtual void OnEndDrag(PointerEventData& /*event*/) {}
};
// The selected element (the one pressed last) learns when another press takes the selection.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

// Pointer events as plain multicast events, for code that listens rather than derives.
class PointerEventTrigger : public ComponentOf<PointerEventTrigger>,
                            public PointerDownHandler,
                            public PointerUpHandler,
                            public PointerClickHandler,
                            public DragHandler {
public:
    // A copy starts without listeners: they were bound to the original.
    PerObject<Event<const PointerEventData&>> onPointerDown;
    PerObject<Event<const PointerEventData&>> onPointerUp;
    PerObject<Event<const PointerEventData&>> onPointerClick;
    PerObject<Event<const PointerEventData&>> onBeginDrag;
    PerObject<Event<const PointerEventData&>> onDrag;
    PerObject<Event<const PointerEventData&>> onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Raise(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Raise(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Raise(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Raise(e); }
};

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A floating virtual stick on the UI overlay: it appears where the finger goes down, its knob
// follows the finger within the ring, the base is dragged along when the finger leaves the
// ring, and it fades out when the finger lifts. Put it on a transparent area that catches the
// pointer; `joystick` (the ring, pivot at its centre) lies directly in that area and `knob` in
// the ring. Everything is measured in canvas units, so the stick feels the same on any screen.
// The area takes every press on it from the game: keep it out of scenes where the game itself
// reads the pointer (the shooter aims with it).
class ZavJoystick : public engine::ComponentOf<ZavJoystick>,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler {
public:
    enum class State : std::int32_t { idle = 0, down = 1, holding = 2, dragging = 3, up = 4 };
    static constexpr float kFadeSeconds = 0.5f;

    State state = State::idle;
    static inline engine::Ref<ZavJoystick> instance;
    static inline engine::StaticEvent<> PointerDownEvent;
    // Every frame from the frame after a press until the pointer is dragged or released.
    static inline engine::StaticEvent<> PointerEvent;
    static inline engine::StaticEvent<> PointerUpEvent;
    static inline engine::StaticEvent<engine::Vector2> PointerDragEvent;
    engine::Ref<engine::RectTransform> joystick;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::CanvasGroup> joyStickCanvas;
    float maxRadius = 0;
    // The knob's offset from the base centre over maxRadius: length at most 1.
    static inline engine::Vector2 axis{0, 0};

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

    // Puts the knob at the pointer (screen pixels), dragging the base along past the ring.
    void UpdateJoystick(engine::Vector2 pointerScreenPosition);

private:
    engine::Sequence FadeCR();
    // A screen point in the space the base is placed in (canvas units).
    engine::Vector2 ToBaseSpace(engine::Vector2 screenPoint) const;
    void SetOpacity(float alpha);
};

}  // namespace game

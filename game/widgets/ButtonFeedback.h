#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

// Drives the button animator on its own object: "AlertShow" to call for attention, and
// "OnPressed" / "OnReleased" as the button on the same object is pressed and let go.
class DynamicButtonAnimator : public engine::ComponentOf<DynamicButtonAnimator> {
public:
    static constexpr const char* kAlertShow = "AlertShow";
    static constexpr const char* kPressed = "OnPressed";
    static constexpr const char* kReleased = "OnReleased";

    void Awake() override;
    void OnAlertShow();
    void OnPointerDown();
    void OnPointerUp();

private:
    void Trigger(const char* name);
};

// Moves the button's content by `offset` from where it rests while the button is held down, as
// if pushed into the screen, and back to rest on the release.
class ButtonScript : public engine::ComponentOf<ButtonScript> {
public:
    engine::Vector2 offset{0, 0};
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void Pressed();
    void Released();

private:
    engine::Vector2 restingPosition_{0, 0};
    bool held_ = false;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

// The red flash over the screen when the player loses lives: it starts at the canvas group's
// alpha and fades out over one and a half seconds. Works only when the game has more than
// one life. A gain (the refill at every level start) does not flash.
class ZavDangerScript : public engine::ComponentOf<ZavDangerScript> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> danger;

    static constexpr float kFlashSeconds = 1.5f;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeLives();

private:
    void SetOverlayAlpha(float alpha);
    engine::Sequence Damage_CR();
    engine::Subscriptions whileEnabled_;
    float lastLives_ = 0;  // the lives at the last change seen
};

}  // namespace game

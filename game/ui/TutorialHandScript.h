#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// How the hand follows the player's own finger: not at all, while pressed (fading out after
// the release), or always once it has appeared.
enum class TutHandState : std::int32_t { Off = 0, Pressed = 1, Always = 2 };
const char* TutHandStateName(TutHandState state);

// A drawn hand on the UI canvas that shows the player what to do: a demonstration loop that
// presses at one point of the field, drags to another and lets go; or, for testers and
// recordings, the player's own finger. It never catches a press itself.
class TutorialHandScript : public engine::ComponentOf<TutorialHandScript> {
public:
    static inline engine::Ref<TutorialHandScript> instance;
    // A demonstration loop owns the hand.
    static inline bool tutorialOn = false;

    TutHandState state = TutHandState::Off;
    engine::Ref<engine::RectTransform> handTRN;
    engine::Ref<engine::Image> hand;
    std::shared_ptr<engine::Sprite> hand1;  // open
    std::shared_ptr<engine::Sprite> hand2;  // pressing
    float handScale = 1;

    static constexpr float kPressDelaySeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kDemoStartSeconds = 1.0f;
    static constexpr float kDemoStepSeconds = 0.5f;
    static constexpr float kDemoDragSeconds = 2.0f;
    static constexpr float kDemoHoldSeconds = 0.25f;

    // A new hand is owned by no demonstration yet, whatever the last game in this process left.
    void Awake() override {
        instance = this;
        tutorialOn = false;
    }
    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    void Move(const engine::Vector3& worldPoint);
    // The canvas position over a world point, as the hand rectangle's anchored position.
    engine::Vector2 UIPos(const engine::Vector3& worldPoint) const;
    void ShowTutorial(const engine::Vector3& startPosIn, const engine::Vector3& endPosIn);
    void HideTutorial();
    void Press();
    void Release();

    // Switches the follow mode from the debug key: off leaves a visible hand where it is.
    void CycleState();
    void UseOpenSprite() { SetSprite(hand1); }
    void UsePressingSprite() { SetSprite(hand2); }
    bool visible() const;
    const std::shared_ptr<engine::Sprite>& shownSprite() const;
    // Puts the hand's rectangle at a canvas position.
    void PlaceAt(engine::Vector2 canvasPosition);

private:
    void StopHandSequences();
    // While the demonstration runs: hidden while a finger is down, the loop again once it lifts.
    void StepAsideWhileAFingerIsDown();
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    engine::Sequence Press_CR();
    engine::Sequence Release_CR();
    engine::Sequence Drag_CR();
    engine::Camera* GameCamera() const;

    engine::Ref<engine::RectTransform> canvas;
    engine::Vector3 startPos{0}, endPos{0};
    mutable bool cameraMissingLogged_ = false;
    bool steppedAside_ = false;
};

}  // namespace game

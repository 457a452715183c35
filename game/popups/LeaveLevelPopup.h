#pragma once
#include <functional>

#include "engine/ui/Button.h"
#include "game/popups/PopupGeneric.h"

namespace game {

struct LeaveLevelPopupParameters {
    std::function<void()> OnLeave;  // run once, when the player chooses to leave
};

// Asks "Leave this level?" before Home takes the player out of a level in play: stay hides it,
// leave hides it and then leaves.
class LeaveLevelPopup
    : public engine::ComponentOf<LeaveLevelPopup, PopupGeneric<LeaveLevelPopupParameters>> {
public:
    using Parameters = LeaveLevelPopupParameters;

    engine::Ref<engine::Button> stayButton;
    engine::Ref<engine::Button> leaveButton;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Init() override {}
    // The question is about a level in play: it goes once the level has ended or was left.
    void Update() override;
    // Acts once: a second tap, or a tap after stay, does nothing.
    void OnLeaveClicked();
};

}  // namespace game

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupGeneric.h"

namespace game {

struct NewAreaPopupParameters {
    int worldIndex = 0;
    std::string areaName;
};

// Announces the area the player has just reached: its picture and name, in capitals.
class NewAreaPopup
    : public engine::ComponentOf<NewAreaPopup, PopupGeneric<NewAreaPopupParameters>> {
public:
    using Parameters = NewAreaPopupParameters;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> areaTitleLabel;
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<engine::Image> worldImage;
    engine::Ref<engine::Button> continueButton;                 // runs OnClickContinue
    std::vector<std::shared_ptr<engine::Sprite>> worldSprites;  // one per world
    int areaTitleFontSize = 74;  // a long name is drawn smaller, down from this

    void Awake() override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Init() override;
    void OnClickContinue() { Hide(); }
};

}  // namespace game

/*
 * Fills the popup from its parameters: picture, area name, fixed labels and the opening animation.
 * `Init` does this work and reads `parameters`, so they must be set before it runs. Missing
 * objects are skipped one by one, so a popup without some of its parts still shows the rest.
 */
#include "game/popups/NewAreaPopup.h"

#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/LocalizedText.h"
#include "game/data/UpperCase.h"

namespace game {
namespace {

// The label's own key when it carries one (it then also shrinks a long text to fit).
void ShowText(engine::Text* label, const char* key, const char* english) {
    if (!label) return;
    // Such a label uses its own key, so `key` and `english` are ignored here. The flag is set
    // before Apply so that this call already uses it.
    if (auto* localized = label->GetComponent<LocalizedText>()) {
        localized->upperCase = true;
        localized->Apply();
        return;
    }
    label->SetText(ToUpperText(LocalizationDatabaseUtility::GetLocalizedValue(key, english)));
}

}  // namespace

void NewAreaPopup::Awake() {
    PopupBase::Awake();
    if (engine::Button* button = continueButton.Get())
        Listen(button->onClick, [this] { OnClickContinue(); });
}

void NewAreaPopup::RemapReferences(const engine::ObjectRemap& remap) {
    PopupBase::RemapReferences(remap);
    remap.Remap(continueButton);
    remap.Remap(animator);
    remap.Remap(titleLabel);
    remap.Remap(areaTitleLabel);
    remap.Remap(buttonLabel);
    remap.Remap(worldImage);
}

void NewAreaPopup::Init() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    const int index = parameters.worldIndex;
    // With six pictures, 0 to 5 are accepted and 6 is logged. The image then keeps the sprite it
    // had, and the texts below are still filled in.
    if (index < 0 || index >= int(worldSprites.size())) {
        engine::Debug::LogError("NewAreaPopup: no picture for world " + std::to_string(index) +
                                " (there are " + std::to_string(worldSprites.size()) + ")");
    } else if (engine::Image* image = worldImage.Get()) {
        image->sprite = worldSprites[std::size_t(index)];
    }
    if (engine::Text* area = areaTitleLabel.Get()) {
        area->SetText(ToUpperText(parameters.areaName));
        // Called after SetText, so the fitting works on the new name and not the previous one.
        FitLabelToWidth(*area, areaTitleFontSize);
    }
    ShowText(titleLabel.Get(), "NewAreaUnlocked", "New Area Unlocked");
    ShowText(buttonLabel.Get(), "Continue", "Continue");
    if (engine::Animator* a = animator.Get()) a->Play("Bounce");
}

}  // namespace game

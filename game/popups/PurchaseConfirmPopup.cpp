/*
 * Fills the three labels of the purchase dialog and connects its two buttons. Both lead to Hide,
 * and the buy button then runs the action carried in the parameters.
 */
#include "game/popups/PurchaseConfirmPopup.h"

namespace game {

void PurchaseConfirmPopup::Awake() {
    PopupBase::Awake();
    if (engine::Button* cancel = cancelButton.Get()) Listen(cancel->onClick, [this] { Hide(); });
    if (engine::Button* buy = purchaseButton.Get())
        Listen(buy->onClick, [this] { OnPurchaseClicked(); });
}

void PurchaseConfirmPopup::OnDestroy() {
    PopupBase::OnDestroy();
    StopListening();
    // Also releases whatever the action had captured.
    parameters.OnPurchaseAction = nullptr;
}

void PurchaseConfirmPopup::RemapReferences(const engine::ObjectRemap& remap) {
    PopupBase::RemapReferences(remap);
    remap.Remap(titleLabel);
    remap.Remap(bodyLabel);
    remap.Remap(cashLabel);
    remap.Remap(cancelButton);
    remap.Remap(purchaseButton);
}

void PurchaseConfirmPopup::Init() {
    if (engine::Text* label = titleLabel.Get()) label->SetText(parameters.TitleMessage);
    if (engine::Text* label = bodyLabel.Get()) label->SetText(parameters.BodyMessage);
    if (engine::Text* label = cashLabel.Get()) label->SetText(parameters.CashCostMessage);
}

void PurchaseConfirmPopup::OnPurchaseClicked() {
    if (hiding()) return;
    // Hiding first raises the flag tested above, so a further tap is ignored even while the action
    // runs.
    Hide();
    // Run from a local, so OnDestroy clearing the parameter cannot empty the function in mid-call.
    std::function<void()> action = std::move(parameters.OnPurchaseAction);
    parameters.OnPurchaseAction = nullptr;
    if (action) action();
}

}  // namespace game

#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupGeneric.h"

namespace game {

struct PurchaseConfirmPopupParameters {
    std::string TitleMessage;
    std::string BodyMessage;
    std::string CashCostMessage;
    std::function<void()> OnPurchaseAction;  // run once, when the player confirms
};

// Asks the player to confirm a purchase: cancel hides it, buy hides it and then buys.
class PurchaseConfirmPopup
    : public engine::ComponentOf<PurchaseConfirmPopup,
                                 PopupGeneric<PurchaseConfirmPopupParameters>> {
public:
    using Parameters = PurchaseConfirmPopupParameters;

    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> bodyLabel;
    engine::Ref<engine::Text> cashLabel;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> purchaseButton;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Init() override;
    // Acts once: a second tap, or a tap after cancel, does nothing.
    void OnPurchaseClicked();
};

}  // namespace game

#pragma once
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupCanvas.h"

namespace game {

// A popup filled from a parameter record. Called on the template: ShowPopup puts a copy on the
// popup canvas, fills it and shows it.
template <typename TParameters>
class PopupGeneric : public PopupBase {
public:
    TParameters parameters{};
    engine::Ref<PopupGeneric<TParameters>> InstantiatedPopup;  // the latest copy shown

    // The copy shown, or null (and an error line) when there is no popup canvas.
    PopupGeneric<TParameters>* ShowPopup(TParameters popupParameters) {
        PopupCanvas* canvas = PopupCanvas::Instance.Get();
        engine::RectTransform* parent = canvas ? canvas->Canvas.Get() : nullptr;
        if (!parent) {
            engine::Debug::LogError("There's no PopupCanvas in the scene");
            return nullptr;
        }
        parameters = popupParameters;
        engine::GameObject* copyObject = engine::Instantiate(*gameObject(), parent->transform());
        auto* copy = copyObject ? copyObject->GetComponent<PopupGeneric<TParameters>>() : nullptr;
        if (!copy) return nullptr;
        // Placed as authored, whatever the canvas's own position.
        auto* from = GetComponent<engine::RectTransform>();
        if (auto* to = copyObject->GetComponent<engine::RectTransform>(); from && to) {
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->SetPivot(from->pivot());
            to->SetSizeDelta(from->sizeDelta());
            to->SetAnchoredPosition(from->anchoredPosition());
        }
        InstantiatedPopup = engine::Ref<PopupGeneric<TParameters>>(copy);
        copy->parameters = std::move(popupParameters);
        copy->Init();
        copy->Show();
        return copy;
    }
};

}  // namespace game

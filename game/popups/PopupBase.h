#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// On a popup's backdrop: a press there belongs to the popup, so the game under it (the shooter
// in play) never aims or shoots through the card.
class PopupBackdrop : public engine::ComponentOf<PopupBackdrop>, public engine::PointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& /*event*/) override {}
};

// A dialog laid over the screens. A template of it waits in the popup manager; each showing is
// a copy on the popup canvas that fades in, and destroys itself once it has faded out.
class PopupBase : public engine::Component {
public:
    enum class AnimType : std::int32_t { Fade = 0, Scale = 1, JumpUp = 2 };

    engine::Ref<engine::GameObject> container;     // the visible content
    engine::Ref<engine::LayoutGroup> layout;       // optional: enabled while shown
    engine::Ref<engine::Image> fade;               // optional backdrop
    engine::Ref<engine::CanvasGroup> canvasGroup;  // optional: its alpha fades the popup
    bool active = false;
    float fadeAlpha = 0;
    float duration = 0.5f;
    // Called once, when the popup has finished hiding; bound by whoever showed it, so a copy
    // starts without one.
    engine::PerObject<std::function<void()>> OnHide;
    AnimType animType = AnimType::Fade;

    // A popup only lives on the popup canvas: without one it removes itself.
    void Awake() override;
    void OnDestroy() override { OnHide = nullptr; }
    void RemapReferences(const engine::ObjectRemap& remap) override;

    virtual void Show();
    // Fades the popup out and destroys it; a second call while it goes changes nothing.
    virtual void Hide();
    // Fills the popup from its parameters.
    virtual void Init() = 0;

    bool hiding() const { return hiding_; }

private:
    engine::Sequence Backdrop_CR(float target, bool finish);
    engine::Sequence Group_CR(float target, bool finish);
    void FinishHide();
    engine::PerObject<bool> hiding_;
};

}  // namespace game

/*
 * Small helpers the screen builders share, which create a placed element, add press feedback to a
 * button and tie a label to a translation key.
 */
#include "game/scenes/SceneUi.h"

#include "engine/ui/RectTransform.h"
#include "game/data/LocalizedText.h"
#include "game/widgets/ButtonFeedback.h"

namespace game {

engine::GameObject* Element(engine::GameObject* parent, const std::string& name,
                            const uikit::Placement& at) {
    return engine::ui::CreateElement(parent, name, at)->gameObject();
}

void AddPressFeedback(engine::Button* button, engine::GameObject* content) {
    engine::GameObject* object = button->gameObject();
    auto* press = object->AddComponent<ButtonScript>();
    press->offset = {0, -6};
    press->rectTransform = content->GetComponent<engine::RectTransform>();
    uikit::AddAnimator(object, "button_press");
    object->AddComponent<DynamicButtonAnimator>();
}

engine::Text* Translated(engine::Text* label, const std::string& key, bool upperCase) {
    // The text the label holds at this moment is taken as the fallback, so set it before calling;
    // text set afterwards is not the fallback.
    LocalizedText::Attach(label, key, label->text(), upperCase);
    return label;
}

}  // namespace game

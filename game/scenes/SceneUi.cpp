#include "game/scenes/SceneUi.h"

#include "game/data/LocalizedText.h"

namespace game {

engine::GameObject* Element(engine::GameObject* parent, const std::string& name,
                            const uikit::Placement& at) {
    return engine::ui::CreateElement(parent, name, at)->gameObject();
}

engine::Text* Translated(engine::Text* label, const std::string& key, bool upperCase) {
    LocalizedText::Attach(label, key, label->text(), upperCase);
    return label;
}

}  // namespace game

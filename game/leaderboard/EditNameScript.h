#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace game {

// Lets the player change the name the board shows: the label shows it, the field edits it.
class EditNameScript : public engine::ComponentOf<EditNameScript> {
public:
    static constexpr int kMaxNameLength = 16;  // codepoints

    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Text> userLabel;

    void Start() override;
    void StartEdit();
    void SaveField();
    // The longest start of `name` the board's name column shows whole.
    std::string FittingName(std::string name);

private:
    void Refresh();
};

}  // namespace game

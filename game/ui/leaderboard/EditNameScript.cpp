#include "game/ui/leaderboard/EditNameScript.h"

#include "game/data/LocalizationDatabaseUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/ZavPlayerData.h"

namespace game {

void EditNameScript::Start() {
    if (engine::InputField* input = field.Get()) {
        input->characterLimit = kMaxNameLength;
        Listen(input->onEndEdit, [this](const std::string&) { SaveField(); });
    }
    Refresh();
    if (engine::InputField* input = field.Get()) input->gameObject()->SetActive(false);
}

void EditNameScript::Refresh() {
    if (engine::Text* label = userLabel.Get()) {
        label->richText = false;  // the name is shown as typed
        // No name of their own yet: "You" in the player's language.
        const bool named = !ZavPlayerData::storedUsername().empty();
        label->SetText(named ? ZavPlayerData::username()
                             : LocalizationDatabaseUtility::GetLocalizedValue(
                                   "PlayerDefaultName", ZavPlayerData::username()));
    }
    if (engine::InputField* input = field.Get()) input->SetText(ZavPlayerData::storedUsername());
}

void EditNameScript::StartEdit() {
    engine::InputField* input = field.Get();
    if (!input) return;
    input->gameObject()->SetActive(true);
    input->ActivateInputField();
}

void EditNameScript::SaveField() {
    engine::InputField* input = field.Get();
    if (!input) return;
    // Stored as typed; only the ends' spaces go, so a name of spaces counts as no name.
    std::string name = input->text();
    auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? ""
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    ZavPlayerData::SetUsername(name);
    input->gameObject()->SetActive(false);
    Refresh();
}

}  // namespace game

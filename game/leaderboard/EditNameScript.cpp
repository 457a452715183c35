#include "game/leaderboard/EditNameScript.h"

#include "game/data/LocalizationDatabaseUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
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

std::string EditNameScript::FittingName(std::string name) {
    engine::Text* label = userLabel.Get();
    engine::RectTransform* rect = label ? label->rectTransform() : nullptr;
    if (!rect || rect->rect().width <= 0) return name;
    // Wide letters and CJK names are cut sooner: the name must fit the board's name column.
    const std::string shown = label->text();
    label->SetText(name);
    while (!name.empty() && label->preferredWidth() > rect->rect().width) {
        name = engine::utf8::DropLast(name);
        label->SetText(name);
    }
    label->SetText(shown);
    return name;
}

void EditNameScript::SaveField() {
    engine::InputField* input = field.Get();
    if (!input) return;
    // Stored as typed; only the ends' spaces go, so a name of spaces counts as no name.
    std::string name = input->text();
    auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? ""
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    ZavPlayerData::SetUsername(FittingName(name));
    input->gameObject()->SetActive(false);
    Refresh();
}

}  // namespace game

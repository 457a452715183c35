#include "game/data/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/UpperCase.h"

namespace game {

std::string LocalizedText::Value() const {
    std::string value = FillArguments(
        LocalizationDatabaseUtility::GetLocalizedValue(key, defaultEnglish), arguments);
    return upperCase ? ToUpperText(value) : value;
}

void LocalizedText::Apply() {
    if (engine::Text* label = GetComponent<engine::Text>()) label->SetText(Value());
}

void LocalizedText::SetArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    Apply();
}

LocalizedText* LocalizedText::Attach(engine::Text* label, const std::string& key,
                                     const std::string& defaultEnglish, bool upperCase) {
    if (!label) return nullptr;
    LocalizedText* localized = label->GetComponent<LocalizedText>();
    if (!localized) localized = label->gameObject()->AddComponent<LocalizedText>();
    localized->key = key;
    localized->defaultEnglish = defaultEnglish;
    localized->upperCase = upperCase;
    // Translated when it starts, once the database is open; English until then.
    label->SetText(upperCase ? ToUpperText(defaultEnglish) : defaultEnglish);
    return localized;
}

}  // namespace game

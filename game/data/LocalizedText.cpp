/*
 * Looks up a label's translated text, writes it to the label and shrinks the font until the text
 * fits. Apply is the hub: Start, SetArguments, SetCount and ApplyEverywhere all end there, and it
 * takes its text from Value and hands the size to FitLabelToWidth. Attach only stores the key and
 * shows English.
 */
#include "game/data/LocalizedText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/UpperCase.h"

namespace game {

// A set count selects the plural lookup, and `arguments` then play no part. Capitals come last, so
// filled-in arguments are raised too.
std::string LocalizedText::Value() const {
    using L = LocalizationDatabaseUtility;
    std::string value = count ? L::GetPluralValue(key, *count, defaultEnglish)
                              : FillArguments(L::GetLocalizedValue(key, defaultEnglish), arguments);
    return upperCase ? ToUpperText(value) : value;
}

void LocalizedText::Apply() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    label->SetText(Value());
    // Recorded once, before the first fit overwrites fontSize. Later fits start from it, so a
    // label shrunk for a long text grows back for a short one.
    if (authoredFontSize_ == 0) authoredFontSize_ = label->fontSize;
    FitLabelToWidth(*label, authoredFontSize_, minFontScale);
}

void FitLabelToWidth(engine::Text& label, int authoredSize, float minScale) {
    label.fontSize = authoredSize;
    engine::RectTransform* rect = label.rectTransform();
    if (!rect || label.wrap) return;
    const float room = rect->width();
    // Rounded up, so the size never drops below the share: 25 at 0.5 stops at 13.
    const int smallest = std::max(1, int(std::ceil(float(authoredSize) * minScale)));
    // Widths grow nearly in proportion to the size; the second pass settles rounding and kerning.
    for (int pass = 0; pass < 3 && label.fontSize > smallest; ++pass) {
        const float width = label.preferredWidth();
        if (width <= room || width <= 0) break;
        const int fitting = int(std::floor(float(label.fontSize) * room / width));
        // Size 40 drawn 500 wide in a room of 400 becomes 32. The `- 1` makes each pass shrink
        // even when rounding would keep the size.
        label.fontSize = std::max(smallest, std::min(label.fontSize - 1, fitting));
    }
}

void LocalizedText::SetArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    Apply();
}

void LocalizedText::SetCount(long long value) {
    count = value;
    Apply();
}

void LocalizedText::ApplyEverywhere() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return;
    for (engine::Scene* scene :
         {running->scenes().activeScene(), running->scenes().persistentScene()})
        if (scene)
            for (LocalizedText* text : scene->FindObjectsOfType<LocalizedText>(true))
                text->Apply();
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

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// Draws `label` no wider than its rectangle: at `authoredSize`, or smaller when it must, down
// to `minScale` of it.
void FitLabelToWidth(engine::Text& label, int authoredSize, float minScale = 0.6f);

// Translates the label on its object when it starts: the text of `key` in the player's
// language, `defaultEnglish` when the key has no row. A text with "{0}", "{1}"... takes its
// `arguments` (a level number, a count), and code that changes them calls SetArguments.
class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
    std::string key;
    std::string defaultEnglish;
    bool upperCase = false;
    std::vector<std::string> arguments;
    // A count the text agrees with: the label shows the row of the count's plural form
    // (`key` + ".one", ".few", ".many" or ".other").
    std::optional<long long> count;
    // A translation longer than the label is drawn smaller, down to this share of the authored
    // size, rather than run past the label's edges.
    float minFontScale = 0.6f;

    void Start() override { Apply(); }
    // Translates the label now.
    void Apply();
    void SetArguments(std::vector<std::string> values);
    void SetCount(long long value);
    // The text the label shows for the current language and arguments.
    std::string Value() const;

    // The label's authored font size (its size before any shrinking).
    int authoredFontSize() const { return authoredFontSize_; }

    // Puts a LocalizedText on the label's object (or reuses its own).
    static LocalizedText* Attach(engine::Text* label, const std::string& key,
                                 const std::string& defaultEnglish, bool upperCase = false);

    // Translates every label of the running scenes again (after the player picks a language).
    static void ApplyEverywhere();

private:
    int authoredFontSize_ = 0;
};

}  // namespace game

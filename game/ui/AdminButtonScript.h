#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the admin settings screen. It remembers in the preference store, under its
// `settingName`, whether it overrides ("Changed"), its choice ("Index") and, on colour rows,
// its colour as HTML hexadecimal without the "#" ("Color").
class AdminButtonScript : public engine::ComponentOf<AdminButtonScript> {
public:
    engine::Ref<engine::GameObject> overrideIcon;
    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Image> fieldImage;  // the swatch: only colour rows have one
    std::string settingName;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> textRect;
    float maxX = 0;  // the caption's right inset without the override icon
    float minX = 0;  // and with it

    void Init();

    bool Changed() const { return changed_; }
    void SetChanged(bool value);
    int Index() const { return index_; }
    void SetIndex(int value);
    const std::string& ColorString() const { return colorString_; }
    void SetColorString(const std::string& value);
    engine::Text* Label() const { return label.Get(); }
    engine::Color Color() const { return color_; }

    // The colour the text spells, shown on the swatch; clear when it spells none.
    engine::Color GetColor();
    void SetColor(const std::string& text);
    void SetColor(const engine::Color& color);

    void ButtonTapped();
    void ResetButtonTapped();
    void InputFieldChanged(engine::InputField* input);

private:
    std::string Key(const char* suffix) const { return settingName + suffix; }

    engine::Color color_{0, 0, 0, 0};
    bool changed_ = false;
    int index_ = 0;
    std::string colorString_;
};

}  // namespace game

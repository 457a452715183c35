/*
 * Keeps one settings row's state in step in three places: its members, the preference store and
 * the widgets that show it. Init loads the stored values, and each setter then updates the member,
 * writes the preference and refreshes its widget, if it has one. Taps and edits go to the
 * AdminSettingsScreen instance, which decides what they mean and calls back into the setters.
 */
#include "game/ui/AdminButtonScript.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/HtmlColor.h"

namespace game {

// Needs settingName to be set, as all the keys are built from it. Loading through the setters also
// refreshes the widgets and writes the values back; the index is taken as stored, without a range
// check.
void AdminButtonScript::Init() {
    engine::Preferences& prefs = engine::Engine::FindOrFallback<engine::Preferences>();
    SetChanged(prefs.GetInt(Key(PrefKeys::kAdminChangedSuffix), 0) == 1);
    index_ = prefs.GetInt(Key(PrefKeys::kAdminIndexSuffix), 0);
    if (fieldImage) SetColorString(prefs.GetString(Key(PrefKeys::kAdminColorSuffix)));
}

void AdminButtonScript::SetChanged(bool value) {
    changed_ = value;
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(Key(PrefKeys::kAdminChangedSuffix),
                                                                 value ? 1 : 0);
    if (engine::GameObject* icon = overrideIcon.Get()) icon->SetActive(value);
    if (engine::RectTransform* rect = textRect.Get()) {
        const engine::Vector2 edge = rect->offsetMax();
        // An offset from the right anchor is negative towards the inside, hence the minus: an
        // inset of 90 becomes -90. The y part is kept.
        rect->SetOffsetMax({value ? -minX : -maxX, edge.y});
    }
}

void AdminButtonScript::SetIndex(int value) {
    index_ = value;
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(Key(PrefKeys::kAdminIndexSuffix),
                                                                 value);
}

void AdminButtonScript::SetColorString(const std::string& value) {
    colorString_ = value;
    engine::Engine::FindOrFallback<engine::Preferences>().SetString(
        Key(PrefKeys::kAdminColorSuffix), value);
    if (engine::InputField* input = field.Get()) input->SetText(value);
    color_ = GetColor();
}

// An unreadable text returns clear but leaves color_ and the swatch as they were; SetColorString
// then stores the returned value in color_.
engine::Color AdminButtonScript::GetColor() {
    if (std::optional<engine::Color> parsed = ParseHtmlColor("#" + colorString_)) {
        color_ = *parsed;
        if (engine::Image* swatch = fieldImage.Get()) swatch->color = *parsed;
        return *parsed;
    }
    // An empty string is no typing mistake, so it is not logged.
    if (!colorString_.empty())
        engine::Debug::LogWarning("Admin row " + settingName + ": \"" + colorString_ +
                                  "\" is not a colour");
    return engine::Color(0, 0, 0, 0);
}

void AdminButtonScript::SetColor(const std::string& text) {
    // The field holds the digits only; a "#" typed out of habit is taken off.
    SetColorString(!text.empty() && text.front() == '#' ? text.substr(1) : text);
    // Goes once more through the colour, so the stored text and the field end up in the form
    // HtmlRgb writes.
    SetColor(GetColor());
}

void AdminButtonScript::SetColor(const engine::Color& color) {
    color_ = color;
    if (engine::Image* swatch = fieldImage.Get()) swatch->color = color;
    SetColorString(HtmlRgb(color));
}

void AdminButtonScript::ButtonTapped() {
    if (AdminSettingsScreen* screen = AdminSettingsScreen::Instance())
        screen->ButtonTapped(this);
    else
        engine::Debug::LogWarning("AdminButtonScript: no admin settings screen");
}

void AdminButtonScript::ResetButtonTapped() {
    SetChanged(false);
}

void AdminButtonScript::InputFieldChanged(engine::InputField* input) {
    if (AdminSettingsScreen* screen = AdminSettingsScreen::Instance())
        screen->InputFieldChanged(input);
    else
        engine::Debug::LogWarning("AdminButtonScript: no admin settings screen");
}

}  // namespace game

#pragma once
#include <array>

#include "game/ui/AdminButtonScript.h"
#include "game/ui/ScreenScript.h"

namespace game {

// A developer screen of rows that override presentation settings; each row remembers its
// override in the preference store. Reached from the settings screen in development builds;
// other components read its rows through Instance().
class AdminSettingsScreen
    : public engine::ComponentOf<AdminSettingsScreen, ScreenScript<AdminSettingsScreen>> {
public:
    engine::Ref<AdminButtonScript> themeButton, coldButton, sandColorButton, topColorButton,
        bottomColorButton, frameColorButton, playerColorButton, enemyColorButton, skinButton,
        UIButton, tutorialButton, qualityButton;

    static constexpr int kHandStates = 3;
    static constexpr int kQualities = 3;

    void SetupScreen() override;
    void Show() override { ScreenScript<AdminSettingsScreen>::Show(); }
    void InitButtons();
    // The twelve rows in the screen's order (missing ones are null).
    std::array<AdminButtonScript*, 12> Rows() const;

    int skinIndex() const;
    void SetSkinIndex(int value);
    int TutIndex() const;
    void SetTutIndex(int value);
    int QualityIndex() const;
    void SetQualityIndex(int value);

    void ButtonTapped(AdminButtonScript* row);
    void ResetButtonTapped(AdminButtonScript* row);
    void InputFieldChanged(engine::InputField* input);
    void ResetAllButtonTapped();
    void PreviousThemeButtonTapped();
    void NextTutorialButtonTapped();
    void PreviousTutorialButtonTapped();
    void NextQualityButtonTapped();
    void PreviousQualityButtonTapped();

    static bool UI_is_turned_off();

private:
    void ShowTutorialLabel();
    void ShowQualityLabel();
};

}  // namespace game

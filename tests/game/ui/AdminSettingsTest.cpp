/*
 * Checks the admin screen's rows from typed or tapped input to what the game does with it. Colour
 * text is first tested against the parser on its own; the other tests start a whole headless game
 * and act on the rows, then read back the row's flag, label, stored preference and the renderer or
 * tutorial hand it drives. A row keeps its changed flag apart from its index and colour, so a
 * reset can drop the one and keep the others. The last test starts the game twice on one data
 * folder to show that rows are stored and applied again at start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ScreenSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "fixtures/game/RestartableGame.h"
#include "game/render/OptimizeFPS.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/HtmlColor.h"
#include "game/ui/TutorialHandScript.h"

using namespace game;
using namespace game::testing;

namespace {

// Looked up afresh on every call, so the restart test reads the second program's screen and not a
// pointer kept from the first.
AdminSettingsScreen* Admin() {
    return AdminSettingsScreen::Instance();
}

// Types into a row's colour field and ends the edit, as a tester does.
void TypeColour(AdminButtonScript* row, const std::string& text) {
    row->field->SetText(text);
    // Raised by hand with the same text, so the row's end-of-edit handling runs without a focused
    // field or a keyboard.
    row->field->onEndEdit.Raise(text);
}

}  // namespace

TEST(HtmlColorTest, ReadsTheFourHexadecimalFormsAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<engine::Color> colour;
    };
    const float h = 136.0f / 255.0f;  // 0x88
    // In the short forms each digit stands for itself twice: the 8 of "#f80" is 88, or 136 of 255,
    // which is why it shares its expected colour with "#FF8800". Forms without an alpha expect
    // alpha 1.
    const Case cases[] = {
        {"#f80", engine::Color(1, h, 0, 1)},
        {"#FF8800", engine::Color(1, h, 0, 1)},
        {"#f808", engine::Color(1, h, 0, h)},
        {"#ff880088", engine::Color(1, h, 0, h)},
        {"#000", engine::Color(0, 0, 0, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF8800", std::nullopt},
        {"#ff 800", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseHtmlColor(c.text);
        // Stops the test when only one side holds a colour, so past the next line both can be
        // read.
        ASSERT_EQ(parsed.has_value(), c.colour.has_value());
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.colour->r, 1e-6);
        EXPECT_NEAR(parsed->g, c.colour->g, 1e-6);
        EXPECT_NEAR(parsed->b, c.colour->b, 1e-6);
        EXPECT_NEAR(parsed->a, c.colour->a, 1e-6);
    }
    EXPECT_EQ(HtmlRgb(engine::Color(1, h, 0, 0.2f)), "FF8800") << "alpha dropped";
}

TEST(AdminSettingsTest, AFreshInstallOverridesNothing) {
    GameHarness game;
    ASSERT_NE(Admin(), nullptr);
    EXPECT_FALSE(Admin()->active) << "it opens only from the settings";
    for (AdminButtonScript* row : Admin()->Rows()) {
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->settingName);
        EXPECT_FALSE(row->Changed());
        EXPECT_FALSE(row->overrideIcon->activeSelf());
        EXPECT_EQ(row->Index(), 0);
        EXPECT_EQ(row->ColorString(), "");
    }
    // Index 0 is "Off" for the hand and "High" for quality. The labels follow the row's index, not
    // the renderer, which starts at Low in a headless game.
    EXPECT_EQ(Admin()->tutorialButton->Label()->text(), "Hand:Off");
    EXPECT_EQ(Admin()->qualityButton->Label()->text(), "QUALITY: High");
    EXPECT_FALSE(AdminSettingsScreen::UI_is_turned_off());
}

TEST(AdminSettingsTest, TypingAColourMarksTheRowOnceAndStoresSixDigits) {
    GameHarness game;
    AdminButtonScript* sand = Admin()->sandColorButton.Get();
    ASSERT_TRUE(sand->field);
    // No leading #: the parser alone refuses "FF8800", so the row has to accept the bare digits
    // itself. The short form is stored written out, as six capitals.
    TypeColour(sand, "f80");
    EXPECT_TRUE(sand->Changed());
    EXPECT_EQ(sand->ColorString(), "FF8800");
    EXPECT_EQ(sand->field->text(), "FF8800");
    EXPECT_EQ(engine::Engine::FindOrFallback<engine::Preferences>().GetString(sand->settingName +
                                                                              "Color"),
              "FF8800");
    EXPECT_EQ(
        engine::Engine::FindOrFallback<engine::Preferences>().GetInt(sand->settingName + "Changed"),
        1);
    EXPECT_NEAR(sand->fieldImage->color.g, 136.0f / 255.0f, 1e-6) << "the swatch shows it";

    // The reset lowers the flag but leaves FF8800 as the row's colour. Typing that colour again is
    // therefore no change, while 0000ff is.
    sand->ResetButtonTapped();
    TypeColour(sand, "FF8800");
    EXPECT_FALSE(sand->Changed()) << "the same colour again changes nothing";
    TypeColour(sand, "0000ff");
    EXPECT_TRUE(sand->Changed());

    AdminButtonScript* top = Admin()->topColorButton.Get();
    // This row has held no colour until now, so text that cannot be read, ending as 000000, still
    // counts as a change.
    TypeColour(top, "not a colour");
    EXPECT_TRUE(top->Changed()) << "clear to black is a change";
    EXPECT_EQ(top->ColorString(), "000000");
}

TEST(AdminSettingsTest, QualityAndHandRowsCycleAndApply) {
    GameHarness game;
    // The headless game starts at Low: each tap of the row's own < and > buttons must reach
    // the renderer, Medium and High too.
    ASSERT_EQ(OptimizeFPS::Instance->quality(), Quality::Low);
    Admin()->Show();
    game.RunSeconds(0.5);
    // Indexes run 0 High, 1 Medium, 2 Low. Next counts down and wraps, 0 to 2 to 1; Previous
    // counts up and wraps, 1 to 2 to 0. Each step starts from the index the step before it left,
    // so their order matters.
    struct Step {
        const char* button;
        int index;
        const char* label;
        Quality quality;
    } steps[] = {
        {"Next", 2, "QUALITY: Low", Quality::Low},
        {"Next", 1, "QUALITY: Medium", Quality::Medium},
        {"Previous", 2, "QUALITY: Low", Quality::Low},
        {"Previous", 0, "QUALITY: High", Quality::High},
        {"Next", 2, "QUALITY: Low", Quality::Low},
        {"Previous", 0, "QUALITY: High", Quality::High},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " to " + step.label);
        engine::GameObject* button = Admin()->qualityButton->gameObject()->FindChild(step.button);
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Click();
        // Holds at index 0 too: coming back to High by tapping is still an override, unlike a row
        // never touched.
        EXPECT_TRUE(Admin()->qualityButton->Changed());
        EXPECT_EQ(Admin()->QualityIndex(), step.index);
        EXPECT_EQ(Admin()->qualityButton->Label()->text(), step.label);
        EXPECT_EQ(OptimizeFPS::Instance->quality(), step.quality);
        // The enum's value is the engine's quality level, a different number from the row's index.
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), int(step.quality));
    }

    // Here Next counts up, Off to Pressed to Always, the opposite way to the quality row.
    Admin()->NextTutorialButtonTapped();
    EXPECT_EQ(Admin()->tutorialButton->Label()->text(), "Hand:Pressed");
    Admin()->NextTutorialButtonTapped();
    EXPECT_EQ(Admin()->tutorialButton->Label()->text(), "Hand:Always");
    EXPECT_EQ(TutorialHandScript::instance->state, TutHandState::Always);
    // Puts the hand on screen first, so the last check shows that going back to Off takes it away.
    TutorialHandScript::instance->Show();
    Admin()->PreviousTutorialButtonTapped();
    Admin()->PreviousTutorialButtonTapped();
    EXPECT_EQ(Admin()->tutorialButton->Label()->text(), "Hand:Off");
    EXPECT_FALSE(TutorialHandScript::instance->visible()) << "Off from the admin screen hides it";

    // A damaged stored index still cycles.
    Admin()->qualityButton->SetIndex(-7);
    // In C++ a remainder keeps the sign of a negative number: -8 % 3 is -2. A bare remainder would
    // leave the index below zero, hence the check for 0 to 2.
    Admin()->NextQualityButtonTapped();
    EXPECT_GE(Admin()->QualityIndex(), 0);
    EXPECT_LT(Admin()->QualityIndex(), 3);
}

TEST(AdminSettingsTest, ResetAllClearsEveryFlagButKeepsIndexesAndColours) {
    GameHarness game;
    for (AdminButtonScript* row : Admin()->Rows())
        Admin()->ButtonTapped(row);
    EXPECT_TRUE(AdminSettingsScreen::UI_is_turned_off());
    // Set before the reset, so that their survival can be seen next to the flags it clears.
    Admin()->SetSkinIndex(3);
    TypeColour(Admin()->frameColorButton.Get(), "123456");
    Admin()->ResetAllButtonTapped();
    for (AdminButtonScript* row : Admin()->Rows())
        EXPECT_FALSE(row->Changed()) << row->settingName;
    EXPECT_EQ(Admin()->skinIndex(), 3);
    EXPECT_EQ(Admin()->frameColorButton->ColorString(), "123456");

    // Flags one scenery colour and one other colour, so the theme change has both kinds to tell
    // apart.
    Admin()->ButtonTapped(Admin()->sandColorButton.Get());
    Admin()->ButtonTapped(Admin()->playerColorButton.Get());
    Admin()->PreviousThemeButtonTapped();
    EXPECT_TRUE(Admin()->themeButton->Changed());
    EXPECT_FALSE(Admin()->sandColorButton->Changed()) << "scenery colours cleared";
    EXPECT_TRUE(Admin()->playerColorButton->Changed()) << "other colours kept";
}

// Everything a row holds survives a restart, and a hand mode left on is on again.
TEST(AdminSettingsTest, RowsAndTheHandModeComeBackAfterARestart) {
    TempDataDir dir("admin-restart");
    {
        // The inner scope ends this program before the second one opens the same folder; the
        // folder itself outlives both.
        RestartableGame program(dir.path);
        Admin()->NextTutorialButtonTapped();
        Admin()->NextTutorialButtonTapped();  // Always
        Admin()->NextQualityButtonTapped();   // Low
        TypeColour(Admin()->enemyColorButton.Get(), "#abc");
    }
    RestartableGame program(dir.path);
    EXPECT_TRUE(Admin()->tutorialButton->Changed());
    EXPECT_EQ(Admin()->TutIndex(), 2);
    EXPECT_EQ(TutorialHandScript::instance->state, TutHandState::Always);
    EXPECT_EQ(Admin()->tutorialButton->Label()->text(), "Hand:Always");
    // An untouched row reads High, so Low can only come from the stored index.
    EXPECT_EQ(Admin()->qualityButton->Label()->text(), "QUALITY: Low");
    EXPECT_EQ(OptimizeFPS::Instance->quality(), Quality::Low);
    EXPECT_EQ(Admin()->enemyColorButton->ColorString(), "AABBCC") << "a typed # is taken off";
}

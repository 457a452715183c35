/*
 * Connects the rows of stored overrides with the components they control. Setup initialises the
 * rows first, then applies a remembered hand state and writes the two captions that show a choice.
 * Later taps mark a row as changed and, for the hand and the quality, pass the new index to the
 * row, the live component and the caption together. Rows may be missing, so each access checks for
 * null.
 */
#include "game/ui/AdminSettingsScreen.h"

#include <glm/gtx/norm.hpp>

#include "game/render/OptimizeFPS.h"
#include "game/ui/TutorialHandScript.h"

namespace game {

namespace {

// Colours closer than this (squared, over red, green, blue and alpha) count as the same.
constexpr float kSameColorSquared = 9.99999944e-11f;

// A stored index from an older or damaged preference file may be out of range.
int Wrap(int value, int count) {
    // In C++ the remainder of a negative number is negative or zero, so the count is added and the
    // remainder taken again: with a count of 3, -1 gives -1, then 2, and 2 stays 2.
    return ((value % count) + count) % count;
}

}  // namespace

std::array<AdminButtonScript*, 12> AdminSettingsScreen::Rows() const {
    return {themeButton.Get(),       coldButton.Get(),        sandColorButton.Get(),
            topColorButton.Get(),    bottomColorButton.Get(), frameColorButton.Get(),
            playerColorButton.Get(), enemyColorButton.Get(),  skinButton.Get(),
            UIButton.Get(),          tutorialButton.Get(),    qualityButton.Get()};
}

void AdminSettingsScreen::SetupScreen() {
    ScreenScript<AdminSettingsScreen>::SetupScreen();
    // A screen that is not the current instance stops here, so it cannot change the shared hand's
    // state.
    if (Instance() != this) return;
    // Has to come before the index and the changed flag are read below.
    InitButtons();
    // A tester who left the hand on expects it on at the next start.
    if (AdminButtonScript* row = tutorialButton.Get(); row && row->Changed()) {
        if (TutorialHandScript* hand = TutorialHandScript::instance.Get())
            hand->state = TutHandState(Wrap(row->Index(), kHandStates));
    }
    ShowTutorialLabel();
    ShowQualityLabel();
}

// An empty slot only logs a warning, and the rows after it are still initialised.
void AdminSettingsScreen::InitButtons() {
    for (AdminButtonScript* row : Rows()) {
        if (row)
            row->Init();
        else
            engine::Debug::LogWarning("AdminSettingsScreen: a row is missing");
    }
}

int AdminSettingsScreen::skinIndex() const {
    AdminButtonScript* row = skinButton.Get();
    return row ? row->Index() : 0;
}

void AdminSettingsScreen::SetSkinIndex(int value) {
    if (AdminButtonScript* row = skinButton.Get()) row->SetIndex(value);
}

int AdminSettingsScreen::TutIndex() const {
    AdminButtonScript* row = tutorialButton.Get();
    return row ? row->Index() : 0;
}

// The value is cast to a hand state as it is, so callers pass 0 to 2; the step methods wrap it
// first. Turning the hand off also hides it at once. The caption comes last because it reads the
// index back from the row.
void AdminSettingsScreen::SetTutIndex(int value) {
    if (AdminButtonScript* row = tutorialButton.Get()) row->SetIndex(value);
    if (TutorialHandScript* hand = TutorialHandScript::instance.Get()) {
        hand->state = TutHandState(value);
        if (hand->state == TutHandState::Off) hand->Hide();
    } else {
        engine::Debug::LogWarning("AdminSettingsScreen: no tutorial hand");
    }
    ShowTutorialLabel();
}

void AdminSettingsScreen::ShowTutorialLabel() {
    AdminButtonScript* row = tutorialButton.Get();
    // Wrapped because the index may come straight from the store: 5 shows the name of state 2.
    if (engine::Text* caption = row ? row->Label() : nullptr)
        caption->SetText(std::string("Hand:") +
                         TutHandStateName(TutHandState(Wrap(row->Index(), kHandStates))));
}

int AdminSettingsScreen::QualityIndex() const {
    AdminButtonScript* row = qualityButton.Get();
    return row ? row->Index() : 0;
}

// Like the hand's setter, this expects an index already wrapped to 0 to 2, since the quality
// component gets it unchanged.
void AdminSettingsScreen::SetQualityIndex(int value) {
    if (AdminButtonScript* row = qualityButton.Get()) row->SetIndex(value);
    ShowQualityLabel();
    if (OptimizeFPS* quality = OptimizeFPS::Instance.Get())
        quality->UpdateForQuality(value);
    else
        engine::Debug::LogWarning("AdminSettingsScreen: no quality component");
}

void AdminSettingsScreen::ShowQualityLabel() {
    AdminButtonScript* row = qualityButton.Get();
    if (engine::Text* caption = row ? row->Label() : nullptr)
        caption->SetText(std::string("QUALITY: ") +
                         QualityName(Quality(Wrap(row->Index(), kQualities))));
}

void AdminSettingsScreen::ButtonTapped(AdminButtonScript* row) {
    if (row) row->SetChanged(!row->Changed());
}

void AdminSettingsScreen::ResetButtonTapped(AdminButtonScript* row) {
    if (row) row->SetChanged(false);
}

void AdminSettingsScreen::InputFieldChanged(engine::InputField* input) {
    engine::GameObject* parent = input ? input->gameObject()->parent() : nullptr;
    // The row is looked up on the field's direct parent, so a field nested any deeper is not
    // recognised.
    AdminButtonScript* row = parent ? parent->GetComponent<AdminButtonScript>() : nullptr;
    if (!row) {
        engine::Debug::LogWarning("AdminSettingsScreen: a colour field outside a row");
        return;
    }
    // Copied before SetColor replaces it; the comparison below needs the old value.
    const engine::Color before = row->Color();
    row->SetColor(input->text());
    if (row->Changed()) return;
    const engine::Color after = row->Color();
    // Entering the same colour again does not count as an override. A single step of 1/255 in one
    // channel gives about 0.000015 squared, far over the limit, and marks the row.
    if (glm::length2(glm::vec4(after.r - before.r, after.g - before.g, after.b - before.b,
                               after.a - before.a)) >= kSameColorSquared)
        row->SetChanged(true);
}

void AdminSettingsScreen::ResetAllButtonTapped() {
    for (AdminButtonScript* row : Rows())
        if (row) row->SetChanged(false);
}

// Overriding the theme drops the overrides of the sand, top, bottom and frame colours; the player
// and enemy colours are left alone.
void AdminSettingsScreen::PreviousThemeButtonTapped() {
    if (AdminButtonScript* row = themeButton.Get()) row->SetChanged(true);
    for (AdminButtonScript* row : {sandColorButton.Get(), topColorButton.Get(),
                                   bottomColorButton.Get(), frameColorButton.Get()})
        if (row) row->SetChanged(false);
}

void AdminSettingsScreen::NextTutorialButtonTapped() {
    if (AdminButtonScript* row = tutorialButton.Get()) row->SetChanged(true);
    SetTutIndex(Wrap(TutIndex() + 1, kHandStates));
}

// From state 0 the step gives -1, which wraps to 2.
void AdminSettingsScreen::PreviousTutorialButtonTapped() {
    if (AdminButtonScript* row = tutorialButton.Get()) row->SetChanged(true);
    SetTutIndex(Wrap(TutIndex() - 1, kHandStates));
}

void AdminSettingsScreen::NextQualityButtonTapped() {
    if (AdminButtonScript* row = qualityButton.Get()) row->SetChanged(true);
    // With three qualities, adding 2 is the same as going back one: 0, 2, 1, 0. That holds only
    // while kQualities is 3.
    SetQualityIndex(Wrap(QualityIndex() + 2, kQualities));
}

void AdminSettingsScreen::PreviousQualityButtonTapped() {
    if (AdminButtonScript* row = qualityButton.Get()) row->SetChanged(true);
    // The opposite direction: 0, 1, 2, 0.
    SetQualityIndex(Wrap(QualityIndex() + 1, kQualities));
}

// The row's changed flag is itself the switch, and its index is not read. Without a screen or a
// row the answer is false, so the UI counts as on.
bool AdminSettingsScreen::UI_is_turned_off() {
    AdminSettingsScreen* screen = Instance();
    AdminButtonScript* row = screen ? screen->UIButton.Get() : nullptr;
    return row && row->Changed();
}

}  // namespace game

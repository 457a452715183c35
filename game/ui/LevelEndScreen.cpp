/*
 * Fills in the end-of-level card from the game state and sends the player on from it. Show() picks
 * the view, colours the stars and sets the dots after a win, and schedules ShowLabel(), which
 * brings up the prompt a second later. ShowLabel() and ClickContinue() read the state afresh, so
 * they follow it as it is at that moment.
 */
#include "game/ui/LevelEndScreen.h"

#include <algorithm>
#include "game/data/LocalizedText.h"

#include "game/flow/LevelManager.h"
#include "game/levels/LevelData.h"

namespace game {

namespace {
GameState CurrentState() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    return game ? game->State() : GameState::None;
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.Get()) o->SetActive(value);
}
// Puts the title back in the player's language (a label without a key shows the English).
void ShowTitle(const engine::Ref<engine::Text>& label, const char* key, const char* english) {
    engine::Text* text = label.Get();
    if (!text) return;
    LocalizedText* localized = text->GetComponent<LocalizedText>();
    if (!localized) localized = LocalizedText::Attach(text, key, english, true);
    localized->Apply();
}
}  // namespace

void LevelEndScreen::Show() {
    const GameState state = CurrentState();
    // Both prompts are hidden before the screen appears, so one left from the last level cannot be
    // seen during the delay.
    SetActive(tapLabel, false);
    SetActive(failButtons, false);
    ScreenScript<LevelEndScreen>::Show();
    // Any state other than LevelWon, None included, gets the fail view.
    const bool won = state == GameState::LevelWon;
    if (won)
        ShowTitle(levelWinMessageLabel, kWinMessageKey, kWinMessage);
    else
        ShowTitle(levelFailMessageLabel, kFailMessageKey, kFailMessage);
    SetActive(WinView, won);
    SetActive(FailView, !won);
    LevelManager* levels = LevelManager::Instance.Get();
    const LevelData* level = levels ? levels->CurrentLevel : nullptr;
    if (won && level) {
        const int earned = levels->EarnedStars();
        // With two stars earned, indexes 0 and 1 are bright and index 2 is dim.
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (engine::Image* star = stars[i].Get())
                star->color = static_cast<int>(i) < earned ? starEarnedColor : starDimColor;
        const std::vector<BallType> colours = PlayedBallColours(*level);
        for (auto& [colour, dot] : colourDots)
            SetActive(dot, std::find(colours.begin(), colours.end(), colour) != colours.end());
    }
    Invoke("ShowLabel", kLabelDelaySeconds, [this] { ShowLabel(); });
}

int LevelEndScreen::StarsFor(int movesLeft, int maxMoves) {
    return LevelManager::StarsFor(movesLeft, maxMoves);
}

void LevelEndScreen::ShowLabel() {
    // A loss without `failButtons` falls back to the tap label, so there is still a prompt to go
    // on.
    const bool failed = CurrentState() == GameState::LevelFailed && failButtons;
    SetActive(tapLabel, !failed);
    SetActive(failButtons, failed);
}

void LevelEndScreen::ClickContinue() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game) {
        engine::Debug::LogWarning("LevelEndScreen: no game manager to continue with");
        return;
    }
    if (game->State() == GameState::LevelFailed)
        game->RestartLevel();
    else
        game->LoadNextLevel();
}

}  // namespace game

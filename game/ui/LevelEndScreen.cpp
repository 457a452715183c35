#include "game/ui/LevelEndScreen.h"

#include "game/data/LocalizedText.h"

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
    SetActive(tapLabel, false);
    ScreenScript<LevelEndScreen>::Show();
    const bool won = state == GameState::LevelWon;
    if (won)
        ShowTitle(levelWinMessageLabel, kWinMessageKey, kWinMessage);
    else
        ShowTitle(levelFailMessageLabel, kFailMessageKey, kFailMessage);
    SetActive(WinView, won);
    SetActive(FailView, !won);
    Invoke("ShowLabel", kLabelDelaySeconds, [this] { ShowLabel(); });
}

void LevelEndScreen::ShowLabel() {
    SetActive(tapLabel, true);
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

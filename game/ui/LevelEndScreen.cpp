#include "game/ui/LevelEndScreen.h"

namespace game {

namespace {
GameState CurrentState() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    return game ? game->State() : GameState::None;
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.Get()) o->SetActive(value);
}
}  // namespace

void LevelEndScreen::Show() {
    const GameState state = CurrentState();
    SetActive(tapLabel, false);
    ScreenScript<LevelEndScreen>::Show();
    const bool won = state == GameState::LevelWon;
    if (won) {
        if (engine::Text* label = levelWinMessageLabel.Get()) label->SetText(kWinMessage);
    } else {
        if (engine::Text* label = levelFailMessageLabel.Get()) label->SetText(kFailMessage);
    }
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

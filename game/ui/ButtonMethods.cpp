#include "game/ui/ButtonMethods.h"

#include "engine/core/Debug.h"
#include "game/core/ZavGameManager.h"

namespace game {

namespace {
ZavGameManager* Game(const char* button) {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game)
        engine::Debug::LogWarning(std::string("ButtonMethods: no game manager for ") + button);
    return game;
}
}  // namespace

void ButtonMethods::OnClickLoadMainMenu() {
    if (ZavGameManager* game = Game("OnClickLoadMainMenu")) game->GoToMainMenu();
}

void ButtonMethods::OnClickStartLevel() {
    if (ZavGameManager* game = Game("OnClickStartLevel")) game->StartLevel();
}

void ButtonMethods::OnClickResetLevel() {
    if (ZavGameManager* game = Game("OnClickResetLevel")) game->RestartLevel();
}

void ButtonMethods::OnClickCloseSettings() {
    if (ZavGameManager* game = Game("OnClickCloseSettings")) game->SetState(game->lastState);
}

void ButtonMethods::OnClickInstantRestartLevel() {
    if (ZavGameManager* game = Game("OnClickInstantRestartLevel")) {
        game->RestartLevel();
        game->StartLevel();
    }
}

}  // namespace game

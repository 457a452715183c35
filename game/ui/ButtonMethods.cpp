#include "game/ui/ButtonMethods.h"

#include "engine/core/Debug.h"
#include "game/core/ZavGameManager.h"
#include "game/popups/LeaveLevelPopup.h"
#include "game/popups/PopupCanvas.h"
#include "game/popups/PopupManager.h"
#include "game/ui/SettingsScreen.h"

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

void ButtonMethods::OnClickLeaveLevel() {
    ZavGameManager* game = Game("OnClickLeaveLevel");
    if (!game) return;
    PopupManager* popups = PopupManager::Instance.Get();
    LeaveLevelPopup* ask = popups && game->State() == GameState::Playing
                               ? popups->GetPopup<LeaveLevelPopup>()
                               : nullptr;
    // One question at a time: a second tap on Home while it is asked changes nothing.
    if (ask && PopupCanvas::TopPopup() && PopupCanvas::TopPopup()->GetComponent<LeaveLevelPopup>())
        return;
    if (!ask || !ask->ShowPopup({[] {
            if (ZavGameManager* g = ZavGameManager::Instance.Get()) g->GoToMainMenu();
        }}))
        game->GoToMainMenu();
}

void ButtonMethods::OnClickStartLevel() {
    if (ZavGameManager* game = Game("OnClickStartLevel")) game->StartLevel();
}

void ButtonMethods::OnClickResetLevel() {
    if (ZavGameManager* game = Game("OnClickResetLevel")) game->RestartLevel();
}

void ButtonMethods::OnClickOpenSettings() {
    if (SettingsScreen* settings = SettingsScreen::Instance())
        settings->Show();
    else
        engine::Debug::LogWarning("ButtonMethods: no settings screen to open");
}

// Going back to the last state would dead-end (opened from the first menu it is None, and no
// screen shows): closing hides the settings and leaves the screen under them as it was.
void ButtonMethods::OnClickCloseSettings() {
    if (SettingsScreen* settings = SettingsScreen::Instance()) settings->Close();
}

void ButtonMethods::OnClickInstantRestartLevel() {
    if (ZavGameManager* game = Game("OnClickInstantRestartLevel")) {
        game->RestartLevel();
        game->StartLevel();
    }
}

}  // namespace game

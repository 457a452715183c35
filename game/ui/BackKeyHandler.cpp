/*
 * Turns one key press into one action. Update checks for the press each frame and calls Back,
 * which goes through the open layers from the top and returns at the first one it closes, so the
 * layers beneath stay open.
 */
#include "game/ui/BackKeyHandler.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/core/ZavGameManager.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupCanvas.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/SettingsScreen.h"

namespace game {

void BackKeyHandler::Update() {
    // Escape also ends typing in a text field; that press is the field's.
    engine::Input* input = engine::Engine::Find<engine::Input>();
    if (input && input->textInputActive()) return;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Back();
}

void BackKeyHandler::Back() {
    if (PopupBase* popup = PopupCanvas::TopPopup()) {
        popup->Hide();
        return;
    }
    if (AdminSettingsScreen* admin = AdminSettingsScreen::Instance(); admin && admin->active) {
        admin->Hide();
        return;
    }
    SettingsScreen* settings = SettingsScreen::Instance();
    if (settings && settings->active) {
        settings->Close();
        return;
    }
    // Reached only when no popup, admin screen or settings screen is open; states other than play
    // and the start screen ignore the key.
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game) return;
    if (game->State() == GameState::Playing) {
        if (settings) settings->Show();
    } else if (game->State() == GameState::MainMenu && quitsOnStartScreen) {
        if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->RequestQuit();
    }
}

}  // namespace game

/*
 * Connects the two buttons to hiding and leaving, and watches the game state each frame so that
 * the question closes by itself when play ends.
 */
#include "game/popups/LeaveLevelPopup.h"

#include "game/core/ZavGameManager.h"

namespace game {

void LeaveLevelPopup::Awake() {
    PopupBase::Awake();
    if (engine::Button* stay = stayButton.Get()) Listen(stay->onClick, [this] { Hide(); });
    if (engine::Button* leave = leaveButton.Get())
        Listen(leave->onClick, [this] { OnLeaveClicked(); });
}

void LeaveLevelPopup::OnDestroy() {
    PopupBase::OnDestroy();
    StopListening();
    // Lets go of whatever the callback captured.
    parameters.OnLeave = nullptr;
}

void LeaveLevelPopup::RemapReferences(const engine::ObjectRemap& remap) {
    PopupBase::RemapReferences(remap);
    remap.Remap(stayButton);
    remap.Remap(leaveButton);
}

void LeaveLevelPopup::Update() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    // The `hiding()` test keeps Hide from being called again on each frame of the closing.
    if (active && !hiding() && (!game || game->State() != GameState::Playing)) Hide();
}

void LeaveLevelPopup::OnLeaveClicked() {
    if (hiding()) return;
    Hide();
    // Moved out and cleared before the call, so the callback can run no more than once, even if it
    // comes back to this popup.
    std::function<void()> leave = std::move(parameters.OnLeave);
    parameters.OnLeave = nullptr;
    if (leave) leave();
}

}  // namespace game

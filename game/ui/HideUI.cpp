/*
 * Applies the admin screen's UI switch to this object's canvas group at level start, so a change
 * made during a level shows at the next one.
 */
#include "game/ui/HideUI.h"

#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ZavGameManager.h"
#include "game/ui/AdminSettingsScreen.h"

namespace game {

void HideUI::Awake() {
    Listen(ZavGameManager::OnLevelStart, &HideUI::SetupUI);
}

void HideUI::SetupUI() {
    // Looked up anew at each level start, so a reference assigned beforehand is replaced.
    canvasGroup = GetComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        engine::Debug::LogWarning("HideUI: no canvas group on " + DisplayText());
        return;
    }
    if (!AdminSettingsScreen::Instance()) return;
    const bool hidden = AdminSettingsScreen::UI_is_turned_off();
    group->alpha = hidden ? 0.0f : 1.0f;
    // An invisible button must not take taps meant for the field.
    group->interactable = !hidden;
    group->blocksRaycasts = !hidden;
}

}  // namespace game

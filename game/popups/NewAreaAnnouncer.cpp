/*
 * Watches for a won level that ends an area and, after a short delay, shows the popup for the next
 * one. The win handler decides whether there is something to announce, and the delayed step checks
 * the state again before showing. The highest area announced is kept in the preferences, which is
 * what stops repeats.
 */
#include "game/popups/NewAreaAnnouncer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/popups/NewAreaPopup.h"
#include "game/popups/PopupManager.h"

namespace game {
namespace {
const char* const kAreaNamesEnglish[NewAreaAnnouncer::kNamedAreas] = {
    "Sunny Meadow", "Coral Reef", "Candy Hills", "Frozen Peaks", "Desert Dunes", "Starry Sky"};
}

void NewAreaAnnouncer::Start() {
    Listen(ZavGameManager::OnGameStateChanged, &NewAreaAnnouncer::StateChanged);
}

int NewAreaAnnouncer::AreaOfLevel(int level) {
    // Levels 1 to 10 give 0 and 11 to 20 give 1; without the - 1, level 10 would already count as
    // the next area.
    return level < 1 ? 0 : (level - 1) / kLevelsPerArea;
}

std::string NewAreaAnnouncer::AreaName(int area) {
    // The second remainder keeps negative input in range: 6 gives 0, 7 gives 1 and -1 gives 5.
    const int named = ((area % kNamedAreas) + kNamedAreas) % kNamedAreas;
    return LocalizationDatabaseUtility::GetLocalizedValue("Area" + std::to_string(named + 1),
                                                          kAreaNamesEnglish[named]);
}

void NewAreaAnnouncer::StateChanged(GameState state) {
    // A replay opens no new area.
    if (state != GameState::LevelWon || ZavPlayerData::isReplay()) return;
    // The win is announced before the level number moves on: this is the level just won.
    const int won = ZavPlayerData::level();
    // After level 10, level 11 lies in area 1 and not 0, so the code goes on; after level 9 both
    // are 0 and it stops.
    const int next = AreaOfLevel(won + 1);
    if (next == AreaOfLevel(won)) return;
    if (next <=
        engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kNewAreaShown, 0))
        return;
    // Leaves at most one announcement waiting.
    CancelInvoke("Announce");
    Invoke("Announce", delaySeconds, [this, next] { Announce(next); });
}

void NewAreaAnnouncer::Announce(int area) {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game || game->State() != GameState::LevelWon) return;  // the player already moved on
    PopupManager* popups = PopupManager::Instance.Get();
    NewAreaPopup* popup = popups ? popups->GetPopup<NewAreaPopup>() : nullptr;
    if (!popup) {
        engine::Debug::LogWarning("NewAreaAnnouncer: no new-area popup to show");
        return;
    }
    if (!popup->ShowPopup({area % kNamedAreas, AreaName(area)})) return;
    // Saved after ShowPopup has accepted, so a popup that was refused is not recorded as shown.
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(PrefKeys::kNewAreaShown, area);
    engine::Debug::Log("New area " + std::to_string(area + 1) + " announced");
}

}  // namespace game

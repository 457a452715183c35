#include "game/ui/GameScreen.h"

#include <string>
#include <vector>

#include "game/core/ZavPlayerData.h"
#include "game/data/LocalizedText.h"
#include "game/flow/GoalCounterController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MoveCounter.h"

namespace game {

namespace {
const LevelData* CurrentLevel() {
    LevelManager* levels = LevelManager::Instance.Get();
    return levels ? levels->CurrentLevel : nullptr;
}
}  // namespace

void GameScreen::Start() {
    Listen(ZavGameManager::OnLevelStart, &GameScreen::LevelStarted);
    Listen(LevelManager::OnMoveConsumed, &GameScreen::UpdateMoveCounter);
}

void GameScreen::LevelStarted() {
    const LevelData* level = CurrentLevel();
    GoalCounterController* counter = counterController.Get();
    if (!level || !counter) {
        engine::Debug::LogWarning("GameScreen: no current level or goal counter at level start");
        return;
    }
    counter->Setup(GoalCounterController::Parameters(level->collectBoxDatas));
    counter->LevelStartAnimation();
    // A restart from the HUD itself changes no state, so no Show() would put the new level's
    // moves and number up: they are put up here.
    if (active) ShowLevel();
}

void GameScreen::UpdateMoveCounter(int moveCount) {
    if (game::MoveCounter* counter = MoveCounter.Get()) counter->Setup({moveCount, true});
}

void GameScreen::Show() {
    ShowLevel();
    ScreenScript<GameScreen>::Show();
}

void GameScreen::ShowLevel() {
    if (game::MoveCounter* counter = MoveCounter.Get()) {
        if (const LevelData* level = CurrentLevel())
            counter->Setup({level->MaxMoves, false});
        else
            engine::Debug::LogWarning("GameScreen: shown before any level has started");
    }
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (engine::GameObject* home = homeButton.Get())
        home->SetActive(game && game->State() == GameState::Playing);
    if (engine::Text* label = levelLabel.Get()) {
        const std::string number = std::to_string(ZavPlayerData::level());
        if (auto* localized = label->GetComponent<LocalizedText>())
            localized->SetArguments({number});
        else
            label->SetText("Level " + number);
    }
    if (engine::Text* title = levelTitleLabel.Get()) {
        const LevelData* level = CurrentLevel();
        const std::string text = level ? level->title : std::string();
        title->SetText(text);
        title->gameObject()->SetActive(!text.empty());
    }
}

void GameScreen::Hide() {
    if (engine::RectTransform* root = overlay.Get()) {
        std::vector<engine::Ref<engine::GameObject>> children;
        for (const auto& child : root->gameObject()->children())
            children.emplace_back(child.get());
        for (auto& child : children)
            engine::Destroy(child.Get());
    }
    ScreenScript<GameScreen>::Hide();
}

}  // namespace game

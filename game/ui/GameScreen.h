#pragma once
#include <functional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenScript.h"

namespace game {

class GoalCounterController;
class MoveCounter;
class TutorialHandScript;

// The HUD while a level is played: level number, goal icons, moves left and the home button.
// Objects created during play go under `overlay` and are cleared whenever the screen hides.
class GameScreen : public engine::ComponentOf<GameScreen, ScreenScript<GameScreen>> {
public:
    engine::Ref<engine::RectTransform> overlay;
    engine::Ref<engine::RectTransform> canvas;  // layout reference only
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::Text> levelTitleLabel;  // the level's own name, under its number
    engine::Ref<engine::Text> tapLabel;         // layout reference only
    engine::Ref<engine::Text> coinsLabel;       // layout reference only
    engine::Ref<engine::GameObject> homeButton;
    engine::Ref<TutorialHandScript> tutorialHand;   // the hand comes with the tutorial
    engine::Ref<engine::RectTransform> canvasRect;  // layout reference only
    engine::Ref<game::MoveCounter> MoveCounter;
    // The caption of the moves slot: "Moves", or "Time" on a Blitz level.
    engine::Ref<engine::Text> moveCaptionLabel;
    engine::Ref<GoalCounterController> counterController;

    void Start() override;
    void Show() override;
    void Hide() override;

    void LevelStarted();
    void UpdateMoveCounter(int moveCount);
    void UpdateClock(int secondsLeft);
    // The banner that opens a Blitz level, and how long it stays.
    void AnnounceBlitz();
    static constexpr float kBlitzBannerSeconds = 2.5f;

    // The hand's loop over the field: press at `tutorialStart`, drag through `tutorialMiddle`
    // to `tutorialEnd`, let go; `tutorialPoints` (when set) puts the three points anew for
    // every cycle, so the hand follows a heap that moves.
    void ShowTutorial();
    void HideTutorial();
    std::function<bool(engine::Vector3& start, engine::Vector3& middle, engine::Vector3& end)>
        tutorialPoints;

    // The level's title line in the player's language (again after a language change).
    void ShowLevelTitle();

private:
    engine::Sequence Tutorial_CR();
    // Moves, home button and level number, as Show() puts them up.
    void ShowLevel();
    void ShowMoveCaption(bool clock);
};

// A level's title in the player's language (as written when the texts have no row for it).
std::string LevelTitleText(const std::string& title);

}  // namespace game

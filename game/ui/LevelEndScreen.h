#pragma once
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/BallType.h"
#include "game/ui/ScreenScript.h"

namespace game {

// The end of a level: the win view or the fail view. A second later a win offers a tap to go
// on to the next level, a loss its retry and home buttons.
class LevelEndScreen : public engine::ComponentOf<LevelEndScreen, ScreenScript<LevelEndScreen>> {
public:
    engine::Ref<engine::GameObject> tapLabel;     // after a win: tap anywhere to go on
    engine::Ref<engine::GameObject> failButtons;  // after a loss: retry, or home
    engine::Ref<engine::Text> levelFailMessageLabel;
    engine::Ref<engine::GameObject> FailView;
    engine::Ref<engine::Text> levelWinMessageLabel;
    engine::Ref<engine::GameObject> WinView;

    // The win card's stars, left to right; those not earned show dim.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color starEarnedColor{1, 0.82f, 0.2f, 1};
    engine::Color starDimColor{1, 1, 1, 0.16f};
    // One dot per ball colour; the win card shows those the level was played with.
    std::vector<std::pair<BallType, engine::Ref<engine::GameObject>>> colourDots;

    static constexpr float kLabelDelaySeconds = 1.0f;
    // Stars for a win with `movesLeft` of `maxMoves` left: three for a win with at least half
    // the moves to spare, two with at least a fifth, one otherwise.
    static int StarsFor(int movesLeft, int maxMoves);
    static constexpr const char* kWinMessage = "Level completed";
    static constexpr const char* kFailMessage = "No more moves";
    static constexpr const char* kWinMessageKey = "LevelCompleted";
    static constexpr const char* kFailMessageKey = "NoMoreMoves";

    void Show() override;
    void ShowLabel();
    void ClickContinue();
};

}  // namespace game

#pragma once
#include "engine/ui/Text.h"
#include "game/ui/ScreenScript.h"

namespace game {

// The end of a level: the win view or the fail view, then a prompt to continue, which moves on
// to the next level after a win and plays the same level again after a loss.
class LevelEndScreen : public engine::ComponentOf<LevelEndScreen, ScreenScript<LevelEndScreen>> {
public:
    engine::Ref<engine::GameObject> tapLabel;
    engine::Ref<engine::Text> levelFailMessageLabel;
    engine::Ref<engine::GameObject> FailView;
    engine::Ref<engine::Text> levelWinMessageLabel;
    engine::Ref<engine::GameObject> WinView;

    static constexpr float kLabelDelaySeconds = 1.0f;
    static constexpr const char* kWinMessage = "Level completed";
    static constexpr const char* kFailMessage = "No more moves";
    static constexpr const char* kWinMessageKey = "LevelCompleted";
    static constexpr const char* kFailMessageKey = "NoMoreMoves";

    void Show() override;
    void ShowLabel();
    void ClickContinue();
};

}  // namespace game

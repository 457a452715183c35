#pragma once
#include "game/ui/ScreenScript.h"

namespace game {

// A plain screen for a lost level: a message and, after a second, a prompt to go on.
class LevelFailedScreen
    : public engine::ComponentOf<LevelFailedScreen, ScreenScript<LevelFailedScreen>> {
public:
    engine::Ref<engine::GameObject> tapLabel;

    static constexpr float kLabelDelaySeconds = 1.0f;

    void Show() override;
    void ShowLabel();
};

}  // namespace game

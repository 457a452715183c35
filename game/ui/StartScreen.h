#pragma once
#include "game/ui/ScreenScript.h"

namespace game {

// The title screen of the main menu; its tap prompt appears a second after it shows.
class StartScreen : public engine::ComponentOf<StartScreen, ScreenScript<StartScreen>> {
public:
    engine::Ref<engine::GameObject> tapLabel;

    static constexpr float kLabelDelaySeconds = 1.0f;

    void Show() override;
    void ShowLabel();
};

}  // namespace game

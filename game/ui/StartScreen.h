#pragma once
#include "game/ui/LevelMap.h"
#include "game/ui/ScreenScript.h"

namespace game {

// The main menu: the map of levels and the Play button, which appears a second after it shows.
class StartScreen : public engine::ComponentOf<StartScreen, ScreenScript<StartScreen>> {
public:
    engine::Ref<engine::GameObject> tapLabel;  // the Play button
    engine::Ref<LevelMap> map;

    static constexpr float kLabelDelaySeconds = 1.0f;

    void Show() override;
    void Hide() override;
    void LateUpdate() override;
    void ShowLabel();
};

}  // namespace game

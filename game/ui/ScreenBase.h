#pragma once
#include "engine/core/Component.h"

namespace game {

// What every full-screen panel of the game has in common: it registers itself once the game
// manager has set up the managers.
class ScreenBase : public engine::Component {
public:
    virtual void SetupScreen() = 0;
};

}  // namespace game

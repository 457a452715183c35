#pragma once
#include "engine/core/Component.h"

namespace game {

// A long-lived service of the game, set up by the game manager's walk over the managers root.
class ManagerBase : public engine::Component {
public:
    virtual void SetupManager() = 0;
};

}  // namespace game

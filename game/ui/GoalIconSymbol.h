#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

// The symbol of a goal's colour over its icon, while the colour symbols are switched on. It
// sits on the goal icon with its own "Symbol" picture child (found by name, so copies of the
// template find their own).
class GoalIconSymbol : public engine::ComponentOf<GoalIconSymbol> {
public:
    static constexpr int kPixels = 96;
    void LateUpdate() override;
    engine::Image* symbol() const;

private:
    int shownIndex_ = -1;
};

}  // namespace game

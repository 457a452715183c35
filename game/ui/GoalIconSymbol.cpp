/*
 * Each frame, after the normal updates, shows or hides a goal icon's colour symbol to match the
 * switch and the goal's type.
 */
#include "game/ui/GoalIconSymbol.h"

#include "game/core/ColorSymbols.h"
#include "game/flow/GoalIconDisplay.h"
#include "game/widgets/GameIcons.h"

namespace game {

engine::Image* GoalIconSymbol::symbol() const {
    engine::GameObject* child = gameObject()->FindChild("Symbol");
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

void GoalIconSymbol::LateUpdate() {
    engine::Image* picture = symbol();
    const GoalIconDisplay* goal = GetComponent<GoalIconDisplay>();
    if (!picture || !goal) return;
    const int index = int(goal->parameters.Type);
    const bool show = ColorSymbols::On() && index < GameIcons::kSymbolCount;
    picture->gameObject()->SetActive(show);
    // The index is kept while the symbol is hidden, so switching it back on fetches a sprite only
    // if the goal changed.
    if (show && index != shownIndex_) {
        shownIndex_ = index;
        picture->sprite = GameIcons::ColorSymbol(index, kPixels);
    }
}

}  // namespace game

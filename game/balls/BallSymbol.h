#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/BallType.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Draws the symbol of a colour over a ball (facing the camera, whichever way the ball rolls) or
// over a box's icon, while the colour symbols are switched on. The symbol object is made the
// first time it is needed, so a game that never switches them on pays nothing for them.
class BallSymbol : public engine::ComponentOf<BallSymbol> {
public:
    // The symbol's width as a share of the ball (or the box icon).
    float size = 0.62f;
    static constexpr int kPixels = 64;

    void LateUpdate() override;
    // The colour shown now (for a box taking any colour there is none).
    bool ShownType(BallType& type) const;
    engine::SpriteRenderer* symbol() const { return renderer_.Get(); }

private:
    engine::SpriteRenderer* EnsureSymbol();
    engine::Ref<engine::SpriteRenderer> renderer_;
    int shownIndex_ = -1;
};

}  // namespace game

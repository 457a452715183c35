/*
 * Keeps a colour mark over a ball or a box icon. LateUpdate asks ShownType for the owner's colour
 * and hides the mark when there is none or symbols are off. Otherwise EnsureSymbol supplies the
 * child sprite, which is placed anew on each call.
 */
#include "game/balls/BallSymbol.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/Ball.h"
#include "game/balls/BoxCollector.h"
#include "game/core/ColorSymbols.h"
#include "game/widgets/GameIcons.h"

namespace game {

bool BallSymbol::ShownType(BallType& type) const {
    if (const Ball* ball = GetComponent<Ball>()) {
        type = ball->Type();
        return true;
    }
    if (const BoxCollector* box = gameObject()->GetComponentInParent<BoxCollector>()) {
        type = box->parameters.Type;
        // The type is written even when the answer is false, so callers must go by the return
        // value.
        return type != BallType::Multicolor;
    }
    return false;
}

engine::SpriteRenderer* BallSymbol::EnsureSymbol() {
    if (engine::SpriteRenderer* existing = renderer_.Get()) return existing;
    engine::GameObject* child = gameObject()->CreateChild("Symbol");
    auto* sprite = child->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 2;
    renderer_ = sprite;
    return sprite;
}

void BallSymbol::LateUpdate() {
    BallType type{};
    const bool show = ColorSymbols::On() && ShownType(type);
    if (!show) {
        if (engine::SpriteRenderer* sprite = renderer_.Get())
            sprite->gameObject()->SetActive(false);
        return;
    }
    engine::SpriteRenderer* sprite = EnsureSymbol();
    sprite->gameObject()->SetActive(true);
    const int index = int(type);
    // Starting at -1 makes the first showing fetch a picture; hiding keeps the index, so the same
    // colour reappears without another fetch.
    if (index != shownIndex_) {
        shownIndex_ = index;
        sprite->sprite = GameIcons::ColorSymbol(index, kPixels);
    }
    // Upright and just in front, towards the camera, at the owner's scale.
    engine::Transform* own = transform();
    const float scale = own->lossyScale().x;
    const float quad = float(kPixels) / 100.0f;  // the sprite's width in units at scale 1
    engine::Transform* mark = sprite->transform();
    mark->SetPositionAndRotation(own->position() + engine::Vector3(0, 0, -0.53f * scale),
                                 engine::Quaternion(1, 0, 0, 0));
    // The child inherits the owner's scale, so only the share is set here: 0.62 / 0.64 = 0.96875
    // makes the mark 0.62 of the owner's width.
    const float local = size / quad;
    mark->SetLocalScale(engine::Vector3(local, local, 1));
}

}  // namespace game

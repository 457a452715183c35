/*
 * Looks up a pack's ball templates and icons, passing over empty slots and objects without a Ball.
 */
#include "game/balls/BallPack.h"

#include "engine/render/Texture.h"
#include "game/balls/Ball.h"

namespace game {

std::vector<Ball*> BallPack::BallTemplates() const {
    std::vector<Ball*> out;
    for (const auto& object : templateObjects)
        if (object)
            if (Ball* ball = object->GetComponent<Ball>()) out.push_back(ball);
    return out;
}

std::shared_ptr<engine::Texture> BallPack::GetSpriteByType(BallType type) const {
    auto index = static_cast<std::size_t>(type);
    // A type beyond the array gives null; a negative one becomes a huge index and does too.
    return index < icons.size() ? icons[index] : nullptr;
}

}  // namespace game

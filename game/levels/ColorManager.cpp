/*
 * Searches the material list from the front, so list order decides between duplicates.
 */
#include "game/levels/ColorManager.h"

namespace game {

MaterialHandle ColorManager::GetMaterialForType(BallType type) const {
    for (const BallMaterial& entry : ballMaterials) {
        if (entry.Contains(type)) return entry.Material;
    }
    return nullptr;
}

}  // namespace game

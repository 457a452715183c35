#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/SingletonManager.h"
#include "game/levels/BallType.h"
#include "game/levels/MaterialDescription.h"

namespace game {

// Maps a ball colour to its render material; also holds the flash material and the tint of the
// low-lives danger overlay. Registers through the manager walk like every manager.
class ColorManager : public engine::ComponentOf<ColorManager, SingletonManager<ColorManager>> {
public:
    struct BallMaterial {
        BallType Type = BallType::Yellow;
        MaterialHandle Material;
        bool Contains(BallType type) const { return type == Type; }
    };

    MaterialHandle flashMaterial;
    engine::Color dangerColor = engine::Color(1, 0, 0, 0.5f);
    std::vector<BallMaterial> ballMaterials;

    // The material of the first entry for this colour, or null when there is none.
    MaterialHandle GetMaterialForType(BallType type) const;
    MaterialHandle GetFlashMaterial() const { return flashMaterial; }
};

}  // namespace game

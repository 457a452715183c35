#pragma once
#include <cstddef>
#include <memory>

#include "game/levels/MaterialDescription.h"

namespace engine {
class Material;
}

namespace game {

// The render material for an authored material description. One material per description,
// shared by every ball of that colour, so a heap draws in one instanced call per colour.
// Descriptions that are gone (a reloaded palette) leave the cache.
std::shared_ptr<engine::Material> RenderMaterialFor(const MaterialHandle& description);
// The same colour drawn after the see-through glass and funnel (which write no depth), so a
// ball behind them, the one waiting in the shooter, shows its true colour.
std::shared_ptr<engine::Material> RenderMaterialOverGlass(const MaterialHandle& description);
inline constexpr int kOverGlassQueue = 3500;
// How many descriptions the cache holds now.
std::size_t CachedRenderMaterialCount();

}  // namespace game

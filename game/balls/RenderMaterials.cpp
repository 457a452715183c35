/*
 * Turns material descriptions into engine materials, held in two caches keyed by the description's
 * address. RenderMaterialOverGlass starts from the result of RenderMaterialFor and differs in name
 * and render queue. Each entry pairs its material with a weak handle, so a cache does not keep a
 * description alive.
 */
#include "game/balls/RenderMaterials.h"

#include <map>

#include "engine/render/Material.h"

namespace game {

namespace {
using Cache =
    std::map<const MaterialDescription*, std::pair<std::weak_ptr<const MaterialDescription>,
                                                   std::shared_ptr<engine::Material>>>;
Cache& TheCache() {
    static Cache cache;
    return cache;
}
Cache& OverGlassCache() {
    static Cache cache;
    return cache;
}
}  // namespace

std::size_t CachedRenderMaterialCount() {
    // Counts the first cache only, including expired entries not yet swept by the next miss.
    return TheCache().size();
}

std::shared_ptr<engine::Material> RenderMaterialFor(const MaterialHandle& description) {
    if (!description) return nullptr;
    Cache& cache = TheCache();
    auto it = cache.find(description.get());
    // An address can be reused after a description is freed; the expired handle stops the newcomer
    // from getting the old one's material.
    if (it != cache.end() && !it->second.first.expired()) return it->second.second;
    std::string shader = description->shader == "Unlit" ? "Unlit" : "Lit";
    auto material = std::make_shared<engine::Material>(shader);
    material->name = description->name;
    material->SetColor(description->color);
    material->SetFloat("_Glossiness", description->smoothness);
    const engine::Color& e = description->emission;
    // One channel above zero is enough: (0, 0, 0.2) switches emission on.
    if (e.r > 0 || e.g > 0 || e.b > 0) {
        material->SetColor("_EmissionColor", e);
        material->EnableKeyword("_EMISSION");
    }
    // Levels come and go with their descriptions: forget the ones gone, so the cache stays small.
    std::erase_if(cache, [](const auto& entry) { return entry.second.first.expired(); });
    cache[description.get()] = {description, material};
    return material;
}

std::shared_ptr<engine::Material> RenderMaterialOverGlass(const MaterialHandle& description) {
    std::shared_ptr<engine::Material> shared = RenderMaterialFor(description);
    if (!shared) return nullptr;
    Cache& cache = OverGlassCache();
    auto it = cache.find(description.get());
    if (it != cache.end() && !it->second.first.expired()) return it->second.second;
    // A copy, because setting the queue on the shared material would move every ball of that
    // colour behind the glass in draw order.
    auto material = std::make_shared<engine::Material>(*shared);
    material->name = shared->name + " (over glass)";
    material->SetRenderQueue(kOverGlassQueue);
    std::erase_if(cache, [](const auto& entry) { return entry.second.first.expired(); });
    cache[description.get()] = {description, material};
    return material;
}

}  // namespace game

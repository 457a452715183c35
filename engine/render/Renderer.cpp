/*
 * Keeps a renderer's materials and turns them into draw items. ownCopy_ runs parallel to
 * materials_ and marks the slots that hold a private copy: the shared setters clear the marks,
 * while material() and materials() copy unmarked slots and set them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A renderer's own copy of a material, named "Name (Instance)".
std::shared_ptr<Material> OwnCopyOf(const std::shared_ptr<Material>& shared) {
    // An empty slot yields a default material, so callers of material() never get null.
    if (!shared) return std::make_shared<Material>();
    auto copy = std::make_shared<Material>(*shared);
    copy->name += " (Instance)";
    return copy;
}
}  // namespace

// The result is a reference, so the empty case needs a null pointer that outlives the call.
const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownCopy_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        ownCopy_.resize(materials_.size(), false);
        ownCopy_[0] = false;
    }
}

const std::shared_ptr<Material>& Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        ownCopy_.push_back(false);
    }
    // The marks can be fewer than the materials, as in a copied renderer, which owns none; missing
    // ones are filled in as shared.
    ownCopy_.resize(materials_.size(), false);
    if (!ownCopy_[0]) {
        materials_[0] = OwnCopyOf(materials_[0]);
        ownCopy_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    ownCopy_.resize(materials_.size(), false);
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (ownCopy_[i]) continue;
        materials_[i] = OwnCopyOf(materials_[i]);
        ownCopy_[i] = true;
    }
    return materials_;
}

bool Renderer::isVisible() const {
    return isActiveAndEnabled();
}

// Adds one item per non-null material, all with the same mesh, matrix and world bounds: three
// slots with one null give two items. Items hold raw material pointers, so the plan must not be
// used after those materials are released.
void Renderer::AddItem(CollectContext& context, const Mesh* mesh, int geometry,
                       const Matrix4& model, const Bounds& localBounds) const {
    const Bounds world = TransformBounds(localBounds, model);
    for (const auto& m : materials_) {
        if (!m) continue;  // a renderer without a material draws nothing
        RenderItem item;
        item.mesh = mesh;
        item.geometry = geometry;
        item.material = m.get();
        item.model = model;
        item.worldBounds = world;
        item.layer = gameObject()->layer();
        item.sortingOrder = sortingOrder;
        item.castShadows = shadowCastingMode == ShadowCastingMode::On;
        item.receiveShadows = receiveShadows;
        context.plan->items.push_back(item);
    }
}

}  // namespace engine

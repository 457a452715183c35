#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Material.h"
#include "engine/render/Registry.h"

namespace engine {

enum class ShadowCastingMode { Off, On };

// Base of everything drawn in the scene. Holds the materials: `sharedMaterial()` is the asset
// as given (changing it changes every renderer that shares it); `material()` gives this
// renderer its own copy on first use and returns that from then on.
class Renderer : public Component, public Registered<Renderer> {
public:
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Assigns a material as it is (no copy): balls sharing a colour's material stay batched.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own copy of its first material (made on first call).
    const std::shared_ptr<Material>& material();

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // World-space bounds of what this renderer draws.
    virtual Bounds bounds() const { return Bounds(transform()->position(), Vector3(0)); }
    bool isVisible() const;  // enabled, on an active object, with something to draw

    // Adds this frame's draws to the plan.
    virtual void Collect(CollectContext& context) = 0;

    void OnEnable() override { AddToRegistry(); }
    void OnDisable() override { RemoveFromRegistry(); }

protected:
    void AddItem(CollectContext& context, const Mesh* mesh, int geometry, const Matrix4& model,
                 const Bounds& localBounds) const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    // Which materials are this renderer's own copies (missing: shared); a copy owns none.
    PerObject<std::vector<bool>> ownCopy_;
};

}  // namespace engine

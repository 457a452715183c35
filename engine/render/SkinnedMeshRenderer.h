#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws its own mesh with blend shapes mixed in by per-renderer weights (0..100).
class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // Out-of-range indices read 0 and are ignored on write (with a log line).
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // By shape name; false when the mesh has no such shape.
    bool SetBlendShapeWeight(std::string_view shapeName, float weight);
    float GetBlendShapeWeight(std::string_view shapeName) const;

    // The mesh as drawn now (weights applied), into `out`.
    void BakeMesh(Mesh& out) const;

    Bounds bounds() const override;
    void Collect(CollectContext& context) override;

private:
    void Rebake() const;
    std::shared_ptr<Mesh> sharedMesh_;
    std::vector<float> weights_;
    // The last bake, kept while mesh and weights stay the same (a copy bakes anew).
    mutable PerObject<GeometryDraw> baked_;
    mutable PerObject<Bounds> bakedBounds_;
    mutable PerObject<std::uint64_t> bakedMeshVersion_;
    mutable PerObject<const Mesh*> bakedMesh_;
    mutable PerObject<bool, true> dirty_;
};

}  // namespace engine

#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public ComponentOf<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        sharedMesh_ = std::move(mesh);
        ownCopy_ = false;
    }
    // This filter's own copy of the mesh (made on first call), safe to edit.
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    std::shared_ptr<Mesh> sharedMesh_;
    PerObject<bool> ownCopy_;  // a copy shares the mesh until it asks for its own
};

// Draws the mesh of the MeshFilter on its object with its materials. Renderers sharing a mesh
// and a material are drawn together in one instanced call.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    const Mesh* drawnMesh() const;
    Bounds bounds() const override;
    void Collect(CollectContext& context) override;

private:
    mutable PerObject<Ref<MeshFilter>> filter_;  // the filter on its own object
};

}  // namespace engine

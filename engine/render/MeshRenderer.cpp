/*
 * Finds the mesh held by the filter on the same object, measures it in world space and queues it
 * for drawing. Bounds and collection both go through drawnMesh, which looks the filter up again
 * while its cached reference is empty.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/QualitySettings.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    // SetSharedMesh clears the flag, so a newly assigned mesh is copied afresh on the next call.
    if (!ownCopy_) {
        sharedMesh_ = sharedMesh_ ? std::make_shared<Mesh>(*sharedMesh_) : std::make_shared<Mesh>();
        ownCopy_ = true;
    }
    return sharedMesh_;
}

const Mesh* MeshRenderer::drawnMesh() const {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    MeshFilter* filter = filter_.Get();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = drawnMesh();
    if (!mesh) return Renderer::bounds();
    return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::Collect(CollectContext& context) {
    const Mesh* mesh = drawnMesh();
    if (mesh && mesh->lowDetail && QualitySettings::current().lowDetailMeshes)
        mesh = mesh->lowDetail.get();
    if (!mesh || mesh->triangles().empty()) return;
    AddItem(context, mesh, -1, transform()->localToWorldMatrix(), mesh->bounds());
}

}  // namespace engine

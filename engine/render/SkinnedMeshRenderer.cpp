/*
 * Mixes a mesh's blend shapes by weight on the CPU and hands the result to the draw collector.
 * Setters only raise dirty_; the work waits until bounds() or Collect() calls Rebake(), which
 * refreshes the cached vertices and local bounds if weights, mesh or mesh version differ from the
 * last bake. Rebake() dereferences the mesh, so its callers rule out null first. BakeMesh()
 * bypasses this cache and fills a caller's mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    // Weights do not carry over to the new mesh: they all start at 0, and a null mesh leaves none.
    weights_.assign(sharedMesh_ ? std::size_t(sharedMesh_->blendShapeCount()) : 0, 0.0f);
    dirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= int(weights_.size())) return 0.0f;
    return weights_[std::size_t(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // The mesh may have gained shapes since it was assigned; growing here keeps the weights
    // already set.
    if (sharedMesh_ && int(weights_.size()) < sharedMesh_->blendShapeCount())
        weights_.resize(std::size_t(sharedMesh_->blendShapeCount()), 0.0f);
    if (index < 0 || index >= int(weights_.size())) {
        Debug::LogWarning(DisplayText() + ": no blend shape " + std::to_string(index));
        return;
    }
    // An equal weight leaves the cache valid, so repeating the same value costs no rebake.
    if (weights_[std::size_t(index)] == weight) return;
    weights_[std::size_t(index)] = weight;
    dirty_ = true;
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view shapeName, float weight) {
    int index = sharedMesh_ ? sharedMesh_->GetBlendShapeIndex(shapeName) : -1;
    if (index < 0) return false;
    SetBlendShapeWeight(index, weight);
    return true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view shapeName) const {
    return GetBlendShapeWeight(sharedMesh_ ? sharedMesh_->GetBlendShapeIndex(shapeName) : -1);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    out.Clear();
    if (!sharedMesh_) return;
    std::vector<Vector3> vertices, normals;
    sharedMesh_->ApplyBlendShapes(weights_, vertices, normals);
    out.SetVertices(std::move(vertices));
    out.SetNormals(std::move(normals));
    out.SetUV(sharedMesh_->uv());
    out.SetColors(sharedMesh_->colors());
    out.SetTriangles(sharedMesh_->triangles());
}

void SkinnedMeshRenderer::Rebake() const {
    const Mesh& mesh = *sharedMesh_;
    // A mesh edited in place keeps its address, so its version is compared too.
    if (!dirty_ && bakedMesh_ == &mesh && bakedMeshVersion_ == mesh.version()) return;
    std::vector<Vector3> vertices, normals;
    mesh.ApplyBlendShapes(weights_, vertices, normals);
    baked_.vertices.resize(vertices.size());
    Vector3 lo(0), hi(0);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        DynamicVertex& v = baked_.vertices[i];
        v.position = vertices[i];
        v.normal = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        v.uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0);
        v.color = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
        // The first vertex seeds both corners; starting from zero would stretch the box to the
        // origin: x values 5 and 7 give 5..7, not 0..7.
        lo = i == 0 ? vertices[i] : glm::min(lo, vertices[i]);
        hi = i == 0 ? vertices[i] : glm::max(hi, vertices[i]);
    }
    baked_.indices = mesh.triangles();
    bakedBounds_ = Bounds::FromMinMax(lo, hi);
    bakedMesh_ = &mesh;
    bakedMeshVersion_ = mesh.version();
    dirty_ = false;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh_) return Renderer::bounds();
    Rebake();
    return TransformBounds(bakedBounds_, transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(CollectContext& context) {
    if (!sharedMesh_ || sharedMesh_->triangles().empty()) return;
    Rebake();
    int index = context.AddGeometry(baked_);
    AddItem(context, nullptr, index, transform()->localToWorldMatrix(), bakedBounds_);
}

}  // namespace engine

/*
 * Turns plain vertex and index arrays into a Bullet triangle-mesh shape without a second copy for
 * Bullet. SetMesh checks the arrays, stores them as shared read-only data and announces the
 * change; BuildShape points a Bullet view at that data and hands out a shape that holds a share of
 * it. The arrays thus live as long as either the collider or a shape needs them.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Debug.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

struct MeshArrays {
    std::shared_ptr<const void> keepAlive;  // the vertex and index arrays the shape reads
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A triangle-mesh shape that owns the Bullet view of its arrays.
struct OwnedMeshShape : MeshArrays, btBvhTriangleMeshShape {
    // The base order matters: MeshArrays is built first, so the array exists when the Bullet base
    // reads it to build its tree, and it is destroyed last.
    OwnedMeshShape(MeshArrays arrays)
        : MeshArrays(std::move(arrays)), btBvhTriangleMeshShape(array.get(), true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    bool valid = indices.size() % 3 == 0;
    // One bad index rejects the whole mesh: with 4 vertices, 3 is the highest allowed. Empty
    // arrays pass, but BuildShape then gives no shape.
    for (std::uint32_t index : indices)
        if (index >= vertices.size()) valid = false;
    auto previous = mesh_;  // kept until the old shape is gone
    if (!valid) {
        Debug::LogError(DisplayText() + ": mesh rejected (" + std::to_string(indices.size()) +
                        " indices for " + std::to_string(vertices.size()) + " vertices)");
        mesh_.reset();
    } else {
        mesh_ = std::make_shared<MeshData>(MeshData{std::move(vertices), std::move(indices)});
    }
    ShapeSettingsChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (!mesh_ || mesh_->indices.empty()) return nullptr;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh_->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = int(mesh_->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    MeshArrays arrays;
    arrays.keepAlive = mesh_;
    arrays.array = std::make_unique<btTriangleIndexVertexArray>();
    arrays.array->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<OwnedMeshShape>(std::move(arrays));
    if (scale != Vector3(1)) shape->setLocalScaling(physics::ToBt(scale));
    return shape;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (floors, funnels, pipes) from plain vertex and index arrays: three
// indices per triangle, in the object's local frame. It never moves with a Rigidbody; an
// object that moves by game code carries it along (the shape is rebuilt if the scale changes).
// Copies share the geometry.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
        SetMesh(std::move(vertices), std::move(indices));
    }

    // Indices past the vertex array, or a count not divisible by three, are rejected with a
    // log line (the collider then has no triangles).
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    std::size_t triangleCount() const { return mesh_ ? mesh_->indices.size() / 3 : 0; }

    Kind kind() const override { return Kind::Mesh; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    struct MeshData {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::shared_ptr<const MeshData> mesh_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PerObject.h"

namespace engine {

// A named offset of every vertex, mixed in by a weight from 0 to 100 (the end pipe's bulge).
struct BlendShape {
    std::string name;
    float frameWeight = 100.0f;  // weight at which the deltas apply in full
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;  // empty: normals do not change
};

// Triangle geometry with optional blend shapes. Every setter bumps version(), so the GL
// backend re-uploads only what changed.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    // A copy is a new mesh with its own id.
    Mesh(const Mesh& other) = default;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    // A coarser version drawn instead on quality levels that ask for cheap meshes (a copy,
    // which may be edited, does not keep it).
    PerObject<std::shared_ptr<Mesh>> lowDetail;

    // Simpler stand-ins for an object that covers few pixels on screen, coarsest last: the
    // frame draws the last one whose `belowPixels` is still above the object's size. A copy,
    // which may be edited, does not keep them.
    struct Lod {
        std::shared_ptr<const Mesh> mesh;
        float belowPixels = 0;  // projected diameter in pixels under which it is drawn
    };
    PerObject<std::vector<Lod>> lods;
    // The mesh to draw for an object `pixels` across on screen (this one, or a stand-in).
    const Mesh* ForPixels(float pixels) const;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return int(vertices_.size()); }

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetTangents(std::vector<Vector4> tangents);
    void SetColors(std::vector<Color> colors);
    // Indices out of range are dropped with a log line (with their whole triangle).
    void SetTriangles(std::vector<std::uint32_t> triangles, bool calculateBounds = true);
    void Clear();

    void RecalculateNormals();
    void RecalculateBounds();
    void RecalculateTangents();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }

    int blendShapeCount() const { return int(blendShapes_.size()); }
    // -1 when there is no shape of that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    std::string GetBlendShapeName(int index) const;
    const BlendShape* GetBlendShape(int index) const;
    // Delta arrays must match the vertex count (a mismatch is refused with a log line).
    bool AddBlendShapeFrame(std::string shapeName, float frameWeight,
                            std::vector<Vector3> deltaVertices,
                            std::vector<Vector3> deltaNormals = {});
    void ClearBlendShapes();
    // Positions and normals with the weighted shapes added (weights 0..100, by shape index).
    void ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& outVertices,
                          std::vector<Vector3>& outNormals) const;

    std::uint64_t version() const { return version_; }
    // A unique number per mesh, for sorting draw batches.
    std::uint64_t id() const { return id_; }

private:
    void Touch() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    PerObject<std::uint64_t, 1> version_;
    static std::uint64_t NextId();
    OwnId<&Mesh::NextId> id_;
};

}  // namespace engine

/*
 * Stores a mesh's vertex streams and triangle indices, derives normals, tangents and bounds from
 * them, and mixes blend shapes into copies of the positions and normals. Vertices go in first,
 * because triangles and blend shapes are checked against the vertex count of that moment. Normals
 * need the triangles, and tangents need normals and uv as well. Changes to the streams or shapes
 * end in Touch(), whose counter tells a reader of version() that its copy is stale.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

// Ids count up from 1. The atomic counter keeps them distinct even when meshes are created on
// several threads.
std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

const Mesh* Mesh::ForPixels(float pixels) const {
    const Mesh* chosen = this;
    for (const Lod& lod : lods)
        if (lod.mesh && pixels < lod.belowPixels) chosen = lod.mesh.get();
    return chosen;
}

// Bounds are not updated here; SetTriangles does that by default, or RecalculateBounds on request.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, bool calculateBounds) {
    // Rounds down to whole triangles: 8 indices give 6, and the last two are left out.
    const std::size_t whole = triangles.size() - triangles.size() % 3;
    std::vector<std::uint32_t> kept;
    kept.reserve(whole);
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t n = std::uint32_t(vertices_.size());
        if (triangles[i] < n && triangles[i + 1] < n && triangles[i + 2] < n) {
            kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        } else {
            ++dropped;
        }
    }
    if (dropped > 0 || whole != triangles.size())
        Debug::LogWarning("Mesh \"" + name + "\": dropped " + std::to_string(dropped) +
                          " triangles with indices beyond " + std::to_string(vertices_.size()) +
                          " vertices" +
                          (whole != triangles.size() ? " and a partial triangle" : ""));
    triangles_ = std::move(kept);
    // The bounds cover every vertex, including those no kept triangle uses.
    if (calculateBounds) RecalculateBounds();
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    tangents_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Touch();
}

// Sums the face normals around each vertex. The cross product is twice as long as the triangle's
// area, so larger faces pull the result further: legs of 2 and 1 weigh twice as much as legs of 1
// and 1.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3& a = vertices_[triangles_[i]];
        const Vector3& b = vertices_[triangles_[i + 1]];
        const Vector3& c = vertices_[triangles_[i + 2]];
        // Clockwise triangles face the viewer in a left-handed world: b-a x c-a points out.
        Vector3 n = glm::cross(b - a, c - a);
        normals[triangles_[i]] += n;
        normals[triangles_[i + 1]] += n;
        normals[triangles_[i + 2]] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex with no triangles, or whose faces cancel out, gets straight up instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Solves each triangle for the directions in which u and v grow, sums them per vertex, then fits
// the tangent to the normal. Edges (2,0,0) and (0,3,0) with uv steps (1,0) and (0,1) give det 1,
// tangent (2,0,0) and bitangent (0,3,0).
void Mesh::RecalculateTangents() {
    const std::size_t n = vertices_.size();
    if (uv_.size() != n || normals_.size() != n) {
        Debug::LogWarning("Mesh \"" + name + "\": tangents need normals and uv for every vertex");
        return;
    }
    std::vector<Vector3> tan(n, Vector3(0)), bitan(n, Vector3(0));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        std::uint32_t i0 = triangles_[i], i1 = triangles_[i + 1], i2 = triangles_[i + 2];
        Vector3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0];
        Vector2 d1 = uv_[i1] - uv_[i0], d2 = uv_[i2] - uv_[i0];
        float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle whose uv corners lie on one line has no such directions, and dividing by its
        // det would blow up.
        if (std::fabs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
        Vector3 b = (e2 * d1.x - e1 * d2.x) * r;
        for (std::uint32_t k : {i0, i1, i2}) {
            tan[k] += t;
            bitan[k] += b;
        }
    }
    std::vector<Vector4> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& nn = normals_[i];
        // Removes the part along the normal, which leaves the tangent perpendicular only if the
        // normal has unit length.
        Vector3 t = tan[i] - nn * glm::dot(nn, tan[i]);
        float len = glm::length(t);
        // The x axis serves as helper unless the normal nearly follows it; there the cross product
        // would shrink towards zero, so y takes over.
        if (len < 1e-12f) {
            // Any direction across the normal will do for a vertex without uv change.
            t = std::fabs(nn.x) < 0.9f ? glm::normalize(glm::cross(nn, Vector3(1, 0, 0)))
                                       : glm::normalize(glm::cross(nn, Vector3(0, 1, 0)));
        } else {
            t /= len;
        }
        // The sign records mirrored uv: cross(normal, tangent) times w points to the side where v
        // grows.
        float w = glm::dot(glm::cross(nn, t), bitan[i]) < 0 ? -1.0f : 1.0f;
        out[i] = Vector4(t, w);
    }
    tangents_ = std::move(out);
    Touch();
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == shapeName) return int(i);
    return -1;
}

std::string Mesh::GetBlendShapeName(int index) const {
    const BlendShape* shape = GetBlendShape(index);
    return shape ? shape->name : std::string();
}

// The pointer leads into the shape list, so adding or clearing shapes can invalidate it.
const BlendShape* Mesh::GetBlendShape(int index) const {
    if (index < 0 || index >= int(blendShapes_.size())) return nullptr;
    return &blendShapes_[std::size_t(index)];
}

bool Mesh::AddBlendShapeFrame(std::string shapeName, float frameWeight,
                              std::vector<Vector3> deltaVertices,
                              std::vector<Vector3> deltaNormals) {
    // ApplyBlendShapes indexes the deltas by vertex without checking, so sizes must match here.
    // Empty normal deltas are allowed.
    if (deltaVertices.size() != vertices_.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != vertices_.size())) {
        Debug::LogError("Mesh \"" + name + "\": blend shape \"" + shapeName +
                        "\" does not match the mesh's " + std::to_string(vertices_.size()) +
                        " vertices");
        return false;
    }
    if (GetBlendShapeIndex(shapeName) >= 0) {
        Debug::LogError("Mesh \"" + name + "\": blend shape \"" + shapeName + "\" already exists");
        return false;
    }
    // A weight of zero or less becomes 100, which keeps the division in ApplyBlendShapes valid.
    blendShapes_.push_back({std::move(shapeName), frameWeight > 0 ? frameWeight : 100.0f,
                            std::move(deltaVertices), std::move(deltaNormals)});
    Touch();
    return true;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    Touch();
}

// Starts from the stored streams on each call, so results do not build up between calls. Shapes
// without a weight count as zero and surplus weights are ignored.
void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& outVertices,
                            std::vector<Vector3>& outNormals) const {
    outVertices = vertices_;
    outNormals = normals_;
    const bool haveNormals = outNormals.size() == outVertices.size();
    bool normalsMoved = false;
    for (std::size_t s = 0; s < blendShapes_.size() && s < weights.size(); ++s) {
        const BlendShape& shape = blendShapes_[s];
        // Weights are not clamped: with a frame weight of 100, 25 adds a quarter of the deltas and
        // 150 adds one and a half times.
        float k = weights[s] / shape.frameWeight;
        if (k == 0.0f) continue;
        for (std::size_t i = 0; i < outVertices.size(); ++i)
            outVertices[i] += shape.deltaVertices[i] * k;
        if (haveNormals && !shape.deltaNormals.empty()) {
            for (std::size_t i = 0; i < outNormals.size(); ++i)
                outNormals[i] += shape.deltaNormals[i] * k;
            normalsMoved = true;
        }
    }
    // Added deltas change the length of normals, so they are scaled back to 1; untouched normals
    // skip the work.
    if (normalsMoved)
        for (auto& n : outNormals) {
            float len = glm::length(n);
            if (len > 1e-12f) n /= len;
        }
}

}  // namespace engine

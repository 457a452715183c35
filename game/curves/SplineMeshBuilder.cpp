/*
 * Turns a spline's sampled chain into a mesh with a fixed block of vertices per chain point, so a
 * triangle index is always the point's index times the block size plus a slot. DrawMesh does the
 * building. FetchAndBuild and SetPath recompute the chain and then call it, while LateUpdate calls
 * it only when the spline's revision or the builder's settings differ from those noted at the last
 * build. Subclasses place the vertices of each block through WriteVertices, and their flags decide
 * on the cap, the closing segment and the final recalculations.
 */
#include "game/curves/SplineMeshBuilder.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/curves/ZavSplineScript.h"
#include "game/curves/ZavTriangulator.h"

namespace game {

using engine::Vector3;

namespace {

// Gives the zero vector for very short input, so coincident chain points yield no direction
// instead of a division by zero.
Vector3 Normalised(const Vector3& v) {
    float length = glm::length(v);
    return length > 0.00001f ? v / length : Vector3(0);
}

float AngleOf(const Vector3& v) {
    return std::atan2(v.y, v.x);
}

// The cap's outline without repeated corners (an open chain ends in copies of its last point,
// which no ear can be cut at): the kept corners, and the chain index of each.
void Deduplicated(const std::vector<Vector3>& pts, std::vector<Vector3>& corners,
                  std::vector<int>& chainIndex) {
    for (int i = 0; i < int(pts.size()); ++i) {
        Vector3 p(pts[std::size_t(i)].x, pts[std::size_t(i)].y, 0);
        // Compares with the last kept corner, not the previous input point, so a whole run of
        // copies collapses into its first, whose chain index is the one recorded.
        if (!corners.empty() && glm::length(p - corners.back()) < 1e-6f) continue;
        corners.push_back(p);
        chainIndex.push_back(i);
    }
    // A chain that returns to its start would repeat the first corner at the end; the cap polygon
    // closes by itself.
    while (corners.size() > 1 && glm::length(corners.back() - corners.front()) < 1e-6f) {
        corners.pop_back();
        chainIndex.pop_back();
    }
}

}  // namespace

void SplineMeshBuilder::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Remap(meshCollider);
    remap.Remap(spline);
}

// One wrap is enough for angles from atan2, whose difference stays within two pi either way. For
// example, 3 and -3 differ by 6, which wraps to about -0.28.
float SplineMeshBuilder::RotationDiff(float rotation1, float rotation2) {
    constexpr float kPi = engine::math::kPi;
    float diff = rotation1 - rotation2;
    if (diff > kPi) diff -= 2 * kPi;
    if (diff < -kPi) diff += 2 * kPi;
    return diff;
}

void SplineMeshBuilder::FetchComponents() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    meshFilter = filter;
    if (!spline) spline = GetComponent<ZavSplineScript>();
}

void SplineMeshBuilder::FetchAndBuild() {
    FetchComponents();
    if (ZavSplineScript* s = spline.Get()) s->RecalculateSpline();  // points set before us
    DrawMesh();
}

// Needs the spline to be resolved already, by assignment or by FetchComponents; otherwise the path
// is dropped with a warning.
void SplineMeshBuilder::SetPath(const std::vector<Vector3>& path, bool /*drawMesh*/) {
    ZavSplineScript* s = spline.Get();
    if (!s) {
        engine::Debug::LogWarning(DisplayText() + ": no spline to set the path of");
        return;
    }
    s->points = path;
    // The mesh is built from the new points, not from the chain the spline had before.
    s->RecalculateSpline();
    // This also notes the new revision, so the next LateUpdate does not build the same chain
    // again.
    DrawMesh();
}

void SplineMeshBuilder::LateUpdate() {
    ZavSplineScript* s = spline.Get();
    if (s && (s->revision() != builtRevision_ || settings() != builtSettings_)) DrawMesh();
}

void SplineMeshBuilder::DrawMesh() {
    if (!meshFilter) FetchComponents();  // asked to build before its first frame
    ZavSplineScript* s = spline.Get();
    engine::MeshFilter* filter = meshFilter.Get();
    if (!s || !filter) {
        engine::Debug::LogWarning(DisplayText() + ": no spline or mesh filter to build from");
        return;
    }
    if (!mesh) {
        mesh = filter->sharedMesh() ? filter->mesh() : std::make_shared<engine::Mesh>();
        if (!filter->sharedMesh()) filter->SetSharedMesh(mesh);
        mesh->name = gameObject()->name();
    }
    if (s->revision() == 0) s->RecalculateSpline();  // the spline has not woken yet
    // Noted after the possible recomputation above and before the return for an empty chain, so an
    // empty chain is not rebuilt every frame.
    builtRevision_ = s->revision();
    builtSettings_ = settings();
    ++buildCount_;

    const std::vector<Vector3>& pts = s->smoothedPoints;
    const int n = int(pts.size());
    mesh->Clear();
    if (n == 0) {
        // The collider is emptied too, or it would keep the shape of the previous chain.
        if (engine::MeshCollider* collider = meshCollider.Get()) collider->SetMesh({}, {});
        return;
    }
    // Chain points are world positions; subtracting startPos makes the vertices relative to where
    // the object stood when the spline was created.
    const Vector3 origin = s->worldSpace ? Vector3(0) : s->startPos;
    std::vector<Vector3> vertices(std::size_t(n) * kVerticesPerPoint);
    std::vector<engine::Vector2> uv(vertices.size(), engine::Vector2(0));
    std::vector<std::uint32_t> triangles;
    triangles.reserve(std::size_t(n) * 18 + (hasCap() ? std::size_t(n) * 3 : 0));
    // Wraps the index at both ends, also for open chains: with 5 points, at(-1) is point 4 and
    // at(6) is point 1.
    auto at = [&](int i) { return pts[std::size_t(((i % n) + n) % n)] - origin; };
    // Three quads of two triangles each, on slots 1-4, 5-8 and 9-12 of the block. Slot 0 is kept
    // for the cap.
    static constexpr int kSides[18] = {1, 2, 3, 1, 3, 4, 5, 6, 7, 5, 7, 8, 9, 10, 11, 9, 11, 12};
    for (int i = 0; i < n; ++i) {
        PointFrame f;
        f.P = at(i);
        f.N = at(i + 1);
        const Vector3 R = at(i - 1), M = at(i + 2);
        const Vector3 dir1 = Normalised(f.N - f.P), dir2 = Normalised(R - f.P);
        const Vector3 dir3 = Normalised(M - f.N), dir4 = Normalised(f.P - f.N);
        const Vector3 bis1 = Normalised(dir1 + dir2), bis2 = Normalised(dir3 + dir4);
        const float turn1 = RotationDiff(AngleOf(dir1), AngleOf(dir2));
        const float turn2 = RotationDiff(AngleOf(dir3), AngleOf(dir4));
        // The bisector of the directions to both neighbours points into the corner, so it changes
        // sides with the turn. Flipping it for a positive difference keeps the offset on the left
        // of the direction of travel: coming along +x and turning to +y gives a difference of
        // -pi/2 and an unflipped bisector towards (-1, 1).
        f.u = turn1 > 0 ? -bis1 : bis1;
        f.v = turn2 > 0 ? -bis2 : bis2;
        const std::size_t base = std::size_t(i) * kVerticesPerPoint;
        WriteVertices(f, &vertices[base]);
        uv[base] = engine::Vector2(pts[std::size_t(i)].x, pts[std::size_t(i)].y) / 30.0f;
        // Only the triangles are skipped; the last point's vertices are already written, because
        // the segment before it ends there.
        if (i == n - 1 && !s->loop && leavesOpenChainsOpen()) continue;
        for (int k : kSides)
            triangles.push_back(std::uint32_t(base) + std::uint32_t(k));
    }
    if (hasCap()) {
        std::vector<Vector3> corners;
        std::vector<int> chainIndex;
        Deduplicated(pts, corners, chainIndex);
        // The triangulator counts kept corners, so each index goes back through chainIndex to slot
        // 0 of that point's block: chain point 5 gives vertex 70.
        for (int corner : ZavTriangulator(corners).Triangulate())
            triangles.push_back(std::uint32_t(chainIndex[std::size_t(corner)] * kVerticesPerPoint));
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    if (fullRecalculation()) {
        mesh->RecalculateBounds();
        mesh->RecalculateTangents();
    }
    // Reads the arrays back from the mesh because the local ones were moved into it.
    if (engine::MeshCollider* collider = meshCollider.Get())
        collider->SetMesh(mesh->vertices(), mesh->triangles());
}

}  // namespace game

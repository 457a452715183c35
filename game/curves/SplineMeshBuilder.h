#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
}  // namespace engine

namespace game {

class ZavSplineScript;

// What the three spline mesh builders share: they extrude their spline's sampled chain, in the
// object's XY plane, into 14 vertices and six side triangles per chain point, and rebuild when
// the chain changes. Each builder gives its own vertex table and whether it has a cap.
class SplineMeshBuilder : public engine::Component {
public:
    engine::Ref<engine::MeshCollider> meshCollider;  // given the built mesh when present
    engine::Ref<ZavSplineScript> spline;             // unset: the one on this object

    // Replaces the spline's points, recomputes its chain and rebuilds the mesh. `drawMesh` is
    // not used.
    void SetPath(const std::vector<engine::Vector3>& path, bool drawMesh = true);
    // Rebuilds from the spline's current chain.
    void DrawMesh();
    // rotation1 - rotation2 in radians, wrapped once into [-pi, pi].
    static float RotationDiff(float rotation1, float rotation2);

    // The mesh this builder fills (the filter's own copy).
    std::shared_ptr<engine::Mesh> builtMesh() const { return mesh; }
    // How many times the mesh was built.
    int buildCount() const { return buildCount_; }

    void LateUpdate() override;
    // A copy builds from its own spline and feeds its own collider.
    void RemapReferences(const engine::ObjectRemap& remap) override;

protected:
    static constexpr int kVerticesPerPoint = 14;
    // One chain point's frame: the point P, the next N, and the offset directions u (at P) and
    // v (at N) across the outline.
    struct PointFrame {
        engine::Vector3 P, N, u, v;
    };
    virtual void WriteVertices(const PointFrame& f, engine::Vector3* out) const = 0;
    virtual bool hasCap() const = 0;
    // The thickness settings: a change of them rebuilds like a change of the chain.
    virtual std::array<float, 3> settings() const = 0;
    // Whether an open chain's closing segment (from its last point back to the first) is left
    // out: a ribbon along an open chain stays open.
    virtual bool leavesOpenChainsOpen() const { return false; }
    // Only the normals (the front slab keeps its tangents as they are).
    virtual bool fullRecalculation() const { return true; }
    // Finds the filter and the spline, and builds at once.
    void FetchAndBuild();
    void FetchComponents();

    // What this builder made, for its own object: a copy builds its own mesh.
    engine::PerObject<std::shared_ptr<engine::Mesh>> mesh;

private:
    engine::PerObject<engine::Ref<engine::MeshFilter>> meshFilter;
    engine::PerObject<std::uint64_t> builtRevision_;
    engine::PerObject<std::array<float, 3>> builtSettings_;
    engine::PerObject<int> buildCount_;
};

}  // namespace game

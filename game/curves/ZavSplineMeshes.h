#pragma once
#include "game/curves/SplineMeshBuilder.h"

namespace game {

// A bevelled block along a closed outline: a bevel strip, a sloped wall to `depth` and a second
// wall to twice that, with a top cap across the outline.
class ZavSplineMesh : public engine::ComponentOf<ZavSplineMesh, SplineMeshBuilder> {
public:
    float bevel = 0;
    float depth = 0;
    float slope = 0;

    void Awake() override { FetchAndBuild(); }

protected:
    void WriteVertices(const PointFrame& f, engine::Vector3* out) const override;
    bool hasCap() const override { return true; }
    std::array<float, 3> settings() const override { return {bevel, depth, slope}; }
};

// A slab 2 x `depth` thick with bevelled front and back rings; the cap is its front face. It
// never feeds a collider.
class ZavMeshSpline : public engine::ComponentOf<ZavMeshSpline, SplineMeshBuilder> {
public:
    float bevel = 0;
    float depth = 0;

    void Awake() override { FetchComponents(); }
    void Start() override;

protected:
    void WriteVertices(const PointFrame& f, engine::Vector3* out) const override;
    bool hasCap() const override { return true; }
    bool fullRecalculation() const override { return false; }
    std::array<float, 3> settings() const override { return {bevel, depth, 0}; }
};

// A ribbon along the chain: a face on the outline, one `width` across from it, and the strip
// joining them at `height`. No cap.
class ZavSplineMeshWall : public engine::ComponentOf<ZavSplineMeshWall, SplineMeshBuilder> {
public:
    float width = 0;
    float height = 0;

    void Awake() override { FetchAndBuild(); }
    void Start() override;

protected:
    void WriteVertices(const PointFrame& f, engine::Vector3* out) const override;
    bool hasCap() const override { return false; }
    bool leavesOpenChainsOpen() const override { return true; }
    std::array<float, 3> settings() const override { return {width, height, 0}; }
};

}  // namespace game

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Generated meshes. All have normals, uv, tangents and bounds; triangles wind clockwise seen
// from outside (the front face in our left-handed world).
namespace primitives {

// Diameter 1 around the origin.
std::shared_ptr<Mesh> CreateSphere(int slices = 24, int stacks = 16, float radius = 0.5f);
// The same sphere with coarser stand-ins for small sizes on screen, each with its silhouette
// within half a pixel of the true circle.
std::shared_ptr<Mesh> CreateSphereWithLods(int slices = 24, int stacks = 16, float radius = 0.5f);
// A box of the given size around the origin, each face with its own vertices.
std::shared_ptr<Mesh> CreateBox(const Vector3& size = {1, 1, 1});
// Along y, centred, with flat caps.
std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f, int sides = 24);
// In the xy plane facing the camera (normal -z), centred.
std::shared_ptr<Mesh> CreateQuad(const Vector2& size = {1, 1});

struct TubeOptions {
    int sides = 16;
    bool capStart = false;
    bool capEnd = false;
    bool inside = false;  // faces and normals point inward (seen from inside, as a funnel)
};
// A tube following `path` with one radius per point (or one for all when radii has one
// entry). Frames are carried along the path without twisting. Needs at least two distinct
// points; fewer gives an empty mesh and a log line.
std::shared_ptr<Mesh> CreateTube(const std::vector<Vector3>& path, const std::vector<float>& radii,
                                 const TubeOptions& options = {});

}  // namespace primitives
}  // namespace engine

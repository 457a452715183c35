/*
 * Computes the cross-section vertices of three mesh profiles, fourteen per call, from one frame of
 * the outline. Each profile moves `P` along `u` and `N` along `v` by the same amounts, so both
 * ends of a strip have the same shape. Many positions are written more than once, and the slot
 * order is fixed because triangles refer to vertices by slot.
 */
#include "game/curves/ZavSplineMeshes.h"

#include "game/curves/ZavSplineScript.h"

namespace game {

using engine::Vector3;

namespace {

// (x, y) of `p` moved by `k` times the x and y of `dir`, at depth z.
Vector3 At(const Vector3& p, float k, const Vector3& dir, float z) {
    // The z of `p` and of `dir` is ignored: `z` is the final depth, and callers add the
    // direction's z themselves.
    return {p.x + k * dir.x, p.y + k * dir.y, z};
}

}  // namespace

void ZavSplineMesh::WriteVertices(const PointFrame& f, Vector3* out) const {
    const float b = bevel, d = depth, s = slope;
    const Vector3 &P = f.P, &N = f.N, &u = f.u, &v = f.v;
    out[0] = At(P, -b, u, -b - b * u.z);
    out[1] = At(N, 0, v, 0);
    out[2] = At(N, -b, v, -b - b * v.z);
    out[3] = At(P, -b, u, -b - b * u.z);
    out[4] = At(P, 0, u, 0);
    out[5] = At(N, s, v, d + s * v.z);
    out[6] = At(N, 0, v, 0);
    out[7] = At(P, 0, u, 0);
    out[8] = At(P, s, u, d + s * u.z);
    out[9] = At(P, s, u, d + s * u.z);
    out[10] = At(P, s + b, u, 2 * d + (s + b) * u.z);
    out[11] = At(N, s + b, v, 2 * d + (s + b) * v.z);
    out[12] = At(N, s, v, d + s * v.z);
    out[13] = At(P, s, u, d + s * u.z);
}

void ZavMeshSpline::Start() {
    if (bevel == 0) bevel = 0.1f;
    spline = GetComponent<ZavSplineScript>();
    // The chain is brought up to date before the first drawing, after the zero bevel has been
    // replaced.
    if (ZavSplineScript* s = spline.Get()) s->RecalculateSpline();
    DrawMesh();
}

// With bevel 0.1, depth 1 and flat directions, the side wall lies on the outline from z -0.9 to
// 0.9, and the front and back rings lie at offset 0.1 and z -1 and 1.
void ZavMeshSpline::WriteVertices(const PointFrame& f, Vector3* out) const {
    const float b = bevel, d = depth;
    const Vector3 &P = f.P, &N = f.N, &u = f.u, &v = f.v;
    out[0] = At(P, b, u, b * u.z - d);
    out[1] = At(P, 0, u, b - d);
    out[2] = At(P, b, u, b * u.z - d);
    out[3] = At(N, b, v, b * v.z - d);
    out[4] = At(N, 0, v, b - d);
    out[5] = At(P, 0, u, d - b);
    out[6] = At(P, 0, u, b - d);
    out[7] = At(N, 0, v, b - d);
    out[8] = At(N, 0, v, d - b);
    out[9] = At(P, b, u, b * u.z + d);
    out[10] = At(P, 0, u, d - b);
    out[11] = At(N, 0, v, d - b);
    out[12] = At(N, b, v, b * v.z + d);
    out[13] = At(P, b, u, b * u.z + d);
}

void ZavSplineMeshWall::Start() {
    if (width == 0) width = 0.1f;  // takes effect at the next rebuild
}

// One face stays on the outline and the other is offset by `-width`; both run from z 0 down to
// `-height` when the directions are flat.
void ZavSplineMeshWall::WriteVertices(const PointFrame& f, Vector3* out) const {
    const float w = width, h = height;
    const Vector3 &P = f.P, &N = f.N, &u = f.u, &v = f.v;
    out[0] = At(P, -w, u, -w * u.z);
    out[1] = At(N, -w, v, -h - w * v.z);
    out[2] = At(N, -w, v, -w * v.z);
    out[3] = At(P, -w, u, -w * u.z);
    out[4] = At(P, -w, u, -h - w * u.z);
    out[5] = At(P, 0, u, -h);
    out[6] = At(P, 0, u, 0);
    out[7] = At(N, 0, v, 0);
    out[8] = At(N, 0, v, -h);
    out[9] = At(P, -w, u, -h - w * u.z);
    out[10] = At(P, 0, u, -h);
    out[11] = At(N, 0, v, -h);
    out[12] = At(N, -w, v, -h - w * v.z);
    // Unused by any triangle; kept on the strip so it does not stretch the bounds.
    out[13] = At(P, -w, u, -h - w * u.z);
}

}  // namespace game

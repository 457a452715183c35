#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace game {

// Cuts a simple polygon (its corners in order; only x and y count) into triangles by ear
// clipping. The triangles come out clockwise in the XY plane as index triples into the corners.
class ZavTriangulator {
public:
    explicit ZavTriangulator(const std::vector<engine::Vector3>& points);

    // Three indexes per triangle. An outline that cannot be cut completely (self-crossing, or
    // corners that block every ear) gives the triangles found before giving up.
    std::vector<int> Triangulate();
    // Signed area: positive for counter-clockwise corners (x right, y up).
    float Area() const;
    // Whether corners V[u], V[v], V[w] form an ear of the first `n` corners of V.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    // Points on an edge count as inside.
    static bool InsideTriangle(const engine::Vector2& A, const engine::Vector2& B,
                               const engine::Vector2& C, const engine::Vector2& P);

    float area = 0;

private:
    std::vector<engine::Vector3> m_points;
};

}  // namespace game

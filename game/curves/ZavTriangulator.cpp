/*
 * Triangulates by ear clipping on a list of corner indexes arranged counter-clockwise. Three
 * consecutive corners are tested at a time; if they form an ear, the triangle is stored and its
 * middle corner leaves the list. This repeats until two corners remain or the attempts run out,
 * and a final reversal makes the triangles clockwise.
 */
#include "game/curves/ZavTriangulator.h"

#include <algorithm>

namespace game {

using engine::Vector2;

namespace {

float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

constexpr float kSmallestPositive = 1.401298e-45f;

}  // namespace

ZavTriangulator::ZavTriangulator(const std::vector<engine::Vector3>& points) : m_points(points) {}

// Sums the cross products of the edges, starting with the closing edge from last corner to first.
// A counter-clockwise unit square sums to 2 and gives 1.
float ZavTriangulator::Area() const {
    const int n = int(m_points.size());
    float sum = 0;
    for (int p = 0, q = n - 1; p < n; q = p++)
        sum += m_points[std::size_t(q)].x * m_points[std::size_t(p)].y -
               m_points[std::size_t(p)].x * m_points[std::size_t(q)].y;
    return sum * 0.5f;
}

bool ZavTriangulator::InsideTriangle(const Vector2& A, const Vector2& B, const Vector2& C,
                                     const Vector2& P) {
    // All three tests ask for the left side of an edge, so A, B, C must be counter-clockwise.
    return Cross(C - B, P - B) >= 0 && Cross(A - C, P - C) >= 0 && Cross(B - A, P - A) >= 0;
}

bool ZavTriangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    auto at = [&](int i) { return Vector2(m_points[std::size_t(V[std::size_t(i)])]); };
    const Vector2 A = at(u), B = at(v), C = at(w);
    // Reflex and straight corners have a cross product of zero or less and cannot be ears.
    if (Cross(B - A, C - A) < kSmallestPositive) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, at(p))) return false;
    }
    return true;
}

std::vector<int> ZavTriangulator::Triangulate() {
    std::vector<int> result;
    const int n = int(m_points.size());
    if (n < 3) return result;
    area = Area();
    std::vector<int> V(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        V[std::size_t(i)] = area > 0 ? i : (n - 1) - i;
    int nv = n;
    // Two rounds over the remaining corners without finding an ear end the search; each ear found
    // renews the allowance.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        // Out of attempts: the outline crosses itself or has corners that block every ear.
        // The partial cover is turned like a full one, so every cap triangle faces one way.
        if (count-- <= 0) break;
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (Snip(u, v, w, nv, V)) {
            result.push_back(V[std::size_t(u)]);
            result.push_back(V[std::size_t(v)]);
            result.push_back(V[std::size_t(w)]);
            // After the removal `v` already indexes the following corner, or equals `nv` and wraps
            // to 0 on the next turn.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace game

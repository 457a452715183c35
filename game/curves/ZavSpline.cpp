/*
 * Turns control points into smooth paths in two independent ways. The Bezier way picks four
 * neighbouring indexes for a segment, places two handles from them and evaluates the cubic;
 * whole-chain sampling does this for every segment, a pose query for just one. The other way
 * builds one interpolating curve per coordinate, keyed by point index, and rebuilds these curves
 * on every call. Directions in both ways come from the difference of two nearby samples.
 */
#include "game/curves/ZavSpline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/curves/AnimationCurve.h"
#include "game/geometry/ZavMath.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// Vectors too short to give a direction yield zero instead of a division by almost nothing. A
// handle built from that direction falls onto its end point.
template <typename V>
V Normalised(const V& v) {
    float length = glm::length(v);
    return length > 0.00001f ? v / length : V(0);
}

struct Neighbours {
    int prev, cur, next, next2;
};

// The indexes around segment `i`, for `n` of at least 1. With n = 4 and i = 3 a loop gives 2, 3,
// 0, 1, while an open chain repeats its end: 2, 3, 3, 3. Adding `n` before the remainder keeps i -
// 1 from going negative at i = 0.
Neighbours NeighboursOf(int i, int n, bool loop) {
    if (loop) return {(i - 1 + n) % n, (i + n) % n, (i + 1 + n) % n, (i + 2 + n) % n};
    auto clamp = [n](int k) { return std::clamp(k, 0, n - 1); };
    return {clamp(i - 1), clamp(i), clamp(i + 1), clamp(i + 2)};
}

// The weights sum to 1, so t = 0 gives `p0` and t = 1 gives `p3`; at t = 0.5 they are 1/8, 3/8,
// 3/8 and 1/8.
template <typename V>
V Bezier(float t, const V& p0, const V& p1, const V& p2, const V& p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The Bezier handles between `cur` and `next`, for 2D or 3D points.
template <typename V>
void Handles(const std::vector<V>& path, const Neighbours& k, float handleLength, V& p1, V& p2) {
    const V& cur = path[std::size_t(k.cur)];
    const V& next = path[std::size_t(k.next)];
    // The tangent at a point runs parallel to the line between its two neighbours. Both segments
    // meeting there use the same direction, so the chain has no kink at the joint.
    V t1 = Normalised(V(next - path[std::size_t(k.prev)]));
    V t2 = Normalised(V(path[std::size_t(k.next2)] - cur));
    // Handles grow with the segment's length: a `handleLength` of 20 on a segment 4 long gives 20
    // * 0.25 * 4 * 0.05 = 1. At zero the handles sit on the end points and the segment is
    // straight.
    float h = handleLength * 0.25f * glm::length(next - cur) * 0.05f;
    p1 = cur + t1 * h;
    p2 = next - t2 * h;
}

// Every point starts a segment, even the last of an open chain. There `cur` and `next` are the
// same index, the handles have no length, and all samples fall on that point.
template <typename V>
std::vector<V> SmoothChain(const std::vector<V>& path, int smoothSegments, float handleLength,
                           bool loop) {
    const int n = int(path.size());
    if (n == 0 || smoothSegments <= 0) return {};
    std::vector<V> out(std::size_t(n) * std::size_t(smoothSegments));
    const float step = 1.0f / float(smoothSegments);
    for (int i = 0; i < n; ++i) {
        Neighbours k = NeighboursOf(i, n, loop);
        V p1, p2;
        Handles(path, k, handleLength, p1, p2);
        const V& p0 = path[std::size_t(k.cur)];
        const V& p3 = path[std::size_t(k.next)];
        float t = 0;
        // The segment's end is left to the next segment's first sample, so joints are not doubled:
        // 8 samples run from t = 0 to 0.875.
        for (int s = 0; s < smoothSegments; ++s) {
            out[std::size_t(i) * std::size_t(smoothSegments) + std::size_t(s)] =
                Bezier(t, p0, p1, p2, p3);
            t += step;
        }
    }
    return out;
}

// Each angle leaves out the component along its own axis: the one about x uses z and y, about y
// uses x and z, about z uses x and y.
Vector3 AnglesOf(const Vector3& d) {
    return {ZavMath::GetAngle(d.z, d.y, true), ZavMath::GetAngle(d.x, d.z, true),
            ZavMath::GetAngle(d.x, d.y, true)};
}

// One interpolating curve per coordinate, through (i, coordinate of point i).
template <int N, typename V>
std::array<engine::AnimationCurve, N> CurvesThrough(const std::vector<V>& points) {
    std::array<engine::AnimationCurve, N> curves;
    for (int c = 0; c < N; ++c) {
        std::vector<float> values;
        values.reserve(points.size());
        for (const V& p : points)
            values.push_back(p[c]);
        curves[std::size_t(c)] = engine::AnimationCurve::Through(values);
    }
    return curves;
}

template <int N, typename V>
V Sample(const std::array<engine::AnimationCurve, N>& curves, float time) {
    V v(0);
    for (int c = 0; c < N; ++c)
        v[c] = curves[std::size_t(c)].Evaluate(time);
    return v;
}

// Spacing is even in curve time, not in distance. Points 10 apart with `segmentSize` 3 give count
// = 3 and two extra samples, at i + 1/3 and i + 2/3.
template <int N, typename V>
std::vector<V> Resample(const std::vector<V>& points, float segmentSize) {
    auto curves = CurvesThrough<N>(points);
    std::vector<V> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(points[i]);
        // The last point has no step after it. The negated test also catches a NaN size, and then
        // only the input points come back.
        if (i + 1 == n || !(segmentSize > 0)) continue;
        int count = int(glm::length(points[i + 1] - points[i]) / segmentSize);
        for (int k = 1; k < count; ++k)
            out.push_back(Sample<N, V>(curves, float(i) + float(k) / float(count)));
    }
    return out;
}

}  // namespace

Vector3 ZavSpline::CalculateCubicBezierPoint3D(float t, const Vector3& p0, const Vector3& p1,
                                               const Vector3& p2, const Vector3& p3) {
    return Bezier(t, p0, p1, p2, p3);
}

Vector2 ZavSpline::CalculateCubicBezierPoint2D(float t, const Vector2& p0, const Vector2& p1,
                                               const Vector2& p2, const Vector2& p3) {
    return Bezier(t, p0, p1, p2, p3);
}

ZavSpline::Segment ZavSpline::BuildSegment(const std::vector<Vector3>& path, int prev, int cur,
                                           int next, int next2, float handleLength) {
    Segment s;
    Handles(path, Neighbours{prev, cur, next, next2}, handleLength, s.p1, s.p2);
    s.p0 = path[std::size_t(cur)];
    s.p3 = path[std::size_t(next)];
    return s;
}

std::vector<Vector3> ZavSpline::GetSmoothArray3D(const std::vector<Vector3>& path,
                                                 int smoothSegments, float handleLength,
                                                 bool loop) {
    return SmoothChain(path, smoothSegments, handleLength, loop);
}

std::vector<Vector2> ZavSpline::SmoothenPath2D(const Vector3& /*TRN*/,
                                               const std::vector<Vector2>& path, int smoothSegments,
                                               float handleLength) {
    return SmoothChain(path, smoothSegments, handleLength, true);
}

CurvePos ZavSpline::GetSmoothCurvePos(const std::vector<Vector3>& path, int /*smoothSegments*/,
                                      float handleLength, float time, bool loop) {
    const int n = int(path.size());
    if (n == 0) return {};
    // The number of segments: four points make four in a loop, three in an open chain.
    const int a = loop ? n : n - 1;
    if (a == 0) return CurvePos(path[0], AnglesOf(Vector3(0)));  // one point: nowhere to run
    // Held inside the chain: a loop's time 1 closes back on its first point instead of landing
    // on its second, and an open chain's end keeps the direction of its last segment.
    const int seg = std::clamp(int(std::floor(float(a) * time)), 0, a - 1);
    Neighbours k = NeighboursOf(seg, n, loop);
    Segment s = BuildSegment(path, k.prev, k.cur, k.next, k.next2, handleLength);
    // The segment's own share of the play. With five open points a = 4, so time 0.6 falls in
    // segment 2, which covers 0.5 to 0.75.
    const float t =
        ZavMath::ProgressInterval(time, float(k.cur) / float(a), float(k.cur + 1) / float(a));
    Vector3 p = Bezier(t, s.p0, s.p1, s.p2, s.p3);
    // A tiny step ahead gives the direction. It may pass t = 1, where the cubic simply continues.
    Vector3 q = Bezier(t + 0.00001f, s.p0, s.p1, s.p2, s.p3);
    return CurvePos(p, AnglesOf(q - p));
}

std::vector<Vector2> ZavSpline::SmoothLine2D(const std::vector<Vector2>& inputPoints,
                                             float segmentSize) {
    return Resample<2>(inputPoints, segmentSize);
}

std::vector<Vector3> ZavSpline::SmoothLine3D(const std::vector<Vector3>& inputPoints,
                                             float segmentSize) {
    return Resample<3>(inputPoints, segmentSize);
}

CurvePos ZavSpline::GetCurvePos(const std::vector<Vector3>& inputPoints, float time) {
    if (inputPoints.empty()) return {};
    auto curves = CurvesThrough<3>(inputPoints);
    // Stopping at 0.99 leaves room for the look-ahead sample: with two points `s` is at most 0.99
    // and the second sample at most 1, the last key.
    const float s = std::min(time, 0.99f) * float(inputPoints.size() - 1);
    Vector3 p = Sample<3, Vector3>(curves, s);
    Vector3 q = Sample<3, Vector3>(curves, s + 0.01f);
    return CurvePos(p, AnglesOf(q - p));
}

}  // namespace game

#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// A pose on a curve: where, and which way it runs as angles in degrees about x, y and z.
class CurvePos {
public:
    CurvePos() = default;
    CurvePos(const engine::Vector3& at, const engine::Vector3& angles)
        : position(at), euler(angles) {}
    engine::Vector3 position{0};
    engine::Vector3 euler{0};
};

// A 2D value that saves as plain x and y.
struct Vector2S {
    float x = 0;
    float y = 0;
    Vector2S() = default;
    Vector2S(float xValue, float yValue) : x(xValue), y(yValue) {}
    Vector2S(const engine::Vector2& v) : x(v.x), y(v.y) {}  // NOLINT: converts both ways
    operator engine::Vector2() const { return {x, y}; }
    engine::Vector2 ToVector2() const { return {x, y}; }
    bool Equals(const Vector2S& other) const { return x == other.x && y == other.y; }
    bool operator==(const Vector2S& other) const { return Equals(other); }
    std::size_t GetHashCode() const { return std::hash<float>{}(x * y); }
};

// Smooth curves through control points: a chain of cubic Bezier segments, one per pair of
// neighbouring points, with handles along the direction of the points around them; and
// per-coordinate interpolating curves for resampling a line. Nothing here keeps state.
class ZavSpline {
public:
    static engine::Vector3 CalculateCubicBezierPoint3D(float t, const engine::Vector3& p0,
                                                       const engine::Vector3& p1,
                                                       const engine::Vector3& p2,
                                                       const engine::Vector3& p3);
    static engine::Vector2 CalculateCubicBezierPoint2D(float t, const engine::Vector2& p0,
                                                       const engine::Vector2& p1,
                                                       const engine::Vector2& p2,
                                                       const engine::Vector2& p3);

    // `smoothSegments` samples for each point: every segment gives its start and the points
    // before its end. An open chain ends in `smoothSegments` copies of its last point. No point
    // or fewer than one sample per segment gives an empty chain.
    static std::vector<engine::Vector3> GetSmoothArray3D(const std::vector<engine::Vector3>& path,
                                                         int smoothSegments, float handleLength,
                                                         bool loop);
    // The pose at `time` (0 ... 1 over the whole chain). `smoothSegments` is not used.
    static CurvePos GetSmoothCurvePos(const std::vector<engine::Vector3>& path, int smoothSegments,
                                      float handleLength, float time, bool loop);
    // The closed chain of 2D points. `TRN` only offsets development drawing.
    static std::vector<engine::Vector2> SmoothenPath2D(const engine::Vector3& TRN,
                                                       const std::vector<engine::Vector2>& path,
                                                       int smoothSegments, float handleLength);

    // Every input point, with in-between points about `segmentSize` apart on the smooth curves
    // through them (a step shorter than two sizes gets none).
    static std::vector<engine::Vector2> SmoothLine2D(
        const std::vector<engine::Vector2>& inputPoints, float segmentSize);
    static std::vector<engine::Vector3> SmoothLine3D(
        const std::vector<engine::Vector3>& inputPoints, float segmentSize);
    // The pose at `time` on the smooth curves through the points, never beyond 0.99 of them.
    static CurvePos GetCurvePos(const std::vector<engine::Vector3>& inputPoints, float time);

    // The Bezier handles of the segment from `cur` to `next` (the indexes around it given).
    struct Segment {
        engine::Vector3 p0, p1, p2, p3;
    };
    static Segment BuildSegment(const std::vector<engine::Vector3>& path, int prev, int cur,
                                int next, int next2, float handleLength);
};

}  // namespace game

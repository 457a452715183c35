/*
 * Turns a list of points into a flat ribbon of triangles that faces the camera. Collect builds it
 * anew from the current camera position on each call and hands it over as generated geometry. The
 * ribbon and its bounds both start from WorldPoints, so they agree on space and looping, and the
 * draw item needs only an identity matrix.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::shared_ptr<Material> DefaultLineMaterial() {
    // Created on first use and then shared, so editing it changes each line that still uses the
    // default.
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Unlit/Transparent");
        m->name = "Default-Line";
        m->cull = CullMode::Off;
        return m;
    }();
    return material;
}
}  // namespace

LineRenderer::LineRenderer() {
    SetSharedMaterial(DefaultLineMaterial());
    shadowCastingMode = ShadowCastingMode::Off;
    receiveShadows = false;
}

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points and puts new ones at the origin; a negative count clears
    // the list.
    positions_.resize(std::size_t(std::max(count, 0)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning(DisplayText() + ": position index " + std::to_string(index) +
                          " is outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    positions_[std::size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return positions_[std::size_t(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points = positions_;
    if (!useWorldSpace) {
        Matrix4 m = transform()->localToWorldMatrix();
        for (auto& p : points)
            p = Vector3(m * Vector4(p, 1.0f));
    }
    // The closing copy needs three points, since with two it would only retrace the same segment.
    if (loop && points.size() > 2) points.push_back(points.front());
    return points;
}

GeometryDraw LineRenderer::BuildRibbon(const Vector3& viewer) const {
    GeometryDraw out;
    std::vector<Vector3> points = WorldPoints();
    if (points.size() < 2) return out;
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    // When the points all coincide the length is 0; dividing by 1 instead keeps t at 0 rather than
    // NaN.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vector3 dir = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        // Inner points take the direction between their neighbours, so both adjoining segments
        // share one pair of edge vertices and no gap opens at the corner.
        if (i > 0 && i + 1 < points.size()) dir = points[i + 1] - points[i - 1];
        Vector3 toViewer = viewer - points[i];
        Vector3 side = glm::cross(dir, toViewer);
        float len = glm::length(side);
        // The cross product vanishes when the line runs straight at the viewer or the neighbours
        // coincide, so a fixed axis stands in.
        side = len > 1e-9f ? side / len : Vector3(0, 1, 0);
        // Measured by distance, not index: points at 0, 1 and 4 get t of 0, 0.25 and 1, so widths
        // 1 to 3 give 1.5 in the middle.
        float t = along[i] / total;
        float width = startWidth + (endWidth - startWidth) * t;
        Color c{startColor.r + (endColor.r - startColor.r) * t,
                startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t,
                startColor.a + (endColor.a - startColor.a) * t};
        Vector3 normal = len > 1e-9f ? glm::normalize(toViewer) : Vector3(0, 0, -1);
        out.vertices.push_back({points[i] - side * (width * 0.5f), normal, {t, 0}, c});
        out.vertices.push_back({points[i] + side * (width * 0.5f), normal, {t, 1}, c});
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        // Each point owns two vertices, so segment 1 starts at 2 and yields triangles 2, 3, 5 and
        // 2, 5, 4.
        std::uint32_t a = i * 2;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return out;
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector3> points = WorldPoints();
    if (points.empty()) return Renderer::bounds();
    Bounds b(points[0], Vector3(0));
    for (const auto& p : points)
        b.Encapsulate(p);
    // The ribbon reaches half its width beyond the points, in a direction that depends on the
    // viewer, so the box grows on all axes.
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3(w);
    return b;
}

void LineRenderer::Collect(CollectContext& context) {
    GeometryDraw ribbon = BuildRibbon(context.cameraPosition);
    if (ribbon.indices.empty()) return;
    Bounds local = bounds();
    int index = context.AddGeometry(std::move(ribbon));
    AddItem(context, nullptr, index, Matrix4(1.0f), local);
}

}  // namespace engine

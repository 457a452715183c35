/*
 * Builds spheres, boxes, cylinders, quads and tubes by adding vertices with known normals to a
 * Builder, then joining them by index. Builder turns each triangle to match its vertex normals, so
 * the shape code need not track winding. Finish() then hands the arrays to a Mesh and computes
 * tangents. Round shapes repeat the first column at the end, so that u can reach 1 at the seam
 * instead of running back to 0.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine::primitives {

namespace {

// The three vertex arrays grow together through Add(), so one index addresses all of them.
// Finish() moves them out, so a builder makes one mesh.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tri;

    std::uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return std::uint32_t(v.size() - 1);
    }
    // Adds a triangle, turned so that it faces where its vertex normals point.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::length(face) < 1e-12f) return;  // degenerate (a pole)
        // Swapping two corners reverses the winding. This needs outward normals already stored for
        // all three vertices.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    // Corners must go round the edge in order, either way; the quad is split along a-c.
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUV(std::move(uv));
        // Must follow SetVertices(), or every index would be out of range and dropped. It also
        // sets the bounds, and the tangents below need its triangles.
        mesh->SetTriangles(std::move(tri));
        mesh->RecalculateTangents();
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> CreateSphere(int slices, int stacks, float radius) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    Builder b;
    for (int i = 0; i <= stacks; ++i) {
        // Rows run from the +y pole down to the -y pole.
        float phi = math::kPi * float(i) / float(stacks);
        for (int j = 0; j <= slices; ++j) {
            float theta = 2 * math::kPi * float(j) / float(slices);
            Vector3 dir(std::sin(phi) * std::cos(theta), std::cos(phi),
                        std::sin(phi) * std::sin(theta));
            b.Add(dir * radius, dir, {float(j) / float(slices), 1.0f - float(i) / float(stacks)});
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // `a` is in the upper row and `c` straight below it. With 16 slices a row has 17
            // vertices, so i = 1, j = 2 gives a = 19 and c = 36. In the top row a and a + 1
            // coincide, so the first half of the quad is dropped.
            std::uint32_t a = std::uint32_t(i * row + j), c = std::uint32_t((i + 1) * row + j);
            b.QuadFace(a, a + 1, c + 1, c);
        }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> CreateSphereWithLods(int slices, int stacks, float radius) {
    auto sphere = CreateSphere(slices, stacks, radius);
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle: under half a pixel.
    const struct {
        int slices, stacks;
        float belowPixels;
    } stand_ins[] = {{16, 12, 64.0f}, {12, 8, 28.0f}, {10, 7, 20.0f}};
    for (const auto& s : stand_ins)
        if (s.slices < slices)
            sphere->lods.push_back({CreateSphere(s.slices, s.stacks, radius), s.belowPixels});
    return sphere;
}

std::shared_ptr<Mesh> CreateBox(const Vector3& size) {
    // Each face has its own four vertices, 24 in all, because a shared corner could not hold three
    // flat normals.
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two directions across the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 w = glm::cross(n, u);
        // Products are per component. For size (2,4,6) and n = (0,-1,0), the centre is (0,-2,0),
        // du is (1,0,0) and dw is (0,0,3), so the corners are (±1,-2,±3).
        Vector3 c = n * h;
        Vector3 du = u * h, dw = w * h;
        std::uint32_t i0 = b.Add(c - du - dw, n, {0, 0});
        std::uint32_t i1 = b.Add(c + du - dw, n, {1, 0});
        std::uint32_t i2 = b.Add(c + du + dw, n, {1, 1});
        std::uint32_t i3 = b.Add(c - du + dw, n, {0, 1});
        b.QuadFace(i0, i1, i2, i3);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    Builder b;
    const float h = height * 0.5f;
    for (int j = 0; j <= sides; ++j) {
        float a = 2 * math::kPi * float(j) / float(sides);
        Vector3 dir(std::cos(a), 0, std::sin(a));
        float u = float(j) / float(sides);
        b.Add(dir * radius + Vector3(0, -h, 0), dir, {u, 0});
        b.Add(dir * radius + Vector3(0, h, 0), dir, {u, 1});
    }
    for (int j = 0; j < sides; ++j) {
        // Side vertices come in pairs, bottom at even and top at odd indices, so the next column
        // starts at a + 2.
        std::uint32_t a = std::uint32_t(j * 2);
        b.QuadFace(a, a + 2, a + 3, a + 1);
    }
    // Caps get their own rim vertices, since the side's point outward and these point along y.
    // `side` sets both the height and the normal.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 n(0, side, 0);
        std::uint32_t centre = b.Add({0, h * side, 0}, n, {0.5f, 0.5f});
        std::uint32_t first = std::uint32_t(b.v.size());
        for (int j = 0; j <= sides; ++j) {
            float a = 2 * math::kPi * float(j) / float(sides);
            b.Add({std::cos(a) * radius, h * side, std::sin(a) * radius}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int j = 0; j < sides; ++j)
            b.Triangle(centre, first + std::uint32_t(j), first + std::uint32_t(j + 1));
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> CreateQuad(const Vector2& size) {
    Builder b;
    Vector2 h = size * 0.5f;
    // The front faces -z, towards a viewer looking along +z.
    Vector3 n(0, 0, -1);
    std::uint32_t i0 = b.Add({-h.x, -h.y, 0}, n, {0, 0});
    std::uint32_t i1 = b.Add({h.x, -h.y, 0}, n, {1, 0});
    std::uint32_t i2 = b.Add({h.x, h.y, 0}, n, {1, 1});
    std::uint32_t i3 = b.Add({-h.x, h.y, 0}, n, {0, 1});
    b.QuadFace(i0, i1, i2, i3);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> CreateTube(const std::vector<Vector3>& rawPath,
                                 const std::vector<float>& radii, const TubeOptions& options) {
    // Drop repeated points: they have no direction.
    std::vector<Vector3> path;
    std::vector<float> radius;
    for (std::size_t i = 0; i < rawPath.size(); ++i) {
        // The radius is taken by raw index, so a skipped point takes its radius with it. A short
        // list repeats its last value: {1, 2} over four points gives 1, 2, 2, 2.
        float r = radii.empty() ? 0.5f : radii[std::min(i, radii.size() - 1)];
        if (!path.empty() && glm::length(rawPath[i] - path.back()) < 1e-6f) continue;
        path.push_back(rawPath[i]);
        radius.push_back(r);
    }
    // Callers get an empty mesh here, not null.
    if (path.size() < 2) {
        Debug::LogWarning("Tube mesh needs at least two distinct path points");
        return std::make_shared<Mesh>("Tube");
    }
    const int sides = std::max(options.sides, 3);
    const std::size_t count = path.size();
    std::vector<Vector3> tangent(count);
    std::vector<float> along(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // Inner points sum two unit directions, so the ring halves the bend whatever the segment
        // lengths: turning from +x to +z gives (0.707, 0, 0.707).
        Vector3 t = i == 0           ? path[1] - path[0]
                    : i == count - 1 ? path[i] - path[i - 1]
                                     : glm::normalize(path[i + 1] - path[i]) +
                                           glm::normalize(path[i] - path[i - 1]);
        if (glm::length(t) < 1e-9f) t = path[i] - path[i - 1];  // a full turn back
        tangent[i] = glm::normalize(t);
        if (i > 0) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    }
    // Parallel transport of a normal along the path keeps the rings from twisting.
    std::vector<Vector3> normal(count);
    // The seed must not be near parallel to the first tangent, or the cross product would vanish
    // and could not be normalised.
    Vector3 seed = std::fabs(tangent[0].y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    normal[0] = glm::normalize(glm::cross(glm::cross(tangent[0], seed), tangent[0]));
    for (std::size_t i = 1; i < count; ++i) {
        // Each normal is the previous one with its part along the new tangent removed. If nothing
        // is left, the previous normal is used again.
        Vector3 n = normal[i - 1] - tangent[i] * glm::dot(normal[i - 1], tangent[i]);
        normal[i] = glm::length(n) > 1e-9f ? glm::normalize(n) : normal[i - 1];
    }
    const float total = along.back() > 0 ? along.back() : 1.0f;
    // Reversing the normals is enough to show the tube from inside, because Triangle() turns the
    // winding to match.
    const float flip = options.inside ? -1.0f : 1.0f;
    Builder b;
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 bin = glm::cross(tangent[i], normal[i]);
        // The radius changing along the path tilts the surface normal.
        float slope = 0;
        if (count > 1) {
            // Measures between both neighbours, or from the point itself at either end.
            std::size_t i0 = i == 0 ? 0 : i - 1, i1 = i == count - 1 ? i : i + 1;
            float ds = along[i1] - along[i0];
            // A radius going from 1 to 2 over a distance of 2 gives 0.5, so the normal leans back
            // against the path as the tube widens.
            slope = ds > 0 ? (radius[i1] - radius[i0]) / ds : 0;
        }
        for (int j = 0; j <= sides; ++j) {
            float a = 2 * math::kPi * float(j) / float(sides);
            Vector3 radial = normal[i] * std::cos(a) + bin * std::sin(a);
            Vector3 n = glm::normalize(radial - tangent[i] * slope) * flip;
            // v follows distance, not point count: points at 0, 1 and 4 along the path get 0, 0.25
            // and 1, so uneven spacing does not stretch the texture.
            b.Add(path[i] + radial * radius[i], n, {float(j) / float(sides), along[i] / total});
        }
    }
    const std::uint32_t row = std::uint32_t(sides + 1);
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(sides); ++j) {
            std::uint32_t a = i * row + j, c = (i + 1) * row + j;
            b.QuadFace(a, a + 1, c + 1, c);
        }
    // A fan on separate vertices with one flat normal. The tangent points into the tube at the
    // start and out of it at the end, hence the opposite `outward` signs.
    auto cap = [&](std::size_t i, float outward) {
        Vector3 n = tangent[i] * outward * flip;
        Vector3 bin = glm::cross(tangent[i], normal[i]);
        std::uint32_t centre = b.Add(path[i], n, {0.5f, 0.5f});
        std::uint32_t first = std::uint32_t(b.v.size());
        for (int j = 0; j <= sides; ++j) {
            float a = 2 * math::kPi * float(j) / float(sides);
            Vector3 radial = normal[i] * std::cos(a) + bin * std::sin(a);
            b.Add(path[i] + radial * radius[i], n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int j = 0; j < sides; ++j)
            b.Triangle(centre, first + std::uint32_t(j), first + std::uint32_t(j + 1));
    };
    if (options.capStart) cap(0, -1.0f);
    if (options.capEnd) cap(count - 1, 1.0f);
    return b.Finish("Tube");
}

}  // namespace engine::primitives

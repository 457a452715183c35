#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/curves/ZavCurvedLine.h"
#include "game/curves/ZavFollowSpline.h"
#include "game/curves/ZavSplineMeshes.h"
#include "game/curves/ZavSplineScript.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace game;
using engine::Vector3;

namespace {

const std::vector<Vector3> kSquare = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};

class SplineMeshTest : public engine::testing::PhysicsScene {
protected:
    // A spline with one chain point per control point (so the chain is the points themselves).
    engine::GameObject* Spline(const std::vector<Vector3>& points, bool loop, int segments = 1,
                               Vector3 at = Vector3(0)) {
        engine::GameObject* go = scene().CreateGameObject("Spline");
        go->transform()->SetPosition(at);
        auto* spline = go->AddComponent<ZavSplineScript>();
        spline->points = points;
        spline->loop = loop;
        spline->smoothSegments = segments;
        go->AddComponent<engine::MeshRenderer>();
        return go;
    }
    void ExpectBounds(const engine::Mesh& mesh, Vector3 min, Vector3 max, const char* name) {
        mesh.bounds();
        Vector3 lo(1e9f), hi(-1e9f);
        for (const Vector3& v : mesh.vertices()) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], min[a], 1e-3f) << name << " min " << a;
            EXPECT_NEAR(hi[a], max[a], 1e-3f) << name << " max " << a;
            EXPECT_NEAR(mesh.bounds().min()[a], min[a], 1e-3f) << name << " bounds min " << a;
            EXPECT_NEAR(mesh.bounds().max()[a], max[a], 1e-3f) << name << " bounds max " << a;
        }
    }
};

}  // namespace

TEST_F(SplineMeshTest, BuildersCountsAndBounds) {
    const float d = 0.7071068f * 0.1f;  // a bevel of 0.1 along a corner's diagonal
    {
        engine::GameObject* go = Spline(kSquare, true);
        auto* block = go->AddComponent<ZavSplineMesh>();
        block->bevel = 0.1f;
        block->depth = 0.5f;
        block->slope = 0.2f;
        block->DrawMesh();
        const engine::Mesh& mesh = *block->builtMesh();
        EXPECT_EQ(mesh.vertexCount(), 56);
        EXPECT_EQ(mesh.triangles().size(), 72u + 6u);  // sides, then a two-triangle cap
        // The bevel stands out of the outline toward the viewer; the walls step inward to 2d.
        ExpectBounds(mesh, {-d, -d, -0.1f}, {2 + d, 2 + d, 1.0f}, "block");
        EXPECT_EQ(mesh.uv()[14], engine::Vector2(2, 0) / 30.0f);
        EXPECT_EQ(mesh.uv()[15], engine::Vector2(0));
    }
    {
        engine::GameObject* go = Spline(kSquare, true);
        auto* slab = go->AddComponent<ZavMeshSpline>();
        slab->depth = 0.5f;
        Steps(1);  // its start: bevel 0 becomes 0.1
        EXPECT_FLOAT_EQ(slab->bevel, 0.1f);
        const engine::Mesh& mesh = *slab->builtMesh();
        EXPECT_EQ(mesh.vertexCount(), 56);
        EXPECT_EQ(mesh.triangles().size(), 78u);
        ExpectBounds(mesh, {0, 0, -0.5f}, {2, 2, 0.5f}, "slab");  // the bevel runs inward
        // The front cap (vertex 0 of each group) lies at -depth, inset by the bevel.
        EXPECT_NEAR(mesh.vertices()[0].x, d, 1e-4f);
        EXPECT_NEAR(mesh.vertices()[0].z, -0.5f, 1e-5f);
    }
    {
        engine::GameObject* go = Spline(kSquare, true);
        auto* wall = go->AddComponent<ZavSplineMeshWall>();
        wall->height = 1;
        wall->width = 0.2f;
        wall->DrawMesh();
        const engine::Mesh& mesh = *wall->builtMesh();
        EXPECT_EQ(mesh.vertexCount(), 56);
        EXPECT_EQ(mesh.triangles().size(), 72u);  // no cap
        // Every vertex, the unused 13th included, lies between the outline's top and -height.
        const float w = 0.7071068f * 0.2f;
        ExpectBounds(mesh, {-w, -w, -1}, {2 + w, 2 + w, 0}, "wall");
    }
}

TEST_F(SplineMeshTest, OpenChainsCapWithoutTheirRepeatedEnd) {
    // An open chain ends in copies of its last point; the cap is cut from the rest.
    engine::GameObject* go = Spline({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, false, 2);
    auto* slab = go->AddComponent<ZavMeshSpline>();
    slab->depth = 0.5f;
    Steps(1);
    const engine::Mesh& mesh = *slab->builtMesh();
    ASSERT_EQ(mesh.vertexCount(), 6 * 14);
    const auto& t = mesh.triangles();
    ASSERT_GT(t.size(), 6u * 18u);
    float cap = 0;
    for (std::size_t i = 6 * 18; i < t.size(); i += 3) {
        const Vector3 &a = mesh.vertices()[t[i]], &b = mesh.vertices()[t[i + 1]],
                      &c = mesh.vertices()[t[i + 2]];
        EXPECT_EQ(t[i] % 14, 0u);
        float area = 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        EXPECT_LT(area, 0) << "clockwise, like the rest of the cap";
        cap -= area;
    }
    EXPECT_NEAR(cap, 8, 0.2f);  // the whole triangle (a little less: the cap is inset)

    // An open wall does not close back across its opening.
    engine::GameObject* ribbon = Spline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false, 1);
    auto* wall = ribbon->AddComponent<ZavSplineMeshWall>();
    wall->height = 1;
    wall->DrawMesh();
    EXPECT_EQ(wall->builtMesh()->triangles().size(), 2u * 18u);
}

TEST_F(SplineMeshTest, RebuildsOnlyWhenTheChainChangesAndTheColliderFollows) {
    engine::GameObject* go = Spline(kSquare, true, 1, {0, 0, 5});
    auto* collider = go->AddComponent<engine::MeshCollider>();
    auto* block = go->AddComponent<ZavSplineMesh>();
    block->meshCollider = collider;
    block->depth = 0.5f;
    block->bevel = 0.1f;
    Steps(3);
    const int builds = block->buildCount();
    Steps(10);
    EXPECT_EQ(block->buildCount(), builds) << "an unchanged spline is not re-meshed";
    auto hit = world_->Raycast({1, 1, -5}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.z, 5 - 0.1f, 1e-3f);  // the cap, a bevel toward the viewer

    // Moving the square to the right: one rebuild, and the collider has the new shape.
    auto* spline = go->GetComponent<ZavSplineScript>();
    for (Vector3& p : spline->points)
        p.x += 10;
    Steps(2);
    EXPECT_EQ(block->buildCount(), builds + 1);
    EXPECT_FALSE(world_->Raycast({1, 1, -5}, {0, 0, 1}).has_value());
    EXPECT_TRUE(world_->Raycast({11, 1, -5}, {0, 0, 1}).has_value());

    // A new path through SetPath shows at once.
    block->SetPath({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
    EXPECT_EQ(block->builtMesh()->vertexCount(), 3 * 14);
    // No point at all: an empty mesh, no collider triangles.
    block->SetPath({});
    EXPECT_EQ(block->builtMesh()->vertexCount(), 0);
    EXPECT_EQ(collider->triangleCount(), 0u);
}

TEST_F(SplineMeshTest, CurvedLineAndFollower) {
    engine::GameObject* go = Spline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false);
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* curved = go->AddComponent<ZavCurvedLine>();
    curved->lineWidth = 0.3f;
    curved->useCustomEndWidth = true;
    curved->endWidth = 0.05f;
    Steps(1);
    EXPECT_EQ(line->positionCount(), 3 * 16);
    EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.05f);

    engine::GameObject* rider = scene().CreateGameObject("Rider");
    auto* follow = rider->AddComponent<ZavFollowSpline>();
    follow->spline = go->GetComponent<ZavSplineScript>();
    follow->pingPong = true;
    follow->duration = 2;
    follow->curveEuler = {0, 0, 1};
    struct Step {
        float seconds, time, dir;
    };
    // Two seconds out, two seconds back.
    const Step steps[] = {{1, 0.5f, 1}, {1.5f, 0.75f, -1}, {1, 0.25f, -1}, {1, 0.25f, 1}};
    for (const Step& s : steps) {
        follow->Step(s.seconds);
        EXPECT_NEAR(follow->time, s.time, 1e-5f);
        EXPECT_EQ(follow->direction(), s.dir);
    }
    EXPECT_NEAR(rider->transform()->position().x, 2, 1e-3f);  // a quarter: the first leg's middle
    EXPECT_NEAR(std::abs(rider->transform()->localRotation().z), 0.7071f, 1e-3f)
        << "turned about z only";
    follow->pingPong = false;
    follow->time = 0.9f;
    follow->Step(0.4f);  // +0.2: wraps to the start
    EXPECT_NEAR(follow->time, 0.1f, 1e-5f);
}

TEST_F(SplineMeshTest, SplineRecomputesOnlyOnRealChanges) {
    engine::GameObject* go = Spline({{0, 0, 0}, {1, 0, 0}}, false, 4, {5, 0, 0});
    auto* spline = go->GetComponent<ZavSplineScript>();
    Steps(1);
    const auto start = spline->revision();
    EXPECT_EQ(spline->effectivePoints()[1], Vector3(6, 0, 0)) << "relative to where it stands";
    Steps(1);
    EXPECT_FALSE(spline->updated);
    spline->smoothSegments = 2;  // alone, not a change
    Steps(1);
    EXPECT_EQ(spline->revision(), start);
    EXPECT_EQ(spline->smoothedPoints.size(), 8u);
    spline->points[1].x += 1e-6f;  // below the change threshold
    Steps(1);
    EXPECT_EQ(spline->revision(), start);
    spline->worldSpace = true;  // now with the next real change the chain uses 2 samples
    Steps(1);
    EXPECT_TRUE(spline->updated);
    EXPECT_EQ(spline->smoothedPoints.size(), 4u);
    EXPECT_EQ(spline->effectivePoints()[1].x, spline->points[1].x);

    // From children: the local positions of the whole hierarchy below, depth first.
    engine::GameObject* parent = scene().CreateGameObject("FromChildren");
    engine::GameObject* a = parent->CreateChild("A");
    a->transform()->SetLocalPosition({1, 0, 0});
    a->CreateChild("A1")->transform()->SetLocalPosition({1, 1, 0});
    parent->CreateChild("B")->transform()->SetLocalPosition({0, 2, 0});
    auto* children = parent->AddComponent<ZavSplineScript>();
    children->splineFromChildren = true;
    children->RecalculateSpline();
    ASSERT_EQ(children->points.size(), 3u);
    EXPECT_EQ(children->points[1], Vector3(1, 1, 0));
    EXPECT_EQ(children->points[2], Vector3(0, 2, 0));

    // A wall of width 0 builds once thin, then with 0.1 from its start on.
    engine::GameObject* ribbon = Spline(kSquare, true);
    auto* wall = ribbon->AddComponent<ZavSplineMeshWall>();
    wall->height = 1;
    EXPECT_EQ(wall->builtMesh()->vertices()[0], wall->builtMesh()->vertices()[6]);
    Steps(1);
    EXPECT_FLOAT_EQ(wall->width, 0.1f);
    EXPECT_NE(wall->builtMesh()->vertices()[0], wall->builtMesh()->vertices()[6]);
}

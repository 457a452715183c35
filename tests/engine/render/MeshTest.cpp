/*
 * Checks the meshes built in code, the repair of bad triangle lists, and blend shapes. The
 * primitives go through one helper that compares each triangle's winding with its vertex normals,
 * while sizes are read from the bounds. The blend shape tests share a small strip whose corners
 * lie at z = 0 and whose one shape moves them along -z, so a weight can be read straight from a
 * vertex's z. Bad input is expected to be refused or trimmed with a log line, not to stop the
 * program.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Every triangle must face where its vertex normals point, and the normals be unit length.
void ExpectOutwardFacing(const Mesh& mesh, const char* name) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    // These checks come before the loops because normals are looked up with vertex indices. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(n.size(), v.size()) << name;
    ASSERT_EQ(mesh.uv().size(), v.size()) << name;
    ASSERT_EQ(mesh.tangents().size(), v.size()) << name;
    ASSERT_FALSE(t.empty()) << name;
    int wrong = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // Only the sign matters, so the three normals are added without averaging. A triangle with
        // no area gives 0 and counts as wrong too.
        if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name;
    for (const auto& nn : n)
        EXPECT_NEAR(glm::length(nn), 1.0f, 1e-4f) << name;
}

// A 4-vertex strip with a "Bounce" shape that lifts every vertex by one unit.
std::shared_ptr<Mesh> PipeMesh() {
    auto mesh = std::make_shared<Mesh>("Pipe");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // With this order the strip faces -z, the same way the shape moves it.
    mesh->SetTriangles({0, 3, 2, 0, 2, 1});
    mesh->RecalculateNormals();
    // The frame weight of 100 stands for the full offset, so a weight of 50 moves a vertex by half
    // a unit.
    mesh->AddBlendShapeFrame("Bounce", 100, std::vector<Vector3>(4, Vector3(0, 0, -1)));
    return mesh;
}

}  // namespace

TEST(MeshPrimitives, FaceOutwardWithFullVertexData) {
    ExpectOutwardFacing(*primitives::CreateSphere(), "sphere");
    ExpectOutwardFacing(*primitives::CreateBox({2, 1, 3}), "box");
    ExpectOutwardFacing(*primitives::CreateCylinder(), "cylinder");
    ExpectOutwardFacing(*primitives::CreateQuad(), "quad");
    primitives::TubeOptions caps;
    caps.capStart = caps.capEnd = true;
    // One radius serves all four points of this path, while the funnel below gives one radius per
    // point.
    auto bent = primitives::CreateTube({{0, 0, 0}, {0, 2, 0}, {1, 3, 0}, {3, 3, 1}}, {0.3f}, caps);
    ExpectOutwardFacing(*bent, "bent pipe");
    primitives::TubeOptions inside;
    inside.inside = true;
    auto funnel =
        primitives::CreateTube({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {0.5f, 1.5f, 3}, inside);
    ExpectOutwardFacing(*funnel, "funnel");
    // Inside faces point at the axis.
    EXPECT_LT(glm::dot(funnel->normals()[3], funnel->vertices()[3] - Vector3(0, 0, 0)), 0);
}

TEST(MeshPrimitives, SizesAndBoundsAreAsAsked) {
    auto sphere = primitives::CreateSphere(24, 16, 0.5f);
    // Extents are half the size, so a sphere's extents equal its radius.
    EXPECT_NEAR(sphere->bounds().extents.x, 0.5f, 1e-3f);
    auto box = primitives::CreateBox({2, 1, 3});
    EXPECT_NEAR(box->bounds().size().z, 3, 1e-5f);
    auto quad = primitives::CreateQuad();
    EXPECT_NEAR(quad->normals()[0].z, -1, 1e-5f) << "a quad faces the camera";
    // The tube follows its path with the radius asked for at each point.
    auto tube = primitives::CreateTube({{0, 0, 0}, {0, 4, 0}}, {0.5f, 1.0f});
    EXPECT_NEAR(tube->bounds().size().y, 4, 1e-4f);
    // The wider end decides the width: radii 0.5 and 1.0 give an extent of 1.0.
    EXPECT_NEAR(tube->bounds().extents.x, 1.0f, 1e-3f);
}

TEST(MeshPrimitives, DegenerateTubePathGivesAnEmptyMeshAndALogLine) {
    LogCapture log;
    // Two equal points give the tube no direction to follow. The result is still a mesh, so
    // callers get an empty one and not a null pointer.
    auto tube = primitives::CreateTube({{1, 1, 1}, {1, 1, 1}}, {0.5f});
    EXPECT_EQ(tube->vertexCount(), 0);
    EXPECT_FALSE(log.lines.empty());
}

TEST(Mesh, RecalculatedNormalsAndBadTriangles) {
    Mesh mesh("m");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    LogCapture log;
    // With three vertices index 7 does not exist, so the second triangle goes as a whole; the last
    // 2 has no partners. Indices 0, 1, 2 remain.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.triangles().size(), 3u) << "the out-of-range triangle and the stray index go";
    EXPECT_FALSE(log.lines.empty());
    mesh.RecalculateNormals();
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), which gives the normal.
    EXPECT_NEAR(mesh.normals()[0].z, -1, 1e-5f) << "clockwise seen from -z faces -z";
    EXPECT_NEAR(mesh.bounds().size().x, 1, 1e-6f);
    auto copy = std::make_shared<Mesh>(mesh);
    // A copied mesh gets its own id, so the two can be told apart even though their contents
    // match.
    EXPECT_NE(copy->id(), mesh.id());
}

TEST(BlendShapes, WeightsArePerRendererAndScaleTheShape) {
    auto engine = MakeManualEngine();
    engine->scenes().Register(0, "Pipes", [](Scene&) {});
    engine->BuildSceneNow(0);
    Scene* scene = engine->scenes().activeScene();
    auto mesh = PipeMesh();
    EXPECT_EQ(mesh->GetBlendShapeIndex("Bounce"), 0);
    // An unknown name gives -1, so look the index up and check it before using it as a position.
    EXPECT_EQ(mesh->GetBlendShapeIndex("Squash"), -1);
    auto* a = scene->CreateGameObject("End pipe A")->AddComponent<SkinnedMeshRenderer>();
    auto* b = scene->CreateGameObject("End pipe B")->AddComponent<SkinnedMeshRenderer>();
    a->SetSharedMesh(mesh);
    b->SetSharedMesh(mesh);

    a->SetBlendShapeWeight(mesh->GetBlendShapeIndex("Bounce"), 50);
    EXPECT_FLOAT_EQ(a->GetBlendShapeWeight(0), 50);
    EXPECT_FLOAT_EQ(b->GetBlendShapeWeight(0), 0) << "weights belong to the renderer";
    EXPECT_TRUE(b->SetBlendShapeWeight("Bounce", 100));
    EXPECT_FALSE(b->SetBlendShapeWeight("Squash", 100));

    // Baking writes the deformed vertices into these separate meshes. Weights of 50 and 100 must
    // give z = -0.5 and -1, while the source stays at 0 because both renderers use it.
    Mesh bakedA, bakedB;
    a->BakeMesh(bakedA);
    b->BakeMesh(bakedB);
    EXPECT_NEAR(bakedA.vertices()[2].z, -0.5f, 1e-6f);
    EXPECT_NEAR(bakedB.vertices()[2].z, -1.0f, 1e-6f);
    EXPECT_NEAR(mesh->vertices()[2].z, 0.0f, 1e-6f) << "the shared mesh keeps its shape";
    // Bounds follow the bulge.
    EXPECT_NEAR(b->bounds().min().z, -1.0f, 1e-5f);

    LogCapture log;
    // The mesh has one shape, so index 3 is out of range: the weight is not kept, it reads back as
    // 0, and a line is logged.
    a->SetBlendShapeWeight(3, 10);
    EXPECT_FLOAT_EQ(a->GetBlendShapeWeight(3), 0);
    EXPECT_FALSE(log.lines.empty());
}

TEST(BlendShapes, MismatchedOrDuplicateShapesAreRefused) {
    auto mesh = PipeMesh();
    LogCapture log;
    // One offset for four vertices does not fit. The next call has the right number of offsets but
    // repeats a name, which would make looking shapes up by name ambiguous.
    EXPECT_FALSE(mesh->AddBlendShapeFrame("Short", 100, {Vector3(0)}));
    EXPECT_FALSE(mesh->AddBlendShapeFrame("Bounce", 100, std::vector<Vector3>(4)));
    EXPECT_EQ(mesh->blendShapeCount(), 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

/*
 * Checks the camera's conversions between world, screen, viewport and rays, and the rule for
 * choosing the main camera. The parameterized tests build an engine with one empty scene, place a
 * camera from the case's values and compare points sent out and back. The CameraMain tests build
 * their own engine, as they depend on which cameras exist and on the shared screen size. The scene
 * has to be built before activeScene() is used to create objects.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    int width, height;
};

struct CameraTest : ::testing::TestWithParam<CameraCase> {
    void SetUp() override {
        engine = MakeManualEngine();
        engine->scenes().Register(0, "Camera", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
    }
    Camera* MakeCamera(const CameraCase& c) {
        GameObject* go = scene->CreateGameObject(c.name);
        go->transform()->SetPosition(c.position);
        go->transform()->SetRotation(math::Euler(c.euler));
        Camera* cam = go->AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        // A size set here ties pixel results to the case instead of the screen: Portrait, at 540 x
        // 960, has its centre at (270, 480).
        cam->SetPixelSize(c.width, c.height);
        return cam;
    }
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_P(CameraTest, PointsComeBackFromScreenViewportAndRays) {
    Camera* cam = MakeCamera(GetParam());
    const Vector3 forward = cam->transform()->forward();
    const Vector3 right = cam->transform()->right();
    const Vector3 up = cam->transform()->up();
    for (Vector3 offset :
         {Vector3(0, 0, 10), Vector3(1.5f, -2, 7), Vector3(-3, 2.5f, 25), Vector3(0.2f, 0.1f, 1)}) {
        // The offset runs along the camera's own axes, so its z is the depth however the camera is
        // turned: (1.5, -2, 7) lies 1.5 to the right, 2 down and 7 ahead.
        Vector3 world =
            cam->transform()->position() + right * offset.x + up * offset.y + forward * offset.z;
        Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the distance in front of the camera";
        ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);
        Vector3 viewport = cam->WorldToViewportPoint(world);
        ExpectNear(cam->ViewportToWorldPoint(viewport), world, 2e-3f);
        ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 2e-2f);
        // The ray through the screen point passes through the world point.
        Ray ray = cam->ScreenPointToRay(screen);
        Vector3 toPoint = world - ray.origin;
        // For a unit-length direction this projection gives the nearest point on the ray, which
        // equals the world point just when the ray passes through it. Measuring from ray.origin
        // also suits orthographic rays, which need not start at the camera's position.
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST_P(CameraTest, ScreenOriginIsBottomLeft) {
    Camera* cam = MakeCamera(GetParam());
    const Transform* t = cam->transform();
    Vector3 centre = cam->WorldToScreenPoint(t->position() + t->forward() * 10.0f);
    EXPECT_NEAR(centre.x, GetParam().width * 0.5f, 0.01f);
    EXPECT_NEAR(centre.y, GetParam().height * 0.5f, 0.01f);
    // One unit left must lower x and one unit up must raise y; with y counted from the top the
    // second check would fail.
    Vector3 upLeft = cam->WorldToScreenPoint(t->position() + t->forward() * 10.0f -
                                             t->right() * 1.0f + t->up() * 1.0f);
    EXPECT_LT(upLeft.x, centre.x);
    EXPECT_GT(upLeft.y, centre.y);
    Vector3 corner = cam->ViewportToWorldPoint({0, 0, 5});
    Vector3 back = cam->WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, 0, 0.01f);
    EXPECT_NEAR(back.y, 0, 0.01f);
}

// The case name becomes the test's suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraTest,
    ::testing::Values(CameraCase{"Portrait", false, {0, 15, -20}, {0, 0, 0}, 540, 960},
                      CameraCase{"Tilted", false, {3, 4, -32}, {20, -15, 5}, 720, 1280},
                      CameraCase{"Landscape", false, {-2, 1, 0}, {-10, 90, 0}, 1280, 720},
                      CameraCase{"Orthographic", true, {0, 5, -10}, {10, 0, 0}, 540, 960}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CameraMain, PrefersTheTaggedCameraAndSkipsDisabledOnes) {
    auto engine = MakeManualEngine();
    engine->scenes().Register(0, "Cameras", [](Scene&) {});
    engine->BuildSceneNow(0);
    Scene* scene = engine->scenes().activeScene();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = scene->CreateGameObject("UI Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain) << "untagged, but the only one";
    GameObject* mainObject = scene->CreateGameObject("Main Camera");
    mainObject->SetTag("MainCamera");
    Camera* tagged = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    // The check waits for a frame after Destroy, so that the destruction has taken effect; plain
    // is not touched afterwards.
    Destroy(plain->gameObject());
    engine->RunFrame();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraMain, AspectFollowsTheScreen) {
    auto engine = MakeManualEngine();
    engine->scenes().Register(0, "Cameras", [](Scene&) {});
    engine->BuildSceneNow(0);
    Camera* cam = engine->scenes().activeScene()->CreateGameObject("C")->AddComponent<Camera>();
    Screen::SetSize(300, 600);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // A second size shows that the aspect follows the current screen and is not fixed when the
    // camera is added: 0.5 becomes 0.5625.
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
}

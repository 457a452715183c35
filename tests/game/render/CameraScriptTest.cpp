/*
 * Checks how the camera script places the camera and shakes it, on a small engine with a manual
 * clock and no game around it. Init sets the camera's resting place relative to its parent. Shake
 * knocks it away from where it stands and takes the first step at once, and later frames ease it
 * back to rest. The strength and the random seed are global values that the script reads, so tests
 * set them before calling Shake and the fixture restores them.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/ZavGameGlobals.h"
#include "game/geometry/ZavLerp.h"
#include "game/geometry/ZavRandom.h"
#include "game/render/CameraScript.h"

using namespace engine;
using game::CameraScript;
using game::ZavGameGlobals;
using game::ZavLerp;
using game::ZavRandom;

namespace {

// Compares each axis on its own, so one wrong coordinate is reported by itself.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraScriptTest : ::testing::Test {
    void SetUp() override {
        // Both values are static and shared with other tests, so they are saved here and put back
        // in TearDown.
        savedShake = ZavGameGlobals::cameraShake;
        savedSeed = ZavRandom::seed;
        auto manual = std::make_unique<ManualClock>(1.0 / 60.0);
        // The engine takes ownership of the clock. This raw pointer lets a test change the frame
        // length and is valid as long as the engine lives.
        clock = manual.get();
        engine = std::make_unique<Engine>(std::move(manual));
        engine->scenes().Register(0, "Camera", [](Scene&) {});
        engine->BuildSceneNow(0);
        Scene* scene = engine->scenes().activeScene();
        GameObject* rig = scene->CreateGameObject("BoardFrame");
        // Kept off the origin so that local and world positions differ and a mix-up of the two
        // shows.
        rig->transform()->SetPosition({3, 1, 0});
        GameObject* camObject = rig->CreateChild("Main Camera");
        camera = camObject->AddComponent<Camera>();
        script = rig->AddComponent<CameraScript>();
        script->cam = camera;
        engine->RunFrame();
    }
    void TearDown() override {
        ZavGameGlobals::cameraShake = savedShake;
        ZavRandom::seed = savedSeed;
        // Undoes the double speed that one of the tests sets.
        Time::SetTimeScale(1);
    }
    Vector3 cameraLocal() const { return camera->transform()->localPosition(); }

    float savedShake = 0;
    std::uint32_t savedSeed = 1;
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    CameraScript* script = nullptr;
};

}  // namespace

TEST_F(CameraScriptTest, PublishesItselfAndTheLastCreatedWins) {
    EXPECT_EQ(CameraScript::instance.Get(), script);
    EXPECT_EQ(CameraScript::instance->cam.Get(), camera);
    GameObject* other = engine->scenes().activeScene()->CreateGameObject("Second rig");
    auto* second = other->AddComponent<CameraScript>();
    EXPECT_EQ(CameraScript::instance.Get(), second);
    Destroy(other);
    // The object goes away with the next frame. The instance then becomes empty and does not fall
    // back to the first script, which still exists.
    engine->RunFrame();
    EXPECT_FALSE(CameraScript::instance) << "a destroyed script is never reached";
}

TEST_F(CameraScriptTest, InitPlacesTheCameraBehindAndAboveItsParent) {
    script->Init();
    EXPECT_FLOAT_EQ(script->camDist, 32.0f);
    ExpectNear(cameraLocal(), {0, 4, -32});
    // The local place (0, 4, -32) plus the parent's (3, 1, 0).
    ExpectNear(camera->transform()->position(), {3, 5, -32});
    ExpectNear(script->restPosition(), {0, 4, -32});
    ExpectNear(script->currentPosition(), {0, 4, -32});
}

TEST_F(CameraScriptTest, AShakeRestsWhereTheCameraStandsAndSettlesThereInHalfASecond) {
    // The framing put the camera here (not Init): that is where the shake comes back to.
    camera->transform()->SetLocalPosition({7, 7, 7});
    ZavGameGlobals::cameraShake = 0.5f;
    script->Shake({0, 2, 0});
    // The first step runs inside the call: the camera is knocked from where it stood.
    const Vector3 knocked = cameraLocal();
    // The knock is 2 * 0.5 = 1 unit up. Jitter takes off at most 2 * 0.05 * 0.5 = 0.05, and the
    // first easing step a little more, so half a unit is a loose lower bound.
    EXPECT_GT(knocked.y, 7.0f + 0.5f) << "knocked up by the direction times the strength";
    EXPECT_LT(glm::length(knocked - Vector3(7, 7, 7)), 1.3f);
    int frames = 0;
    // The limit of 100 keeps a shake that never ends from hanging the test.
    while (script->isShaking() && frames < 100) {
        engine->RunFrame();
        ++frames;
    }
    // 30 steps reach progress 1; the step after them places the end again and stops.
    EXPECT_EQ(frames, 30);
    ExpectNear(cameraLocal(), {7, 7, 7});
    ExpectNear(script->restPosition(), {7, 7, 7});
}

TEST_F(CameraScriptTest, JitterOnlyLeansLeftDownOrBackAndMatchesTheDraws) {
    script->Init();
    ZavGameGlobals::cameraShake = 0.5f;
    const Vector3 dir(0, 0, 4);  // length 4: each jitter term is 0 or -4 * 0.05 * 0.5 = -0.1
    for (std::uint32_t seed : {1u, 2u, 77u, 12345u, 99991u, 31337u}) {
        ZavRandom::seed = seed;
        // The three draws the shake will make.
        std::uint32_t saved = ZavRandom::seed;
        float r[3];
        for (float& v : r) {
            // The upper bound is excluded, so a draw is -1 or 0. That is why jitter pushes towards
            // the negative side of an axis and never the other way.
            v = float(ZavRandom::Range(-1, 1, false));
            EXPECT_TRUE(v == -1.0f || v == 0.0f);
        }
        // Rewinds the generator so that Shake makes the same three draws as the test just did.
        ZavRandom::seed = saved;
        // No frame runs between the rounds, so from the second seed on the shake starts at the
        // displaced position while the resting place stays put.
        const Vector3 from = script->currentPosition();
        // For example, from (0, 4, -32) with draws (-1, 0, -1): the knock adds 2 to z and the
        // jitter takes 0.1 from x and z, giving (-0.1, 4, -30.1).
        const Vector3 start = from + dir * 0.5f + Vector3(r[0], r[1], r[2]) * 0.1f;
        script->Shake(dir);
        ExpectNear(cameraLocal(),
                   ZavLerp::EaseOutBounce(start, script->restPosition(), 1.0f / 30.0f, 1));
    }
}

TEST_F(CameraScriptTest, StrengthZeroIgnoresShakeAndLeavesARunningOneAlone) {
    script->Init();
    ZavGameGlobals::cameraShake = 0.0f;
    script->Shake({0, 0, 5});
    EXPECT_FALSE(script->isShaking());
    ExpectNear(cameraLocal(), {0, 4, -32});

    ZavGameGlobals::cameraShake = 0.5f;
    script->Shake({0, 0, 5});
    engine->RunFrames(3);
    const Vector3 during = cameraLocal();
    ZavGameGlobals::cameraShake = 0.0f;
    // No frame passes before the next check, so any movement would have to come from this call.
    // Strength zero must neither restart nor stop the running shake.
    script->Shake({10, 10, 10});
    EXPECT_TRUE(script->isShaking());
    ExpectNear(cameraLocal(), during);
    engine->RunFrames(40);
    EXPECT_FALSE(script->isShaking());
    ExpectNear(cameraLocal(), {0, 4, -32});
}

TEST_F(CameraScriptTest, LongFramesReachTheEndSoonThenStop) {
    script->Init();
    ZavGameGlobals::cameraShake = 0.5f;
    // Quarter-second frames at double speed: the engine passes at most 0.1 s of game time a
    // frame (a stall slows the game rather than jumping it), so the half-second shake ends
    // after five or six frames and rests where it began.
    Time::SetTimeScale(2);
    clock->SetFrameSeconds(0.25);
    // Runs one frame at the new length first, so that the shake does not begin with the old frame
    // time.
    engine->RunFrame();
    ASSERT_LE(Time::deltaTime(), 0.1f + 1e-6f);
    script->Shake({0, 3, 0});
    EXPECT_TRUE(script->isShaking());
    int frames = 0;
    while (script->isShaking() && frames < 20) {
        engine->RunFrame();
        ++frames;
    }
    // A frame would be 0.25 * 2 = 0.5 s of game time but is capped at 0.1 s, a fifth of the shake.
    // One step inside Shake and four frames reach the end, the fifth stops it; the upper bound
    // leaves room for rounding.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    ExpectNear(cameraLocal(), {0, 4, -32});
}

TEST_F(CameraScriptTest, ARepeatedShakeStartsWhereTheLastLeftAndStillReturnsToRest) {
    script->Init();
    ZavGameGlobals::cameraShake = 1.0f;
    ZavRandom::seed = 1;
    script->Shake({0, 0, -6});
    engine->RunFrames(2);
    const Vector3 displaced = script->currentPosition();
    EXPECT_GT(glm::length(displaced - script->restPosition()), 0.5f);
    // A zero direction gives neither knock nor jitter, so the start is exactly the displaced
    // position. The rest position must not be taken anew from there, or repeated shakes would
    // carry the camera away.
    script->Shake({0, 0, 0});
    ExpectNear(cameraLocal(),
               ZavLerp::EaseOutBounce(displaced, script->restPosition(), 1.0f / 30.0f, 1));
    engine->RunFrames(40);
    ExpectNear(cameraLocal(), {0, 4, -32});
}

TEST_F(CameraScriptTest, WithoutACameraItLogsAndMovesNothing) {
    script->cam = nullptr;
    LogCapture log;
    script->Init();
    EXPECT_FLOAT_EQ(script->camDist, 32.0f);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().text.find("no camera"), std::string::npos);
    const std::size_t linesBefore = log.lines.size();
    script->Shake({1, 0, 0});
    engine->RunFrames(40);
    EXPECT_FALSE(script->isShaking());
    EXPECT_EQ(log.lines.size(), linesBefore + 1) << "one line, not one per frame";
    // The camera object still exists, detached from the script, and has stayed where it was
    // created.
    ExpectNear(cameraLocal(), {0, 0, 0});
}

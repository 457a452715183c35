/*
 * Plays curve animations on scene objects and checks the values they write to transforms,
 * materials, images, object activity and particle systems. Each test builds tracks, copies them
 * into an animator's list and moves time in one of three ways: UpdateAnim applies the tracks at a
 * given time, Advance adds a time step to a running play, and the frame loop does so through the
 * engine. Numbers are chosen so that straight-line curves give results that are easy to work out
 * by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/curves/ZavCurveAnim.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace game;
using engine::AnimationCurve;
using engine::Vector3;

namespace {

class CurveAnimTest : public engine::testing::PhysicsScene {
protected:
    // Each call creates its own object, so animators within one test don't share a transform, a
    // renderer or play state.
    ZavCurveAnim* Animator(float duration = 1) {
        engine::GameObject* go = scene().CreateGameObject("Animated");
        auto* anim = go->AddComponent<ZavCurveAnim>();
        anim->duration = duration;
        return anim;
    }
    // Returned by value and copied again into curveAnims. Changing the local track after that has
    // no effect; change the entry in the list instead, as the toggle test does.
    static ZavCurveAnimData Track(ZavCurveAnimType type) {
        ZavCurveAnimData track;
        track.type = type;
        return track;
    }
};

}  // namespace

TEST_F(CurveAnimTest, TransformTracksDriveOnlyTheirKeyedAxes) {
    ZavCurveAnim* anim = Animator();
    anim->transform()->SetLocalPosition({7, 0, -2});
    auto pos = Track(ZavCurveAnimType::localPos);
    pos.posCurveY = AnimationCurve::Linear(0, 0, 1, 4);
    pos.posCurveX = AnimationCurve({{0, 99, 0, 0}});  // one key: not a curve
    auto scale = Track(ZavCurveAnimType::localScale);
    scale.scaleCurveX = scale.scaleCurveY = scale.scaleCurveZ = AnimationCurve::Linear(0, 1, 1, 3);
    auto euler = Track(ZavCurveAnimType::localEuler);
    euler.eulerCurveZ = AnimationCurve::Linear(0, 0, 1, 90);
    anim->curveAnims = {pos, scale, euler};
    anim->UpdateAnim(0.5f);
    // At half time y is halfway from 0 to 4. x keeps its 7 although its curve holds the value 99,
    // because a single key does not drive an axis, and z has no curve at all.
    EXPECT_EQ(anim->transform()->localPosition(), Vector3(7, 2, -2));
    EXPECT_EQ(anim->transform()->localScale(), Vector3(2));
    // The rotation is stored as a quaternion and glm returns radians, hence the conversion and the
    // small tolerance.
    Vector3 angles = glm::degrees(glm::eulerAngles(anim->transform()->localRotation()));
    EXPECT_NEAR(angles.z, 45, 1e-3f);
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    // Other code may move the free axes between frames; the track leaves them be.
    anim->transform()->SetLocalPosition({-1, 0, 3});
    anim->UpdateAnim(1);
    EXPECT_EQ(anim->transform()->localPosition(), Vector3(-1, 4, 3));
}

TEST_F(CurveAnimTest, ColourTracksAndTheMissingRenderer) {
    ZavCurveAnim* anim = Animator();
    auto* renderer = anim->gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>());
    auto color = Track(ZavCurveAnimType::color);
    color.colorGradient = engine::Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    color.enabled = false;  // still applied, at time 0
    auto emission = Track(ZavCurveAnimType::emission);
    emission.emissionGradient = engine::Gradient::Between({0, 0, 0, 1}, {0, 1, 0, 1});
    anim->curveAnims = {color, emission};
    anim->Play();
    anim->UpdateAnim(0.5f);
    const auto& material = renderer->material();
    // The disabled track is held at time 0, so the colour is the gradient's pure red. At 0.5 it
    // would have been an even mix of red and blue.
    EXPECT_EQ(material->color(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    EXPECT_NEAR(material->GetColor("_EmissionColor").g, 0.5f, 1e-5f);
    EXPECT_NE(renderer->sharedMaterial(), nullptr);

    // Alpha on a UI image keeps its colour.
    ZavCurveAnim* fade = Animator();
    auto* image = fade->gameObject()->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto alpha = Track(ZavCurveAnimType::alpha);
    alpha.alphaCurve = AnimationCurve::Linear(0, 1, 1, 0);
    fade->curveAnims = {alpha};
    fade->Play();
    fade->UpdateAnim(0.75f);
    EXPECT_NEAR(image->color.a, 0.25f, 1e-5f);
    EXPECT_NEAR(image->color.g, 0.4f, 1e-5f);

    // Nothing to colour: opaque black with the curve's alpha, and one log line however often.
    ZavCurveAnim* bare = Animator();
    bare->curveAnims = {alpha};
    bare->Play();
    int lines = 0;
    // The sink writes to the local `lines`, so it has to be removed before that variable goes out
    // of scope.
    auto sink = engine::Debug::AddSink([&](const engine::LogLine& line) {
        if (line.text == "No renderer found") ++lines;
    });
    for (int i = 0; i < 5; ++i)
        bare->UpdateAnim(0.5f);
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(lines, 1);
    // The curve's alpha at 0.5 is 0.5, yet the colour read back is fully opaque: with no renderer
    // or image there is nothing to keep the written alpha.
    EXPECT_EQ(bare->GetColor(), engine::Color(0, 0, 0, 1));
}

TEST_F(CurveAnimTest, ToggleAndParticlesFollowTrackTime) {
    ZavCurveAnim* anim = Animator(1);
    engine::GameObject* target = scene().CreateGameObject("Target");
    auto toggle = Track(ZavCurveAnimType::toggle);
    toggle.toggleObject = target;
    // The object is on only when the curve reaches 1, so 0.99 at the end leaves it off. The second
    // curve runs from 0 to 2 and is exactly 1 at half time, which turns it on.
    toggle.toggleCurve = AnimationCurve::Linear(0, 0, 1, 0.99f);  // never reaches 1
    anim->curveAnims = {toggle};
    anim->UpdateAnim(1);
    EXPECT_FALSE(target->activeSelf());
    anim->curveAnims[0].toggleCurve = AnimationCurve::Linear(0, 0, 1, 2);
    anim->UpdateAnim(0.5f);
    EXPECT_TRUE(target->activeSelf());

    // 120 particles a second over a one-second play, whatever the frame rate.
    for (float frame : {1 / 60.0f, 1 / 20.0f, 0.3f}) {
        ZavCurveAnim* burst = Animator(1);
        engine::GameObject* emitter = scene().CreateGameObject("Emitter");
        auto* particles = emitter->AddComponent<engine::ParticleSystem>();
        // Set far above the expected 120 so that the particle limit can't hide an excess.
        particles->maxParticles = 10000;
        auto emit = Track(ZavCurveAnimType::particles);
        emit.particleSystem = particles;
        emit.particleEmitCurve = AnimationCurve::Constant(120);
        burst->curveAnims = {emit};
        burst->Play();
        int emitted = 0;
        // Even at the shortest step, 100 steps last about 1.67 seconds, so each play has ended and
        // the later steps must add nothing.
        for (int i = 0; i < 100; ++i) {  // past the end of the play
            int before = particles->particleCount();
            burst->Advance(frame);
            emitted += particles->particleCount() - before;
        }
        EXPECT_NEAR(emitted, 120, 1) << "frame " << frame;
    }
}

TEST_F(CurveAnimTest, PlayThroughEndsOnOneAndLoopsFromZero) {
    ZavCurveAnim* anim = Animator(1);
    auto pos = Track(ZavCurveAnimType::localPos);
    pos.posCurveX = AnimationCurve::Linear(0, 0, 1, 10);
    anim->curveAnims = {pos};
    anim->looping = true;
    anim->Play();
    anim->Advance(0.6f);
    EXPECT_NEAR(anim->transform()->localPosition().x, 6, 1e-4f);
    // 0.6 + 0.6 is 1.2, but the tracks are applied at exactly 1 so that the end value is shown.
    // The surplus 0.2 is dropped and time restarts at 0, which is why the next 0.25 gives 2.5 and
    // not 4.5.
    anim->Advance(0.6f);  // crosses the end: time 1 exactly
    EXPECT_NEAR(anim->transform()->localPosition().x, 10, 1e-4f);
    EXPECT_TRUE(anim->isPlaying);
    EXPECT_EQ(anim->elapsedTime, 0);
    anim->Advance(0.25f);  // and on from 0
    EXPECT_NEAR(anim->transform()->localPosition().x, 2.5f, 1e-4f);

    anim->looping = false;
    // From 0.25 this step passes the end with looping off, so the play stops at the last value.
    // Reset below then applies the value at time 0.
    anim->Advance(1);
    EXPECT_FALSE(anim->isPlaying);
    anim->Advance(1);  // stays at the end
    EXPECT_NEAR(anim->transform()->localPosition().x, 10, 1e-4f);
    anim->Reset();
    EXPECT_NEAR(anim->transform()->localPosition().x, 0, 1e-4f);

    // Played when enabled, through the frame loop.
    anim->playWhenEnabled = true;
    // The object is already active, so it is switched off first; turning it on again is what makes
    // the play start.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->isPlaying);
    Seconds(0.5f);
    // x moves 10 units a second, so the tolerance of 0.3 allows 0.03 seconds of difference in when
    // the frames fall.
    EXPECT_NEAR(anim->transform()->localPosition().x, 5, 0.3f);
    // A reference into the list, valid only while no tracks are added or removed. Playing the
    // track starts the animator that `instance` points to, so the pointer is set before the call.
    ZavCurveAnimData& track = anim->curveAnims[0];
    track.instance = anim;
    anim->Reset();
    track.Play();
    EXPECT_TRUE(anim->isPlaying);
}

/*
 * Steps tween sequences through frames of 1/60 s and checks values, callback order, looping and
 * how they stop. The first frame starts a sequence at time zero, so after n frames it stands at (n
 * - 1) / 60 s; the frame counts and expected values rest on that. Parts are appended, joined or
 * inserted before the first frame, and a sequence ends early when one of its parts is killed or
 * the object a part moves is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using engine::testing::TweenFixture;

using TweenSequenceTest = TweenFixture;

// The goal-counter bounce: up 5 over 0.1 s, back down over 0.1 s, played once.
TEST_F(TweenSequenceTest, BounceGoesUpAndBackInTurn) {
    GameObject* shadow = scene->CreateGameObject("Shadow");
    shadow->transform()->SetLocalPosition({0, 2, 0});
    int completions = 0;
    TweenSequence bounce = TweenSequence::Create();
    bounce.Append(Tween::LocalMoveY(shadow->transform(), 7, 0.1f).SetEase(Ease::OutQuad))
        .Append(Tween::LocalMoveY(shadow->transform(), 2, 0.1f).SetEase(Ease::InQuad));
    bounce.OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(bounce.Duration(), 0.2f);

    std::vector<float> ys;
    for (int i = 0; i < 14; ++i) {
        engine->RunFrame();
        ys.push_back(shadow->transform()->localPosition().y);
    }
    // The first frame only starts the tween, so ys[3] is at 0.05 s, ys[6] at 0.1 s and ys[12] at
    // 0.2 s.
    EXPECT_FLOAT_EQ(ys[0], 2);
    // OutQuad is 0.75 halfway, so y is 2 + 3.75 = 5.75; on the way down InQuad is 0.25, and 7 -
    // 1.25 gives the same height.
    EXPECT_NEAR(ys[3], 2 + 5 * Evaluate(Ease::OutQuad, 0.5f), 1e-3);
    EXPECT_NEAR(ys[6], 7, 1e-4) << "the top after 0.1 s";
    EXPECT_NEAR(ys[9], 7 - 5 * Evaluate(Ease::InQuad, 0.5f), 1e-3)
        << "the second tween starts from the top, read when it starts";
    EXPECT_FLOAT_EQ(ys[12], 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(bounce.IsActive());
    EXPECT_FLOAT_EQ(ys[13], 2);
}

TEST_F(TweenSequenceTest, JoinIntervalAndCallbacksKeepTheirPlaces) {
    std::vector<std::string> events;
    float a = 0, b = 0;
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::Float(0, 1, 0.1f, [&](float v) { a = v; }).OnComplete([&] {
         events.push_back("a@" + std::to_string(Time::frameCount()));
     }))
        .Join(Tween::Float(0, 1, 0.05f, [&](float v) { b = v; }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { events.push_back("cb@" + std::to_string(Time::frameCount())); })
        .InsertCallback(0,
                        [&] { events.push_back("start@" + std::to_string(Time::frameCount())); });
    s.OnComplete([&] { events.push_back("done@" + std::to_string(Time::frameCount())); });
    // The joined tween runs beside the first one and adds nothing: 0.1 for the longer of the two
    // plus 0.1 for the interval.
    EXPECT_FLOAT_EQ(s.Duration(), 0.2f);
    engine->RunFrames(4);  // 0.05 s
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(b, 1) << "joined tweens run together";
    engine->RunFrames(20);
    // Starting on frame 1, 0.1 s is six frames later, frame 7, and 0.2 s is frame 13. There the
    // callback at the end of the sequence runs before its completion.
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "a@7", "cb@13", "done@13"}));
}

TEST_F(TweenSequenceTest, SequenceLoopsRestartFromTheFirstTween) {
    float x = 0;
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::Float(0, 1, 0.1f, [&](float v) {
         x = v;
     })).Append(Tween::Float(1, 3, 0.1f, [&](float v) { x = v; }));
    int steps = 0;
    s.SetLoops(2).OnStepComplete([&] { ++steps; });
    engine->RunFrames(12);  // 0.183 s: near the end of the first loop
    // After 11 steps the second tween is 0.0833 s in, so x is 1 + 2 * 0.833, about 2.67.
    EXPECT_NEAR(x, 1 + 2 * (0.0833f / 0.1f), 1e-2);
    EXPECT_EQ(steps, 0);
    engine->RunFrames(4);  // 0.05 s into the second loop
    // At 0.25 s the second loop is 0.05 s old, so x is back on the first tween, halfway from 0 to
    // 1.
    EXPECT_NEAR(x, 0.5f, 1e-3);
    EXPECT_EQ(steps, 1);
    // This makes 25 frames or 0.4 s, the end of both loops; the step callback counts the last loop
    // too.
    engine->RunFrames(9);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysBackToTheStart) {
    GameObject* go = scene->CreateGameObject("Glow");
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::LocalMoveY(go->transform(), 1, 0.1f))
        .Append(Tween::LocalMoveY(go->transform(), 5, 0.1f));
    s.SetLoops(2, LoopType::Yoyo);
    // At 0.2 s the forward pass is complete and y is at its far end.
    engine->RunFrames(13);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 5);
    engine->RunFrames(9);  // 0.15 s back: inside the first tween again
    // At 0.35 s in all, the way back has covered 0.15 of 0.2 s. That is 0.05 s into the first
    // tween, halfway between 0 and 1.
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-3);
    engine->RunFrames(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, KillingAPartStopsTheSequenceAndStartedTweensCannotJoin) {
    float x = 0;
    Tween part = Tween::Float(0, 1, 0.1f, [&](float v) { x = v; });
    int completions = 0;
    TweenSequence s = TweenSequence::Create();
    // The sequence holds the same tween that part refers to, so killing it through part afterwards
    // reaches the sequence.
    s.Append(part).AppendInterval(0.5f).OnComplete([&] { ++completions; });
    engine->RunFrames(3);
    EXPECT_TRUE(part.IsActive());
    part.Kill();
    EXPECT_FALSE(s.IsActive());
    engine->RunFrames(60);
    EXPECT_EQ(completions, 0);

    Tween running = Tween::Float(0, 1, 1, nullptr);
    // One frame is enough to start the tween, and from then on a sequence no longer takes it in.
    engine->RunFrame();
    TweenSequence late = TweenSequence::Create();
    late.Append(running);
    EXPECT_FLOAT_EQ(late.Duration(), 0) << "a started tween stays on its own";
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenSequenceTest, SequenceStopsWithTheTargetOfAPart) {
    GameObject* label = scene->CreateGameObject("Label");
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::LocalMoveY(label->transform(), 10, 0.1f))
        .Append(Tween::LocalMoveY(label->transform(), 0, 0.1f));
    // The sequence gets the label as its own target here, besides the parts that move the label's
    // transform.
    s.SetTarget(label);
    engine->RunFrames(3);
    Destroy(label);
    engine->RunFrames(20);  // no write to the dead transform (ASan would say)
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, SequenceWithoutATargetOfItsOwnStopsWithAPartsTarget) {
    GameObject* icon = scene->CreateGameObject("Icon");
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::LocalMoveY(icon->transform(), 5, 0.1f))
        .Append(Tween::LocalMoveY(icon->transform(), 0, 0.1f));
    // At 7/60 s, about 0.117, the first part is over, so it is the target of the running second
    // part that disappears.
    engine->RunFrames(8);  // into the second part
    Destroy(icon);
    engine->RunFrames(20);  // no write to the dead transform (ASan would say)
    EXPECT_FALSE(s.IsActive());
}

/*
 * Steps the engine in frames of 1/60 s and checks what tweens write, which callbacks they run and
 * when their handles turn inactive. A tween's first frame is its time zero, so a length of n
 * frames needs n + 1 frames to finish; counts such as 7, 16 and 31 come from that. Setters and
 * callbacks capture locals by reference, so those locals must stay alive for as long as frames are
 * run. The later tests cover tweens made or killed inside callbacks, a hand-made rect type and a
 * sequence that waits for a tween.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

using namespace engine;
using engine::testing::TweenFixture;

using TweenTest = TweenFixture;

// Seven writes are expected in all: one at time zero and one for each of the six frames that make
// up 0.1 s. After five of them the value is 10 * 5/6 = 8.33, which also shows that a tween without
// SetEase runs linearly.
TEST_F(TweenTest, CreationFrameIsTimeZeroAndTheTweenEndsOnTime) {
    std::vector<float> values;
    int completions = 0;
    Tween t = Tween::Float(0, 10, 0.1f, [&](float v) { values.push_back(v); }).OnComplete([&] {
        ++completions;
    });
    EXPECT_TRUE(t.IsActive());
    engine->RunFrame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0);
    engine->RunFrames(5);
    EXPECT_NEAR(values.back(), 10 * 5 / 6.0f, 1e-3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    engine->RunFrame();  // 6 frames of 1/60 s after the start: 0.1 s
    EXPECT_FLOAT_EQ(values.back(), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    engine->RunFrames(3);
    EXPECT_EQ(values.size(), 7u) << "a finished tween writes nothing more";
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheValuesAndScaleTweenMovesTheTransform) {
    GameObject* ball = scene->CreateGameObject("Ball");
    // No handle is kept here: the tween goes on running without one.
    Tween::Scale(ball->transform(), Vector3(0.8f), 0.3f).SetEase(Ease::InQuint);
    engine->RunFrame();
    engine->RunFrames(9);  // half way: 0.15 s
    // The expected value comes from Evaluate itself, so this checks that the ease is applied
    // between the start and end scale, not the shape of the curve.
    float half = 1 + (0.8f - 1) * Evaluate(Ease::InQuint, 0.5f);
    EXPECT_NEAR(ball->transform()->localScale().x, half, 1e-4);
    EXPECT_NEAR(ball->transform()->localScale().z, half, 1e-4);
    engine->RunFrames(9);
    EXPECT_FLOAT_EQ(ball->transform()->localScale().y, 0.8f);
}

// The 0.1 s delay takes six frames after the time-zero frame, and only then is the start value
// read. Read at creation, it would miss the move to y = 4 and the half-way value would not be 4 +
// 6 * 0.5 = 7.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    GameObject* go = scene->CreateGameObject("Label");
    Tween t = Tween::LocalMoveY(go->transform(), 10, 0.1f).SetDelay(0.1f);
    engine->RunFrame();
    go->transform()->SetLocalPosition({1, 4, 2});  // moved during the delay
    engine->RunFrames(6);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4) << "the delay is over, the tween starts";
    engine->RunFrames(3);
    EXPECT_NEAR(go->transform()->localPosition().y, 4 + 6 * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1) << "only y moves";
    engine->RunFrames(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 10);
    EXPECT_FALSE(t.IsActive());
}

// Both loop types pass 0.5 in the middle of the second loop, Restart on the way up and Yoyo on the
// way back, so only the end value tells them apart: 1 against 0. The step callback runs at the end
// of the last loop too, next to the completion callback, hence two steps and one completion.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        float valueAtEnd;
        float valueMidSecondLoop;
    };
    for (Case c : {Case{LoopType::Restart, 1, 0.5f}, Case{LoopType::Yoyo, 0, 0.5f}}) {
        float value = -1;
        int steps = 0, completions = 0;
        Tween t = Tween::Float(0, 1, 0.1f, [&](float v) { value = v; })
                      .SetLoops(2, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; });
        // Duration covers all the loops: 2 * 0.1 s.
        EXPECT_FLOAT_EQ(t.Duration(), 0.2f);
        engine->RunFrame();
        engine->RunFrames(9);  // 0.15 s: middle of the second loop
        EXPECT_NEAR(value, c.valueMidSecondLoop, 1e-3);
        EXPECT_EQ(steps, 1);
        engine->RunFrames(3);
        EXPECT_FLOAT_EQ(value, c.valueAtEnd);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completions, 1);
        // The captured counters belong to this pass of the for loop, so the tween has to be over
        // before the pass ends.
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    int steps = 0;
    // A loop count of -1 never completes. The null setter is allowed and leaves a tween that
    // serves purely as a timer.
    Tween t = Tween::Float(0, 1, 0.05f, nullptr).SetLoops(-1).OnStepComplete([&] { ++steps; });
    engine->RunForSeconds(1.0);
    EXPECT_TRUE(t.IsActive());
    // 1 s / 0.05 s gives 20 steps; the tolerance of one allows for the first frame, which advances
    // no time.
    EXPECT_NEAR(steps, 20, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// A plain Kill leaves the value where it is and runs only OnKill, while Kill(true) first writes
// the end value and runs OnComplete. Sixteen frames are time zero plus 15/60 s, so the first tween
// stops at 0.25.
TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    float a = 0, b = 0;
    int completedA = 0, completedB = 0, killedA = 0;
    Tween ta = Tween::Float(0, 1, 1, [&](float v) {
                   a = v;
               }).OnComplete([&] {
                     ++completedA;
                 }).OnKill([&] { ++killedA; });
    Tween tb = Tween::Float(0, 1, 1, [&](float v) { b = v; }).OnComplete([&] { ++completedB; });
    engine->RunFrames(16);
    ta.Kill();
    tb.Kill(true);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_NEAR(a, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(completedB, 1);
    engine->RunFrames(10);
    EXPECT_NEAR(a, 0.25f, 1e-3) << "a killed tween writes nothing more";
    ta.Kill();
    tb.Kill(true);
    EXPECT_EQ(completedB, 1) << "killing twice is harmless";
    EXPECT_EQ(killedA, 1);
    Tween().Kill();  // an empty handle too
}

// A bulge that ignores new requests while one runs, asking again from its own completion
// handler: the request there must be ignored too, because the tween still counts as running.
TEST_F(TweenTest, TweenCountsAsRunningUntilItsCompletionHandlerReturns) {
    // Declared before the request function because the lambda below reads and replaces it by
    // reference.
    Tween current;
    int started = 0;
    std::function<void(std::function<void()>)> request = [&](std::function<void()> then) {
        if (current.IsActive()) return;
        ++started;
        // The continuation is captured by copy, since the request has returned and its parameter
        // is gone by the time the tween completes.
        current = Tween::Float(0, 100, 0.05f, nullptr).OnComplete([&, then] {
            if (then) then();
        });
    };
    bool activeInHandler = false;
    request([&] {
        activeInHandler = current.IsActive();
        // This nested call must return at the IsActive check; otherwise each completion could
        // start the next tween, and started would go past 1.
        request(nullptr);
    });
    engine->RunForSeconds(0.5);
    EXPECT_TRUE(activeInHandler);
    EXPECT_EQ(started, 1);
    request(nullptr);
    EXPECT_EQ(started, 2) << "after the handler returned the tween is over";
}

TEST_F(TweenTest, TweenStopsWithItsTarget) {
    GameObject* ball = scene->CreateGameObject("Ball");
    int completions = 0, kills = 0;
    Tween t = Tween::Scale(ball->transform(), Vector3(2), 0.5f)
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    float custom = 0;
    // A tween on a plain setter knows no object, so SetTarget is what ties its life to the ball.
    // The scale tween gets the same tie from the transform it animates.
    Tween u = Tween::Float(0, 1, 0.5f, [&](float v) { custom = v; }).SetTarget(ball);
    engine->RunFrames(5);
    Destroy(ball);
    engine->RunFrames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    float stopped = custom;
    // Forty frames are more than the whole 0.5 s, so a tween that had survived its target would
    // have changed the value by now.
    engine->RunFrames(40);
    EXPECT_EQ(custom, stopped);
}

// KillAll matches on the target the tween was made with, here a's transform, and returns how many
// it ended; the tween on b is left alone. Pausing keeps the handle's tween in place at its exact
// value, and Play goes on from there.
TEST_F(TweenTest, KillAllByTargetAndPause) {
    GameObject* a = scene->CreateGameObject("A");
    GameObject* b = scene->CreateGameObject("B");
    Tween ta1 = Tween::Scale(a->transform(), Vector3(2), 1);
    Tween ta2 = Tween::LocalMove(a->transform(), Vector3(1), 1);
    Tween tb = Tween::Scale(b->transform(), Vector3(2), 1);
    EXPECT_EQ(Tween::KillAll(a->transform()), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    engine->RunFrames(10);
    tb.Pause();
    float held = b->transform()->localScale().x;
    engine->RunFrames(10);
    EXPECT_EQ(b->transform()->localScale().x, held);
    EXPECT_FALSE(tb.IsPlaying());
    tb.Play();
    engine->RunFrames(1);
    EXPECT_GT(b->transform()->localScale().x, held);
}

// With the time scale at 0 the normal tween never leaves its time-zero value, while the unscaled
// one finishes its 30 frames after the first.
TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeStands) {
    float scaled = 0, unscaled = 0;
    Tween::Float(0, 1, 0.5f, [&](float v) { scaled = v; });
    Tween::Float(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetUnscaledTime();
    Time::SetTimeScale(0);
    engine->RunFrames(31);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    float second = 0;
    Tween other = Tween::Float(0, 1, 1, nullptr);
    // The short tween completes in frame 4 (time zero plus three frames). Its handler changes the
    // set of tweens while that set is being updated: it ends one and adds another.
    Tween::Float(0, 1, 0.05f, nullptr).OnComplete([&] {
        other.Kill();
        Tween::Float(5, 6, 0.05f, [&](float v) { second = v; });
    });
    engine->RunFrames(4);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FLOAT_EQ(second, 5) << "a tween made in a callback takes its first step at once";
    // The new tween already had its time-zero step in frame 4, so three more frames complete its
    // 0.05 s.
    engine->RunFrames(3);
    EXPECT_FLOAT_EQ(second, 6);
}

TEST_F(TweenTest, AnchoredPositionThroughAnyRect) {
    // The tween needs just an Object with a getter and a setter of these names, not a real
    // RectTransform.
    struct FakeRect : Object {
        Vector2 position{0, 0};
        Vector2 anchoredPosition() const { return position; }
        void SetAnchoredPosition(Vector2 v) { position = v; }
    };
    FakeRect rect;
    Tween::AnchoredPosition(&rect, Vector2(100, -50), 0.1f).SetEase(Ease::InOutQuad);
    engine->RunFrames(7);
    EXPECT_FLOAT_EQ(rect.position.x, 100);
    EXPECT_FLOAT_EQ(rect.position.y, -50);
}

namespace {
// The log pointer has to be set between AddComponent and Start, because Start hands its current
// value to the sequence. The sequence is static and takes the pointer as a parameter, so it uses
// nothing of the component after it is suspended.
class Waiter : public ComponentOf<Waiter> {
public:
    std::vector<int>* log = nullptr;
    void Start() override { StartSequence("Glow_CR", Glow_CR(log)); }
    static Sequence Glow_CR(std::vector<int>* log) {
        Tween t = Tween::Float(0, 1, 0.1f, nullptr);
        co_await WaitForTween(t);
        log->push_back(Time::frameCount());
    }
};
}  // namespace

// Frame 1 is time zero and 0.1 s takes six more, which gives frame 7. Frame 8 would mean that
// sequences resumed before the tweens were updated.
TEST_F(TweenTest, SequenceWaitsForATween) {
    std::vector<int> log;
    scene->CreateGameObject("Glow")->AddComponent<Waiter>()->log = &log;
    engine->RunFrames(12);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], 7) << "made in frame 1, the tween ends in frame 7, before sequences resume";
}

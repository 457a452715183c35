/*
 * Checks when sequences and delayed calls resume, on a manual clock that moves 0.1 s per frame.
 * The sequences log each step with its frame number, so a test starts one, runs some frames and
 * asks whether, or in which frame, a step was reached. Because a wait ends only on a frame, 0.25 s
 * takes three frames.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

class Waiter : public ComponentOf<Waiter> {
public:
    std::vector<std::pair<std::string, int>> log;  // (step, frame)
    Sequence Scaled(double seconds) {
        log.push_back({"begin", Time::frameCount()});
        co_await WaitForSeconds(seconds);
        log.push_back({"scaled", Time::frameCount()});
    }
    Sequence Realtime(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back({"realtime", Time::frameCount()});
    }
    Sequence Outer() {
        log.push_back({"outer-begin", Time::frameCount()});
        // Waiting on another sequence runs it to its end before this one goes on.
        co_await Scaled(0.25);
        log.push_back({"outer-end", Time::frameCount()});
    }
    Sequence SelfStopper() {
        co_await NextFrame();
        // Stopping from inside does not cut off the running code: the body carries on to its next
        // co_await and is not resumed from there.
        StopSequence("self");
        log.push_back({"after-stop", Time::frameCount()});
        co_await NextFrame();
        log.push_back({"never", Time::frameCount()});
    }
    bool Has(const std::string& step) const {
        for (auto& [s, f] : log)
            if (s == step) return true;
        return false;
    }
    // Gives the frame of the first entry with this name, or -1 if the step was not reached.
    int FrameOf(const std::string& step) const {
        for (auto& [s, f] : log)
            if (s == step) return f;
        return -1;
    }
};

struct SequenceTest : ::testing::Test {
    void SetUp() override {
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>(0.1));
        engine->scenes().Register(0, "Test", [](Scene&) {});
        engine->BuildSceneNow(0);
        go = engine->scenes().activeScene()->CreateGameObject("W");
        waiter = go->AddComponent<Waiter>();
    }
    std::unique_ptr<Engine> engine;
    GameObject* go = nullptr;
    Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(SequenceTest, RunsToFirstWaitInsideTheStartingCall) {
    waiter->StartSequence("s", waiter->Scaled(0.3));
    EXPECT_TRUE(waiter->Has("begin"));
    EXPECT_TRUE(waiter->IsSequenceRunning("s"));
}

TEST_F(SequenceTest, ScaledWaitFollowsTimeScaleAndRealtimeDoesNot) {
    waiter->StartSequence("s", waiter->Scaled(0.3));
    waiter->StartSequence("r", waiter->Realtime(0.3));
    // The scale changes after both waits have begun, so the scaled wait has to add up game time as
    // it passes instead of fixing its end in advance.
    Time::SetTimeScale(0.5f);
    engine->RunFrames(3);  // 0.3 s real, 0.15 s game
    EXPECT_TRUE(waiter->Has("realtime"));
    EXPECT_FALSE(waiter->Has("scaled"));
    engine->RunFrames(3);
    EXPECT_TRUE(waiter->Has("scaled"));
    // Six frames at half speed make 6 * 0.1 * 0.5 = 0.3 s of game time, exactly the wait.
    EXPECT_EQ(waiter->FrameOf("scaled"), 6);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    waiter->StartSequence("s", waiter->Scaled(0.1));
    waiter->StartSequence("r", waiter->Realtime(0.1));
    Time::SetTimeScale(0);
    engine->RunFrames(5);
    EXPECT_FALSE(waiter->Has("scaled"));
    EXPECT_TRUE(waiter->Has("realtime"));
}

TEST_F(SequenceTest, StoppedByNameByDeactivationAndByDestruction) {
    waiter->StartSequence("a", waiter->Scaled(0.1));
    waiter->StopSequence("a");
    EXPECT_FALSE(waiter->IsSequenceRunning("a"));
    // Three frames are 0.3 s, well past the 0.1 s wait, so a sequence that was still running would
    // have logged by now.
    engine->RunFrames(3);
    EXPECT_FALSE(waiter->Has("scaled"));

    waiter->StartSequence("b", waiter->Scaled(0.1));
    // No frame runs between the two calls, so the sequence must be stopped by the deactivation
    // itself and not by a later update.
    go->SetActive(false);
    go->SetActive(true);
    engine->RunFrames(3);
    EXPECT_FALSE(waiter->Has("scaled")) << "deactivation stops sequences for good";

    waiter->StartSequence("c", waiter->Scaled(0.1));
    Destroy(go);
    engine->RunFrames(3);
    // The waiter is gone by now, so the engine's own count is read instead of asking the
    // component.
    EXPECT_EQ(engine->sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, SequenceCanStopItself) {
    waiter->StartSequence("self", waiter->SelfStopper());
    engine->RunFrames(4);
    EXPECT_TRUE(waiter->Has("after-stop"));
    EXPECT_FALSE(waiter->Has("never"));
    EXPECT_FALSE(waiter->IsSequenceRunning("self"));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndFirst) {
    waiter->StartSequence("o", waiter->Outer());
    engine->RunFrames(2);
    EXPECT_FALSE(waiter->Has("outer-end"));
    engine->RunFrame();
    EXPECT_TRUE(waiter->Has("scaled"));
    // The outer sequence goes on in the same frame in which the inner one ends, with no extra
    // frame between them.
    EXPECT_EQ(waiter->FrameOf("outer-end"), waiter->FrameOf("scaled"));
}

TEST_F(SequenceTest, InvokeCallsLaterAndCancelDrops) {
    int calls = 0;
    waiter->Invoke("Ping", 0.25f, [&] { ++calls; });
    EXPECT_TRUE(waiter->IsInvoking("Ping"));
    // Two frames reach 0.2 s, short of the 0.25 s delay, and the third reaches 0.3 s and makes the
    // call.
    engine->RunFrames(2);
    EXPECT_EQ(calls, 0);
    engine->RunFrame();
    EXPECT_EQ(calls, 1);
    // The name is free again once its call has been made, so it can be scheduled a second time and
    // then cancelled.
    waiter->Invoke("Ping", 0.1f, [&] { ++calls; });
    waiter->CancelInvoke("Ping");
    engine->RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, WaitOfZeroSecondsStillWaitsForTheNextFrame) {
    waiter->StartSequence("z", waiter->Scaled(0));
    // A wait of zero still suspends the sequence, so the step is not reached inside the starting
    // call.
    EXPECT_FALSE(waiter->Has("scaled"));
    engine->RunFrame();
    EXPECT_TRUE(waiter->Has("scaled"));
}

/*
 * Plays animation clips on a small UI tree and checks the values, events and state changes they
 * produce frame by frame. The fixture parses a JSON controller and gives it to an animator on a
 * panel, whose tracks reach the panel itself and its children by path, while a counter on the same
 * panel answers the events. The tests start a state with Play or a trigger, run a known number of
 * frames at 1/60 s, and compare the result with the keys worked out by hand. Other tests cover
 * resting loops, inactive panels, bad input and copied objects.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Debug.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Stands for a game component whose methods an animation calls.
class Counter : public ComponentOf<Counter>, public AnimationEventReceiver {
public:
    // Holds the frame number of each ShowIcons call, so a test can check when an event fired as
    // well as how often.
    std::vector<int> frames;
    std::string lastArgument;
    void Awake() override {
        // The two registrations use the two handler forms: one takes nothing, the other receives
        // the event and can read its string.
        RegisterAnimationEvent("ShowIcons", [this] { frames.push_back(Time::frameCount()); });
        RegisterAnimationEvent(
            "Say", [this](const AnimationEvent& e) { lastArgument = e.stringParameter; });
    }
};

// The times are chosen around 60 frames per second. The event at 0.26 lies between frame 15 (0.25)
// and frame 16 (0.2667), and Bounce lasts exactly 12 frames. Idle has no clip, and LevelStart
// returns to it after one full length. A track without a path acts on the animator's own object.
const char* kController = R"({
  "defaultState": "Idle",
  "clips": {
    "Start": {
      "length": 1.0,
      "tracks": [
        { "path": "Icon", "property": "scale",
          "keys": [ { "time": 0, "value": [0, 0, 1] }, { "time": 0.5, "value": [1, 1, 1] } ] },
        { "property": "alpha", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] },
        { "path": "Icon/Badge", "property": "active",
          "keys": [ { "time": 0, "value": false }, { "time": 0.25, "value": true } ] },
        { "path": "Icon", "property": "anchoredPosition",
          "keys": [ { "time": 0, "value": [0, 0], "interpolation": "step" }, { "time": 0.5, "value": [0, 40] } ] },
        { "path": "Icon", "property": "color",
          "keys": [ { "time": 0, "value": [1, 0, 0] }, { "time": 1, "value": [0, 0, 1, 0.5] } ] }
      ],
      "events": [ { "time": 0.26, "function": "ShowIcons" }, { "time": 0.9, "function": "Say", "string": "hi" } ]
    },
    "Bounce": { "length": 0.2, "loop": true,
                "events": [ { "time": 0.05, "function": "ShowIcons" } ] }
  },
  "states": [
    { "name": "Idle" },
    { "name": "LevelStart", "clip": "Start", "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
    { "name": "Bounce", "clip": "Bounce" }
  ],
  "anyState": [ { "trigger": "OnPressed", "to": "Bounce" } ]
})";

// Builds the tree the controller's paths expect: the panel holds Icon, and Icon holds Badge.
// Renaming one of them here breaks the matching path in the JSON. The panel needs its CanvasGroup
// because the alpha track is read back from there.
struct AnimatorTest : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        panel = ui::CreateElement(root(), "Counter", ui::Placement::Centered({400, 100}));
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        icon = ui::CreateImage(panel->gameObject(), "Icon", ui::Placement::Centered({50, 50}));
        badge = ui::CreateElement(icon->gameObject(), "Badge")->gameObject();
        counter = panel->gameObject()->AddComponent<Counter>();
        animator = panel->gameObject()->AddComponent<Animator>();
        animator->controller = AnimatorController::Parse(kController, "test");
        ASSERT_TRUE(animator->controller);
        animator->SetEnabled(false);  // pick up the controller the way a scene would
        animator->SetEnabled(true);
    }
    // These pointers are borrowed from the objects created in SetUp; the fixture frees none of
    // them.
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* icon = nullptr;
    GameObject* badge = nullptr;
    Counter* counter = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, AClipAppliesItsTracksAndFiresItsEventAtItsFrame) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->Play("LevelStart");
    int startFrame = Time::frameCount();
    engine->RunFrame();  // t = 1/60
    // Scale and alpha go from 0 to 1 in 0.5 s, so after 1/60 s both stand at (1/60) / 0.5 = 1/30.
    EXPECT_NEAR(icon->transform()->localScale().x, 1.0f / 30, 1e-4f);
    EXPECT_NEAR(group->alpha, 1.0f / 30, 1e-4f);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(icon->rectTransform()->anchoredPosition(), Vector2(0, 0))
        << "a step key holds its value";
    engine->RunFrames(14);  // t = 0.25
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(counter->frames.empty());
    engine->RunFrame();  // t = 16/60 = 0.2667: the event at 0.26 falls in this frame
    EXPECT_EQ(counter->frames, (std::vector<int>{startFrame + 16}));
    // Halfway through the colour track, red has gone from 1 to 0.5. Alpha has gone from 1, filled
    // in for the three-number key, towards 0.5, which gives 0.75.
    engine->RunFrames(14);  // t = 0.5
    EXPECT_NEAR(icon->transform()->localScale().y, 1, 1e-4f);
    EXPECT_NEAR(icon->rectTransform()->anchoredPosition().y, 40, 1e-3f);
    EXPECT_NEAR(icon->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(icon->color.a, 0.75f, 1e-3f) << "an r, g, b colour key is opaque";
    engine->RunFrames(30);  // t = 1: the clip ends and the exit time leads to Idle
    EXPECT_EQ(counter->lastArgument, "hi");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(counter->frames.size(), 1u) << "each event fires once";
}

TEST_F(AnimatorTest, TriggersLoopsAndTimeScale) {
    animator->SetTrigger("OnPressed");
    engine->RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Bounce");
    EXPECT_FALSE(animator->IsTriggerSet("OnPressed")) << "a transition uses its trigger up";
    // With the frame above this makes 60. Events fall at 0.05, 0.25, 0.45, 0.65 and 0.85 s. The
    // normalised time counts whole laps instead of wrapping: 1.0 / 0.2 = 5.
    engine->RunFrames(59);  // one second of a 0.2 s loop: five laps, five events
    EXPECT_EQ(counter->frames.size(), 5u);
    EXPECT_NEAR(animator->normalizedTime(), 5.0f, 1e-3f);

    // Paused game time stops a normal animator; an unscaled one keeps going.
    Time::SetTimeScale(0);
    // Twelve frames are one lap of 0.2 s, so a running animator would fire once more. That is what
    // the second run of twelve shows after the switch to unscaled time.
    engine->RunFrames(12);
    EXPECT_EQ(counter->frames.size(), 5u);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    engine->RunFrames(12);
    EXPECT_EQ(counter->frames.size(), 6u);
    // The time scale is set through a static call, not on the animator, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}

// A looping decoration that rests after its laps stops moving (a still screen draws nothing)
// and starts again when its state is entered again.
TEST_F(AnimatorTest, ALoopThatRestsStopsAfterItsLapsAndPlaysAgainWhenEntered) {
    // The last key, 1.5, differs from the first, 1, so the resting pose tells a stop at the lap's
    // end from a wrap to its start.
    auto controller = AnimatorController::Parse(R"({
      "defaultState": "Pulse",
      "clips": { "Pulse": { "length": 0.2, "loop": true, "restAfterLoops": 3,
        "tracks": [ { "path": "Icon", "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1] },
                      { "time": 0.1, "value": [2, 2, 1] }, { "time": 0.2, "value": [1.5, 1.5, 1] } ] } ],
        "events": [ { "time": 0.05, "function": "ShowIcons" } ] } },
      "states": [ { "name": "Pulse", "clip": "Pulse" } ] })",
                                                "rests.json");
    ASSERT_TRUE(controller);
    animator->controller = controller;
    animator->Play("Pulse");
    // Without the rest, 60 frames would make five laps and five events.
    engine->RunFrames(60);  // a second: three laps of 0.2 s, then rest
    EXPECT_EQ(counter->frames.size(), 3u) << "one event a lap, three laps";
    EXPECT_NEAR(animator->normalizedTime(), 3.0f, 1e-3f);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.5f, 1e-4f) << "rests at the lap's end pose";
    engine->RunFrames(30);
    EXPECT_EQ(counter->frames.size(), 3u);
    animator->Play("Pulse");
    // Six frames are 0.1 s, enough to pass the event at 0.05 once.
    engine->RunFrames(6);
    EXPECT_EQ(counter->frames.size(), 4u) << "entered again, it plays again";
    // A negative and a fractional lap count must both be refused. Each has its own log capture, so
    // one message cannot stand in for the other.
    for (const char* bad : {R"("restAfterLoops": -1)", R"("restAfterLoops": 1.5)"}) {
        LogCapture log;
        std::string text = std::string(R"({"clips":{"P":{"loop":true,)") + bad +
                           R"(}},"states":[{"name":"P","clip":"P"}]})";
        EXPECT_EQ(AnimatorController::Parse(text, "bad.json"), nullptr) << bad;
        EXPECT_TRUE(log.Contains("restAfterLoops")) << bad;
    }
}

TEST_F(AnimatorTest, PlayWhileInactiveStartsWhenShown) {
    panel->gameObject()->SetActive(false);
    // The clip is 1 s long, so 0.5 starts it at the key where alpha reaches 1; the frame run later
    // leaves alpha there because no key follows. The request has to outlast the time the panel is
    // off.
    animator->Play("LevelStart", 0.5f);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "LevelStart");
    engine->RunFrame();
    EXPECT_NEAR(group->alpha, 1, 1e-4f);
    // Switched off and on without a request, it starts over from its default state.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BadControllersAndNamesAreReportedNotFatal) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Parse("{ not json", "broken.json"), nullptr);
    EXPECT_TRUE(log.Contains("\"broken.json\" is not valid JSON"));
    // State A leads to B, which is not defined, so the whole controller is refused and not just
    // the transition.
    EXPECT_EQ(AnimatorController::Parse(
                  R"({"states":[{"name":"A","transitions":[{"to":"B","exitTime":1}]}]})", "x"),
              nullptr);
    EXPECT_TRUE(log.Contains("unknown state \"B\""));
    // Here the clip is written inside the state as an object, not named from a clips table, and
    // its tracks are checked all the same.
    EXPECT_EQ(AnimatorController::Parse(
                  R"({"states":[{"name":"A","clip":{"tracks":[{"property":"size"}]}}]})", "y"),
              nullptr);
    EXPECT_TRUE(log.Contains("unknown property \"size\""));
    EXPECT_EQ(AnimatorController::LoadFile("/nonexistent/anim.json"), nullptr);

    // An unknown name leaves the current state as it was.
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("has no state \"Missing\""));
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // A clip that animates a child that is gone, and an event nobody answers.
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 0.1f;
    clip->tracks.push_back({"Gone", AnimatedProperty::Scale, {{0, {2, 2, 2, 0}}}});
    AnimationEvent nobody;
    nobody.function = "Nobody";
    clip->events.push_back(nobody);
    controller->AddState("Only", clip);
    animator->controller = controller;
    animator->Play("Only");
    // Three frames cover half of the 0.1 s clip, so the track without a target is played over
    // several frames but reported once.
    engine->RunFrames(3);
    EXPECT_EQ(log.Count("has no child \"Gone\""), 1);
    EXPECT_EQ(log.Count("no receiver for the animation event \"Nobody\""), 1);
}

TEST_F(AnimatorTest, CopiesBindToTheirOwnObjects) {
    animator->Play("LevelStart", 0.5f);
    GameObject* copy = Instantiate(*panel->gameObject(), root()->transform());
    auto* copyAnimator = copy->GetComponent<Animator>();
    auto* copyCounter = copy->GetComponent<Counter>();
    // The copy starts at 0.25, so the next frame takes it to 0.2667, past the event at 0.26. The
    // first animator started at 0.5, already beyond it. A copy still bound to the first counter
    // would therefore add an entry there, where none is expected.
    copyAnimator->Play("LevelStart", 0.25f);
    engine->RunFrame();
    EXPECT_EQ(copyCounter->frames.size(), 1u) << "the copy's own receiver answers";
    EXPECT_TRUE(counter->frames.empty());
    EXPECT_TRUE(copy->FindChild("Icon/Badge")->activeSelf());
}

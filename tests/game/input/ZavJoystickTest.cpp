/*
 * Plays presses, drags and releases on a ZavJoystick and checks its axis, the places of base and
 * knob, the events it raises and its fade. The fixture builds the base and knob by hand, hands
 * them to the stick and counts the events through subscriptions. Pointer positions are given in
 * canvas units from the centre, and the base and knob are read back as local positions in the same
 * units. The axis and the events are static, so they are shared by whatever stick is alive and the
 * subscriptions must end with each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "engine/core/Time.h"
#include "game/input/ZavJoystick.h"

using namespace game;
using namespace game::testing;
using engine::Vector2;

namespace {

constexpr float kRing = 300;  // the base's width in canvas units: maxRadius 150

// The stick on a 540 x 960 screen, where a canvas unit is half a pixel.
struct JoystickTest : WidgetTest {
    void SetUp() override { Build(kRing); }
    // The base, knob and canvas group are assigned before the first frame runs, and the ring's
    // width then shows up as a maxRadius of half of it.
    void Build(float ringWidth) {
        Boot(540, 960);
        stick = area->AddComponent<ZavJoystick>();
        auto* base = engine::ui::CreateImage(
            area, "Base", engine::ui::Placement::Centered({ringWidth, ringWidth}));
        // Neither picture may catch the pointer, since the stick sits on the area behind them and
        // would miss a press that landed on the base or knob.
        base->raycastTarget = false;
        auto* knob = engine::ui::CreateImage(base->gameObject(), "Knob",
                                             engine::ui::Placement::Centered({120, 120}));
        knob->raycastTarget = false;
        stick->joystick = base->rectTransform();
        stick->knob = knob->rectTransform();
        stick->joyStickCanvas = base->gameObject()->AddComponent<engine::CanvasGroup>();
        subscriptions.emplace_back(ZavJoystick::PointerDownEvent, [this] { ++downs; });
        subscriptions.emplace_back(ZavJoystick::PointerEvent, [this] { ++holds; });
        subscriptions.emplace_back(ZavJoystick::PointerUpEvent, [this] { ++ups; });
        dragSubscription = engine::ScopedSubscription<Vector2>(ZavJoystick::PointerDragEvent,
                                                               [this](Vector2 axis) {
                                                                   ++drags;
                                                                   lastDragAxis = axis;
                                                               });
        engine->RunFrame();
    }
    // The handlers capture this fixture, so they are dropped before anything is torn down. The
    // time scale is global and one test sets it to 0, which would otherwise carry over into the
    // next.
    void TearDown() override {
        subscriptions.clear();
        dragSubscription.Reset();
        engine::Time::SetTimeScale(1);
        WidgetTest::TearDown();
    }
    Vector2 basePosition() const {
        auto p = stick->joystick->transform()->localPosition();
        return {p.x, p.y};
    }
    Vector2 knobOffset() const {
        auto p = stick->knob->transform()->localPosition();
        return {p.x, p.y};
    }
    float alpha() const { return stick->joyStickCanvas->alpha; }

    ZavJoystick* stick = nullptr;
    std::vector<engine::ScopedSubscription<>> subscriptions;
    engine::ScopedSubscription<Vector2> dragSubscription;
    int downs = 0, holds = 0, ups = 0, drags = 0;
    Vector2 lastDragAxis{0, 0};
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST_F(JoystickTest, TheAxisFollowsTheKnobAndTheBaseIsDraggedAlongBeyondTheRing) {
    EXPECT_EQ(ZavJoystick::instance.Get(), stick);
    EXPECT_FLOAT_EQ(stick->maxRadius, 150);
    EXPECT_FLOAT_EQ(alpha(), 0) << "hidden until a finger goes down";

    struct Case {
        Vector2 press, move, axis, baseShift;
    };
    // A move within 150 units gives offset / 150 and leaves the base in place. The last move is
    // 500 long, 350 too far, so the base shifts by 350 along (-0.6, -0.8), which is (-210, -280).
    const Case cases[] = {
        {{-200, -300}, {75, 0}, {0.5f, 0}, {0, 0}},
        {{0, 0}, {0, -150}, {0, -1}, {0, 0}},
        {{100, 200}, {90, 120}, {0.6f, 0.8f}, {0, 0}},
        {{-300, 0}, {450, 0}, {1, 0}, {300, 0}},  // three radii away: the base moves two
        {{0, 500}, {-300, -400}, {-0.6f, -0.8f}, {-210, -280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.move.x << ", " << c.move.y);
        Press(c.press);
        ExpectNear(basePosition(), c.press, "the base shows up under the finger");
        ExpectNear(ZavJoystick::axis, {0, 0}, "axis at the press");
        MoveTo(c.press + c.move);
        ExpectNear(ZavJoystick::axis, c.axis, "axis");
        ExpectNear(lastDragAxis, c.axis, "the drag event's axis");
        ExpectNear(basePosition(), c.press + c.baseShift, "base");
        ExpectNear(knobOffset(), c.axis * 150.0f, "knob");
        EXPECT_LE(std::hypot(ZavJoystick::axis.x, ZavJoystick::axis.y), 1.0f + 1e-5f);
        EXPECT_EQ(stick->state, ZavJoystick::State::dragging);
        Release();
        // The fade takes about 30 frames, so 40 let it end before the next case presses.
        engine->RunFrames(40);
    }

    // After the base was dragged along, coming back measures from where the base is now.
    Press({0, 0});
    // The base is dragged to x = 300. Returning to 225 puts the finger 75 to its left, and -75 /
    // 150 gives -0.5; measured from the press point the axis would still be a full 1.
    MoveTo({450, 0});
    MoveTo({225, 0});
    ExpectNear(basePosition(), {300, 0}, "the base stays where it was dragged");
    ExpectNear(ZavJoystick::axis, {-0.5f, 0}, "axis on the way back");
}

TEST_F(JoystickTest, APressWithoutMovementHoldsAndReleasesWithoutDragging) {
    Press({50, 50});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(holds, 0) << "the hold event starts on the frame after the press";
    EXPECT_EQ(stick->state, ZavJoystick::State::holding);
    EXPECT_FLOAT_EQ(alpha(), 1);
    engine->RunFrames(4);
    EXPECT_EQ(holds, 4);
    Release();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(stick->state, ZavJoystick::State::idle);
    engine->RunFrames(3);
    // Neither the release frame nor the idle frames after it raise another hold.
    EXPECT_EQ(holds, 4);
    EXPECT_EQ(drags, 0);
    ExpectNear(ZavJoystick::axis, {0, 0}, "axis");
}

TEST_F(JoystickTest, ReleaseFadesOnRealTimeAndANewPressStopsTheFade) {
    engine::Time::SetTimeScale(0);  // the game clock is paused: the fade still runs
    Press({0, 0});
    MoveTo({150, 0});
    Release();
    EXPECT_EQ(stick->state, ZavJoystick::State::idle);
    engine->RunFrames(15);  // half the fade
    ExpectNear(ZavJoystick::axis, {0, 0}, "the axis is back at zero after half the fade");
    ExpectNear(knobOffset(), {0, 0}, "the knob is back in the centre");
    // A straight-line fade would stand near 0.5 here, so this range asks for one that drops faster
    // at the start.
    EXPECT_GT(alpha(), 0.05f);
    EXPECT_LT(alpha(), 0.3f);
    const float fading = alpha();

    Press({-400, 300});
    EXPECT_FLOAT_EQ(alpha(), 1);
    ExpectNear(basePosition(), {-400, 300}, "the stick shows at the new point");
    // Longer than a whole fade, so one that had survived the new press would have lowered the
    // alpha by now.
    engine->RunFrames(40);
    EXPECT_FLOAT_EQ(alpha(), 1) << "the old fade (at " << fading << ") no longer runs";
    Release();
    engine->RunFrames(31);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(stick->IsSequenceRunning("FadeCR"));
}

namespace {
// A base of no width leaves a maxRadius of zero, the divisor for the axis.
struct ZeroRingJoystickTest : JoystickTest {
    void SetUp() override { Build(0); }
};
}  // namespace

TEST_F(ZeroRingJoystickTest, ARingOfNoSizeGivesNoAxisAndNeverDividesByZero) {
    Press({0, 0});
    MoveTo({200, 100});
    EXPECT_TRUE(std::isfinite(ZavJoystick::axis.x) && std::isfinite(ZavJoystick::axis.y));
    ExpectNear(ZavJoystick::axis, {0, 0}, "axis");
    // With a radius of zero the whole offset lies beyond the ring, so the base moves all the way
    // to the finger.
    ExpectNear(basePosition(), {200, 100}, "the base sits under the finger");
}

/*
 * Checks which box a ball is sent to and how the pipe systems are set up and switched. Most tests
 * set up a level, feed bare balls straight into the boxes' lists and then ask the controller for
 * the next box, so no ball has to fall. Present routing goes by balls collected or queued, while
 * predicted routing also counts cleared balls still on their way. Later tests cover bad set-up
 * data, the choice between the one-, two- and three-pipe systems, event subscriptions and the
 * count label.
 */
#include <gtest/gtest.h>

#include "FunnelFixture.h"

namespace game::testing {
namespace {

struct PipeRoutingTest : FunnelFixture {
    // A ball that only needs to exist: routing looks at counts, not at where balls are.
    Ball* Token(BallType type = BallType::Blue) {
        // Built from an empty object rather than the pack's template, and its set-up is not
        // called, so a token has a type but no place in the heap.
        engine::GameObject* object = scene->CreateGameObject("Token");
        Ball* b = object->AddComponent<Ball>();
        b->ballType = type;
        return b;
    }
    int IndexOf(PipeOutputController* pipes, const BoxCollector* box) {
        for (std::size_t i = 0; i < pipes->collectors.size(); ++i)
            if (pipes->collectors[i].Get() == box) return int(i);
        // Also the answer for a null box, which lets the tables write "no box takes this ball" as
        // -1.
        return -1;
    }
};

// Balls are taken in one after another; each row is the box every next ball goes to.
TEST_F(PipeRoutingTest, PresentRoutingFillsBoxesInOrderAndOverflowsIntoTheLastCandidate) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<BallType> balls;
        std::vector<int> expected;  // box index per ball, -1 for none
    };
    const BallType B = BallType::Blue, G = BallType::Green, P = BallType::Pink;
    // In "Blue then Multicolor" the Green ball takes one of the three Multicolor places, five Blue
    // fill box 0, and two more Blue bring Multicolor to 3 of 3. The remaining Green, Green and
    // Blue find every candidate full and go to the last one, box 1.
    const Case cases[] = {
        {"two Blue boxes",
         {{B, 5}, {B, 5}},
         std::vector<BallType>(12, B),
         {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"Blue then Multicolor",
         {{B, 5}, {BallType::Multicolor, 3}},
         {G, B, B, B, B, B, B, B, G, G, B},
         {1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"no box for Pink", {{B, 2}, {G, 2}}, {P, B}, {-1, 0}},
        {"three colours, full ones overflow into the last of their colour",
         {{B, 1}, {G, 1}, {B, 1}},
         {B, B, B, G, G},
         {0, 2, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the level up again, which empties the boxes, so counts do not carry over
        // from the case before.
        PipeOutputController* pipes = SetupLevel(c.boxes);
        ASSERT_TRUE(pipes);
        for (std::size_t i = 0; i < c.balls.size(); ++i) {
            BoxCollector* box = pipes->GetMatchingBoxController(c.balls[i]);
            EXPECT_EQ(IndexOf(pipes, box), c.expected[i]) << "ball " << i;
            // Asking for a box does not reserve a place in it. The ball has to be added by hand,
            // or every later call would see the same counts and give the same answer.
            if (box) box->collectedBalls.Add(Token(c.balls[i]));
        }
    }
}

// A burst reaches the funnel faster than a box releases: the balls still queued count, so the
// overflow goes on to the Multicolor box instead of piling into the first one.
TEST_F(PipeRoutingTest, BallsQueuedAtABoxCountForRouting) {
    const BallType B = BallType::Blue;
    PipeOutputController* pipes = SetupLevel({{B, 5}, {BallType::Multicolor, 3}});
    ASSERT_TRUE(pipes);
    std::vector<int> boxes;
    for (int i = 0; i < 9; ++i) {
        BoxCollector* box = pipes->GetMatchingBoxController(B);
        boxes.push_back(IndexOf(pipes, box));
        // No frame runs inside this loop, so the queues only grow. Five balls fill box 0, three
        // fill the Multicolor box, and the ninth overflows into it as the last candidate.
        box->TryStartSortBall(Token(B));  // queued, not yet released
    }
    EXPECT_EQ(boxes, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST_F(PipeRoutingTest, PredictedRoutingCountsTheBallsOnTheirWay) {
    const BallType B = BallType::Blue;
    // Runs once with a second Blue box and once with Multicolor: both must serve equally as the
    // next candidate for a Blue ball.
    for (BallType second : {B, BallType::Multicolor}) {
        SCOPED_TRACE(std::string(BallTypeName(second)));
        PipeOutputController* pipes = SetupLevel({{B, 5}, {second, 3}});
        BoxCollector* first = BoxOf(pipes, 0);
        for (int i = 0; i < 4; ++i)
            first->collectedBalls.Add(Token());
        first->BallCleared(Token());
        // Four in and one on its way: the box will be full, though it is not yet.
        EXPECT_EQ(pipes->GetMatchingBoxController(B), first);
        EXPECT_EQ(pipes->GetMatchingBoxControllerPredicted(B), BoxOf(pipes, 1));
        // Box 0 is booked full at 4 + 1 of 5, but box 1 still has 0 of 3.
        EXPECT_FALSE(pipes->WillAllBoxesFillUpInThisShot());
        for (int i = 0; i < 3; ++i)
            BoxOf(pipes, 1)->BallCleared(Token());
        EXPECT_TRUE(pipes->WillAllBoxesFillUpInThisShot()) << "counts the balls still in the air";
        // Only 4 of 5 balls have arrived in box 0 and none in box 1, so the present count must
        // still say no.
        EXPECT_FALSE(pipes->AreAllBoxesFull());
        // Everything booked: the predicted routing overflows into the last candidate too.
        EXPECT_EQ(pipes->GetMatchingBoxControllerPredicted(B), BoxOf(pipes, 1));
    }
}

// A cleared ball books itself, through the ball manager's event, on the predicted box.
TEST_F(PipeRoutingTest, ClearedBallsAreBookedOnThePredictedBox) {
    PipeOutputController* pipes = SetupLevel({{BallType::Blue, 2}, {BallType::Blue, 2}});
    std::vector<Ball*> cleared;
    // Booking happens within the clearing call itself, since the counts below are right without a
    // frame having run. With room for 2 + 2, balls 0 and 1 book on box 0, and balls 2, 3 and 4 on
    // box 1.
    for (int i = 0; i < 5; ++i)
        cleared.push_back(ClearedBall(BallType::Blue, {float(i) - 2, 12, -1}));
    EXPECT_EQ(BoxOf(pipes, 0)->FallingCount(), 2);
    EXPECT_EQ(BoxOf(pipes, 1)->FallingCount(), 3) << "the overflow books on the last candidate";
    EXPECT_TRUE(BoxOf(pipes, 0)->fallingBalls.Contains(cleared[0]));
    EXPECT_TRUE(BoxOf(pipes, 1)->fallingBalls.Contains(cleared[4]));
}

// A ball predicted for one box and taken in by another stays booked on the first until its
// next set-up.
TEST_F(PipeRoutingTest, BallTakenByAnotherBoxStaysFallingInThePredictedOne) {
    PipeOutputController* pipes = SetupLevel({{BallType::Blue, 1}, {BallType::Blue, 5}});
    Ball* ball = Token();
    BoxOf(pipes, 0)->BallCleared(ball);
    // Puts the ball directly into box 1, past the routing, to force a result that differs from the
    // prediction.
    BoxOf(pipes, 1)->SortBall(ball);
    EXPECT_TRUE(BoxOf(pipes, 0)->fallingBalls.Contains(ball));
    EXPECT_EQ(BoxOf(pipes, 1)->CollectedCount(), 1);
    EXPECT_EQ(BoxOf(pipes, 1)->FallingCount(), 0);
    // Two boxes again select the same two-pipe system, so `pipes` still points at the boxes being
    // reset.
    SetupLevel({{BallType::Blue, 1}, {BallType::Blue, 5}});
    EXPECT_EQ(BoxOf(pipes, 0)->FallingCount(), 0);
    EXPECT_EQ(BoxOf(pipes, 1)->CollectedCount(), 0);
}

TEST_F(PipeRoutingTest, SetupGivesEachBoxItsColourAmountOutputAndEndPipe) {
    PipeOutputController* pipes =
        SetupLevel({{BallType::Yellow, 4}, {BallType::Multicolor, 0}, {BallType::Purple, 12}});
    ASSERT_EQ(pipes, funnel->threePipesController.Get());
    const BallType types[] = {BallType::Yellow, BallType::Multicolor, BallType::Purple};
    const int amounts[] = {4, 0, 12};
    for (int i = 0; i < 3; ++i) {
        BoxCollector* box = BoxOf(pipes, i);
        EXPECT_EQ(box->TypeOfBox(), types[i]);
        EXPECT_EQ(box->parameters.AmountToCollect, amounts[i]);
        engine::Transform* output = pipes->Outputs[std::size_t(i)].Get();
        EXPECT_EQ(box->parameters.OutputPos, output->position());
        EXPECT_NEAR(box->parameters.OutputDir.y, -1.0f, 1e-5f) << "sends balls down into the box";
        EXPECT_EQ(box->parameters.EndPipe.Get(), pipes->endPipes[std::size_t(i)].Get());
        // A point 2.5 below each outlet must lie in the box with the same index, which ties the
        // order of the outlets to the order of the boxes.
        EXPECT_TRUE(
            FunnelLayout::InsideBox(output->position() + engine::Vector3(0, -2.5f, 0), i, 3));
        ASSERT_TRUE(box->iconRenderer);
        ASSERT_TRUE(box->iconRenderer->sprite) << "the pack's icon for the colour";
        EXPECT_EQ(box->iconRenderer->sprite->texture,
                  balls->GetSpriteForTypeInCurrentPack(types[i]));
    }
    EXPECT_TRUE(BoxOf(pipes, 1)->IsBoxFull()) << "a box of 0 is full from the start";
}

TEST_F(PipeRoutingTest, MismatchedOutputsStopTheSetupBeforeAnyBoxIsTouched) {
    PipeOutputController* pipes = SetupLevel({{BallType::Blue, 4}, {BallType::Green, 4}});
    // Leaves one outlet for two boxes. The set-up is then called on the pipes directly, because
    // the funnel's own call would not hand back the result.
    pipes->Outputs.pop_back();
    engine::LogCapture log;
    EXPECT_FALSE(pipes->Setup({{BallType::Pink, 9}, {BallType::Yellow, 9}}));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines.back().text, "Pipe output not setup correctly");
    // The rejected call asked for other colours and amounts, so the old Blue and 4 prove that
    // nothing was written before the check failed.
    EXPECT_EQ(BoxOf(pipes, 0)->TypeOfBox(), BallType::Blue);
    EXPECT_EQ(BoxOf(pipes, 0)->parameters.AmountToCollect, 4);
}

TEST_F(PipeRoutingTest, MoreBoxesThanPipesSetsUpThoseThatHaveOne) {
    engine::LogCapture log;
    FunnelCollectorController::Parameters p;
    p.boxCollectDatas = {{BallType::Blue, 1},
                         {BallType::Green, 2},
                         {BallType::Pink, 3},
                         {BallType::Yellow, 4},
                         {BallType::Purple, 5}};
    funnel->Setup(p);
    PipeOutputController* pipes = funnel->activePipeOutputController.Get();
    ASSERT_EQ(pipes, funnel->threePipesController.Get()) << "five boxes take the three-pipe system";
    EXPECT_EQ(BoxOf(pipes, 2)->TypeOfBox(), BallType::Pink);
    bool logged = false;
    // Looks for the message at the start of any captured line, because its text may go on and
    // other lines may follow it.
    for (const auto& line : log.lines)
        logged |= line.level == engine::LogLevel::Error &&
                  line.text.rfind("Pipe output not setup correctly", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(PipeRoutingTest, BoxCountPicksThePipeSystemAndSwitchesTheOthersOff) {
    // Zero boxes keep the previous system as the active one but switch everything off.
    for (int count : {2, 1, 3, 5, 0}) {
        SCOPED_TRACE(count);
        // Read before the switch, because a count of 0 is expected to leave this very system as
        // the active one.
        PipeOutputController* before = funnel->activePipeOutputController.Get();
        funnel->SetupPipe(count);
        PipeOutputController* expected = count == 0   ? before
                                         : count == 1 ? funnel->onePipeController.Get()
                                         : count == 2 ? funnel->twoPipesController.Get()
                                                      : funnel->threePipesController.Get();
        EXPECT_EQ(funnel->activePipeOutputController.Get(), expected);
        for (PipeOutputController* pipes :
             {funnel->onePipeController.Get(), funnel->twoPipesController.Get(),
              funnel->threePipesController.Get()})
            EXPECT_EQ(pipes->gameObject()->activeSelf(), count > 0 && pipes == expected)
                << pipes->gameObject()->name();
    }
}

// A system that has once been on keeps booking cleared balls while it is off; one that was
// never switched on has never subscribed.
TEST_F(PipeRoutingTest, SubscriptionOutlivesDeactivation) {
    // Setting up two boxes and then one leaves the two-pipe system started but off. All boxes are
    // Green, so one cleared ball matches in both systems.
    PipeOutputController* two = SetupLevel({{BallType::Green, 3}, {BallType::Green, 3}});
    PipeOutputController* one = SetupLevel({{BallType::Green, 3}});
    ASSERT_FALSE(two->gameObject()->activeSelf());
    EXPECT_TRUE(two->listensForClearedBalls());
    EXPECT_FALSE(funnel->threePipesController->listensForClearedBalls());
    Ball* first = ClearedBall(BallType::Green, {0, 12, -1});
    EXPECT_EQ(BoxOf(one, 0)->FallingCount(), 1);
    EXPECT_EQ(BoxOf(two, 0)->FallingCount(), 1) << "the switched-off system still books it";
    // It forgets the balls gone since: over a long session its bookings do not pile up.
    engine::Destroy(first->gameObject());
    // The destroyed ball has to be really gone before the next one is cleared. The switched-off
    // box then drops it and counts 1, while the box in play keeps both.
    engine->RunFrame();
    ClearedBall(BallType::Green, {1, 12, -1});
    EXPECT_EQ(BoxOf(one, 0)->FallingCount(), 2) << "the box in play keeps its tally";
    EXPECT_EQ(BoxOf(two, 0)->FallingCount(), 1);
}

TEST_F(PipeRoutingTest, CountLabelShowsCollectedOfAmountAndATickWhenFull) {
    PipeOutputController* pipes = SetupLevel({{BallType::Blue, 10}});
    BoxCollector* box = BoxOf(pipes, 0);
    ASSERT_TRUE(box->debugText) << "the scene gives every box a label";
    EXPECT_EQ(box->debugText->text(), "0/10");
    // The numbers are balls added in each step, not totals: 3, then 10, then 12. The label stops
    // at the amount, so the last step still reads 10/10 while the collected count goes on to 12.
    const std::pair<int, const char*> steps[] = {
        {3, "3/10"}, {7, "\u2713 10/10"}, {2, "\u2713 10/10"}};
    for (const auto& [releases, text] : steps) {
        for (int i = 0; i < releases; ++i)
            box->SortBall(Token());
        EXPECT_EQ(box->debugText->text(), text);
        EXPECT_EQ(box->CountText(), text);
    }
    EXPECT_EQ(box->CollectedCount(), 12);
    EXPECT_TRUE(box->IsBoxFull());
    SetupLevel({{BallType::Blue, 10}});
    EXPECT_EQ(box->debugText->text(), "0/10") << "a new level starts the count again";
}

TEST_F(PipeRoutingTest, NegativeAmountCountsAsNone) {
    engine::LogCapture log;
    PipeOutputController* pipes = SetupLevel({{BallType::Pink, -3}});
    // The amount is raised from -3 to 0, so the box is full with nothing in it and shows the tick
    // at once. Something must also be logged.
    EXPECT_EQ(BoxOf(pipes, 0)->parameters.AmountToCollect, 0);
    EXPECT_EQ(BoxOf(pipes, 0)->debugText->text(), "\u2713 0/0");
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
}  // namespace game::testing

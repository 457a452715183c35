/*
 * Follows cleared balls through the funnel into their boxes and checks what happens on the way:
 * the switch of gravity at the mouth, the queue at a box's output, the count, the settling and the
 * win. A test sets up a level from a list of boxes, which turns on a matching pipe system, then
 * drops balls and runs the engine frame by frame. Balls are held by Ref, since the funnel may
 * destroy them. A box counts a ball when it comes out of the output, and that intake is also the
 * moment at which the win is decided.
 */
#include <gtest/gtest.h>

#include "FunnelFixture.h"
#include "engine/core/Time.h"

namespace game::testing {
namespace {

namespace Layout = FunnelLayout;

struct BallJourneyTest : FunnelFixture {};

// Every colour, dropped from the heap's height, goes through the funnel into its own box.
TEST_F(BallJourneyTest, ClearedBallOfEachColourReachesItsBox) {
    struct Case {
        std::vector<Box> boxes;
        std::vector<BallType> colours;
    };
    // Together the two cases cover all five colours. Colour i belongs to box i, and Yellow is
    // tried in the first box and in the last.
    const Case cases[] = {
        {{{BallType::Yellow, 3}, {BallType::Pink, 3}, {BallType::Blue, 3}},
         {BallType::Yellow, BallType::Pink, BallType::Blue}},
        {{{BallType::Green, 3}, {BallType::Purple, 3}, {BallType::Yellow, 3}},
         {BallType::Green, BallType::Purple, BallType::Yellow}},
    };
    for (const Case& c : cases) {
        PipeOutputController* pipes = SetupLevel(c.boxes);
        ASSERT_EQ(pipes, funnel->threePipesController.Get());
        std::vector<engine::Ref<Ball>> dropped;
        // From the middle and the two edges of the heap slot.
        const float xs[] = {0.0f, -6.8f, 6.8f};
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            dropped.emplace_back(ClearedBall(c.colours[i], {xs[i], 14.0f, -1.0f}));
        float start = engine::Time::time();
        std::vector<float> collectedAt(dropped.size(), -1);
        // Runs the full four seconds even when all the balls are in, so that they have time to
        // drop into place before their positions are checked.
        while (engine::Time::time() - start < 4.0f) {
            engine->RunFrame();
            // A time of -1 means not collected yet, so only the first frame that finds the ball in
            // its box is recorded.
            for (std::size_t i = 0; i < dropped.size(); ++i)
                if (collectedAt[i] < 0 &&
                    BoxOf(pipes, int(i))->collectedBalls.Contains(dropped[i].Get()))
                    collectedAt[i] = engine::Time::time() - start;
        }
        for (std::size_t i = 0; i < dropped.size(); ++i) {
            Ball* b = dropped[i].Get();
            ASSERT_TRUE(b);
            SCOPED_TRACE(std::string(BallTypeName(b->ballType)));
            EXPECT_GT(collectedAt[i], 0) << "never taken in by its box";
            EXPECT_LT(collectedAt[i], 3.0f);
            std::printf("%s collected after %.2f s, at %.2f %.2f %.2f\n",
                        std::string(BallTypeName(b->ballType)).c_str(), collectedAt[i],
                        b->transform()->position().x, b->transform()->position().y,
                        b->transform()->position().z);
            EXPECT_TRUE(b->gameObject()->activeSelf());
            EXPECT_TRUE(Layout::InsideBox(b->transform()->position(), int(i), 3))
                << "at " << b->transform()->position().x << ", " << b->transform()->position().y
                << ", " << b->transform()->position().z;
            EXPECT_EQ(BoxOf(pipes, int(i))->CollectedCount(), 1);
        }
        BallManager::ClearAllBalls();
        engine->RunFrame();
    }
}

// Balls at rest in their box leave the moving simulation, yet stay in the box, counted, and
// hold up the balls that land on them later.
TEST_F(BallJourneyTest, SettledBallsStayInTheBoxAndHoldUpLaterBalls) {
    // Forty is more than the 21 balls dropped, so the box never fills and no win cuts into the
    // test.
    PipeOutputController* pipes = SetupLevel({{BallType::Blue, 40}});
    BoxCollector* box = BoxOf(pipes, 0);
    std::vector<engine::Ref<Ball>> pile;
    for (int i = 0; i < 20; ++i)
        pile.emplace_back(ClearedBall(BallType::Blue, {-2.0f + 0.2f * float(i), 14.0f, -1.0f}));
    float start = engine::Time::time();
    // Both conditions are needed: MovingCount is also zero before the first ball arrives, and a
    // full count alone would stop the wait while balls still roll.
    while (engine::Time::time() - start < 8.0f &&
           (box->CollectedCount() < 20 || box->MovingCount()))
        engine->RunFrame();
    ASSERT_EQ(box->CollectedCount(), 20);
    EXPECT_EQ(box->MovingCount(), 0u) << "the pile never settled";
    float top = -1e9f;
    for (const auto& ref : pile) {
        Ball* b = ref.Get();
        ASSERT_TRUE(b);
        // A settled ball's body has left the physics world while its object stays active, so it is
        // still shown.
        EXPECT_FALSE(b->rb()->inWorld());
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_TRUE(Layout::InsideBox(b->transform()->position(), 0, 1));
        top = std::max(top, b->transform()->position().y);
    }
    engine::Ref<Ball> late = ClearedBall(BallType::Blue, {0.0f, 14.0f, -1.0f});
    start = engine::Time::time();
    while (engine::Time::time() - start < 5.0f &&
           (box->CollectedCount() < 21 || box->MovingCount()))
        engine->RunFrame();
    ASSERT_TRUE(late);
    EXPECT_EQ(box->CollectedCount(), 21);
    engine::Vector3 p = late->transform()->position();
    EXPECT_TRUE(Layout::InsideBox(p, 0, 1)) << "at " << p.x << ", " << p.y << ", " << p.z;
    // The late ball may sink into a gap, but at most one unit, a ball's diameter, below the
    // highest settled centre. Falling through the pile would leave it far lower.
    EXPECT_GT(p.y, top - 1.0f) << "fell into the settled pile";
    EXPECT_EQ(box->MovingCount(), 0u);
}

// Three balls reaching the funnel trigger in one step are hidden at once and come out of their
// box's output one after another, in arrival order, about a frame apart.
TEST_F(BallJourneyTest, BallsArrivingTogetherComeOutOneAfterAnother) {
    PipeOutputController* pipes = SetupLevel({{BallType::Pink, 10}});
    BoxCollector* box = BoxOf(pipes, 0);
    // Position and velocity are copied at the moment of release, because the ball moves on in the
    // frames that follow.
    struct Release {
        engine::Ref<Ball> ball;
        int frame;
        engine::Vector3 position, velocity;
    };
    std::vector<Release> releases;
    std::vector<engine::Ref<Ball>> arrivals;
    engine::ScopedSubscription<BoxCollector*> watch(
        BoxCollector::OnBallCollected, [&](BoxCollector* b) {
            // The event names the box and not the ball, so the new ball is found as the one in the
            // box that has no release recorded yet. This works because balls are released one at a
            // time; with two new ones, only the later in the list would be recorded.
            Ball* last = nullptr;
            for (Ball* ball : b->collectedBalls.Alive())
                if (std::none_of(releases.begin(), releases.end(),
                                 [ball](const Release& r) { return r.ball.Get() == ball; }))
                    last = ball;
            ASSERT_TRUE(last);
            releases.push_back(
                {last, engine::Time::frameCount(), last->rb()->position(), last->rb()->velocity()});
        });
    // Straight into the chute, inside the funnel trigger.
    for (float x : {-1.0f, 0.0f, 1.0f})
        arrivals.emplace_back(ClearedBall(BallType::Pink, {x, -1.5f, -3.0f}));
    // The wait ends in the frame of the first release, while the other two balls are still queued
    // and hidden.
    int frames = 0;
    while (releases.empty() && frames++ < 10)
        engine->RunFrame();
    ASSERT_EQ(releases.size(), 1u) << "the first ball comes out at once";
    EXPECT_EQ(box->queuedBalls.size(), 2u);
    EXPECT_FALSE(arrivals[1]->gameObject()->activeSelf()) << "hidden while it waits";
    EXPECT_FALSE(arrivals[2]->gameObject()->activeSelf());
    EXPECT_TRUE(box->parameters.EndPipe->pipeTween.IsActive())
        << "the release bounces the end pipe";
    // Gaps of at most two frames put the third release no later than four frames after the first,
    // so six frames are enough.
    for (int i = 0; i < 6; ++i)
        engine->RunFrame();
    ASSERT_EQ(releases.size(), 3u);
    const engine::Vector3 output = box->parameters.OutputPos;
    for (std::size_t i = 0; i < releases.size(); ++i) {
        SCOPED_TRACE(i);
        // In the order they reached the trigger (the order they entered the world).
        EXPECT_EQ(releases[i].ball, arrivals[i]);
        EXPECT_LE(glm::length(releases[i].position - output), 0.2f + 1e-4f);
        EXPECT_NEAR(releases[i].velocity.y, -BoxCollector::kReleaseSpeed, 1e-4f);
        EXPECT_TRUE(releases[i].ball->gameObject()->activeSelf());
        if (i > 0) {
            int gap = releases[i].frame - releases[i - 1].frame;
            EXPECT_GE(gap, 1) << "one release per frame at most";
            EXPECT_LE(gap, 2) << "16 to 20 ms apart";
        }
    }
    EXPECT_NE(releases[0].ball, releases[1].ball);
    EXPECT_NE(releases[1].ball, releases[2].ball);
    EXPECT_EQ(box->CollectedCount(), 3);
    EXPECT_EQ(box->debugText->text(), "3/10");
    engine->RunForSeconds(2.0);
    for (const auto& a : arrivals)
        EXPECT_TRUE(Layout::InsideBox(a->transform()->position(), 0, 1)) << "rests in the box";
}

// The level is won the moment the last missing ball is taken in, in Playing and in LevelFailed,
// but not in the short wait before a failure (LevelWillFail).
TEST_F(BallJourneyTest, FillingEveryBoxWinsOnlyWhilePlayingOrAfterTheFailure) {
    // The three states run the same drops, so the state alone decides whether the last ball wins.
    const std::pair<GameState, bool> cases[] = {{GameState::Playing, true},
                                                {GameState::LevelWillFail, false},
                                                {GameState::LevelFailed, true}};
    for (const auto& [state, wins] : cases) {
        SCOPED_TRACE(ToString(state));
        PipeOutputController* pipes = SetupLevel({{BallType::Blue, 2}, {BallType::Green, 1}});
        game->SetState(state);
        int wonEvents = 0;
        engine::ScopedSubscription<bool> end(ZavGameManager::OnLevelEnd,
                                             [&](bool won) { wonEvents += won; });
        // One blue and one green ball fill the Green box and leave the Blue box at 1 of 2.
        ClearedBall(BallType::Blue, {-2, 12, -1});
        ClearedBall(BallType::Green, {2, 12, -1});
        engine->RunForSeconds(3.0);
        EXPECT_EQ(game->State(), state) << "two boxes, one still missing a ball";
        EXPECT_FALSE(pipes->AreAllBoxesFull());
        ClearedBall(BallType::Blue, {0, 12, -1});
        engine->RunForSeconds(3.0);
        // The boxes fill in every state, even where no win follows, so the LevelWillFail case
        // shows a win held back and not a ball that failed to arrive.
        EXPECT_TRUE(pipes->AreAllBoxesFull());
        EXPECT_EQ(game->State(), wins ? GameState::LevelWon : state);
        EXPECT_EQ(wonEvents, wins ? 1 : 0);
        BallManager::ClearAllBalls();
    }
}

TEST_F(BallJourneyTest, IntakeOfABoxOutsideTheActiveSystemNeverWins) {
    // The second setup makes the one-box system the active one. The boxes of the two-box system
    // still exist and can still take balls when called directly.
    PipeOutputController* two = SetupLevel({{BallType::Blue, 1}, {BallType::Blue, 1}});
    PipeOutputController* one = SetupLevel({{BallType::Blue, 1}});
    // Fills the active system in a state that cannot win. That leaves every active box full with
    // the level undecided, which the next steps need.
    game->SetState(GameState::LevelWillFail);
    BoxOf(one, 0)->SortBall(HeapBall(BallType::Blue, {0, -5, -3}));
    ASSERT_TRUE(one->AreAllBoxesFull());
    game->SetState(GameState::Playing);
    // Back in Playing with the active boxes already full, an intake that looked only at whether
    // those are full would win here. The box that took the ball has to belong to the active system
    // too.
    BoxOf(two, 0)->SortBall(HeapBall(BallType::Blue, {0, -5, -3}));
    EXPECT_EQ(game->State(), GameState::Playing);
    // This box already holds its one ball. The second goes past the target, and the intake still
    // checks for a win.
    BoxOf(one, 0)->SortBall(HeapBall(BallType::Blue, {0, -5, -3}));
    EXPECT_EQ(game->State(), GameState::LevelWon) << "an overflowing intake of the active box wins";
}

// A ball no box takes (no box of its colour and no Multicolor box) is taken out of the funnel
// and destroyed with one log line; the boxes and the game state do not notice it.
TEST_F(BallJourneyTest, BallThatNoBoxTakesIsTakenOutOfTheFunnel) {
    engine::Ref<Ball> early = ClearedBall(BallType::Yellow, {0, 12, -1});  // no level set up yet
    engine->RunForSeconds(3.0);
    EXPECT_FALSE(early) << "with no pipe system on, no box takes it either";

    PipeOutputController* pipes = SetupLevel({{BallType::Blue, 2}, {BallType::Pink, 2}});
    game->SetState(GameState::Playing);
    engine::LogCapture log;
    // The blue ball is the control: it goes through the same funnel at the same time and must
    // still reach its box, so the combined count is 1.
    engine::Ref<Ball> green = ClearedBall(BallType::Green, {-3, 12, -1});
    engine::Ref<Ball> blue = ClearedBall(BallType::Blue, {3, 12, -1});
    engine->RunForSeconds(3.0);
    EXPECT_FALSE(green);
    ASSERT_TRUE(blue);
    EXPECT_TRUE(BoxOf(pipes, 0)->collectedBalls.Contains(blue.Get()));
    EXPECT_EQ(BoxOf(pipes, 0)->CollectedCount() + BoxOf(pipes, 1)->CollectedCount(), 1);
    int lines = 0;
    for (const auto& line : log.lines)
        lines +=
            line.text == "Funnel: no box takes Green balls; the ball is taken out of the funnel";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(game->State(), GameState::Playing);
}

// Passing the mouth switches a ball to the game's own gravity without drag, and the detector
// keeps it on record by colour.
TEST_F(BallJourneyTest, EntryDetectorSwitchesBallsToTheGameGravity) {
    SetupLevel({{BallType::Purple, 5}});
    auto* detector = scene->FindObjectOfType<BallCollectorDetector>();
    ASSERT_TRUE(detector);
    int raised = 0;
    detector->OnBallCollected.Subscribe([&raised] { ++raised; });
    engine::Ref<Ball> ball = ClearedBall(BallType::Purple, {1, 12, -1});
    // Gravity and drag have to be on beforehand, or finding them off later would prove nothing.
    ASSERT_TRUE(ball->rb()->useGravity());
    ASSERT_GT(ball->rb()->drag(), 0.0f) << "the template's drag";
    bool sawInFunnel = false;
    for (int frame = 0;
         frame < 180 && BoxOf(funnel->activePipeOutputController.Get(), 0)->CollectedCount() == 0;
         ++frame) {
        engine->RunFrame();
        // Looks at the ball only between passing the mouth and being hidden in the box's queue.
        // The loop ends once the box has counted it, or after 180 frames.
        if (detector->GetTotalCollectedCount() == 1 && ball->gameObject()->activeSelf()) {
            sawInFunnel = true;
            EXPECT_FALSE(ball->rb()->useGravity());
            EXPECT_EQ(ball->rb()->drag(), 0.0f);
            EXPECT_EQ(ball->rb()->angularDrag(), 0.0f);
            EXPECT_FALSE(ball->useBuiltInPhysics);
        }
    }
    // Without this the test could pass with none of the checks in the loop ever reached.
    EXPECT_TRUE(sawInFunnel);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(detector->collectedBalls().count(BallType::Purple), 1u);
    EXPECT_TRUE(detector->collectedBalls().at(BallType::Purple).Contains(ball.Get()));
    EXPECT_EQ(detector->GetTotalCollectedCount(), 1);
}

// The record holds the balls still in play: one destroyed leaves it at the next entry, so a
// long run does not keep every ball it ever saw.
TEST_F(BallJourneyTest, EntryDetectorForgetsDestroyedBalls) {
    SetupLevel({{BallType::Purple, 5}});
    auto* detector = scene->FindObjectOfType<BallCollectorDetector>();
    ASSERT_TRUE(detector);
    int raised = 0;
    detector->OnBallCollected.Subscribe([&raised] { ++raised; });
    engine::Ref<Ball> first = ClearedBall(BallType::Purple, {1, 12, -1});
    for (int frame = 0; frame < 180 && raised == 0; ++frame)
        engine->RunFrame();
    ASSERT_EQ(raised, 1);
    engine::Destroy(first->gameObject());
    // Lets a frame pass so that the destruction is complete before the next ball enters.
    engine->RunFrame();
    engine::Ref<Ball> second = ClearedBall(BallType::Purple, {1, 12, -1});
    for (int frame = 0; frame < 180 && raised == 1; ++frame)
        engine->RunFrame();
    ASSERT_EQ(raised, 2);
    // The second ball has the same colour and so the same list. A count of 2 would mean the
    // destroyed ball was still on record.
    EXPECT_EQ(detector->GetTotalCollectedCount(), 1);
    EXPECT_TRUE(detector->collectedBalls().at(BallType::Purple).Contains(second.Get()));
}

}  // namespace
}  // namespace game::testing

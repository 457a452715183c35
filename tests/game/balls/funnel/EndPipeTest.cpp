/*
 * Checks the bounce of an end pipe by reading the weight of its blend shape after every frame. The
 * bounce is started either directly on the pipe or by a box releasing a ball through it. The
 * sampled weights are then searched for their peak, their return to rest and the number of
 * separate bulges.
 */
#include <gtest/gtest.h>

#include "FunnelFixture.h"
#include "engine/render/MeshPrimitives.h"

namespace game::testing {
namespace {

struct EndPipeTest : FunnelFixture {
    // The base set-up must come first, since it builds the funnel that SetupLevel uses. One box is
    // enough, as only the first end pipe is watched.
    void SetUp() override {
        FunnelFixture::SetUp();
        PipeOutputController* pipes = SetupLevel({{BallType::Blue, 10}});
        pipe = pipes->endPipes[0].Get();
        skin = pipe->meshRenderer.Get();
    }
    float Weight() const { return skin->GetBlendShapeWeight("Bounce"); }
    // Runs `seconds` and returns the weight seen after every frame.
    std::vector<float> Watch(double seconds) {
        std::vector<float> seen;
        // Adding 0.5 rounds to the nearest frame, so a product just under 18 for 0.3 s still gives
        // 18 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            engine->RunFrame();
            seen.push_back(Weight());
        }
        return seen;
    }
    // Counts the steps from exactly zero to above zero: 0, 40, 90, 0, 30 gives 2. A list that
    // begins in mid-bulge counts that bulge too, because the previous weight starts at 0.
    static int Bulges(const std::vector<float>& weights) {
        int count = 0;
        float previous = 0;
        for (float w : weights) {
            count += previous == 0 && w > 0;
            previous = w;
        }
        return count;
    }
    EndPipe* pipe = nullptr;
    engine::SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(EndPipeTest, FindsItsBounceShapeWhenItStarts) {
    ASSERT_TRUE(skin);
    EXPECT_EQ(pipe->blendShapeIndex, skin->sharedMesh()->GetBlendShapeIndex("Bounce"));
    EXPECT_GE(pipe->blendShapeIndex, 0);
    EXPECT_EQ(pipe->originalValue, 0.0f);
}

// The pipe bulges from rest to full over half the duration, then snaps back at once: the
// release half is asked for from inside the bulge's own completion, while it still counts as
// running, so it is dropped.
TEST_F(EndPipeTest, BounceBulgesToFullThenSnapsBack) {
    pipe->DoPipeAnimation();
    std::vector<float> seen = Watch(0.3);
    ASSERT_FALSE(seen.empty());
    float peak = 0;
    std::size_t peakAt = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i] > peak) peak = seen[i], peakAt = i;
    // The weight is read once per frame, so the exact maximum of 100 can fall between two samples.
    EXPECT_GT(peak, 85.0f);
    EXPECT_LE(peak, 100.0f);
    EXPECT_LE(peakAt, 6u) << "full bulge within 0.1 s";
    for (std::size_t i = 1; i <= peakAt; ++i)
        EXPECT_GE(seen[i], seen[i - 1]) << "rising";
    EXPECT_EQ(seen[peakAt + 1], 0.0f) << "snaps back to rest";
    for (std::size_t i = peakAt + 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], 0.0f);
    EXPECT_FALSE(pipe->pipeTween.IsActive());
    pipe->DoPipeAnimation();
    EXPECT_EQ(Bulges(Watch(0.3)), 1) << "bounces again once the last bounce is over";
}

TEST_F(EndPipeTest, RequestsDuringABulgeAddNoBulgeOfTheirOwn) {
    BoxCollector* box = BoxOf(funnel->activePipeOutputController.Get(), 0);
    std::vector<float> seen;
    box->SortBall(HeapBall(BallType::Blue, {0, -5, -3}));
    // Three frames are 50 ms, which puts the second release inside the first bulge.
    for (int i = 0; i < 3; ++i) {  // 50 ms later
        engine->RunFrame();
        seen.push_back(Weight());
    }
    box->SortBall(HeapBall(BallType::Blue, {0, -5, -3}));
    // Appended to the same list because counting this part alone would take the bulge already
    // under way for a new one.
    for (float w : Watch(0.4))
        seen.push_back(w);
    EXPECT_EQ(Bulges(seen), 1);
    // The second ball came out as well; only its bounce was dropped.
    EXPECT_EQ(box->CollectedCount(), 2);
}

TEST_F(EndPipeTest, PipeWithoutTheShapeSaysSoAndStaysStill) {
    // Capture starts before the pipe exists, so the warning it logs when it starts is caught.
    engine::LogCapture log;
    engine::GameObject* plain = scene->CreateGameObject("PlainPipe");
    auto* renderer = plain->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(engine::primitives::CreateCylinder());
    EndPipe* still = plain->AddComponent<EndPipe>();
    engine->RunFrame();
    EXPECT_EQ(still->blendShapeIndex, -1);
    bool warned = false;
    for (const auto& line : log.lines)
        warned |= line.text.find("no blend shape \"Bounce\"") != std::string::npos;
    EXPECT_TRUE(warned);
    still->DoPipeAnimation();
    engine->RunForSeconds(0.3);
    EXPECT_FALSE(still->pipeTween.IsActive());
}

}  // namespace
}  // namespace game::testing

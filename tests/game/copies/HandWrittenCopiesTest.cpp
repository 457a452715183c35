#include <gtest/gtest.h>

#include <vector>

#include "fixtures/copies/CopyLayout.h"
#include "game/audio/AudioManager.h"
#include "game/curves/SplineMeshBuilder.h"
#include "game/flow/GoalIconDisplay.h"

// The game's components that copy member by member for Instantiate (a running bounce, a pool of
// sources stay with their object). A new field changes the size: this test then fails, so the
// author decides whether the copy takes it and records the new size here.
namespace {

TEST(GameHandWrittenCopies, EveryFieldIsCopiedOrLeftOutOnPurpose) {
    using namespace game;
    copies::ExpectRecordedSizes({
        BALLFALL_LAYOUT(GoalIconDisplay, 168),
        BALLFALL_LAYOUT(AudioManager, 144),
        BALLFALL_LAYOUT(SplineMeshBuilder, 176),
    });
}

}  // namespace

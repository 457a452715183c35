#include <gtest/gtest.h>

#include <vector>

#include "game/audio/AudioManager.h"
#include "game/curves/SplineMeshBuilder.h"
#include "game/flow/GoalIconDisplay.h"

// The game's components that copy member by member for Instantiate (a running bounce, a pool of
// sources stay with their object). A new field changes the size: this test then fails, so the
// author decides whether the copy takes it and records the new size here.
namespace {

struct Layout {
    const char* type;
    std::size_t size;
    std::size_t recorded;
};

#define BALLFALL_LAYOUT(T, bytes) \
    Layout {                      \
#T, sizeof(T), bytes      \
    }

TEST(GameHandWrittenCopies, EveryFieldIsCopiedOrLeftOutOnPurpose) {
    using namespace game;
    const std::vector<Layout> layouts = {
        BALLFALL_LAYOUT(GoalIconDisplay, 168),
        BALLFALL_LAYOUT(AudioManager, 144),
        BALLFALL_LAYOUT(SplineMeshBuilder, 176),
    };
    for (const Layout& layout : layouts)
        EXPECT_EQ(layout.size, layout.recorded)
            << layout.type << " changed size: check its copy constructor takes the new field "
            << "(or leaves it out on purpose), then record " << layout.size << " here";
}

}  // namespace

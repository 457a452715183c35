#include <gtest/gtest.h>

#include <filesystem>

#include "PlaySupport.h"
#include "engine/render/Texture.h"

using namespace game;
using namespace game::testing;

namespace {

std::vector<std::string> HeartRows() {
    return {"BBBBBBBBBBBBBB", "BBPPPBBBBPPPBB", "BPPPPPBBPPPPPB", "BPPPPPPPPPPPPB",
            "BPPPPPPPPPPPPB", "BBPPPPPPPPPPBB", "BBBPPPPPPPPBBB", "BBBBPPPPPPBBBB",
            "BBBBBPPPPBBBBB", "BBBBBBPPBBBBBB", "YYYYYYYYYYYYYY", "YYYYYYYYYYYYYY"};
}

}  // namespace

// A frame mid-shot in the real window: the heap, the shooter with its ball, the aim line, balls
// falling and in the boxes. The picture is kept for people to look at.
TEST(PlayPictureTest, MidShotFrameShowsHeapAimLineAndBoxes) {
    auto game = GameHarness::InWindow(
        {MakeLevel(HeartRows(),
                   {{BallType::Pink, 40}, {BallType::Blue, 40}, {BallType::Yellow, 20}}, 20)},
        540, 960);
    if (!game) GTEST_SKIP() << "no display: run under xvfb-run";
    Game()->StartLevel();
    // Two clearing shots first (yellow rows, then the blue below the heart), so that cleared
    // balls are in the boxes and on their way.
    const BallType colours[] = {BallType::Yellow, BallType::Blue};
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(WaitForShooterBall(*game));
        Shooter()->currentBall->ballType = colours[shot];
        Shooter()->currentBall->SetupBallMaterial(colours[shot]);
        PointerShot(*game, AnglePointer(shot ? 0.08f : -0.08f));
        game->RunSeconds(shot ? 0.5 : 1.6);
    }
    ASSERT_TRUE(WaitForShooterBall(*game));
    game->RunSeconds(0.1);
    engine::Vector2 p = AnglePointer(0.15f);
    engine::Input::Script().Press(p);
    game->RunFrames(1);
    engine::Input::Script().MoveTo(p);
    game->RunFrames(1);
    std::string path = std::string(BALLFALL_SOURCE_DIR) + "/docs/play-mid-shot.png";
    game->Capture(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    auto picture = engine::Texture::LoadFromFile(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(Shooter()->lineRenderer->positionCount(), 2) << "the aim line is up";
}

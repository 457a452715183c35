/*
 * Checks what a level derives from its boxes and how its layout picture turns into balls. The box
 * tests cover the set of colours the boxes name and the list of colours that are really played,
 * which can be wider. The picture tests cover the colour rule for a single pixel and then the
 * loading of files, whose pixels are read back through that same rule.
 */
#include "game/levels/LevelData.h"

#include <gtest/gtest.h>

#include "game/levels/LayoutImage.h"

namespace game {
namespace {

using Box = LevelData::CollectBoxData;

LevelData LevelWithBoxes(std::vector<Box> boxes) {
    LevelData level;
    level.collectBoxDatas = std::move(boxes);
    return level;
}

// Multicolor counts as a type of its own here and isn't spread out into the five colours.
TEST(LevelDataTest, BallTypesInLevelAreTheBoxColoursWithoutRepeats) {
    struct Case {
        std::vector<Box> boxes;
        std::set<BallType> types;
    };
    const Case cases[] = {
        {{{BallType::Yellow, 3}, {BallType::Yellow, 5}, {BallType::Blue, 2}},
         {BallType::Yellow, BallType::Blue}},
        {{{BallType::Green, 1}}, {BallType::Green}},
        {{{BallType::Multicolor, 9}, {BallType::Pink, 1}}, {BallType::Multicolor, BallType::Pink}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        LevelData level = LevelWithBoxes(c.boxes);
        EXPECT_EQ(level.GetBallTypesInLevel(), c.types);
        // A new set each call: changing one leaves the level alone.
        std::set<BallType> copy = level.GetBallTypesInLevel();
        copy.insert(BallType::Purple);
        EXPECT_EQ(level.GetBallTypesInLevel(), c.types);
    }
}

// Up to three different colours are played as they are, each once however many boxes share it. A
// fourth colour or a multicolour box switches to all five.
TEST(LevelDataTest, PlayedColoursFollowTheBallManagersChoice) {
    using T = BallType;
    struct Case {
        std::vector<Box> boxes;
        std::vector<T> played;
    };
    const std::vector<T> all = {T::Yellow, T::Pink, T::Blue, T::Green, T::Purple};
    const Case cases[] = {
        {{{T::Green, 1}, {T::Blue, 1}}, {T::Blue, T::Green}},  // pack order, not box order
        {{{T::Purple, 1}, {T::Purple, 2}}, {T::Purple}},
        {{{T::Multicolor, 4}}, all},
        {{{T::Yellow, 1}, {T::Pink, 1}, {T::Blue, 1}}, {T::Yellow, T::Pink, T::Blue}},
        {{{T::Yellow, 1}, {T::Pink, 1}, {T::Blue, 1}, {T::Green, 1}}, all},  // four colours
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayedBallColours(LevelWithBoxes(c.boxes)), c.played);
}

// The comparisons are strict, so a channel must pass its threshold and not just reach it. Blue is
// the fallback: a colour that matches no other rule still makes a ball, and only white leaves a
// gap.
TEST(LayoutImageTest, PixelColoursFollowTheSpawnersTable) {
    struct Case {
        engine::Color pixel;
        std::optional<BallType> ball;
    };
    const Case cases[] = {
        {{0.9f, 0.9f, 0.9f}, std::nullopt},  // white: an empty position
        {{1, 1, 1, 0}, std::nullopt},
        {{0.9f, 0.9f, 0.5f}, BallType::Yellow},
        {{0.2f, 0.9f, 0.2f}, BallType::Green},
        {{0.9f, 0.2f, 0.2f}, BallType::Pink},
        {{0.2f, 0.05f, 0.2f}, BallType::Purple},
        {{0.2f, 0.3f, 0.9f}, BallType::Blue},
        {{0.6f, 0.6f, 0.6f}, BallType::Blue},   // grey
        {{0, 0, 0, 0}, BallType::Purple},       // transparent black: alpha is ignored
        {{0.85f, 0.9f, 0.9f}, BallType::Blue},  // exactly at the white threshold is not white
        {{0.7f, 0.2f, 0.2f}, BallType::Blue},   // exactly at a threshold falls through to Blue
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BallTypeAtPixel(c.pixel), c.ball)
            << c.pixel.r << ", " << c.pixel.g << ", " << c.pixel.b;
    }
}

TEST(LayoutImageTest, PicturesLoadWithTheBottomRowFirst) {
    // good.png is drawn, top to bottom: "Y.YB", "YYBB", "YYBB".
    std::string error;
    auto image = LoadLayoutImage(std::string(LEVELS_FIXTURES) + "/levels/good.png", &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    // Four bytes for each of the 4 x 3 pixels, 48 in all.
    EXPECT_EQ(image->pixels.size(), 4u * 3 * 4);
    EXPECT_EQ(image->name, "good.png");
    const char* bottomFirst = "YYBBYYBBY.YB";
    // The single index runs along a row and then up, so n = y * 4 + x. The white pixel at (1, 2)
    // is number 9, the dot in the text.
    for (int n = 0; n < image->PixelCount(); ++n) {
        std::optional<BallType> ball = BallTypeAtPixel(image->GetPixel(n));
        char got = !ball ? '.' : (*ball == BallType::Yellow ? 'Y' : 'B');
        EXPECT_EQ(got, bottomFirst[n]) << "pixel " << n;
    }
    EXPECT_EQ(image->GetPixel(1, 2), engine::Color::White());
    // x = 4 is one past the row. Without a bounds check it would give index 4, the yellow pixel
    // that starts the next row.
    EXPECT_EQ(image->GetPixel(4, 0), engine::Color::White()) << "outside reads as empty";
    EXPECT_EQ(image->pixels[0], 255);  // yellow's red, straight from the file's bottom row
}

// A failed load returns null and puts the reason into the error text, with different words for a
// file that isn't there and one that can't be decoded.
TEST(LayoutImageTest, MissingAndBrokenPicturesSayWhy) {
    std::string error;
    EXPECT_FALSE(LoadLayoutImage(std::string(LEVELS_FIXTURES) + "/levels/nothere.png", &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(LoadLayoutImage(std::string(LEVELS_FIXTURES) + "/levels/broken.png", &error));
    EXPECT_NE(error.find("not a readable picture"), std::string::npos) << error;
}

}  // namespace
}  // namespace game

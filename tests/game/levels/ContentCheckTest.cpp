/*
 * Runs the content checker over small made-up levels, over the shipped content and over a folder
 * of deliberately broken files. The supply test builds levels in memory and hands each to the
 * checker with a fresh report, so one case's lines cannot leak into the next. The folder tests go
 * through both entry points: one returns the report itself, the other logs it and returns the
 * number of errors. Totals are checked beside the single lines, so an extra complaint fails a test
 * just as a lost one does.
 */
#include "game/levels/ContentCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "ContentTestHelpers.h"
#include "engine/core/Debug.h"
#include "game/levels/LevelLoader.h"

namespace game {
namespace {

// A picture from rows of characters drawn top row first (Y, P, B, G, K, '.' for white).
LayoutImageHandle Picture(const std::vector<std::string>& topFirst) {
    // Width comes from the first row alone, so the picture needs at least one row and all its rows
    // must have the same length.
    auto image = std::make_shared<LayoutImage>();
    image->width = static_cast<int>(topFirst[0].size());
    image->height = static_cast<int>(topFirst.size());
    // Image pixels are stored bottom row first, so the rows are appended in reverse. For the
    // picture below, the first four pixels are Y, Y, B, B.
    for (auto row = topFirst.rbegin(); row != topFirst.rend(); ++row) {
        for (char c : *row) {
            // The colours tools/levelgen paints with.
            static const std::map<char, std::array<std::uint8_t, 3>> kPaint = {
                {'Y', {255, 210, 0}}, {'P', {255, 64, 160}}, {'B', {40, 110, 240}},
                {'G', {30, 220, 60}}, {'K', {0, 0, 0}},
            };
            auto paint = kPaint.find(c);
            // A character without a paint, '.' among them, becomes white, which still takes up a
            // position but makes no ball.
            auto [r, g, b] =
                paint != kPaint.end() ? paint->second : std::array<std::uint8_t, 3>{255, 255, 255};
            // Four bytes for each pixel, the last one full alpha.
            image->pixels.insert(image->pixels.end(), {r, g, b, 255});
        }
    }
    return image;
}

TEST(BallSupplyTest, BoxesMustFillFromTheBallsTheSpawnerMakes) {
    using T = BallType;
    // Top to bottom; the spawner reads the bottom row first, left to right.
    const std::vector<std::string> picture = {
        "PPPP",
        "Y.YB",
        "YYBB",
    };
    struct Case {
        const char* what;
        std::vector<LevelData::CollectBoxData> boxes;
        int cap;
        int errors;
        int warnings;
    };
    // The picture has 12 positions: 4 yellow, 3 blue, 4 pink and one white, so at most 11 balls.
    // Boxes of one colour are added up before the comparison: two blue boxes of 2 ask for 4 where
    // 3 exist, which is one error, not two. A Multicolor box takes the colours without a box of
    // their own, here 3 blue and 4 pink, so 7 can be filled and 8 cannot. A colour that has to
    // turn into another costs one warning.
    const Case cases[] = {
        {"exact supply", {{T::Yellow, 4}, {T::Blue, 3}, {T::Pink, 4}}, 12, 0, 0},
        {"one short", {{T::Yellow, 5}, {T::Blue, 3}, {T::Pink, 4}}, 12, 1, 0},
        // 8 positions stop below the pink row (the white one counts); blue turns yellow.
        {"cap hides the top row", {{T::Yellow, 4}, {T::Pink, 1}}, 8, 1, 1},
        {"two boxes share one colour",
         {{T::Blue, 2}, {T::Blue, 2}, {T::Yellow, 1}, {T::Pink, 1}},
         12,
         1,
         0},
        // A yellow-only level turns the blue and pink pixels into yellow balls.
        {"other colours become the level's", {{T::Yellow, 11}}, 12, 0, 2},
        {"overflow takes the rest", {{T::Yellow, 4}, {T::Multicolor, 7}}, 12, 0, 0},
        {"overflow asks too much", {{T::Yellow, 4}, {T::Multicolor, 8}}, 12, 1, 0},
        {"a cap beyond the picture", {{T::Pink, 4}, {T::Yellow, 4}, {T::Blue, 3}}, 1000, 0, 0},
        {"cap 0", {{T::Yellow, 1}}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        LevelData level;
        level.collectBoxDatas = c.boxes;
        level.maxBallsInLevel = c.cap;
        level.spriteSlice = Picture(picture);
        ContentReport report;
        CheckBallSupply(level, "lvl.json", report);
        EXPECT_EQ(report.errors.size(), static_cast<size_t>(c.errors))
            << c.what << testing::Lines(report.errors);
        EXPECT_EQ(report.warnings.size(), static_cast<size_t>(c.warnings))
            << c.what << testing::Lines(report.warnings);
        // Finding the text at position 0 makes this a prefix test: each error must open with the
        // file name given above and point at a box.
        for (const std::string& line : report.errors) {
            EXPECT_EQ(line.rfind("lvl.json: boxes[", 0), 0u) << line;
        }
    }
}

TEST(ContentCheckTest, ShippedContentHasNoErrors) {
    // The capture has to exist before the check runs, or the summary line would be missed.
    engine::LogCapture log;
    EXPECT_EQ(CheckContent(SHIPPED_CONTENT), 0);
    EXPECT_TRUE(log.Contains(": 0 errors, 0 warnings"));
}

TEST(ContentCheckTest, BrokenContentIsCaughtFileByFileAndFieldByField) {
    ContentReport report = CheckContentReport(LEVELS_FIXTURES);
    const std::vector<std::string>& errors = report.errors;
    const std::pair<const char*, const char*> expected[] = {
        {"unlisted.json: moves", "must be a whole number"},
        {"ballpack.json: PinkBallData.ball.radius", "must be more than"},
        {"ballpack.json: BlueBallData.ball.layer", "unknown layer \"Lava\""},
        {"ballpack.json: GreenBallData.icon", "no such file"},
        {"ballpack.json: BlackBallData.ball.layerMask", "must not include Player"},
        {"ballpack.json: BlackBallData.ball.material", "\"BallMissing\" is not in"},
        {"materials.json: dangerColor", "values 0 to 1"},
        {"materials.json: ballMaterials", "no material for Purple"},
    };
    // Each pair must match exactly one line. The count also keeps the inner check from passing
    // unseen when no line names the field.
    for (const auto& [where, says] : expected) {
        int found = 0;
        for (const std::string& line : errors) {
            if (line.find(where) != std::string::npos) {
                ++found;
                EXPECT_NE(line.find(says), std::string::npos) << line;
            }
        }
        EXPECT_EQ(found, 1) << where << testing::Lines(errors);
    }
    // The fifteen broken level lines of the level list (three about a Blitz clock), and the
    // lines above.
    EXPECT_EQ(errors.size(), 15u + std::size(expected)) << testing::Lines(errors);
    // Warnings are searched apart from errors: they do not add to the number that CheckContent
    // returns.
    auto warned = [&](const std::string& text) {
        for (const std::string& line : report.warnings) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(warned("unlisted.json: not in levels.json"));
    EXPECT_TRUE(warned("ballMaterials[1]: a second material for Yellow"));

    // The same folder again through the logging entry point: its result must equal the error count
    // of the report, here 15 + 8 = 23.
    engine::LogCapture log;
    EXPECT_EQ(CheckContent(LEVELS_FIXTURES), static_cast<int>(errors.size()));
    EXPECT_TRUE(log.Contains("materials.json: ballMaterials: no material for Purple"));
}

}  // namespace
}  // namespace game

#pragma once
#include <set>
#include <string>
#include <vector>

#include "game/core/FieldLayout.h"
#include "game/levels/BallType.h"
#include "game/levels/GameMode.h"
#include "game/levels/LayoutImage.h"

namespace game {

// One level: its goal boxes, its move limit, its ball cap and its layout picture.
class LevelData {
public:
    struct CollectBoxData {
        BallType Type = BallType::Yellow;  // the colour the box collects
        int Amount = 0;                    // how many balls of it fill the box
        bool operator==(const CollectBoxData&) const = default;
    };
    // Authored refill settings; the game does not refill heaps yet.
    struct RefillData {
        bool AutoRefill = false;
        int RefillUnder = 0;
    };

    game::GameMode GameMode = game::GameMode::LimitedMoves;
    // One to three boxes, in box order: the count picks the pipe layout.
    std::vector<CollectBoxData> collectBoxDatas;
    RefillData refillData;
    int MaxMoves = 0;          // shots the player has, 0 or more (not counted in Blitz)
    int timeLimitSeconds = 0;  // a Blitz level's clock; 0 for a level of limited moves
    int maxBallsInLevel = 0;   // the spawner looks at no more than this many pixels
    LayoutImageHandle spriteSlice;
    std::string name;   // the level file's name without ".json", for log lines
    std::string title;  // what the player sees at the level's start ("House"); may be empty
    static constexpr std::size_t kMaxTitleBytes = 256;  // a longer title is cut on load
    // The most balls a layout lays out side by side and in rows (the spawned ones): what the
    // field's slot holds between its walls and under its ceiling.
    static constexpr int kMaxPictureColumns = Field::kMaxLayoutColumns;
    static constexpr int kMaxPictureRows = Field::kMaxLayoutRows;

    bool isBlitz() const { return GameMode == game::GameMode::Blitz; }

    // The colours of the level's boxes, duplicates collapsed.
    std::set<BallType> GetBallTypesInLevel() const;
};

// The colours a level is played with, in ball pack order: all five when its boxes name four
// colours or include a Multicolor box, else the colours of its boxes. A layout pixel of any
// other colour becomes a ball of the first of these.
std::vector<BallType> PlayedBallColours(const LevelData& level);

}  // namespace game

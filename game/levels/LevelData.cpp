/*
 * Works out which ball colours a level is played with from the colours its boxes collect.
 */
#include "game/levels/LevelData.h"

namespace game {

std::set<BallType> LevelData::GetBallTypesInLevel() const {
    std::set<BallType> types;
    for (const CollectBoxData& box : collectBoxDatas)
        types.insert(box.Type);
    return types;
}

std::vector<BallType> PlayedBallColours(const LevelData& level) {
    std::set<BallType> types = level.GetBallTypesInLevel();
    bool all = types.size() == 4 || types.count(BallType::Multicolor) > 0;
    std::vector<BallType> colours;
    // Walking kBallColours rather than the set gives pack order, which decides the first colour,
    // the one stray pixels turn into.
    for (BallType colour : kBallColours) {
        if (all || types.count(colour) > 0) colours.push_back(colour);
    }
    return colours;
}

}  // namespace game

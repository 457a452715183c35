#pragma once
#include <memory>

#include "game/levels/BallPackData.h"

namespace game {

class BallPack;
class SoundLibrary;

// Builds the five ball template objects (outside every scene) from the authored pack, with the
// shared sphere mesh, their sounds and their icons.
std::shared_ptr<BallPack> BuildBallPack(const BallPackData& data, SoundLibrary& sounds);

}  // namespace game

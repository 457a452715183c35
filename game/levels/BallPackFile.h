#pragma once
#include <string>

#include "game/levels/BallPackData.h"
#include "game/levels/ContentReport.h"

namespace game {

// The ball pack file, <content>/balls/ballpack.json: one entry per colour named as the pack's
// fields ("YellowBallData", ..., "BlackBallData" for purple, "MulticolorData"), each
// {"ball": {template settings}, "icon": "icons/yellow.png"}; "defaults" holds the template
// settings every ball shares (an entry's own "ball" values win). The Multicolor entry needs
// only its icon. Icons are found relative to the pack file.
//
// Always returns a pack: a bad field keeps its default and adds an error line.
BallPackData LoadBallPack(const std::string& path, ContentReport& report);

}  // namespace game

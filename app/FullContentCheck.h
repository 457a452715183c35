#pragma once
#include <string>

#include "game/levels/ContentReport.h"

namespace app {

// Every content file the game reads, through the game's own readers: the levels, ball pack and
// materials, and also every sound effect (with its clips), the mixer and the UI animations.
game::ContentReport CheckAllContentReport(const std::string& contentDir);
// The same, logged line by line with a summary; returns the number of errors.
int CheckAllContent(const std::string& contentDir);

}  // namespace app

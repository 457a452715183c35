#pragma once
#include <string>
#include <vector>

#include "game/levels/ContentReport.h"

namespace app {

// Every content file the game reads, through the game's own readers: the levels, ball pack and
// materials, and also every sound effect (with its clips), the mixer and the UI animations.
game::ContentReport CheckAllContentReport(const std::string& contentDir);
// The sound effects and UI clips the scene builders ask for by name (besides the ball pack's
// sounds, which the check reads from the pack): each must be there, not only the files that
// happen to be. tests/app builds the scenes and holds these to what they really ask for.
const std::vector<std::string>& SoundEffectsTheScenesAskFor();
const std::vector<std::string>& UiClipsTheScenesAskFor();
// The same, logged line by line with a summary; returns the number of errors.
int CheckAllContent(const std::string& contentDir);

}  // namespace app

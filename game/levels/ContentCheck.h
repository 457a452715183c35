#pragma once
#include <string>

#include "game/levels/ContentReport.h"

namespace game {

// Validates every content file under contentDir: the level list and every level file beside it
// (with their pictures and ball supply), the ball pack (with its icons) and the colour
// materials, and that every ball's material is one the materials list has.
ContentReport CheckContentReport(const std::string& contentDir);

// CheckContentReport, writing each problem to the log as one line and a closing summary;
// returns the number of errors (0: the content is fine to ship).
int CheckContent(const std::string& contentDir);
// Writes a report the way CheckContent does; returns its number of errors.
int LogContentReport(const ContentReport& report, const std::string& contentDir);

}  // namespace game

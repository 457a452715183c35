#pragma once
#include "app/CommandLine.h"

namespace app {

// The exit code of a replay whose run ended in another state than recorded (or that was
// recorded on other content): apart from 1 (an error) and 2 (a bad command line).
inline constexpr int kReplayDiverged = 3;

// Sets up the engine with the backends the options ask for, boots the loader scene and runs
// the frame loop. Returns the process exit code.
int RunGame(const Options& options, const char* executablePath);

}  // namespace app

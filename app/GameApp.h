#pragma once
#include "app/CommandLine.h"

namespace app {

// Sets up the engine with the backends the options ask for, boots the loader scene and runs
// the frame loop. Returns the process exit code.
int RunGame(const Options& options, const char* executablePath);

}  // namespace app

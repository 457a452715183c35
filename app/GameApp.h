#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace app {

// The exit code of a replay whose run ended in another state than recorded (or that was
// recorded on other content): apart from 1 (an error) and 2 (a bad command line).
inline constexpr int kReplayDiverged = 3;

// Sets up the engine with the backends the options ask for, boots the loader scene and runs
// the frame loop. Returns the process exit code.
int RunGame(const Options& options, const char* executablePath);

// The parts of a run, for hosts that drive the frames themselves (the browser page).
// Points the data and content folders where the options say; false (logged) when there is no
// playable level.
bool PrepareFolders(const Options& options, const char* executablePath);
class RecordingClock;
// The engine with every game service and the loader scene built; null when it cannot start.
// With --record and `recording` given, the clock records each frame's time there.
std::unique_ptr<engine::Engine> BootGame(const Options& options,
                                         RecordingClock** recording = nullptr);
// One frame; false once the game asked to quit (the engine has then quit).
bool RunGameFrame(engine::Engine& engine, const Options& options);

}  // namespace app

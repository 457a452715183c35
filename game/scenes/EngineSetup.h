#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace game {

// What the running game needs of the engine, chosen once: a window with sound, or headless.
struct EngineSetup {
    bool headless = true;
    int width = 540;
    int height = 960;
    bool hiddenWindow = false;  // a real GL window that is never shown (tests under Xvfb)
    std::string screenshotPath;
    int screenshotFrame = 1;
    std::string prefsFile;       // empty: in memory only
    bool recordServices = true;  // the local SDK and analytics write their call records
    std::uint32_t seed = 1;
    bool autoplay = false;      // the bot plays (a demo in the window, level checks headless)
    std::string language;       // a language code chosen over the device's; empty follows it
    int loopbackAudioRate = 0;  // > 0: the real mixer renders into memory (audio tests)
};

// Settings the game scene reads when it is built.
struct GameSceneOptions {
    static inline bool autoplay = false;
};

// Puts the game's static events and player data back to a fresh program's state, so a second
// game can boot in the same process (tests, level checks).
void ResetGameStaticsForNewRun();

// Adds every engine service in frame order (render, input, UI, physics, tweens, audio,
// preferences, haptics, publisher SDK, analytics, HTTP) and registers the game's scenes. False
// window could not be opened.
bool AddGameServices(engine::Engine& engine, const EngineSetup& setup);

}  // namespace game

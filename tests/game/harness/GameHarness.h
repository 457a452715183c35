#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/levels/LevelData.h"

namespace game::testing {

// A layout picture from text rows, top row first: Y yellow, P pink, B blue, G green,
// K purple (drawn black), . white (an empty position).
LayoutImageHandle PictureFromRows(const std::vector<std::string>& rowsTopFirst);
LevelData MakeLevel(const std::vector<std::string>& rowsTopFirst,
                    std::vector<LevelData::CollectBoxData> boxes, int moves, int ballCap = 10000);

// The whole game, headless on the manual clock, with the game scene built from the shipped
// content (or from `levels` when given) and its first frame run (state MainMenu).
class GameHarness {
public:
    explicit GameHarness(std::vector<LevelData> levels = {}, std::uint32_t seed = 1,
                         bool autoplay = false, bool throughLoader = false);
    // The game as a player starts it: the loader scene first, which opens the game scene once
    // the publisher SDK is ready.
    static std::unique_ptr<GameHarness> ThroughLoader(std::uint32_t seed = 1);
    // With a real (hidden) OpenGL window of this size, for pictures of the game; null when no
    // window can be opened.
    static std::unique_ptr<GameHarness> InWindow(std::vector<LevelData> levels, int width,
                                                 int height);
    // The next drawn frame as a PNG.
    void Capture(const std::string& path);
    ~GameHarness();

    engine::Engine& engine() { return *engine_; }
    void RunFrames(int frames) { engine_->RunFrames(frames); }
    void RunSeconds(double seconds) { engine_->RunForSeconds(seconds); }
    // Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    const std::string& dataDir() const { return dataDir_; }

private:
    struct WindowSize {
        int width, height;
    };
    GameHarness(std::vector<LevelData> levels, WindowSize window);
    void Boot(std::vector<LevelData> levels, std::uint32_t seed, bool autoplay, bool throughLoader,
              const WindowSize* window);
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing

/*
 * Boots the whole game inside a test process and steps it on a manual clock of 1/60 s per frame.
 * The constructors lead into Boot, which prepares a private data directory, resets the game's
 * statics, creates the engine with its services and builds the loader or the game scene. Test
 * levels are written as rows of letters that become a small picture. Paths and statics are shared
 * by the whole process, so let one harness end before the next begins.
 */
#include "GameHarness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Paths.h"
#include "engine/render/RenderService.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/BallSpawner.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/levels/LevelManager.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace game::testing {
namespace {

// A letter without a case of its own, '.' included, gives white.
std::array<std::uint8_t, 4> ColourOf(char c) {
    switch (c) {
        case 'Y':
            return {255, 210, 0, 255};
        case 'P':
            return {255, 64, 160, 255};
        case 'B':
            return {40, 110, 240, 255};
        case 'G':
            return {30, 220, 60, 255};
        case 'K':
            return {0, 0, 0, 255};
        default:
            return {255, 255, 255, 255};
    }
}

}  // namespace

// The first row sets the width: shorter rows are filled up with white and longer ones are cut off.
// An empty list gives a picture of 0 by 0.
LayoutImageHandle PictureFromRows(const std::vector<std::string>& rowsTopFirst) {
    auto image = std::make_shared<LayoutImage>();
    image->name = "test picture";
    image->height = static_cast<int>(rowsTopFirst.size());
    image->width = rowsTopFirst.empty() ? 0 : static_cast<int>(rowsTopFirst.front().size());
    image->pixels.resize(static_cast<std::size_t>(4 * image->width * image->height));
    for (int y = 0; y < image->height; ++y) {
        // Pixel rows are stored bottom first while the text is top first, so with three rows y = 0
        // reads index 2.
        const std::string& row = rowsTopFirst[static_cast<std::size_t>(image->height - 1 - y)];
        for (int x = 0; x < image->width; ++x) {
            auto rgba =
                ColourOf(x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : '.');
            // Each pixel takes four bytes: in a picture 8 wide, x = 2 and y = 1 start at byte 4 *
            // (8 + 2) = 40.
            std::copy(rgba.begin(), rgba.end(), image->pixels.begin() + 4 * (y * image->width + x));
        }
    }
    return image;
}

LevelData MakeLevel(const std::vector<std::string>& rowsTopFirst,
                    std::vector<LevelData::CollectBoxData> boxes, int moves, int ballCap) {
    LevelData level;
    level.collectBoxDatas = std::move(boxes);
    level.MaxMoves = moves;
    level.maxBallsInLevel = ballCap;
    level.spriteSlice = PictureFromRows(rowsTopFirst);
    level.name = "test";
    return level;
}

GameHarness::GameHarness(std::vector<LevelData> levels, std::uint32_t seed, bool autoplay,
                         bool throughLoader) {
    Boot(std::move(levels), seed, autoplay, throughLoader, nullptr);
}

GameHarness::GameHarness(std::vector<LevelData> levels, WindowSize window) {
    Boot(std::move(levels), 1, false, false, &window);
}

std::unique_ptr<GameHarness> GameHarness::InWindow(std::vector<LevelData> levels, int width,
                                                   int height) {
    // Null tells the caller that no window can be used here. This check comes before the boot; the
    // one after it catches a renderer that runs but draws no pixels.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) return nullptr;
    std::unique_ptr<GameHarness> game(
        new GameHarness(std::move(levels), WindowSize{width, height}));
    auto* render = engine::RenderService::Current();
    if (!render || !render->drawsPixels()) return nullptr;
    return game;
}

void GameHarness::Capture(const std::string& path) {
    if (auto* render = engine::RenderService::Current()) render->CaptureFrame(path);
    engine_->RunFrame();
}

void GameHarness::Boot(std::vector<LevelData> levels, std::uint32_t seed, bool autoplay,
                       bool throughLoader, const WindowSize* window) {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for successive harnesses within one process.
    static std::atomic<int> counter{0};
    dataDir_ =
        (std::filesystem::temp_directory_path() /
         ("ballfall-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
            .string();
    // Process ids get reused, so a directory of this name may remain from a run that ended early.
    std::filesystem::remove_all(dataDir_);
    engine::Paths::SetPersistentDataPath(dataDir_);
    engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
    // Singletons and other statics outlive an engine, so they are cleared before the new one can
    // see them.
    ResetGameStaticsForNewRun();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    EngineSetup setup;
    setup.headless = window == nullptr;
    if (window) {
        setup.hiddenWindow = true;
        setup.width = window->width;
        setup.height = window->height;
    }
    setup.recordServices = false;
    setup.seed = seed;
    setup.autoplay = autoplay;
    AddGameServices(*engine_, setup);
    if (throughLoader) {
        engine_->BuildSceneNow(kLoaderSceneIndex);
        // Gives the loader at most 600 frames, 10 s of game time, to bring up the game manager.
        // The levels argument is not used on this path.
        for (int i = 0; i < 600 && !ZavGameManager::Instance; ++i)
            engine_->RunFrame();
        return;
    }
    engine_->BuildSceneNow(kGameSceneIndex);
    // The levels go in after the scene has created its manager but before the first frame runs. An
    // empty list leaves the manager's own levels in place.
    if (!levels.empty())
        if (LevelManager* manager = LevelManager::Instance.Get())
            manager->levelDatas = std::move(levels);
    engine_->RunFrame();
}

GameHarness::~GameHarness() {
    // The engine goes first, so its objects are torn down while the statics they may refer to are
    // still set.
    engine_.reset();
    ResetGameStaticsForNewRun();
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

std::unique_ptr<GameHarness> GameHarness::ThroughLoader(std::uint32_t seed) {
    return std::make_unique<GameHarness>(std::vector<LevelData>{}, seed, false, true);
}

// Time here is game time, not wall time. The condition is tested before each frame and once more
// at the end, so a result reached in the last frame still counts; with 0 seconds it is tested once
// and no frame runs.
bool GameHarness::RunUntil(const std::function<bool()>& done, double seconds) {
    double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end) {
        if (done()) return true;
        engine_->RunFrame();
    }
    return done();
}

}  // namespace game::testing

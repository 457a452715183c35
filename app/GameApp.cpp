#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/services/LocalAnalyticsClient.h"
#include "engine/services/LocalPublisherSdk.h"
#include "game/scenes/GameScenes.h"

namespace app {
namespace {

// Until the renderer's window joins, the game window is a plain SDL window.
class PlainWindow : public engine::EngineService {
public:
    PlainWindow(int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            engine::Debug::LogError(std::string("Could not start SDL video: ") + SDL_GetError());
            return;
        }
        window_ = SDL_CreateWindow("Ballfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE);
        if (!window_)
            engine::Debug::LogError(std::string("Could not open a window: ") + SDL_GetError());
    }
    ~PlainWindow() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    bool ok() const { return window_ != nullptr; }
    void BeginFrame() override {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) engine::Engine::Current().RequestQuit();
    }
    void Render() override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 30, 36, 64));
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_ = nullptr;
};

void PaceFrame(std::chrono::steady_clock::time_point frameStart) {
    int fps = engine::Time::targetFrameRate();
    if (fps <= 0) fps = 60;
    auto target = frameStart + std::chrono::microseconds(1000000 / fps);
    std::this_thread::sleep_until(target);
}

}  // namespace

int RunGame(const Options& options, const char* executablePath) {
    engine::Paths::SetPersistentDataPath(
        options.dataDir.empty() ? engine::Paths::DefaultDataFolder() : options.dataDir);
    engine::Paths::SetContentPath(options.contentDir.empty()
                                      ? engine::Paths::FindContentFolder(executablePath)
                                      : options.contentDir);

    std::unique_ptr<engine::Clock> clock;
    if (options.headless)
        clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    else
        clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(clock));

    if (!options.headless) {
        auto window = std::make_unique<PlainWindow>(options.width, options.height);
        if (!window->ok()) return 1;
        engine.AddService(std::move(window));
    }
    engine.AddService(std::make_unique<engine::Preferences>(engine::Paths::Data("prefs.json")));
    using engine::services::LocalAnalyticsClient;
    using engine::services::LocalPublisherSdk;
    engine.AddService(std::make_unique<LocalPublisherSdk>(
        engine::Paths::Data(LocalPublisherSdk::kRecordFileName)));
    engine.AddService(std::make_unique<LocalAnalyticsClient>(
        engine::Paths::Data(LocalAnalyticsClient::kRecordFileName)));

    game::RegisterGameScenes(engine.scenes());
    engine.BuildSceneNow(game::kLoaderSceneIndex);

    while (!engine.quitRequested()) {
        if (options.frames >= 0 && engine::Time::frameCount() >= options.frames) break;
        auto frameStart = std::chrono::steady_clock::now();
        engine.RunFrame();
        if (!options.headless) PaceFrame(frameStart);
    }
    engine.Quit();
    return 0;
}

}  // namespace app

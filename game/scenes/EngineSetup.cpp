/*
 * Prepares an engine to run the game from one EngineSetup. It copies the run's options into static
 * settings, seeds both random generators, creates the services and registers the scenes. Some
 * services depend on others: input takes the renderer's window, and the UI hands its overlay quads
 * to the renderer. AddGameServices does not call ResetGameStaticsForNewRun, so a process that
 * starts a second game has to call it separately.
 */
#include "game/scenes/EngineSetup.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderService.h"
#include "engine/services/LocalAnalyticsClient.h"
#include "engine/services/LocalPublisherSdk.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiService.h"
#include "game/audio/SoundLibrary.h"
#include "game/core/ColorSymbols.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/geometry/ZavRandom.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PhysicsTuning.h"

namespace game {

void ResetGameStaticsForNewRun() {
    engine::StaticEvents::ClearAll();
    ColorSymbols::Set(false);
    ZavPlayerData::ResetForNewRun();
    DatabaseManager::ResetForNewRun();
}

bool AddGameServices(engine::Engine& engine, const EngineSetup& setup) {
    // These statics outlive the engine, so each call overwrites them, even with default values.
    GameSceneOptions::autoplay = setup.autoplay;
    LocalizationDatabaseUtility::forcedLanguage = setup.language;
    // The generator's sequence never reaches 0 from a non-zero seed; 0 would stick there.
    ZavRandom::seed = setup.seed == 0 ? 1 : setup.seed;
    // Takes the seed unadjusted, so 0 and 1 differ here (0x5EEDBA11 and 0x5EEDBA10) although they
    // give ZavRandom the same start.
    engine::Random::InitState(0x5EEDBA11ull ^ setup.seed);

    engine::RenderOptions renderOptions;
    renderOptions.headless = setup.headless;
    renderOptions.width = setup.width;
    renderOptions.height = setup.height;
    renderOptions.hidden = setup.hiddenWindow;
    renderOptions.screenshotPath = setup.screenshotPath;
    renderOptions.screenshotFrame = setup.screenshotFrame;
    renderOptions.paceFrames = !setup.headless && !setup.hiddenWindow;  // nobody watches those
    // Created before input, which needs its window, but added to the engine after it.
    auto render = engine::CreateRenderService(renderOptions);
    // No service has been added yet at this point, though the static settings and seeds have
    // already changed.
    if (!render) return false;
    // Input reads the window's events first in the frame; the renderer then sizes the screen.
    std::unique_ptr<engine::InputBackend> inputBackend;
    // The window has to be read here, before render is moved into the engine below. Without a
    // drawing window, input gets a null backend.
    if (!setup.headless && render->drawsPixels())
        inputBackend = engine::CreateWindowInputBackend(render->window());
    engine.AddService(std::make_unique<engine::Input>(std::move(inputBackend)));
    // The engine takes ownership, and the plain pointer it returns is kept for the overlay sink.
    engine::RenderService* renderService = engine.AddService(std::move(render));
    engine::UiService* ui = engine.AddService(std::make_unique<engine::UiService>());
    // The sink captures that plain pointer, so the render service must still exist whenever the
    // sink is called.
    ui->overlaySink = [renderService](const std::vector<engine::OverlayQuad>& quads) {
        renderService->SubmitOverlay(quads);
    };

    engine.AddService(std::make_unique<engine::PhysicsWorld>(GamePhysicsSettings()));
    engine::TweenService::Install(engine);
    SoundLibrary sounds;
    std::unique_ptr<engine::AudioService> audio;
    // A loopback rate takes precedence over headless: at 48000 the mixer renders into memory even
    // in a headless run. If the loopback cannot be opened, audio stays null and the choice below
    // applies.
    if (setup.loopbackAudioRate > 0) {
        if (auto loopback = engine::OpenLoopbackAudioBackend(setup.loopbackAudioRate))
            audio = std::make_unique<engine::AudioService>(std::move(loopback), sounds.Mixer());
    }
    if (!audio)
        audio = setup.headless ? engine::AudioService::CreateHeadless(sounds.Mixer())
                               : engine::AudioService::CreateForDevice(sounds.Mixer());
    engine.AddService(std::move(audio));
    engine.AddService(std::make_unique<engine::Preferences>(setup.prefsFile));
    engine.AddService(setup.headless ? engine::Haptics::CreateRecording()
                                     : engine::Haptics::CreateForDevice());

    using engine::services::LocalAnalyticsClient;
    using engine::services::LocalPublisherSdk;
    engine.AddService(std::make_unique<LocalPublisherSdk>(
        setup.recordServices ? engine::Paths::Data(LocalPublisherSdk::kRecordFileName) : ""));
    engine.AddService(std::make_unique<LocalAnalyticsClient>(
        setup.recordServices ? engine::Paths::Data(LocalAnalyticsClient::kRecordFileName) : ""));

    engine.AddService(engine::net::CreateHttpClient());

    // Comes last, when all the services are already in the engine.
    RegisterGameScenes(engine.scenes());
    return true;
}

}  // namespace game

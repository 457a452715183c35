#include "app/WebStatus.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/LocalizationDatabaseUtility.h"

namespace app {

namespace {
int shotsFired = 0;
}

void WatchForStatus() {
    game::BallShooter::OnBallShot.Subscribe([] { ++shotsFired; });
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* ballfall_status() {
    static std::string line;
    auto& manager = game::ZavGameManager::Instance;
    auto& balls = game::BallManager::Instance;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    engine::Scene* scene = engine ? engine->scenes().activeScene() : nullptr;
    game::BallShooter* shooter = scene ? scene->FindObjectOfType<game::BallShooter>() : nullptr;
    const bool ready = shooter && shooter->currentBall && !shooter->aiming;
    line = std::string("{\"frame\":") + std::to_string(engine::Time::frameCount()) +
           ",\"time\":" + std::to_string(engine::Time::time()) + ",\"state\":\"" +
           (manager ? game::ToString(manager->State()) : "None") +
           "\",\"level\":" + std::to_string(game::ZavPlayerData::level()) +
           ",\"paused\":" + (engine::Input::paused() ? "true" : "false") +
           ",\"ready\":" + (ready ? "true" : "false") +
           ",\"heap\":" + std::to_string(balls ? balls->ballsInLevel->size() : 0) +
           ",\"shots\":" + std::to_string(app::shotsFired) + "}";
    return line.c_str();
}

// A text of the game in the player's language, for the page's own cards (the "turn your phone"
// card in landscape).
extern "C" EMSCRIPTEN_KEEPALIVE const char* ballfall_text(const char* key) {
    static std::string text;
    text = game::LocalizationDatabaseUtility::GetLocalizedValue(key ? key : "");
    return text.c_str();
}

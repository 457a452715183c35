#include "app/WebStatus.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/LeaderboardDB.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/leaderboard/EditNameScript.h"

namespace app {

namespace {
int shotsFired = 0;

// What the board's own row shows as the player's name.
std::string BoardName(engine::Scene* scene) {
    game::EditNameScript* editor =
        scene ? scene->FindObjectOfType<game::EditNameScript>() : nullptr;
    engine::Text* label = editor ? editor->userLabel.Get() : nullptr;
    return label ? label->text() : "";
}

std::string JsonEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out;
}

}  // namespace

// Each call adds another subscription, so a second one would count every shot twice.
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
           ",\"shots\":" + std::to_string(app::shotsFired) + ",\"boardName\":\"" +
           app::JsonEscaped(app::BoardName(scene)) + "\"}";
    return line.c_str();
}

// Where an element the player can see is, for the browser test's taps: the centre of the first
// active UI element of that name, in CSS pixels from the page's top left, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ballfall_locate(const char* name) {
    static std::string line;
    line = "null";
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    engine::Scene* scene = engine ? engine->scenes().activeScene() : nullptr;
    if (!scene || !name) return line.c_str();
    const double ratio = emscripten_get_device_pixel_ratio();
    for (engine::RectTransform* rect : scene->FindObjectsOfType<engine::RectTransform>()) {
        if (rect->gameObject()->name() != name || !rect->gameObject()->activeInHierarchy())
            continue;
        const auto corners = rect->GetWorldCorners();
        const double x = (corners[0].x + corners[2].x) * 0.5,
                     y = (corners[0].y + corners[2].y) * 0.5;
        line = "[" + std::to_string(x / ratio) + "," +
               std::to_string((engine::Screen::height() - y) / ratio) + "]";
        break;
    }
    return line.c_str();
}

// A text of the game in the player's language, for the page's own cards (the "turn your phone"
// card in landscape).
extern "C" EMSCRIPTEN_KEEPALIVE const char* ballfall_text(const char* key) {
    static std::string text;
    text = game::LocalizationDatabaseUtility::GetLocalizedValue(key ? key : "");
    return text.c_str();
}

// For the browser test: raises the board's top score by `points` through the game's own SQLite
// connection to the leaderboard's working copy (nothing written when 0) and returns the top
// score, -1 when the board cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int ballfall_raise_board_top(int points) {
    if (!game::LeaderboardDB::leaderboardDB) game::LeaderboardDB::SetupDB();
    SQLite::Database* board = game::LeaderboardDB::leaderboardDB->connection.get();
    if (points != 0)
        game::LeaderboardDB::ExecuteNonQuery(
            board,
            "UPDATE Player SET score = score + ? WHERE id = (SELECT id FROM Player ORDER BY score "
            "DESC, id LIMIT 1)",
            {std::int64_t(points)});
    const game::SqlResult top = game::RunSql(board, "SELECT MAX(score) AS top FROM Player");
    return top.ok() && !top.rows.empty() ? int(top.rows.front().Int("top", -1)) : -1;
}

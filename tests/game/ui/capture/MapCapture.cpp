// Pictures of the start screen's map of levels, with stars won on the levels below the
// player's, and of a Blitz level in play.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_map_capture --width 390 --height 844
//       --level 23 --out /tmp/shots/phone
// writes /tmp/shots/phone-map.png, -map-scrolled.png and -blitz.png (the first Blitz level
// of the set, played from the map).
#include <cstdio>

#include "CaptureWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/ui/StartScreen.h"

int main(int argc, char** argv) {
    game::capture::Options options;
    options.out = "map";
    options.level = 23;
    if (!game::capture::ParseOptions(argc, argv, options)) return 2;
    game::capture::CaptureWindow window(options, "ballfall-map");
    if (!window.ok()) return 1;
    engine::Engine& engine = window.engine();
    // A player part of the way along: stars of every kind on the levels won.
    for (int level = 1; level < options.level; ++level)
        game::ZavPlayerData::KeepStars(level, 1 + (level * 7) % 3);
    game::ZavPlayerData::SetLevel(options.level);
    engine.RunForSeconds(0.2);
    if (game::StartScreen* start = game::StartScreen::Instance())
        if (game::LevelMap* map = start->map.Get()) map->Refresh();
    engine.RunForSeconds(1.6);
    window.Capture(options.out + "-map.png");
    if (game::StartScreen* start = game::StartScreen::Instance())
        if (game::LevelMap* map = start->map.Get())
            std::fprintf(stderr, "map scroll %.0f\n", map->scroll());

    // A drag up the screen brings the won levels below into view.
    const float x = engine::Screen::width() * 0.5f, h = float(engine::Screen::height());
    engine::Input::Script().Press({x + 120, h * 0.35f});
    engine.RunFrame();
    for (int i = 1; i <= 10; ++i) {
        engine::Input::Script().MoveTo({x + 120, h * (0.35f + 0.03f * i)});
        engine.RunFrame();
    }
    engine::Input::Script().Release();
    engine.RunForSeconds(1.5);
    if (game::StartScreen* start = game::StartScreen::Instance())
        if (game::LevelMap* map = start->map.Get())
            std::fprintf(stderr, "map scroll %.0f\n", map->scroll());
    window.Capture(options.out + "-map-scrolled.png");

    int blitz = 0;
    if (auto* levels = game::LevelManager::Instance.Get())
        for (std::size_t i = 0; i < levels->levelDatas.size() && !blitz; ++i)
            if (levels->levelDatas[i].isBlitz()) blitz = int(i) + 1;
    if (!blitz) {
        std::fprintf(stderr, "the level set has no Blitz level\n");
        return 0;
    }
    game::ZavPlayerData::SetLevel(blitz);
    game::ZavGameManager::Instance->PlayLevel(blitz);
    engine.RunForSeconds(1.2);
    window.Capture(options.out + "-blitz-start.png");
    engine.RunForSeconds(8.0);
    window.Capture(options.out + "-blitz.png");
    return 0;
}

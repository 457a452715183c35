// The content readers: the first byte picks the kind (a level beside a good picture, the level
// list, the ball pack, the materials), the rest is the file.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "game/levels/BallPackFile.h"
#include "game/levels/ColorPalette.h"
#include "game/levels/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool pictureReady = [] {
        std::filesystem::copy_file(
            BALLFALL_SOURCE_DIR "/tests/game/levels/fixtures/levels/good.png",
            fuzz::ScratchFolder() / "good.png", std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    (void)pictureReady;
    game::ContentReport report;
    switch (data[0] % 4) {
        case 0:
            game::LoadLevelFile(fuzz::WriteInput("level.json", data + 1, size - 1), report);
            break;
        case 1:
            fuzz::WriteInput("levels.json", data + 1, size - 1);
            game::LoadLevelList(fuzz::ScratchFolder().string(), report);
            break;
        case 2:
            game::LoadBallPack(fuzz::WriteInput("ballpack.json", data + 1, size - 1), report);
            break;
        default:
            game::LoadColorPalette(fuzz::WriteInput("materials.json", data + 1, size - 1), report);
            break;
    }
    for (const std::string& line : report.errors)
        fuzz::Require(!line.empty() && line.size() < 4096);
    return 0;
}

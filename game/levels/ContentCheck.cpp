/*
 * Loads the levels, the ball pack and the materials under one content folder and gathers their
 * problems in a single report. Most checks happen inside the loaders. What is added here are the
 * checks across files: level files that the list leaves out, and ball materials that the palette
 * doesn't name. CheckContent runs the whole check, logs it and returns the error count.
 */
#include "game/levels/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Debug.h"
#include "game/levels/BallPackFile.h"
#include "game/levels/ColorPalette.h"
#include "game/levels/LevelLoader.h"

namespace game {

namespace fs = std::filesystem;

namespace {

void CheckLevels(const fs::path& levelsDir, ContentReport& report) {
    std::vector<std::string> listed = LoadLevelList(levelsDir.string(), report);
    std::set<std::string> checked;
    for (const std::string& name : listed) {
        // insert gives false for a name already seen, so a level listed twice is loaded, and its
        // errors reported, once.
        if (checked.insert(name).second) LoadLevelFile((levelsDir / name).string(), report);
    }
    // A level file left out of the list is never played: check it all the same.
    std::error_code ec;
    std::vector<std::string> strays;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(levelsDir, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && name != "levels.json" && !checked.count(name)) {
            strays.push_back(name);
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(strays.begin(), strays.end());
    for (const std::string& name : strays) {
        std::string path = (levelsDir / name).string();
        report.Warning(path, "", "not in levels.json, so never played");
        LoadLevelFile(path, report);
    }
}

}  // namespace

ContentReport CheckContentReport(const std::string& contentDir) {
    ContentReport report;
    fs::path root(contentDir);
    CheckLevels(root / "levels", report);

    std::string packPath = (root / "balls" / "ballpack.json").string();
    BallPackData pack = LoadBallPack(packPath, report);
    std::string materialsPath = (root / "materials" / "materials.json").string();
    ColorPalette palette = LoadColorPalette(materialsPath, report);

    // Every ball's material must be one of the listed ones, or its colour is drawn as none.
    std::set<std::string> materialNames;
    for (const ColorManager::BallMaterial& entry : palette.ballMaterials) {
        // The handle can be dereferenced because LoadColorPalette drops entries whose material is
        // null.
        materialNames.insert(entry.Material->name);
    }
    // With no ball materials at all, every named material would fail this test, so the comparison
    // is skipped.
    if (!palette.ballMaterials.empty()) {
        for (const BallTemplate& ball : pack.BallTemplates()) {
            // Empty names are left to RequireNames, which reports them while the pack is read.
            if (!ball.material.empty() && !materialNames.count(ball.material)) {
                // Rebuilds the file's own key for the message: Green becomes "GreenBallData", but
                // purple is stored under "BlackBallData" and can't be derived from its name.
                const char* entry = ball.ballType == BallType::Purple ? "BlackBallData" : nullptr;
                std::string key =
                    entry ? entry : std::string(BallTypeName(ball.ballType)) + "BallData";
                report.Error(packPath, key + ".ball.material",
                             "\"" + ball.material + "\" is not in " + materialsPath);
            }
        }
    }
    return report;
}

int CheckContent(const std::string& contentDir) {
    return LogContentReport(CheckContentReport(contentDir), contentDir);
}

// Returns the number of errors, so 0 means there were none; warnings are logged but don't count.
int LogContentReport(const ContentReport& report, const std::string& contentDir) {
    report.Log();
    engine::Debug::Log("Content check of " + contentDir + ": " +
                       std::to_string(report.errors.size()) + " errors, " +
                       std::to_string(report.warnings.size()) + " warnings");
    return static_cast<int>(report.errors.size());
}

}  // namespace game

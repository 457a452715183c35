#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TsvTable.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/core/ZavGameManager.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LocalizationDatabaseUtility.h"

namespace game::testing {

// The localization table's header, in the game's column order.
inline const std::string kLocalizationHeader =
    "key\ten\tzhHans\tzhHant\tfr\tde\tit\tja\tko\tpt\tru\tes\tsv\tdescription\n";

// A temporary content folder with a shipped database and a temporary data folder; each Start()
// is one run of the game: a fresh engine with the preference file of the data folder and a
// game manager that sets a DatabaseManager up.
struct DataFixture : ::testing::Test {
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("ballfall-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content" / "databases");
        engine::Paths::SetContentPath((root / "content").string());
        engine::Paths::SetPersistentDataPath((root / "data").string());
        LocalizationDatabaseUtility::forcedLanguage.clear();
    }
    void TearDown() override {
        Stop();
        LocalizationDatabaseUtility::forcedLanguage.clear();
        std::filesystem::remove_all(root);
    }

    std::string ShippedPath() const {
        return (root / "content" / "databases" / DatabaseManager::kLocalizationFileName).string();
    }
    std::string WorkingPath() const {
        return (root / "data" / DatabaseManager::kLocalizationPersistentName).string();
    }
    // Ships a localization database made of these rows (tab-separated, after the header).
    void Ship(const std::string& rows) {
        auto parsed = dbgen::ParseTsv(kLocalizationHeader + rows);
        ASSERT_TRUE(parsed.table) << parsed.error;
        ASSERT_EQ(dbgen::WriteDatabase(*parsed.table, "Localization", ShippedPath()), "");
    }

    // One start of the game at `version`; `managers` DatabaseManagers under the managers root.
    void Start(const std::string& version = "1.0", int managers = 1) {
        Stop();
        engine::StaticEvents::ClearAll();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
        prefs = engine->AddService(
            std::make_unique<engine::Preferences>((root / "data" / "prefs.json").string()));
        engine->scenes().Register(1, "Game", [&](engine::Scene& scene) {
            auto* manager = scene.CreateGameObject("GameManager")->AddComponent<ZavGameManager>();
            auto* managersRoot = scene.CreateGameObject("Managers");
            manager->managersRoot = managersRoot;
            for (int i = 0; i < managers; ++i) {
                auto* db = managersRoot->CreateChild("DatabaseManager" + std::to_string(i))
                               ->AddComponent<DatabaseManager>();
                db->appVersion = version;
            }
        });
        engine->BuildSceneNow(1);
        engine->RunFrame();
    }
    void Stop() {
        if (!engine) return;
        engine->Quit();
        engine.reset();
        DatabaseManager::ResetForNewRun();
        engine::StaticEvents::ClearAll();
    }
    DBInfo& Db() { return *DatabaseManager::LocalizationDB(); }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    engine::Preferences* prefs = nullptr;
};

}  // namespace game::testing

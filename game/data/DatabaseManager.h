#pragma once
#include <memory>
#include <string>

#include "game/core/SingletonManager.h"
#include "game/data/DBInfo.h"

namespace game {

// Prepares the shipped databases when the game manager sets its managers up: a working copy of
// the localization database in the data folder, replaced whenever the app version changed since
// the last start (up or down), opened for the whole run; then it picks the language.
class DatabaseManager
    : public engine::ComponentOf<DatabaseManager, SingletonManager<DatabaseManager>> {
public:
    static constexpr const char* kLocalizationFileName = "LocalizationDB.db";
    static constexpr const char* kLocalizationPersistentName = "LocalizationDBPersistent.db";

    // The version this run compares with the one seen at the last start.
    std::string appVersion;

    DatabaseManager();

    // The localization database; null until the start-up has run.
    static DBInfo* LocalizationDB() { return localizationDB_.get(); }

    void SetupManager() override;

    // Runs one statement; false (and an ordinary log line) on any database error.
    static bool TryQuery(SQLite::Database* conn, const std::string& query);
    // Runs one statement; an error is logged (an ordinary line when `ignoreError`), never raised.
    static void ExecuteNonQuery(SQLite::Database* connection, const std::string& query,
                                bool ignoreError);

    // Closes the databases, so the next game in this process starts afresh (tests, checks).
    static void ResetForNewRun();

private:
    static inline std::unique_ptr<DBInfo> localizationDB_;
};

}  // namespace game

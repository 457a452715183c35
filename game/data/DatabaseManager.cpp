/*
 * Brings the localization database up at start-up and offers two helpers that run one SQL
 * statement and turn a database error into a log line. The order in SetupManager matters: the
 * working copy is made, then opened, then the language is picked, and the version is stored last.
 * The database hangs on a static pointer, so it outlives the manager object until ResetForNewRun.
 */
#include "game/data/DatabaseManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/data/LocalizationDatabaseUtility.h"

namespace game {

using engine::Debug;

DatabaseManager::DatabaseManager() : appVersion(engine::AppInfo::version()) {}

void DatabaseManager::SetupManager() {
    SingletonManager<DatabaseManager>::SetupManager();
    // A second manager would copy and reopen the working database under the first one's feet.
    if (Instance.Get() != this) return;

    engine::Preferences& prefs = engine::Engine::FindOrFallback<engine::Preferences>();
    const std::string lastVersion = prefs.GetString(PrefKeys::kLastAppVersion, appVersion);
    // The current version is also the default for the stored one, so a start with nothing stored
    // compares equal and asks for no replacement.
    const bool replaceExisting = appVersion != lastVersion;
    localizationDB_ = std::make_unique<DBInfo>(kLocalizationFileName, kLocalizationPersistentName);
    TableNeed texts{"Localization", {"key"}};
    for (const std::string& code : LocalizationDatabaseUtility::LanguageCodes())
        texts.columns.push_back(LocalizationDatabaseUtility::ColumnForCode(code));
    localizationDB_->schema = {texts};
    localizationDB_->CopyToPersistent(replaceExisting);
    localizationDB_->Open();
    LocalizationDatabaseUtility::Setup();
    // A copy held by another process was not refreshed: the next start tries the update again.
    if (!localizationDB_->busy) prefs.SetString(PrefKeys::kLastAppVersion, appVersion);
}

bool DatabaseManager::TryQuery(SQLite::Database* conn, const std::string& query) {
    SqlResult result = RunSql(conn, query);
    if (result.ok()) return true;
    Debug::Log("TryQuery " + query + " returns FALSE MySQL error: " + result.error);
    return false;
}

void DatabaseManager::ExecuteNonQuery(SQLite::Database* connection, const std::string& query,
                                      bool ignoreError) {
    SqlResult result = RunSql(connection, query);
    if (result.ok()) return;
    if (ignoreError)
        Debug::Log("MySQL error: " + query + " " + result.error);
    else
        Debug::LogError("MySQL error: " + result.error);
}

void DatabaseManager::ResetForNewRun() {
    // The cached rows go together with the connection they came from: the cache knows a connection
    // by its address, which a later one could reuse.
    localizationDB_.reset();
    LocalizationDatabaseUtility::ResetForNewRun();
}

}  // namespace game

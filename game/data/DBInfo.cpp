/*
 * Prepares a writable working copy of a shipped database and holds the connection to it.
 * CopyToPersistent checks the copy against `schema` and replaces it where needed, so the schema
 * has to be filled in first. Open comes afterwards, because the `busy` flag left by the check
 * decides between a read-only and a read-write connection. File and database errors met on the way
 * are logged rather than thrown to the caller.
 */
#include "game/data/DBInfo.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace game {

using engine::Debug;

// Only works out the two paths; no file is touched until CopyToPersistent or Open. The body uses
// the member `filename` because the parameter has been moved from.
DBInfo::DBInfo(std::string filename1, const std::string& filenamePersistent)
    : filename(std::move(filename1)) {
    streamingPath = engine::Paths::Content("databases/" + filename);
    persistentPath =
        engine::Paths::Data(filenamePersistent.empty() ? filename : filenamePersistent);
    Debug::Log("persistentPath:" + persistentPath + "\n" + streamingPath);
}

// Defined here, where SQLiteCpp is included, because destroying the unique_ptr needs the complete
// SQLite::Database type.
DBInfo::~DBInfo() = default;

void DBInfo::CopyToPersistent(bool replaceExisting) {
    namespace fs = std::filesystem;
    std::error_code ec;
    busy = false;
    if (fs::exists(persistentPath, ec)) {
        // Checked even when the copy is to be replaced anyway, since a file held by another
        // process must not be deleted.
        const DatabaseFileCheck check = CheckDatabaseFile(persistentPath, schema);
        if (check.state == DatabaseFileCheck::State::Busy) {
            // A lock is no damage: the copy stays, and this run reads what it can.
            busy = true;
            Debug::LogWarning(filename + ": db in " + persistentPath + " is busy (" + check.why +
                              "); kept it, opened read-only, looked at again next start");
            return;
        }
        if (check.state == DatabaseFileCheck::State::Damaged && !replaceExisting) {
            // A copy cut short or left empty by a failed start would otherwise stay until the
            // next version change.
            Debug::LogWarning(filename + ": db in " + persistentPath + " is not usable (" +
                              check.why + "), copy again");
            // With the damaged file gone, control falls through to the copying below, just as if
            // none had been found.
            fs::remove(persistentPath, ec);
        } else if (!replaceExisting) {
            Debug::Log(filename + ": db was found in " + persistentPath);
            return;
        }
    }
    if (replaceExisting && fs::exists(persistentPath, ec)) {
        fs::remove(persistentPath, ec);
        if (ec)
            Debug::LogError(filename + ": could not delete " + persistentPath + ": " +
                            ec.message());
    }
    // Set before the copy is attempted, so it does not tell whether the copy succeeded.
    isNew = true;
    Debug::Log(filename + " was not in persistentPath, copy now!");
    RemoveInterruptedCopies();
    std::optional<std::string> bytes = engine::ReadWholeFile(streamingPath);
    Debug::Log(filename + " db loaded");
    if (bytes) {
        Debug::Log(filename + ": bytes:" + std::to_string(bytes->size()));
        // Written beside the working copy and renamed over it: a crash mid-copy leaves no
        // truncated database behind.
        std::string error;
        if (!engine::WriteFileAtomically(persistentPath, *bytes, &error))
            Debug::Log(filename + ": Copy Fail with Exception " + error);
    } else {
        Debug::Log(filename + ": Could not load DataBase from " + streamingPath);
    }
    Debug::Log(filename + ": copied from " + streamingPath + " to " + persistentPath);
}

void DBInfo::RemoveInterruptedCopies() const {
    namespace fs = std::filesystem;
    const fs::path working(persistentPath);
    const std::string prefix = working.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(working.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        // Matches names that begin with the working copy's name plus ".tmp": for "a.db",
        // "a.db.tmp1" goes while "a.db" itself stays.
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        // Kept apart from the loop's `ec`, so one file that cannot be deleted does not end the
        // scan.
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

bool DBInfo::Open() {
    // Closes any earlier connection before the file is opened again, and leaves `connection` null
    // if opening fails.
    connection.reset();
    try {
        const int flags =
            busy ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
        // A copy already found busy is not waited on again at every lookup.
        connection = std::make_unique<SQLite::Database>(persistentPath, flags,
                                                        busy ? 0 : kDatabaseBusyTimeoutMs);
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("MySQL error: " + std::string(e.what()));
        return false;
    }
}

// The caller gets no sign of failure; code that must know the outcome has to call RunSql itself
// and look at the result.
void DBInfo::ExecuteNonQuery(const std::string& query, const std::vector<SqlValue>& params) {
    SqlResult result = RunSql(connection.get(), query, params);
    if (!result.ok()) Debug::LogError("MySQL error: " + result.error);
}

}  // namespace game

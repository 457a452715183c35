/*
 * Plays out whole starts of the game on temporary folders and checks when the working copy of the
 * localization database is made, kept or replaced. Each Start() ends the run before it and builds
 * a fresh engine, so only the preference file and the database file on disk carry over between
 * runs. The tests change those files or the version between two starts, then judge the outcome by
 * DBInfo's flags, the captured log and a text lookup. The last tests cover a second manager and
 * the logging of failed statements.
 */
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "DataFixture.h"
#include "engine/core/Debug.h"
#include "game/core/PrefKeys.h"

using namespace game;
using namespace game::testing;
namespace fs = std::filesystem;

namespace {

// One row in the order of kLocalizationHeader: the key, twelve languages and the description. The
// German text "Weiter" is the sixth field and the one the lookups expect.
constexpr const char* kRows =
    "Continue\tContinue\t继续\t繼續\tContinuer\tWeiter\tContinua\t続ける\t계속\tContinuar\tДалее\t"
    "Continuar\tFortsätt\tA button\n";

struct DatabaseStartTest : DataFixture {
    void SetUp() override {
        DataFixture::SetUp();
        Ship(kRows);
        // Has to follow the base SetUp, which clears the forced language.
        LocalizationDatabaseUtility::forcedLanguage = "de";
    }
    // The fallback "(default)" is no shipped text, so a result of "(default)" means that the
    // lookup found nothing.
    std::string Lookup(const std::string& key) {
        return LocalizationDatabaseUtility::GetLocalizedValue(key, "(default)");
    }
};

}  // namespace

TEST_F(DatabaseStartTest, FirstStartCopiesTheShippedDatabaseAndRecordsTheVersion) {
    engine::LogCapture log;
    Start("1.0");
    ASSERT_NE(DatabaseManager::LocalizationDB(), nullptr);
    EXPECT_TRUE(Db().isNew);
    EXPECT_EQ(Db().persistentPath, WorkingPath());
    EXPECT_TRUE(log.Contains("persistentPath:" + WorkingPath() + "\n" + ShippedPath()));
    EXPECT_TRUE(log.Contains("LocalizationDB.db was not in persistentPath, copy now!"));
    EXPECT_TRUE(log.Contains("LocalizationDB.db db loaded"));
    EXPECT_TRUE(
        log.Contains("LocalizationDB.db: bytes:" + std::to_string(fs::file_size(ShippedPath()))));
    EXPECT_TRUE(
        log.Contains("LocalizationDB.db: copied from " + ShippedPath() + " to " + WorkingPath()));
    EXPECT_EQ(prefs->GetString(PrefKeys::kLastAppVersion), "1.0");
    EXPECT_EQ(Lookup("Continue"), "Weiter");
}

TEST_F(DatabaseStartTest, SecondStartWithTheSameVersionKeepsWhatTheFirstWrote) {
    Start("1.0");
    LocalizationDatabaseUtility::UpdateLocalization("Extra", "de", "Noch eins");
    // Capturing begins after the first start, whose own "copy now!" line would otherwise fail the
    // check below.
    engine::LogCapture log;
    Start("1.0");
    EXPECT_FALSE(Db().isNew);
    EXPECT_TRUE(log.Contains("LocalizationDB.db: db was found in " + WorkingPath()));
    EXPECT_FALSE(log.Contains("copy now!"));
    EXPECT_EQ(Lookup("Extra"), "Noch eins");
}

TEST_F(DatabaseStartTest, AVersionChangeEitherWayReplacesTheWorkingCopy) {
    // One version above 1.0 and one below it: a difference in either direction counts, not just a
    // newer version.
    for (const char* version : {"1.1", "0.9"}) {
        Start("1.0");
        LocalizationDatabaseUtility::UpdateLocalization("Extra", "de", "Noch eins");
        Start(version);
        EXPECT_TRUE(Db().isNew) << version;
        // "Extra" was written to the working copy alone and "Continue" comes from the shipped
        // file. Losing the first and still finding the second shows a fresh copy rather than an
        // emptied one.
        EXPECT_EQ(Lookup("Extra"), "(default)") << version;
        EXPECT_EQ(Lookup("Continue"), "Weiter") << version;
        EXPECT_EQ(prefs->GetString(PrefKeys::kLastAppVersion), version);
        Stop();
        // Stop() destroyed the engine and with it the Preferences this pointed to; the next
        // Start() sets it again.
        prefs = nullptr;
        // Without the recorded version and the working copy, the next pass begins as a first
        // start.
        fs::remove(root / "data" / "prefs.json");
        fs::remove(WorkingPath());
    }
}

TEST_F(DatabaseStartTest, AMissingShippedFileGivesEnglishDefaultsAndIsCopiedOnceItIsThere) {
    fs::rename(ShippedPath(), ShippedPath() + ".aside");
    engine::LogCapture log;
    Start("1.0");
    EXPECT_TRUE(Db().isNew);
    EXPECT_TRUE(log.Contains("LocalizationDB.db: Could not load DataBase from " + ShippedPath()));
    EXPECT_TRUE(log.Contains("LocalizationDB.db: copied from "));
    EXPECT_TRUE(fs::exists(WorkingPath())) << "the connection creates an empty database";
    EXPECT_EQ(Lookup("Continue"), "(default)");
    EXPECT_EQ(LocalizationDatabaseUtility::GetLocalizedValue("Continue"), "!Continue!");
    // Both lookups above miss, yet the error is logged once.
    EXPECT_EQ(log.Count("MySQL error:"), 1) << "one line for the missing table, not one a label";

    // The empty database a failed copy left is not kept as if it were the real one.
    fs::rename(ShippedPath() + ".aside", ShippedPath());
    log.Clear();
    // The version is the same as before, so the new copy can only come from the state of the file,
    // not from an update.
    Start("1.0");
    EXPECT_TRUE(log.Contains("is not usable (holds no tables), copy again"));
    EXPECT_TRUE(Db().isNew);
    EXPECT_EQ(Lookup("Continue"), "Weiter");
}

TEST_F(DatabaseStartTest, AWorkingCopyCutShortIsNeverKept) {
    // A big shipped file, so the copy takes long enough to be cut short.
    {
        // The inner scope closes this connection before the game copies the file. 24 blobs of
        // 1,000,000 bytes make it about 24 MB.
        SQLite::Database db(ShippedPath(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE Padding (data BLOB)");
        for (int i = 0; i < 24; ++i)
            db.exec("INSERT INTO Padding VALUES (zeroblob(1000000))");
    }
    Start("1.0");
    Stop();
    const auto fullSize = fs::file_size(WorkingPath());
    // Done after Stop(), so no connection of the game has the file open while half of it is cut
    // off.
    fs::resize_file(WorkingPath(), fullSize / 2);
    engine::LogCapture log;
    Start("1.0");
    EXPECT_TRUE(log.Contains("is not usable (")) << "a truncated working copy";
    EXPECT_TRUE(Db().isNew);
    EXPECT_EQ(Lookup("Continue"), "Weiter");
    Stop();

    // The process killed in the middle of the copy: the working copy is absent or whole.
    fs::remove(WorkingPath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only copies and leaves through _exit, so it never runs the fixture's TearDown,
    // which would delete the folder the parent is still using.
    if (child == 0) {
        DBInfo db(DatabaseManager::kLocalizationFileName,
                  DatabaseManager::kLocalizationPersistentName);
        db.CopyToPersistent(false);
        ::_exit(0);
    }
    // Only ends the polling early and is not asserted: if the copy finishes unseen, the checks
    // below still hold for a whole file. The loop is bounded at 200000 rounds, at least 4 seconds
    // of sleep. An ended child keeps its pid until waitpid, so the kill cannot reach another
    // process.
    bool sawCopyInProgress = false;
    for (int i = 0; i < 200000 && !sawCopyInProgress; ++i) {
        for (const auto& entry : fs::directory_iterator(root / "data"))
            if (entry.path().string().find("Persistent.db.tmp") != std::string::npos)
                sawCopyInProgress = true;
        if (!sawCopyInProgress) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (fs::exists(WorkingPath())) {
        EXPECT_EQ(fs::file_size(WorkingPath()), fs::file_size(ShippedPath()));
    }
    Start("1.0");
    EXPECT_EQ(Lookup("Continue"), "Weiter");
    EXPECT_EQ(DatabaseFileDamage(WorkingPath()), "");
    for (const auto& entry : fs::directory_iterator(root / "data"))
        EXPECT_EQ(entry.path().string().find("Persistent.db.tmp"), std::string::npos)
            << "the half-written copy is cleared away";
}

// A working copy another process holds is no damage: it stays as it is (the update waits for
// the next start); a copy missing a table or a column the game reads is damage, whatever else
// it holds.
TEST_F(DatabaseStartTest, ALockedCopyIsKeptAndACopyWithoutWhatTheGameReadsIsReplaced) {
    struct Case {
        const char* name;
        const char* change;  // run on the working copy before the second start ("": lock it)
        const char* version;
        bool replaced;
    } cases[] = {
        {"held by another process", "", "1.0", false},
        {"held by another process at an update", "", "1.1", false},
        {"the texts table dropped, another table left",
         "DROP TABLE Localization; CREATE TABLE Other (x INTEGER)", "1.0", true},
        {"a language column gone", "ALTER TABLE Localization DROP COLUMN de", "1.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("1.0");
        // A mark found only in this working copy, which tells at the end of the case whether the
        // file survived. It is written in English and read with German forced, so the lookup also
        // relies on the fallback to English.
        LocalizationDatabaseUtility::UpdateLocalization("Extra", "en", "kept");
        Stop();
        std::unique_ptr<SQLite::Database> holder;
        if (*c.change) {
            // The temporary connection closes at the end of the statement, before the next start.
            SQLite::Database(WorkingPath(), SQLite::OPEN_READWRITE).exec(c.change);
        } else {
            // Declared outside the branch so that the lock lasts through the start below. A second
            // connection in this process stands in for the other process.
            holder = std::make_unique<SQLite::Database>(WorkingPath(), SQLite::OPEN_READWRITE);
            // EXCLUSIVE takes the lock at once instead of waiting for a first write.
            holder->exec("BEGIN EXCLUSIVE");
        }
        engine::LogCapture log;
        Start(c.version);
        EXPECT_EQ(Db().isNew, c.replaced);
        // In these cases a copy is either replaced or reported busy, never both.
        EXPECT_EQ(Db().busy, !c.replaced);
        EXPECT_EQ(log.Count("copy again"), c.replaced ? 1 : 0);
        if (c.replaced) {
            EXPECT_EQ(Lookup("Continue"), "Weiter");
        } else {
            EXPECT_EQ(log.Count("is busy"), 1);
            EXPECT_EQ(Lookup("Continue"), "(default)") << "nothing can be read under the lock";
            EXPECT_EQ(prefs->GetString(PrefKeys::kLastAppVersion), "1.0")
                << "an update not made is tried again next start";
            holder->exec("ROLLBACK");
            holder.reset();
            Start(c.version);
            EXPECT_FALSE(Db().busy);
            // With the lock gone, the start at 1.0 keeps the copy, while the one at 1.1 makes up
            // for the postponed update and replaces it.
            EXPECT_EQ(Db().isNew, std::string(c.version) != "1.0");
        }
        EXPECT_EQ(LocalizationDatabaseUtility::GetLocalizedValue("Extra", "gone") == "kept",
                  !Db().isNew);
        Stop();
        // Removes the preference file too, so the next case starts without a recorded version.
        fs::remove_all(root / "data");
    }
}

TEST_F(DatabaseStartTest, ASecondManagerDoesNotRunTheStartUpAgain) {
    engine::LogCapture log;
    // The managers are named DatabaseManager0 and DatabaseManager1. The second one's setup fails,
    // and the lookup still works on the database the first one opened.
    Start("1.0", 2);
    EXPECT_EQ(log.Count("persistentPath:"), 1);
    EXPECT_EQ(log.Count("copy now!"), 1);
    EXPECT_TRUE(log.Contains("Failed setup of: DatabaseManager1 (DatabaseManager)"));
    EXPECT_EQ(Lookup("Continue"), "Weiter");
}

TEST_F(DatabaseStartTest, StatementErrorsAreLoggedInTheirFormsAndNeverThrown) {
    Start("1.0");
    // Borrowed from DBInfo, which owns the connection, so it must not be used after Stop().
    SQLite::Database* conn = Db().connection.get();
    engine::LogCapture log;
    EXPECT_TRUE(DatabaseManager::TryQuery(conn, "SELECT COUNT(*) FROM Localization"));
    EXPECT_FALSE(DatabaseManager::TryQuery(conn, "SELECT * FROM Nowhere"));
    // Two queries but one line: the successful one logs nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Log);
    // rfind with position 0 matches only at the start of the text, which leaves SQLite's own
    // message after the prefix open.
    EXPECT_EQ(
        log.lines[0].text.rfind("TryQuery SELECT * FROM Nowhere returns FALSE MySQL error: ", 0),
        0u);
    EXPECT_NE(log.lines[0].text.find("no such table"), std::string::npos);

    log.Clear();
    // The last argument picks the form: true logs at the plain level and includes the statement,
    // false logs an error with the message alone.
    DatabaseManager::ExecuteNonQuery(conn, "DELETE FROM Nowhere", true);
    DatabaseManager::ExecuteNonQuery(conn, "DELETE FROM Nowhere", false);
    Db().ExecuteNonQuery("DELETE FROM Nowhere");
    // A null connection is reported like a failed statement. The lookup at the end confirms that
    // the table kept its rows.
    DatabaseManager::ExecuteNonQuery(nullptr, "DELETE FROM Localization", false);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Log);
    EXPECT_EQ(log.lines[0].text, "MySQL error: DELETE FROM Nowhere no such table: Nowhere");
    EXPECT_EQ(log.lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[1].text, "MySQL error: no such table: Nowhere");
    EXPECT_EQ(log.lines[2].text, "MySQL error: no such table: Nowhere");
    EXPECT_EQ(log.lines[3].text, "MySQL error: no open connection");
    EXPECT_EQ(Lookup("Continue"), "Weiter");
}

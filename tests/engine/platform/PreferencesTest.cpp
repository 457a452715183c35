/*
 * Checks that the preference store keeps its values through reloads, kills, damaged files and
 * folders that cannot be written. Most tests prepare the file on disk, open a Preferences on it,
 * and then look at the values read back, the log lines caught and the files left beside it.
 * Loading, setting damage aside and clearing old temporary files happen in the constructor, so a
 * LogCapture has to exist before the store whose load it watches. The tests share nothing but the
 * fixture's way of making a fresh folder for each.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PreferencesTest : ::testing::Test {
    void SetUp() override {
        // The process id and the test's name keep test programs that run side by side out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("ballfall-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown and may have left a folder of the same
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string file;
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveAReloadWithTheirTypes) {
    {
        // This store is gone before the next one opens, so the values below can come only from the
        // file.
        Preferences prefs(file);
        prefs.SetInt("level", 7);
        prefs.SetFloat("successRatio", 0.765f);
        prefs.SetString("username", "Zoë \"quoted\"");
        EXPECT_TRUE(prefs.Save());
    }
    Preferences again(file);
    EXPECT_EQ(again.GetInt("level"), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("successRatio"), 0.765f);
    EXPECT_EQ(again.GetString("username"), "Zoë \"quoted\"");
    EXPECT_EQ(again.GetFloat("level", -1), -1) << "an int is not read as a float";
    EXPECT_EQ(again.GetInt("missing", 5), 5);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        Preferences prefs(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        // Both keys must be on disk first; otherwise the deletion of "a" would have nothing to
        // remove from the file.
        prefs.Save();
        prefs.DeleteKey("a");
        EXPECT_FALSE(prefs.HasKey("a"));
        prefs.Save();
    }
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(prefs.HasKey("b"));
        prefs.DeleteAll();
        prefs.Save();
    }
    EXPECT_TRUE(Preferences(file).values().empty());
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideWithOneWarningAndDefaultsFollow) {
    // The third text is well-formed JSON, but "double" is not a type the store reads. With "level"
    // as its one key, the load still ends with the default and one warning, like the cut-off, the
    // meaningless and the empty file.
    const char* broken[] = {"{\"keys\": {\"level\": {\"int\": 3", "not json at all",
                            "{\"keys\": {\"level\": {\"double\": 3}}}", ""};
    for (const char* contents : broken) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << contents;
        LogCapture log;
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("level", 1), 1) << contents;
        int warnings = 0;
        for (auto& line : log.lines)
            warnings += line.level == LogLevel::Warning;
        EXPECT_EQ(warnings, 1) << contents;
        EXPECT_TRUE(fs::exists(file + ".corrupt-1")) << "the bad file is kept for recovery";
        prefs.SetInt("level", 2);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("level"), 2);
        EXPECT_TRUE(fs::exists(file + ".corrupt-1")) << "saving never overwrites the kept file";
    }
}

TEST_F(PreferencesTest, UnchangedStoreDoesNotWrite) {
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    prefs.Save();
    auto stamp = fs::last_write_time(file);
    prefs.SetInt("a", 1);
    // Setting the value already held leaves the store clean. Save() still returns true: it reports
    // that nothing failed, not that a write took place.
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(fs::last_write_time(file), stamp);
}

// A child process saves in a loop and is killed at random moments: every time, the file
// left behind loads cleanly with a consistent pair of values (old or new, never half).
TEST_F(PreferencesTest, AtomicWriteSurvivesSigkillAtRandomMoments) {
    // The fixed seed repeats the same delays in each run, but where a kill lands in the child's
    // work still depends on scheduling.
    std::mt19937 rng(1234);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Debug::SetStderrEnabled(false);
            Preferences prefs(file);
            // Counting goes on from the saved value, so the counter can only rise from round to
            // round. The loop has no end of its own: the child leaves it only by the kill and so
            // never runs the rest of the test program.
            for (int n = prefs.GetInt("counter", 0) + 1;; ++n) {
                prefs.SetInt("counter", n);
                // The text can be worked out from the counter alone, and its length changes from
                // save to save: 301 gives 201 times 'x' and then "301". A file mixed from two
                // saves would not match its counter.
                prefs.SetString("mirror", std::string(200 + n % 300, 'x') + std::to_string(n));
                prefs.Save();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(500, 15000)(rng));
        ::kill(child, SIGKILL);
        // Waiting makes sure that the child is gone before the file is read, so that no save is
        // still running.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!fs::exists(file)) continue;  // killed before the first rename
        LogCapture log;
        Preferences prefs(file);
        // The first line is read only when the check fails, and then there is at least one.
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines[0].text;
        int counter = prefs.GetInt("counter", -1);
        std::string mirror = prefs.GetString("mirror");
        // Equal is allowed: the kill may come before this round's first save is in place, which
        // leaves the value of the round before.
        ASSERT_GE(counter, lastSeen);
        ASSERT_EQ(mirror, std::string(200 + counter % 300, 'x') + std::to_string(counter));
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0) << "the child got to save at least once";
}

TEST_F(PreferencesTest, WriteFileAtomicallyCreatesFoldersAndReportsFailure) {
    std::string nested = (dir / "a" / "b" / "c.txt").string();
    EXPECT_TRUE(WriteFileAtomically(nested, "hello"));
    EXPECT_EQ(ReadWholeFile(nested).value_or(""), "hello");
    LogCapture log;
    // /proc takes no new folders, not even from root, so this fails whoever runs the tests.
    EXPECT_FALSE(WriteFileAtomically("/proc/ballfall-cannot-write-here/x", "y"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(PreferencesTest, ReadWholeFileGivesBackEveryByteOrNothing) {
    // Sizes around the reader's block, with NULs and high bytes.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65535), std::size_t(65536),
                             std::size_t(65537), std::size_t(3 * 65536 + 5)}) {
        std::string bytes(size, '\0');
        // 131 is odd, so the pattern (0, 131, 6, 137, ...) passes through all 256 byte values
        // before it repeats. A reader that stops at a NUL would give back too little.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131) & 0xFF);
        std::string path = (dir / ("bytes-" + std::to_string(size))).string();
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        // For size 0 this asks for an empty string, which is not the same as the nullopt of a file
        // that cannot be read.
        EXPECT_EQ(ReadWholeFile(path), bytes) << size << " bytes";
    }
    EXPECT_EQ(ReadWholeFile((dir / "missing").string()), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.string()), std::nullopt) << "a folder is no file";
}

// A value that does not fit its type costs only its own key: the others (the level!) are kept,
// the file as it was is kept aside, and the next save writes the good keys back.
TEST_F(PreferencesTest, ABadValueCostsOnlyItsOwnKey) {
    // A fraction, numbers past the range of int or float, values of the wrong kind, and one key
    // with two types at once. 18446744073709551616 is 2^64, one more than the largest unsigned
    // 64-bit integer.
    const char* bad[] = {R"({"int": 3.7})",
                         R"({"int": 99999999999})",
                         R"({"float": 1e39})",
                         R"({"string": 5})",
                         R"({"float": "x"})",
                         R"({"int": 1e300})",
                         R"({"int": 18446744073709551616})",
                         R"({"int": 1, "float": 2})"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << R"({"keys": {"level": {"int": 12}, "odd": )" << value
                            << R"(, "name": {"string": "Ann"}}})";
        LogCapture log;
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("level"), 12);
        EXPECT_EQ(prefs.GetString("name"), "Ann");
        EXPECT_FALSE(prefs.HasKey("odd"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find("odd"), std::string::npos) << log.lines[0].text;
        EXPECT_TRUE(fs::exists(file + ".corrupt-1"));
        EXPECT_TRUE(prefs.Save());
        // A second load without a log line shows that the save dropped the bad key from the file.
        LogCapture reload;
        EXPECT_EQ(Preferences(file).GetInt("level"), 12);
        EXPECT_TRUE(reload.lines.empty());
    }
}

// JSON has no infinity: a float that is not finite is never stored, so the file stays readable.
TEST_F(PreferencesTest, NonFiniteFloatsAreNeverWritten) {
    {
        Preferences prefs(file);
        prefs.SetFloat("successRatio", 0.5f);
        LogCapture log;
        prefs.SetFloat("successRatio", std::numeric_limits<float>::infinity());
        prefs.SetFloat("successRatio", std::numeric_limits<float>::quiet_NaN());
        // Each refused value is told once, and neither replaces the 0.5 already stored.
        EXPECT_EQ(log.lines.size(), 2u);
        EXPECT_FLOAT_EQ(prefs.GetFloat("successRatio"), 0.5f);
        EXPECT_TRUE(prefs.Save());
    }
    LogCapture log;
    Preferences reloaded(file);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FLOAT_EQ(reloaded.GetFloat("successRatio"), 0.5f);
}

// Temporary files of a killed writer are removed at the next start; a running writer's stay.
TEST_F(PreferencesTest, StaleTemporaryFilesAreRemovedAtStart) {
    // The child ends at once and is waited for, so its process id now belongs to no running
    // process, like that of a killed writer. _exit leaves without running the exit handlers
    // inherited from the test program.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    std::string stale = file + ".tmp" + std::to_string(child);
    // The parent of the test program stands in for another writer that is still running.
    std::string running = file + ".tmp" + std::to_string(::getppid());
    // This name starts with another file's name, so it is not this store's to remove.
    std::string other = (dir / "other.json.tmp1").string();
    for (const std::string& path : {stale, running, other})
        std::ofstream(path) << std::string(100000, 'x');
    Preferences prefs(file);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

// A data folder that is a file (or read-only): one warning, not one a frame; saveFailing()
// tells the game, each change is tried again, and a save that works again clears it.
TEST_F(PreferencesTest, AnUnwritableFolderIsToldOnceAndTriedAgainAtTheNextChange) {
    // A plain file where a folder is needed stops root too, which a read-only folder would not.
    fs::path blocker = dir / "data";
    std::ofstream(blocker) << "a file where the data folder should be";
    Preferences prefs((blocker / "prefs.json").string());
    LogCapture log;
    prefs.SetInt("level", 2);
    // One change, then a hundred frames: a warning for each frame would show in the count below,
    // which also covers the second change and the quit.
    for (int frame = 0; frame < 100; ++frame)
        prefs.EndFrame();
    EXPECT_TRUE(prefs.saveFailing());
    prefs.SetInt("level", 3);
    prefs.EndFrame();
    prefs.OnQuit();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.at(0).text.find("progress cannot be saved"), std::string::npos);
    // With the plain file gone, the next save can create the folder itself.
    fs::remove(blocker);
    prefs.SetInt("level", 4);
    prefs.EndFrame();
    EXPECT_FALSE(prefs.saveFailing());
    EXPECT_EQ(Preferences((blocker / "prefs.json").string()).GetInt("level"), 4);
}

// Damage to the whole file never costs the progress: the last good copy, written beside the
// file by the load that read it whole, comes back, with one warning.
TEST_F(PreferencesTest, WholeFileDamageGoesBackToTheLastGoodCopy) {
    // damage gets the path of the live file after that file was removed, and puts something else
    // there, or nothing.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    // The returned function keeps its own copy of the text, because the strings passed in are gone
    // by the time it runs.
    auto write = [](std::string text) {
        return [text](const std::string& path) { std::ofstream(path, std::ios::binary) << text; };
    };
    const std::string good = R"({"keys": {"level": {"int": 19}, "username": {"string": "Ann"}}})";
    // The last rows are not regular files. Opening a FIFO to read would wait for a writer, and
    // /dev/zero has no end, so a reader that does not look first would hang here instead of
    // failing.
    Case cases[] = {
        {"truncated", write(good.substr(0, good.size() / 2))},
        {"empty", write("")},
        {"garbage", write("\x01\x02 not json")},
        {"NaN", write(R"({"keys": {"level": {"float": NaN}}})")},
        {"Infinity", write(R"({"keys": {"level": {"float": Infinity}}})")},
        {"1e400", write(R"({"keys": {"level": {"float": 1e400}}})")},
        {"trailing bytes", write(good + "}}x")},
        {"bad UTF-8 in the name", write(R"({"keys": {"username": {"string": "A)"
                                        "\xff"
                                        R"("}}})")},
        {"nested past 64", write(std::string(70, '[') + std::string(70, ']'))},
        {"over 4 MB", write("{\"keys\": {}, \"pad\": \"" + std::string(5u << 20, 'x') + "\"}")},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a symlink loop", [](const std::string& p) { fs::create_symlink(p, p); }},
        {"missing", [](const std::string&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << good;
        // This load writes the last good copy; no Save() is needed for it.
        EXPECT_EQ(Preferences(file).loadOutcome(), Preferences::LoadOutcome::Read);
        ASSERT_TRUE(fs::exists(file + ".last-good"));
        // The name must be free first: a folder, FIFO or link cannot be created over an existing
        // file, and "missing" relies on this removal alone.
        fs::remove(file);
        c.damage(file);
        LogCapture log;
        {
            Preferences prefs(file);
            EXPECT_EQ(prefs.loadOutcome(), Preferences::LoadOutcome::RestoredLastGood);
            EXPECT_EQ(prefs.GetInt("level", 1), 19);
            EXPECT_EQ(prefs.GetString("username"), "Ann");
            EXPECT_EQ(log.Count("last good copy"), 1);
            EXPECT_TRUE(prefs.Save());
        }
        EXPECT_EQ(Preferences(file).GetInt("level", 1), 19) << "the live file is whole again";
    }
}

TEST_F(PreferencesTest, WithoutAGoodCopyDamageStartsOverAndSaysSo) {
    // No load has read this file whole, so there is no copy to go back to.
    std::ofstream(file) << "{\"keys\": ";
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.loadOutcome(), Preferences::LoadOutcome::StartedOver);
    EXPECT_EQ(log.Count("there is no last good copy"), 1);
    // A file that was never there is not damage, so the outcome differs from starting over. With a
    // last good copy beside it, a missing file is restored instead, as the "missing" row above
    // shows.
    EXPECT_EQ(Preferences(dir.string() + "/fresh.json").loadOutcome(),
              Preferences::LoadOutcome::NoFile);
}

// Damaged again and again, the folder keeps only the newest few bad files, and a bad file is
// always moved aside before the live name is written.
TEST_F(PreferencesTest, KeptAsideFilesAreBoundedOldestFirst) {
    // The damaged file takes the number after the highest one, 999, and then the lowest numbers go
    // until five are left: 995 to 999.
    for (int n = 1; n <= 998; ++n)
        std::ofstream(file + ".corrupt-" + std::to_string(n)) << n;
    std::ofstream(file) << "broken";
    Preferences prefs(file);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        kept += entry.path().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(kept, 5);
    // The text shows that the bad file was moved as it was, and that number 999 is the newest.
    EXPECT_EQ(ReadWholeFile(file + ".corrupt-999"), "broken");
    EXPECT_TRUE(fs::exists(file + ".corrupt-995"));
    EXPECT_FALSE(fs::exists(file + ".corrupt-994"));
}

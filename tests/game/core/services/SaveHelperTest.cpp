/*
 * Checks that SaveHelper keeps player records as JSON files and recovers when a file cannot be
 * used. Tests store records through SetSaveData or plant raw bytes with Write, then compare what
 * GetSaveData returns with the text on disk. A read has side effects: it creates an absent file,
 * and it moves an unreadable one to a ".corrupt-" name, logs a warning and puts a default record
 * in its place. The tests of one process share a folder path, so SetUp removes old contents and
 * TearDown deletes the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "game/core/SaveHelper.h"

using namespace game;
namespace fs = std::filesystem;
using Files = SaveHelper::FileNames;

namespace {

struct SaveHelperTest : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("ballfall-saves-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        engine::Paths::SetPersistentDataPath(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Read(Files file) const {
        return engine::ReadWholeFile(SaveHelper::PathOf(file)).value_or("<none>");
    }
    void Write(Files file, const std::string& text) const {
        // Goes round SaveHelper so that broken text can be planted. Binary mode keeps the bytes
        // exact, and the temporary stream closes at the end of the statement, so the text is on
        // disk before the next read.
        std::ofstream(SaveHelper::PathOf(file), std::ios::binary) << text;
    }
    // Collects the files that were moved aside. Directory order is unspecified, so callers use an
    // index only after checking that there is exactly one. The iterator throws if the folder does
    // not exist.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }
    fs::path folder;
};

}  // namespace

TEST_F(SaveHelperTest, FirstReadCreatesTheFileWithANewRecord) {
    EXPECT_EQ(SaveHelper::PathOf(Files::PlayerProgress), folder.string() + "/PlayerProgress.json");
    auto progress = SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress);
    EXPECT_EQ(progress, (SaveData::PlayerProgress{0, 0, 0, {}}));
    EXPECT_EQ(Read(Files::PlayerProgress), R"({"level":0,"lives":0,"coins":0})");

    auto info = SaveHelper::GetSaveData<SaveData::PlayerInfo>(Files::PlayerInfo);
    EXPECT_EQ(info.userName, "");
    EXPECT_EQ(Read(Files::PlayerInfo), R"({"userName":""})");
}

TEST_F(SaveHelperTest, RecordsRoundTripWithTheirMembersInOrder) {
    ASSERT_TRUE(
        SaveHelper::SetSaveData(SaveData::PlayerProgress{12, 3, 2500, {}}, Files::PlayerProgress));
    EXPECT_EQ(Read(Files::PlayerProgress), R"({"level":12,"lives":3,"coins":2500})");
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress),
              (SaveData::PlayerProgress{12, 3, 2500, {}}));

    ASSERT_TRUE(
        SaveHelper::SetSaveData(SaveData::PlayerInfo{"Zoë \"the\" Ace"}, Files::PlayerInfo));
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerInfo>(Files::PlayerInfo).userName,
              "Zoë \"the\" Ace");

    // Writing replaces the whole file, and leaves no temporary file behind.
    ASSERT_TRUE(
        SaveHelper::SetSaveData(SaveData::PlayerProgress{1, -1, 0, {}}, Files::PlayerProgress));
    EXPECT_EQ(Read(Files::PlayerProgress), R"({"level":1,"lives":-1,"coins":0})");
    // Two entries are the two record files; a leftover temporary file would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(SaveHelperTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    Write(Files::PlayerProgress, R"({"coins":7,"bonus":[1,2]})");
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress),
              (SaveData::PlayerProgress{0, 0, 7, {}}));
    // An incomplete record is still a readable one, so nothing may be moved aside.
    EXPECT_TRUE(Aside().empty());
}

TEST_F(SaveHelperTest, StarsAreKeptPerLevelAndAnOldFileReadsAsNone) {
    // A file from before stars were kept: no stars at all.
    Write(Files::PlayerProgress, R"({"level":5,"lives":0,"coins":10})");
    EXPECT_TRUE(
        SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress).stars.empty());

    // An empty star list is left out of the JSON, as the first-read test shows; a filled one is
    // written after the coins.
    ASSERT_TRUE(SaveHelper::SetSaveData(SaveData::PlayerProgress{5, 0, 10, {3, 0, 2}},
                                        Files::PlayerProgress));
    EXPECT_EQ(Read(Files::PlayerProgress), R"({"level":5,"lives":0,"coins":10,"stars":[3,0,2]})");
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress).stars,
              (std::vector<int>{3, 0, 2}));

    // A hand-edited count outside 0 to 3 is held to that range.
    Write(Files::PlayerProgress, R"({"stars":[9,-1,1]})");
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress).stars,
              (std::vector<int>{3, 0, 1}));
}

TEST_F(SaveHelperTest, ABrokenFileIsKeptAsideWithOneWarningAndANewRecordReturned) {
    struct Case {
        const char* contents;
        const char* reason;
    };
    // The cases cover text that does not parse, a top level that is not an object, and members of
    // the wrong type or size; 5000000000 is beyond the 32-bit limit of 2147483647. The \xff case
    // sits in a member that would otherwise be ignored: the invalid UTF-8 byte still spoils the
    // whole document.
    const Case cases[] = {
        {"", "malformed JSON"},
        {R"({"level":3,"lives":)", "malformed JSON"},
        {"[1,2,3]", "must hold one JSON object"},
        {R"({"level":"three"})", "\"level\" is not a 32-bit whole number"},
        {R"({"level":2.5})", "\"level\" is not a 32-bit whole number"},
        {R"({"coins":5000000000})", "\"coins\" is not a 32-bit whole number"},
        {R"({"lives":-5000000000})", "\"lives\" is not a 32-bit whole number"},
        {"{\"level\":1,\"x\":\"\xff\"}", "malformed JSON"},
        {R"({"level":4,"stars":3})", "\"stars\" is not a list"},
        {R"({"level":4,"stars":[3,"two"]})", "\"stars\" holds something other than a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        // Removing the folder drops the file kept aside by the previous case, so the count of one
        // holds for every pass. The folder must then be made again, because an ofstream does not
        // create directories.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(Files::PlayerProgress, c.contents);

        engine::LogCapture log;
        auto progress = SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress);
        EXPECT_EQ(progress, SaveData::PlayerProgress{});
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;

        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        // The warning must give the full path of the kept file, so that it can be found again.
        EXPECT_NE(log.lines[0].text.find(aside[0].string()), std::string::npos);
        EXPECT_EQ(engine::ReadWholeFile(aside[0].string()), c.contents) << "kept byte for byte";
        EXPECT_EQ(Read(Files::PlayerProgress), R"({"level":0,"lives":0,"coins":0})");
    }
}

TEST_F(SaveHelperTest, WritingOverABrokenFileKeepsTheOldOneAside) {
    // This is valid JSON with a number where the name should be text, so the write must check the
    // old record's members and not just its syntax.
    Write(Files::PlayerInfo, "{\"userName\": 42}");
    engine::LogCapture log;
    ASSERT_TRUE(SaveHelper::SetSaveData(SaveData::PlayerInfo{"Ann"}, Files::PlayerInfo));
    EXPECT_EQ(log.Count("could not be read"), 1);
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(Aside()[0].string()), "{\"userName\": 42}");
    EXPECT_EQ(Read(Files::PlayerInfo), R"({"userName":"Ann"})");

    // A second broken file gets its own name; the first one stays.
    Write(Files::PlayerInfo, "garbage");
    // The result is ignored; the read is made for its side effect of moving the file aside.
    SaveHelper::GetSaveData<SaveData::PlayerInfo>(Files::PlayerInfo);
    EXPECT_EQ(Aside().size(), 2u);
}

TEST_F(SaveHelperTest, ABrokenFileIsMovedAsideEvenWithManyKeptFiles) {
    const std::string path = SaveHelper::PathOf(Files::PlayerProgress);
    Write(Files::PlayerProgress, R"({"level":12,"lives":3,"coi)");
    // Names 1 to 999 are taken: the oldest kept files go, the broken one gets the next name.
    for (int n = 1; n < 1000; ++n)
        std::ofstream(path + ".corrupt-" + std::to_string(n));

    engine::LogCapture log;
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerProgress>(Files::PlayerProgress),
              SaveData::PlayerProgress{});
    EXPECT_EQ(log.Count("could not move it aside"), 0);
    EXPECT_EQ(engine::ReadWholeFile(path + ".corrupt-1000"), R"({"level":12,"lives":3,"coi)");
    // Of the 1000 names used, five files remain: the new one and four older ones.
    EXPECT_EQ(Aside().size(), 5u);
}

// Each file accepts one record type. A mismatched write returns false, a mismatched read returns a
// default record, and each of the three attempts logs one line. The mismatched read must not treat
// the file as broken either, so the stored progress is still there at the end.
TEST_F(SaveHelperTest, ARecordTypeAndAFileThatDoNotBelongTogetherAreRefused) {
    SaveHelper::SetSaveData(SaveData::PlayerProgress{4, 2, 1, {}}, Files::PlayerProgress);
    engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::SetSaveData(SaveData::PlayerInfo{"x"}, Files::PlayerProgress));
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerInfo>(Files::PlayerProgress).userName, "");
    EXPECT_FALSE(SaveHelper::SetSaveData(SaveData::PlayerInfo{"x"}, static_cast<Files>(7)));
    EXPECT_EQ(log.Count("holds"), 3);
    EXPECT_EQ(Read(Files::PlayerProgress), R"({"level":4,"lives":2,"coins":1})");
}

// A lone \xff is not valid UTF-8 and would make the file malformed at the next read. It is
// therefore replaced on saving by U+FFFD, whose UTF-8 bytes are EF BF BD, and the rest of the name
// survives.
TEST_F(SaveHelperTest, ANameThatIsNotUtf8IsStillSaved) {
    ASSERT_TRUE(SaveHelper::SetSaveData(SaveData::PlayerInfo{"bad\xff"}, Files::PlayerInfo));
    EXPECT_EQ(SaveHelper::GetSaveData<SaveData::PlayerInfo>(Files::PlayerInfo).userName,
              "bad\xEF\xBF\xBD");
}

/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its printed
 * output and the files it leaves. RunCommand does the launching, and RunGame puts the game's path
 * in front. Tests that need files work in temporary folders named after the process id, often on a
 * damaged copy of the real content. The expected codes are 0 for success, 1 for a failed check or
 * an unreadable replay, 2 for a refused command line and 3 for a replay that does not match.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/input/Key.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/RenderService.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

// An exit code of -1 means the command could not be started or did not end by a normal exit.
struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunCommand(const std::string& commandLine) {
    // Errors are folded into the same stream, because popen with "r" hands back standard output
    // only and the tests search for messages of both kinds.
    std::string command = commandLine + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    RunResult result{-1, {}};
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    // Reads to the end before closing, so a child with much to print is not stuck on a full pipe.
    // A line longer than the buffer arrives in pieces and is joined again here.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked from it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The arguments pass through a shell, which splits them at spaces; a path containing one would
// need quotes.
RunResult RunGame(const std::string& args) {
    return RunCommand(std::string(BALLFALL_EXE) + " " + args);
}

}  // namespace

TEST(HeadlessRunTest, BootsToMainMenuWithoutADisplayAndKeepsPreferences) {
    fs::path data = fs::temp_directory_path() / ("ballfall-run-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run that broke off may carry the same
    // name.
    fs::remove_all(data);
    std::string args = "--headless --frames 120 --data-dir " + data.string();
    // Both display variables are removed for the child, so the run cannot lean on a desktop that
    // happens to be there.
    RunResult first =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(BALLFALL_EXE) + " " + args);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Game state: MainMenu"), std::string::npos) << first.output;
    ASSERT_TRUE(fs::exists(data / "prefs.json")) << first.output;
    // The second run starts on the preferences the first one wrote, which shows that the file can
    // be read back and not merely that it exists.
    RunResult second = RunGame(args);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("could not be read"), std::string::npos) << second.output;
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
    fs::remove_all(data);
}

TEST(HeadlessRunTest, StartLevelIsKeptAsThePlayersLevel) {
    fs::path data = fs::temp_directory_path() / ("ballfall-level-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // The bot starts the saved level a few frames after the main menu shows.
    const std::string args = "--headless --autoplay --frames 120 --data-dir " + data.string();
    RunResult first = RunGame(args + " --level 7");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("LevelStart 7"), std::string::npos) << first.output;
    // No --level this time: 7 can only come from what the first run saved in the shared data
    // folder.
    RunResult second = RunGame(args);
    EXPECT_NE(second.output.find("LevelStart 7"), std::string::npos) << second.output;
    fs::remove_all(data);
}

TEST(HeadlessRunTest, UnknownFlagExitsWithTwo) {
    RunResult r = RunGame("--no-such-flag");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("unknown flag: --no-such-flag"), std::string::npos);
}

TEST(HeadlessRunTest, ContentCheckPassesOnTheShippedContentAndFailsOnBrokenContent) {
    RunResult shipped = RunGame("--check-content");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    fs::path broken = fs::temp_directory_path() / ("ballfall-broken-" + std::to_string(::getpid()));
    fs::remove_all(broken);
    fs::create_directories(broken / "levels");
    // This content holds nothing but a level list and one level, whose picture 001.png is never
    // written. The check has to name that level, and the game has to refuse to start with nothing
    // to play.
    std::ofstream(broken / "levels" / "levels.json") << R"({"levels": ["001.json"]})";
    std::ofstream(broken / "levels" / "001.json")
        << R"({"boxes": [{"colour": "Red", "amount": 5}], "moves": 5, "ballCap": 10, "picture": "001.png"})";
    RunResult check = RunGame("--check-content --content " + broken.string());
    EXPECT_NE(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("001.json"), std::string::npos) << check.output;
    // The data folder lies inside the broken content folder, so one removal at the end clears
    // both.
    RunResult play = RunGame("--headless --frames 10 --content " + broken.string() +
                             " --data-dir " + (broken / "data").string());
    EXPECT_NE(play.exitCode, 0) << "no valid level at all: nothing to play";
    EXPECT_NE(play.output.find("nothing to play"), std::string::npos) << play.output;
    fs::remove_all(broken);
}

namespace {

// A fresh folder under the temporary one, removed with the test.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("ballfall-" + name + "-" + std::to_string(::getpid()))) {
        // Clears leftovers first. The process id keeps test programs running side by side apart,
        // but two living folders with the same name in one process would share a path, and the
        // second would empty the first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Runs on every way out of the test, including the early return of a failed ASSERT.
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // Moves on by one character after each find, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

// The checker reads the sounds, the mixer and the UI clips with the game's own readers: what
// the game would stumble on fails the check, naming the file and the field.
TEST(HeadlessRunTest, ContentCheckCoversSoundsMixerAndUiClips) {
    ScratchFolder content("content-copy");
    // Damages a copy of the whole content, so that the three files changed below are the only
    // difference from content that passes.
    fs::copy(BALLFALL_SOURCE_DIR "/content", content.path, fs::copy_options::recursive);
    std::ofstream(content.path / "sounds" / "shot.json") << R"({"kind": 5, "clips": []})";
    std::ofstream(content.path / "sounds" / "mixer.json")
        << R"({"groups": [{"name": "Master"}], "startSnapshot": 5})";
    // 1e39 is valid JSON but lies beyond the largest float, about 3.4e38.
    std::ofstream(content.path / "ui" / "tap_prompt.json")
        << R"({"clips": {"a": {"length": 1e39}}})";
    RunResult check = RunGame("--check-content --content " + content.path.string());
    EXPECT_EQ(check.exitCode, 1) << check.output;
    // The final "3 errors" shows that the check goes on after its first finding and reports each
    // damaged file once.
    for (const char* line : {"shot.json: kind: must be a text, found 5",
                             "mixer.json: startSnapshot: must be a snapshot name",
                             "tap_prompt.json\": \"length\" is not a number", "3 errors"})
        EXPECT_NE(check.output.find(line), std::string::npos) << line << "\n" << check.output;
}

namespace {

// A file that cannot be opened reads as an empty text; ReplaceIn then fails because it cannot find
// its piece.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes the first match only. A missing match is a failure, because an edit that changed nothing
// would leave the case testing intact content. The ASSERT leaves this helper alone, not the test
// that called it.
void ReplaceIn(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::trunc) << text;
}

}  // namespace

// The check asks for every file the game asks for, reads the databases as the start-up does,
// and refuses what cannot be played: each case is one error naming the file.
TEST(HeadlessRunTest, ContentCheckAgreesWithTheGameAndRefusesWhatCannotBePlayed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* says;
    };
    // Each case makes one change and gives a piece of the message expected for it. The edits look
    // for exact text in the shipped files, such as "moves": 4 in the first level, so changing
    // those values there means changing them here as well.
    const Case cases[] = {
        {"a sound the game plays is missing",
         [](const fs::path& c) { fs::remove(c / "sounds" / "pipe_collect.json"); },
         "pipe_collect.json: no such file"},
        {"a sound names a WAV clip, which the browser does not pack",
         [](const fs::path& c) {
             // Only the name in the JSON changes. The message expected is about the kind of clip,
             // not about a file that is not there.
             ReplaceIn(c / "sounds" / "level_won.json", "level_won.ogg", "level_won.wav");
         },
         "level_won.json: clips: \"clips/level_won.wav\" is not an Ogg Vorbis clip"},
        {"a UI clip the game plays is missing",
         [](const fs::path& c) { fs::remove(c / "ui" / "end_card.json"); }, "end_card.json"},
        {"the ball pack names a sound that is not there",
         [](const fs::path& c) {
             ReplaceIn(c / "balls" / "ballpack.json", "\"ball_clear\"", "\"no_such_sound\"");
         },
         "no_such_sound.json: no such file"},
        {"the texts database is missing",
         [](const fs::path& c) { fs::remove(c / "databases" / "LocalizationDB.db"); },
         "LocalizationDB.db: no such file"},
        {"the board database is garbage",
         [](const fs::path& c) {
             // Here the file exists but holds no database, a different path from the missing file
             // in the case before.
             std::ofstream(c / "databases" / "LeaderboardDB.db", std::ios::trunc) << "garbage";
         },
         "LeaderboardDB.db: not a usable database"},
        {"a ball radius of 1e30",
         [](const fs::path& c) {
             // 1e30 still fits in a float, so it reads as a proper number and only a limit on the
             // radius can refuse it.
             ReplaceIn(c / "balls" / "ballpack.json", "\"radius\": 0.5", "\"radius\": 1e30");
         },
         "radius: must be at most"},
        {"a drag of 1e30",
         [](const fs::path& c) {
             ReplaceIn(c / "balls" / "ballpack.json", "\"drag\": 0.05", "\"drag\": 1e30");
         },
         "drag: must be at most"},
        {"a mixer volume of 1e30",
         [](const fs::path& c) {
             ReplaceIn(c / "sounds" / "mixer.json", "\"Effects\": 1,", "\"Effects\": 1e30,");
         },
         "volumes.Effects: 1e+30 is outside 0 to 1"},
        {"a level with no moves",
         [](const fs::path& c) {
             ReplaceIn(c / "levels" / "001.json", "\"moves\": 4", "\"moves\": 0");
         },
         "001.json: moves: 0 moves"},
        {"a picture too large for the field",
         [](const fs::path& c) {
             engine::Texture big(256, 256, engine::Color(0.16f, 0.43f, 0.94f, 1));
             ASSERT_TRUE(engine::WritePng(big, (c / "levels" / "001.png").string()));
             // 256 x 256 is 65536 balls, so the cap is raised to exactly that number. The size of
             // the field is then what stands in the way, not the cap.
             ReplaceIn(c / "levels" / "001.json", "\"ballCap\": 80", "\"ballCap\": 65536");
         },
         "001.json: picture: 256 x 256 balls do not fit the field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh copy, so damage does not add up. The name can be used again
        // because the folder from the round before is already gone.
        ScratchFolder content("content-case");
        fs::copy(BALLFALL_SOURCE_DIR "/content", content.path, fs::copy_options::recursive);
        c.change(content.path);
        RunResult check = RunGame("--check-content --content " + content.path.string());
        EXPECT_NE(check.exitCode, 0) << check.output;
        EXPECT_NE(check.output.find(c.says), std::string::npos) << check.output;
    }
}

// A data folder that is a file: the game plays on, says once (not once a frame) that progress
// cannot be saved, and shows it on screen.
TEST(HeadlessRunTest, AnUnwritableDataFolderIsToldOnce) {
    ScratchFolder scratch("blocked-data");
    // A plain file where a folder is wanted blocks every user, whereas folder permissions would
    // not stop a test run as root.
    fs::path blocker = scratch.path / "data";
    std::ofstream(blocker) << "not a folder";
    // 300 frames leave plenty of room for a message repeated each frame to show up as a count
    // above 1.
    RunResult run = RunGame("--headless --frames 300 --autoplay --data-dir " + blocker.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "progress cannot be saved"), 1) << run.output;
}

// A screenshot that cannot be written, or a frame that never comes, is an error, not a silent
// success.
TEST(HeadlessRunTest, ScreenshotsThatAreNotWrittenFailTheRun) {
    // Exit code 2 is the one an unknown flag gets: the pair of flags is refused as a bad command
    // line.
    RunResult headless = RunGame("--headless --frames 3 --screenshot shot.png");
    EXPECT_EQ(headless.exitCode, 2) << headless.output;
    EXPECT_NE(headless.output.find("--screenshot needs a window"), std::string::npos)
        << headless.output;
    // Frame 999 cannot come in a run of 5 frames.
    RunResult late = RunGame("--headless --frames 5 --screenshot-frame 999 --screenshot x.png");
    EXPECT_EQ(late.exitCode, 2) << late.output;
    EXPECT_NE(late.output.find("--screenshot-frame 999 is after the last frame"), std::string::npos)
        << late.output;
}

// The level check keeps its folders under the data folder; when it cannot make them it stops
// with an error instead of playing level 1 and reporting another level as won.
TEST(HeadlessRunTest, LevelCheckFailsWhenItCannotMakeItsFolders) {
    ScratchFolder scratch("check-blocked");
    fs::path blocker = scratch.path / "data";
    std::ofstream(blocker) << "not a folder";
    // The range 5-5 asks for level 5 alone.
    RunResult run = RunGame("--levels 5-5 --data-dir " + blocker.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Level check stopped: cannot make the level check's folder"),
              std::string::npos)
        << run.output;
    // No level may be called won in a run that stopped before playing.
    EXPECT_EQ(run.output.find("won"), std::string::npos) << run.output;
}

// A replay that does not end as recorded, or was recorded on other content, exits with 3; a
// file that is no replay exits with 1, saying why.
TEST(HeadlessRunTest, ReplaysThatDivergeOrAreDamagedAreToldApart) {
    ScratchFolder scratch("replays");
    // A file that cannot be read becomes an empty text, which the next line turns into a failure.
    const std::string golden =
        engine::ReadWholeFile(GOLDEN_REPLAYS "/level05-late-win.json").value_or("");
    ASSERT_FALSE(golden.empty());
    struct Case {
        std::string from, to;
        int exitCode;
        const char* says;
    };
    // An empty `from` leaves the recording as it is, which proves the rest of the table starts
    // from a replay that passes. The extra 0 in front of the outcome or the hash makes it differ
    // while the file stays readable. 99999 lies far beyond the 1350 recorded frames, and 1e999 is
    // more than a double can hold; the "x" after it takes over the old frame count so that the
    // JSON around it stays whole. The last case uses Key::Count itself as a key number.
    const Case cases[] = {
        {"", "", 0, "as recorded"},
        {"\"outcome\": \"", "\"outcome\": \"0", 3, "diverged"},
        {"\"contentHash\": \"", "\"contentHash\": \"0", 3, "recorded with other content"},
        {"\"version\": 1", "\"version\": 2", 1, "version: not version 1"},
        {"[145,\"down\"", "[99999,\"down\"", 1, "not a happening of this replay"},
        {"\"frames\": ", "\"frames\": 1e999, \"x\": ", 1, "malformed JSON"},
        {"\"frames\": 1350", "\"frames\": 2147483647", 1, "frames: must be 1 to 216000"},
        {"[145,\"down\"",
         "[145,\"keyDown\"," + std::to_string(static_cast<int>(engine::Key::Count)) +
             "],[145,\"down\"",
         1, "not a happening of this replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = golden;
        if (!c.from.empty()) {
            size_t at = text.find(c.from);
            // Fails when the golden replay no longer holds the text to change, instead of playing
            // it unchanged.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, c.from.size(), c.to);
        }
        fs::path file = scratch.path / "replay.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the game opens it. Each case overwrites the file of the one before.
        std::ofstream(file) << text;
        RunResult run = RunGame("--replay " + file.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// The content check reads content only, and a replay plays in a folder of its own: neither
// touches the player's data folder (a replay once wrote its progress record there).
TEST(HeadlessRunTest, TheContentCheckAndReplaysLeaveThePlayersDataAlone) {
    const std::string commands[] = {"--check-content",
                                    "--replay " GOLDEN_REPLAYS "/level05-late-win.json"};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        ScratchFolder home("data-home");
        // The folder is handed over through the environment and not by --data-dir, so the command
        // runs with the default data folder a player would have.
        RunResult run = RunCommand("env XDG_DATA_HOME=" + home.path.string() + " " +
                                   std::string(BALLFALL_EXE) + " " + command);
        // Without this, a command that failed at once would also leave the folder empty and pass
        // the check below.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(fs::is_empty(home.path));
    }
}

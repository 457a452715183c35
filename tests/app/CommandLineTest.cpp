/*
 * Holds ParseCommandLine to its contract: a good line yields options, a bad one yields no options
 * and an error text. The first test sends many flags through one call and reads each field back;
 * the second walks a table of bad lines and compares the whole message.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLineTest, FlagsAndValues) {
    // Both spellings are used here, a value as the next argument and one joined by an equals sign,
    // as in --data-dir.
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--data-dir=/tmp/x", "--seed", "7",
                               "--levels", "3-9", "--runs", "2", "--notch", "110", "--lang",
                               "zh-Hant", "--level", "10", "--dev"});
    // Stops the test here if parsing failed, since the lines below dereference the options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 7u);
    // Kept beside the number itself, so a seed that was asked for can be told from a default.
    EXPECT_TRUE(r.options->seedGiven);
    EXPECT_EQ(r.options->firstLevel, 3);
    EXPECT_EQ(r.options->lastLevel, 9);
    EXPECT_EQ(r.options->runs, 2);
    EXPECT_EQ(r.options->notch, 110);
    EXPECT_EQ(r.options->language, "zh-Hant");
    EXPECT_EQ(r.options->startLevel, 10);
    EXPECT_TRUE(r.options->development);
}

TEST(CommandLineTest, BadInputNamesTheFlag) {
    // The seed 99999999999 does not fit in 32 bits, and 9-3 is a range that runs backwards.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--fly"}, "unknown flag: --fly"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "ten"}, "bad value for --frames: ten"},
        {{"--frames", "-3"}, "bad value for --frames: -3"},
        {{"--seed", "99999999999"}, "bad value for --seed: 99999999999"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"level1"}, "unknown flag: level1"},
        {{"--levels", "9-3"}, "bad value for --levels: 9-3"},
        {{"--lang", "xx"}, "bad value for --lang: xx"},
        {{"--lang", "zh_TW"}, "bad value for --lang: zh_TW"},
        {{"--level", "0"}, "bad value for --level: 0"},
        // Flags that mean something only beside another are refused alone.
        {{"--runs", "3"}, "--runs needs --levels A-B (it sets the runs of the level check)"},
        {{"--replay-note", "why"}, "--replay-note needs --record FILE"},
        {{"--check-content", "--levels", "1-3"},
         "--check-content and --levels cannot run together; run one, then the other"},
        {{"--headless", "--screenshot", "x.png"},
         "--screenshot needs a window: a --headless run draws no frames"},
        {{"--record", "/no/such/dir/r.json"}, "--record: there is no folder /no/such/dir"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        // The match is exact, so rewording a message in the parser means changing it here too.
        EXPECT_EQ(r.error, c.error);
    }
}

/*
 * Checks how the data folder, the content folder and the player's language are worked out from
 * environment variables and the program's path. The environment belongs to the whole process, so
 * what a test sets here is seen by the tests after it unless it is put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Paths.h"

using namespace engine;

TEST(PathsTest, DataFolderFollowsXdgThenHome) {
    // The test program's own data folder comes back afterwards, for the tests after this one.
    const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Paths::DefaultDataFolder(), "/tmp/xdg-test/ballfall");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Paths::DefaultDataFolder(), "/home/someone/.local/share/ballfall");
    ::setenv("HOME", oldHome.c_str(), 1);
    // An empty old value stands for a variable that was not set, and it stays unset.
    if (!oldXdg.empty()) ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

TEST(PathsTest, ContentFolderFallsBackToTheSourceTree) {
    EXPECT_EQ(Paths::FindContentFolder("/nonexistent/bin/ballfall"),
              std::string(BALLFALL_SOURCE_DIR) + "/content");
}

TEST(AppInfoTest, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* code;
    } cases[] = {{"", "de_DE.UTF-8", "de"},
                 {"fr_FR", "de_DE", "fr"},
                 {"", "C.UTF-8", "en"},
                 {"", "", "en"},
                 {"", "zh_TW.UTF-8", "zh"}};
    // An empty LC_ALL counts as not set, so LANG decides; "fr_FR" wins over "de_DE". LC_MESSAGES
    // is cleared so that the machine's own value cannot decide a row.
    for (const auto& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(AppInfo::systemLanguageCode(), c.code) << c.lcAll << "/" << c.lang;
    }
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(AppInfo::systemLanguage(), "Japanese");
}

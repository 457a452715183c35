// Every test program runs in a data folder of its own, made here and removed at its end: a test
// that forgets to name one (and every game it starts) writes there, never to the player's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "ballfall-test-data-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("cannot make the tests' data folder");
        return 1;
    }
    // The default data folder is XDG_DATA_HOME's "ballfall", for this process and its children.
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return result;
}

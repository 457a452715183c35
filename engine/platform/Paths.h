#pragma once
#include <string>

namespace engine {

// Where the game keeps its files: the persistent data folder and the content (assets) folder.
class Paths {
public:
    // `$XDG_DATA_HOME/ballfall`, else `~/.local/share/ballfall`; a flag may override it.
    static std::string DefaultDataFolder();
    // Next to the executable (`content/` beside it or one level up), else the source tree.
    static std::string FindContentFolder(const std::string& executablePath);

    static const std::string& persistentDataPath();
    static const std::string& contentPath();
    static void SetPersistentDataPath(const std::string& path);  // created when missing
    static void SetContentPath(const std::string& path);
    // `contentPath()/relative`.
    static std::string Content(const std::string& relative);
    static std::string Data(const std::string& relative);
};

}  // namespace engine

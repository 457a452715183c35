/*
 * Holds the data and content folders and builds file paths under them. An empty stored path means
 * not set yet, and the getters fill in a default on first use. FindContentFolder just returns what
 * it finds; it takes effect when passed to SetContentPath.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"

namespace engine {
namespace {
// A function-local static is created on first use, so code running during static initialisation
// can call this too.
std::string& DataPath() {
    static std::string path;
    return path;
}
std::string& ContentPath() {
    static std::string path;
    return path;
}
}  // namespace

std::string Paths::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset; without HOME the path becomes relative to the working
    // directory.
    if (xdg && *xdg) return std::string(xdg) + "/ballfall";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/ballfall";
}

std::string Paths::FindContentFolder(const std::string& executablePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    if (!exe.empty()) {
        // Climbs from the executable's folder to the root. Asking for content/levels avoids
        // settling on an unrelated folder named content.
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "content" / "levels", ec)) return (dir / "content").string();
            // The root is its own parent, so the loop would not end without this.
            if (dir == dir.parent_path()) break;
        }
    }
    return std::string(BALLFALL_SOURCE_DIR) + "/content";
}

const std::string& Paths::persistentDataPath() {
    // The first call may therefore create the folder on disk.
    if (DataPath().empty()) SetPersistentDataPath(DefaultDataFolder());
    return DataPath();
}

const std::string& Paths::contentPath() {
    if (ContentPath().empty()) ContentPath() = std::string(BALLFALL_SOURCE_DIR) + "/content";
    return ContentPath();
}

void Paths::SetPersistentDataPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is just logged and the path is kept, so later writes there report their own
    // errors.
    if (ec) Debug::LogWarning("Could not create data folder " + path + ": " + ec.message());
    DataPath() = path;
}

void Paths::SetContentPath(const std::string& path) {
    ContentPath() = path;
}
std::string Paths::Content(const std::string& relative) {
    return contentPath() + "/" + relative;
}
std::string Paths::Data(const std::string& relative) {
    return persistentDataPath() + "/" + relative;
}

}  // namespace engine

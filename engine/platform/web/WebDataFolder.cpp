/*
 * Keeps one folder of the page's in-memory file system in step with IndexedDB. Mount parks the
 * caller's callback, and the script mounts the folder and loads it asynchronously, then calls back
 * into C++ to run that callback. From then on a WebDataFolder compares the folder's fingerprint at
 * the end of each frame and starts a store when it differs. Its constructor takes the contents it
 * finds as already stored, so construct it after the load.
 */
#include "engine/platform/web/WebDataFolder.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::function<void()>& PendingReady() {
    static std::function<void()> ready;
    return ready;
}

// clang-format off
EM_JS(void, ballfall_mount_data, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("Data folder: cannot mount " + path + " on IndexedDB (" + e + ")");
    }
    FS.syncfs(true, function(error) {
        if (error) console.error("Data folder: cannot load the saved files (" + error + ")");
        // Reached after a failed load too, so the game still starts, with whatever the folder
        // holds.
        _ballfall_data_folder_ready();
    });
});

// One store at a time; a change during a store is stored right after it.
EM_JS(void, ballfall_store_data, (), {
    if (!Module.ballfallDataStore) Module.ballfallDataStore = {busy: false, again: false};
    const store = Module.ballfallDataStore;
    if (store.busy) {
        // Any number of requests during a store collapse into one further run.
        store.again = true;
        return;
    }
    store.busy = true;
    const run = function() {
        FS.syncfs(false, function(error) {
            if (error) console.error("Data folder: cannot store the saved files (" + error + ")");
            if (store.again) {
                store.again = false;
                run();
            } else {
                store.busy = false;
                Module.ballfallDataStores = (Module.ballfallDataStores || 0) + 1;
            }
        });
    };
    run();
});
// clang-format on

}  // namespace

// C linkage and the keep-alive mark preserve the plain name the script calls.
extern "C" EMSCRIPTEN_KEEPALIVE void ballfall_data_folder_ready() {
    std::function<void()> ready = std::move(PendingReady());
    // Cleared before the call, so a callback that mounts again keeps its new entry.
    PendingReady() = nullptr;
    if (ready) ready();
}

void WebDataFolder::Mount(const std::string& path, std::function<void()> ready) {
    PendingReady() = std::move(ready);
    ballfall_mount_data(path.c_str());
}

WebDataFolder::WebDataFolder(std::string path)
    : path_(std::move(path)), stored_(Fingerprint(path_)) {}

void WebDataFolder::EndFrame() {
    const std::uint64_t now = Fingerprint(path_);
    if (now == stored_) return;
    // Recorded before the store finishes: a failed store is not repeated until a file changes
    // again.
    stored_ = now;
    ballfall_store_data();
}

std::uint64_t WebDataFolder::Fingerprint(const std::string& path) {
    namespace fs = std::filesystem;
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over names, sizes and times
    auto mix = [&hash](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (i * 8)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    std::error_code error;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
        struct stat info {};
        // An entry that cannot be examined is left out of the hash.
        if (::stat(it->path().c_str(), &info) != 0) continue;
        for (char c : it->path().string())
            mix(static_cast<unsigned char>(c));
        mix(std::uint64_t(info.st_size));
        mix(std::uint64_t(info.st_mtim.tv_sec) * 1000000000ull +
            std::uint64_t(info.st_mtim.tv_nsec));
    }
    return hash;
}

}  // namespace engine

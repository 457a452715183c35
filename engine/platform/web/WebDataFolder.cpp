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
// Wraps the file system's entry points that change files, so a change under the folder raises a
// flag the frame reads for nothing, and the folder is stored only after a change. The
// library's own calls go through the same object (open creates through mknod and truncates
// through truncate; the syscalls and IndexedDB's loader call these names). A path that cannot be
// told counts as a change. 0 when the watch cannot be set up.
EM_JS(int, ballfall_watch_data, (const char* folder), {
    const byPath = ["mknod", "rename", "rmdir", "unlink", "symlink", "chmod", "chown", "truncate", "utime"];
    const byStream = ["write", "allocate", "msync"];
    if (typeof FS !== "object" || typeof PATH_FS !== "object" || typeof FS.getPath !== "function" ||
        !byPath.concat(byStream).every(function(name) { return typeof FS[name] === "function"; }))
        return 0;
    const root = PATH_FS.resolve(UTF8ToString(folder));
    if (Module.ballfallDataWatch) {
        Module.ballfallDataWatch.changed = false;
        return Module.ballfallDataWatch.root === root ? 1 : 0;
    }
    const watch = {root: root, changed: false};
    Module.ballfallDataWatch = watch;
    const inside = function(path) { return path === root || path.startsWith(root + "/"); };
    const pathOf = function(target) {
        if (typeof target === "string") return PATH_FS.resolve(target);
        return FS.getPath(target && target.node ? target.node : target);
    };
    const wrap = function(name, targets) {
        const original = FS[name];
        FS[name] = function() {
            if (!watch.changed) {
                try {
                    for (let i = 0; i < targets; ++i)
                        if (inside(pathOf(arguments[i]))) watch.changed = true;
                } catch (e) {
                    watch.changed = true;
                }
            }
            return original.apply(this, arguments);
        };
    };
    byPath.forEach(function(name) { wrap(name, name === "rename" || name === "symlink" ? 2 : 1); });
    byStream.forEach(function(name) { wrap(name, 1); });
    return 1;
});

// Whether a file under the watched folder changed since the last ask; the flag is cleared.
EM_JS(int, ballfall_take_data_change, (), {
    const watch = Module.ballfallDataWatch;
    if (!watch || !watch.changed) return 0;
    watch.changed = false;
    return 1;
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
    : path_(std::move(path)), watching_(ballfall_watch_data(path_.c_str()) != 0) {
    if (watching_) return;
    Debug::LogWarning("Data folder: the file system cannot tell of changes under " + path_ +
                      "; it is looked through every frame");
    stored_ = Fingerprint(path_);
}

void WebDataFolder::EndFrame() {
    // Told of a change, the store runs without a look: a look tells times only to the second,
    // and would miss a file rewritten at the same size within the second of the last look.
    if (watching_) {
        if (ballfall_take_data_change()) ballfall_store_data();
        return;
    }
    const std::uint64_t now = Fingerprint(path_);
    if (now == stored_) return;
    stored_ = now;
    ballfall_store_data();
}

void WebDataFolder::OnQuit() {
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

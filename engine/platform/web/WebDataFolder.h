#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/EngineService.h"

namespace engine {

// The data folder of the browser build: kept in the page's IndexedDB, so saved progress
// survives a reload or a closed tab.
class WebDataFolder : public EngineService {
public:
    // Mounts the folder and loads what the last visit stored, then calls `ready` (the browser
    // answers asynchronously). Once per page.
    static void Mount(const std::string& path, std::function<void()> ready);

    explicit WebDataFolder(std::string path);
    // Stores the folder at the end of every frame in which a file in it changed (the
    // preferences, a save file, a database). The file system tells of a change, so a frame
    // without one costs nothing; where it cannot, the folder is looked through every frame.
    void EndFrame() override;
    // Stores whatever the file system told.
    void OnQuit() override;

    // A fingerprint of every file's name, size and change time (to the second).
    static std::uint64_t Fingerprint(const std::string& path);

private:
    std::string path_;
    bool watching_ = false;
    std::uint64_t stored_ = 0;
};

}  // namespace engine

// Any preference file loads without a crash, and what it keeps saves and reads back the same.
#include <filesystem>

#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path folder = fuzz::ScratchFolder() / "prefs";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string file = (folder / "prefs.json").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Preferences loaded(file);
    loaded.SetInt("fuzz", 1);
    fuzz::Require(loaded.Save());
    engine::LogCapture log;
    engine::Preferences reloaded(file);
    fuzz::Require(log.lines.empty());
    fuzz::Require(reloaded.values() == loaded.values());
    return 0;
}

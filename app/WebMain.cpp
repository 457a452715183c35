// The browser build's entry: the page calls main once; frames then come from the browser.
#include <emscripten.h>

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/WebStatus.h"
#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/platform/web/WebDataFolder.h"
#include "engine/platform/web/WebFrameLoop.h"
#include "engine/platform/web/WebPage.h"

namespace {

constexpr const char* kDataFolder = "/data";        // on IndexedDB
constexpr const char* kContentFolder = "/content";  // packed with the page

app::Options& PageOptions() {
    static app::Options options;
    return options;
}

void StartInPage() {
    const app::Options& options = PageOptions();
    if (!app::PrepareFolders(options, "")) {
        engine::WebPage::ShowError("The game's content is missing from this page.");
        return;
    }
    std::shared_ptr<engine::Engine> engine = app::BootGame(options);
    if (!engine) {
        engine::WebPage::ShowError("The game could not start in this browser.");
        return;
    }
    engine->AddService(
        std::make_unique<engine::WebDataFolder>(engine::Paths::persistentDataPath()));
    app::WatchForStatus();
    engine::RunAnimationFrameLoop(
        [engine, options]() { return app::RunGameFrame(*engine, options); });
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::Options> parsed = app::OptionsForRun(argc, argv, exitCode);
    if (!parsed) return exitCode;
    app::Options& options = PageOptions();
    options = *parsed;
    if (options.contentDir.empty()) options.contentDir = kContentFolder;
    if (options.dataDir.empty()) options.dataDir = kDataFolder;
    // Under Node (headless runs, checks) the run is an ordinary blocking loop in memory.
    if (engine::WebPage::InNode()) {
        options.headless = true;
        return app::RunGame(options, argv[0]);
    }
    engine::WebDataFolder::Mount(options.dataDir, StartInPage);
    return 0;
}

#pragma once

namespace engine {

// What the game reads from, and tells, the page it runs in (our own page, app/web/index.html).
struct WebPage {
    static constexpr const char* kCanvas = "#canvas";

    // CSS pixels of the page's safe area insets (`env(safe-area-inset-*)`).
    struct Insets {
        double top = 0, bottom = 0;
    };
    static Insets SafeAreaInsets();
    // Shows a message over the page in place of the game (no WebGL 2, a failed start).
    static void ShowError(const char* message);
    // True when running under Node (headless runs and tests), not in a page.
    static bool InNode();
};

}  // namespace engine

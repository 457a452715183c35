/*
 * Small JavaScript functions give C++ access to the page: safe-area insets read from the computed
 * padding of a probe element, an error message handed to the page's hook, and a check for Node.
 * With no document or probe element the insets are 0.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(double, ballfall_safe_area_inset, (int which), {
    if (typeof document === 'undefined') return 0;
    const probe = document.getElementById('safe-area');
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    return parseFloat(which == 0 ? style.paddingTop : style.paddingBottom) || 0;
});

// Without a showError hook on Module the message is dropped.
EM_JS(void, ballfall_show_error, (const char* message), {
    if (typeof Module['showError'] === 'function') Module['showError'](UTF8ToString(message));
});

EM_JS(int, ballfall_in_node, (), { return ENVIRONMENT_IS_NODE ? 1 : 0; });

// clang-format on

}  // namespace

WebPage::Insets WebPage::SafeAreaInsets() {
    return {ballfall_safe_area_inset(0), ballfall_safe_area_inset(1)};
}

void WebPage::ShowError(const char* message) {
    ballfall_show_error(message);
}

bool WebPage::InNode() {
    return ballfall_in_node() != 0;
}

}  // namespace engine

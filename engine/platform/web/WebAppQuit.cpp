#include "engine/platform/AppInfo.h"

namespace engine {

// A page has no way to close its tab: Back on the start screen leaves the game running.
bool AppInfo::canQuit() {
    return false;
}

}  // namespace engine

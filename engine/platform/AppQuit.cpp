/*
 * Reports that the app may end itself, with no condition attached.
 */
#include "engine/platform/AppInfo.h"

namespace engine {

bool AppInfo::canQuit() {
    return true;
}

}  // namespace engine

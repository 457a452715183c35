/*
 * Answers questions about the build and the device from compile-time macros, the locale variables
 * of the environment, and two process-wide values that setters replace. The language functions
 * form a chain: the name is looked up from the code, which is cut from the locale. The environment
 * is read again on each such call.
 */
#include "engine/platform/AppInfo.h"

#include <cstdlib>
#include <map>

namespace engine {
namespace {
// Starting value; SetDevelopmentBuild can override it at run time.
bool gDevelopmentBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif
std::string gGraphicsDevice = "Null";
}  // namespace

std::string AppInfo::version() {
    return BALLFALL_VERSION;
}

std::string AppInfo::systemLocale() {
    // The order is the precedence: the first variable that is set and not empty wins.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    return "C";
}

std::string AppInfo::systemLanguageCode() {
    const std::string v = systemLocale();
    // These locales name no language, so English stands in. The prefix check covers forms such as
    // "C.UTF-8".
    if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) return "en";
    // "zh_TW.UTF-8" becomes "zh"; a locale with no separator is returned whole.
    return v.substr(0, v.find_first_of("_.@"));
}

std::string AppInfo::systemLanguage() {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},  {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
        {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"},
        {"ja", "Japanese"}, {"ko", "Korean"},     {"zh", "Chinese"}, {"nl", "Dutch"},
        {"pl", "Polish"},   {"ar", "Arabic"},     {"sv", "Swedish"}, {"uk", "Ukrainian"}};
    std::string code = systemLanguageCode();
    auto it = names.find(code);
    // A code outside the table gives "Unknown", though systemLanguageCode still returns the code
    // itself.
    return it != names.end() ? it->second : "Unknown";
}

bool AppInfo::isDevelopmentBuild() {
    return gDevelopmentBuild;
}
void AppInfo::SetDevelopmentBuild(bool value) {
    gDevelopmentBuild = value;
}
std::string AppInfo::graphicsDeviceName() {
    return gGraphicsDevice;
}
void AppInfo::SetGraphicsDeviceName(const std::string& name) {
    gGraphicsDevice = name;
}

}  // namespace engine

#pragma once
#include <string>

namespace engine {

// What the app knows about itself and the device.
class AppInfo {
public:
    static std::string version();             // the project version, e.g. "0.1.0"
    static std::string systemLanguage();      // "English", "German"... from the locale
    static std::string systemLanguageCode();  // "en", "de"... from LC_ALL / LC_MESSAGES / LANG
    // The whole locale name, region and script included ("zh_TW.UTF-8"); "C" when unset.
    static std::string systemLocale();
    // Whether the app may end itself: a window can close, a page cannot (its tab stays).
    static bool canQuit();
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool value);
    static std::string graphicsDeviceName();  // the renderer sets it ("OpenGL 3.3", "Null")
    static void SetGraphicsDeviceName(const std::string& name);
};

}  // namespace engine

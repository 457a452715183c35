#pragma once

// Every key the game keeps in the preference store. Saved files use these names forever: add
// keys, never rename or reuse one.
namespace game::PrefKeys {

// The player's progress.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kCoins = "coins";
inline constexpr const char* kTotalCoins = "total_coins";
inline constexpr const char* kScore = "score";
inline constexpr const char* kSuccessRatio = "successRatio";
inline constexpr const char* kUsername = "username";

// Day counting and counters reported to analytics.
inline constexpr const char* kInstallDay = "installDay";
inline constexpr const char* kLastDay = "lastDay";
inline constexpr const char* kFirstAppVersion = "first_app_version";
inline constexpr const char* kGameNumber = "gameNumber";
inline constexpr const char* kAdNumber = "adNumber";
inline constexpr const char* kRvNumber = "rvNumber";

// Settings switches (1 on, 0 off).
inline constexpr const char* kSoundOn = "soundOn";
inline constexpr const char* kMusicOn = "musicOn";
inline constexpr const char* kVibrateOn = "vibrateOn";

// Rendering quality and the frame-rate label.
inline constexpr const char* kQuality = "quality";
inline constexpr const char* kShowFps = "show_fps_2021";

// The highest area (from 0) whose new-area popup the player has seen.
inline constexpr const char* kNewAreaShown = "new_area_shown";

// The app version that last set up the working databases.
inline constexpr const char* kLastAppVersion = "last_app_version";

}  // namespace game::PrefKeys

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
// A symbol drawn on every ball colour, for players who tell colours apart poorly.
inline constexpr const char* kColorSymbolsOn = "colorSymbolsOn";
// The language the player chose (a game language code); empty or absent follows the device.
inline constexpr const char* kLanguage = "language";

// 1 once the player has made the first shot the tutorial hand shows on level 1.
inline constexpr const char* kTutorialShotDone = "tutorialShotDone";

// Admin settings rows: each row keeps its keys under its name followed by these suffixes.
inline constexpr const char* kAdminChangedSuffix = "Changed";
inline constexpr const char* kAdminIndexSuffix = "Index";
inline constexpr const char* kAdminColorSuffix = "Color";
// The admin rows' names, in the screen's order.
inline constexpr const char* kAdminTheme = "admin_theme";
inline constexpr const char* kAdminCold = "admin_cold";
inline constexpr const char* kAdminSandColor = "admin_sand";
inline constexpr const char* kAdminTopColor = "admin_top";
inline constexpr const char* kAdminBottomColor = "admin_bottom";
inline constexpr const char* kAdminFrameColor = "admin_frame";
inline constexpr const char* kAdminPlayerColor = "admin_player";
inline constexpr const char* kAdminEnemyColor = "admin_enemy";
inline constexpr const char* kAdminSkin = "admin_skin";
inline constexpr const char* kAdminHideUi = "admin_ui";
inline constexpr const char* kAdminTutorial = "admin_tutorial";
inline constexpr const char* kAdminQuality = "admin_quality";

// Rendering quality and the frame-rate label.
inline constexpr const char* kQuality = "quality";
inline constexpr const char* kShowFps = "show_fps_2021";

// The highest area (from 0) whose new-area popup the player has seen.
inline constexpr const char* kNewAreaShown = "new_area_shown";

// The app version that last set up the working databases.
inline constexpr const char* kLastAppVersion = "last_app_version";

}  // namespace game::PrefKeys

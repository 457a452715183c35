#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// The game's texts in the player's language, looked up in the localization database: one row
// per text key, one column per language. The language is picked once, at start-up.
class LocalizationDatabaseUtility {
public:
    // The current language code: "en", "zh-Hans", "zh-Hant", "fr", "de", "it", "ja", "ko",
    // "pt", "ru", "es" or "sv".
    static inline std::string language = "en";
    // A language chosen by the player over the device's (ballfall --lang); empty follows the
    // device.
    static inline std::string forcedLanguage;
    // A translation longer than this is cut where it is read (no label holds more).
    static constexpr std::size_t kMaxTextBytes = 2048;

    // Picks `language` (the forced one, else the player's choice in the preferences, else the
    // device's) and the matching regional forms of Chinese characters for every label.
    static void Setup();
    // The language the player chose in the settings (kept in the preferences); empty follows
    // the device. An unknown code is refused (logged) and nothing changes.
    static std::string ChosenLanguage();
    static bool ChooseLanguage(const std::string& code);
    static std::string GetCurrentDeviceLanguageCode();
    // A locale name as the environment gives it ("pt_BR.UTF-8", "zh_TW", "zh-Hant", "C") to the
    // game's language code; "en" for every language the game does not speak.
    static std::string LanguageCodeForLocale(const std::string& locale);

    // The text of `key` in the current language; the English text when this language's cell is
    // empty; `defaultEnglish` (or "!key!" without one) when neither is there.
    static std::string GetLocalizedValue(const std::string& key,
                                         const std::optional<std::string>& defaultEnglish);
    static std::string GetLocalizedValue(const std::string& key) {
        return GetLocalizedValue(key, std::nullopt);
    }
    // The text of `key` for `count`: the row of the count's plural form in this language
    // ("Moves.one", "Moves.few", ...), else the language's "other" row, else the English one.
    // "{0}" takes the count with its digits grouped.
    static std::string GetPluralValue(const std::string& key, long long count,
                                      const std::optional<std::string>& defaultEnglish);
    // The cell of `key` in one language's column, as the table holds it (empty when missing).
    static std::string CellOf(const std::string& key, const std::string& code);

    // Stores `val` as the text of `key` in `language`'s column ("description" too), adding
    // the row when it is missing. Failures are logged.
    static void UpdateLocalization(const std::string& key, const std::string& language,
                                   const std::string& val);

    // The twelve language codes, English first.
    static const std::vector<std::string>& LanguageCodes();
    static bool IsLanguageCode(const std::string& code);
    // The column of a language code; empty for a code that names none.
    static std::string ColumnForCode(const std::string& code);

    static void ResetForNewRun();
};

// `text` with "{0}", "{1}"... replaced by the arguments (a translation may move them around).
std::string FillArguments(const std::string& text, const std::vector<std::string>& arguments);

}  // namespace game

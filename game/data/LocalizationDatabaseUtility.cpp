/*
 * Turns text keys into the player's language by looking up rows of the Localization table held in
 * memory. Setup settles the language once the database is open; after that a lookup goes through
 * FindRow, which loads the whole table on the first miss, and then picks the column of the
 * language. An empty cell counts as a missing translation and sends the lookup on to the next
 * fallback. UpdateLocalization writes to the database and marks the cache stale, so the next miss
 * reads the new text.
 */
#include "game/data/LocalizationDatabaseUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextCap.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Font.h"
#include "game/core/PrefKeys.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LocalNumbers.h"

namespace game {
namespace {

using engine::Debug;

struct LanguageColumn {
    const char* code;
    const char* column;
};
// The column names drop the hyphen of the codes, which lets them stand unquoted in the SQL that
// UpdateLocalization builds. The schema DatabaseManager sets is built from this table as well, so
// a language added here needs its column in the shipped database.
constexpr std::array<LanguageColumn, 12> kLanguages = {{{"en", "en"},
                                                        {"zh-Hans", "zhHans"},
                                                        {"zh-Hant", "zhHant"},
                                                        {"fr", "fr"},
                                                        {"de", "de"},
                                                        {"it", "it"},
                                                        {"ja", "ja"},
                                                        {"ko", "ko"},
                                                        {"pt", "pt"},
                                                        {"ru", "ru"},
                                                        {"es", "es"},
                                                        {"sv", "sv"}}};

constexpr const char* kReadAll = "SELECT * FROM Localization";

std::string Lower(std::string text) {
    // The cast to unsigned char is required: tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A lookup that fails fails the same way for every label: one line says so.
std::set<std::string>& ReportedErrors() {
    static std::set<std::string> reported;
    return reported;
}

void ReportLookupError(const std::string& error) {
    if (ReportedErrors().insert(error).second)
        Debug::LogError("MySQL error: " + error + " (labels show their English defaults)");
}

// Asked for afresh on each lookup, because the database can be closed and set up again during the
// process.
SQLite::Database* LocalizationConnection() {
    DBInfo* db = DatabaseManager::LocalizationDB();
    return db ? db->connection.get() : nullptr;
}

// The table read once, in one statement, the first time a text is asked (every statement costs a
// look at the journal, and in the browser that is a slow file-system call): a label set every shot
// or a screen shown for the first time then reads no file. Only UpdateLocalization writes the
// table; it, and a database set up anew, make the next miss read the table again.
struct RowCache {
    // Used for comparison only, to notice that the rows came from another connection.
    const SQLite::Database* connection = nullptr;
    // While true, a key not in `rows` is known to be absent from the table, so repeated misses
    // cost no further read.
    bool complete = false;
    std::unordered_map<std::string, SqlRow> rows;
};

RowCache& Rows() {
    static RowCache cache;
    return cache;
}

// False when the table could not be read (reported; it is read again next time).
bool ReadAllRows(SQLite::Database* connection, RowCache& cache) {
    SqlResult result = RunSql(connection, kReadAll);
    // Checked before the old rows are cleared, so a failed read leaves the cached ones in use.
    if (!result.ok()) {
        ReportLookupError(result.error);
        return false;
    }
    cache.rows.clear();
    for (SqlRow& row : result.rows) {
        std::string key = row.Text("key");
        // try_emplace keeps the first row when a key occurs twice.
        cache.rows.try_emplace(std::move(key), std::move(row));
    }
    cache.complete = true;
    return true;
}

// The row of `key`, or null (a failed read is reported, and tried again next time); kept until the
// table is read again. Without a database (none set up, or it would not open, which is logged)
// every text is English.
const SqlRow* FindRow(const std::string& key) {
    SQLite::Database* connection = LocalizationConnection();
    if (!connection) return nullptr;
    RowCache& cache = Rows();
    // Rows from an earlier connection are dropped whole before the search.
    if (cache.connection != connection) cache = RowCache{connection, false, {}};
    auto known = cache.rows.find(key);
    if (known == cache.rows.end() && !cache.complete) {
        if (!ReadAllRows(connection, cache)) return nullptr;
        known = cache.rows.find(key);
    }
    // The pointer leads into the cache, so it must not be kept across a call that may reload the
    // table or erase the key.
    return known == cache.rows.end() ? nullptr : &known->second;
}

}  // namespace

const std::vector<std::string>& LocalizationDatabaseUtility::LanguageCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (const auto& language : kLanguages)
            out.emplace_back(language.code);
        return out;
    }();
    return codes;
}

bool LocalizationDatabaseUtility::IsLanguageCode(const std::string& code) {
    // An empty code has no column and so is no language code; Setup and ChooseLanguage rely on
    // that when nothing is forced.
    return !ColumnForCode(code).empty();
}

std::string LocalizationDatabaseUtility::ColumnForCode(const std::string& code) {
    for (const auto& language : kLanguages)
        if (code == language.code) return language.column;
    return {};
}

std::string LocalizationDatabaseUtility::LanguageCodeForLocale(const std::string& locale) {
    // "ll_RR.encoding@modifier", "ll-Script-RR" or "ll_Script_RR".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` makes even an empty name yield one empty part, so parts.front() below is valid.
    // "pt_BR.UTF-8" is first cut to "pt_BR" and then split into "pt" and "br".
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("_-", start);
        if (end == std::string::npos) end = name.size();
        parts.push_back(Lower(name.substr(start, end - start)));
        start = end + 1;
    }
    const std::string& lang = parts.front();
    if (lang == "zh") {
        auto has = [&](const char* part) {
            return std::find(parts.begin() + 1, parts.end(), part) != parts.end();
        };
        // An explicit script is tested before the region, so "zh_Hans_HK" gives zh-Hans while
        // "zh_HK" gives zh-Hant. A bare "zh" ends up as zh-Hans.
        if (has("hant")) return "zh-Hant";
        if (has("hans")) return "zh-Hans";
        if (has("tw") || has("hk") || has("mo")) return "zh-Hant";
        return "zh-Hans";
    }
    // Regions are ignored here: "pt_BR" and "pt_PT" both give "pt", while "C" falls through to
    // English.
    if (lang != "en" && lang.size() == 2 && IsLanguageCode(lang)) return lang;
    return "en";
}

std::string LocalizationDatabaseUtility::GetCurrentDeviceLanguageCode() {
    return LanguageCodeForLocale(engine::AppInfo::systemLocale());
}

std::string LocalizationDatabaseUtility::ChosenLanguage() {
    const std::string chosen =
        engine::Engine::FindOrFallback<engine::Preferences>().GetString(PrefKeys::kLanguage, "");
    // An empty result tells the caller to follow the device. An unknown stored code gives the same
    // result with a warning, and the preference itself is left alone.
    if (chosen.empty() || IsLanguageCode(chosen)) return chosen;
    Debug::LogWarning("Localization: the chosen language \"" + chosen +
                      "\" is not one the game speaks; the device's language is used");
    return {};
}

bool LocalizationDatabaseUtility::ChooseLanguage(const std::string& code) {
    if (!code.empty() && !IsLanguageCode(code)) {
        Debug::LogWarning("Localization: no language \"" + code + "\" to choose");
        return false;
    }
    engine::Preferences& prefs = engine::Engine::FindOrFallback<engine::Preferences>();
    prefs.SetString(PrefKeys::kLanguage, code);
    prefs.Save();
    // A valid forced language keeps winning for this run; the choice is then only stored. The row
    // cache can stay either way, since each row holds every language's column.
    if (!IsLanguageCode(forcedLanguage)) {
        language = code.empty() ? GetCurrentDeviceLanguageCode() : code;
        engine::Font::SetDefaultHanScript(engine::Font::HanScriptForLanguage(language));
    }
    return true;
}

void LocalizationDatabaseUtility::Setup() {
    if (!forcedLanguage.empty() && !IsLanguageCode(forcedLanguage))
        Debug::LogWarning("Localization: no language \"" + forcedLanguage +
                          "\", the player's or the device's language is used");
    const std::string chosen = ChosenLanguage();
    language = IsLanguageCode(forcedLanguage) ? forcedLanguage
               : !chosen.empty()              ? chosen
                                              : GetCurrentDeviceLanguageCode();
    engine::Font::SetDefaultHanScript(engine::Font::HanScriptForLanguage(language));
    // Setup follows the opening of the database, so rows from before it are dropped and the first
    // lookup reads the table again.
    Rows() = RowCache{};
    Debug::Log("Localization language: " + language);
}

std::string LocalizationDatabaseUtility::GetLocalizedValue(
    const std::string& key, const std::optional<std::string>& defaultEnglish) {
    if (key.empty()) {
        Debug::Log("LocalizationManager GetLocalizedValue empty key");
        return {};
    }
    // A default that is present but empty is returned as it is; the "!key!" marker appears only
    // when no default was given.
    const std::string fallback = defaultEnglish ? *defaultEnglish : "!" + key + "!";
    const SqlRow* row = FindRow(key);
    if (!row) return fallback;
    const std::string column = ColumnForCode(language);
    std::string cell = column.empty() ? std::string() : row->Text(column);
    if (cell.empty()) cell = row->Text("en");
    if (cell.empty()) return fallback;
    // The cut is made on this copy, so the cached row keeps its full text.
    engine::CapTextLogged(cell, kMaxTextBytes,
                          "Localization \"" + engine::ShortForLog(key, 40) + "\"");
    return cell;
}

// Gives the raw cell without any fallback or log line, which lets GetPluralValue try its
// candidates in its own order.
std::string LocalizationDatabaseUtility::CellOf(const std::string& key, const std::string& code) {
    const std::string column = ColumnForCode(code);
    if (column.empty()) return {};
    const SqlRow* row = FindRow(key);
    return row ? row->Text(column) : std::string();
}

std::string LocalizationDatabaseUtility::GetPluralValue(
    const std::string& key, long long count, const std::optional<std::string>& defaultEnglish) {
    // For key "Moves" and count 22 in Russian the tries are "Moves.few", "Moves.other" and "Moves"
    // in the Russian column, then "Moves.other" in the English one, then the default.
    const std::string form = PluralFormName(PluralFormFor(language, count));
    std::string text = CellOf(key + "." + form, language);
    if (text.empty()) text = CellOf(key + ".other", language);
    if (text.empty()) text = CellOf(key, language);  // a word the same for every count
    // The form is worked out again by English rules because the languages can disagree: 0 is "one"
    // in French but "other" in English.
    if (text.empty()) {
        // English's own forms, else the default.
        text = CellOf(key + "." + PluralFormName(PluralFormFor("en", count)), "en");
        if (text.empty()) text = defaultEnglish ? *defaultEnglish : "!" + key + "!";
    }
    return FillArguments(text, {GroupDigits(count, language)});
}

void LocalizationDatabaseUtility::UpdateLocalization(const std::string& key,
                                                     const std::string& language,
                                                     const std::string& val) {
    DBInfo* db = DatabaseManager::LocalizationDB();
    if (!db) {
        Debug::LogError("MySQL error: the localization database is not set up");
        return;
    }
    // A new row starts with every text empty, which lookups treat as untranslated, and the UPDATE
    // below then fills the one cell. The values are bound by position, so they must be added in
    // the same order as the columns: key, languages, description.
    if (!FindRow(key)) {
        std::string columns = "\"key\"", marks = "?";
        std::vector<SqlValue> values = {key};
        for (const auto& l : kLanguages) {
            columns += std::string(", ") + l.column;
            marks += ", ?";
            values.emplace_back(std::string());
        }
        columns += ", description";
        marks += ", ?";
        values.emplace_back(std::string());
        db->ExecuteNonQuery("INSERT INTO Localization (" + columns + ") VALUES (" + marks + ")",
                            values);
    }
    // Only a known column name ever enters the statement; the value and key are bound.
    const std::string column = language == "description" ? "description" : ColumnForCode(language);
    const std::string query = "UPDATE Localization SET " + column + " = ? WHERE \"key\" = ?";
    Debug::Log("query:" + query);
    db->ExecuteNonQuery(query, {val, key});
    // Both steps are needed. With the old row left in place it would go on being served; with
    // `complete` still true the erased key would pass for absent. Other cached rows remain usable
    // until a miss reloads the table.
    Rows().rows.erase(key);
    Rows().complete = false;
}

void LocalizationDatabaseUtility::ResetForNewRun() {
    language = "en";
    // Clearing this lets the next run report an error the previous one already logged.
    // forcedLanguage keeps its value.
    ReportedErrors().clear();
    Rows() = RowCache{};
    engine::Font::SetDefaultHanScript(engine::HanScript::Simplified);
}

std::string FillArguments(const std::string& text, const std::vector<std::string>& arguments) {
    std::string out = text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so an argument that contains its own mark
        // cannot make the loop run forever. A mark with no matching argument stays in the text.
        for (std::size_t at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + arguments[i].size())) {
            out.replace(at, mark.size(), arguments[i]);
        }
    }
    return out;
}

}  // namespace game

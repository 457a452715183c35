/*
 * Checks how texts are looked up, counted, filled, capitalised and cut, against a small table
 * whose cells can be told apart at a glance. The database cases run on a started engine holding
 * that table: they set the static L::language, call a getter and compare the string it returns.
 * That language, the forced language and the environment variables are shared state, so a step
 * sets what it depends on before the call, and Setup() has to run again before a new forced or
 * chosen language counts. The cases for digit grouping, plural forms, argument filling and
 * capitals call plain functions and need no engine.
 */
#include <cstdlib>

#include "DataFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/PrefKeys.h"
#include "game/data/LocalNumbers.h"
#include "game/data/LocalizedText.h"
#include "game/data/UpperCase.h"

using namespace game;
using namespace game::testing;
using L = LocalizationDatabaseUtility;

namespace {

// Every language's cell names its column, so a lookup shows which column it read.
constexpr const char* kRows =
    "Greeting\ten\tzhHans\tzhHant\tfr\tde\tit\tja\tko\tpt\tru\tes\tsv\tnote\n"
    "OnlyEnglish\tHello\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "Nothing\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "Level\tLevel {0}\t第{0}关\t第{0}關\tNiveau {0}\tLevel {0}\tLivello {0}\tレベル{0}\t레벨 {0}\t"
    "Nível {0}\tУровень {0}\tNivel {0}\tNivå {0}\t\n"
    // A count's rows, one per plural form; Swedish has none, German no "other".
    "Balls.one\t{0} ball\t\t\t{0} balle\t{0} Ball\t\t\t\t{0} bola\t{0} шар\t\t\t\n"
    "Balls.few\t\t\t\t\t\t\t\t\t\t{0} шара\t\t\t\n"
    "Balls.many\t\t\t\t{0} de balles\t\t\t\t\t\t{0} шаров\t\t\t\n"
    "Balls.other\t{0} balls\t{0}个球\t\t{0} balles\t\t\t{0}個\t\t{0} bolas\t{0} шара\t\t\t\n";

// The rows are shipped before Start(), so the engine comes up with this table and each test can
// query it at once. A test that needs another row adds it through UpdateLocalization.
struct LocalizationTest : DataFixture {
    void SetUp() override {
        DataFixture::SetUp();
        Ship(kRows);
        Start();
    }
    // The cells of one row, by column.
    std::map<std::string, std::string> RowOf(const std::string& key) {
        // The column name is quoted because KEY is a word of SQL's own grammar; the value is
        // bound, so a key may hold any character.
        SqlResult result =
            RunSql(Db().connection.get(), "SELECT * FROM Localization WHERE \"key\" = ?", {key});
        std::map<std::string, std::string> cells;
        // A key without a row gives an empty map, which lets a caller tell a missing row from one
        // whose cells are all empty. Should several rows share the key, the first is read.
        if (!result.rows.empty())
            for (const auto& [name, value] : result.rows[0].cells)
                cells[name] = result.rows[0].Text(name);
        return cells;
    }
};

// Sets an environment variable for the length of a scope and puts the earlier state back at its
// end; a null value removes the variable instead. Guards on the same name may be nested, because
// locals are destroyed in reverse order and so each restores what it found.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since the pointer from getenv may no longer
        // be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // The optional keeps "was not set" apart from "was set to nothing": the first is restored
        // by removing the variable, the second by setting it to an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Borrowed, not copied: the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(LocalizationTest, EveryLanguageReadsItsOwnColumn) {
    for (const std::string& code : L::LanguageCodes()) {
        L::language = code;
        EXPECT_EQ(L::GetLocalizedValue("Greeting", "x"), L::ColumnForCode(code)) << code;
    }
    // Without the count, an empty language list would let the loop above pass without checking
    // anything.
    EXPECT_EQ(L::LanguageCodes().size(), 12u);
    L::language = "xx";
    EXPECT_EQ(L::GetLocalizedValue("Greeting", "x"), "en") << "no column: the English cell";
}

// A count picks its language's form; a missing form falls to the language's "other", then to
// English; the number is grouped the language's way.
TEST_F(LocalizationTest, CountsTakeTheirLanguagesPluralForm) {
    // Russian goes by the last digits: 1 and 21 take "one", 2 and 22 take "few", but 11 and 112
    // take "many", as 5 and 0 do. French and Portuguese count 0 as "one", English does not, and
    // French has a separate form for a million. Swedish 5000 shows that word and number are
    // settled apart: the word falls back to English "balls", while the digits keep the Swedish
    // separator.
    const struct {
        const char* language;
        long long count;
        const char* shown;
    } cases[] = {
        {"en", 1, "1 ball"},
        {"en", 0, "0 balls"},
        {"en", 1234, "1,234 balls"},
        {"fr", 0, "0 balle"},
        {"fr", 1, "1 balle"},
        {"fr", 2, "2 balles"},
        {"fr", 1000000, "1\u202F000\u202F000 de balles"},
        {"ru", 1, "1 шар"},
        {"ru", 2, "2 шара"},
        {"ru", 5, "5 шаров"},
        {"ru", 11, "11 шаров"},
        {"ru", 21, "21 шар"},
        {"ru", 22, "22 шара"},
        {"ru", 112, "112 шаров"},
        {"ru", 0, "0 шаров"},
        {"ja", 1, "1個"},
        {"zh-Hans", 2, "2个球"},
        {"pt", 0, "0 bola"},
        {"pt", 3, "3 bolas"},
        {"de", 1, "1 Ball"},
        {"de", 2, "2 balls"},  // no German "other": English's
        {"sv", 5000, "5\u00A0000 balls"},
    };
    for (const auto& c : cases) {
        L::language = c.language;
        EXPECT_EQ(L::GetPluralValue("Balls", c.count, "x"), c.shown)
            << c.language << " " << c.count;
    }
    L::language = "en";
    // With no plural row at all the caller's default is used, and the number is still filled into
    // it. With no default either, the key comes back between exclamation marks, so the gap shows
    // on screen.
    EXPECT_EQ(L::GetPluralValue("Missing", 2, "Default {0}"), "Default 2");
    EXPECT_EQ(L::GetPluralValue("Missing", 2, std::nullopt), "!Missing!");
}

TEST(LocalNumbersTest, EachLanguageGroupsDigitsItsOwnWay) {
    // The edges matter as much as the separators: 999 gets none, 0 stays one digit, and the minus
    // sign is not counted as a digit, so -1234 becomes "-1.234". Spanish leaves 1234 whole but
    // groups 35286. The spaces used for French, Russian and Swedish are no-break spaces, so a line
    // can't wrap inside a number.
    const struct {
        const char* language;
        long long value;
        const char* shown;
    } cases[] = {
        {"en", 35286, "35,286"},
        {"en", 999, "999"},
        {"en", 1234567, "1,234,567"},
        {"de", 35286, "35.286"},
        {"it", 35286, "35.286"},
        {"pt", 35286, "35.286"},
        {"es", 35286, "35.286"},
        {"es", 1234, "1234"},  // four digits stay whole
        {"fr", 35286, "35\u202F286"},
        {"ru", 35286, "35\u00A0286"},
        {"sv", 1234567, "1\u00A0234\u00A0567"},
        {"ja", 35286, "35,286"},
        {"zh-Hant", 35286, "35,286"},
        {"ko", 0, "0"},
        {"de", -1234, "-1.234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupDigits(c.value, c.language), c.shown) << c.language << " " << c.value;
}

TEST(LocalNumbersTest, EveryLanguageHasOtherAndEveryCountAFormItHas) {
    for (const std::string& code : L::LanguageCodes()) {
        const std::vector<PluralForm> forms = PluralFormsOf(code);
        // Other has to close each list because it is the form a lookup turns to when the count's
        // own form has no text.
        EXPECT_EQ(forms.back(), PluralForm::Other) << code;
        // The list of forms and the choice of a form are two functions that must agree. A form
        // chosen for a count but absent from the list would go unnoticed by the checks on the
        // shipped table, which ask for rows by the list.
        for (long long count : PluralSampleCounts())
            EXPECT_NE(std::find(forms.begin(), forms.end(), PluralFormFor(code, count)),
                      forms.end())
                << code << " " << count;
    }
    // Russian has one, few, many and other; Japanese has other alone, whatever the count.
    EXPECT_EQ(PluralFormsOf("ru").size(), 4u);
    EXPECT_EQ(PluralFormsOf("ja").size(), 1u);
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheDefault) {
    // Three kinds of gap are told apart here: "OnlyEnglish" has a row with an empty German cell,
    // "Nothing" has a row with no text at all, and "Missing" has no row. An empty cell counts as
    // no translation, so the first reads English and the other two the default.
    L::language = "de";
    EXPECT_EQ(L::GetLocalizedValue("OnlyEnglish", "Default"), "Hello");
    EXPECT_EQ(L::GetLocalizedValue("Nothing", "Default"), "Default");
    EXPECT_EQ(L::GetLocalizedValue("Missing", "Default"), "Default");
    EXPECT_EQ(L::GetLocalizedValue("Missing"), "!Missing!");
    // An empty default is still a default and is returned as it is; the marked key appears when no
    // default is passed.
    EXPECT_EQ(L::GetLocalizedValue("Missing", ""), "");
    engine::LogCapture log;
    // An empty key is answered with an empty string even though a default is given, and leaves a
    // line in the log.
    EXPECT_EQ(L::GetLocalizedValue("", "Default"), "");
    EXPECT_TRUE(log.Contains("LocalizationManager GetLocalizedValue empty key"));
}

TEST_F(LocalizationTest, UpdateAddsTheRowAndBindsEveryValue) {
    engine::LogCapture log;
    // "Fresh" is not among the shipped rows, so this one call has to create the row and then fill
    // the French cell.
    L::UpdateLocalization("Fresh", "fr", "l'été \"chaud\"");
    // The column name is part of the statement, since SQL can't bind a name, while text and key go
    // in as bound values. That is why the quotes in the text need no escaping.
    EXPECT_TRUE(log.Contains("query:UPDATE Localization SET fr = ? WHERE \"key\" = ?"));
    auto row = RowOf("Fresh");
    // Fourteen cells are the key, the twelve languages and the description. The size is asserted
    // first because an empty map would make the loop below pass without a check.
    ASSERT_EQ(row.size(), 14u);
    for (const auto& [column, value] : row) {
        if (column == "key")
            EXPECT_EQ(value, "Fresh");
        else if (column == "fr")
            EXPECT_EQ(value, "l'été \"chaud\"") << "quotes are stored unchanged";
        else
            EXPECT_EQ(value, "") << column;
    }
    // The second argument may also name the description column, which is no language.
    L::UpdateLocalization("Fresh", "description", "a note");
    EXPECT_EQ(RowOf("Fresh")["description"], "a note");
    // A text read once is read again after it changes, not kept from before.
    L::language = "fr";
    EXPECT_EQ(L::GetLocalizedValue("Fresh", "x"), "l'été \"chaud\"");
    L::UpdateLocalization("Fresh", "fr", "l'hiver");
    EXPECT_EQ(L::GetLocalizedValue("Fresh", "x"), "l'hiver");
    L::language = "en";

    // A language without a column fails the statement; it never becomes part of it.
    log.Clear();
    L::UpdateLocalization("Fresh", "de = 'x'; DROP TABLE Localization; --", "boom");
    EXPECT_TRUE(log.Contains("MySQL error: "));
    // The rejected name stays out of the log as well, both in the query line and in the error.
    EXPECT_FALSE(log.Contains("DROP"));
    EXPECT_EQ(RowOf("Fresh")["de"], "");
    L::language = "de";
    EXPECT_EQ(L::GetLocalizedValue("Greeting", "x"), "de") << "the table is still there";
}

TEST_F(LocalizationTest, DeviceLocalesMapToTheGamesLanguages) {
    // A script in the locale outweighs its region: zh_HK is Traditional, but zh-Hans-HK is
    // Simplified, and zh alone is Simplified. Underscore and hyphen both separate the parts, and
    // an encoding after the dot or a modifier after the at sign is ignored. The language part must
    // match as a whole, so "svx" is not taken for "sv"; what the game has no language for becomes
    // English.
    const std::vector<std::pair<const char*, const char*>> cases = {{"zh_TW.UTF-8", "zh-Hant"},
                                                                    {"zh_HK", "zh-Hant"},
                                                                    {"zh_MO.UTF-8", "zh-Hant"},
                                                                    {"zh-Hant", "zh-Hant"},
                                                                    {"zh_Hant_SG", "zh-Hant"},
                                                                    {"zh_CN.UTF-8", "zh-Hans"},
                                                                    {"zh_SG", "zh-Hans"},
                                                                    {"zh", "zh-Hans"},
                                                                    {"zh-Hans-HK", "zh-Hans"},
                                                                    {"ja_JP.UTF-8", "ja"},
                                                                    {"ko_KR.eucKR", "ko"},
                                                                    {"pt_BR.UTF-8", "pt"},
                                                                    {"de_DE@euro", "de"},
                                                                    {"sv_SE", "sv"},
                                                                    {"ru_RU.KOI8-R", "ru"},
                                                                    {"fr_CA", "fr"},
                                                                    {"es_MX", "es"},
                                                                    {"it_IT", "it"},
                                                                    {"nb_NO.UTF-8", "en"},
                                                                    {"en_GB.UTF-8", "en"},
                                                                    {"C", "en"},
                                                                    {"POSIX", "en"},
                                                                    {"C.UTF-8", "en"},
                                                                    {"", "en"},
                                                                    {"tr_TR", "en"},
                                                                    {"svx", "en"}};
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(L::LanguageCodeForLocale(locale), code) << locale;

    // LC_ALL is removed first, because a value inherited from the machine running the test would
    // win over both others.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "zh_TW.UTF-8"), lang("LANG", "ru_RU");
    EXPECT_EQ(L::GetCurrentDeviceLanguageCode(), "zh-Hant") << "LC_MESSAGES before LANG";
    // This second guard on LC_ALL remembers that it was unset. It is destroyed first, so the outer
    // guard still gets to restore the value from before the test.
    ScopedEnv allSet("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(L::GetCurrentDeviceLanguageCode(), "ja") << "LC_ALL before both";
}

TEST_F(LocalizationTest, AForcedLanguageWinsOverTheDeviceAndSetsTheHanForms) {
    // The device speaks a language no other step here forces or chooses, so a result of "sv" can
    // have come from the device alone.
    ScopedEnv all("LC_ALL", "sv_SE.UTF-8");
    L::forcedLanguage = "ja";
    L::Setup();
    EXPECT_EQ(L::language, "ja");
    // Japanese and Chinese share code points for characters they draw differently, so the font has
    // to be told which shapes to use when the language changes.
    EXPECT_EQ(engine::Font::defaultHanScript(), engine::HanScript::Japanese);
    L::forcedLanguage = "zh-Hant";
    L::Setup();
    EXPECT_EQ(engine::Font::defaultHanScript(), engine::HanScript::Traditional);
    engine::LogCapture log;
    L::forcedLanguage = "klingon";
    L::Setup();
    EXPECT_EQ(L::language, "sv");
    EXPECT_TRUE(log.Contains("Localization: no language \"klingon\""));

    // The player's choice stands between the two; a stored code the game lacks is passed over.
    ASSERT_TRUE(L::ChooseLanguage("fr"));
    // The forced language is still "klingon" here. It is passed over again, which leaves the
    // player's "fr" to win over the device's "sv".
    L::Setup();
    EXPECT_EQ(L::language, "fr");
    L::forcedLanguage = "ja";
    L::Setup();
    EXPECT_EQ(L::language, "ja");
    EXPECT_FALSE(L::ChooseLanguage("xx"));
    // ChooseLanguage refuses an unknown code, so "xx" is written straight into the preferences to
    // stand for a choice the game no longer knows.
    engine::Engine::FindOrFallback<engine::Preferences>().SetString(PrefKeys::kLanguage, "xx");
    // The forced "ja" would otherwise win and the stored code would not decide anything.
    L::forcedLanguage.clear();
    L::Setup();
    EXPECT_EQ(L::language, "sv");
    EXPECT_TRUE(log.Contains("the chosen language \"xx\""));
    // Unlike "xx", an empty code is accepted.
    ASSERT_TRUE(L::ChooseLanguage(""));
}

TEST_F(LocalizationTest, LabelsTranslateWhenTheyStartAndTakeTheirArguments) {
    // The language has to be set before the first frame, as that is when the labels look up their
    // text.
    L::language = "ru";
    engine::Scene& scene = *engine->scenes().activeScene();
    engine::Canvas* canvas = engine::ui::CreateCanvas(scene, "Canvas");
    engine::Text* title = engine::ui::CreateText(canvas->gameObject(), "Title", {}, "?");
    engine::Text* level = engine::ui::CreateText(canvas->gameObject(), "Level", {}, "?");
    // Attach returns the component, so the arguments can be set before it starts. Until then the
    // label shows the English text given here, already in capitals but with its mark unfilled.
    LocalizedText::Attach(title, "Level", "Level {0}", true)->arguments = {"7"};
    LocalizedText* levelText = LocalizedText::Attach(level, "Missing", "Level {0} of {1}");
    EXPECT_EQ(title->text(), "LEVEL {0}") << "English until it starts";
    engine->RunFrame();
    EXPECT_EQ(title->text(), "УРОВЕНЬ 7");
    // On a label that has started, SetArguments changes the text at once, with no further frame.
    // "Missing" has no row, so the English text passed to Attach is what gets filled.
    levelText->SetArguments({"3", "30"});
    EXPECT_EQ(level->text(), "Level 3 of 30");
}

TEST(FillArgumentsTest, ReplacesEveryMarkWhereverTheTranslationPutsIt) {
    // A mark's number is an index into the values, counted from zero: {1} is "b" both times it
    // occurs, and {0} is "a".
    EXPECT_EQ(FillArguments("{1} / {0} ({1})", {"a", "b"}), "b / a (b)");
    EXPECT_EQ(FillArguments("{0}", {"{0}{0}"}), "{0}{0}") << "a value is not filled again";
    // A mark with no value at its index stays as written.
    EXPECT_EQ(FillArguments("no marks {2}", {"a"}), "no marks {2}");
}

TEST(UpperCaseTest, CapitalsInEveryScriptOfTheGame) {
    // Capitals are not a swap of one character for another: "ß" becomes two letters, and "ı"
    // shrinks from two bytes to one. Both small sigmas share one capital. Chinese, Japanese and
    // Korean have no case and pass through, and so does everything between angle brackets, because
    // the tags are for the text renderer to read.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Continue", "CONTINUE"},
        {"Nouvelle zone débloquée", "NOUVELLE ZONE DÉBLOQUÉE"},
        {"Straße", "STRASSE"},
        {"Fortsätt, åöü", "FORTSÄTT, ÅÖÜ"},
        {"Nível, ação, ñ, ÿ", "NÍVEL, AÇÃO, Ñ, Ÿ"},
        {"œuvre, ł, ž, ı, ğ", "ŒUVRE, Ł, Ž, I, Ğ"},
        {"Далее, ёлка, щ", "ДАЛЕЕ, ЁЛКА, Щ"},
        {"λογος σ ς", "ΛΟΓΟΣ Σ Σ"},
        {"新エリア解放 새 지역 繼續", "新エリア解放 새 지역 繼續"},
        {"<color=#ffd21f>a</color>b<br>c", "<color=#ffd21f>A</color>B<br>C"},
        {"", ""}};
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(ToUpperText(text), upper) << text;
}

// Over-long texts are cut where they are read, with one line each: no label ever lays out a
// megabyte.
TEST_F(LocalizationTest, AnOverLongTranslationIsCutWhereItIsRead) {
    // The whole megabyte is stored: the log line checked below gives its full length of 1048576
    // bytes, which is 1 << 20, at the time of reading.
    L::UpdateLocalization("Huge", "en", std::string(1 << 20, 'w'));
    engine::LogCapture log;
    EXPECT_EQ(L::GetLocalizedValue("Huge", "x"), std::string(L::kMaxTextBytes, 'w'));
    // The capture starts after the write, so the single line belongs to the read.
    EXPECT_EQ(log.Count("Localization \"Huge\": a text of 1048576 bytes, cut to 2048"), 1);
}

// Every text of the game, in every language, drawn with the game's fonts in the label it is
// shown in: it must fit the label and every character must have a glyph.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/BoxCollector.h"
#include "game/data/LocalNumbers.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/LocalizedText.h"
#include "game/data/UpperCase.h"
#include "game/popups/NewAreaAnnouncer.h"
#include "game/popups/NewAreaPopup.h"
#include "game/popups/PopupManager.h"
#include "game/popups/PurchaseConfirmPopup.h"
#include "game/ui/GameScreen.h"

using namespace game;
using namespace game::testing;
using L = LocalizationDatabaseUtility;

namespace {

// The widest level number a player meets.
constexpr const char* kWideNumber = "888";

// Names a label in a failure message by walking up through its parents and putting each name in
// front, as in "[ru] Canvas/Title".
std::string Where(const engine::Component& c, const std::string& language) {
    std::string path = c.gameObject()->name();
    for (auto* t = c.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return "[" + language + "] " + path;
}

// The label's text fits its rectangle, at no less than the smallest size it may shrink to.
void ExpectFits(engine::Text& label, int smallestSize, const std::string& where) {
    // The layout gives both the characters the font can't draw and the place of each glyph, which
    // the check for cut glyphs reads further down.
    const engine::TextLayoutResult& laid = label.layout(1);
    EXPECT_EQ(laid.missingGlyphs, 0) << where << ": \"" << label.text() << "\"";
    engine::RectTransform* rect = label.rectTransform();
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining labels
    // are still checked.
    ASSERT_NE(rect, nullptr) << where;
    // Half a pixel is allowed for rounding in the measured width.
    EXPECT_LE(label.preferredWidth(), rect->width() + 0.5f)
        << where << ": \"" << label.text() << "\" at " << label.fontSize << " px";
    // Nothing drawn outside the rectangle, where a mask or the screen's edge would cut it.
    const engine::Vector2 box = rect->rect().size();
    // The width alone says nothing about height or about where the text sits, so each glyph's box
    // is compared with the rectangle, with one unit of slack. In a box 200 wide a glyph ending at
    // 200.8 passes and one ending at 201.5 is counted.
    int cut = 0;
    for (const engine::LaidGlyph& glyph : laid.glyphs)
        if (glyph.min.x < -1 || glyph.min.y < -1 || glyph.max.x > box.x + 1 ||
            glyph.max.y > box.y + 1)
            ++cut;
    EXPECT_EQ(cut, 0) << where << ": \"" << label.text() << "\" is cut at the edge";
    // A label may shrink its text to make it fit; one that had to go below the limit is too small
    // to read and fails here.
    EXPECT_GE(label.fontSize, smallestSize) << where;
}

// Runs each test once per language code. The harness takes its language from a static, so TearDown
// sets it back to English for the tests that follow; it runs even when an ASSERT has ended the
// test early.
struct TextFitTest : ::testing::TestWithParam<std::string> {
    void TearDown() override { GameHarness::language = "en"; }
};

}  // namespace

TEST_P(TextFitTest, EveryLabelFitsInEveryLanguage) {
    const std::string language = GetParam();
    // Set before the harness is built, because the game chooses its language while starting; the
    // ASSERT below confirms that it took this one.
    GameHarness::language = language;
    GameHarness game;
    ASSERT_EQ(L::language, language);

    // The popups' labels live in their templates until shown: show each once.
    PopupManager* popups = PopupManager::Instance.Get();
    ASSERT_NE(popups, nullptr);
    // The popups are kept because their area titles are checked separately, after the labels with
    // keys.
    std::vector<NewAreaPopup*> areas;
    for (int area = 0; area < NewAreaAnnouncer::kNamedAreas; ++area)
        areas.push_back(static_cast<NewAreaPopup*>(
            popups->GetPopup<NewAreaPopup>()->ShowPopup({area, NewAreaAnnouncer::AreaName(area)})));
    // The empty strings and the null callback are enough here: the popup is opened for its fixed
    // labels, and nothing presses its buttons.
    popups->GetPopup<PurchaseConfirmPopup>()->ShowPopup({"", "", "", nullptr});
    // A label translates itself when it starts, so the popups just shown need one frame before
    // their texts can be measured.
    game.RunFrames(1);

    engine::Scene* scene = game.engine().scenes().activeScene();
    std::vector<LocalizedText*> labels = scene->FindObjectsOfType<LocalizedText>(true);
    // Labels can live in either scene, so those of the persistent scene are added to the active
    // scene's.
    for (LocalizedText* t :
         game.engine().scenes().persistentScene()->FindObjectsOfType<LocalizedText>(true))
        labels.push_back(t);
    std::set<std::string> keys;
    for (LocalizedText* localized : labels) {
        const std::string where = Where(*localized, language);
        keys.insert(localized->key);
        engine::Text* label = localized->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << where;
        // The limit comes from the size the label was authored with, since its present size may
        // already be reduced. It is rounded up: an authored 25 with a scale of 0.7 gives 17.5, so
        // at least 18.
        const int smallest =
            int(std::ceil(localized->authoredFontSize() * localized->minFontScale));
        if (localized->count) {
            // A count's word: every plural form the language has must fit.
            const long long shown = *localized->count;
            // The samples stand for the language's plural forms, so the widest word is measured
            // and not just the one that the current count picks.
            for (long long count : PluralSampleCounts()) {
                // With no default, a lookup that finds nothing returns the key between exclamation
                // marks, which is what this compares against.
                EXPECT_NE(L::GetPluralValue(localized->key, count, std::nullopt),
                          "!" + localized->key + "!")
                    << where << ": no plural rows for \"" << localized->key << "\"";
                localized->SetCount(count);
                ExpectFits(*label, smallest, where + " (" + std::to_string(count) + ")");
            }
            // Puts the count back, so that the label ends as the game had set it.
            localized->SetCount(shown);
            // A count's key has no row of its own, only rows such as "Moves.one", so the plain
            // lookup below would report it as missing.
            continue;
        }
        EXPECT_NE(L::GetLocalizedValue(localized->key), "!" + localized->key + "!")
            << where << ": no row for \"" << localized->key << "\"";
        // The widest number goes in just where the text asks for one. Other labels keep the
        // arguments they have.
        if (L::GetLocalizedValue(localized->key, "").find("{0}") != std::string::npos)
            localized->arguments = {kWideNumber};
        // The arguments were assigned directly and not through SetArguments, so the label has to
        // be told to build its text again.
        localized->Apply();
        // A brace still in the text is a mark that no argument filled.
        EXPECT_EQ(label->text().find("{"), std::string::npos) << where << ": " << label->text();
        ExpectFits(*label, smallest, where);
    }
    // The loop above checks whatever labels it finds. This list makes sure that it met the
    // important ones, since a label that was never created would otherwise pass unseen.
    for (const char* key :
         {"Tagline", "Play", "BlitzNotice", "AimHint", "Moves", "LevelNumber", "LevelCompleted",
          "EveryBoxFull", "NoMoreMoves", "BoxesNotFull", "TryAgain", "TapToContinue",
          "NewAreaUnlocked", "Continue", "Cancel", "Buy"})
        EXPECT_TRUE(keys.count(key)) << "no label shows \"" << key << "\"";

    for (NewAreaPopup* popup : areas) {
        ASSERT_NE(popup, nullptr);
        // The limit is worked out from the popup's own title size: 42 gives 25.2, so the title may
        // shrink to 26.
        ExpectFits(*popup->areaTitleLabel, int(std::ceil(popup->areaTitleFontSize * 0.6f)),
                   Where(*popup->areaTitleLabel, language));
    }

    // The box labels show the count collected of the amount, with a tick when full.
    int boxLabels = 0;
    for (engine::Text* label : scene->FindObjectsOfType<engine::Text>(true)) {
        if (label->gameObject()->name() != "Count") continue;
        // The parent is tested first because a label at the root has none. The rfind from position
        // 0 asks whether the parent's name begins with "BoxLabel", so a numbered name matches too.
        if (!label->transform()->parent() ||
            label->transform()->parent()->gameObject()->name().rfind("BoxLabel", 0) != 0)
            continue;
        ++boxLabels;
        // An empty box and a full one are the two extremes: the full one has the most digits and
        // the tick as well.
        for (int collected : {0, 888}) {
            label->SetText(BoxCollector::CountLabel(collected, 888));
            EXPECT_EQ(label->layout(1).lineCount, 1) << Where(*label, language);
            EXPECT_EQ(label->layout(1).missingGlyphs, 0) << label->text();
            EXPECT_LE(label->preferredWidth(), label->rectTransform()->width() + 0.5f)
                << Where(*label, language) << ": " << label->text();
        }
    }
    // The boxes are found by name, so renaming an object would leave the loop with nothing to
    // check; this makes that fail.
    EXPECT_GT(boxLabels, 0);
}

// Every shipped level's title is translated and fits the title line under the level number.
TEST_P(TextFitTest, EveryLevelTitleIsTranslatedAndFits) {
    const std::string language = GetParam();
    GameHarness::language = language;
    GameHarness game;
    GameScreen* screen = GameScreen::Instance();
    ASSERT_NE(screen, nullptr);
    engine::Text* label = screen->levelTitleLabel.Get();
    ASSERT_NE(label, nullptr);
    const std::string folder = std::string(BALLFALL_SOURCE_DIR) + "/content/levels/";
    // The order file lists the level files by name. If either kind of file is missing or
    // malformed, parse throws and the test fails.
    const auto order = nlohmann::json::parse(std::ifstream(folder + "levels.json"));
    int titles = 0;
    for (const auto& file : order.at("levels")) {
        const auto level = nlohmann::json::parse(std::ifstream(folder + file.get<std::string>()));
        // A level without a title reads as an empty one and is left out of the count.
        const std::string title = level.value("title", "");
        if (title.empty()) continue;
        ++titles;
        // The key is the English title without its spaces: "First Steps" would look for
        // "LevelTitleFirstSteps". Changing a title in a level file therefore means changing its
        // row as well.
        std::string key = "LevelTitle" + title;
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        EXPECT_FALSE(L::GetLocalizedValue(key, "").empty()) << "no row \"" << key << "\"";
        label->SetText(LevelTitleText(title));
        EXPECT_EQ(label->layout(1).lineCount, 1) << label->text();
        // The label's present size is passed as the limit, so the title has to fit without any
        // shrinking.
        ExpectFits(*label, label->fontSize, Where(*label, language) + " " + title);
    }
    // Guards against an order file that has lost levels or titles, which would leave little to
    // check.
    EXPECT_GE(titles, 60);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(L::LanguageCodes()),
                         [](const auto& test) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the hyphen is dropped: "zh-Hans" becomes "zhHans".
                             std::string name = test.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// The shipped table is whole: every key in every language, with the same numbers to fill in.
TEST(ShippedTextsTest, EveryKeyIsTranslatedIntoEveryLanguage) {
    // Reads the shipped database directly and not through the game's lookup, whose fallback to
    // English would hide an empty cell.
    SQLite::Database db(std::string(BALLFALL_SOURCE_DIR) + "/content/databases/LocalizationDB.db");
    SQLite::Statement rows(db, "SELECT * FROM Localization");
    int count = 0;
    const std::regex mark("\\{\\d\\}");
    std::set<std::string> keys;
    while (rows.executeStep()) {
        ++count;
        const std::string key = rows.getColumn("key").getString();
        keys.insert(key);
        const std::string english = rows.getColumn("en").getString();
        // A set, because a translation may put the marks in another order or use one twice. It
        // must not lose one or add one of its own.
        std::set<std::string> marks(
            std::sregex_token_iterator(english.begin(), english.end(), mark),
            std::sregex_token_iterator());
        EXPECT_FALSE(rows.getColumn("description").getString().empty()) << key;
        // A plural row ("Moves.few") is filled exactly in the languages that have its form.
        const std::size_t dot = key.rfind('.');
        // "Moves.few" gives "few"; a key without a dot gives an empty form and is treated as an
        // ordinary text.
        const std::string form = dot == std::string::npos ? std::string() : key.substr(dot + 1);
        for (const std::string& code : L::LanguageCodes()) {
            const std::string text = rows.getColumn(L::ColumnForCode(code).c_str()).getString();
            if (!form.empty()) {
                bool has = false;
                for (PluralForm f : PluralFormsOf(code))
                    has = has || form == PluralFormName(f);
                // Wrong in both directions: Russian must fill "Moves.few", while Japanese must
                // leave it empty, since no count would ever read it. The marks are not compared
                // for plural rows.
                EXPECT_EQ(text.empty(), !has) << key << " in " << code << ": \"" << text << "\"";
                continue;
            }
            EXPECT_FALSE(text.empty()) << key << " in " << code;
            std::set<std::string> own(std::sregex_token_iterator(text.begin(), text.end(), mark),
                                      std::sregex_token_iterator());
            EXPECT_EQ(own, marks) << key << " in " << code;
        }
    }
    EXPECT_GT(count, 20);
    // Every count the game shows has a row for each form of each language.
    for (const char* base : {"Moves"})
        for (const std::string& code : L::LanguageCodes())
            for (PluralForm form : PluralFormsOf(code))
                EXPECT_TRUE(keys.count(std::string(base) + "." + PluralFormName(form)))
                    << base << " has no \"" << PluralFormName(form) << "\" row for " << code;
}

namespace {

// A tab-separated file of content/texts as rows of cells, comments left out, header first.
std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
    // A file that can't be opened gives no rows, which the size checks in the test below catch.
    std::ifstream in(std::string(BALLFALL_SOURCE_DIR) + "/content/texts/" + name);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        // The rest after the last tab is a cell too, even when empty: a line "a", tab, "b", tab
        // gives three cells. Rows thus keep the header's number of cells when their last columns
        // are blank.
        cells.push_back(line.substr(start));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The result is used as an index into a row. A name that is not in the header gives the header's
// size, one past the last cell, so callers must pass a column that exists.
std::size_t ColumnOf(const std::vector<std::string>& header, const std::string& name) {
    return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
}

}  // namespace

// One term per term per language: every text that names a term in English (a level, the
// moves, the lives, the boxes, retrying) uses the glossary's term for it in every language.
TEST(ShippedTextsTest, EveryTextUsesTheGlossarysTerms) {
    const auto glossary = ReadTable("glossary.tsv");
    const auto texts = ReadTable("localization.tsv");
    ASSERT_GT(glossary.size(), 1u);
    ASSERT_GT(texts.size(), 20u);
    const std::vector<std::string>& glossaryColumns = glossary.front();
    const std::vector<std::string>& columns = texts.front();
    std::map<std::string, std::string> englishOf;
    // The second column holds the English text. All rows are gathered first, because a plural row
    // may need an "other" row that stands further down the file.
    for (const auto& row : texts)
        if (row.size() > 1) englishOf[row[0]] = row[1];
    int totalUses = 0;
    for (std::size_t g = 1; g < glossary.size(); ++g) {
        const auto& term = glossary[g];
        ASSERT_EQ(term.size(), glossaryColumns.size()) << term.front();
        // The glossary's second column is a pattern for the English term and not the term itself,
        // so one entry can cover several spellings; case is ignored.
        const std::regex names(term[1], std::regex::icase);
        int uses = 0;
        for (std::size_t t = 1; t < texts.size(); ++t) {
            const auto& row = texts[t];
            ASSERT_EQ(row.size(), columns.size()) << row.front();
            // A plural row without an English form reads the English of its "other" row.
            std::string english = row[1];
            // "Moves.few" has no English of its own, so its terms are looked for in the English of
            // "Moves.other".
            if (english.empty() && row[0].find('.') != std::string::npos)
                english = englishOf[row[0].substr(0, row[0].rfind('.')) + ".other"];
            if (!std::regex_search(english, names)) continue;
            ++uses;
            for (const std::string& code : L::LanguageCodes()) {
                const std::string column = L::ColumnForCode(code);
                // Text and term are both put in capitals with the game's own function, which also
                // handles accented and Cyrillic letters, so case makes no difference.
                const std::string text = ToUpperText(row[ColumnOf(columns, column)]);
                // Empty cells are expected in plural rows whose form the language lacks; empty
                // cells elsewhere are caught by the test of the whole table.
                if (text.empty()) continue;
                const std::string forms = term[ColumnOf(glossaryColumns, column)];
                ASSERT_FALSE(forms.empty()) << term.front() << " has no term in " << code;
                bool used = false;
                // A term may list several accepted forms, and one of them is enough. With "coup |
                // coups" the first bar is at 4, so "coup" is tried and start becomes 7; no further
                // bar is found, so "coups" is tried up to the size of 12, and start becomes 15,
                // which ends the loop.
                for (std::size_t start = 0; start <= forms.size();) {
                    std::size_t bar = forms.find(" | ", start);
                    if (bar == std::string::npos) bar = forms.size();
                    used = used || text.find(ToUpperText(forms.substr(start, bar - start))) !=
                                       std::string::npos;
                    start = bar + 3;
                }
                EXPECT_TRUE(used) << row[0] << " in " << code << " (\""
                                  << row[ColumnOf(columns, column)] << "\") does not say \""
                                  << forms << "\" for " << term.front();
            }
        }
        // A single term may go unused. The total is what shows that the patterns match at all,
        // since a pattern that matches nothing checks nothing.
        totalUses += uses;
    }
    EXPECT_GT(totalUses, 10) << "the glossary's English patterns find the texts";
}

// Walks every screen a player meets, in every language, and reads every label that shows: each
// must be a text of the table in that language (numbers, symbols and names aside), drawn with
// no character missing from the fonts.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <regex>
#include <set>

#include "ScreenSupport.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/UpperCase.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "game/popups/NewAreaAnnouncer.h"
#include "game/popups/NewAreaPopup.h"
#include "game/popups/PopupManager.h"
#include "game/ui/SettingsScreen.h"
#include "game/widgets/SaveWarningNotice.h"

using namespace game;
using namespace game::testing;
using L = LocalizationDatabaseUtility;

namespace {

// Whether the text holds a letter of any script the game writes (not a digit, mark or symbol).
bool HasLetter(const std::string& text) {
    // Walks the text as UTF-8, one character per turn; the lead byte tells how many bytes the
    // character takes.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For é, bytes C3 A9, that leaves 3; the next byte adds six bits, 3 * 64 + 0x29 =
        // 0xE9, which falls in the accented Latin range below.
        char32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        // The size check keeps a character cut short at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) return true;
        // Accented Latin without the signs × (D7) and ÷ (F7), then Greek and Cyrillic, Japanese
        // kana, Chinese characters and Korean syllables. A script added to the game needs its
        // range here, or its labels would be passed over as symbols.
        if ((code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) ||
            (code >= 0x370 && code <= 0x52F) || (code >= 0x3040 && code <= 0x30FF) ||
            (code >= 0x3400 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF))
            return true;
    }
    return false;
}

// Takes out rich-text tags, whose own letters would otherwise count as words: "<b>12</b>" becomes
// "12", which needs no translation.
std::string WithoutMarkup(const std::string& text) {
    static const std::regex tag("<[^>]*>");
    return std::regex_replace(text, tag, "");
}

// Names from the root down to the label, joined by slashes. It identifies a label in failure
// messages, and because it holds every parent's name it also lets a whole screen be left out by
// name.
std::string Path(const engine::Component& c) {
    std::string path = c.gameObject()->name();
    for (auto* t = c.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// The texts of the table in one language, in capitals; "{0}" stands for anything.
struct TableTexts {
    std::set<std::string> exact;
    std::vector<std::regex> patterns;

    explicit TableTexts(const std::string& language) {
        SQLite::Database& db = *DatabaseManager::LocalizationDB()->connection;
        // The column name is joined into the query because SQL parameters can stand for values
        // only, not for columns.
        SQLite::Statement rows(db, "SELECT " + L::ColumnForCode(language) + " FROM Localization");
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
        static const std::regex mark(R"(\\\{\d\\\})");
        while (rows.executeStep()) {
            // Table and label are both put in capitals before comparing, so a label shown in
            // capitals still matches its entry.
            const std::string text = ToUpperText(rows.getColumn(0).getString());
            if (text.empty()) continue;
            if (text.find('{') == std::string::npos) {
                exact.insert(text);
                continue;
            }
            // Escaping has to come first, or the ".+" put in for a mark would be escaped as well.
            // A text like "LEVEL {0}" becomes "LEVEL \{0\}" and then "LEVEL .+". Only marks of a
            // single digit are replaced.
            const std::string escaped = std::regex_replace(text, special, R"(\$&)");
            patterns.emplace_back(std::regex_replace(escaped, mark, ".+"));
        }
    }
    bool Holds(const std::string& shown) const {
        const std::string text = ToUpperText(shown);
        if (exact.count(text)) return true;
        // The whole label has to match, with at least one character in place of each mark.
        for (const std::regex& pattern : patterns)
            if (std::regex_match(text, pattern)) return true;
        return false;
    }
};

struct EveryLabelTranslatedTest : ::testing::TestWithParam<std::string> {
    // The language is static and outlives the test, so it is put back even when an assertion ends
    // the test early.
    void TearDown() override { GameHarness::language = "en"; }

    // Every label that shows now is from the table (or a number, a symbol or a name).
    void ExpectTranslated(GameHarness& game, const TableTexts& table, const std::string& stage) {
        // Gives a change made just before the call time to reach the labels.
        game.RunFrames(2);
        // Player names on the leaderboard are not texts of the table. Their labels are gathered
        // first, so the loop below can tell them apart by pointer.
        std::set<const engine::Text*> names;
        for (engine::Scene* scene :
             {game.engine().scenes().activeScene(), game.engine().scenes().persistentScene()}) {
            if (!scene) continue;
            for (LeaderboardCell* cell : scene->FindObjectsOfType<LeaderboardCell>(true))
                names.insert(cell->nameLabel.Get());
        }
        // Counts the labels really held against the table; a stage that showed none would
        // otherwise pass without testing anything.
        int read = 0;
        for (engine::Scene* scene :
             {game.engine().scenes().activeScene(), game.engine().scenes().persistentScene()}) {
            if (!scene) continue;
            for (engine::Text* label : scene->FindObjectsOfType<engine::Text>(false)) {
                if (!label->gameObject()->activeInHierarchy() || !label->enabled()) continue;
                const std::string path = Path(*label);
                // The development tools (admin screen, frame rate) speak English on purpose.
                if (path.find("Admin") != std::string::npos ||
                    path.find("FPS") != std::string::npos)
                    continue;
                const std::string text = WithoutMarkup(label->text());
                // Numbers too: their separators and signs have glyphs in the game's fonts.
                EXPECT_EQ(label->layout(1).missingGlyphs, 0)
                    << "[" << GetParam() << "] " << stage << ": " << path << " \"" << text << "\"";
                // Placed after the glyph check, so names, numbers and the game's title are still
                // tested for missing characters.
                if (!HasLetter(text) || names.count(label) || text == "BALLFALL") continue;
                ++read;
                EXPECT_TRUE(table.Holds(text))
                    << "[" << GetParam() << "] " << stage << ": " << path << " shows \"" << text
                    << "\", which is not a text of the table";
            }
        }
        EXPECT_GT(read, 0) << stage;
    }
};

}  // namespace

TEST_P(EveryLabelTranslatedTest, EveryScreenSpeaksTheLanguage) {
    // Has to be set before the harness is built, since the game takes its language while starting;
    // the assertion below confirms it did.
    GameHarness::language = GetParam();
    GameHarness game;
    ASSERT_EQ(L::language, GetParam());
    // Built after the game, whose open localization database it reads through.
    const TableTexts table(GetParam());

    game.RunSeconds(1.5);  // the start screen's prompt comes in late
    ExpectTranslated(game, table, "start screen");

    SettingsScreen* settings = SettingsScreen::Instance();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    ExpectTranslated(game, table, "settings");
    // Each tap flips a switch, so the second pass reads the wording of the opposite states.
    settings->SoundButtonTapped();
    settings->MusicButtonTapped();
    settings->VibrateButtonTapped();
    settings->SymbolsButtonTapped();
    ExpectTranslated(game, table, "settings, every switch turned");
    settings->Close();

    LeaderBoardExampleScreen* board = LeaderBoardExampleScreen::Instance();
    ASSERT_NE(board, nullptr);
    board->Open(ZavPlayerData::score, ZavPlayerData::score);
    game.RunSeconds(3);
    ExpectTranslated(game, table, "leaderboard");
    board->Hide();

    Game()->StartLevel();
    game.RunSeconds(1);
    ExpectTranslated(game, table, "playing");

    // Samples every third area: 0, 3, 6 and so on. Nothing here closes a popup; six seconds pass
    // before the next is shown.
    for (int area = 0; area < NewAreaAnnouncer::kNamedAreas; area += 3) {
        PopupManager::Instance->GetPopup<NewAreaPopup>()->ShowPopup(
            {area, NewAreaAnnouncer::AreaName(area)});
        game.RunSeconds(0.5);
        ExpectTranslated(game, table, "new area popup " + std::to_string(area));
        game.RunSeconds(6);
    }

    SaveWarningNotice* notice =
        game.engine().scenes().activeScene()->FindObjectOfType<SaveWarningNotice>();
    ASSERT_NE(notice, nullptr);
    notice->notice->SetActive(true);
    notice->SetEnabled(false);  // held up although saving works
    // The notice's two lines are switched on one at a time, so each is read as a stage of its own
    // and named in a failure.
    for (engine::Text* line : {notice->label.Get(), notice->restoredLabel.Get()}) {
        line->gameObject()->SetActive(true);
        ExpectTranslated(game, table, "save warning: " + line->gameObject()->name());
        line->gameObject()->SetActive(false);
    }

    // The end states are set directly, so the cards can be read without playing a level to its
    // end.
    Game()->SetState(GameState::LevelWon);
    game.RunSeconds(2);
    ExpectTranslated(game, table, "win card");
    Game()->SetState(GameState::LevelFailed);
    game.RunSeconds(2);
    ExpectTranslated(game, table, "fail card");
    // Leaves the failed state first, so what follows comes from the lost-level screen's own Show
    // call.
    Game()->SetState(GameState::Playing);
    LevelFailedScreen::Instance()->Show();
    game.RunSeconds(2);
    ExpectTranslated(game, table, "lost level");
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLabelTranslatedTest,
                         ::testing::ValuesIn(L::LanguageCodes()), [](const auto& test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a code such as "pt-BR" becomes "ptBR". The names must
                             // also stay distinct once the hyphens are gone.
                             std::string name = test.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

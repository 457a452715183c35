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
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/LocalizedText.h"
#include "game/ui/GameScreen.h"
#include "game/ui/popups/NewAreaAnnouncer.h"
#include "game/ui/popups/NewAreaPopup.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/PurchaseConfirmPopup.h"

using namespace game;
using namespace game::testing;
using L = LocalizationDatabaseUtility;

namespace {

// The widest level number a player meets.
constexpr const char* kWideNumber = "888";

std::string Where(const engine::Component& c, const std::string& language) {
    std::string path = c.gameObject()->name();
    for (auto* t = c.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return "[" + language + "] " + path;
}

// The label's text fits its rectangle, at no less than the smallest size it may shrink to.
void ExpectFits(engine::Text& label, int smallestSize, const std::string& where) {
    const engine::TextLayoutResult& laid = label.layout(1);
    EXPECT_EQ(laid.missingGlyphs, 0) << where << ": \"" << label.text() << "\"";
    engine::RectTransform* rect = label.rectTransform();
    ASSERT_NE(rect, nullptr) << where;
    EXPECT_LE(label.preferredWidth(), rect->width() + 0.5f)
        << where << ": \"" << label.text() << "\" at " << label.fontSize << " px";
    // Nothing drawn outside the rectangle, where a mask or the screen's edge would cut it.
    const engine::Vector2 box = rect->rect().size();
    int cut = 0;
    for (const engine::LaidGlyph& glyph : laid.glyphs)
        if (glyph.min.x < -1 || glyph.min.y < -1 || glyph.max.x > box.x + 1 ||
            glyph.max.y > box.y + 1)
            ++cut;
    EXPECT_EQ(cut, 0) << where << ": \"" << label.text() << "\" is cut at the edge";
    EXPECT_GE(label.fontSize, smallestSize) << where;
}

struct TextFitTest : ::testing::TestWithParam<std::string> {
    void TearDown() override { GameHarness::language = "en"; }
};

}  // namespace

TEST_P(TextFitTest, EveryLabelFitsInEveryLanguage) {
    const std::string language = GetParam();
    GameHarness::language = language;
    GameHarness game;
    ASSERT_EQ(L::language, language);

    // The popups' labels live in their templates until shown: show each once.
    PopupManager* popups = PopupManager::Instance.Get();
    ASSERT_NE(popups, nullptr);
    std::vector<NewAreaPopup*> areas;
    for (int area = 0; area < NewAreaAnnouncer::kNamedAreas; ++area)
        areas.push_back(static_cast<NewAreaPopup*>(
            popups->GetPopup<NewAreaPopup>()->ShowPopup({area, NewAreaAnnouncer::AreaName(area)})));
    popups->GetPopup<PurchaseConfirmPopup>()->ShowPopup({"", "", "", nullptr});
    game.RunFrames(1);

    engine::Scene* scene = game.engine().scenes().activeScene();
    std::vector<LocalizedText*> labels = scene->FindObjectsOfType<LocalizedText>(true);
    for (LocalizedText* t :
         game.engine().scenes().persistentScene()->FindObjectsOfType<LocalizedText>(true))
        labels.push_back(t);
    std::set<std::string> keys;
    for (LocalizedText* localized : labels) {
        const std::string where = Where(*localized, language);
        keys.insert(localized->key);
        EXPECT_NE(L::GetLocalizedValue(localized->key), "!" + localized->key + "!")
            << where << ": no row for \"" << localized->key << "\"";
        if (L::GetLocalizedValue(localized->key, "").find("{0}") != std::string::npos)
            localized->arguments = {kWideNumber};
        localized->Apply();
        engine::Text* label = localized->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << where;
        EXPECT_EQ(label->text().find("{"), std::string::npos) << where << ": " << label->text();
        ExpectFits(*label, int(std::ceil(localized->authoredFontSize() * localized->minFontScale)),
                   where);
    }
    for (const char* key :
         {"Tagline", "Play", "BlitzNotice", "AimHint", "Moves", "LevelNumber", "LevelCompleted",
          "EveryBoxFull", "NoMoreMoves", "BoxesNotFull", "TryAgain", "TapToContinue",
          "NewAreaUnlocked", "Continue", "Cancel", "Buy"})
        EXPECT_TRUE(keys.count(key)) << "no label shows \"" << key << "\"";

    for (NewAreaPopup* popup : areas) {
        ASSERT_NE(popup, nullptr);
        ExpectFits(*popup->areaTitleLabel, int(std::ceil(popup->areaTitleFontSize * 0.6f)),
                   Where(*popup->areaTitleLabel, language));
    }

    // The box labels show the count collected of the amount, with a tick when full.
    int boxLabels = 0;
    for (engine::Text* label : scene->FindObjectsOfType<engine::Text>(true)) {
        if (label->gameObject()->name() != "Count") continue;
        if (!label->transform()->parent() ||
            label->transform()->parent()->gameObject()->name().rfind("BoxLabel", 0) != 0)
            continue;
        ++boxLabels;
        for (int collected : {0, 888}) {
            label->SetText(BoxCollector::CountLabel(collected, 888));
            EXPECT_EQ(label->layout(1).lineCount, 1) << Where(*label, language);
            EXPECT_EQ(label->layout(1).missingGlyphs, 0) << label->text();
            EXPECT_LE(label->preferredWidth(), label->rectTransform()->width() + 0.5f)
                << Where(*label, language) << ": " << label->text();
        }
    }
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
    const auto order = nlohmann::json::parse(std::ifstream(folder + "levels.json"));
    int titles = 0;
    for (const auto& file : order.at("levels")) {
        const auto level = nlohmann::json::parse(std::ifstream(folder + file.get<std::string>()));
        const std::string title = level.value("title", "");
        if (title.empty()) continue;
        ++titles;
        std::string key = "LevelTitle" + title;
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        EXPECT_FALSE(L::GetLocalizedValue(key, "").empty()) << "no row \"" << key << "\"";
        label->SetText(LevelTitleText(title));
        EXPECT_EQ(label->layout(1).lineCount, 1) << label->text();
        ExpectFits(*label, label->fontSize, Where(*label, language) + " " + title);
    }
    EXPECT_GE(titles, 60);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(L::LanguageCodes()),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// The shipped table is whole: every key in every language, with the same numbers to fill in.
TEST(ShippedTextsTest, EveryKeyIsTranslatedIntoEveryLanguage) {
    SQLite::Database db(std::string(BALLFALL_SOURCE_DIR) + "/content/databases/LocalizationDB.db");
    SQLite::Statement rows(db, "SELECT * FROM Localization");
    int count = 0;
    const std::regex mark("\\{\\d\\}");
    while (rows.executeStep()) {
        ++count;
        const std::string key = rows.getColumn("key").getString();
        const std::string english = rows.getColumn("en").getString();
        std::set<std::string> marks(
            std::sregex_token_iterator(english.begin(), english.end(), mark),
            std::sregex_token_iterator());
        EXPECT_FALSE(rows.getColumn("description").getString().empty()) << key;
        for (const std::string& code : L::LanguageCodes()) {
            const std::string text = rows.getColumn(L::ColumnForCode(code).c_str()).getString();
            EXPECT_FALSE(text.empty()) << key << " in " << code;
            std::set<std::string> own(std::sregex_token_iterator(text.begin(), text.end(), mark),
                                      std::sregex_token_iterator());
            EXPECT_EQ(own, marks) << key << " in " << code;
        }
    }
    EXPECT_GT(count, 20);
}

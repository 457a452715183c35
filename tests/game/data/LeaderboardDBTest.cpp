#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "game/data/LeaderboardDB.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A temporary content folder that ships a board of the given scores (ids 1, 2, ... in order)
// and a temporary data folder for the working copy. Every test starts from the random state the
// program starts with, so the scores' drift does not depend on which tests ran before.
struct LeaderboardFixture : ::testing::Test {
    static inline const std::uint64_t programStartRandomState = engine::Random::state();

    void SetUp() override {
        engine::Random::InitState(programStartRandomState);
        root = fs::temp_directory_path() /
               ("ballfall-board-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "content" / "databases");
        engine::Paths::SetContentPath((root / "content").string());
        engine::Paths::SetPersistentDataPath((root / "data").string());
    }
    void TearDown() override {
        LeaderboardDB::leaderboardDB.reset();
        fs::remove_all(root);
    }

    void Ship(const std::vector<int>& scores, const std::string& oddName = "") {
        SQLite::Database db((root / "content" / "databases" / "LeaderboardDB.db").string(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("DROP TABLE IF EXISTS Player");
        db.exec(
            "CREATE TABLE Player (id INTEGER PRIMARY KEY, username TEXT, country TEXT, "
            "score INTEGER)");
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, "INSERT INTO Player VALUES (?, ?, ?, ?)");
        for (std::size_t i = 0; i < scores.size(); ++i) {
            insert.bind(1, int(i + 1));
            insert.bind(2, i == 0 && !oddName.empty() ? oddName : "P" + std::to_string(i + 1));
            insert.bind(3, "Japan");
            insert.bind(4, scores[i]);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    // `count` rows with scores 10000, 9990, 9980, ...: a score s has (10000 - s) / 10 rows above
    // it when s is a multiple of 10 in the board's range.
    static std::vector<int> Board(int count) {
        std::vector<int> scores;
        for (int i = 0; i < count; ++i)
            scores.push_back(10000 - 10 * i);
        return scores;
    }
    static int ScoreWithAbove(int above) { return 10000 - 10 * above; }

    std::map<int, int> Scores() {
        std::map<int, int> out;
        SQLite::Database db(LeaderboardDB::leaderboardDB->persistentPath);
        SQLite::Statement q(db, "SELECT id, score FROM Player");
        while (q.executeStep())
            out[q.getColumn(0).getInt()] = q.getColumn(1).getInt();
        return out;
    }

    fs::path root;
};

TEST(LeaderboardFormat, ThousandsAndExtraPlaces) {
    EXPECT_EQ(FormatThousands(1234), "1,234");
    EXPECT_EQ(FormatThousands(1234567), "1,234,567");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(0), "");
    struct Case {
        int score, extra;
    };
    for (Case c : {Case{45000, 0}, Case{44999, 0}, Case{31000, 0}, Case{1, 33326}, Case{20000, 93},
                   Case{0, 33333}})
        EXPECT_EQ(LeaderboardDB::ExtraPlace(c.score), c.extra) << c.score;
}

TEST_F(LeaderboardFixture, WindowAroundTheOldAndNewPositions) {
    Ship(Board(300));
    LeaderboardDB board;
    struct Case {
        int aboveOld, aboveNew;
        int fromIndex, toIndex, rows, firstPlace;  // firstPlace without the extra places
    };
    const Case cases[] = {
        {20, 3, 20, 3, 23, 1},      // near the top: the window starts at the first row
        {104, 100, 12, 8, 15, 93},  // the new position eight rows below the window's top
        {5, 5, 5, 5, 8, 1},         // no places gained: old and new are the same row
        {0, 0, 0, 0, 3, 1},         // above every row
        {200, 10, 48, 8, 51, 3},    // more than 51 rows between: the list is cut to 51
    };
    for (const Case& c : cases) {
        int oldScore = ScoreWithAbove(c.aboveOld), newScore = ScoreWithAbove(c.aboveNew);
        if (c.aboveOld == 0) oldScore = newScore = 20000;
        LeaderboardData data = LeaderboardDB::GetLeaderboard(oldScore, newScore);
        SCOPED_TRACE("above old " + std::to_string(c.aboveOld) + ", above new " +
                     std::to_string(c.aboveNew));
        const int e = LeaderboardDB::ExtraPlace(std::max(oldScore, 1));
        ASSERT_EQ(int(data.playerList.size()), c.rows);
        EXPECT_EQ(data.fromIndex, c.fromIndex);
        EXPECT_EQ(data.toIndex, c.toIndex);
        EXPECT_EQ(data.playerList.front().place, c.firstPlace + e);
        // The rows at the two indexes carry the player's old and new ranks.
        EXPECT_EQ(data.playerList[std::size_t(data.fromIndex)].place, c.aboveOld + 1 + e);
        EXPECT_EQ(data.playerList[std::size_t(data.toIndex)].place, c.aboveNew + 1 + e);
        EXPECT_EQ(data.fromPlace, c.aboveOld + 1 + e);
        EXPECT_EQ(data.toPlace, c.aboveNew + 1 + e);
        for (std::size_t i = 1; i < data.playerList.size(); ++i)
            EXPECT_LE(data.playerList[i].score, data.playerList[i - 1].score);
    }
}

TEST_F(LeaderboardFixture, LowAndFallingScoresAndAPlayerBelowEveryRow) {
    Ship(Board(40));  // lowest score 9610
    LeaderboardDB board;
    // 0, -5 (counted as 0) and 1 are below every row: the player stands just past the last one.
    for (int score : {0, -5, 1}) {
        LeaderboardData data = LeaderboardDB::GetLeaderboard(score, score);
        ASSERT_FALSE(data.playerList.empty());
        EXPECT_EQ(data.fromIndex, data.toIndex);
        EXPECT_EQ(data.fromIndex, int(data.playerList.size()));
        EXPECT_EQ(data.playerList.back().id, 40);
        EXPECT_EQ(data.toPlace, 41 + LeaderboardDB::ExtraPlace(std::max(score, 0))) << score;
    }
    // A new score below the old one is raised to it.
    LeaderboardData data = LeaderboardDB::GetLeaderboard(ScoreWithAbove(10), ScoreWithAbove(30));
    EXPECT_EQ(data.fromIndex, data.toIndex);
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(ScoreWithAbove(10)), 11);
}

TEST_F(LeaderboardFixture, DriftOnlyEverRaisesScores) {
    Ship(Board(300));
    LeaderboardDB board;
    std::map<int, int> before = Scores();
    int changed = 0;
    for (int round = 0; round < 15; ++round) {
        // A low score (many rows above), one near the top, and one at the very top.
        for (int myScore : {ScoreWithAbove(250), ScoreWithAbove(5), 20000}) {
            LeaderboardDB::IncrementFakeScores(round % 3 - 1, myScore);
            std::map<int, int> after = Scores();
            for (const auto& [id, score] : after) {
                ASSERT_GE(score, before[id]) << "row " << id << " lost points";
                changed += score != before[id];
            }
            before = std::move(after);
        }
    }
    EXPECT_GT(changed, 0);
}

TEST_F(LeaderboardFixture, FarBelowTheTopOnlyOneTenthNearThePlayerDrifts) {
    Ship(Board(300));
    LeaderboardDB board;
    std::map<int, int> before = Scores();
    const int myScore = ScoreWithAbove(250);  // 7500
    for (int round = 0; round < 10; ++round)
        LeaderboardDB::IncrementFakeScores(1, myScore);
    for (const auto& [id, score] : Scores()) {
        if (score == before[id]) continue;
        EXPECT_GT(before[id], myScore - 1000) << "row " << id;
    }
}

TEST_F(LeaderboardFixture, NamesAreReadAsTheyAreAndTheTableSurvivesThem) {
    const std::string oddName = "Robert'); DROP TABLE Player;-- \"; <color=#FF0000>x</color>";
    Ship(Board(60), oddName);
    LeaderboardDB board;
    LeaderboardDB::IncrementFakeScores(1, 20000);
    LeaderboardData data = LeaderboardDB::GetLeaderboard(20000, 20000);
    auto odd = std::find_if(data.playerList.begin(), data.playerList.end(),
                            [](const Player& p) { return p.id == 1; });
    ASSERT_NE(odd, data.playerList.end());
    EXPECT_EQ(odd->username, oddName);
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(1), 61);  // all 60 rows are still there
}

TEST_F(LeaderboardFixture, TheWorkingCopyIsKeptAcrossSetupsAndClearedOnRequest) {
    Ship(Board(30));
    LeaderboardDB first;
    const std::string working = LeaderboardDB::leaderboardDB->persistentPath;
    EXPECT_TRUE(LeaderboardDB::leaderboardDB->isNew);
    LeaderboardDB::ExecuteNonQuery(LeaderboardDB::leaderboardDB->connection.get(),
                                   "UPDATE Player SET score = ? WHERE id = ?",
                                   {std::int64_t(123456), std::int64_t(30)});
    // An update ships a different board: the player's standing is kept.
    Ship(Board(10));
    LeaderboardDB second;
    EXPECT_FALSE(LeaderboardDB::leaderboardDB->isNew);
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(0), 31);
    EXPECT_EQ(LeaderboardDB::GetLeaderboard(200000, 200000).playerList.front().score, 123456);

    LeaderboardDB::ClearPersistent();
    EXPECT_FALSE(fs::exists(working));
    // Closed and gone: lookups answer nothing instead of failing.
    EXPECT_TRUE(LeaderboardDB::GetLeaderboard(10, 20).playerList.empty());
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(10), 1000001);
    LeaderboardDB third;
    EXPECT_TRUE(LeaderboardDB::leaderboardDB->isNew);
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(0), 11);
}

TEST_F(LeaderboardFixture, TextFormForTheLog) {
    Ship({1500, 0});
    LeaderboardDB board;
    LeaderboardData data;
    data.playerList = {Player{1, "Ann", "Japan", 1500, 1234}, Player{2, "Bo", "Korea", 0, 1235}};
    data.fromIndex = 1;
    const std::string rule(59, '-');
    EXPECT_EQ(data.ToString(), "\nfromIndex: 1--> toIndex: 0\n" + rule +
                                   "\n 0:  #1,234. Japan Ann" + std::string(17, ' ') + " 1,500" +
                                   "\n 1:  #1,235. Korea Bo" + std::string(18, ' ') + " 0\n" +
                                   rule);
}

// The board the game ships: every score a player reaches over hundreds of levels has rows
// around it, and every row's country has its flag.
TEST(ShippedLeaderboard, EveryReachableScoreHasAWindowAndEveryCountryAFlag) {
    const fs::path content = fs::path(BALLFALL_SOURCE_DIR) / "content";
    const fs::path data =
        fs::temp_directory_path() / ("ballfall-shipped-board-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::Paths::SetContentPath(content.string());
    engine::Paths::SetPersistentDataPath(data.string());
    LeaderboardDB board;
    int previousPlace = 1 << 30;
    for (int score = 0; score <= 600; score += 25) {
        LeaderboardData window = LeaderboardDB::GetLeaderboard(score, score + 100);
        ASSERT_GE(window.playerList.size(), 4u) << score;
        const int place = window.playerList[std::size_t(window.toIndex)].place;
        EXPECT_LT(place, previousPlace) << "winning more must climb the board, score " << score;
        previousPlace = place;
    }
    SQLite::Database db(LeaderboardDB::leaderboardDB->persistentPath);
    EXPECT_GE(db.execAndGet("SELECT COUNT(*) FROM Player").getInt(), 1500);
    // A new player's 0: below every row with a higher score, above every lower one, and the rows
    // around keep the board's order.
    for (int score : {0, 1, 2}) {
        LeaderboardData fresh = LeaderboardDB::GetLeaderboard(score, score);
        SCOPED_TRACE("score " + std::to_string(score));
        SQLite::Statement above(db, "SELECT COUNT(*) FROM Player WHERE score > ?");
        above.bind(1, score);
        ASSERT_TRUE(above.executeStep());
        EXPECT_EQ(fresh.toPlace,
                  above.getColumn(0).getInt() + 1 + LeaderboardDB::ExtraPlace(score));
        for (std::size_t i = 0; i < fresh.playerList.size(); ++i) {
            if (int(i) < fresh.toIndex) {
                EXPECT_GT(fresh.playerList[i].score, score) << i;
            } else {
                EXPECT_LE(fresh.playerList[i].score, score) << i;
            }
            if (i > 0) {
                EXPECT_LT(fresh.playerList[i - 1].place, fresh.playerList[i].place);
            }
        }
    }
    SQLite::Statement countries(db, "SELECT DISTINCT country FROM Player");
    int seen = 0;
    while (countries.executeStep()) {
        ++seen;
        std::string country = countries.getColumn(0).getString();
        EXPECT_TRUE(fs::exists(content / "Flags" / (country + ".png"))) << country;
    }
    EXPECT_GE(seen, 12);
    LeaderboardDB::leaderboardDB.reset();
    fs::remove_all(data);
}

TEST_F(LeaderboardFixture, AnOverLongNameIsCutWhereItIsRead) {
    Ship(Board(60), std::string(1 << 20, 'N'));
    LeaderboardDB board;
    engine::LogCapture log;
    LeaderboardData data = LeaderboardDB::GetLeaderboard(20000, 20000);
    ASSERT_FALSE(data.playerList.empty());
    EXPECT_EQ(data.playerList[0].username, std::string(64, 'N'));
    EXPECT_EQ(log.Count("Leaderboard: cut 1 names"), 1);
}

}  // namespace
}  // namespace game

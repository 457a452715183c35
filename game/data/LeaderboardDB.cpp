/*
 * Ranks the player's score among the rows of the Player table and returns the stretch of the board
 * between an old and a new score. Positions come from counting higher scores, and the window
 * query, the ranks shown and the indexes are all worked out from those counts. The calls share one
 * static database, which SetupDB has to open first and ClearPersistent closes and deletes.
 * IncrementFakeScores changes the same table, so ranks read before it may no longer hold after it.
 */
#include "game/data/LeaderboardDB.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/TextCap.h"

namespace game {

using engine::Debug;

namespace {

// The comparison is strict, so rows with an equal score are not counted and the player stands
// above them.
constexpr const char* kCountAbove = "SELECT COUNT(*) as place FROM Player WHERE Player.Score > ?";
// Equal scores keep the database's own order.
constexpr const char* kWindow = "SELECT * FROM Player ORDER BY score DESC, id LIMIT ?, ?";
// abs(): SQLite's RANDOM() is signed, and the drift must only ever raise a score.
constexpr const char* kDrift =
    "UPDATE Player SET score = score + abs(RANDOM() % ?) WHERE id % ? = ? AND score > ?";

// Names longer than any board shows are cut where they are read (a line per window says so).
constexpr std::size_t kMaxNameBytes = 64;
// Shared by ReadPlayer, which adds to it, and GetLeaderboard, which zeroes it before reading a
// window and reports it afterwards.
int namesCut = 0;

Player ReadPlayer(const SqlRow& row) {
    Player player;
    player.id = int(row.Int("id"));
    player.username = row.Text("username");
    player.country = row.Text("country");
    namesCut += engine::CapText(player.username, kMaxNameBytes);
    namesCut += engine::CapText(player.country, kMaxNameBytes);
    // The column is read as 64 bits; clamping before the cast keeps a huge stored score at the int
    // limit instead of wrapping it.
    player.score = int(std::clamp<std::int64_t>(row.Int("score"), INT32_MIN, INT32_MAX));
    return player;
}

SQLite::Database* LeaderboardConnection() {
    return LeaderboardDB::leaderboardDB ? LeaderboardDB::leaderboardDB->connection.get() : nullptr;
}

// Only for the log: the statement that runs is kDrift with bound values, so a change to one has to
// be repeated in the other.
std::string DriftText(int range, int modulo, int rest, long long above) {
    return "UPDATE Player SET score = score + abs(RANDOM() % " + std::to_string(range) +
           ") WHERE id % " + std::to_string(modulo) + " = " + std::to_string(rest) + " AND score>" +
           std::to_string(above);
}

// The id remainder picks which rows move and `range` limits the gain. With range 500, modulo 10
// and rest 3, ids 3, 13, 23 and so on gain 0 to 499 points if they score more than `above`.
void Drift(int range, int modulo, int rest, long long above, bool log) {
    if (log) Debug::Log(DriftText(range, modulo, rest, above));
    LeaderboardDB::ExecuteNonQuery(
        LeaderboardConnection(), kDrift,
        {std::int64_t(range), std::int64_t(modulo), std::int64_t(rest), std::int64_t(above)});
}

}  // namespace

std::string FormatThousands(long long value) {
    if (value == 0) return "";
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three: in 1234 that is
        // at i = 1, with "234" left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string LeaderboardData::ToString() const {
    const std::string rule(59, '-');
    std::string text = "\nfromIndex: " + std::to_string(fromIndex) +
                       "--> toIndex: " + std::to_string(toIndex) + "\n" + rule;
    for (std::size_t k = 0; k < playerList.size(); ++k) {
        const Player& p = playerList[k];
        std::string name = p.username;
        if (name.size() < 20) name.append(20 - name.size(), ' ');
        // Zero is spelled out here because FormatThousands returns an empty string for it.
        text += "\n " + std::to_string(k) + ":  #" + FormatThousands(p.place) + ". " + p.country +
                " " + name + " " + (p.score == 0 ? "0" : FormatThousands(p.score));
    }
    return text + "\n" + rule;
}

void LeaderboardDB::SetupDB() {
    Debug::Log("••••••••••••••••• Leaderboard DB ••••••••••••••••••••");
    leaderboardDB.reset();  // closes the connection of an earlier setup
    leaderboardDB = std::make_unique<DBInfo>(leaderboardDBFileName);
    Debug::Log("persistentPath:" + leaderboardDB->persistentPath);
    leaderboardDB->schema = {{"Player", {"id", "username", "country", "score"}}};
    leaderboardDB->CopyToPersistent(false);
    leaderboardDB->Open();
}

void LeaderboardDB::ExecuteNonQuery(SQLite::Database* connection, const std::string& query,
                                    const std::vector<SqlValue>& params) {
    SqlResult result = RunSql(connection, query, params);
    if (!result.ok()) Debug::LogError("MySQL error: " + result.error);
}

int LeaderboardDB::ExtraPlace(int score) {
    if (score > 44999) return 0;
    // The tenth power makes the extra places fade quickly: score 0 gives 33333, 22500 gives 33
    // (33333 / 1024 is about 32.55), and from 45000 up there are none.
    float share = 1.0f - float(score) / 45000.0f;
    return int(std::nearbyint(33333.0f * std::pow(share, 10.0f)));  // halves to even
}

int LeaderboardDB::CountAbove(int score) {
    SqlResult result = RunSql(LeaderboardConnection(), kCountAbove, {std::int64_t(score)});
    if (!result.ok()) {
        Debug::LogError("MySQL error: " + result.error);
        return -1;
    }
    // -1 stands for a failed count, which callers must test before doing arithmetic, since 0 is a
    // real answer meaning nobody is higher.
    if (result.rows.empty()) return -1;
    return int(result.rows.front().Int("place", -1));
}

LeaderboardData LeaderboardDB::GetLeaderboard(int myScore, int myNewScore) {
    // Below every higher score and above every lower one: a new player's 0 stays 0.
    myScore = std::max(myScore, 0);
    // The new score is never below the old one, so b is at most a and the window runs from the new
    // position down to the old.
    myNewScore = std::max(myNewScore, myScore);
    LeaderboardData data;
    const int a = CountAbove(myScore);
    const int b = CountAbove(myNewScore);
    if (a < 0 || b < 0) return data;
    int offset = 0;
    // The window starts up to eight rows above the new position and ends with three rows at and
    // below the old one. For a = 20 and b = 12, offset is 4, toIndex 8, fromIndex 16 and count 19,
    // so board rows 4 to 22 are fetched. For b below 8 it starts at the top and the indexes equal
    // the counts.
    if (b - 8 < 0) {
        data.fromIndex = a;
        data.toIndex = b;
    } else {
        offset = b - 8;
        data.fromIndex = a - b + 8;
        data.toIndex = 8;
    }
    const int count = a + 3 - offset;
    SqlResult rows =
        RunSql(LeaderboardConnection(), kWindow, {std::int64_t(offset), std::int64_t(count)});
    if (!rows.ok()) {
        Debug::LogError("MySQL error: " + rows.error);
        return data;
    }
    // One value, taken from the old score, is added to both ranks and to every row, so the places
    // shown stay consistent with each other.
    const int e = ExtraPlace(myScore);
    Debug::Log("extraPlace:" + std::to_string(e));
    namesCut = 0;
    data.fromPlace = a + 1 + e;
    data.toPlace = b + 1 + e;
    auto take = [&](std::size_t fetched) {
        Player player = ReadPlayer(rows.rows[fetched]);
        // The rank comes from the position in the fetched window, not in playerList, so rows after
        // a skipped stretch still show their true place.
        player.place = offset + int(fetched) + 1 + e;
        data.playerList.push_back(std::move(player));
    };
    const std::size_t fetched = rows.rows.size();
    if (fetched <= std::size_t(LeaderboardData::kMaxRows)) {
        for (std::size_t i = 0; i < fetched; ++i)
            take(i);
    } else {
        // Too many rows between the two positions: keep the top of the window and the rows at
        // and below the old position, so the old index still points at the player's old rank.
        const std::size_t keepBelow = 3, keepTop = LeaderboardData::kMaxRows - keepBelow;
        for (std::size_t i = 0; i < keepTop; ++i)
            take(i);
        // More than 51 fetched rows puts oldRow at 49 or later, past the 48 kept from the top, so
        // no row is taken twice. For a = 100 and b = 10, rows 0 to 47 and 98 to 100 stay, and
        // fromIndex moves from 98 to 48.
        const std::size_t oldRow = std::size_t(data.fromIndex);
        for (std::size_t i = oldRow; i < std::min(fetched, oldRow + keepBelow); ++i)
            take(i);
        data.fromIndex = int(keepTop);
    }
    if (namesCut > 0)
        Debug::LogWarning("Leaderboard: cut " + std::to_string(namesCut) +
                          " names or countries to " + std::to_string(kMaxNameBytes) + " bytes");
    // A player below every row stands just past the last row.
    const int size = int(data.playerList.size());
    data.fromIndex = std::clamp(data.fromIndex, 0, size);
    data.toIndex = std::clamp(data.toIndex, 0, size);
    return data;
}

int LeaderboardDB::GetLeaderboardPlace(int myScore) {
    int above = CountAbove(myScore);
    // Without this test the -1 of a failed count would turn into place 0.
    return above < 0 ? 1000001 : above + 1;
}

void LeaderboardDB::IncrementFakeScores(int days, int myScore) {
    const int r = engine::Random::Range(0, 10);
    if (myScore > 45000)
        Drift(5000, 10, r, 35000, true);
    else
        Drift(500, 10, r, (long long)myScore - 1000, false);
    // Counted after the first drift, so the checks below use the standing that drift left. A
    // failed count ends the method here too.
    const int place = CountAbove(myScore);
    if (place < 0 || place > 9) return;
    Drift(500, 2, engine::Random::Range(0, 2), (long long)myScore - 4000, true);
    // This is still the count from before the second drift; the top-five boost needs at most one
    // row above the player.
    if (place > 1) return;
    SqlResult top =
        RunSql(LeaderboardConnection(), "SELECT * FROM Player ORDER BY score DESC, id LIMIT 5");
    if (!top.ok()) {
        Debug::LogError("MySQL error: " + top.error);
        return;
    }
    // The five rows were read before any of these updates, so a boost that reorders the board does
    // not change who gets the next one.
    for (const SqlRow& row : top.rows) {
        // Zero or negative `days` counts as one, which keeps the upper bound at 500 or more.
        const int inc = engine::Random::Range(0, 500 * std::max(days, 1));
        const std::int64_t id = row.Int("id");
        Debug::Log("increment top 5 player:UPDATE Player SET score = score +  " +
                   std::to_string(inc) + " WHERE id= " + std::to_string(id));
        ExecuteNonQuery(LeaderboardConnection(), "UPDATE Player SET score = score + ? WHERE id = ?",
                        {std::int64_t(inc), id});
    }
}

void LeaderboardDB::ClearPersistent() {
    if (!leaderboardDB) return;
    Debug::Log("Clear Persistent:" + leaderboardDB->persistentPath);
    // Closed first: deleting a file under an open connection leaves it writing to nothing.
    leaderboardDB->connection.reset();
    std::error_code ec;
    // A file that is already gone is not an error for this overload; `ec` is set only when the
    // removal itself fails.
    std::filesystem::remove(leaderboardDB->persistentPath, ec);
    if (ec) Debug::LogError("Clear Persistent: " + ec.message());
}

}  // namespace game

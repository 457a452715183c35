#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/DBInfo.h"

namespace game {

// One row of the board: a made-up player, or the player's own row on screen.
struct Player {
    int id = 0;
    std::string username;
    std::string country;  // the name of its flag picture
    int score = 0;
    int place = 0;  // the rank shown, filled in by GetLeaderboard
};

struct LeaderboardPlace {
    int place = 0;
};

// The rows around the player's old and new positions, best first. The player stands just
// above the row at an index (past the last row when below every row); that row and the rows
// after it are the ones the player is ahead of.
struct LeaderboardData {
    std::vector<Player> playerList;  // at most kMaxRows
    int fromIndex = 0;               // the row at the player's old position
    int toIndex = 0;                 // the row at the player's new position
    int fromPlace = 0;               // the player's old rank
    int toPlace = 0;                 // the player's new rank

    static constexpr int kMaxRows = 51;
    std::string ToString() const;
};

// The local leaderboard: the shipped board of made-up players, copied once into the data folder
// and never replaced by an update (the standing there is the player's own).
class LeaderboardDB {
public:
    static constexpr const char* leaderboardDBFileName = "LeaderboardDB.db";
    static inline std::unique_ptr<DBInfo> leaderboardDB;

    LeaderboardDB() { SetupDB(); }

    // Copies the shipped board when there is no working copy yet and opens it (a second setup
    // closes the earlier connection).
    static void SetupDB();
    static LeaderboardData GetLeaderboard(int myScore, int myNewScore);
    // The rank a score would have among the made-up players (no extra places added).
    static int GetLeaderboardPlace(int myScore);
    // Lets the made-up players' scores drift upward; `days` scales the top five's boost.
    static void IncrementFakeScores(int days, int myScore);
    // Closes the working copy and deletes it (the next setup copies the shipped board again).
    static void ClearPersistent();
    static void ExecuteNonQuery(SQLite::Database* connection, const std::string& query,
                                const std::vector<SqlValue>& params = {});

    // Places added below the board so low scores look far down a large list.
    static int ExtraPlace(int score);
    // Rows with a score strictly above `score`; -1 when the board cannot be read.
    static int CountAbove(int score);
};

// "#,###" with comma thousands: 1234 -> "1,234"; 0 -> "" (the pattern prints nothing for 0).
std::string FormatThousands(long long value);

}  // namespace game

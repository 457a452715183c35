// Writes the shipped leaderboard of made-up players and the flags of their countries.
//   leaderboardgen <database file> <flags folder>
// Both are build products: the same seed gives the same board on every build.
#include <SQLiteCpp/SQLiteCpp.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "Flags.h"
#include "Players.h"

namespace {

// Count and seed fix the board together: scores depend on rank as a share of the count, so
// changing either one gives a different board.
constexpr std::size_t kPlayers = 2000;
constexpr std::uint64_t kSeed = 20181031;

bool WriteDatabase(const std::filesystem::path& path) {
    auto building = path;
    building += ".building";
    std::error_code ec;
    // A file left by a failed run would make CREATE TABLE fail, as the table would already exist.
    std::filesystem::remove(building, ec);
    try {
        SQLite::Database db(building.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE Player (id INTEGER PRIMARY KEY, username TEXT NOT NULL, "
            "country TEXT NOT NULL, score INTEGER NOT NULL)");
        // All rows go in with one commit; an exception before it rolls them back.
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(
            db, "INSERT INTO Player (id, username, country, score) VALUES (?, ?, ?, ?)");
        // The ids follow the shuffled order of MakePlayers, so they say nothing about a player's
        // place on the board.
        int id = 1;
        for (const auto& player : leaderboardgen::MakePlayers(kPlayers, kSeed)) {
            insert.bind(1, id++);
            insert.bind(2, player.username);
            insert.bind(3, player.country);
            insert.bind(4, player.score);
            insert.exec();
            // The statement must be reset before it can take the next player's values.
            insert.reset();
        }
        transaction.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "leaderboardgen: %s: %s\n", building.string().c_str(), e.what());
        return false;
    }
    // The connection was closed at the end of the try block, so the finished file can be moved.
    // Outside that block the error code is used in place of an exception.
    std::filesystem::rename(building, path, ec);
    if (ec)
        std::fprintf(stderr, "leaderboardgen: %s: %s\n", path.string().c_str(),
                     ec.message().c_str());
    return !ec;
}

bool WriteFlags(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error code is not read: a folder that could not be made shows up as a failed PNG write
    // below.
    std::filesystem::create_directories(folder, ec);
    for (const auto& country : leaderboardgen::FlagCountries()) {
        auto pixels = leaderboardgen::DrawFlag(country);
        auto path = (folder / (country + ".png")).string();
        // The empty test comes first, so the encoder gets only full buffers. Rows are packed
        // without padding, 48 * 4 = 192 bytes each.
        if (pixels.empty() ||
            !stbi_write_png(path.c_str(), leaderboardgen::kFlagWidth, leaderboardgen::kFlagHeight,
                            4, pixels.data(), leaderboardgen::kFlagWidth * 4)) {
            std::fprintf(stderr, "leaderboardgen: could not draw %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: leaderboardgen <database file> <flags folder>\n");
        return 2;
    }
    // The flags are drawn only once the database is in place; the status is 0 when both succeed.
    return WriteDatabase(argv[1]) && WriteFlags(argv[2]) ? 0 : 1;
}

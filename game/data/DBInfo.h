#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/Sql.h"

namespace game {

// One of the game's SQLite databases: where it ships, where its working copy lives, and the
// open connection to that copy. The game ships its databases read-only in the content folder
// and works on a copy in the data folder.
class DBInfo {
public:
    std::unique_ptr<SQLite::Database> connection;  // null until Open()
    std::string streamingPath;                     // the shipped file
    std::string persistentPath;                    // the working copy
    bool isNew = false;  // this run found no usable working copy and set about making one
    std::string filename;
    std::vector<TableNeed> schema;  // what the game reads: a copy without it is damaged
    // Another process held the working copy at start: it was kept as it is and opened
    // read-only; the next start looks again.
    bool busy = false;

    // An empty `filenamePersistent` gives the working copy the shipped file's name.
    explicit DBInfo(std::string filename1, const std::string& filenamePersistent = {});
    ~DBInfo();
    DBInfo(const DBInfo&) = delete;
    DBInfo& operator=(const DBInfo&) = delete;

    // Makes sure a sound working copy exists; `replaceExisting` copies again over any there
    // (unless another process holds it: then it stays, `busy` is set).
    void CopyToPersistent(bool replaceExisting);
    // Opens the working copy read-write (an empty database when it is missing; read-only when
    // `busy`), with a busy timeout. False, and
    // logged, when it cannot be opened: lookups then find nothing.
    bool Open();
    // Runs one statement that returns no rows; an error is logged, never raised.
    void ExecuteNonQuery(const std::string& query, const std::vector<SqlValue>& params = {});

private:
    // The half-written files of a copy the process did not live to finish.
    void RemoveInterruptedCopies() const;
};

}  // namespace game

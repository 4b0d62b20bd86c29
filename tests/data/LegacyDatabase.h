// Database files of older schema versions for the upgrade tests, built from
// the column history: the current schema without the columns later versions
// added, with the types those columns had then, without the tables of 1.5
// before it, and with the three layer tables and their relations to
// Bauleistung that every file before 3.1 carries. Rows go in as raw SQL,
// because the program's recordsets bind the columns of the current schema.
#pragma once

#include "tests/data/TempFolder.h"

#include "platform/dao/CDaoDatabase.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace korvalin::test {

using SqlValue = std::variant<int64_t, double, std::string>;
using Row = std::vector<std::pair<std::string, SqlValue>>;

// One column of the history: the version code that added it and its type then.
struct HistoryColumn {
    int version;
    const char* table;
    const char* column;
    short type;
    LONG size;
};

// The column history, in the order the versions added the columns.
const std::vector<HistoryColumn>& ColumnHistory();

class LegacyDatabase {
public:
    // A plain file at the given version code (10 = "1.0" ... 42 = "4.2"),
    // with its version row holding versionText; relations only when withRelations.
    LegacyDatabase(int version, const char* versionText, bool withRelations = true);
    ~LegacyDatabase();

    const std::string& Path() const { return m_path; }
    CDaoDatabase& Database() { return m_database; }

    // Inserts one row; columns not named get 0 or "". A column the table
    // does not have fails the test.
    void Insert(const char* table, const Row& row);
    // Closes the file so the gateway can open it.
    void Close() { m_database.Close(); }

private:
    TempFolder m_folder;
    std::string m_path;
    CDaoDatabase m_database;
};

} // namespace korvalin::test

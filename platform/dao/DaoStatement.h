// A prepared SQLite statement owned by the layer, and the value type that
// passes between the file and the layer. Every value reaches SQL as a bound
// parameter; names reach it only through QuoteIdentifier.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvalin::dao {

// A stored value: Null, integer, real or UTF-8 text.
using DaoValue = std::variant<std::monostate, int64_t, double, std::string>;

inline bool IsNull(const DaoValue& v) { return std::holds_alternative<std::monostate>(v); }

// A stored value as the row holds it, its text not copied (blobs read as text).
struct ColumnView {
    enum Kind { Null, Integer, Real, Text } kind = Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

// The view as a value of its own (the text copied).
inline DaoValue ToValue(const ColumnView& column)
{
    switch (column.kind) {
    case ColumnView::Integer: return column.integer;
    case ColumnView::Real: return column.real;
    case ColumnView::Text: return std::string(column.text);
    default: return std::monostate();
    }
}

// "name" with embedded quotes doubled.
std::string QuoteIdentifier(std::string_view name);

// Prefix of an SQL function error that carries a DAO error number ("dao:3349").
inline constexpr std::string_view kDaoErrorPrefix = "dao:";

// Throws the CDaoException that an SQLite result code stands for; the
// engine's message becomes the detail of errors without a DAO number of
// their own.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, const char* source);

// Runs fixed SQL text without values (DDL, transaction control).
void ExecSql(sqlite3* db, const std::string& sql, const char* source);

class Statement {
public:
    Statement() = default;
    // Prepares sql; a failure throws CDaoException* from source.
    Statement(sqlite3* db, const std::string& sql, const char* source);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsPrepared() const { return m_stmt != nullptr; }

    // Parameters count from 1.
    void Bind(int index, const DaoValue& value);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view text);
    // Binds text without a copy: it must stay as it is until the statement
    // is rewound or reset, which unbinds it.
    void BindBorrowedText(int index, std::string_view text);

    // One step: true with a row, false when done. An error resets the
    // statement and throws CDaoException* from the source given at prepare.
    bool Step();
    // Step that expects no row (writes); resets afterwards.
    void Run();
    // Ready for the next use: reset and parameters cleared.
    void Reset();
    // Reset keeping the bound values, for statements that bind every
    // parameter anew on each use (clearing them costs as much as the binds).
    void Rewind();
    // Run that rewinds instead of resetting.
    void RunAndRewind();

    int ColumnCount() const;
    DaoValue Column(int index) const;
    int64_t ColumnInt(int index) const;
    // Columns 0 .. count-1 of the current row into views, their texts not
    // copied; the views last until the next step or reset.
    void ColumnsAt(int count, ColumnView* views) const;

private:
    void UnbindBorrowed();

    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
    const char* m_source = "";
    std::vector<int> m_borrowed; // parameters bound by BindBorrowedText
};

// A savepoint around one layer operation: released by Commit(), rolled back
// by the destructor otherwise, so a failed operation leaves no change. Works
// inside and outside a transaction of the program.
class Savepoint {
public:
    Savepoint(sqlite3* db, const char* source);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void Commit();

private:
    sqlite3* m_db;
    const char* m_source;
    bool m_done = false;
};

} // namespace korvalin::dao

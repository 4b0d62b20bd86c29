/*
 * Lets SQLite call back into the layer's own text order and value conversion.
 * RegisterLayerFunctions hooks both callbacks to one connection, so it has to run there before SQL
 * on that connection names them. A conversion goes from SQLite value to DaoValue, through
 * StoreValue, and back as the function's result. A CDaoException on the way becomes an SQL error,
 * because a C++ exception must not unwind through SQLite's C frames.
 */
#include "platform/dao/DaoSqlFunctions.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoCollation.h"
#include "platform/dao/DaoConvert.h"
#include "platform/dao/DaoStatement.h"

#include <sqlite3.h>

#include <string>

namespace korvalin::dao {

namespace {

int CollateGerman(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return GermanCompare(std::string_view(static_cast<const char*>(a), size_t(lengthA)),
                         std::string_view(static_cast<const char*>(b), size_t(lengthB)));
}

DaoValue ArgumentValue(sqlite3_value* arg)
{
    switch (sqlite3_value_type(arg)) {
    case SQLITE_INTEGER: return int64_t(sqlite3_value_int64(arg));
    case SQLITE_FLOAT: return sqlite3_value_double(arg);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // Text first, length second: sqlite3_value_text may convert the value, and
        // sqlite3_value_bytes then counts the bytes of that UTF-8 form.
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(arg));
        return std::string(text ? text : "", size_t(sqlite3_value_bytes(arg)));
    }
    default: return std::monostate();
    }
}

// korvalin_store(value, type, size): value converted as a column of that DAO
// type stores it. A conversion error fails the statement with "dao:<number>".
void StoreFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    DaoValue result;
    try {
        result = StoreValue(short(sqlite3_value_int(args[1])), LONG(sqlite3_value_int(args[2])),
                            ArgumentValue(args[0]), "DAO.Database");
    } catch (CDaoException* e) {
        // Only the number travels, as text behind kDaoErrorPrefix, and ThrowSqliteError reads it
        // back. Without error info it is 0, which counts there as no DAO number.
        std::string message = std::string(kDaoErrorPrefix) +
                              std::to_string(e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : 0);
        e->Delete();
        sqlite3_result_error(context, message.c_str(), -1);
        return;
    }
    // The result string dies with this call, hence SQLITE_TRANSIENT, which makes SQLite take a
    // copy.
    if (const int64_t* i = std::get_if<int64_t>(&result))
        sqlite3_result_int64(context, *i);
    else if (const double* d = std::get_if<double>(&result))
        sqlite3_result_double(context, *d);
    else if (const std::string* s = std::get_if<std::string>(&result))
        sqlite3_result_text(context, s->data(), int(s->size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
}

} // namespace

void RegisterLayerFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, kGermanCollation, SQLITE_UTF8, nullptr, &CollateGerman);
    sqlite3_create_function(db, "korvalin_store", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &StoreFunction,
                            nullptr, nullptr);
}

} // namespace korvalin::dao

// Machinery for records described once by a field list.
//
// A record's field list (data/<Record>Fields.h) is an X-macro that takes four
// entry macros and names its columns in the binding order of the table:
//   FIELD(type, member, default, eq, dao)          one member; column named like it
//   ARRAY(type, member, count, (defaults), eq, dao) member[count]; columns member1..memberN
//   GROUP(type, member, eq)                        a member record with its own defaults
//                                                  and ==; no column of its own
//   COLUMN(path, column, dao)                      a column bound to path inside a GROUP
// eq is KV_EQ or KV_NOEQ: whether the record's operator== compares the member.
// dao is a DaoType name: Long, Short, Byte, Bool, Single, Double, Text, DateTime.
//
// KV_RECORD_BODY(Record, LIST) expands, inside the struct, to the members with
// their defaults, kColumnCount, operator== and ForEachColumn. ForEachColumn(v)
// calls v(const char* column, DaoType, T& value) once per column in binding
// order; the column pointer is valid during that call only.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdio>

namespace korvalin {

enum class DaoType { Long, Short, Byte, Bool, Single, Double, Text, DateTime };

template <typename T, size_t N>
bool ArraysEqual(const T (&a)[N], const T (&b)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

template <typename V, typename T, size_t N>
void VisitArrayColumns(V& visit, const char* prefix, DaoType type, T (&values)[N])
{
    char column[64];
    for (size_t i = 0; i < N; ++i) {
        std::snprintf(column, sizeof column, "%s%zu", prefix, i + 1);
        visit(static_cast<const char*>(column), type, values[i]);
    }
}

} // namespace korvalin

#define KV_EQ true
#define KV_NOEQ false
#define KV_UNPAREN(...) __VA_ARGS__

#define KV_DECLARE_FIELD(type, m, def, eq, dao) type m = def;
#define KV_DECLARE_ARRAY(type, m, n, defs, eq, dao) type m[n] = {KV_UNPAREN defs};
#define KV_DECLARE_GROUP(type, m, eq) type m;
#define KV_DECLARE_COLUMN(path, col, dao)

#define KV_COUNT_FIELD(type, m, def, eq, dao) +1
#define KV_COUNT_ARRAY(type, m, n, defs, eq, dao) +(n)
#define KV_COUNT_GROUP(type, m, eq)
#define KV_COUNT_COLUMN(path, col, dao) +1

#define KV_EQUAL_FIELD(type, m, def, eq, dao) &&(!(eq) || m == other.m)
#define KV_EQUAL_ARRAY(type, m, n, defs, eq, dao) &&(!(eq) || ::korvalin::ArraysEqual(m, other.m))
#define KV_EQUAL_GROUP(type, m, eq) &&(!(eq) || m == other.m)
#define KV_EQUAL_COLUMN(path, col, dao)

#define KV_VISIT_FIELD(type, m, def, eq, dao) visit(#m, ::korvalin::DaoType::dao, m);
#define KV_VISIT_ARRAY(type, m, n, defs, eq, dao) \
    ::korvalin::VisitArrayColumns(visit, #m, ::korvalin::DaoType::dao, m);
#define KV_VISIT_GROUP(type, m, eq)
#define KV_VISIT_COLUMN(path, col, dao) visit(#col, ::korvalin::DaoType::dao, path);

#define KV_RECORD_BODY(Record, LIST)                                                               \
    LIST(KV_DECLARE_FIELD, KV_DECLARE_ARRAY, KV_DECLARE_GROUP, KV_DECLARE_COLUMN)                  \
    static constexpr int kColumnCount =                                                            \
        0 LIST(KV_COUNT_FIELD, KV_COUNT_ARRAY, KV_COUNT_GROUP, KV_COUNT_COLUMN);                   \
    bool operator==(const Record& other) const                                                     \
    {                                                                                              \
        return true LIST(KV_EQUAL_FIELD, KV_EQUAL_ARRAY, KV_EQUAL_GROUP, KV_EQUAL_COLUMN);         \
    }                                                                                              \
    template <typename V>                                                                          \
    void ForEachColumn(V&& visit)                                                                  \
    {                                                                                              \
        LIST(KV_VISIT_FIELD, KV_VISIT_ARRAY, KV_VISIT_GROUP, KV_VISIT_COLUMN)                      \
    }                                                                                              \
    template <typename V>                                                                          \
    void ForEachColumn(V&& visit) const                                                            \
    {                                                                                              \
        LIST(KV_VISIT_FIELD, KV_VISIT_ARRAY, KV_VISIT_GROUP, KV_VISIT_COLUMN)                      \
    }

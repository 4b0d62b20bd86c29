// Binding of a described column list to a recordset. A row buffer record (or
// a recordset's own members, declared with KV_TABLE_COLUMNS) names its
// columns once through ForEachColumn; the field exchange, the schema and the
// tests all walk that one list.
//
// KV_TABLE_COLUMNS(LIST) declares, inside a class, one member per column of
// a field list (data/FieldList.h entries FIELD and ARRAY), named like the
// column, kColumnCount and ForEachColumn; unlike KV_RECORD_BODY no equality.
#pragma once

#include "data/records/FieldList.h"

#include "platform/core/COleDateTime.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/CDaoFieldExchange.h"
#include "platform/dao/DaoTypes.h"

#include <cassert>

#define KV_TABLE_COLUMNS(LIST)                                                                     \
    LIST(KV_DECLARE_FIELD, KV_DECLARE_ARRAY, KV_DECLARE_GROUP, KV_DECLARE_COLUMN)                  \
    static constexpr int kColumnCount =                                                            \
        0 LIST(KV_COUNT_FIELD, KV_COUNT_ARRAY, KV_COUNT_GROUP, KV_COUNT_COLUMN);                   \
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

namespace korvalin {

// The DAO field type code of a type word.
constexpr short DaoTypeCode(DaoType type)
{
    switch (type) {
    case DaoType::Long: return dbLong;
    case DaoType::Short: return dbInteger;
    case DaoType::Byte: return dbByte;
    case DaoType::Bool: return dbBoolean;
    case DaoType::Single: return dbSingle;
    case DaoType::Double: return dbDouble;
    case DaoType::Text: return dbText;
    case DaoType::DateTime: return dbDate;
    }
    return 0;
}

// One column into the field exchange, by the type word of the list. BOOL and
// LONG share one C++ type, so the word decides between them.
inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, int32_t& value)
{
    assert(type == DaoType::Long || type == DaoType::Bool);
    if (type == DaoType::Bool)
        DFX_Bool(pFX, column, value);
    else
        DFX_Long(pFX, column, value);
}

inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, short& value)
{
    assert(type == DaoType::Short);
    (void)type;
    DFX_Short(pFX, column, value);
}

inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, BYTE& value)
{
    assert(type == DaoType::Byte);
    (void)type;
    DFX_Byte(pFX, column, value);
}

inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, float& value)
{
    assert(type == DaoType::Single);
    (void)type;
    DFX_Single(pFX, column, value);
}

inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, double& value)
{
    assert(type == DaoType::Double);
    (void)type;
    DFX_Double(pFX, column, value);
}

inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, CString& value)
{
    assert(type == DaoType::Text);
    (void)type;
    DFX_Text(pFX, column, value);
}

inline void ExchangeColumn(CDaoFieldExchange* pFX, const char* column, DaoType type, COleDateTime& value)
{
    assert(type == DaoType::DateTime);
    (void)type;
    DFX_DateTime(pFX, column, value);
}

// Every column of the list, in binding order, as output columns.
template <typename Columns>
void ExchangeColumns(CDaoFieldExchange* pFX, Columns& columns)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    columns.ForEachColumn([pFX](const char* column, DaoType type, auto& value) {
        ExchangeColumn(pFX, column, type, value);
    });
}

} // namespace korvalin

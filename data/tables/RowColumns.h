// The columns of the billing-area and object records paired once with the
// members of their recordsets, so that reading, comparing and writing a row
// walk the same list. f(column member, record field, kind) is called per
// column in binding order.
#pragma once

#include "data/records/CAbrBereich.h"
#include "data/records/CBLObjekt.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Objekt.h"

namespace korvalin {

// Key columns identify the row; date columns are stamped by the gateway.
enum class ColumnKind { Key, Data, Date };

template <typename Area, typename F>
void ForEachAreaColumn(CTable_AbrBer& t, Area& a, F&& f)
{
    f(t.Bauleistung_ID, a.Bauleistung_ID, ColumnKind::Data);
    f(t.AbrBer_ID, a.AbrBer_ID, ColumnKind::Key);
    f(t.LfdNr_von, a.LfdNr_von, ColumnKind::Data);
    f(t.LfdNr_bis, a.LfdNr_bis, ColumnKind::Data);
    f(t.Auftraggeber_ID, a.Auftraggeber_ID, ColumnKind::Data);
    f(t.Auftragnehmer_ID, a.Auftragnehmer_ID, ColumnKind::Data);
    f(t.Kostenstelle, a.Kostenstelle, ColumnKind::Data);
    f(t.OZ1, a.OZ1, ColumnKind::Data);
    f(t.OZ2, a.OZ2, ColumnKind::Data);
    f(t.OZ3, a.OZ3, ColumnKind::Data);
    f(t.angelegt_am, a.angelegt_am, ColumnKind::Date);
    f(t.Bemerkungen, a.Bemerkungen, ColumnKind::Data);
    f(t.geaendert_am, a.geaendert_am, ColumnKind::Date);
    f(t.Station_Anfang, a.Station_Anfang, ColumnKind::Data);
    f(t.Station_Ende, a.Station_Ende, ColumnKind::Data);
}

template <typename Object, typename F>
void ForEachObjektColumn(CTable_Objekt& t, Object& o, F&& f)
{
    f(t.Bauleistung_ID, o.Bauleistung_ID, ColumnKind::Key);
    f(t.Station_Anfang, o.Station_Anfang, ColumnKind::Data);
    f(t.Station_Ende, o.Station_Ende, ColumnKind::Data);
    f(t.LZA, o.LZA, ColumnKind::Data);
    f(t.Messwerte_erfassen, o.Messwerte_erfassen, ColumnKind::Data);
    f(t.LfdNr, o.LfdNr, ColumnKind::Key);
    f(t.Name, o.Name, ColumnKind::Data);
}

// Every column of the current row into the record.
template <typename Table, typename Record, typename ForEach>
void ReadColumns(Table& t, Record& r, ForEach forEach)
{
    forEach(t, r, [](const auto& column, auto& field, ColumnKind) { field = column; });
}

// Every column of the record into the row buffer (dates included).
template <typename Table, typename Record, typename ForEach>
void WriteColumns(Table& t, const Record& r, ForEach forEach)
{
    forEach(t, r, [](auto& column, const auto& field, ColumnKind) { column = field; });
}

} // namespace korvalin

// Recordset of table Objekt (the objects along the road of a work item), with
// one member per column; "PrimaryKey" is (Bauleistung_ID, LfdNr).
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

// Gives the columns as entries for the binding macros. The entry order is not the key order: LfdNr
// stands sixth, but a seek on the primary key takes Bauleistung_ID and then LfdNr. LfdNr is a
// SHORT here, not a float as in the measuring points, and LZA holds text instead of an id.
#define KV_OBJEKT_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                             \
    FIELD(LONG, Bauleistung_ID, 0, KV_EQ, Long)                                                    \
    FIELD(float, Station_Anfang, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Station_Ende, 0.0f, KV_EQ, Single)                                                \
    FIELD(CString, LZA, "", KV_EQ, Text)                                                           \
    FIELD(BOOL, Messwerte_erfassen, 0, KV_EQ, Bool)                                                \
    FIELD(SHORT, LfdNr, 0, KV_EQ, Short)                                                           \
    FIELD(CString, Name, "", KV_EQ, Text)

class CTable_Objekt : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Objekt)
public:
    explicit CTable_Objekt(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // Expands to the members listed above, so the class declares none by hand.
    KV_TABLE_COLUMNS(KV_OBJEKT_COLUMNS)
};

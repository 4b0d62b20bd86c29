// Recordsets of the tables Auftraggeber (clients) and Auftragnehmer
// (contractors), with one member per column; "PrimaryKey" is the id. Lists
// show the name (AG1, AN1) with the id as item data.
#pragma once

#include "data/tables/CSmallTableData.h"
#include "data/tables/RecordBinding.h"

// Describes the columns of two tables as macro lists and builds one recordset class from each.
// KV_TABLE_COLUMNS takes the list inside the class body, and the resulting members are what
// GetText and GetID return. Both read the current row, so the recordset must be open and on a row
// first.
#define KV_AG_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                 \
    FIELD(SHORT, Auftraggeber_ID, 0, KV_EQ, Short)                                                 \
    FIELD(CString, AG1, "", KV_EQ, Text)                                                           \
    FIELD(CString, AG2, "", KV_EQ, Text)                                                           \
    FIELD(CString, AG3, "", KV_EQ, Text)
#define KV_AN_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                 \
    FIELD(SHORT, Auftragnehmer_ID, 0, KV_EQ, Short)                                                \
    FIELD(CString, AN1, "", KV_EQ, Text)                                                           \
    FIELD(CString, AN2, "", KV_EQ, Text)                                                           \
    FIELD(CString, AN3, "", KV_EQ, Text)

class CTable_AG : public CSmallTableData {
    DECLARE_DYNCREATE(CTable_AG)
public:
    // The default argument lets the run-time class create the object without arguments, as
    // DECLARE_DYNCREATE requires.
    explicit CTable_AG(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Gives the member as the last field exchange left it, so the text changes with each move to
    // another row.
    CString GetText() override { return AG1; }
    int GetID() override { return Auftraggeber_ID; }

    KV_TABLE_COLUMNS(KV_AG_COLUMNS)
};

// Parallels CTable_AG with its own column list; the two share only the base class, so a change of
// behaviour in one has to be repeated in the other.
class CTable_AN : public CSmallTableData {
    DECLARE_DYNCREATE(CTable_AN)
public:
    explicit CTable_AN(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    CString GetText() override { return AN1; }
    int GetID() override { return Auftragnehmer_ID; }

    KV_TABLE_COLUMNS(KV_AN_COLUMNS)
};

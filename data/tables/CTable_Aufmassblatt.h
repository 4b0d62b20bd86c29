// Recordset of table Aufmassblatt (measurement sheets); the row buffer is a
// sheet. Besides "PrimaryKey" on the sheet id the table has "SecondaryKey" on
// (Bauleistung_ID, LfdNr). The positioned helpers seek the primary key, show
// a DAO error with ShowDaoError and return false; a missing row or a
// recordset that cannot be updated gives false without a message.
#pragma once

#include "data/records/CAufmassblatt.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Aufmassblatt : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Aufmassblatt)
public:
    explicit CTable_Aufmassblatt(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    // The sheets of a work item as a dynaset in the given order; DAO errors
    // reach the caller.
    void OpenForBauleistung(int bauleistungId, const char* sort);

    // The stored row of sheet.Aufmassblatt_ID into sheet; false leaves it unchanged.
    bool ReadById(CAufmassblatt& sheet);
    // Writes the sheet over its stored row and stamps geaendert_am, unless
    // the row already equals it (ids, dates and sub-item ids aside) and
    // force is clear. changed becomes true only when it wrote.
    bool UpdateById(CAufmassblatt& sheet, bool& changed, BOOL force);
    bool DeleteById(int sheetId);

    CAufmassblatt m_Data;
};

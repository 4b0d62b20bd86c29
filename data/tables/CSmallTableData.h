// The base of the five small reference tables that fill combo boxes: a
// recordset that gives the display text and the id of its current row. The
// derived classes are creatable from their run-time class; such an object
// has no database until its caller sets m_pDatabase before Open.
#pragma once

#include "platform/dao/CDaoRecordset.h"

class CSmallTableData : public CDaoRecordset {
    DECLARE_DYNAMIC(CSmallTableData)
public:
    explicit CSmallTableData(CDaoDatabase* pDatabase = nullptr) : CDaoRecordset(pDatabase) {}

    virtual CString GetText() = 0;
    virtual int GetID() = 0;
};

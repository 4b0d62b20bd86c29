// CDaoTableDef: the definition of one table of an open database, for reading
// its fields and indexes and for appending a column. CreateField adds the
// column at once, also to a table that holds rows, and fills those rows with
// the column's default (else 0, "" or FALSE).
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/dao/CDaoFieldInfo.h"


class CDaoDatabase;

class CDaoTableDef : public CObject {
    DECLARE_DYNAMIC(CDaoTableDef)
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    ~CDaoTableDef() override;
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    // A missing table throws 3265.
    virtual void Open(LPCTSTR lpszName);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    CString GetName() const { return m_strName; }

    // Reads every member of fieldinfo; an existing name throws 3191.
    void CreateField(CDaoFieldInfo& fieldinfo);
    void CreateField(LPCTSTR lpszName, short nType, LONG lSize, LONG lAttributes = 0);

    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo) const;
    // An unknown name throws 3265.
    void GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo) const;
    short GetIndexCount() const;
    void GetIndexInfo(int nIndex, CDaoIndexInfo& indexinfo) const;

    CDaoDatabase* m_pDatabase;

private:
    CDaoDatabase* OpenDatabase() const;

    bool m_bOpen = false;
    CString m_strName;
    CDaoDatabase* m_pOpenDatabase = nullptr;
};

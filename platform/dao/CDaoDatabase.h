// CDaoDatabase: one open database file, an SQLCipher (SQLite) file with the
// layer's catalogue. It opens the file (the connect string ";PWD=..." gives
// the key; without it the file is plain SQLite), holds the flock of an
// exclusive open until Close, executes the few schema statements the program
// writes and the DELETE of its cascades, offers transactions, and closes every recordset and table
// definition still open on it when it closes. The journal mode is DELETE,
// so a closed file is complete on its own. The schema API (CreateTable,
// CreateRelation) builds tables from a declaration for the project's tools.
//
// Invariants:
// 1. IsOpen() == (m_db != nullptr); m_lockFd >= 0 only while open.
// 2. m_recordsets and m_tableDefs hold exactly the objects open on this
//    database; Close closes them before the connection.
// 3. m_transactionDepth counts BeginTrans calls not yet committed or rolled back.
// 4. After a failed schema change or a rollback the catalogue is reread, so
//    it equals the file (catalogue invariant 1).
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/DaoCatalog.h"
#include "platform/dao/DaoTypes.h"

#include <vector>

struct sqlite3;
class CDaoRecordset;
class CDaoTableDef;

class CDaoDatabase : public CObject {
    DECLARE_DYNAMIC(CDaoDatabase)
public:
    CDaoDatabase() = default;
    ~CDaoDatabase() override;
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Errors throw CDaoException*: missing file 3024, wrong password or no
    // database 3031, held by another open 3045.
    virtual void Open(LPCTSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE, LPCTSTR lpszConnect = "");
    // A new, empty database file, left open exclusively; 3204 when the file exists.
    virtual void Create(LPCTSTR lpszName, LPCTSTR lpszConnect = "");
    virtual void Close();
    BOOL IsOpen() const { return m_db != nullptr; }
    // The file name as opened.
    CString GetName() const { return m_strName; }
    BOOL CanUpdate() const { return IsOpen() && !m_bReadOnly; }
    BOOL CanTransact() const { return IsOpen(); }

    // One statement of the supported subset; anything else throws and runs
    // nothing. A DELETE that removes rows is one row write of the write-fault seam.
    void Execute(LPCTSTR lpszSQL, int nOptions = 0);

    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // Schema API of the project.
    void CreateTable(const DaoTableDecl& table);
    // A named relation from lpszTable.lpszField to lpszForeignTable.lpszForeignField,
    // kept in the catalogue for DROP CONSTRAINT; the layer enforces none.
    void CreateRelation(LPCTSTR lpszName, LPCTSTR lpszTable, LPCTSTR lpszForeignTable, LONG lAttributes,
                        LPCTSTR lpszField, LPCTSTR lpszForeignField);
    // Rebuilds the table with its fields in the given order, each named once,
    // as setting the fields' ordinal positions does in Jet; data and indexes
    // stay. 3265 for a field the table lacks or a list that misses one.
    void SetFieldOrder(LPCTSTR lpszTable, const std::vector<CString>& fields);
    short GetTableDefCount();
    // Tables in creation order; nIndex out of range throws 3265.
    void GetTableDefInfo(int nIndex, CDaoTableDefInfo& info);

    // For the layer's own classes.
    sqlite3* Handle() const { return m_db; }
    const korvalin::dao::Catalog& GetCatalog() const { return m_catalog; }
    korvalin::dao::Catalog& MutableCatalog() { return m_catalog; }
    void ReloadCatalog();
    void RequireOpen(const char* source) const;
    void RegisterRecordset(CDaoRecordset* recordset);
    void UnregisterRecordset(CDaoRecordset* recordset);
    void RegisterTableDef(CDaoTableDef* tableDef);
    void UnregisterTableDef(CDaoTableDef* tableDef);

private:
    void OpenFile(const char* path, BOOL bExclusive, BOOL bReadOnly, const char* connect, bool create);
    void ReleaseConnection();

    sqlite3* m_db = nullptr;
    int m_lockFd = -1;
    bool m_bReadOnly = false;
    CString m_strName;
    int m_transactionDepth = 0;
    korvalin::dao::Catalog m_catalog;
    std::vector<CDaoRecordset*> m_recordsets;
    std::vector<CDaoTableDef*> m_tableDefs;
};

// CKorvalinDoc: the one document. It has no file of its own: creating it
// prepares the working copy "temp.mdb" in the database folder, opens it
// through its CDb and restores the last selection. It registers itself as
// the database's document from its construction to its destruction.
#pragma once

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

#include "platform/ui/docview/CDocument.h"

#include <memory>

class WorkingCopy;

class CKorvalinDoc : public CDocument, public IDbDocument {
    DECLARE_DYNCREATE(CKorvalinDoc)
public:
    CKorvalinDoc();
    ~CKorvalinDoc() override;

    BOOL OnNewDocument() override;
    CDb* GetDb() override { return &m_Db; }

    // The folder from cfg.dat, else "db" under the program folder; always TRUE.
    BOOL SetDatabaseFolder();
    const CString& GetDatabaseFolder() const { return m_strDbFolder; }
    // The installation's database password (cfg.dat "db-passwort:").
    CString GetPassword() const;

    // The files of the database folder, held from the start-up on; null
    // before OnNewDocument.
    WorkingCopy* GetWorkingCopy() const { return m_pFiles.get(); }

    CDb m_Db;

private:
    CString m_strDbFolder;
    std::unique_ptr<WorkingCopy> m_pFiles;
};

// The folder configured in cfg.dat of programFolder; "" when none is
// configured, and "" after the write-test warning when it is not writable.
CString GetConfiguredDbFolder(const CString& programFolder);

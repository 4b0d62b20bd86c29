/*
 * Connects the document with the database and its working copy. OnNewDocument finds the folder,
 * prepares the working copy in it, opens that copy with the configured password and restores the
 * last selection, each step relying on the one before. Any failure returns FALSE; a refused
 * working copy also ends the process through the application object.
 */
#include "app/CKorvalinDoc.h"

#include "app/CKorvalinApp.h"
#include "app/StartRefusal.h"
#include "app/WorkingCopy.h"

#include "data/text/CDbPfad.h"
#include "data/text/DbPasswort.h"
#include "platform/core/MessageBox.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CKorvalinDoc, CDocument)

namespace {

constexpr const char kSelection[] = "Last Selection";

CString ProgramFolder()
{
    CKorvalinApp* app = GetKorvalinApp();
    return app ? app->GetProgramFolder() : GetProgramFolder();
}

} // namespace

CKorvalinDoc::CKorvalinDoc() { korvalin::SetDbDocument(this); }

CKorvalinDoc::~CKorvalinDoc()
{
    // The database is closed before the object that holds its files is dropped.
    m_Db.Close();
    m_pFiles.reset();
    korvalin::SetDbDocument(nullptr);
    // The application's pointer is cleared only while it still names this document, so that
    // another document set in the meantime is kept.
    if (CKorvalinApp* app = GetKorvalinApp(); app && app->GetDocument() == this)
        app->SetDocument(nullptr);
}

CString GetConfiguredDbFolder(const CString& programFolder)
{
    CDbPfad config;
    if (config.Lese(programFolder))
        return config.GetPfad();
    // Status 1 is the one failure reported to the user; any other returns the empty folder
    // silently, and SetDatabaseFolder falls back to "db".
    if (config.GetStatus() == 1) {
        CString text;
        text.Format("Fehler bein schreiben im das Verzeichnis: %s",
                    StartRefusal::Shortened(config.GetPfad()).GetString());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }
    return CString();
}

BOOL CKorvalinDoc::SetDatabaseFolder()
{
    CString folder = GetConfiguredDbFolder(ProgramFolder());
    // The program folder ends with a separator, so "db" is appended directly.
    m_strDbFolder = folder.IsEmpty() ? ProgramFolder() + "db" : folder;
    return TRUE;
}

CString CKorvalinDoc::GetPassword() const { return ReadDbPasswort(ProgramFolder()); }

BOOL CKorvalinDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CKorvalinApp* app = GetKorvalinApp();
    if (app)
        app->SetDocument(this);
    SetDatabaseFolder();

    m_pFiles = std::make_unique<WorkingCopy>(m_strDbFolder);
    WorkingCopy::Prepared prepared = m_pFiles->Prepare();
    if (prepared == WorkingCopy::Prepared::Refused) {
        // Also for whoever started the program from a shell or a launcher's log.
        std::fprintf(stderr, "Korvalin: %s\n", m_pFiles->Refusal().GetString());
        AfxMessageBox(m_pFiles->Refusal(), MB_OK | MB_ICONERROR);
        // A start that cannot run is a failure for whoever started it.
        if (app)
            app->EndAtOnce(1);
        // Reached when there is no application object or when its EndAtOnce returns.
        return FALSE;
    }

    if (!m_Db.Open(m_pFiles->TempPath(), GetPassword())) {
        // A working copy that does not open is not reused by the next start;
        // one that is held or whose upgrade was declined stays as it is.
        CString setAside;
        // A copy made by this start is set aside whatever the reason for the failure; otherwise
        // only a failure of the kind Other leads to it.
        if (prepared == WorkingCopy::Prepared::Copied || m_Db.LastOpenFailure() == CDb::OpenFailure::Other)
            setAside = m_pFiles->SetAside(prepared);
        if (!setAside.IsEmpty())
            AfxMessageBox(setAside, MB_OK | MB_ICONWARNING);
        AfxMessageBox("Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!",
                      MB_OK | MB_ICONERROR);
        m_pFiles->Release();
        return FALSE;
    }
    // These are the entries CMainFrame::Save writes; -1 stands for an entry that is not there.
    m_Db.m_BM_ID = LONG(AfxGetApp()->GetProfileInt(kSelection, "BM_ID", -1));
    m_Db.m_BL_ID = LONG(AfxGetApp()->GetProfileInt(kSelection, "BL_ID", -1));
    m_Db.m_AB_ID = LONG(AfxGetApp()->GetProfileInt(kSelection, "AB_ID", -1));
    // A reused working copy may hold changes that were not saved to the main database, so it
    // counts as modified from the start and closing the program asks whether to save.
    if (prepared == WorkingCopy::Prepared::Reused)
        m_Db.m_bModified = true;
    return TRUE;
}

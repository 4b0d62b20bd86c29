#include "app/CKorvalinDoc.h"

#include "app/CKorvalinApp.h"
#include "app/WorkingCopy.h"

#include "data/text/CDbPfad.h"
#include "data/text/DbPasswort.h"
#include "platform/core/MessageBox.h"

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
    m_Db.Close();
    korvalin::SetDbDocument(nullptr);
    if (CKorvalinApp* app = GetKorvalinApp(); app && app->GetDocument() == this)
        app->SetDocument(nullptr);
}

CString GetConfiguredDbFolder(const CString& programFolder)
{
    CDbPfad config;
    if (config.Lese(programFolder))
        return config.GetPfad();
    if (config.GetStatus() == 1) {
        CString text;
        text.Format("Fehler bein schreiben im das Verzeichnis: %s", config.GetPfad().GetString());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }
    return CString();
}

BOOL CKorvalinDoc::SetDatabaseFolder()
{
    CString folder = GetConfiguredDbFolder(ProgramFolder());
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

    WorkingCopy files(m_strDbFolder);
    WorkingCopy::Prepared prepared = files.Prepare();
    if (prepared == WorkingCopy::Prepared::NoMainDatabase || prepared == WorkingCopy::Prepared::InUse) {
        CString text = prepared == WorkingCopy::Prepared::NoMainDatabase
                           ? "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
                             "Existiert " + files.MainPath() + "?"
                           : "Auf die Datenbank:\n" + files.MainPath() +
                                 "\ngreift zurzeit ein anderer Benutzer zu\n\nDie Anwendung kann deshalb nicht geöffnet "
                                 "werden !\nVersuchen Sie es bitte zu einem späteren Zeitpunkt erneut !\n";
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        // A start that cannot run is a failure for whoever started it.
        if (app)
            app->EndAtOnce(1);
        return FALSE;
    }

    if (!m_Db.Open(files.TempPath(), GetPassword())) {
        AfxMessageBox("Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!",
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    m_Db.m_BM_ID = LONG(AfxGetApp()->GetProfileInt(kSelection, "BM_ID", -1));
    m_Db.m_BL_ID = LONG(AfxGetApp()->GetProfileInt(kSelection, "BL_ID", -1));
    m_Db.m_AB_ID = LONG(AfxGetApp()->GetProfileInt(kSelection, "AB_ID", -1));
    if (prepared == WorkingCopy::Prepared::Reused)
        m_Db.m_bModified = true;
    return TRUE;
}

/*
 * Runs the program from start to exit and passes view switches and saves on to the main window.
 * InitInstance claims the single-instance guard, sets up the profile, installs the dialogs,
 * registers the document template and then processes the command line. A failure on this way is
 * kept in m_bStartFailed, from which ExitInstance makes the exit code.
 */
#include "app/CKorvalinApp.h"

#include "app/CAboutDlg.h"
#include "app/CKorvalinDoc.h"
#include "app/CMainFrame.h"
#include "app/CViewAuswahl.h"

#include "data/dialogs/UpdateDialogService.h"
#include "data/gateway/DbAccess.h"
#include "data/text/CDbPfad.h"
#include "exchange/dialogs/GaugeImportCommand.h"
#include "platform/core/Environment.h"
#include "platform/ui/docview/CDocTemplate.h"
#include "platform/ui/CWaitCursor.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CKorvalinApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CKorvalinApp::OnAppAbout)
END_MESSAGE_MAP()

CKorvalinApp::CKorvalinApp() = default;

CKorvalinApp::~CKorvalinApp() = default;

// Null when the running application object is of another class, so callers test the result.
CKorvalinApp* GetKorvalinApp() { return dynamic_cast<CKorvalinApp*>(AfxGetApp()); }

CDb* CKorvalinApp::GetDb() { return korvalin::GetDb(); }

CString CKorvalinApp::GetProgramFolder() const
{
    return m_strProgramFolder.IsEmpty() ? ::GetProgramFolder() : m_strProgramFolder;
}

// ExitProcess does not return, but an override may, so callers still need a path for going on
// after this call.
void CKorvalinApp::EndAtOnce(UINT exitCode) { ExitProcess(exitCode); }

BOOL CKorvalinApp::InitInstance()
{
    BOOL onlyInstance = m_Guard.Create(IDR_MAINFRAME);
    AfxEnableControlContainer();
    SetRegistryKey("Quellmark GmbH");
    LoadStdProfileSettings(4);
    if (!onlyInstance) {
        // Ending beside a running instance is a success; a guard that failed is not.
        m_bStartFailed = m_Guard.Failed();
        return FALSE;
    }

    korvalin::InstallUpdateDialog();
    InstallGaugeImport();
    // The template has to be registered before the command line is processed, because a new
    // document is created through it.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKorvalinDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CViewAuswahl)));
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (!ProcessShellCommand(info)) {
        m_bStartFailed = true;
        return FALSE;
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CKorvalinApp::ExitInstance()
{
    int status = CWinApp::ExitInstance();
    // The base class's ExitInstance runs in either case; only its status is replaced after a
    // failed start.
    return m_bStartFailed ? 1 : status;
}

void CKorvalinApp::SwitchView(int mode, const char* title)
{
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!frame)
        return;
    CWaitCursor wait;
    frame->SwitchView(mode);
    // The title is set even when the frame is already in that mode and its SwitchView returned at
    // once.
    if (title)
        frame->SetWindowText(title);
}

void CKorvalinApp::SaveAll()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->Save();
}

void CKorvalinApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

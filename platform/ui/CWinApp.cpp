/*
 * Starts the Qt application, loads the resources and hands control to the one application object.
 * That object registers itself in g_app when constructed, so it must exist before AfxWinMain asks
 * for it. InitInstance has to set m_pMainWnd for Run to enter the event loop; g_running tells
 * AfxPostQuitMessage whether there is a loop to end.
 */
#include "platform/ui/CWinApp.h"

#include "platform/core/Locale.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/FrameTypes.h"
#include "platform/ui/native/MessageBoxQt.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/rc/ResourceScript.h"

#include <QApplication>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;
bool g_running = false;

} // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_strAppName(appName)
{
    g_app = this;
    // Both name pointers refer to the buffer of m_strAppName, so they must be taken again after
    // each change of that string.
    m_pszAppName = m_strAppName.GetString();
    m_pszProfileName = m_pszAppName;
}

CWinApp::~CWinApp()
{
    // A later application object may have replaced this one; its registration must stay.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run()
{
    if (m_pMainWnd) {
        g_running = true;
        QApplication::exec();
        g_running = false;
    }
    // The result of exec is not used; the exit status comes from ExitInstance, with or without a
    // main window.
    return ExitInstance();
}

// The application takes ownership: the template is deleted with the list.
void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

void CWinApp::ParseCommandLine(CCommandLineInfo& info) { info.m_nShellCommand = CCommandLineInfo::FileNew; }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    if (info.m_nShellCommand != CCommandLineInfo::FileNew)
        return TRUE;
    // OnFileNew returns nothing, so its result travels through this member. Clearing it first
    // makes the call report FALSE when no template is registered, instead of an earlier success.
    m_newDocumentOk = FALSE;
    OnFileNew();
    return m_newDocumentOk;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_newDocumentOk = m_templates.front()->OpenDocumentFile(nullptr) != nullptr;
}

void CWinApp::SetRegistryKey(LPCTSTR company)
{
    if (m_strAppName.IsEmpty()) {
        CString name;
        if (name.LoadString(AFX_IDS_APP_TITLE))
            m_strAppName = name;
    }
    m_pszAppName = m_strAppName.GetString();
    m_pszProfileName = m_pszAppName;
    // Runs after the name is settled, since the profile root is built with it.
    AfxSetProfileRoot(company, m_strAppName);
}

void CWinApp::LoadStdProfileSettings(UINT) {}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    return AfxGetProfileInt(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) { return AfxWriteProfileInt(section, entry, value); }

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    return AfxGetProfileString(section, entry, defaultValue ? defaultValue : "");
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return AfxWriteProfileString(section, entry, value);
}

HICON CWinApp::LoadIcon(UINT id) const
{
    const auto& icons = AfxGetResourceScript().icons;
    // The handle is the resource id itself cast to a pointer type, so it must not be dereferenced.
    return icons.count(int(id)) ? reinterpret_cast<HICON>(UINT_PTR(id)) : nullptr;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void AfxPostQuitMessage(int exitCode)
{
    if (g_running)
        QCoreApplication::exit(exitCode);
}

void CWinApp::OnFilePrintSetup()
{
    AfxPrintDialogs().Setup(m_pMainWnd ? m_pMainWnd->GetQWidget() : nullptr, AfxGetPrinter());
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

int AfxWinMain(int argc, char** argv)
{
    // Checked before QApplication is constructed, because Qt ends the process itself when it
    // cannot open a display.
    if (!AfxDisplayConfigured(argc, argv)) {
        AfxReportNoDisplay();
        return 1;
    }
    auto startGuard = std::make_unique<DisplayStartGuard>();
    QApplication application(argc, argv);
    startGuard.reset();
    AfxInstallQtGermanTranslations();
    // Follows the QApplication constructor, which on Unix sets the C locale from the environment
    // and would undo an earlier reset.
    AfxResetNumericLocale();
    AfxInstallQtMessageBoxService();
    CString error;
    if (!AfxLoadResourceScript(&error)) {
        // The message box service is installed by now, so a failed load can be shown to the user.
        AfxMessageBox(error, MB_ICONERROR);
        return 1;
    }
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // Repeats the lookup of SetRegistryKey for an application constructed without a name; it needs
    // the resource script loaded, and InitInstance then finds the name set.
    if (app->m_strAppName.IsEmpty()) {
        CString name;
        if (name.LoadString(AFX_IDS_APP_TITLE))
            app->m_strAppName = name;
        app->m_pszAppName = app->m_strAppName.GetString();
        app->m_pszProfileName = app->m_pszAppName;
    }
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

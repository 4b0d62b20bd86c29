// CWinApp: the application object (one, theApp) with InitInstance, the
// document templates, the command line's "new document", the profile in
// QSettings, and the last stop of command routing. AfxWinMain is main():
// the Qt application, the message boxes, the resource script, InitInstance,
// and the event loop until the main window is gone.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WinMessages.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CWnd;

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FileNothing };
    int m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // FALSE ends the program without a message; the exit status is then
    // ExitInstance's.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The event loop until the main window is destroyed; ExitInstance's code.
    virtual int Run();

    void AddDocTemplate(CDocTemplate* docTemplate);
    // Arguments are ignored: the program always starts a new document.
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    virtual void OnFileNew();

    void SetRegistryKey(LPCTSTR company);
    void LoadStdProfileSettings(UINT maxMru = 4);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    // An icon of the resource script by id (buttons show it).
    HICON LoadIcon(UINT id) const;

    void OnAppExit();
    // 57606: the print setup; the chosen printer holds for the rest of the run.
    void OnFilePrintSetup();

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    LPCTSTR m_pszAppName = nullptr;
    // The name under which the frame keeps its bar state: the application's name.
    LPCTSTR m_pszProfileName = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    BOOL m_newDocumentOk = FALSE;
};

// Ends CWinApp::Run's event loop (nothing when it is not running).
void AfxPostQuitMessage(int exitCode);

CWinApp* AfxGetApp();
// The icon resource id of the resource script, with or without an application object; NULL when missing.
HICON AfxLoadIcon(UINT id);
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
inline void AfxEnableControlContainer() {}

// The program's main(): returns the process exit code.
int AfxWinMain(int argc, char** argv);

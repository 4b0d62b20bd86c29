// CKorvalinApp: the application object. It starts the program (guard,
// profile, the one document template), holds the pointer to the one
// document through which every part reaches the database, and offers the
// view switch and the save to the views.
#pragma once

#include "app/SingleInstanceGuard.h"

#include "platform/ui/CWinApp.h"

class CDb;
class CKorvalinDoc;

class CKorvalinApp : public CWinApp {
public:
    CKorvalinApp();
    ~CKorvalinApp() override;

    BOOL InitInstance() override;
    // 1 after a start that failed once this was the only instance, else 0.
    int ExitInstance() override;

    // Mode 1 selection, 3 evaluation, 4 measurement sheet; title (when not
    // null) becomes the main window's text.
    void SwitchView(int mode, const char* title);
    void SaveAll();

    CKorvalinDoc* GetDocument() const { return m_pDoc; }
    void SetDocument(CKorvalinDoc* doc) { m_pDoc = doc; }
    static CDb* GetDb();

    const SingleInstanceGuard& GetGuard() const { return m_Guard; }

    // The folder of cfg.dat and of the "db" folder; the executable's folder
    // unless set (tests use a scratch folder). Ends with a separator.
    CString GetProgramFolder() const;
    void SetProgramFolder(const CString& folder) { m_strProgramFolder = folder; }

    // Ends the process at once after a fatal start-up message.
    virtual void EndAtOnce(UINT exitCode);

    void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()

private:
    SingleInstanceGuard m_Guard;
    CKorvalinDoc* m_pDoc = nullptr;
    CString m_strProgramFolder;
    bool m_bStartFailed = false;
};

CKorvalinApp* GetKorvalinApp();

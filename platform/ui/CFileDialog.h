// CFileDialog: the open and save dialogs over a non-native QFileDialog.
// The filter "desc|pattern;pattern|...||" becomes the dialog's filters, its
// wildcards matched without regard to case; a wildcard as file name is the
// first filter. A template (OFN_ENABLETEMPLATE, m_ofn.lpTemplateName) adds
// a panel below the standard part: the panel is this object's window, so
// its DDX, GetDlgItem and OnInitDialog work as in a dialog, and
// GetParent() is the file dialog (its IDOK is the accept button).
// OnFileNameChange runs when the selection changes; the panel's WM_DESTROY
// runs on OK and Cancel while GetPathName still answers. Tests script the
// dialog through the file dialog hook instead of showing it.
#pragma once

#include "platform/ui/CDialog.h"

#include <QStringList>

#include <vector>

class QFileDialog;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPCSTR lpTemplateName = nullptr;
    LPCSTR lpstrInitialDir = nullptr;
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr,
                DWORD size = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override;

    INT_PTR DoModal() override;
    // The panel's first exchange; the base runs UpdateData(FALSE).
    BOOL OnInitDialog() override;
    virtual void OnFileNameChange();

    // During the dialog: the selected or typed file; afterwards the chosen one.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFolderPath() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    // IDOK relabels the accept button.
    void SetControlText(int id, LPCTSTR text);

    OPENFILENAME m_ofn;

    // The driver's and the widget's way in: the current file changed.
    void CurrentChanged(const QString& path);
    // Accept with these files: the overwrite question first; FALSE keeps the dialog open.
    bool TryAccept(const QStringList& files);
    void Cancel();
    bool IsFinished() const { return m_finished; }
    QFileDialog* FileDialog() const { return m_dialog; }
    bool IsOpenDialog() const { return m_bOpenFileDialog; }
    QStringList NameFilters() const;

private:
    void Finish(int result);

    BOOL m_bOpenFileDialog;
    CString m_defExt;
    CString m_fileName;
    CString m_filter;
    CString m_title;
    CString m_acceptText;
    QString m_current;
    QStringList m_paths;
    QFileDialog* m_dialog = nullptr;
    int m_result = IDCANCEL;
    bool m_finished = false;
};

// Windows wildcards as a case-insensitive Qt name filter: "*.kvx" -> "*.[kK][vV][xX]".
QString AfxNoCaseWildcard(const QString& pattern);

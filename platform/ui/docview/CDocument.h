// CDocument: the data a frame's views show. It knows its views, its title
// (the print job's name) and whether it was modified; commands the active
// view does not handle come to it before the frame.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CCmdTarget.h"

#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    // DeleteContents, not modified; TRUE.
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}
    virtual void OnCloseDocument();

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    // OnUpdate of every attached view but sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;

private:
    std::vector<CView*> m_views;
};

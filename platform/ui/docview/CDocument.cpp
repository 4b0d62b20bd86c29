/*
 * Keeps the list of views that show one document together with the back pointer in each view, and
 * changes the two as a pair. Views are not owned here: the destructor only clears their pointers,
 * and a view's own destructor calls RemoveView, so either side may go first.
 */
#include "platform/ui/docview/CDocument.h"

#include "platform/ui/docview/CView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() { DeleteContents(); }

void CDocument::SetTitle(LPCTSTR title) { m_strTitle = title; }

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

// A position is the view's index + 1, so that NULL ends the walk.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(intptr_t(1));
}

CView* CDocument::GetNextView(POSITION& pos) const
{
    // NULL wraps to the largest size_t and so fails the range check. With two views, position 1
    // returns view 0 and sets pos to 2; position 2 returns view 1 and sets NULL.
    size_t index = size_t(reinterpret_cast<intptr_t>(pos)) - 1;
    if (index >= m_views.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(intptr_t(index + 2)) : nullptr;
    return m_views[index];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Walks a copy, because an OnUpdate that attaches or detaches a view would invalidate
    // iterators into m_views.
    std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

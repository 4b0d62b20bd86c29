/*
 * Creates documents and frames from run-time classes and ties them together. OpenDocumentFile
 * makes the document, then a frame whose creation context carries that document and the view
 * class, then initialises the document and shows the frame. Each step that fails undoes the
 * earlier ones and returns null.
 */
#include "platform/ui/docview/CDocTemplate.h"

#include "platform/ui/docview/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : m_nIDResource(nIDResource), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        // The class may have produced an object that is not a CDocument; deleting null does
        // nothing.
        delete object;
        return nullptr;
    }
    doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*)
{
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // Deleted here only if no window was made for it.
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

// The template owns the open document.
CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR, BOOL makeVisible)
{
    // One document at a time: a second call returns null while the first is held. The file name
    // argument is not used.
    if (m_pOnlyDoc)
        return nullptr;
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        delete doc;
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    // Set before OnNewDocument, so code running there already finds a main window; a failure below
    // takes it back.
    if (app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    if (!doc->OnNewDocument()) {
        if (app && app->m_pMainWnd == frame)
            app->m_pMainWnd = nullptr;
        // The frame goes before the document it was created with.
        frame->DestroyWindow();
        delete doc;
        return nullptr;
    }
    // Stored only after success, so a failed attempt can be repeated.
    m_pOnlyDoc = doc;
    frame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}

// Message maps of our own: each class that handles messages lists them in a
// table of (message, notification code, id range) -> handler, chained to its
// base class's table. A handler is named as &Class::Function; the table
// stores a thunk that casts the receiver back to that class.
//
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//       ON_BN_CLICKED(1008, &CMyDialog::OnCopy)
//       ON_EN_KILLFOCUS(1155, &CMyDialog::OnKillfocusStation)
//       ON_WM_VSCROLL()
//   END_MESSAGE_MAP()
#pragma once

#include "platform/ui/WinMessages.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CScrollBar;
class CWnd;
struct CREATESTRUCT;

// Calls one handler: wParam/lParam as the message carries them, extra for
// a CCmdUI* (update handlers) or an LRESULT* (notify handlers).
using AFX_PMSG_THUNK = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, void* extra);

// One row of a table. Rows for a single id carry it in both nID and nLastID, range rows carry the
// first and last id, and rows for plain window messages leave code and ids at 0.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_PMSG_THUNK pfn;
};

struct AFX_MSGMAP {
    // A function and not a pointer to the map, because each map is a local static inside its
    // class's GetThisMessageMap and cannot be named from outside.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry of map or its base maps that matches; nullptr when none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

namespace afx {

// Declared without a body, so a handler that is a free, static or const member function fails to
// compile instead of getting a wrong cast.
template <typename T>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};

// Class is the class that declares the handler: an inherited function named as &Derived::OnSize
// has the type of a pointer to a member of the base. The cast is unchecked, so target must really
// be an object of that class.
template <auto Fn>
typename MemberOf<decltype(Fn)>::Class* Receiver(CCmdTarget* target)
{
    return static_cast<typename MemberOf<decltype(Fn)>::Class*>(target);
}

// The thunks share one signature so that a table can hold them all; each unpacks just what its
// handler takes. A result of the handler is dropped here, and the message answers 0.
template <auto Fn>
LRESULT Void(CCmdTarget* t, WPARAM, LPARAM, void*)
{
    (Receiver<Fn>(t)->*Fn)();
    return 0;
}

// Expects the bare id in wParam. Id 1008 still packed with code 0x0200 would reach the handler as
// 0x020003F0.
template <auto Fn>
LRESULT Range(CCmdTarget* t, WPARAM id, LPARAM, void*)
{
    (Receiver<Fn>(t)->*Fn)(UINT(id));
    return 0;
}

// extra must point to a CCmdUI; the void pointer carries no type to check. The handler reports
// through that object, not through a return value.
template <auto Fn>
LRESULT UpdateUI(CCmdTarget* t, WPARAM, LPARAM, void* extra)
{
    (Receiver<Fn>(t)->*Fn)(static_cast<CCmdUI*>(extra));
    return 0;
}

// Both parameters go through unchanged and the handler's result becomes the message's result, so
// the handler decodes any packing itself.
template <auto Fn>
LRESULT Message(CCmdTarget* t, WPARAM w, LPARAM l, void*)
{
    return (Receiver<Fn>(t)->*Fn)(w, l);
}

// The handler writes its answer through the LRESULT pointer in extra, so the caller has to read it
// there; the 0 returned here is not the answer.
template <auto Fn>
LRESULT Notify(CCmdTarget* t, WPARAM, LPARAM l, void* extra)
{
    (Receiver<Fn>(t)->*Fn)(reinterpret_cast<NMHDR*>(l), static_cast<LRESULT*>(extra));
    return 0;
}

// The client width is in the low word and the height in the high word: lParam 0x00C80140 gives cx
// = 320, cy = 200. The words are read as signed, so 0xFFFF is -1.
template <auto Fn>
LRESULT Size(CCmdTarget* t, WPARAM w, LPARAM l, void*)
{
    (Receiver<Fn>(t)->*Fn)(UINT(w), int(short(LOWORD(DWORD_PTR(l)))), int(short(HIWORD(DWORD_PTR(l)))));
    return 0;
}

// The result must be passed on, as WM_CREATE uses it: by the Win32 convention 0 continues the
// creation and -1 ends it.
template <auto Fn>
LRESULT Create(CCmdTarget* t, WPARAM, LPARAM l, void*)
{
    return (Receiver<Fn>(t)->*Fn)(reinterpret_cast<CREATESTRUCT*>(l));
}

// The low word is the repeat count, the high word the key flags: lParam 0x001C0001 gives 1 and
// 0x1C.
template <auto Fn>
LRESULT KeyDown(CCmdTarget* t, WPARAM w, LPARAM l, void*)
{
    (Receiver<Fn>(t)->*Fn)(UINT(w), UINT(LOWORD(DWORD_PTR(l))), UINT(HIWORD(DWORD_PTR(l))));
    return 0;
}

// OnVScroll/OnHScroll(code, pos, scroll bar); defined with CWnd.
CScrollBar* ScrollBarFromHandle(LPARAM l);
CWnd* WindowFromHandle(HWND h);

template <auto Fn>
LRESULT CtlColor(CCmdTarget* t, WPARAM w, LPARAM l, void*)
{
    // For this message lParam points to a record and wParam holds a CDC pointer, not a device
    // context handle; the sender must use this layout and keep both alive during the call.
    auto* info = reinterpret_cast<AFX_CTLCOLOR*>(l);
    return LRESULT((Receiver<Fn>(t)->*Fn)(reinterpret_cast<CDC*>(w), WindowFromHandle(info->hWnd), info->nCtlType));
}

// wParam packs the scroll code low and the position high. The position is sign-extended before it
// becomes a UINT: 0xFFFE arrives as 4294967294, which a handler reads as -2 after a cast to int.
template <auto Fn>
LRESULT Scroll(CCmdTarget* t, WPARAM w, LPARAM l, void*)
{
    (Receiver<Fn>(t)->*Fn)(UINT(LOWORD(w)), UINT(short(HIWORD(w))), ScrollBarFromHandle(l));
    return 0;
}

} // namespace afx

// The static function lets a derived class's map name this one as its base; the virtual one finds
// the map of the object's actual class. Members declared after the macro are protected until the
// next access specifier.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves a function and an array initialiser open, so END_MESSAGE_MAP must follow with nothing but
// rows between. ThisClass serves the ON_WM_ rows, TheBaseClass the chaining at the end.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The row with a null pfn marks the end of the table and keeps the array from being empty when a
// class lists no rows.
#define END_MESSAGE_MAP()                                                                          \
    {0, 0, 0, 0, nullptr}                                                                          \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// Each row macro ends with its own comma, so rows follow one another without punctuation.
#define ON_COMMAND(id, fn) {WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), &afx::Void<fn>},
#define ON_COMMAND_RANGE(id, idLast, fn) {WM_COMMAND, CN_COMMAND, UINT(id), UINT(idLast), &afx::Range<fn>},
// Also filed under WM_COMMAND; the code CN_UPDATE_COMMAND_UI tells it apart, so a command and its
// update handler can share an id.
#define ON_UPDATE_COMMAND_UI(id, fn) {WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(id), &afx::UpdateUI<fn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn)                                                 \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(idLast), &afx::UpdateUI<fn>},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, UINT(code), UINT(id), UINT(id), &afx::Void<fn>},
// One handler serves several controls and gets the id as its argument, where ON_CONTROL passes
// nothing.
#define ON_CONTROL_RANGE(code, id, idLast, fn) {WM_COMMAND, UINT(code), UINT(id), UINT(idLast), &afx::Range<fn>},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
// Common control codes are negative numbers; the cast stores -2 as 4294967294, so a lookup has to
// cast its code the same way.
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, UINT(code), UINT(id), UINT(id), &afx::Notify<fn>},
// For a control that handles its own notification: the id is 0, and the offset message number
// keeps the row apart from those for notifications of its children.
#define ON_NOTIFY_REFLECT(code, fn) {WM_REFLECT_BASE + WM_NOTIFY, UINT(code), 0, 0, &afx::Notify<fn>},
#define ON_MESSAGE(message, fn) {UINT(message), 0, 0, 0, &afx::Message<fn>},
// The ON_WM_ rows take no function: the class must have or inherit a handler of exactly this name,
// with parameters that fit the thunk.
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, &afx::Create<&ThisClass::OnCreate>},
#define ON_WM_CTLCOLOR() {WM_CTLCOLOR, 0, 0, 0, &afx::CtlColor<&ThisClass::OnCtlColor>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, &afx::Void<&ThisClass::OnDestroy>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, &afx::Void<&ThisClass::OnClose>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, &afx::Size<&ThisClass::OnSize>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, &afx::KeyDown<&ThisClass::OnKeyDown>},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, &afx::Scroll<&ThisClass::OnVScroll>},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, &afx::Scroll<&ThisClass::OnHScroll>},

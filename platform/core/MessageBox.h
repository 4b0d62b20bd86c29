// Message boxes as the program calls them, through one replaceable service:
// the Qt dialog in platform/ui, a scripted queue in tests, and, when nothing
// is installed (a headless tool), the text on stderr and the default answer.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Macros, as in the Windows headers, so that a resource header that also
// defines the dialog result ids compiles beside this one.
#ifndef MB_OK
#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_TYPEMASK 0x0000000F

#define MB_ICONHAND 0x00000010
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0
#endif

#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif
#ifndef IDYES
#define IDYES 6
#endif
#ifndef IDNO
#define IDNO 7
#endif

// Shows one box and returns the id of the button that closed it.
class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    virtual int Show(const CString& text, const CString& caption, UINT type) = 0;
};

// The service stays owned by the caller; nullptr uninstalls it.
void AfxSetMessageBoxService(IMessageBoxService* service);
IMessageBoxService* AfxGetMessageBoxService();

// caption nullptr or empty gives "Korvalin".
int AfxShowMessageBox(const char* text, const char* caption, UINT type);
// Counts the boxes shown so far; the windows layer tells by it whether a
// focus change opened a box (which then swallows the click that caused it).
UINT AfxMessageBoxSerial();
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The text of string resource stringId.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));

// The buttons a type shows, left to right; cancel is the answer of Escape and
// the close box, 0 when there is none (MB_YESNO). Unknown types show OK.
struct MessageBoxButtons {
    int ids[3];
    int count;
    int cancel;
};
const MessageBoxButtons& AfxMessageBoxButtons(UINT type);

/*
 * Passes each message box to the installed service, or prints it to stderr and answers with the
 * first button of its type when no service is set. Both AfxMessageBox overloads end in
 * AfxShowMessageBox, which counts the box, settles the caption and picks the route. The service
 * pointer and the counter are file-level globals shared by these calls.
 */
#include "platform/core/MessageBox.h"

#include <cstdio>

namespace {

IMessageBoxService* g_service = nullptr;
UINT g_serial = 0;

struct ButtonRow {
    UINT type;
    MessageBoxButtons buttons;
};

// The first row is also the fallback for unknown types, so MB_OK has to stay first. Unused id
// slots hold 0.
const ButtonRow kButtonRows[] = {
    {MB_OK, {{IDOK, 0, 0}, 1, IDOK}},
    {MB_OKCANCEL, {{IDOK, IDCANCEL, 0}, 2, IDCANCEL}},
    {MB_YESNOCANCEL, {{IDYES, IDNO, IDCANCEL}, 3, IDCANCEL}},
    {MB_YESNO, {{IDYES, IDNO, 0}, 2, 0}},
};

const char* const kDefaultCaption = "Korvalin";

} // namespace

void AfxSetMessageBoxService(IMessageBoxService* service) { g_service = service; }

IMessageBoxService* AfxGetMessageBoxService() { return g_service; }

UINT AfxMessageBoxSerial() { return g_serial; }

const MessageBoxButtons& AfxMessageBoxButtons(UINT type)
{
    for (const ButtonRow& row : kButtonRows) {
        if (row.type == (type & MB_TYPEMASK))
            return row.buttons;
    }
    return kButtonRows[0].buttons;
}

int AfxShowMessageBox(const char* text, const char* caption, UINT type)
{
    // Counted before Show runs, so code called while the box is open already sees the new number.
    ++g_serial;
    CString shownText(text);
    CString shownCaption(caption && *caption ? caption : kDefaultCaption);
    if (g_service)
        return g_service->Show(shownText, shownCaption, type);
    // Headless: nobody can answer, so the box takes its default button.
    std::fprintf(stderr, "%s: %s\n", shownCaption.GetString(), shownText.GetString());
    return AfxMessageBoxButtons(type).ids[0];
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    return AfxShowMessageBox(text, nullptr, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    CString text;
    text.LoadString(stringId);
    return AfxShowMessageBox(text, nullptr, type);
}

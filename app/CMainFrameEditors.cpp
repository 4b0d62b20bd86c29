// The frame's commands of the menus "Wertelisten" and "Optionen": each
// builds its editor on the stack, gives it its title where it has one and
// runs it modally; the editors do their own database work. No update
// handlers: the commands are enabled wherever their menu reaches them.
#include "app/CMainFrame.h"

#include "dialogs/CDialogDbAg.h"
#include "dialogs/CDialogDbGegenpol.h"
#include "dialogs/CDialogDbLZA.h"
#include "dialogs/CDialogDbTPD.h"

namespace {

template <typename Editor>
void RunEditor(const char* title)
{
    Editor editor;
    if (title)
        editor.m_strTitle = title;
    editor.DoModal();
}

} // namespace

void CMainFrame::OnDbAuftraggeber() { RunEditor<CDialogDbAg>("Auftraggeber bearbeiten"); }
void CMainFrame::OnDbAuftragnehmer() { RunEditor<CDialogDbAn>("Auftragnehmer bearbeiten"); }
void CMainFrame::OnDbZTVT() { RunEditor<CDialogDbZTVT>("ZTVT"); }
void CMainFrame::OnDbTPD() { RunEditor<CDialogDbTPD>("TPD"); }
void CMainFrame::OnDbLZA() { RunEditor<CDialogDbLZA>("\"Lage zur Achse\" Typen bearbeiten"); }
void CMainFrame::OnDbGegenpol() { RunEditor<CDialogDbGegenpol>("Gegenpol bearbeiten"); }
void CMainFrame::OnDbMessmethode() { RunEditor<DialogDbMessmethode>("Messmethoden bearbeiten"); }
void CMainFrame::OnDbQSNr() { RunEditor<CDialogDbQSNr>("Qualitätssicherungs-Nummern bearbeiten"); }
void CMainFrame::OnDbOrt() { RunEditor<CDialogDbOrt>(nullptr); }

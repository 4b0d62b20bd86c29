/*
 * Lets the user pick a billing area of the gateway's current work item and narrows an evaluation
 * to its rows. The focused row of the list supplies the id for changing, deleting and choosing.
 * Changes go to the database at once and the list is then filled again, so leaving without "OK"
 * does not take them back.
 */
#include "dialogs/workitems/CDialogAbrBereich.h"

#include "dialogs/workitems/CDialogAbrBereichBearbeiten.h"

#include "evaluation/CAuswertung.h"

#include "data/gateway/CDb.h"
#include "data/records/CAbrBereich.h"
#include "data/text/DateText.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CDialogAbrBereich, CDialogDbStd)
    ON_BN_CLICKED(IDC_AB_BEREICH_NEU, &CDialogAbrBereich::OnNeu)
    ON_BN_CLICKED(IDC_AB_BEREICH_AENDERN, &CDialogAbrBereich::OnAendern)
    ON_BN_CLICKED(IDC_AB_BEREICH_LOESCHEN, &CDialogAbrBereich::OnLoeschen)
END_MESSAGE_MAP()

CDialogAbrBereich::CDialogAbrBereich(CWnd* pParent) : CDialogDbStd(IDD_ABRBEREICHE, pParent) {}

void CDialogAbrBereich::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AB_BEREICH_LISTE, m_List);
}

BOOL CDialogAbrBereich::OnInitDialog()
{
    CDialogDbStd::OnInitDialog();
    m_List.Init(m_pDb, m_pDb->m_BL_ID);
    m_List.InitColumns();
    m_List.Fill();
    return TRUE;
}

int CDialogAbrBereich::FocusedId() const
{
    const int row = m_List.GetNextItem(-1, LVNI_FOCUSED);
    // The id travels as item data of the row, so it does not depend on the row's position.
    return row < 0 ? -1 : int(m_List.GetItemData(row));
}

void CDialogAbrBereich::OpenEditor(int id, const char* title)
{
    CDialogAbrBereichBearbeiten editor(this);
    editor.m_strTitel = FormatWindowTitle(title);
    editor.m_nAbrBerId = id;
    editor.m_pAuswertung = m_pAuswertung;
    // An id of -1 makes the editor create an area. After a cancel nothing was stored, so the list
    // stays as it is.
    if (editor.DoModal() == IDOK)
        m_List.Fill();
}

void CDialogAbrBereich::OnNeu() { OpenEditor(-1, "Neuer Abrechnungsbereich"); }

void CDialogAbrBereich::OnAendern()
{
    const int id = FocusedId();
    if (id >= 0)
        OpenEditor(id, "Abrechnungsbereich ändern");
}

void CDialogAbrBereich::OnLoeschen()
{
    const int id = FocusedId();
    if (id < 0)
        return;
    // "No", "Cancel" and closing the box all keep the area.
    if (AfxMessageBox("Soll der Abrechnungsbereich wirklich gelöscht werden?", MB_ICONQUESTION | MB_YESNOCANCEL) !=
        IDYES)
        return;
    m_pDb->DeleteAbrBereich(SHORT(id));
    m_List.Fill();
}

void CDialogAbrBereich::OnOK()
{
    const int id = FocusedId();
    if (id < 0) {
        AfxMessageBox("Sie haben keinen Abrechnungsbereich selektiert!", MB_ICONWARNING);
        return;
    }
    CAbrBereich area;
    area.AbrBer_ID = SHORT(id);
    m_pDb->GetAbrBereich(area);
    int from = 0;
    // Starts with the whole evaluation; a number that matches no row leaves its side at the first
    // or last row.
    int to = m_pAuswertung ? m_pAuswertung->GetZeilenCount() - 1 : -1;
    CString start;
    CString end;
    start.Format("%d", int(area.LfdNr_von));
    end.Format("%d", int(area.LfdNr_bis));
    if (m_pAuswertung) {
        for (int r = 0; r < m_pAuswertung->GetZeilenCount(); ++r) {
            // Compared as text, since the rows hold their numbers that way. An area from 3 to 7 in
            // rows numbered "1" to "9" gives the indexes 2 and 6.
            const CString& text = m_pAuswertung->GetZeile(r).LfdNr;
            if (text == start)
                from = r;
            if (text == end)
                to = r;
        }
        m_pAuswertung->AbrBer_ID = area.AbrBer_ID;
        m_pAuswertung->SetRange(from, to);
    }
    EndDialog(IDOK);
}

/*
 * Passes a place and a date between the caller's members and the dialog's controls. OnInitDialog
 * fetches the database first, because the default place is read from it. OnOK gets the text
 * through UpdateData but reads the date control itself.
 */
#include "evaluation/dialogs/CDialogAuswertung.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

#include "platform/ui/CDataExchange.h"
#include "res/resource.h"

CDialogAuswertung::CDialogAuswertung(CWnd* pParent) : CDialog(IDD_AUSWERTUNG_ORT, pParent) {}

void CDialogAuswertung::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AO_DATUM, m_Datumsfeld);
    DDX_Text(pDX, IDC_AO_ORT, m_strOrt);
}

BOOL CDialogAuswertung::OnInitDialog()
{
    m_pDoc = korvalin::GetDbDocument();
    m_pDb = korvalin::GetDb();
    CDialog::OnInitDialog();
    m_Datumsfeld.SetFormat("dd.MM.yyy");
    if (m_Datum != 0)
        m_Datumsfeld.SetTime(CTime(m_Datum));
    if (m_strOrt.IsEmpty() && m_pDb)
        m_strOrt = m_pDb->GetOrtText();
    // The default place is set after the base call, so it needs this to reach the control.
    UpdateData(FALSE);
    return TRUE;
}

void CDialogAuswertung::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CTime time;
    // Without a valid date m_Datum keeps the caller's value.
    if (m_Datumsfeld.GetTime(time) == GDT_VALID)
        m_Datum = LONG(time.GetTime());
    EndDialog(IDOK);
}

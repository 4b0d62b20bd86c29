/*
 * Passes the settings between the controls and m_Bauleistung in two ways. Most id combos are bound
 * to the record itself in DoDataExchange, while texts, Baulos and flags go through dialog members
 * that InitControls fills and OnOK copies back. The QS number combo is in neither group:
 * FillQsnrCombo selects its entry and OnOK reads it. OnInitDialog has to fill the combos before it
 * calls UpdateData(FALSE), because an id can be selected only when its entry exists.
 */
#include "dialogs/workitems/CDialogBauleistungWeitereEinstellungen.h"

#include "dialogs/ComboFill.h"
#include "dialogs/workitems/ColumnLimit.h"

#include "data/gateway/CDb.h"
#include "data/records/WorkItemFlags.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_QSNr.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/controls/CComboBox.h"
#include "res/resource.h"

#include <iterator>

namespace {

// The position in this table is also the index into m_bFlags, which has five elements; a further
// row needs a larger array in the header.
const struct {
    int box;
    LONG bit;
} kFlagBoxes[] = {{IDC_WE_KOMMUNAL, FLAG_KOMMUNALE_STRASSEN},
                  {IDC_WE_DS_UEBER50, FLAG_DECKSCHICHT_UEBER_50},
                  {IDC_WE_DS_BIS50, FLAG_DECKSCHICHT_BIS_50},
                  {IDC_WE_ZWEISTUFIG, FLAG_ZWEISTUFIGER_AUFBAU},
                  {IDC_WE_BK32, FLAG_BK32}};

// Index k belongs to column OZ(k+1) and to m_strOZ[k], so the order here decides which field an
// edit fills.
constexpr int kOzEdits[5] = {IDC_WE_OZ1, IDC_WE_OZ2, IDC_WE_OZ3, IDC_WE_OZ4, IDC_WE_OZ5};

} // namespace

// A click is reported by the clicked button alone, so all three Baulos radios need an entry:
// choosing another one must also lock the edit that IDC_WE_BAULOS_CA had opened.
BEGIN_MESSAGE_MAP(CDialogBauleistungWeitereEinstellungen, CDialogDbStd)
    ON_CBN_SELCHANGE(IDC_WE_AN, &CDialogBauleistungWeitereEinstellungen::OnSelchangeAN)
    ON_CBN_SELCHANGE(IDC_WE_AG, &CDialogBauleistungWeitereEinstellungen::OnSelchangeAG)
    ON_BN_CLICKED(IDC_WE_BAULOS_KLEIN, &CDialogBauleistungWeitereEinstellungen::OnBaulosRadio)
    ON_BN_CLICKED(IDC_WE_BAULOS_GROSS, &CDialogBauleistungWeitereEinstellungen::OnBaulosRadio)
    ON_BN_CLICKED(IDC_WE_BAULOS_CA, &CDialogBauleistungWeitereEinstellungen::OnBaulosRadio)
END_MESSAGE_MAP()

CDialogBauleistungWeitereEinstellungen::CDialogBauleistungWeitereEinstellungen(CWnd* pParent)
    : CDialogDbStd(IDD_BL_WEITERE, pParent)
{
}

// Runs in both directions. The combo lines write into m_Bauleistung as soon as anything calls
// UpdateData(TRUE), not first on "OK".
void CDialogBauleistungWeitereEinstellungen::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WE_QSNR, m_ComboQSNr);
    DDX_CBItemDataShort(pDX, IDC_WE_AN, m_Bauleistung.Auftragnehmer_ID);
    DDX_CBItemDataShort(pDX, IDC_WE_AG, m_Bauleistung.Auftraggeber_ID);
    DDX_Text(pDX, IDC_WE_AN2, m_AN.AN2);
    DDX_Text(pDX, IDC_WE_AN3, m_AN.AN3);
    DDX_Text(pDX, IDC_WE_AG2, m_AG.AG2);
    DDX_Text(pDX, IDC_WE_AG3, m_AG.AG3);
    DDX_Text(pDX, IDC_WE_KOSTENSTELLE, m_strKostenstelle);
    for (int k = 0; k < 5; ++k)
        DDX_Text(pDX, kOzEdits[k], m_strOZ[k]);
    DDX_CBItemDataShort(pDX, IDC_WE_GERAETETYP, m_Bauleistung.Geraetetyp_ID);
    DDX_CBItemDataShort(pDX, IDC_WE_MESSMETHODE, m_Bauleistung.Messmethode_ID);
    DDX_CBItemDataShort(pDX, IDC_WE_GEGENPOL, m_Bauleistung.Gegenpol_ID);
    // Names the first button of the group; m_nBaulos is the zero-based position of the checked
    // one, or -1 for none.
    DDX_Radio(pDX, IDC_WE_BAULOS_KLEIN, m_nBaulos);
    DDX_Text(pDX, IDC_WE_BAULOS_M2, m_strBaulosM2);
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i)
        DDX_Check(pDX, kFlagBoxes[i].box, m_bFlags[i]);
}

BOOL CDialogBauleistungWeitereEinstellungen::OnInitDialog()
{
    CDialogDbStd::OnInitDialog();
    const CBauleistung& w = m_Bauleistung;
    SetDlgItemText(IDC_WE_NAME_DS, w.GetDeckschichtName());
    SetDlgItemText(IDC_WE_NAME_BS, w.GetBinderschichtName());
    SetDlgItemText(IDC_WE_NAME_TS1, w.GetTragschicht1Name());
    SetDlgItemText(IDC_WE_NAME_TS2, w.GetTragschicht2Name());
    SetDlgItemText(IDC_WE_NAME_FS, w.GetFundationTypCode());
    LimitToColumn(this, IDC_WE_KOSTENSTELLE, "Bauleistung", "Kostenstelle");
    for (int k = 0; k < 5; ++k) {
        // k = 0 gives "OZ1", the column whose length limits the first edit.
        CString column;
        column.Format("OZ%d", k + 1);
        LimitToColumn(this, kOzEdits[k], "Bauleistung", column);
    }
    // Must precede UpdateData(FALSE), which would otherwise show empty members and look up ids in
    // empty combos.
    InitControls();
    UpdateData(FALSE);
    // Reads the button state, not m_nBaulos, so it works only after UpdateData(FALSE) has checked
    // the button.
    OnBaulosRadio();
    return TRUE;
}

void CDialogBauleistungWeitereEinstellungen::InitControls()
{
    CBauleistung& w = m_Bauleistung;
    for (int id : {IDC_WE_AG, IDC_WE_AN}) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
        FillComboFromTable(id == IDC_WE_AG ? RUNTIME_CLASS(CTable_AG) : RUNTIME_CLASS(CTable_AN), combo);
        // Leaves the combo without a choice; the stored id is selected later by the
        // UpdateData(FALSE) in OnInitDialog.
        combo->SetCurSel(-1);
    }
    w.GetAG(m_AG);
    w.GetAN(m_AN);
    FillComboGeraetetyp(static_cast<CComboBox*>(GetDlgItem(IDC_WE_GERAETETYP)));
    FillComboGegenpol(static_cast<CComboBox*>(GetDlgItem(IDC_WE_GEGENPOL)));
    FillComboMessmethode(static_cast<CComboBox*>(GetDlgItem(IDC_WE_MESSMETHODE)));
    for (int id : {IDC_WE_GERAETETYP, IDC_WE_GEGENPOL, IDC_WE_MESSMETHODE})
        static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
    FillQsnrCombo();
    m_strKostenstelle = w.Kostenstelle;
    // The pointers let five separately named fields be handled by index; OnOK uses the same order
    // to write them back.
    const CString* oz[5] = {&w.OZ1, &w.OZ2, &w.OZ3, &w.OZ4, &w.OZ5};
    for (int k = 0; k < 5; ++k)
        m_strOZ[k] = *oz[k];
    m_strBaulosM2 = w.Baulos.FormatM2();
    m_nBaulos = w.Baulos.GetRadioIndex();
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i)
        m_bFlags[i] = w.TestFlags(kFlagBoxes[i].bit) ? 1 : 0;
}

// Selected by id: QS numbers may repeat their texts.
void CDialogBauleistungWeitereEinstellungen::FillQsnrCombo()
{
    m_ComboQSNr.ResetContent();
    CTable_QSNr table(&m_pDb->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        ComboAddStringWithData(m_ComboQSNr, table.QSNr, int(table.QSNr_ID));
    table.Close();
    m_ComboQSNr.SetCurSel(-1);
    // The exchange only attaches this combo and transfers no id, so the stored QS number is
    // selected here.
    ComboSelectItemData(m_ComboQSNr, m_Bauleistung.QSNr_ID);
}

void CDialogBauleistungWeitereEinstellungen::OnSelchangeAN()
{
    // Brings the new id into the record before GetAN, and saves what was typed in the other
    // fields: UpdateData(FALSE) below rewrites every bound control from the members.
    UpdateData(TRUE);
    m_Bauleistung.GetAN(m_AN);
    UpdateData(FALSE);
}

void CDialogBauleistungWeitereEinstellungen::OnSelchangeAG()
{
    // Same order as in OnSelchangeAN: read everything, reload the client, show everything.
    UpdateData(TRUE);
    m_Bauleistung.GetAG(m_AG);
    UpdateData(FALSE);
}

void CDialogBauleistungWeitereEinstellungen::OnBaulosRadio()
{
    // Only the edit's state changes. Its text stays, so switching back to IDC_WE_BAULOS_CA brings
    // the earlier number back into use.
    EnableDlgItem(this, IDC_WE_BAULOS_M2, IsDlgButtonChecked(IDC_WE_BAULOS_CA) == BST_CHECKED ? TRUE : FALSE);
}

void CDialogBauleistungWeitereEinstellungen::OnOK()
{
    // An entry that cannot be committed keeps the dialog open, with the fields below not yet
    // copied.
    if (!CommitFocusedEdit(this))
        return;
    UpdateData(TRUE);
    CBauleistung& w = m_Bauleistung;
    w.QSNr_ID = SHORT(ComboGetSelectedItemData(m_ComboQSNr));
    w.Kostenstelle = m_strKostenstelle;
    CString* oz[5] = {&w.OZ1, &w.OZ2, &w.OZ3, &w.OZ4, &w.OZ5};
    for (int k = 0; k < 5; ++k)
        *oz[k] = m_strOZ[k];
    // The text is converted and handed over with whichever radio index is chosen, even while the
    // edit is disabled.
    w.Baulos.SetFromDialog(m_nBaulos, StrToDouble(m_strBaulosM2));
    // Goes bit by bit, so a cleared box removes its flag just as a checked one sets it.
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i)
        w.SetFlagBits(kFlagBoxes[i].bit, m_bFlags[i] != 0);
    EndDialog(IDOK);
}

/*
 * Edits the program's default settings. Opening the dialog fills the combos from the reference
 * tables and turns the stored record into radio, check and text members, which UpdateData then
 * shows. While it is open, the change handlers read the controls into the members, look up what
 * depends on the new choice and show the result again. OK runs the opening conversion backwards
 * and has the gateway save the record, so a conversion changed in OnInitDialog needs its
 * counterpart changed in OnOK.
 */
#include "dialogs/CDialogStandard.h"

#include "dialogs/ComboFill.h"

#include "data/gateway/CDb.h"
#include "data/records/ZTVA_Data.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_QSNr.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

#include <iterator>

namespace {

// The flag boxes and the value of the Flags bit each one sets.
const struct {
    // Row i belongs to m_bFlags[i], an array of five, so a sixth row needs a larger array or the
    // loops run past its end.
    int box;
    LONG bit;
} kFlagBoxes[] = {{IDC_STD_KOMMUNAL, FLAG_KOMMUNALE_STRASSEN},
                  {IDC_STD_DS_UEBER50, FLAG_DECKSCHICHT_UEBER_50},
                  {IDC_STD_DS_BIS50, FLAG_DECKSCHICHT_BIS_50},
                  {IDC_STD_ZWEISTUFIG, FLAG_ZWEISTUFIGER_AUFBAU},
                  {IDC_STD_BK32, FLAG_BK32}};

// A position in the IDC_STD_SPAUSWERTUNG list, compared with GetCurSel, so reordering that list
// changes which entry it means.
const int kSachsenAnhalt = 2;

// Every row of the table as an entry of the combo, after an empty one when asked.
template <typename Table, typename Text, typename Id>
void FillFromTable(CDb* db, CComboBox& combo, bool emptyFirst, Text text, Id id)
{
    // This drops the selection as well; the caller keeps the wanted id and selects it again
    // through the data exchange.
    combo.ResetContent();
    if (emptyFirst)
        ComboAddStringWithData(combo, "", -1);
    Table table(&db->m_Database);
    table.Open(dbOpenDynaset);
    // The recordset's members hold the current row, which is why text and id take the table
    // itself.
    for (; !table.IsEOF(); table.MoveNext())
        ComboAddStringWithData(combo, text(table), id(table));
    table.Close();
}

} // namespace

// All three Baulos buttons need the handler, because leaving IDC_STD_BAULOS_CA is noticed only
// through the click on one of the others.
BEGIN_MESSAGE_MAP(CDialogStandard, CDialogDbStd)
    ON_CBN_SELCHANGE(IDC_STD_AN, &CDialogStandard::OnSelchangeAN)
    ON_CBN_SELCHANGE(IDC_STD_AG, &CDialogStandard::OnSelchangeAG)
    ON_CBN_SELCHANGE(IDC_STD_ZTVA, &CDialogStandard::OnSelchangeZtva)
    ON_CBN_SELCHANGE(IDC_STD_GERAETETYP, &CDialogStandard::OnExchange)
    ON_CBN_SELCHANGE(IDC_STD_ORT, &CDialogStandard::OnExchange)
    ON_CBN_SELCHANGE(IDC_STD_SPAUSWERTUNG, &CDialogStandard::UpdateOptionControls)
    ON_BN_CLICKED(IDC_STD_BAULOS_KLEIN, &CDialogStandard::UpdateOptionControls)
    ON_BN_CLICKED(IDC_STD_BAULOS_GROSS, &CDialogStandard::UpdateOptionControls)
    ON_BN_CLICKED(IDC_STD_BAULOS_CA, &CDialogStandard::UpdateOptionControls)
END_MESSAGE_MAP()

CDialogStandard::CDialogStandard(CWnd* pParent) : CDialogDbStd(IDD_STANDARD, pParent)
{
    if (m_pDb)
        m_Standard = m_pDb->m_Standard;
}

void CDialogStandard::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STD_ZTVA, m_ComboZtva);
    DDX_Control(pDX, IDC_STD_ZTVT, m_ComboZtvt);
    DDX_Control(pDX, IDC_STD_TPD, m_ComboTpd);
    DDX_Control(pDX, IDC_STD_QSNR, m_ComboQSNr);
    DDX_Control(pDX, IDC_STD_WAEHRUNG, m_ComboWaehrung);
    DDX_Control(pDX, IDC_STD_ORT, m_ComboOrt);
    // The short ids go straight into m_Standard. The int members below are go-betweens that OnOK
    // has to copy into the record.
    DDX_CBItemDataShort(pDX, IDC_STD_AN, m_Standard.AN_ID);
    DDX_CBItemDataShort(pDX, IDC_STD_AG, m_Standard.AG_ID);
    DDX_CBItemDataShort(pDX, IDC_STD_GERAETETYP, m_Standard.Geraetetyp_ID);
    DDX_CBItemDataShort(pDX, IDC_STD_MESSMETHODE, m_Standard.Messmethode_ID);
    DDX_CBItemData(pDX, IDC_STD_ZTVA, m_nZtva);
    DDX_CBItemData(pDX, IDC_STD_ZTVT, m_nZtvt);
    DDX_CBItemData(pDX, IDC_STD_TPD, m_nTpd);
    DDX_CBItemData(pDX, IDC_STD_QSNR, m_nQSNr);
    DDX_CBItemData(pDX, IDC_STD_WAEHRUNG, m_nWaehrung);
    DDX_CBItemData(pDX, IDC_STD_ORT, m_nOrt);
    DDX_Text(pDX, IDC_STD_AN2, m_AN.AN2);
    DDX_Text(pDX, IDC_STD_AN3, m_AN.AN3);
    DDX_Text(pDX, IDC_STD_AG2, m_AG.AG2);
    DDX_Text(pDX, IDC_STD_AG3, m_AG.AG3);
    // A radio group is exchanged as the zero-based position of the checked button, counted from
    // the first button named here.
    DDX_Radio(pDX, IDC_STD_BAULOS_KLEIN, m_nBaulos);
    DDX_Text(pDX, IDC_STD_BAULOS_M2, m_strBaulosM2);
    DDX_Radio(pDX, IDC_STD_EP_AEP, m_nEP);
    DDX_Radio(pDX, IDC_STD_NUR1SCHICHT, m_nAusgleich);
    DDX_Radio(pDX, IDC_STD_EINGEGEBEN, m_nTeilflaeche);
    DDX_CBIndex(pDX, IDC_STD_SPAUSWERTUNG, m_nSpAuswertung);
    DDX_Check(pDX, IDC_STD_AUSW_AG, m_bAuswAG);
    DDX_Check(pDX, IDC_STD_AUSW_AN, m_bAuswAN);
    DDX_Check(pDX, IDC_STD_AUFM_KOPF, m_bAufmAG);
    DDX_Check(pDX, IDC_STD_AUFM_AGAN, m_bAufmAN);
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i)
        DDX_Check(pDX, kFlagBoxes[i].box, m_bFlags[i]);
}

BOOL CDialogStandard::OnInitDialog()
{
    // This must come first: as in MFC, the base call runs the first data exchange, which attaches
    // the combo members that FillAllCombos fills.
    CDialogDbStd::OnInitDialog();
    CString folder = m_pDb->m_Database.GetName();
    const int slash = folder.ReverseFind('/');
    // The trailing slash is kept, so "/data/x.db" gives "/data/"; a name without a slash is shown
    // whole.
    if (slash >= 0)
        folder = folder.Left(slash + 1);
    SetDlgItemText(IDC_STD_DB_ORT, folder);
    FillAllCombos();
    const Standard_Data& s = m_Standard;
    // Type 3 is tested first because such a record can have GrossesBaulos set too: with an area of
    // 7000 it must select position 2, not 1.
    m_nBaulos = s.Baulos.BaulosTyp == 3 ? 2 : (s.Baulos.GrossesBaulos ? 1 : 0);
    m_strBaulosM2 = FormatTenth(s.Baulos.BaulosM2);
    // Position 0 means TRUE for Ausgleich_nur1Schicht and EP_berechnen, but FALSE for
    // Teilflaeche_berechnen; OnOK relies on the same directions.
    m_nAusgleich = s.Ausgleich_nur1Schicht ? 0 : 1;
    m_nTeilflaeche = s.Teilflaeche_berechnen ? 1 : 0;
    m_nEP = s.EP_berechnen ? 0 : 1;
    m_nSpAuswertung = int(s.SpAuswertung);
    m_bAuswAG = s.Ausw_AG ? 1 : 0;
    m_bAuswAN = s.Ausw_AN ? 1 : 0;
    m_bAufmAG = s.Aufm_AG ? 1 : 0;
    m_bAufmAN = s.Aufm_AN ? 1 : 0;
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i)
        m_bFlags[i] = s.TestFlags(kFlagBoxes[i].bit) ? 1 : 0;
    // The combos must be filled by now, since entries are selected by their item data.
    // UpdateOptionControls follows because it reads the controls, not the members.
    UpdateData(FALSE);
    UpdateOptionControls();
    return TRUE;
}

void CDialogStandard::FillAllCombos()
{
    CDb* db = m_pDb;
    FillComboFromTable(RUNTIME_CLASS(CTable_AN), static_cast<CComboBox*>(GetDlgItem(IDC_STD_AN)));
    FillComboFromTable(RUNTIME_CLASS(CTable_AG), static_cast<CComboBox*>(GetDlgItem(IDC_STD_AG)));
    ShowLines();
    FillFromTable<CTable_QSNr>(db, m_ComboQSNr, false, [](CTable_QSNr& t) { return t.QSNr; },
                               [](CTable_QSNr& t) { return int(t.QSNr_ID); });
    m_nQSNr = m_Standard.QSNr_ID;
    CString text;
    int linked = -1;
    FillZtvaCombo(db, text, &m_ComboZtva, m_Standard.ZTVA_ID, linked);
    m_nZtva = m_Standard.ZTVA_ID;
    // A default ZTVT that comes with the rule set replaces the stored one in the dialog's copy,
    // and the combo is locked on it. With linked at -1 the stored choice stays and can be changed.
    if (linked > 0)
        m_Standard.ZTVT_ID = SHORT(linked);
    m_ComboZtvt.SetLocked(linked > 0);
    FillZtvtCombo(db, text, &m_ComboZtvt, m_Standard.ZTVT_ID);
    m_nZtvt = m_Standard.ZTVT_ID;
    FillFromTable<CTable_TPD>(db, m_ComboTpd, true, [](CTable_TPD& t) { return t.GetTitle(); },
                              [](CTable_TPD& t) { return int(t.TPD_ID); });
    m_nTpd = m_Standard.TPD_ID;
    FillComboMessmethode(static_cast<CComboBox*>(GetDlgItem(IDC_STD_MESSMETHODE)));
    FillComboGeraetetyp(static_cast<CComboBox*>(GetDlgItem(IDC_STD_GERAETETYP)));
    FillFromTable<CTable_Waehrung>(db, m_ComboWaehrung, false, [](CTable_Waehrung& t) { return t.Waehrung; },
                                   [](CTable_Waehrung& t) { return int(t.Waehrungs_ID); });
    m_nWaehrung = m_Standard.Waehrungs_ID;
    FillFromTable<CTable_Ort>(db, m_ComboOrt, true, [](CTable_Ort& t) { return t.Ort; },
                              [](CTable_Ort& t) { return int(t.Ort_ID); });
    m_nOrt = m_Standard.OrtAuswertung_ID;
}

void CDialogStandard::ShowLines()
{
    m_pDb->GetAN(m_AN, m_Standard.AN_ID);
    m_pDb->GetAG(m_AG, m_Standard.AG_ID);
}

void CDialogStandard::UpdateOptionControls()
{
    auto* special = static_cast<CComboBox*>(GetDlgItem(IDC_STD_SPAUSWERTUNG));
    // Without the combo the options count as free. Position 2 disables all six radio buttons but
    // leaves their checked state as it is.
    const bool free = !special || special->GetCurSel() != kSachsenAnhalt;
    for (int id : {IDC_STD_EP_AEP, IDC_STD_EP_SUMME, IDC_STD_NUR1SCHICHT, IDC_STD_ALLESCHICHTEN, IDC_STD_EINGEGEBEN,
                   IDC_STD_ERRECHNET})
        EnableDlgItem(this, id, free ? TRUE : FALSE);
    EnableDlgItem(this, IDC_STD_BAULOS_M2, IsDlgButtonChecked(IDC_STD_BAULOS_CA) == BST_CHECKED ? TRUE : FALSE);
}

void CDialogStandard::OnExchange() { UpdateData(TRUE); }

void CDialogStandard::OnSelchangeAN()
{
    // Reading first brings in the new AN_ID and keeps unsaved input in the other controls, which
    // UpdateData(FALSE) would otherwise overwrite with old member values.
    UpdateData(TRUE);
    m_pDb->GetAN(m_AN, m_Standard.AN_ID);
    UpdateData(FALSE);
}

void CDialogStandard::OnSelchangeAG()
{
    // The same order as in OnSelchangeAN: the new AG_ID must be in the record before GetAG looks
    // it up.
    UpdateData(TRUE);
    m_pDb->GetAG(m_AG, m_Standard.AG_ID);
    UpdateData(FALSE);
}

void CDialogStandard::OnSelchangeZtva()
{
    m_ComboZtvt.EnableWindow(TRUE);
    UpdateData(TRUE);
    if (m_nZtva == -1)
        return;
    ZTVA_Data rules;
    // The lookup stands first, so rules is tested only when a record was found. A failed lookup
    // counts as not linked and leaves the ZTVT choice to the user.
    const bool linked =
        m_pDb->GetZTVA(rules, m_nZtva) && !rules.eigene_Def && rules.Fassung == "07";
    if (linked) {
        // Refilling the combo clears its selection; the UpdateData(FALSE) at the end selects
        // m_nZtvt again.
        m_nZtvt = rules.def_ZTVT_ID;
        CString text;
        FillZtvtCombo(m_pDb, text, &m_ComboZtvt, m_nZtvt);
    }
    // Passing false matters too: it releases a lock left by the rule set chosen before.
    m_ComboZtvt.SetLocked(linked);
    UpdateData(FALSE);
}

void CDialogStandard::OnOK()
{
    UpdateData(TRUE);
    // AN, AG, Geraetetyp and Messmethode are already in the record through the data exchange; the
    // other values are converted here.
    Standard_Data& s = m_Standard;
    // -1 where nothing is chosen, the empty entries included.
    s.ZTVA_ID = SHORT(ComboGetSelectedItemData(m_ComboZtva));
    s.ZTVT_ID = SHORT(ComboGetSelectedItemData(m_ComboZtvt));
    s.TPD_ID = SHORT(ComboGetSelectedItemData(m_ComboTpd));
    s.OrtAuswertung_ID = SHORT(ComboGetSelectedItemData(m_ComboOrt));
    s.QSNr_ID = SHORT(ComboGetSelectedItemData(m_ComboQSNr));
    s.Waehrungs_ID = BYTE(ComboGetSelectedItemData(m_ComboWaehrung));
    s.Baulos.BaulosTyp = SHORT(m_nBaulos + 1);
    s.Baulos.BaulosM2 = float(StrToDouble(m_strBaulosM2));
    // For type 3 the area decides, and the limit itself is not large: 6000 gives FALSE, 6000.5
    // gives TRUE. For the other types the chosen button decides.
    s.Baulos.GrossesBaulos = (s.Baulos.BaulosTyp == 3 ? s.Baulos.BaulosM2 > 6000.0f : m_nBaulos == 1) ? TRUE : FALSE;
    s.Ausgleich_nur1Schicht = m_nAusgleich == 0 ? TRUE : FALSE;
    s.SpAuswertung = m_nSpAuswertung;
    s.Teilflaeche_berechnen = m_nTeilflaeche == 1 ? TRUE : FALSE;
    s.EP_berechnen = m_nEP == 0 ? TRUE : FALSE;
    s.Ausw_AG = m_bAuswAG;
    s.Ausw_AN = m_bAuswAN;
    s.Aufm_AG = m_bAufmAG;
    s.Aufm_AN = m_bAufmAN;
    // Starting from zero lets the boxes alone decide the mask; a bit without a row in kFlagBoxes
    // does not survive OK.
    s.Flags = 0;
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i)
        s.SetFlagBits(kFlagBoxes[i].bit, m_bFlags[i] != 0);
    // UpdateStandard takes no record, so the gateway's own copy has to be replaced before the
    // call.
    m_pDb->m_Standard = s;
    m_pDb->UpdateStandard();
    EndDialog(IDOK);
}

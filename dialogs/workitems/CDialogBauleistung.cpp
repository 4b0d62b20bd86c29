/*
 * Fills the editor from a work item record or, for a new one, from the project and its defaults,
 * and turns the input back into that record. InitControls copies the record into the member texts
 * and ids and fills the lists, and UpdateData carries these members to and from the controls. The
 * change handlers read the controls first, then adjust the record, the lists or the enabled state.
 * Rule set, station format and notation live in m_Bauleistung, so they must be changed there
 * before anything is refilled or reformatted. OK, print preview and import all pass through
 * ValidateAndSave, and the object buttons work on the gateway's list.
 */
#include "dialogs/workitems/CDialogBauleistung.h"

#include "dialogs/ComboFill.h"
#include "dialogs/GaugeImportHook.h"
#include "dialogs/workitems/BauleistungSpeichern.h"
#include "dialogs/workitems/CDialogBauleistungObjekt.h"
#include "dialogs/workitems/CDialogBauleistungWeitereEinstellungen.h"
#include "dialogs/workitems/ColumnLimit.h"
#include "dialogs/workitems/LayerComboFilter.h"

#include "data/gateway/CDb.h"
#include "data/records/CBLObjekt.h"
#include "data/records/WorkItemFlags.h"
#include "data/records/ZTVA_Data.h"
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_TPD.h"
#include "data/text/FieldText.h"
#include "data/text/NumberText.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "res/resource.h"

namespace {

// The position in this array is the layer index shared by m_nSchicht, m_strSoll and
// BauleistungSpeichern::kTargetEdits: 0 surface, 1 binder, 2 and 3 the two base courses, 4 the
// fifth layer. A new order here needs the same order there, or a thickness ends up with the wrong
// layer.
constexpr int kLayerCombos[5] = {IDC_BL_DS, IDC_BL_BS, IDC_BL_TS1, IDC_BL_TS2, IDC_BL_FS};
constexpr int kKindCombined = 3; // base and surface course in one

struct Variante {
    const char* text;
    int id;
    bool only2026Free; // offered only without the 2026 rules
};

// The ids are stored in the record as SpAuswertung, so existing entries must keep their numbers;
// the position in the table only decides the order in the list.
const Variante kVarianten[] = {
    {"keine", 0, false},
    {"Schleswig-Holstein: Deckschicht maximal 4,8 cm", 1, true},
    {"Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke", 2, true},
    {"Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke;", 3, false},
};

// The ids become the list's item data and match Fundschicht_ID. The blank entry has id 0, which
// UpdateLayerControls treats as no layer.
const struct {
    const char* text;
    int id;
} kFundschichten[] = {{"", 0}, {"Ja", 1}, {"HGT", 2}, {"HGF", 3}};

// Works on its own copy, so the caller's text keeps its blanks. It lets IsLzaSubset treat "A ; B"
// and "A;B" as equal.
CString RemoveBlanks(CString text)
{
    text.Remove(' ');
    return text;
}

// One decimal is the form of the layer thicknesses and the roughness depth: 12 becomes "12.0".
CString Tenth(double value)
{
    CString text;
    text.Format("%.1f", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogBauleistung, CDialogDbStd)
    ON_CBN_SELCHANGE(IDC_BL_ZTVA, &CDialogBauleistung::OnSelchangeZtva)
    ON_CBN_SELCHANGE(IDC_BL_DS, &CDialogBauleistung::OnSelchangeLayer)
    ON_CBN_SELCHANGE(IDC_BL_BS, &CDialogBauleistung::OnSelchangeLayer)
    ON_CBN_SELCHANGE(IDC_BL_TS1, &CDialogBauleistung::OnSelchangeLayer)
    ON_CBN_SELCHANGE(IDC_BL_TS2, &CDialogBauleistung::OnSelchangeLayer)
    ON_CBN_SELCHANGE(IDC_BL_FS, &CDialogBauleistung::OnSelchangeLayer)
    ON_EN_KILLFOCUS(IDC_BL_SOLL_DS, &CDialogBauleistung::OnKillFocusSolldicke)
    ON_EN_KILLFOCUS(IDC_BL_SOLL_BS, &CDialogBauleistung::OnKillFocusSolldicke)
    ON_EN_KILLFOCUS(IDC_BL_SOLL_TS1, &CDialogBauleistung::OnKillFocusSolldicke)
    ON_EN_KILLFOCUS(IDC_BL_RAUTIEFE, &CDialogBauleistung::OnKillFocusRautiefe)
    ON_BN_CLICKED(IDC_BL_RAUTIEFE_OK, &CDialogBauleistung::OnRautiefe)
    ON_EN_KILLFOCUS(IDC_BL_ANFANG, &CDialogBauleistung::OnKillFocusStationAnfang)
    ON_EN_KILLFOCUS(IDC_BL_ENDE, &CDialogBauleistung::OnKillFocusStationEnde)
    ON_EN_KILLFOCUS(IDC_BL_ABSTAND, &CDialogBauleistung::OnKillFocusStationsabstand)
    ON_BN_CLICKED(IDC_BL_PLUS, &CDialogBauleistung::OnNotationPlus)
    ON_BN_CLICKED(IDC_BL_DEZIMAL, &CDialogBauleistung::OnNotationDezimal)
    ON_BN_CLICKED(IDC_BL_KILOMETER, &CDialogBauleistung::OnKilometer)
    ON_BN_CLICKED(IDC_BL_PROFILNR, &CDialogBauleistung::OnProfilnummern)
    ON_BN_CLICKED(IDC_BL_DRUCKVORSCHAU, &CDialogBauleistung::OnDruckvorschau)
    ON_BN_CLICKED(IDC_BL_OBJEKT_NEU, &CDialogBauleistung::OnNewObjekt)
    ON_BN_CLICKED(IDC_BL_OBJEKT_AENDERN, &CDialogBauleistung::OnChangeObjekt)
    ON_BN_CLICKED(IDC_BL_OBJEKT_LOESCHEN, &CDialogBauleistung::OnDeleteObjekt)
    ON_NOTIFY(NM_DBLCLK, IDC_BL_OBJEKTE, &CDialogBauleistung::OnDblclkObjekte)
    ON_BN_CLICKED(IDC_BL_WEITERE, &CDialogBauleistung::OnWeitereEinstellungen)
    ON_BN_CLICKED(IDC_BL_IMPORT_MIT, &CDialogBauleistung::OnImportMit)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogBauleistung::CDialogBauleistung(CWnd* pParent) : CDialogDbStd(IDD_BAULEISTUNG, pParent)
{
    // The brush is created once and kept as a member because OnCtlColor hands out its handle while
    // the dialog is painted; a local brush would be destroyed before Windows used it.
    m_RedBrush.CreateSolidBrush(RGB(255, 0, 0));
}

// The control members are attached first. The ZTVA, ZTVT and TPD lists have no value entry here:
// their selection is set by the fill methods and read directly from the control when saving.
void CDialogBauleistung::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BL_ZTVA, m_ComboZtva);
    DDX_Control(pDX, IDC_BL_ZTVT, m_ComboZtvt);
    DDX_Control(pDX, IDC_BL_TPD, m_ComboTpd);
    DDX_Control(pDX, IDC_BL_LZA, m_ComboLza);
    DDX_Control(pDX, IDC_BL_DS, m_ComboDS);
    DDX_Control(pDX, IDC_BL_BS, m_ComboBS);
    DDX_Control(pDX, IDC_BL_TS1, m_ComboTS1);
    DDX_Control(pDX, IDC_BL_TS2, m_ComboTS2);
    DDX_Control(pDX, IDC_BL_FS, m_ComboFS);
    DDX_Control(pDX, IDC_BL_SPAUSWERTUNG, m_ComboSpAuswertung);
    DDX_Control(pDX, IDC_BL_OBJEKTE, m_ListObjekte);
    DDX_Text(pDX, IDC_BL_BM_NAME, m_strBMName);
    DDX_Text(pDX, IDC_BL_NAME, m_strName);
    DDX_CBItemData(pDX, IDC_BL_LZA, m_nLzaId);
    DDX_CBIndex(pDX, IDC_BL_LZA_TYP, m_nLzaTyp);
    DDX_Text(pDX, IDC_BL_ANFANG, m_strAnfang);
    DDX_Text(pDX, IDC_BL_ENDE, m_strEnde);
    DDX_Text(pDX, IDC_BL_ABSTAND, m_strAbstand);
    // A radio member holds the position within its button group: format 0 is kilometres and 1
    // profile numbers, notation 0 is plus and 1 decimal, direction 0 is ascending and 1
    // descending.
    DDX_Radio(pDX, IDC_BL_KILOMETER, m_nStationsformat);
    DDX_Radio(pDX, IDC_BL_PLUS, m_nNotation);
    DDX_Radio(pDX, IDC_BL_AUFSTEIGEND, m_nRichtung);
    DDX_Check(pDX, IDC_BL_RAUTIEFE_OK, m_bRautiefeOK);
    DDX_Text(pDX, IDC_BL_RAUTIEFE, m_strRautiefe);
    for (int k = 0; k < 5; ++k) {
        // The layer is exchanged by id and not by list position, so a choice can be found again
        // after the list was refilled with other rows.
        DDX_CBItemData(pDX, kLayerCombos[k], m_nSchicht[k]);
        DDX_Text(pDX, BauleistungSpeichern::kTargetEdits[k], m_strSoll[k]);
    }
    DDX_CBItemData(pDX, IDC_BL_SPAUSWERTUNG, m_nSpAuswertung);
    DDX_Text(pDX, IDC_BL_BEMERKUNGEN, m_strBemerkungen);
}

// The record has to be complete before the controls are set up. The base call comes in between
// because it runs the first data exchange, which attaches the list members that InitControls then
// fills.
BOOL CDialogBauleistung::OnInitDialog()
{
    m_Baumassnahme.Baumassnahme_ID = m_pDb->m_BM_ID;
    m_pDb->GetBaumassnahme(m_Baumassnahme);
    // An id of -1 asks for a new work item. The result also decides whether InitControls fills the
    // text fields and whether the LZA list is filtered.
    m_Neu = m_BauleistungId == -1;
    CBauleistung& w = m_Bauleistung;
    if (!m_Neu) {
        m_pDb->LoadBauleistung(w, m_BauleistungId);
    } else {
        // A new item takes its parties, cost centre and OZ parts from the project, and its rule
        // sets and measuring settings from the stored defaults.
        const Standard_Data& s = m_pDb->m_Standard;
        w.Bauleistung_ID = -1;
        w.Baumassnahme_ID = m_Baumassnahme.Baumassnahme_ID;
        w.Auftraggeber_ID = m_Baumassnahme.Auftraggeber_ID;
        w.Auftragnehmer_ID = m_Baumassnahme.Auftragnehmer_ID;
        w.Kostenstelle = m_Baumassnahme.Kostenstelle;
        w.OZ1 = m_Baumassnahme.OZ1;
        w.OZ2 = m_Baumassnahme.OZ2;
        w.OZ3 = m_Baumassnahme.OZ3;
        w.OZ4 = m_Baumassnahme.OZ4;
        w.OZ5 = m_Baumassnahme.OZ5;
        w.ZTV_Asphalt_ID = s.ZTVA_ID;
        w.ZTVT_ID = s.ZTVT_ID;
        w.TPD_ID = s.TPD_ID;
        w.Messmethode_ID = s.Messmethode_ID;
        w.Geraetetyp_ID = s.Geraetetyp_ID;
        w.Ausgleich_nur1Schicht = s.Ausgleich_nur1Schicht;
        w.DeckSchicht48 = s.DeckSchicht48;
        w.SpAuswertung = s.SpAuswertung;
        w.Baulos = s.Baulos;
        w.Flags = s.Flags;
        w.Gegenpol_ID = 0;
        w.QSNr_ID = m_pDb->m_QSNr_ID;
        w.Auswertungsort = m_pDb->GetOrtText();
        w.AD_Ort = w.Auswertungsort;
        w.PlusNotation = 1;
        w.Rautiefe = 0;
        w.RautiefeOK = 0;
        // Must follow the assignment of the rule set ids, since it is given the record to load
        // them for. The list filters later ask the record for its rules.
        m_pDb->LoadRuleSets(w);
    }
    CDialogDbStd::OnInitDialog();
    SetWindowText(m_Titel);
    LimitToColumn(this, IDC_BL_NAME, "Bauleistung", "Name");
    LimitToColumn(this, IDC_BL_BEMERKUNGEN, "Bauleistung", "Bemerkungen");
    EnableDlgItem(this, IDC_BL_DRUCKVORSCHAU, m_bDruckvorschauMoeglich ? TRUE : FALSE);
    InitControls();
    // Both calls read the state of the controls themselves, not the members, so they come after
    // InitControls has written the values out.
    OnRautiefe();
    UpdateLayerControls();
    return TRUE;
}

// Copies the record into the members, fills the lists and ends with one UpdateData(FALSE), which
// shows the texts and selects the list entries by id. Filling a list clears its selection, so that
// last call must stay behind all the fills.
void CDialogBauleistung::InitControls()
{
    CBauleistung& w = m_Bauleistung;
    m_strBMName = m_Baumassnahme.Name;
    if (!m_Neu) {
        m_strName = w.Name;
        m_nRichtung = w.TestFlags(FLAG_ABSTEIGEND) ? 1 : 0;
        // Profile numbers have neither a distance nor a notation, so those controls are closed,
        // just as ChangeStationFormat does after a switch.
        if (w.ProfilNr) {
            SetItemReadOnly(this, IDC_BL_ABSTAND, TRUE);
            EnableDlgItem(this, IDC_BL_PLUS, FALSE);
            EnableDlgItem(this, IDC_BL_DEZIMAL, FALSE);
        }
        // Only an intermediate form: ReformatStations below turns it into the notation of the
        // record or into a whole profile number.
        m_strAnfang.Format("%f", double(w.Station_Anfang));
        m_strEnde.Format("%f", double(w.Station_Ende));
        if (w.Station_Abstand > 0)
            m_strAbstand.Format("%d", int(w.Station_Abstand));
        // The order follows kLayerCombos. A target of 0 means none is set and leaves the field
        // empty instead of showing "0.0".
        const float targets[5] = {w.Soll_Deckschicht, w.Soll_Abi1, w.Soll_Tragschicht, w.Soll_Tragschicht2,
                                  w.Soll_Fundschicht};
        for (int k = 0; k < 5; ++k)
            if (targets[k] > 0)
                m_strSoll[k] = Tenth(targets[k]);
        m_strRautiefe = Tenth(w.Rautiefe);
        m_strBemerkungen = w.Bemerkungen;
    }
    // The radio position is the reverse of the record's flag: PlusNotation 1 selects button 0,
    // PlusNotation 0 selects button 1.
    m_nNotation = w.PlusNotation ? 0 : 1;
    m_nStationsformat = w.ProfilNr ? 1 : 0;
    m_bRautiefeOK = w.RautiefeOK ? 1 : 0;
    m_nLzaTyp = w.LZA_Typ;
    m_nLzaId = w.LZA_ID;
    m_nSchicht[0] = w.Deckschicht_ID;
    m_nSchicht[1] = w.Binderschicht_ID;
    m_nSchicht[2] = w.Tragschicht_ID;
    m_nSchicht[3] = w.Tragschicht2_ID;
    m_nSchicht[4] = w.Fundschicht_ID;
    m_nSpAuswertung = int(w.SpAuswertung);
    FillLzaCombo();
    CString text;
    int linked = -1;
    ::FillZtvaCombo(m_pDb, text, &m_ComboZtva, w.ZTV_Asphalt_ID, linked);
    // A positive id delivered with the ZTVA list replaces the record's own ZTVT_ID. This happens
    // before the ZTVT list is filled and selected, so both lists show a matching pair.
    if (linked > 0)
        w.ZTVT_ID = SHORT(linked);
    ::FillZtvtCombo(m_pDb, text, &m_ComboZtvt, w.ZTVT_ID);
    ComboSelectItemData(m_ComboZtvt, w.ZTVT_ID);
    FillTpdCombo();
    FillDeckschichtCombo();
    FillBinderschichtCombo();
    FillTragschichtCombos();
    FillFundschichtCombo();
    FillSpAuswertungCombo(w.GetZtvaFlagBit0());
    m_ListObjekte.InitColumns(w.Bauleistung_ID, w.ProfilNr, w.PlusNotation);
    // Needs the object list's columns from InitColumns, because it fills that list as well as
    // reformatting the two station texts.
    ReformatStations();
    ApplyZtvaSelection();
    UpdateData(FALSE);
}

// For an existing item with measured values the list holds just the schemes that still contain
// every entry in use, so no recorded position can lose its place. A new item is offered all
// schemes.
void CDialogBauleistung::FillLzaCombo()
{
    m_ComboLza.ResetContent();
    CTable_LZA table(&m_pDb->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        if (m_Neu || IsLzaSchemeAllowed(table.LZA))
            ComboAddStringWithData(m_ComboLza, table.LZA, table.LZA_ID);
    table.Close();
    m_ComboLza.SetCurSel(-1);
}

// The selection is made here because UpdateData does not carry the TPD id.
void CDialogBauleistung::FillTpdCombo()
{
    m_ComboTpd.ResetContent();
    CTable_TPD table(&m_pDb->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        ComboAddStringWithData(m_ComboTpd, table.GetTitle(), table.TPD_ID);
    table.Close();
    m_ComboTpd.SetCurSel(-1);
    // Selected by id: equal titles cannot swap the rule set.
    ComboSelectItemData(m_ComboTpd, m_Bauleistung.TPD_ID);
}

// Fills one layer list from its table. A row needs both the approval of OfferLayerRow for this
// list and case, and validity under the current rules; "all" skips the first test but never the
// second. The list is left without a selection, so the caller has to follow with
// UpdateData(FALSE).
template <typename Table>
void FillLayers(JCComboBox& combo, LayerCombo which, LayerCase layerCase, bool rules2026, bool all)
{
    combo.ResetContent();
    Table table;
    for (table.Open(); !table.IsEOF(); table.MoveNext()) {
        const CString name(table.m_Name);
        // Only the base course table is asked whether a row is regular; rows of the other tables
        // count as regular. The test is made at compile time, so those tables need no IsRegular.
        bool regular = true;
        if constexpr (std::is_same_v<Table, CTable_Tragschicht>)
            regular = table.IsRegular();
        // The row holds a pointer into "name", which must therefore live until the test below is
        // done.
        const LayerRow row{table.m_ID, name.GetString(), regular};
        if ((all || OfferLayerRow(which, layerCase, row)) && table.IsValidForRules(rules2026))
            ComboAddStringWithData(combo, name, table.m_ID);
    }
    combo.SetCurSel(-1);
}

// Measured values decide first, then the BlOld mark, then the general case: an old item with
// measured surface values is filtered as Gemessen, not as Alt.
void CDialogBauleistung::FillDeckschichtCombo()
{
    const LayerCase c = m_MesswerteDS ? LayerCase::Gemessen : m_Bauleistung.BlOld ? LayerCase::Alt : LayerCase::Sonst;
    FillLayers<CTable_Deckschicht>(m_ComboDS, LayerCombo::Deckschicht, c, m_Bauleistung.GetZtvaFlagBit0(), false);
}

void CDialogBauleistung::FillBinderschichtCombo()
{
    const CBauleistung& w = m_Bauleistung;
    LayerCase c = w.BlOld ? LayerCase::Alt : LayerCase::Sonst;
    // Measured values count only if the record's binder id leads to a non-empty name; otherwise
    // the case chosen above stays.
    if (m_MesswerteBS && *CTable_Binderschicht::GetName(w.Binderschicht_ID))
        c = LayerCase::Gemessen;
    // A record with binder id 0 is offered every row the rules allow. The id is the record's, not
    // the one currently selected in the list.
    FillLayers<CTable_Binderschicht>(m_ComboBS, LayerCombo::Binderschicht, c, w.GetZtvaFlagBit0(),
                                     w.Binderschicht_ID == 0);
}

void CDialogBauleistung::FillTragschichtCombos()
{
    const CBauleistung& w = m_Bauleistung;
    // Each base course has its own measured flag, so the two lists may offer different rows from
    // the same table.
    const LayerCase c1 = m_MesswerteTS1 ? LayerCase::Gemessen : w.BlOld ? LayerCase::Alt : LayerCase::Sonst;
    const LayerCase c2 = m_MesswerteTS2 ? LayerCase::Gemessen : w.BlOld ? LayerCase::Alt : LayerCase::Sonst;
    FillLayers<CTable_Tragschicht>(m_ComboTS1, LayerCombo::Tragschicht1, c1, w.GetZtvaFlagBit0(), false);
    FillLayers<CTable_Tragschicht>(m_ComboTS2, LayerCombo::Tragschicht2, c2, w.GetZtvaFlagBit0(), false);
}

void CDialogBauleistung::FillFundschichtCombo()
{
    m_ComboFS.ResetContent();
    for (const auto& entry : kFundschichten)
        ComboAddStringWithData(m_ComboFS, entry.text, entry.id);
    m_ComboFS.SetCurSel(-1);
}

// Under the 2026 rules the entries 1 and 2 drop out, leaving 0 and 3. If the former choice is gone
// the list can stay unselected, which ValidateAndSave reports as VarianteGewaehlt being false.
void CDialogBauleistung::FillSpAuswertungCombo(bool rules2026)
{
    m_ComboSpAuswertung.ResetContent();
    for (const Variante& v : kVarianten)
        if (!(rules2026 && v.only2026Free))
            ComboAddStringWithData(m_ComboSpAuswertung, v.text, v.id);
    m_ComboSpAuswertung.SetCurSel(-1);
}

// Loads the rules of the selected ZTVA into the record and lets the ZTVT follow its default. The
// ZTVT list is always disabled, so it only displays that result. The variant list is refilled
// here, but the layer lists depend on the same rules and are left to the caller.
void CDialogBauleistung::ApplyZtvaSelection()
{
    const int id = ComboGetSelectedItemData(m_ComboZtva);
    if (id >= 0) {
        m_pDb->GetZTVA(m_Bauleistung.m_ZTVA, id);
        m_ComboZtvt.SetCurSel(-1);
        ComboSelectItemData(m_ComboZtvt, m_Bauleistung.m_ZTVA.def_ZTVT_ID);
        FillSpAuswertungCombo(m_Bauleistung.GetZtvaFlagBit0());
    }
    EnableDlgItem(this, IDC_BL_ZTVT, FALSE);
}

void CDialogBauleistung::OnSelchangeZtva()
{
    // Saves the selected layer ids before the refills clear the lists; UpdateData(FALSE) below
    // selects them again by id. The rules must be applied before the layer lists are filled, or
    // these would be filtered by the former ZTVA.
    UpdateData(TRUE);
    ApplyZtvaSelection();
    FillDeckschichtCombo();
    FillBinderschichtCombo();
    FillTragschichtCombos();
    UpdateData(FALSE);
    UpdateLayerControls();
}

void CDialogBauleistung::OnSelchangeLayer()
{
    UpdateData(TRUE);
    UpdateLayerControls();
}

// Derives from the selected layers which fields accept input. The ids are read from the lists into
// a local array, where an entry is set to 0 to close its thickness field without touching the
// members.
void CDialogBauleistung::UpdateLayerControls()
{
    int ids[5];
    for (int k = 0; k < 5; ++k)
        ids[k] = ComboGetSelectedItemData(*static_cast<CComboBox*>(GetDlgItem(kLayerCombos[k])));
    // A combined course in either base position leaves no room for a binder. With binder id 7 and
    // a first base course of kind 3, ids[1] becomes 0 and the loop below makes the binder
    // thickness read-only.
    if (CTable_Tragschicht::GetTyp(ids[2]) == kKindCombined || CTable_Tragschicht::GetTyp(ids[3]) == kKindCombined) {
        m_ComboBS.EnableWindow(FALSE);
        ids[1] = 0;
    } else if (!m_ComboBS.IsLocked()) {
        m_ComboBS.EnableWindow(TRUE);
    }
    // Stops before the fifth layer, whose id may still be set to 0 by the rule check that follows.
    for (int k = 0; k < 4; ++k)
        SetItemReadOnly(this, BauleistungSpeichern::kTargetEdits[k], ids[k] <= 0 ? TRUE : FALSE);
    // With this rule flag set, the fifth layer takes no input: its list is locked and its
    // thickness field becomes read-only.
    if (m_Bauleistung.GetZtvaFlagBit0()) {
        ids[4] = 0;
        m_ComboFS.SetLocked(true);
    }
    SetItemReadOnly(this, IDC_BL_SOLL_FS, ids[4] <= 0 ? TRUE : FALSE);
    const int show = ids[2] > 0 ? SW_SHOW : SW_HIDE;
    ShowDlgItem(this, IDC_BL_HINWEIS_TS2, show);
    ShowDlgItem(this, IDC_BL_HINWEIS_BALKEN, show);
}

// Paints the warning bar by returning a red background brush for that one control; everything else
// keeps the base class colours.
HBRUSH CDialogBauleistung::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_BL_HINWEIS_BALKEN)
        return reinterpret_cast<HBRUSH>(m_RedBrush.GetSafeHandle());
    return CDialogDbStd::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Reformats all five thicknesses, whichever field lost the focus. "4,5" becomes "4.5" and "3"
// becomes "3.0"; anything that does not give a positive number is emptied.
void CDialogBauleistung::OnKillFocusSolldicke()
{
    UpdateData(TRUE);
    for (CString& text : m_strSoll) {
        text.Replace(',', '.');
        const double value = StrToDouble(text);
        text = value > 0 ? Tenth(value) : CString();
    }
    UpdateData(FALSE);
}

void CDialogBauleistung::OnKillFocusRautiefe()
{
    UpdateData(TRUE);
    if (m_strRautiefe.IsEmpty())
        return;
    const double value = StrToDouble(m_strRautiefe);
    m_strRautiefe = value > 0 ? Tenth(value) : CString();
    UpdateData(FALSE);
}

// Asks the button itself instead of m_bRautiefeOK, which is not updated by a click until the next
// UpdateData(TRUE).
void CDialogBauleistung::OnRautiefe()
{
    EnableDlgItem(this, IDC_BL_RAUTIEFE, IsDlgButtonChecked(IDC_BL_RAUTIEFE_OK) == BST_CHECKED ? TRUE : FALSE);
}

CString CDialogBauleistung::FormatStation(float value) const { return m_Bauleistung.FormatStation(value); }

// The metre rule of every station input: "12+50" is 12.050 km.
void CDialogBauleistung::KillFocusStation(CString& text)
{
    // "text" refers to the member behind the field, so UpdateData(TRUE) overwrites it. The copy
    // has to be taken before that to have something to restore.
    const CString previous = text;
    UpdateData(TRUE);
    if (!text.IsEmpty()) {
        CString copy = text;
        NormalizeNumberText(copy);
        const double value = StrToDouble(copy);
        // Also refuses what is no number of range at all (inf, nan).
        if (!(value < 10000.0)) {
            text = previous;
            UpdateData(FALSE);
            AfxMessageBox("Stationswerte müssen kleiner als 10.000 km sein!", MB_OK);
            return;
        }
        text = FormatStation(float(value));
    }
    UpdateData(FALSE);
}

void CDialogBauleistung::OnKillFocusStationAnfang() { KillFocusStation(m_strAnfang); }
void CDialogBauleistung::OnKillFocusStationEnde() { KillFocusStation(m_strEnde); }

// The distance is a whole number above 0; zero, a negative value or text without a number empties
// the field.
void CDialogBauleistung::OnKillFocusStationsabstand()
{
    UpdateData(TRUE);
    if (m_strAbstand.IsEmpty())
        return;
    const int value = StrToInt(m_strAbstand);
    if (value > 0)
        m_strAbstand.Format("%d", value);
    else
        m_strAbstand.Empty();
    UpdateData(FALSE);
}

// Rewrites both station texts from whatever notation they are in to the one set in the record, and
// refills the object list so that its stations follow. Empty texts stay empty. For profile numbers
// the fraction is cut off: "12.000000" becomes "12".
void CDialogBauleistung::ReformatStations()
{
    for (CString* text : {&m_strAnfang, &m_strEnde}) {
        if (text->IsEmpty())
            continue;
        if (m_Bauleistung.ProfilNr)
            text->Format("%d", int(StrToDouble(*text)));
        else
            FormatNumberText(*text, m_Bauleistung.PlusNotation ? NUMBER_TEXT_STATION : NUMBER_TEXT_DECIMAL, 3);
    }
    m_ListObjekte.Fill(m_Bauleistung.ProfilNr, m_Bauleistung.PlusNotation);
}

void CDialogBauleistung::OnNotationPlus()
{
    // Fetches what was typed before the texts are rewritten. The record's flag has to change next,
    // since ReformatStations takes the notation from there and not from the radio member.
    UpdateData(TRUE);
    m_Bauleistung.PlusNotation = 1;
    m_nNotation = 0;
    ReformatStations();
    UpdateData(FALSE);
}

void CDialogBauleistung::OnNotationDezimal()
{
    UpdateData(TRUE);
    m_Bauleistung.PlusNotation = 0;
    m_nNotation = 1;
    ReformatStations();
    UpdateData(FALSE);
}

void CDialogBauleistung::OnKilometer() { ChangeStationFormat(); }
void CDialogBauleistung::OnProfilnummern() { ChangeStationFormat(); }

// Compares the format wanted by the radio buttons with the record's. A click on the format already
// in force ends here without a question. Measured values forbid the change, and otherwise the user
// must agree to lose all stations.
void CDialogBauleistung::ChangeStationFormat()
{
    const BOOL before = m_Bauleistung.ProfilNr;
    UpdateData(TRUE);
    const BOOL wanted = m_nStationsformat == 1 ? TRUE : FALSE;
    if (wanted == before)
        return;
    if (HasMeasuredValues()) {
        AfxMessageBox("Da zu dieser Bauleistung schon Aufmaßblätter existieren,\n"
                      "kann das Stationsformat nicht mehr geändert werden!\n",
                      MB_ICONWARNING);
    } else if (AfxMessageBox("Bei einer Änderung des Stationsformats werden\nsämtliche bisherigen Stationseingaben "
                             "gelöscht!\n\nWollen Sie das Stationsformat tatsächlich ändern?",
                             MB_ICONWARNING | MB_YESNOCANCEL) == IDYES) {
        m_Bauleistung.ProfilNr = wanted;
        m_strAbstand.Empty();
        m_strEnde.Empty();
        m_strAnfang.Empty();
        // The numbers of one format mean nothing in the other, so the objects' stations are reset
        // too. GetObjektAt fills a local object, which is why each one has to be handed back with
        // UpdateObjekt.
        for (int i = 0; i < m_pDb->GetObjektCount(); ++i) {
            CBLObjekt object;
            m_pDb->GetObjektAt(i, object);
            object.Station_Anfang = object.Station_Ende = 0.0f;
            m_pDb->UpdateObjekt(object);
        }
        m_ListObjekte.Fill(m_Bauleistung.ProfilNr, m_Bauleistung.PlusNotation);
        SetItemReadOnly(this, IDC_BL_ABSTAND, wanted);
        EnableDlgItem(this, IDC_BL_PLUS, !wanted);
        EnableDlgItem(this, IDC_BL_DEZIMAL, !wanted);
    }
    // Runs after every outcome. When the change was forbidden or declined the record is unchanged,
    // and this puts the radio button back to it.
    m_nStationsformat = m_Bauleistung.ProfilNr ? 1 : 0;
    UpdateData(FALSE);
}

// The flags are public members with no assignment in the dialog, so the opener has to set them
// before the dialog runs. A single one is enough to block a format change and to filter the LZA
// schemes.
bool CDialogBauleistung::HasMeasuredValues() const
{
    return m_MesswerteDS || m_MesswerteBS || m_MesswerteTS2 || m_MesswerteTS1 || m_MesswerteFS;
}

// True when each entry of "current" also occurs in "candidate", in whatever order. "A;B" against
// "B ; C ; A" passes; against "A;C" it fails at B. A candidate with fewer entries is refused at
// once, so a repeated entry counts: "A;A" does not fit into "A".
bool CDialogBauleistung::IsLzaSubset(CString current, CString candidate)
{
    current = RemoveBlanks(current);
    candidate = RemoveBlanks(candidate);
    const int have = StrCount(current, ";");
    const int offered = StrCount(candidate, ";");
    if (offered < have)
        return false;
    for (int i = 0; i < have; ++i) {
        const CString field = StrGetField(current, ";", i);
        bool found = false;
        for (int j = 0; j < offered && !found; ++j)
            found = StrGetField(candidate, ";", j) == field;
        if (!found)
            return false;
    }
    return true;
}

bool CDialogBauleistung::IsLzaSchemeAllowed(const CString& candidate) const
{
    return !HasMeasuredValues() || IsLzaSubset(m_Bauleistung.GetLZAText(), candidate);
}

// Collects the input in one structure and leaves the checks and the writing to
// BauleistungSpeichern. When that refuses, the message is shown, the focus goes to the field
// concerned and the editor stays open.
bool CDialogBauleistung::ValidateAndSave()
{
    UpdateData(TRUE);
    CWaitCursor wait;
    BauleistungEingabe in;
    in.Name = m_strName;
    in.ZtvaId = ComboGetSelectedItemData(m_ComboZtva);
    in.ZtvtId = ComboGetSelectedItemData(m_ComboZtvt);
    in.TpdId = ComboGetSelectedItemData(m_ComboTpd);
    in.VarianteGewaehlt = m_ComboSpAuswertung.GetCurSel() >= 0;
    in.LzaGewaehlt = m_ComboLza.GetCurSel() >= 0;
    in.LzaId = ComboGetSelectedItemData(m_ComboLza);
    in.StationAnfang = m_strAnfang;
    in.StationEnde = m_strEnde;
    in.Abstand = m_strAbstand;
    for (int k = 0; k < 5; ++k) {
        in.SchichtId[k] = ComboGetSelectedItemData(*static_cast<CComboBox*>(GetDlgItem(kLayerCombos[k])));
        in.Solldicke[k] = m_strSoll[k];
    }
    in.Rautiefe = m_strRautiefe;
    in.Absteigend = m_nRichtung == 1;
    CBauleistung& w = m_Bauleistung;
    // These values go into the working record before the checks. After a refusal they remain
    // there, and the next attempt sets them again from the fields.
    w.LZA_Typ = SHORT(m_nLzaTyp);
    w.RautiefeOK = m_bRautiefeOK ? TRUE : FALSE;
    w.Bemerkungen = m_strBemerkungen;
    if (in.VarianteGewaehlt)
        w.SpAuswertung = ComboGetSelectedItemData(m_ComboSpAuswertung);
    Ablehnung refusal;
    BauleistungSpeichern save(*m_pDb, w, m_Neu);
    const bool saved = save.ValidateAndSave(in, refusal);
    // The station check may have swapped the texts.
    m_strAnfang = in.StationAnfang;
    m_strEnde = in.StationEnde;
    if (!saved) {
        // A failure without text shows no message here, and a Fokus of 0 leaves the focus where it
        // is. The result is false in either case.
        if (!refusal.Text.IsEmpty()) {
            AfxMessageBox(refusal.Text, MB_ICONWARNING);
            if (refusal.Fokus)
                GotoDlgCtrl(GetDlgItem(refusal.Fokus));
        }
        return false;
    }
    ReformatStations();
    UpdateData(FALSE);
    return true;
}

// Writes just the two station fields. A full UpdateData(FALSE) would also overwrite every other
// field with its member.
void CDialogBauleistung::RefreshStationTexts()
{
    m_strAnfang = FormatStation(m_Bauleistung.Station_Anfang);
    m_strEnde = FormatStation(m_Bauleistung.Station_Ende);
    SetDlgItemText(IDC_BL_ANFANG, m_strAnfang);
    SetDlgItemText(IDC_BL_ENDE, m_strEnde);
}

// The import works on the saved item, so it starts only after the pending edit was accepted and
// the save succeeded.
void CDialogBauleistung::OnImportMit()
{
    if (!CommitFocusedEdit(this) || !ValidateAndSave())
        return;
    RunGaugeImport(*m_pDb, m_Bauleistung);
    // The import may have widened the range.
    RefreshStationTexts();
}

// Only leaves a mark for the caller and then closes by way of OK; the preview itself is not opened
// here.
void CDialogBauleistung::OnDruckvorschau()
{
    m_Druckvorschau = 1;
    OnOK();
}

void CDialogBauleistung::OnOK()
{
    // The Enter key triggers OK without the focus leaving the edit field, so its check and
    // formatting have to be completed before the values are read.
    if (!CommitFocusedEdit(this))
        return;
    if (!ValidateAndSave())
        return;
    // The gateway outlives the dialog, so its object list is emptied on OK as well as on Cancel,
    // or the next work item would find these objects. On OK this must wait until the save has used
    // the list.
    m_pDb->ClearObjekte();
    EndDialog(IDOK);
}

void CDialogBauleistung::OnCancel()
{
    m_pDb->ClearObjekte();
    CDialogDbStd::OnCancel();
}

// An object needs the scheme its own entries are chosen from, and the range must be filled in
// first. The object editor adds the object to the gateway's list itself, so after OK the display
// only has to be refilled.
void CDialogBauleistung::OnNewObjekt()
{
    UpdateData(TRUE);
    CString scheme;
    if (m_ComboLza.GetCurSel() >= 0)
        m_ComboLza.GetLBText(m_ComboLza.GetCurSel(), scheme);
    if (scheme.IsEmpty()) {
        AfxMessageBox("Sie müssen ein Schema \"Lage zur Achse\" auswählen!", MB_ICONWARNING);
        return;
    }
    if (m_strAnfang.IsEmpty()) {
        AfxMessageBox("Sie müssen die Anfangsstation eintragen!", MB_ICONWARNING);
        return;
    }
    if (m_strEnde.IsEmpty()) {
        AfxMessageBox("Sie müssen die Endstation eintragen!", MB_ICONWARNING);
        return;
    }
    CDialogBauleistungObjekt editor(this);
    editor.m_strTitel = "Neues Objekt";
    editor.m_nLfdNr = -1;
    editor.m_bProfilNr = m_Bauleistung.ProfilNr;
    editor.m_bPlusNotation = m_Bauleistung.PlusNotation;
    editor.m_strSchema = scheme;
    if (editor.DoModal() == IDOK)
        m_ListObjekte.Fill(m_Bauleistung.ProfilNr, m_Bauleistung.PlusNotation);
}

void CDialogBauleistung::OnChangeObjekt()
{
    // The row's data is the object's running number, by which the editor finds the object; a
    // negative value means that no row is in focus.
    const int lfdNr = m_ListObjekte.GetFocusedData();
    if (lfdNr < 0)
        return;
    UpdateData(TRUE);
    CDialogBauleistungObjekt editor(this);
    editor.m_strTitel = "Objekt ändern";
    editor.m_nLfdNr = lfdNr;
    editor.m_bProfilNr = m_nStationsformat == 1 ? TRUE : FALSE;
    editor.m_bPlusNotation = m_Bauleistung.PlusNotation;
    if (m_ComboLza.GetCurSel() >= 0)
        m_ComboLza.GetLBText(m_ComboLza.GetCurSel(), editor.m_strSchema);
    if (editor.DoModal() == IDOK)
        m_ListObjekte.Fill(m_Bauleistung.ProfilNr, m_Bauleistung.PlusNotation);
}

void CDialogBauleistung::OnDblclkObjekte(NMHDR*, LRESULT* pResult)
{
    OnChangeObjekt();
    *pResult = 0;
}

void CDialogBauleistung::OnDeleteObjekt()
{
    const int lfdNr = m_ListObjekte.GetFocusedData();
    if (lfdNr < 0)
        return;
    if (AfxMessageBox("Soll das Objekt wirklich gelöscht werden?", MB_ICONQUESTION | MB_YESNOCANCEL) != IDYES)
        return;
    // Takes the object out of the gateway's list only; the stored objects change with the next
    // save.
    m_pDb->RemoveObjekt(lfdNr);
    m_ListObjekte.Fill(m_Bauleistung.ProfilNr, m_Bauleistung.PlusNotation);
}

void CDialogBauleistung::OnWeitereEinstellungen()
{
    UpdateData(TRUE);
    CDialogBauleistungWeitereEinstellungen settings;
    // The settings dialog works on a copy, so Cancel leaves the record as it was.
    settings.m_Bauleistung = m_Bauleistung;
    if (settings.DoModal() != IDOK)
        return;
    m_Bauleistung = settings.m_Bauleistung;
    // The settings may have changed the rule set ids, so the rules are loaded again before the
    // layer lists are filtered by them. The layer choices fetched by UpdateData(TRUE) at the start
    // are then selected again by id.
    m_pDb->LoadRuleSets(m_Bauleistung);
    FillDeckschichtCombo();
    FillBinderschichtCombo();
    FillTragschichtCombos();
    UpdateData(FALSE);
    UpdateLayerControls();
}

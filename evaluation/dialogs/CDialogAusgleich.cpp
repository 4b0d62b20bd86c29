/*
 * Lets the user view, recalculate or hand-edit the layer thicknesses of a compensation and stores
 * them in the construction record. Two tables tie the controls of each row to members of the
 * calculation object and to record columns, so most methods are loops over these tables. Field
 * texts live in one map keyed by control id, which DoDataExchange moves to and from the screen. In
 * automatic mode Neuberechnen replaces the values and the fields are locked; in manual mode the
 * focus handlers write each entry into the calculation object. OnOK copies the texts into the
 * record, while OnCancel restores the calculation object as it was on opening.
 */
#include "evaluation/dialogs/CDialogAusgleich.h"

#include "platform/ui/DialogHelpers.h"

#include "data/gateway/CDb.h"
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/gateway/DbAccess.h"
#include "data/records/layertypes/LayerTypeTables.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

namespace {

// The five layer rows of the table, top down.
struct Schichtzeile {
    int mischgut, soll, ist, mehr, minder, abrechnung;
    CAusgleichSchicht CAusgleich::*schicht;
    // Record column for the billing thickness entered by hand; OnOK sets it to 0 in automatic
    // mode.
    float Bauleistung_Data::*ad;
};

// The row order is also an index: m_strMischgut and the minimum-thickness checks count on 0 =
// Deckschicht, 1 = Binderschicht, 2 = Tragschicht2, 3 = Tragschicht1 and 4 = Fundschicht.
// Reordering the rows means changing OnInitDialog and AddMindestdickeBemerkungen too.
const Schichtzeile kSchichten[5] = {
    {IDC_AG_DS_MISCHGUT, IDC_AG_DS_SOLL, IDC_AG_DS_IST, IDC_AG_DS_MEHR, IDC_AG_DS_MINDER, IDC_AG_DS_ABR,
     &CAusgleich::Deckschicht, &Bauleistung_Data::AD_Deckschicht},
    {IDC_AG_BS_MISCHGUT, IDC_AG_BS_SOLL, IDC_AG_BS_IST, IDC_AG_BS_MEHR, IDC_AG_BS_MINDER, IDC_AG_BS_ABR,
     &CAusgleich::Binderschicht, &Bauleistung_Data::AD_Abi1},
    {IDC_AG_TS2_MISCHGUT, IDC_AG_TS2_SOLL, IDC_AG_TS2_IST, IDC_AG_TS2_MEHR, IDC_AG_TS2_MINDER, IDC_AG_TS2_ABR,
     &CAusgleich::Tragschicht2, &Bauleistung_Data::AD_Tragschicht2},
    {IDC_AG_TS1_MISCHGUT, IDC_AG_TS1_SOLL, IDC_AG_TS1_IST, IDC_AG_TS1_MEHR, IDC_AG_TS1_MINDER, IDC_AG_TS1_ABR,
     &CAusgleich::Tragschicht1, &Bauleistung_Data::AD_Tragschicht},
    {IDC_AG_FS_MISCHGUT, IDC_AG_FS_SOLL, IDC_AG_FS_IST, IDC_AG_FS_MEHR, IDC_AG_FS_MINDER, IDC_AG_FS_ABR,
     &CAusgleich::Fundschicht, &Bauleistung_Data::AD_Fundchicht},
};

// The two extra layers entered by hand.
struct Zusatzzeile {
    int name, soll, ist, mehr, minder, abrechnung;
    CAusgleichZusatz CAusgleich::*schicht;
    CString CAusgleich::*schichtName;
    float Bauleistung_Data::*ad;
    // Unlike the five fixed layers, an extra layer has its name and both thicknesses typed in, so
    // these need record columns of their own.
    float Bauleistung_Data::*sollDicke;
    float Bauleistung_Data::*istDicke;
    CString Bauleistung_Data::*nameSpalte;
};

const Zusatzzeile kZusatz[2] = {
    {IDC_AG_OB2_NAME, IDC_AG_OB2_SOLL, IDC_AG_OB2_IST, IDC_AG_OB2_MEHR, IDC_AG_OB2_MINDER, IDC_AG_OB2_ABR,
     &CAusgleich::OB2, &CAusgleich::NameOB2, &Bauleistung_Data::AD_OB2, &Bauleistung_Data::Soll_OB2,
     &Bauleistung_Data::Ist_OB2, &Bauleistung_Data::Name_OB2},
    {IDC_AG_OB1_NAME, IDC_AG_OB1_SOLL, IDC_AG_OB1_IST, IDC_AG_OB1_MEHR, IDC_AG_OB1_MINDER, IDC_AG_OB1_ABR,
     &CAusgleich::OB1, &CAusgleich::NameOB1, &Bauleistung_Data::AD_OB1, &Bauleistung_Data::Soll_OB1,
     &Bauleistung_Data::Ist_OB1, &Bauleistung_Data::Name_OB1},
};

// The number in a typed field: "," read as ".", shown "%.2f" when above 0.
double FeldZahl(CString& text)
{
    // Only the text is rounded: "4,256" becomes 4.256 as the returned value and "4.26" in the
    // field. The calculation object receives 4.256, whereas OnOK later parses the field and stores
    // 4.26.
    text.Replace(",", ".");
    const double value = StrToDouble(text);
    text = FormatPositive(value, 2);
    return value;
}

} // namespace

const int CDialogAusgleich::m_idBemerkung[AUSGLEICH_BEMERKUNGEN] = {
    IDC_AG_BEMERK1, IDC_AG_BEMERK2, IDC_AG_BEMERK3, IDC_AG_BEMERK4,  IDC_AG_BEMERK5,  IDC_AG_BEMERK6,
    IDC_AG_BEMERK7, IDC_AG_BEMERK8, IDC_AG_BEMERK9, IDC_AG_BEMERK10, IDC_AG_BEMERK11, IDC_AG_BEMERK12,
};

// The ranges hold one control each; this form is used because it passes the control id, which lets
// one handler serve several rows.
BEGIN_MESSAGE_MAP(CDialogAusgleich, CDialog)
    ON_BN_CLICKED(IDC_AG_DRUCKVORSCHAU, &CDialogAusgleich::OnDruckvorschau)
    ON_BN_CLICKED(IDC_AG_NEU_BERECHNEN, &CDialogAusgleich::OnNeuBerechnen)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_BS_ABR, IDC_AG_BS_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_DS_ABR, IDC_AG_DS_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_TS1_ABR, IDC_AG_TS1_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_TS2_ABR, IDC_AG_TS2_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_FS_ABR, IDC_AG_FS_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB1_ABR, IDC_AG_OB1_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB2_ABR, IDC_AG_OB2_ABR, &CDialogAusgleich::OnKillFocusAbrechnung)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB1_IST, IDC_AG_OB1_IST, &CDialogAusgleich::OnKillFocusZusatz)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB2_IST, IDC_AG_OB2_IST, &CDialogAusgleich::OnKillFocusZusatz)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB1_SOLL, IDC_AG_OB1_SOLL, &CDialogAusgleich::OnKillFocusZusatz)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB2_SOLL, IDC_AG_OB2_SOLL, &CDialogAusgleich::OnKillFocusZusatz)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB1_NAME, IDC_AG_OB1_NAME, &CDialogAusgleich::OnKillFocusName)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AG_OB2_NAME, IDC_AG_OB2_NAME, &CDialogAusgleich::OnKillFocusName)
    ON_BN_CLICKED(IDC_AG_NUR1SCHICHT, &CDialogAusgleich::OnOption)
    ON_BN_CLICKED(IDC_AG_ALLESCHICHTEN, &CDialogAusgleich::OnOption)
    ON_BN_CLICKED(IDC_AG_AUTOMATISCH, &CDialogAusgleich::OnAutomatisch)
END_MESSAGE_MAP()

CDialogAusgleich::CDialogAusgleich(CWnd* pParent) : CDialog(IDD_AUSGLEICH, pParent)
{
    // Indexing the map creates an empty text for each control. DoDataExchange walks the map, so
    // its keys decide which of these fields are exchanged; a new control must be entered here as
    // well.
    for (const Schichtzeile& z : kSchichten)
        for (int id : {z.soll, z.ist, z.mehr, z.minder, z.abrechnung})
            m_strFeld[id];
    for (const Zusatzzeile& z : kZusatz)
        for (int id : {z.name, z.soll, z.ist, z.mehr, z.minder, z.abrechnung})
            m_strFeld[id];
    m_strFeld[IDC_AG_ORT];
}

void CDialogAusgleich::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AG_DATUM, m_Datum);
    for (auto& [id, text] : m_strFeld)
        DDX_Text(pDX, id, text);
    for (int i = 0; i < 5; ++i)
        DDX_Text(pDX, kSchichten[i].mischgut, m_strMischgut[i]);
    for (int i = 0; i < AUSGLEICH_BEMERKUNGEN; ++i)
        DDX_Text(pDX, m_idBemerkung[i], m_strBemerkung[i]);
    DDX_Radio(pDX, IDC_AG_NUR1SCHICHT, m_nOption);
    DDX_Check(pDX, IDC_AG_AUTOMATISCH, m_bAutomatisch);
}

BOOL CDialogAusgleich::OnInitDialog()
{
    m_pDb = korvalin::GetDb();
    // The names are also quoted in the minimum-thickness warnings, so they must be set before
    // Anzeigen runs.
    m_strMischgut[0] = CTable_Deckschicht::GetName(m_Bauleistung.Deckschicht_ID);
    m_strMischgut[1] = CTable_Binderschicht::GetName(m_Bauleistung.Binderschicht_ID);
    m_strMischgut[2] = CTable_Tragschicht::GetName(m_Bauleistung.Tragschicht2_ID);
    m_strMischgut[3] = CTable_Tragschicht::GetName(m_Bauleistung.Tragschicht_ID);
    m_strMischgut[4] = FundschichtName(unsigned(m_Bauleistung.Fundschicht_ID));
    if (m_pDb)
        m_pDb->LoadRuleSets(m_Bauleistung);
    SetDlgItemText(IDC_AG_VORSCHRIFT, m_Bauleistung.m_ZTVA.GetTitle());

    CDialog::OnInitDialog();
    // Taken before the calls below work on the object, so that OnCancel can return to the state
    // the caller passed in.
    m_AusgleichBeimOeffnen = *m_pAusgleich;
    m_pAusgleich->BerechneMehrMinder();
    m_pAusgleich->LoadFromBauleistung(m_Bauleistung);

    m_bAutomatisch = m_Bauleistung.autom_Berechnung ? 1 : 0;
    if (m_Bauleistung.ApplyLSARule())
        EnableDlgItem(this, IDC_AG_NUR1SCHICHT, FALSE);
    // Button 0 means one layer only and button 1 all layers. The record is read after
    // ApplyLSARule, so the button shows the value that holds once the rule has been applied.
    m_nOption = m_Bauleistung.Ausgleich_nur1Schicht ? 0 : 1;
    if (m_bAutomatisch) {
        Neuberechnen();
    } else {
        // The stored manual values stay; the warnings go after the stored remarks.
        m_pAusgleich->Bauleistung.Ausgleich_nur1Schicht = m_Bauleistung.Ausgleich_nur1Schicht;
        m_pAusgleich->AnzahlBemerkungen = 0;
        for (int i = 0; i < AUSGLEICH_BEMERKUNGEN; ++i)
            if (!m_pAusgleich->Bemerkung[i].IsEmpty())
                m_pAusgleich->AnzahlBemerkungen = i + 1;
        Anzeigen();
    }
    UpdateData(FALSE);
    // Reads the check box on the screen, not the member, so it must follow the UpdateData(FALSE)
    // above.
    SetReadOnly();
    m_Datum.SetFormat("dd.MM.yyy");
    m_bVorschau = 0;
    return TRUE;
}

// Takes the option from m_nOption, so handlers must call UpdateData(TRUE) beforehand. The flag
// goes into the dialog's record, which OnOK saves, and into the record held by the calculation
// object before Berechne runs on it.
void CDialogAusgleich::Neuberechnen()
{
    const BOOL nur1 = m_nOption == 0 ? 1 : 0;
    m_Bauleistung.Ausgleich_nur1Schicht = nur1;
    m_pAusgleich->Bauleistung.Ausgleich_nur1Schicht = nur1;
    m_pAusgleich->Berechne();
    Anzeigen();
}

void CDialogAusgleich::Anzeigen()
{
    for (const Schichtzeile& z : kSchichten) {
        const CAusgleichSchicht& s = m_pAusgleich->*z.schicht;
        // A layer that is not present shows blanks instead of zeros, and its billing field is
        // locked even in manual mode.
        if (!s.vorhanden) {
            for (int id : {z.soll, z.ist, z.mehr, z.minder, z.abrechnung})
                Feld(id).Empty();
            SetItemReadOnly(this, z.abrechnung, TRUE);
            continue;
        }
        Feld(z.soll) = FormatFixedText(s.Solldicke, 1);
        Feld(z.ist) = FormatFixedText(s.Istdicke, 2);
        Feld(z.mehr) = FormatPositive(s.Mehrdicke, 2);
        Feld(z.minder) = FormatPositive(s.Minderdicke, 2);
        Feld(z.abrechnung) = FormatPositive(s.Abrechnungsdicke, 2);
    }
    // Has to stand between the two steps around it: it parses the billing texts written by the
    // loop above, and the remarks it adds are copied to the screen lines further down.
    AddMindestdickeBemerkungen();
    for (const Zusatzzeile& z : kZusatz) {
        const CAusgleichZusatz& s = m_pAusgleich->*z.schicht;
        Feld(z.name) = m_pAusgleich->*z.schichtName;
        Feld(z.soll) = FormatPositive(s.Solldicke, 2);
        Feld(z.ist) = FormatPositive(s.Istdicke, 2);
        Feld(z.abrechnung) = FormatPositive(s.Abrechnungsdicke, 2);
        Feld(z.mehr) = FormatPositive(s.Mehrdicke, 2);
        Feld(z.minder) = FormatPositive(s.Minderdicke, 2);
    }
    for (int i = 0; i < AUSGLEICH_BEMERKUNGEN; ++i)
        m_strBemerkung[i] = m_pAusgleich->Bemerkung[i];
    Feld(IDC_AG_ORT) = m_pAusgleich->Ort;
    // A date of 0 means none is stored, and the control then keeps the date it already shows.
    if (m_pAusgleich->Datum != 0 && m_Datum.GetSafeHwnd())
        m_Datum.SetTime(CTime(m_pAusgleich->Datum));
    UpdateData(FALSE);
}

// Each check reads the billing-thickness text just formatted. A warning
// already among the lines (a stored manual remark) is not added twice.
void CDialogAusgleich::AddMindestdickeBemerkungen()
{
    auto add = [this](const CString& text) {
        for (int i = 0; i < m_pAusgleich->AnzahlBemerkungen; ++i)
            if (m_pAusgleich->Bemerkung[i] == text)
                return;
        m_pAusgleich->AddBemerkung(text);
    };
    // Because the text is parsed, the comparison uses the value rounded to two decimals. With a
    // limit of 2.75, a thickness of 2.748 is shown as 2.75 and gives no warning, while 2.74 does.
    auto abrechnung = [this](int row) { return StrToDouble(Feld(kSchichten[row].abrechnung)); };
    CString text;
    const int kornDS = CTable_Deckschicht::GetKorn(m_Bauleistung.Deckschicht_ID);
    // The limit in cm is a quarter of the Korn number: 8 gives 2.00 and 11 gives 2.75. A Korn of 0
    // or less means there is no limit to check.
    if (m_pAusgleich->Deckschicht.vorhanden && kornDS > 0 && abrechnung(0) < 0.25 * kornDS) {
        text.Format(" (%.2f cm) ist unterschritten", 0.25 * kornDS);
        add(CString("Die Mindestdicke der Deckschicht  \"") + m_strMischgut[0] + "\"" + text);
    }
    const int kornBS = CTable_Binderschicht::GetKorn(m_Bauleistung.Binderschicht_ID);
    if (m_pAusgleich->Binderschicht.vorhanden && kornBS > 0 && abrechnung(1) < 0.25 * kornBS) {
        text.Format(" (%.2f cm) ist unterschritten", 0.25 * kornBS);
        add(CString("Die Mindestdicke der Binderschicht \"") + m_strMischgut[1] + "\"" + text);
    }
    struct Tragschicht {
        int nummer, row;
        SHORT id;
        const CAusgleichSchicht& schicht;
    };
    // Number and row differ: Tragschicht 1 is in row 3 and Tragschicht 2 in row 2, because the
    // table runs from top to bottom.
    const Tragschicht tragschichten[2] = {
        {1, 3, m_Bauleistung.Tragschicht_ID, m_pAusgleich->Tragschicht1},
        {2, 2, m_Bauleistung.Tragschicht2_ID, m_pAusgleich->Tragschicht2},
    };
    for (const Tragschicht& t : tragschichten) {
        // The limit here is the layer's own target thickness, not the Korn. With a target of 10.0,
        // a billing thickness of 9.99 warns and 10.00 does not. Mixes for which GetAttr is
        // non-zero are exempt.
        if (!t.schicht.vorhanden || CTable_Tragschicht::GetAttr(t.id) || !(abrechnung(t.row) < t.schicht.Solldicke))
            continue;
        CString head;
        head.Format("Die Mindestdicke der Tragschicht %d ", t.nummer);
        text.Format(" (%.1f cm) ist unterschritten", t.schicht.Solldicke);
        add(head + "\"" + m_strMischgut[t.row] + "\"" + text);
    }
}

// Fetches only the check box and leaves the other members alone, so it can run without a full
// exchange. Callers rely on m_bAutomatisch being current afterwards.
void CDialogAusgleich::SetReadOnly()
{
    m_bAutomatisch = IsDlgButtonChecked(IDC_AG_AUTOMATISCH) == BST_CHECKED ? 1 : 0;
    const BOOL readOnly = m_bAutomatisch ? TRUE : FALSE;
    for (int id : m_idBemerkung)
        SetItemReadOnly(this, id, readOnly);
    // The excess and shortfall fields are left out, since they are derived from the two
    // thicknesses and are not typed in.
    for (const Zusatzzeile& z : kZusatz)
        for (int id : {z.name, z.soll, z.ist, z.abrechnung})
            SetItemReadOnly(this, id, readOnly);
    // Manual mode unlocks the billing field only for layers that are present.
    for (const Schichtzeile& z : kSchichten)
        SetItemReadOnly(this, z.abrechnung, readOnly || !(m_pAusgleich->*z.schicht).vorhanden);
}

// Switching to automatic overwrites manual entries with calculated values. Switching back only
// unlocks the fields, so the calculated values remain as the starting point for manual changes.
void CDialogAusgleich::OnAutomatisch()
{
    SetReadOnly();
    if (m_bAutomatisch) {
        UpdateData(TRUE);
        Neuberechnen();
    }
}

// Recalculates in manual mode as well, replacing the entries made so far. The locks are set last
// so that they follow the layer flags as they stand after the calculation.
void CDialogAusgleich::OnNeuBerechnen()
{
    UpdateData(TRUE);
    Neuberechnen();
    SetReadOnly();
}

void CDialogAusgleich::OnOption() { OnNeuBerechnen(); }

// Pulls the typed text into the map, normalises it, stores the number in the row whose billing
// control has this id, and shows the normalised text. Excess and shortfall are not recalculated,
// as they do not depend on the billing thickness here.
void CDialogAusgleich::OnKillFocusAbrechnung(UINT id)
{
    UpdateData(TRUE);
    const double value = FeldZahl(Feld(int(id)));
    for (const Schichtzeile& z : kSchichten)
        if (z.abrechnung == int(id))
            (m_pAusgleich->*z.schicht).Abrechnungsdicke = value;
    for (const Zusatzzeile& z : kZusatz)
        if (z.abrechnung == int(id))
            (m_pAusgleich->*z.schicht).Abrechnungsdicke = value;
    UpdateData(FALSE);
}

// Stores the edited thickness of an extra layer and derives its excess or shortfall from the pair.
// Target 4 and actual 3.5 give a shortfall of 0.50; target 4 and actual 4.25 give an excess of
// 0.25. The billing thickness stays as entered.
void CDialogAusgleich::OnKillFocusZusatz(UINT id)
{
    UpdateData(TRUE);
    for (const Zusatzzeile& z : kZusatz) {
        if (z.soll != int(id) && z.ist != int(id))
            continue;
        CAusgleichZusatz& s = m_pAusgleich->*z.schicht;
        (z.soll == int(id) ? s.Solldicke : s.Istdicke) = FeldZahl(Feld(int(id)));
        // Both differences are cleared first, so at most one is set afterwards, and neither is
        // while one of the thicknesses is missing or 0.
        s.Mehrdicke = 0.0;
        s.Minderdicke = 0.0;
        Feld(z.mehr).Empty();
        Feld(z.minder).Empty();
        if (s.Solldicke > 0.0 && s.Istdicke > 0.0) {
            if (s.Solldicke > s.Istdicke) {
                s.Minderdicke = s.Solldicke - s.Istdicke;
                Feld(z.minder) = FormatFixedText(s.Minderdicke, 2);
            } else {
                s.Mehrdicke = s.Istdicke - s.Solldicke;
                Feld(z.mehr) = FormatPositive(s.Mehrdicke, 2);
            }
        }
    }
    UpdateData(FALSE);
}

// The name is taken over unchanged, so nothing has to be written back to the screen.
void CDialogAusgleich::OnKillFocusName(UINT id)
{
    UpdateData(TRUE);
    for (const Zusatzzeile& z : kZusatz)
        if (z.name == int(id))
            m_pAusgleich->*z.schichtName = Feld(z.name);
}

void CDialogAusgleich::OnDruckvorschau()
{
    m_bVorschau = 1;
    OnOK();
}

void CDialogAusgleich::OnOK()
{
    CommitFocusedEdit(this);
    // If the exchange fails the dialog stays open, and the record has not been touched by this
    // method yet.
    if (!UpdateData(TRUE))
        return;
    CBauleistung& b = m_Bauleistung;
    b.Ausgleich_nur1Schicht = m_nOption == 0 ? 1 : 0;
    b.autom_Berechnung = m_bAutomatisch ? 1 : 0;
    if (m_pDb)
        m_pDb->LoadRuleSets(b);
    // The manual columns are filled only in manual mode. In automatic mode they are reset to 0 or
    // empty text, so no earlier manual values remain in the record.
    const bool manuell = !m_bAutomatisch;
    for (const Schichtzeile& z : kSchichten)
        b.*z.ad = manuell ? float(StrToDouble(Feld(z.abrechnung))) : 0.0f;
    for (const Zusatzzeile& z : kZusatz) {
        b.*z.ad = manuell ? float(StrToDouble(Feld(z.abrechnung))) : 0.0f;
        b.*z.sollDicke = manuell ? float(StrToDouble(Feld(z.soll))) : 0.0f;
        b.*z.istDicke = manuell ? float(StrToDouble(Feld(z.ist))) : 0.0f;
        b.*z.nameSpalte = manuell ? Feld(z.name) : CString();
    }
    for (int i = 0; i < AUSGLEICH_BEMERKUNGEN; ++i)
        b.*Bauleistung_Data::kADBemerk[i] = manuell ? m_strBemerkung[i] : CString();
    // Place and date are stored in both modes. The date column keeps its old value unless the
    // control returns a valid date.
    b.AD_Ort = Feld(IDC_AG_ORT);
    CTime time;
    if (m_Datum.GetTime(time) == GDT_VALID)
        b.AD_Datum = LONG(time.GetTime());
    if (m_pDb)
        m_pDb->UpdateBauleistung(b);
    // Reloads the calculation object from the record just written, so that it takes over the
    // stored, rounded values before the dialog ends.
    m_pAusgleich->LoadFromBauleistung(b);
    EndDialog(IDOK);
}

// The handlers write straight into the caller's calculation object, so cancelling has to copy the
// whole saved state back.
void CDialogAusgleich::OnCancel()
{
    *m_pAusgleich = m_AusgleichBeimOeffnen;
    CDialog::OnCancel();
}

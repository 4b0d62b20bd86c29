/*
 * Edits one object of a work item: name, station range, whether values are measured there, and
 * which entries of the work item's LZA scheme apply. The caller passes in the running number,
 * scheme and station format; the object is loaded from the gateway's list and goes back there on
 * OK. Leaving a field already brings its text into shape, and m_strLzaVorher keeps the last
 * accepted scheme to fall back on. OnOK repeats the checks that concern the object as a whole.
 */
#include "dialogs/workitems/CDialogBauleistungObjekt.h"

#include "dialogs/workitems/CListObjekte.h"
#include "dialogs/workitems/ColumnLimit.h"

#include "data/gateway/CDb.h"
#include "data/text/FieldText.h"
#include "data/text/NumberText.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CDialogBauleistungObjekt, CDialogDbStd)
    ON_BN_CLICKED(IDC_OBJ_JA, &CDialogBauleistungObjekt::OnMesswerteJa)
    ON_BN_CLICKED(IDC_OBJ_NEIN, &CDialogBauleistungObjekt::OnMesswerteNein)
    ON_EN_KILLFOCUS(IDC_OBJ_ANFANG, &CDialogBauleistungObjekt::OnKillFocusStation)
    ON_EN_KILLFOCUS(IDC_OBJ_ENDE, &CDialogBauleistungObjekt::OnKillFocusStation)
    ON_EN_KILLFOCUS(IDC_OBJ_LZA, &CDialogBauleistungObjekt::OnKillFocusLza)
END_MESSAGE_MAP()

CDialogBauleistungObjekt::CDialogBauleistungObjekt(CWnd* pParent) : CDialogDbStd(IDD_BL_OBJEKT, pParent) {}

void CDialogBauleistungObjekt::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_OBJ_NAME, m_strName);
    DDX_Text(pDX, IDC_OBJ_LZA, m_strLza);
    DDX_Text(pDX, IDC_OBJ_ANFANG, m_strAnfang);
    DDX_Text(pDX, IDC_OBJ_ENDE, m_strEnde);
    // Position 0 is yes, 1 is no, and -1 means that neither has been chosen.
    DDX_Radio(pDX, IDC_OBJ_JA, m_nMesswerteRadio);
}

BOOL CDialogBauleistungObjekt::OnInitDialog()
{
    CDialogDbStd::OnInitDialog();
    SetWindowText(m_strTitel);
    LimitToColumn(this, IDC_OBJ_NAME, "Objekt", "Name");
    LimitToColumn(this, IDC_OBJ_LZA, "Objekt", "LZA");
    LoadObjekt();
    // Sets the first text to return to if an edited scheme is rejected.
    m_strLzaVorher = m_strLza;
    UpdateData(FALSE);
    return TRUE;
}

// A new object is offered the work item's whole scheme, but the yes/no choice is left open so that
// OnOK can insist on a decision. An existing object is looked up by the running number placed in
// m_Objekt beforehand.
void CDialogBauleistungObjekt::LoadObjekt()
{
    if (m_nLfdNr < 0) {
        m_strLza = m_strSchema;
        m_nMesswerteRadio = -1;
        return;
    }
    m_Objekt.LfdNr = SHORT(m_nLfdNr);
    m_pDb->FindObjekt(m_Objekt);
    m_strName = m_Objekt.Name;
    m_strLza = m_Objekt.LZA;
    m_strAnfang = CListObjekte::FormatStation(m_Objekt.Station_Anfang, m_bProfilNr, m_bPlusNotation);
    m_strEnde = CListObjekte::FormatStation(m_Objekt.Station_Ende, m_bProfilNr, m_bPlusNotation);
    m_bMesswerte = m_Objekt.Messwerte_erfassen ? 1 : 0;
    m_nMesswerteRadio = m_bMesswerte ? 0 : 1;
}

// Measuring needs a scheme, so an empty one is filled with the work item's. A scheme already
// entered is kept.
void CDialogBauleistungObjekt::OnMesswerteJa()
{
    UpdateData(TRUE);
    m_bMesswerte = 1;
    if (m_strLza.IsEmpty())
        m_strLza = m_strSchema;
    m_strLzaVorher = m_strLza;
    UpdateData(FALSE);
}

void CDialogBauleistungObjekt::OnMesswerteNein()
{
    UpdateData(TRUE);
    m_bMesswerte = 0;
    m_strLza.Empty();
    // The fallback is cleared too; otherwise a rejected entry could later bring back a scheme from
    // before the "no".
    m_strLzaVorher.Empty();
    UpdateData(FALSE);
}

// Profile numbers must be whole and above 0, else the text is emptied. Kilometre values are
// normalised and shown in the notation of the work item.
void CDialogBauleistungObjekt::FormatStationText(CString& text) const
{
    if (text.IsEmpty())
        return;
    if (m_bProfilNr) {
        const int value = StrToInt(text);
        if (value > 0)
            text.Format("%d", value);
        else
            text.Empty();
        return;
    }
    // The metre rule of every station input: "1,25" is 1.025 km.
    NormalizeNumberText(text);
    text = CListObjekte::FormatStation(float(StrToDouble(text)), FALSE, m_bPlusNotation);
}

void CDialogBauleistungObjekt::OnKillFocusStation()
{
    UpdateData(TRUE);
    FormatStationText(m_strAnfang);
    FormatStationText(m_strEnde);
    UpdateData(FALSE);
}

// Checks the scheme entry by entry against the work item's and rebuilds it with uniform
// separators. The first bad entry rejects the whole text and restores the last accepted one.
void CDialogBauleistungObjekt::OnKillFocusLza()
{
    UpdateData(TRUE);
    if (!m_bMesswerte) {
        if (!m_strLza.IsEmpty()) {
            m_strLza.Empty();
            UpdateData(FALSE);
            AfxMessageBox("Wenn keine Messwerte erfasst werden sollen,\n"
                          "kann kein Schema \"Lage zur Achse\" eingegeben werden!\n",
                          MB_ICONWARNING);
        }
        UpdateData(FALSE);
        return;
    }
    const CString previous = m_strLzaVorher;
    const int count = StrCount(m_strLza, ";");
    const int schemeCount = StrCount(m_strSchema, ";");
    CString rebuilt;
    for (int i = 0; i < count; ++i) {
        CString entry = StrGetField(m_strLza, ";", i);
        entry.Trim();
        // An empty entry, as between the separators of "A;;B", is not skipped but rejects the
        // input, and the focus returns to the field.
        if (entry.IsEmpty()) {
            m_strLza = previous;
            UpdateData(FALSE);
            AfxMessageBox("Sie müssen ein Schema \"Lage zur Achse\" eingeben!\n", MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(IDC_OBJ_LZA));
            return;
        }
        bool known = false;
        // Both sides are trimmed before they are compared, so blanks around an entry do not
        // matter, while its spelling must match exactly.
        for (int j = 0; j < schemeCount && !known; ++j) {
            CString own = StrGetField(m_strSchema, ";", j);
            own.Trim();
            known = own == entry;
        }
        if (!known) {
            m_strLza = previous;
            UpdateData(FALSE);
            AfxMessageBox("Der Eintrag \"" + entry + "\" in der Zeichenkette \"Schema: Lage zur Achse\"\n" +
                              "existiert nicht in der Zeichenkette der Bauleistung.\n" + "\n" +
                              "Die Einträge des Objekts müssen aber eine Teilmenge der Einträge\n" +
                              "der Bauleistung sein, d.h. jeder Eintrag im Objekt muss auch\n" +
                              "in der Zeichenkette der Bauleistung vorkommen.\n",
                          MB_ICONWARNING);
            return;
        }
        // Entries keep the order in which they were typed: "A;B " becomes "A ; B".
        rebuilt += (rebuilt.IsEmpty() ? "" : " ; ") + entry;
    }
    m_strLza = rebuilt;
    m_strLzaVorher = rebuilt;
    UpdateData(FALSE);
}

// Runs the checks one after the other and stops at the first that fails. m_Objekt is filled along
// the way, but the gateway's list is not touched until all have passed.
void CDialogBauleistungObjekt::OnOK()
{
    if (!CommitFocusedEdit(this))
        return;
    UpdateData(TRUE);
    // Shows the message and moves the focus unless the id is 0. It returns nothing, so "return
    // refuse(...)" leaves OnOK with the dialog still open.
    auto refuse = [this](const char* text, int focus) {
        AfxMessageBox(text, MB_ICONWARNING);
        if (focus)
            GotoDlgCtrl(GetDlgItem(focus));
    };
    if (m_strName.IsEmpty())
        return refuse("Sie müssen dem Objekt einen Namen geben!", IDC_OBJ_NAME);
    if (m_strAnfang.IsEmpty())
        return refuse("Sie müssen den Anfang der Station eintragen!", IDC_OBJ_ANFANG);
    if (m_strEnde.IsEmpty())
        return refuse("Sie müssen das Ende der Station eintragen!", IDC_OBJ_ENDE);
    m_Objekt.Name = m_strName;
    // Copies are normalised so that the fields keep their displayed notation: a start of "12+50"
    // is compared as 12.050. Equal start and end are accepted.
    CString start = m_strAnfang;
    CString end = m_strEnde;
    NormalizeNumberText(start);
    NormalizeNumberText(end);
    const float from = float(StrToDouble(start));
    const float to = float(StrToDouble(end));
    if (from > to)
        return refuse("Station-Anfang darf nicht größer als Station-Ende sein!\n", IDC_OBJ_ANFANG);
    m_Objekt.Station_Anfang = from;
    m_Objekt.Station_Ende = to;
    if (m_nMesswerteRadio < 0)
        return refuse("Sie müssen wählen, ob Messwerte erfasst werden sollen\noder nicht!\n", 0);
    if (m_bMesswerte && m_strLza.IsEmpty())
        return refuse("Wenn Messwerte erfaßt werden sollen, muss auch\nmindestens ein Eintrag in \"Schema: Lage zur "
                      "Achse\"\nvorhanden sein!\n",
                      IDC_OBJ_LZA);
    // Without measuring the object is stored with an empty scheme, whatever the field still
    // contains.
    if (!m_bMesswerte)
        m_strLza.Empty();
    m_Objekt.Messwerte_erfassen = m_bMesswerte ? TRUE : FALSE;
    m_Objekt.LZA = m_strLza;
    // A new object, with number -1, is sorted into the gateway's list; an existing one replaces
    // its entry there. The database follows when the work item is saved.
    if (m_nLfdNr <= 0)
        m_pDb->AddObjektSorted(m_Objekt);
    else
        m_pDb->UpdateObjekt(m_Objekt);
    EndDialog(IDOK);
}

/*
 * Edits a list of rule sets whose many numeric limits are handled by one table, Limits(), instead
 * of by separate code for each field. ShowRecord turns a record into member texts and StoreInto
 * turns them back; UpdateData moves them between members and controls. Leaving a field stores the
 * shown set at once in m_List, and OnOK alone writes that list to the database. A new set starts
 * as a copy of the shown one at index Count() and joins the list when a field is left with
 * content. Built-in sets can be shown and copied, but not changed or deleted.
 */
#include "dialogs/CDialogDbZTVA.h"

#include "dialogs/CDialogDb.h"
#include "dialogs/CDialogDbListe.h"
#include "dialogs/CDialogDbTPD.h"
#include "dialogs/ComboFill.h"
#include "dialogs/ReferenceCommit.h"
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/text/NumberText.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

using Kind = CDialogDbZTVA::Kind;

// Links each control with its record member and its rules. The row number is also the index into
// m_strLimits, which the constructor sizes from this table, so adding a row here is enough to have
// a limit exchanged, shown and, unless it is ShownOnly, stored.
const std::vector<CDialogDbZTVA::Limit>& CDialogDbZTVA::Limits()
{
    // Rows: mean over large and small Baulose, single values, centimetres; then the two bonus rates.
    static const std::vector<Limit> kLimits = {
        {IDC_ZTVA_AD_GR_DEBIATS, &ZTVA_Data::AD_GR_DEBIATS, Kind::Fixed, true, true},
        {IDC_ZTVA_AD_GR_DEATS, &ZTVA_Data::AD_GR_DEATS, Kind::Fixed, true, true},
        {IDC_ZTVA_AD_GR_DE, &ZTVA_Data::AD_GR_DE, Kind::Edit, true, true},
        {IDC_ZTVA_AD_GR_DS_PA, &ZTVA_Data::AD_GR_DS_PA, Kind::Edit, true, true},
        {IDC_ZTVA_AD_GR_DEBI, &ZTVA_Data::AD_GR_DEBI, Kind::Edit, true, true},
        {IDC_ZTVA_AD_GR_TDS, &ZTVA_Data::AD_GR_TDS, Kind::Edit, true, true},
        {IDC_ZTVA_AD_GR_TDS2, &ZTVA_Data::AD_GR_TDS2, Kind::Edit, true, true},
        {IDC_ZTVA_AD_GR_TS, &ZTVA_Data::AD_GR_TS, Kind::ShownOnly, false, false},
        {IDC_ZTVA_AD_KL_DEBIATS, &ZTVA_Data::AD_KL_DEBIATS, Kind::Fixed, true, true},
        {IDC_ZTVA_AD_KL_DEATS, &ZTVA_Data::AD_KL_DEATS, Kind::Fixed, true, true},
        {IDC_ZTVA_AD_KL_DE, &ZTVA_Data::AD_KL_DE, Kind::Edit, true, true},
        {IDC_ZTVA_AD_KL_DS_PA, &ZTVA_Data::AD_KL_DS_PA, Kind::Edit, false, true},
        {IDC_ZTVA_AD_KL_DE3, &ZTVA_Data::AD_KL_DE3, Kind::Fixed, false, false},
        {IDC_ZTVA_AD_KL_DE4, &ZTVA_Data::AD_KL_DE4, Kind::Fixed, false, false},
        {IDC_ZTVA_AD_KL_DEBI, &ZTVA_Data::AD_KL_DEBI, Kind::Edit, true, true},
        {IDC_ZTVA_AD_KL_TDS, &ZTVA_Data::AD_KL_TDS, Kind::Edit, true, true},
        {IDC_ZTVA_AD_KL_TS, &ZTVA_Data::AD_KL_TS, Kind::ShownOnly, false, false},
        {IDC_ZTVA_ED_DEBIATS, &ZTVA_Data::ED_DEBIATS, Kind::Edit, true, true},
        {IDC_ZTVA_ED_DEATS, &ZTVA_Data::ED_DEATS, Kind::Edit, true, true},
        {IDC_ZTVA_ED_DE, &ZTVA_Data::ED_DE, Kind::Edit, true, true},
        {IDC_ZTVA_ED_DS_PA, &ZTVA_Data::ED_DS_PA, Kind::Edit, false, true},
        {IDC_ZTVA_ED_DEBI, &ZTVA_Data::ED_DEBI, Kind::Edit, true, true},
        {IDC_ZTVA_ED_TDS, &ZTVA_Data::ED_TDS, Kind::Edit, true, true},
        {IDC_ZTVA_ED_TS, &ZTVA_Data::ED_TS, Kind::Disabled, false, false},
        {IDC_ZTVA_CM_KL_DS_BS_TS, &ZTVA_Data::CM_KL_DS_BS_TS, Kind::Rule2026, false, false},
        {IDC_ZTVA_CM_KL_DS_TS, &ZTVA_Data::CM_KL_DS_TS, Kind::Rule2026, false, false},
        {IDC_ZTVA_CM_KL_TS, &ZTVA_Data::CM_KL_TS, Kind::Disabled, false, false},
        {IDC_ZTVA_ME, &ZTVA_Data::vergueteter_ME, Kind::Edit, true, true},
        {IDC_ZTVA_ME_R, &ZTVA_Data::vergueteter_ME_R, Kind::Edit, true, true},
    };
    return kLimits;
}

namespace {

// An emptied limit text that empties the text of another when shown.
const struct {
    int source;
    int dependent;
} kEmptiedWith[] = {{IDC_ZTVA_ED_DE, IDC_ZTVA_ED_DS_PA}, {IDC_ZTVA_AD_KL_DE, IDC_ZTVA_AD_KL_DS_PA}};

// Finds the row, and so the m_strLimits index, of a control; -1 when it is not listed. ShowRecord
// uses the result as an index unchecked, so the controls in kEmptiedWith must have a row in
// Limits().
int LimitIndex(int control)
{
    const auto& limits = CDialogDbZTVA::Limits();
    for (size_t i = 0; i < limits.size(); ++i)
        if (limits[i].control == control)
            return int(i);
    return -1;
}

} // namespace

// The range entries cover every control id between their two bounds, so renumbering the resource
// ids changes which fields are stored on leaving.
BEGIN_MESSAGE_MAP(CDialogDbZTVA, CDialog)
    ON_BN_CLICKED(IDC_DB_ERSTER, &CDialogDbZTVA::OnFirst)
    ON_BN_CLICKED(IDC_DB_VORIGER, &CDialogDbZTVA::OnPrev)
    ON_BN_CLICKED(IDC_DB_NAECHSTER, &CDialogDbZTVA::OnNext)
    ON_BN_CLICKED(IDC_DB_LETZTER, &CDialogDbZTVA::OnLast)
    ON_BN_CLICKED(IDC_DB_NEU, &CDialogDbZTVA::OnNewCopy)
    ON_BN_CLICKED(IDC_DB_LOESCHEN, &CDialogDbZTVA::OnDelete)
    ON_EN_KILLFOCUS(IDC_ZTVA_FASSUNG, &CDialogDbZTVA::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_ZTVA_ME, &CDialogDbZTVA::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_ZTVA_ME_R, &CDialogDbZTVA::OnKillFocusField)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ZTVA_ED_DEATS, IDC_ZTVA_AD_KL_DS_PA, &CDialogDbZTVA::OnKillFocusRange)
    ON_EN_KILLFOCUS(IDC_ZTVA_AD_GR_TDS2, &CDialogDbZTVA::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_ZTVA_R2C9, &CDialogDbZTVA::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_ZTVA_CM_KL_DS_BS_TS, &CDialogDbZTVA::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_ZTVA_CM_KL_DS_TS, &CDialogDbZTVA::OnKillFocusField)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ZTVA_ED_TS, IDC_ZTVA_AD_KL_TS, &CDialogDbZTVA::OnKillFocusRange)
    ON_BN_CLICKED(IDC_ZTVA_VOLLGEB, &CDialogDbZTVA::OnKillFocusField)
    ON_BN_CLICKED(IDC_ZTVA_2026, &CDialogDbZTVA::OnCheckZtva25)
    ON_CBN_SELCHANGE(IDC_ZTVA_ZTVT, &CDialogDbZTVA::OnSelchangeZtvt)
END_MESSAGE_MAP()

CDialogDbZTVA::CDialogDbZTVA(CWnd* pParent)
    : CDialog(IDD_DB_ZTVA, pParent), m_strLimits(Limits().size())
{
}

// Shares the ZTVT parser, so both editors treat commas, overflow and rounding alike.
float CDialogDbZTVA::ParseValue(CString& text) { return CDialogDbZTVT::ParseValue(text); }

void CDialogDbZTVA::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZTVA_ZTVT, m_ComboZtvt);
    DDX_Text(pDX, IDC_ZTVA_ID, m_strId);
    DDX_Text(pDX, IDC_ZTVA_VORSCHRIFT, m_strVorschrift);
    DDX_Text(pDX, IDC_ZTVA_FASSUNG, m_strFassung);
    // Works in both directions, so each pass reads or writes all limits together; m_strLimits must
    // have as many elements as the table has rows.
    const auto& limits = Limits();
    for (size_t i = 0; i < limits.size(); ++i)
        DDX_Text(pDX, limits[i].control, m_strLimits[i]);
    DDX_Check(pDX, IDC_ZTVA_2026, m_bZtva2026);
    DDX_Check(pDX, IDC_ZTVA_VOLLGEB, m_bVollGeb);
}

BOOL CDialogDbZTVA::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pDb = korvalin::GetDb();
    SendDlgItemMessage(IDC_ZTVA_VORSCHRIFT, EM_LIMITTEXT, WPARAM(ColumnTextSize("ZTV_Asphalt", "Vorschrift")));
    SendDlgItemMessage(IDC_ZTVA_FASSUNG, EM_LIMITTEXT, WPARAM(ColumnTextSize("ZTV_Asphalt", "Fassung")));
    CString unused;
    // Must come before ShowRecord, which selects an item in this list by its data value.
    FillZtvtCombo(m_pDb, unused, &m_ComboZtvt, -1);
    SetArrowIcons(this);
    Load();
    if (Count() > 0) {
        m_nIndex = 0;
        ShowRecord(m_List[0]);
    } else {
        ClearFields();
        // Marks that nothing is shown. Validate then accepts the empty Vorschrift, and CopyAction
        // can move on to index 0 as the pending position.
        m_nIndex = -1;
    }
    // UpdateCaptions reads the 2026 check box from the control, so the members have to be on
    // screen before it runs.
    UpdateData(FALSE);
    Lock(IDC_DB_ERSTER, true);
    Lock(IDC_DB_VORIGER, true);
    Lock(IDC_DB_NAECHSTER, Count() <= 1);
    Lock(IDC_DB_LETZTER, Count() <= 1);
    if (Count() > 0)
        UpdateCaptions();
    else
        CopyAction();
    return TRUE;
}

void CDialogDbZTVA::Load()
{
    CTable_ZTVA table(&m_pDb->m_Database);
    table.m_strSort = "eigene_Def DESC, Vorschrift, Fassung";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        m_List.push_back(table.m_Data);
    table.Close();
}

// Catches Home, End, Left and Right before the focused control gets them, so within a text field
// they change the record and do not move the caret. Returning TRUE ends the handling of the
// message; other keys take the normal way.
BOOL CDialogDbZTVA::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_HOME:
            OnFirst();
            return TRUE;
        case VK_END:
            OnLast();
            return TRUE;
        case VK_LEFT:
            OnPrev();
            return TRUE;
        case VK_RIGHT:
            OnNext();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The index test comes first, so the result is false at -1 and at the pending position, where a
// copy of a built-in set must be editable.
bool CDialogDbZTVA::IsBuiltInShown() const
{
    return m_nIndex >= 0 && m_nIndex < Count() && !m_List[size_t(m_nIndex)].eigene_Def;
}

// Fills the members but selects the combo item directly in the control. The caller must follow
// with UpdateData(FALSE) and then UpdateCaptions.
void CDialogDbZTVA::ShowRecord(const ZTVA_Data& record)
{
    m_strId.Format("%d", record.ZTV_Asphalt_ID);
    m_strVorschrift = record.Vorschrift;
    m_strFassung = record.Fassung;
    const auto& limits = Limits();
    for (size_t i = 0; i < limits.size(); ++i)
        m_strLimits[i] = FormatTenth(record.*limits[i].field);
    // Runs after all limits are formatted, since it overrides some of them. If ED_DE is 0 its text
    // is empty, and the text of ED_DS_PA is emptied too, even when the record holds a value for
    // it.
    for (const auto& pair : kEmptiedWith)
        if (m_strLimits[size_t(LimitIndex(pair.source))].IsEmpty())
            m_strLimits[size_t(LimitIndex(pair.dependent))].Empty();
    m_bZtva2026 = record.IsZtva2026() ? TRUE : FALSE;
    m_bVollGeb = record.IsVollGebOberbau() ? TRUE : FALSE;
    ComboSelectItemData(m_ComboZtvt, record.def_ZTVT_ID);
}

// Limits not marked as cleared keep their text, as do the id and the combo selection. Both options
// start switched on.
void CDialogDbZTVA::ClearFields()
{
    m_strVorschrift.Empty();
    m_strFassung.Empty();
    const auto& limits = Limits();
    for (size_t i = 0; i < limits.size(); ++i)
        if (limits[i].cleared)
            m_strLimits[i].Empty();
    m_bZtva2026 = TRUE;
    m_bVollGeb = TRUE;
}

// Decides whether a pending position becomes a record. The check boxes and the combo are left out,
// so changing just those adds nothing.
bool CDialogDbZTVA::AreFieldsEmpty() const
{
    if (!m_strVorschrift.IsEmpty() || !m_strFassung.IsEmpty())
        return false;
    const auto& limits = Limits();
    for (size_t i = 0; i < limits.size(); ++i)
        if (limits[i].countsForEmpty && !m_strLimits[i].IsEmpty())
            return false;
    return true;
}

// ParseValue also rewrites the limit texts with one decimal, so callers run UpdateData(FALSE)
// afterwards. The id, eigene_Def and def_ZTVT_ID are not touched and remain the caller's job.
void CDialogDbZTVA::StoreInto(ZTVA_Data& record)
{
    record.Vorschrift = m_strVorschrift;
    record.Fassung = m_strFassung;
    const auto& limits = Limits();
    for (size_t i = 0; i < limits.size(); ++i)
        if (limits[i].kind != Kind::ShownOnly)
            record.*limits[i].field = ParseValue(m_strLimits[i]);
    record.OptZTVA_2026 = m_bZtva2026 ? 1 : 0;
    record.SetVollGebOberbau(m_bVollGeb != FALSE);
}

void CDialogDbZTVA::AppendNewRecord()
{
    ZTVA_Data record;
    // Must come before StoreInto, which skips the ShownOnly limits and so leaves them at their
    // defaults.
    record.SetDefaults();
    StoreInto(record);
    record.def_ZTVT_ID = SHORT(ComboGetSelectedItemData(m_ComboZtvt));
    record.eigene_Def = TRUE;
    // The id is chosen before the record joins the list, so its own provisional id does not count
    // as taken.
    record.ZTV_Asphalt_ID = SHORT(korvalin::LowestFreeId(m_List, [](const ZTVA_Data& r) { return r.ZTV_Asphalt_ID; }));
    m_List.push_back(record);
}

void CDialogDbZTVA::OnKillFocusField()
{
    UpdateData(TRUE);
    // A copy made by CopyAction has a filled Vorschrift, so leaving any field handled here is
    // enough to append it. The list then grows by one, m_nIndex points at the new record, and the
    // next leave goes to the other branch.
    if (IsPending()) {
        if (!AreFieldsEmpty())
            AppendNewRecord();
    } else if (m_nIndex >= 0 && !IsBuiltInShown()) {
        StoreInto(m_List[size_t(m_nIndex)]);
    }
    // A built-in rule set keeps its values; its texts are not touched.
    UpdateData(FALSE);
}

void CDialogDbZTVA::OnKillFocusRange(UINT) { OnKillFocusField(); }

// The tick is stored first; UpdateCaptions then adapts the headings and opens or closes the limits
// that depend on it.
void CDialogDbZTVA::OnCheckZtva25()
{
    OnKillFocusField();
    UpdateCaptions();
}

void CDialogDbZTVA::OnSelchangeZtvt()
{
    const int ztvt = ComboGetSelectedItemData(m_ComboZtvt);
    // A pending set needs nothing here because AppendNewRecord reads the combo itself. Built-in
    // sets are not tested for: UpdateCaptions keeps the combo locked while one is shown.
    if (ztvt == -1 || m_nIndex < 0 || IsPending())
        return;
    UpdateData(TRUE);
    m_List[size_t(m_nIndex)].def_ZTVT_ID = SHORT(ztvt);
    UpdateData(FALSE);
}

// Refuses an empty Vorschrift on a real record, then builds a probe record from the fields and
// compares it with every other entry. Position -1 and the pending position may have an empty
// Vorschrift.
bool CDialogDbZTVA::Validate()
{
    UpdateData(TRUE);
    if (m_strVorschrift.IsEmpty() && !IsPending() && m_nIndex != -1) {
        AfxMessageBox("Das Eingabefeld \"Vorschrift\" darf nicht leer sein!\n", MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IDC_ZTVA_VORSCHRIFT))
            edit->SetFocus();
        return false;
    }
    ZTVA_Data probe;
    probe.SetDefaults();
    StoreInto(probe);
    probe.eigene_Def = FALSE;
    // StoreInto has reformatted the limit texts, so they are shown again here even if a duplicate
    // is found afterwards.
    UpdateData(FALSE);
    for (int other = 0; other < Count(); ++other) {
        if (other == m_nIndex)
            continue;
        // Takes over the other set's choice, so a different ZTVT selection alone does not make two
        // sets distinct.
        probe.def_ZTVT_ID = m_List[size_t(other)].def_ZTVT_ID;
        if (probe == m_List[size_t(other)]) {
            AfxMessageBox("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n", MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

// Needs an index inside the list, which the callers check. UpdateData(FALSE) has to precede
// UpdateCaptions, which reads the check box and not the member.
void CDialogDbZTVA::Go(int index)
{
    m_nIndex = index;
    ShowRecord(m_List[size_t(index)]);
    UpdateData(FALSE);
    UpdateCaptions();
    UpdateNavButtons();
}

void CDialogDbZTVA::OnFirst()
{
    // The leave handling runs first because it can append the pending record and change Count().
    // Validate runs last, so a move that has nowhere to go shows no warning.
    if (CommitFocusedEdit(this) && Count() > 0 && Validate())
        Go(0);
}

void CDialogDbZTVA::OnPrev()
{
    if (CommitFocusedEdit(this) && m_nIndex > 0 && Validate())
        Go(m_nIndex - 1);
}

void CDialogDbZTVA::OnNext()
{
    if (CommitFocusedEdit(this) && m_nIndex < Count() - 1 && Validate())
        Go(m_nIndex + 1);
}

void CDialogDbZTVA::OnLast()
{
    if (CommitFocusedEdit(this) && Count() > 0 && Validate())
        Go(Count() - 1);
}

void CDialogDbZTVA::OnNewCopy()
{
    if (CommitFocusedEdit(this))
        CopyAction();
}

// Kept apart from OnNewCopy so that OnInitDialog and OnDelete can open a new position without
// running the leave handling of a field.
void CDialogDbZTVA::CopyAction()
{
    if (!Validate())
        return;
    // The fields stay as they are, so the shown set becomes the draft of the new one: with 3
    // records the index becomes 3 and "ABC" turns into "ABC Kopie". Nothing is added to m_List
    // yet.
    m_nIndex = Count();
    m_strVorschrift += " Kopie";
    UpdateData(FALSE);
    UpdateCaptions();
    UpdateNavButtons();
    // Must follow UpdateCaptions, which unlocks the button because the pending position is not
    // built-in.
    Lock(IDC_DB_LOESCHEN, true);
    if (CWnd* edit = GetDlgItem(IDC_ZTVA_VORSCHRIFT))
        edit->SetFocus();
}

void CDialogDbZTVA::OnDelete()
{
    if (!CommitFocusedEdit(this))
        return;
    if (AfxMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", MB_ICONQUESTION | MB_YESNOCANCEL) != IDYES)
        return;
    // With -1 or the pending position there is no element to read or erase below, so this test has
    // to come first.
    if (m_nIndex < 0 || IsPending())
        return;
    if (korvalin::IsUsedByWorkItem(m_pDb, "ZTV_Asphalt_ID", m_List[size_t(m_nIndex)].ZTV_Asphalt_ID)) {
        AfxMessageBox("Diese Vorschrift ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
                      "kann daher NICHT GELÖSCHT werden!\n",
                      MB_ICONWARNING);
        return;
    }
    m_List.erase(m_List.begin() + m_nIndex);
    // Deleting index 2 of 3 shows index 1; deleting an earlier one shows the record that moved up.
    // Without this step the index would point past the end.
    if (m_nIndex > Count() - 1)
        m_nIndex = Count() - 1;
    if (Count() == 0) {
        ClearFields();
        m_nIndex = -1;
    } else {
        ShowRecord(m_List[size_t(m_nIndex)]);
    }
    // Must precede CopyAction, whose Validate reads the controls back into the members and would
    // otherwise bring back the texts of the deleted set.
    UpdateData(FALSE);
    UpdateNavButtons();
    if (Count() == 0) {
        Lock(IDC_DB_LOESCHEN, true);
        CopyAction();
    } else {
        UpdateCaptions();
    }
}

void CDialogDbZTVA::Lock(int id, bool locked) { EnableDlgItem(this, id, locked ? FALSE : TRUE); }

// Sets the headings and write locks from two facts: whether the shown set is built-in and whether
// the 2026 box is ticked in the control. It also sets "Löschen", so a caller that wants another
// state must lock it afterwards.
void CDialogDbZTVA::UpdateCaptions()
{
    const bool builtIn = IsBuiltInShown();
    const bool rules2026 = IsDlgButtonChecked(IDC_ZTVA_2026) == BST_CHECKED;
    SetDlgItemText(IDC_ZTVA_KOPF_C7A, rules2026 ? "Binderschicht" : "Deckschicht");
    SetDlgItemText(IDC_ZTVA_KOPF_C7B, rules2026 ? "" : "+Binderschicht");
    SetDlgItemText(IDC_ZTVA_ME_LABEL, rules2026 ? "Deckschicht bis zu" : "Obersten Schicht bis zu");
    Lock(IDC_DB_LOESCHEN, builtIn);
    SetItemReadOnly(this, IDC_ZTVA_VORSCHRIFT, builtIn ? TRUE : FALSE);
    SetItemReadOnly(this, IDC_ZTVA_FASSUNG, builtIn ? TRUE : FALSE);
    for (const Limit& limit : Limits()) {
        if (limit.kind == Kind::Edit)
            SetItemReadOnly(this, limit.control, builtIn ? TRUE : FALSE);
        else if (limit.kind == Kind::Rule2026)
            SetItemReadOnly(this, limit.control, builtIn || !rules2026 ? TRUE : FALSE);
    }
    Lock(IDC_ZTVA_2026, builtIn);
    Lock(IDC_ZTVA_VOLLGEB, builtIn);
    m_ComboZtvt.SetLocked(builtIn);
}

void CDialogDbZTVA::UpdateNavButtons()
{
    // With 3 records the forward buttons are locked at 2 and at the pending index 3. In an empty
    // list the pending index is 0, so all four are locked.
    const bool atEnd = m_nIndex >= Count() - 1;
    Lock(IDC_DB_NAECHSTER, atEnd);
    Lock(IDC_DB_LETZTER, atEnd);
    Lock(IDC_DB_ERSTER, m_nIndex == 0);
    Lock(IDC_DB_VORIGER, m_nIndex == 0);
}

// Passes the ids now in the table and the edited list to CommitReferenceList, along with the calls
// to update, delete and add a row.
void CDialogDbZTVA::Commit()
{
    CDb* db = m_pDb;
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_ZTVA>(db, [](CTable_ZTVA& t) { return t.m_Data.ZTV_Asphalt_ID; }), m_List,
        [](const ZTVA_Data& r) { return r.ZTV_Asphalt_ID; }, [db](const ZTVA_Data& r) { db->UpdateZTVA(r); },
        [db](int id) { db->DeleteZTVA(id); },
        [db](const ZTVA_Data& r) {
            // AddZTVA gets a local copy because the list record arrives as const.
            ZTVA_Data row = r;
            db->AddZTVA(row);
        });
}

void CDialogDbZTVA::OnOK()
{
    // A refused field or a failed check keeps the dialog open with nothing written.
    if (!CommitFocusedEdit(this) || !Validate())
        return;
    Commit();
    m_List.clear();
    EndDialog(IDOK);
}

void CDialogDbZTVA::OnCancel()
{
    // Drops the edited list without calling Commit, so the changes made in the dialog do not reach
    // the database.
    m_List.clear();
    EndDialog(IDCANCEL);
}

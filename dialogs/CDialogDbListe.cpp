/*
 * Runs a dialog that browses and edits a list owned by a derived class, which supplies entries,
 * texts and rules through virtual functions. A button that moves, adds or deletes first runs the
 * focused field's leave handling, then Validate except on deletion, and ends in Go, which sets
 * m_nIndex, fills the texts and sets the locks. OnKillFocusEdit is where typed texts enter the
 * list; at the pending position it appends an entry, after which the same index denotes a real
 * one. OnOK passes the finished list to Commit.
 */
#include "dialogs/CDialogDbListe.h"

#include "dialogs/CDialogDb.h"

#include "data/gateway/DbAccess.h"
#include "data/tables/Schema.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

// Compares column names without regard to case and passes over fields with a size of 0 or less, so
// the result is above 0 and can serve as a text limit. An unknown table or column gives 255.
int ColumnTextSize(const char* table, const char* column)
{
    if (const DaoTableDecl* decl = korvalin::FindTableDecl(table))
        for (const CDaoFieldInfo& field : decl->m_fields)
            if (field.m_strName.CompareNoCase(column) == 0 && field.m_lSize > 0)
                return int(field.m_lSize);
    return 255;
}

BEGIN_MESSAGE_MAP(CDialogDbListe, CDialog)
    ON_BN_CLICKED(IDC_DB_ERSTER, &CDialogDbListe::OnFirst)
    ON_BN_CLICKED(IDC_DB_VORIGER, &CDialogDbListe::OnPrev)
    ON_BN_CLICKED(IDC_DB_NAECHSTER, &CDialogDbListe::OnNext)
    ON_BN_CLICKED(IDC_DB_LETZTER, &CDialogDbListe::OnLast)
    ON_BN_CLICKED(IDC_DB_NEU, &CDialogDbListe::OnNew)
    ON_BN_CLICKED(IDC_DB_LOESCHEN, &CDialogDbListe::OnDelete)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DB_GERAETETYP, IDC_DB_ZTVT_AD_ATS, &CDialogDbListe::OnKillFocusEdit)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DB_QSNR, IDC_DB_QSNR, &CDialogDbListe::OnKillFocusEdit)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DB_ORT, IDC_DB_ORT, &CDialogDbListe::OnKillFocusEdit)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DB_MESSMETHODE, IDC_DB_MESSMETHODE, &CDialogDbListe::OnKillFocusEdit)
END_MESSAGE_MAP()

CDialogDbListe::CDialogDbListe(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

BOOL CDialogDbListe::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    // Load reads through m_pDb, so the pointer must be set first.
    m_pDb = korvalin::GetDb();
    SetArrowIcons(this);
    Load();
    if (Count() == 0) {
        // At -1 the leave handling that OnNew triggers neither appends nor stores, and Validate
        // skips its empty-text test. OnNew then moves to index 0, which is the pending position of
        // an empty list.
        m_nIndex = -1;
        ClearTexts();
        UpdateData(FALSE);
        UpdateControls();
        OnNew();
    } else {
        Go(0, Step::Open);
    }
    return TRUE;
}

void CDialogDbListe::Lock(int id, bool locked) { EnableDlgItem(this, id, locked ? FALSE : TRUE); }

void CDialogDbListe::Go(int index, Step step)
{
    // ShowEntry and ClearTexts change the member texts, so UpdateData(FALSE) must follow to bring
    // them to the controls. The index is set first because both lock styles read m_nIndex.
    m_nIndex = index;
    if (index >= 0 && index < Count())
        ShowEntry(index);
    else
        ClearTexts();
    UpdateData(FALSE);
    if (LockStyle() == Locks::Recompute)
        UpdateControls();
    else
        SetLocks(step);
}

void CDialogDbListe::UpdateControls()
{
    const int count = Count();
    // With 3 entries this holds at 2 (the last) and at 3 (pending); with none it holds at -1 too,
    // since -1 >= -1.
    const bool atEnd = m_nIndex >= count - 1;
    const bool atStart = m_nIndex == 0;
    // Nothing to delete at -1 and at the pending position.
    bool lockDelete = m_nIndex == -1 || m_nIndex == count;
    bool lockEdit = false;
    if (IsBuiltInShown())
        lockEdit = lockDelete = true;
    if (m_nIndex >= 0 && m_nIndex < count) {
        if (ShowUsage())
            lockEdit = lockDelete = true;
    } else {
        SetDlgItemText(IDC_DB_VERWENDUNG1, "");
        SetDlgItemText(IDC_DB_VERWENDUNG2, "");
    }
    int edits = 0;
    const int* ids = Edits(edits);
    for (int i = 0; i < edits; ++i)
        Lock(ids[i], lockEdit);
    Lock(IDC_DB_LOESCHEN, lockDelete);
    Lock(IDC_DB_NAECHSTER, atEnd);
    Lock(IDC_DB_LETZTER, atEnd);
    Lock(IDC_DB_ERSTER, atStart);
    Lock(IDC_DB_VORIGER, atStart);
}

void CDialogDbListe::ApplyBuiltInLock()
{
    // The range test comes first because IsBuiltIn may index the list. At the pending position the
    // result is false, which unlocks "Löschen" and makes the edits writable.
    const bool builtIn = m_nIndex >= 0 && m_nIndex < Count() && IsBuiltIn(m_nIndex);
    Lock(IDC_DB_LOESCHEN, builtIn);
    int edits = 0;
    const int* ids = Edits(edits);
    for (int i = 0; i < edits; ++i)
        SetItemReadOnly(this, ids[i], builtIn ? TRUE : FALSE);
}

// Changes just the locks that a step can affect and relies on the earlier steps for the rest. A
// new way to move therefore needs its own Step, or old locks stay in place.
void CDialogDbListe::SetLocks(Step step)
{
    const int count = Count();
    const int i = m_nIndex;
    const bool rules = HasBuiltInEntries();
    // With built-in entries ApplyBuiltInLock decides about "Löschen", so the step itself must not
    // override it.
    auto deleteLock = [&](bool locked) {
        if (!rules)
            Lock(IDC_DB_LOESCHEN, locked);
    };
    auto nextLast = [&](bool locked) {
        Lock(IDC_DB_NAECHSTER, locked);
        Lock(IDC_DB_LETZTER, locked);
    };
    auto firstPrev = [&](bool locked) {
        Lock(IDC_DB_ERSTER, locked);
        Lock(IDC_DB_VORIGER, locked);
    };
    if (rules && step != Step::New)
        ApplyBuiltInLock();
    switch (step) {
    case Step::Open:
        nextLast(count < 2);
        firstPrev(true);
        break;
    case Step::First:
        deleteLock(false);
        if (count > 1)
            nextLast(false);
        firstPrev(true);
        break;
    case Step::Prev:
        deleteLock(false);
        // Coming back from pending position 3 to entry 2 of 3 leaves the forward buttons locked,
        // as entry 2 is the last one.
        if (i < count - 1)
            nextLast(false);
        if (i == 0)
            firstPrev(true);
        break;
    case Step::Next:
        deleteLock(false);
        if (i == count - 1)
            nextLast(true);
        if (i > 0)
            firstPrev(false);
        break;
    case Step::Last:
        deleteLock(false);
        nextLast(true);
        firstPrev(false);
        break;
    case Step::New:
        if (rules)
            ApplyBuiltInLock();
        // Must follow ApplyBuiltInLock, which has just unlocked the button for the pending
        // position.
        Lock(IDC_DB_LOESCHEN, true);
        nextLast(true);
        firstPrev(i == 0);
        break;
    case Step::Deleted:
        if (count == 0)
            Lock(IDC_DB_LOESCHEN, true);
        // Deleting the last of 3 entries gives index 1 and count 2: forward is locked, backward
        // stays as it was. With one entry left, index 0 locks both directions.
        if (i == count - 1)
            nextLast(true);
        if (i == 0)
            firstPrev(true);
        break;
    }
}

bool CDialogDbListe::Validate()
{
    // Lets the derived class bring its parsed values up to date before EqualsTexts uses them.
    BeforeValidate();
    // An empty text is refused for a real entry but allowed at the pending position, so the user
    // can leave an unused new entry.
    const bool entry = m_nIndex >= 0 && m_nIndex < Count();
    if (entry && PrimaryText().IsEmpty()) {
        AfxMessageBox(EmptyMessage(), MB_ICONWARNING);
        int edits = 0;
        if (CWnd* first = GetDlgItem(Edits(edits)[0]))
            first->SetFocus();
        return false;
    }
    for (int other = 0; other < Count(); ++other) {
        if (other != m_nIndex && EqualsTexts(other)) {
            AfxMessageBox("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n", MB_ICONWARNING);
            AfterDuplicateMessage();
            return false;
        }
    }
    return true;
}

void CDialogDbListe::OnFirst()
{
    // The leave handling may append the pending entry, so Count() is tested after it. The same
    // order matters in the other moves.
    if (CommitFocusedEdit(this) && Validate() && Count() > 0)
        Go(0, Step::First);
}

void CDialogDbListe::OnPrev()
{
    if (CommitFocusedEdit(this) && Validate() && m_nIndex > 0)
        Go(m_nIndex - 1, Step::Prev);
}

void CDialogDbListe::OnNext()
{
    if (CommitFocusedEdit(this) && Validate() && m_nIndex < Count() - 1)
        Go(m_nIndex + 1, Step::Next);
}

void CDialogDbListe::OnLast()
{
    if (CommitFocusedEdit(this) && Validate() && Count() > 0)
        Go(Count() - 1, Step::Last);
}

void CDialogDbListe::OnNew()
{
    if (!CommitFocusedEdit(this) || !Validate())
        return;
    // If the leave handling has just appended the pending entry, Count() has grown and this is a
    // fresh position; if nothing was typed, it is the same one again.
    Go(Count(), Step::New);
    int edits = 0;
    if (CWnd* first = GetDlgItem(Edits(edits)[0]))
        first->SetFocus();
}

// Carries the control texts into the list. Texts of a built-in entry are not stored, and the
// closing UpdateData(FALSE) shows whatever BeforeStore has reformatted.
void CDialogDbListe::OnKillFocusEdit(UINT)
{
    UpdateData(TRUE);
    if (!BeforeStore()) {
        UpdateData(FALSE);
        return;
    }
    if (IsPending()) {
        if (TextsMakeEntry()) {
            auto taken = [this](int candidate) {
                for (int i = 0; i < Count(); ++i)
                    if (IdAt(i) == candidate)
                        return true;
                return false;
            };
            // Takes the lowest id not in the list: 0, 1 and 3 in use give 2. An id freed by a
            // deletion can thus be given out again.
            int id = 0;
            while (taken(id))
                ++id;
            AppendTexts(id);
        }
    } else if (m_nIndex >= 0 && !IsBuiltIn(m_nIndex)) {
        StoreTexts(m_nIndex);
    }
    UpdateData(FALSE);
}

void CDialogDbListe::OnDelete()
{
    // Validate is left out here, so an entry with an empty or duplicate text can still be deleted.
    if (!CommitFocusedEdit(this))
        return;
    if (AfxMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    if (m_nIndex < 0 || m_nIndex >= Count())
        return;
    if (const char* refusal = DeleteRefusal(IdAt(m_nIndex))) {
        AfxMessageBox(refusal, MB_ICONWARNING);
        return;
    }
    EraseAt(m_nIndex);
    // The index stays, so the following entry moves up into view; after the last of 3 goes, index
    // 2 becomes 1. Removing the sole entry gives -1, and OnNew then opens the pending position.
    if (m_nIndex > Count() - 1)
        m_nIndex = Count() - 1;
    Go(m_nIndex, Step::Deleted);
    if (Count() == 0) {
        Lock(IDC_DB_LOESCHEN, true);
        OnNew();
    }
}

void CDialogDbListe::OnOK()
{
    // Leave handling comes first so that the text still being typed is in the list when Commit
    // writes it.
    if (!CommitFocusedEdit(this) || !Validate())
        return;
    Commit();
    EndDialog(IDOK);
}

// Runs neither leave handling nor Validate, so an incomplete entry does not keep the dialog open.
void CDialogDbListe::OnCancel() { EndDialog(IDCANCEL); }

// The common part of the style-B reference-data editors (counter-poles,
// measuring methods, schemes, places, QS numbers, TPD and ZTVT rule sets):
// the editor holds its own list, the index and one text per edit control.
// The index is -1 for an empty list, 0..count-1 for an entry, and count for
// the pending new position, which becomes an entry only when a field is
// left with content. Every button that navigates, deletes or ends first runs
// the focused field's leave handling; when that refuses (it showed a box),
// the button does nothing more.
//
// Invariants:
// 1. -1 <= m_nIndex <= Count(); -1 only while the list is empty.
// 2. The database is written only by Commit, on "OK".
#pragma once

#include "platform/ui/CDialog.h"

class CDb;

class CDialogDbListe : public CDialog {
public:
    CDialogDbListe(UINT nIDTemplate, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CString m_strTitle;
    CDb* m_pDb = nullptr;
    int m_nIndex = -1;

protected:
    // How the editor sets its locks: all of them after every step (counter-
    // poles, methods), or by the event table of the other members.
    enum class Locks { Recompute, ByEvent };

    virtual Locks LockStyle() const { return Locks::ByEvent; }
    // The edit controls; the first takes the focus on "Neu".
    virtual const int* Edits(int& count) const = 0;
    virtual int Count() const = 0;
    virtual int IdAt(int index) const = 0;
    virtual void EraseAt(int index) = 0;
    virtual void Load() = 0;
    virtual void Commit() = 0;
    // The texts from entry index (ShowEntry) or emptied for a new entry.
    virtual void ShowEntry(int index) = 0;
    virtual void ClearTexts() = 0;
    // Whether the texts make an entry at the pending position.
    virtual bool TextsMakeEntry() const = 0;
    virtual void AppendTexts(int id) = 0;
    virtual void StoreTexts(int index) = 0;
    // Runs before the texts are stored or appended; false keeps them out.
    virtual bool BeforeStore() { return true; }
    // The text that must not be empty, and whether entry other equals the texts.
    virtual CString PrimaryText() const = 0;
    virtual bool EqualsTexts(int other) = 0;
    virtual const char* EmptyMessage() const { return "Das Eingabefeld darf nicht leer sein!\n"; }
    // The warning that refuses deleting the entry, or nullptr when it may go.
    virtual const char* DeleteRefusal(int id) = 0;
    // Recompute style: locks the edits and "Löschen" of built-in entries.
    virtual bool IsBuiltInShown() const { return false; }
    // Recompute style: the usage of the shown entry (counter-poles).
    virtual bool ShowUsage() { return false; }
    // Event style: TPD and ZTVT rule sets lock built-in entries read-only.
    virtual bool HasBuiltInEntries() const { return false; }
    virtual bool IsBuiltIn(int index) const { (void)index; return false; }
    virtual void AfterDuplicateMessage() {}
    // Runs first in Validate (the ZTVT editor reads its limits there).
    virtual void BeforeValidate() {}

    bool Validate();
    void UpdateControls();
    void Lock(int id, bool locked);
    bool IsPending() const { return m_nIndex == Count(); }

    void OnFirst();
    void OnPrev();
    void OnNext();
    void OnLast();
    void OnNew();
    void OnDelete();
    void OnKillFocusEdit(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    enum class Step { Open, First, Prev, Next, Last, New, Deleted };
    void Go(int index, Step step);
    void SetLocks(Step step);
    void ApplyBuiltInLock();
};

// The size of a text column of the current schema; 255 for one not listed.
int ColumnTextSize(const char* table, const char* column);

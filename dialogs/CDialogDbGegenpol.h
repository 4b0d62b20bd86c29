// The counter-pole editor (dialog 190) and the measuring-method editor
// (dialog 202): style B on one name each. Both show a single blank as
// "<leer>" and write "<leer>" back as " "; built-in names stay locked.
#pragma once

#include "dialogs/CDialogDbListe.h"

#include "data/records/CGegenpol.h"
#include "data/records/CMessmethode.h"

#include <vector>

// Adapts a vector of records with one name each to the hooks of CDialogDbListe, which works with
// indexes and never sees the record type. One text member mirrors the edit, ShowEntry copies an
// entry into it, and StoreTexts and AppendTexts copy it back into the list. The measuring-method
// class follows the same pattern on its own record. Changes stay in m_List until Commit.
class CDialogDbGegenpol : public CDialogDbListe {
public:
    explicit CDialogDbGegenpol(CWnd* pParent = nullptr);

    // Text of the edit in its shown form, so a blank entry reads "<leer>" here.
    CString m_strGegenpol;
    // Also in shown form; only the copies written by Commit hold " ".
    std::vector<CGegenpol> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    Locks LockStyle() const override { return Locks::Recompute; }
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    // The index is not checked; it must lie between 0 and Count() - 1.
    int IdAt(int index) const override { return m_List[size_t(index)].Gegenpol_ID; }
    // Later entries move down by one, so indexes behind the erased one change.
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override { m_strGegenpol = m_List[size_t(index)].Gegenpol; }
    // "<leer>" is not empty, so TextsMakeEntry accepts the field even if nothing is typed.
    void ClearTexts() override { m_strGegenpol = "<leer>"; }
    bool TextsMakeEntry() const override { return !m_strGegenpol.IsEmpty(); }
    void AppendTexts(int id) override;
    void StoreTexts(int index) override { m_List[size_t(index)].Gegenpol = m_strGegenpol; }
    CString PrimaryText() const override { return m_strGegenpol; }
    // Compares shown forms on both sides; a loaded blank therefore equals a typed "<leer>".
    bool EqualsTexts(int other) override { return m_List[size_t(other)].Gegenpol == m_strGegenpol; }
    const char* DeleteRefusal(int id) override;
    bool IsBuiltInShown() const override;
    bool ShowUsage() override;
};

// Differs from the counter poles in its usage check, its fixed list of built-in names and the
// extra step after a duplicate message; it does not override ShowUsage.
class DialogDbMessmethode : public CDialogDbListe {
public:
    explicit DialogDbMessmethode(CWnd* pParent = nullptr);

    CString m_strMessmethode;
    // Holds the shown form, like the counter-pole list.
    std::vector<CMessmethode> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    Locks LockStyle() const override { return Locks::Recompute; }
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    int IdAt(int index) const override { return m_List[size_t(index)].Messmethode_ID; }
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override { m_strMessmethode = m_List[size_t(index)].Messmethode; }
    // Passes TextsMakeEntry as it stands, just as for a counter pole.
    void ClearTexts() override { m_strMessmethode = "<leer>"; }
    bool TextsMakeEntry() const override { return !m_strMessmethode.IsEmpty(); }
    void AppendTexts(int id) override;
    void StoreTexts(int index) override { m_List[size_t(index)].Messmethode = m_strMessmethode; }
    CString PrimaryText() const override { return m_strMessmethode; }
    bool EqualsTexts(int other) override { return m_List[size_t(other)].Messmethode == m_strMessmethode; }
    const char* DeleteRefusal(int id) override;
    bool IsBuiltInShown() const override;
    void AfterDuplicateMessage() override;
};

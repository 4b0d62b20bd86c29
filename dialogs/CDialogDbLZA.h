// The scheme editor (dialog 192), the place editor (dialog 203) and the
// QS-number editor (dialog 197): style B on one text each, with the locks
// of the event table. A scheme is normalised when its field is left, and a
// scheme that a work item uses cannot be changed.
#pragma once

#include "dialogs/CDialogDbListe.h"

#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/records/COrt.h"

#include <memory>
#include <vector>

// Three editors that give CDialogDbListe access to their entries by index, each with one text
// member for the edit and one list of owned records. ShowEntry copies an entry into the text
// member, StoreTexts writes the member over an entry, and AppendTexts makes a new one. The list is
// changed in memory and reaches the database only in Commit. The scheme editor alone also
// overrides BeforeStore, to normalise the text and protect used schemes.
class CDialogDbLZA : public CDialogDbListe {
public:
    explicit CDialogDbLZA(CWnd* pParent = nullptr);

    // Fields split at ";", trimmed and joined by " ; ".
    static CString NormalizeScheme(const CString& text);

    // Text of the edit; BeforeStore replaces it with its normalised form.
    CString m_strLZA;
    // Owns its records, so erasing or clearing also destroys them and pointers to them must not be
    // kept.
    std::vector<std::unique_ptr<CLZA>> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    // No range check: the index must be from 0 to Count() - 1.
    int IdAt(int index) const override { return m_List[size_t(index)]->LZA_ID; }
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override { m_strLZA = m_List[size_t(index)]->LZA; }
    // Leaves an empty text, which TextsMakeEntry rejects, so an untouched field makes no entry.
    void ClearTexts() override { m_strLZA.Empty(); }
    bool TextsMakeEntry() const override { return !m_strLZA.IsEmpty(); }
    void AppendTexts(int id) override;
    void StoreTexts(int index) override { m_List[size_t(index)]->LZA = m_strLZA; }
    // False means the change was refused and m_strLZA holds the listed text again.
    bool BeforeStore() override;
    CString PrimaryText() const override { return m_strLZA; }
    // An exact comparison in which case and spacing count.
    bool EqualsTexts(int other) override { return m_List[size_t(other)]->LZA == m_strLZA; }
    const char* DeleteRefusal(int id) override;
};

// Follows the scheme editor without the normalising step; deletion is refused for the default
// place only.
class CDialogDbOrt : public CDialogDbListe {
public:
    explicit CDialogDbOrt(CWnd* pParent = nullptr);

    CString m_strOrt;
    // Loaded in the order of the ids, and owner of its records.
    std::vector<std::unique_ptr<COrt>> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    int IdAt(int index) const override { return m_List[size_t(index)]->Ort_ID; }
    // Destroys the record and moves the later ones down by one index.
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override { m_strOrt = m_List[size_t(index)]->Ort; }
    void ClearTexts() override { m_strOrt.Empty(); }
    bool TextsMakeEntry() const override { return !m_strOrt.IsEmpty(); }
    void AppendTexts(int id) override;
    // Overwrites the text only; the id stays, so references to the place remain valid.
    void StoreTexts(int index) override { m_List[size_t(index)]->Ort = m_strOrt; }
    CString PrimaryText() const override { return m_strOrt; }
    bool EqualsTexts(int other) override { return m_List[size_t(other)]->Ort == m_strOrt; }
    const char* DeleteRefusal(int id) override;
};

// Same pattern for QS numbers; an entry used by a work item cannot be deleted.
class CDialogDbQSNr : public CDialogDbListe {
public:
    explicit CDialogDbQSNr(CWnd* pParent = nullptr);

    CString m_strQSNr;
    // Emptied by Commit, so Count() is 0 afterwards.
    std::vector<std::unique_ptr<CQSNr>> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    int IdAt(int index) const override { return m_List[size_t(index)]->QSNr_ID; }
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override { m_strQSNr = m_List[size_t(index)]->QSNr; }
    void ClearTexts() override { m_strQSNr.Empty(); }
    // An empty text is not turned into an entry; a single blank would be, as nothing is trimmed
    // here.
    bool TextsMakeEntry() const override { return !m_strQSNr.IsEmpty(); }
    void AppendTexts(int id) override;
    void StoreTexts(int index) override { m_List[size_t(index)]->QSNr = m_strQSNr; }
    CString PrimaryText() const override { return m_strQSNr; }
    // Compares texts only, so two entries with different ids can count as equal.
    bool EqualsTexts(int other) override { return m_List[size_t(other)]->QSNr == m_strQSNr; }
    const char* DeleteRefusal(int id) override;
};

// The TPD editor (dialog 193) and the ZTVT editor (dialog 194): style B on
// rule sets. Built-in rule sets (eigene_Def false) are read-only and cannot
// be deleted; new ones are the user's own. The ZTVT editor reads its two
// limits as numbers and shows them with one decimal at once.
#pragma once

#include "dialogs/CDialogDbListe.h"

#include "data/records/CTPD.h"
#include "data/records/ZTVT_Data.h"

#include <memory>
#include <vector>

class CDialogDbTPD : public CDialogDbListe {
public:
    explicit CDialogDbTPD(CWnd* pParent = nullptr);

    CString m_strVorschrift;
    CString m_strFassung;
    std::vector<std::unique_ptr<CTPD>> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    int IdAt(int index) const override { return m_List[size_t(index)]->TPD_ID; }
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override;
    void ClearTexts() override;
    bool TextsMakeEntry() const override { return !m_strVorschrift.IsEmpty(); }
    void AppendTexts(int id) override;
    void StoreTexts(int index) override;
    CString PrimaryText() const override { return m_strVorschrift; }
    bool EqualsTexts(int other) override;
    const char* DeleteRefusal(int id) override;
    bool HasBuiltInEntries() const override { return true; }
    bool IsBuiltIn(int index) const override { return !m_List[size_t(index)]->eigene_Def; }
};

class CDialogDbZTVT : public CDialogDbListe {
public:
    explicit CDialogDbZTVT(CWnd* pParent = nullptr);

    // ',' read as '.'; the text becomes "%.1f" of a value above 0, else
    // empty. A text that is no finite float reads as 0.
    static float ParseValue(CString& text);

    CString m_strVorschrift;
    CString m_strFassung;
    CString m_strED_ATS;
    CString m_strAD_ATS;
    std::vector<std::unique_ptr<ZTVT_Data>> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* Edits(int& count) const override;
    int Count() const override { return int(m_List.size()); }
    int IdAt(int index) const override { return m_List[size_t(index)]->ZTVT_ID; }
    void EraseAt(int index) override { m_List.erase(m_List.begin() + index); }
    void Load() override;
    void Commit() override;
    void ShowEntry(int index) override;
    void ClearTexts() override;
    bool TextsMakeEntry() const override;
    void AppendTexts(int id) override;
    void StoreTexts(int index) override;
    bool BeforeStore() override;
    void BeforeValidate() override;
    CString PrimaryText() const override { return m_strVorschrift; }
    const char* EmptyMessage() const override { return "Das Eingabefeld \"Vorschrift\" darf nicht leer sein!\n"; }
    bool EqualsTexts(int other) override;
    const char* DeleteRefusal(int id) override;
    bool HasBuiltInEntries() const override { return true; }
    bool IsBuiltIn(int index) const override { return !m_List[size_t(index)]->eigene_Def; }

private:
    float m_fED_ATS = 0;
    float m_fAD_ATS = 0;
};

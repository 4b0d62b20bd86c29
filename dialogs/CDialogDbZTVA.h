// The ZTV Asphalt rule-set editor (dialog 195): the family's style B on the
// rule sets, with a copy button in place of "Neu". Built-in rule sets are
// shown read-only and never change; user rule sets are edited in place.
// The limit edits are described once, in a table of control, field and
// kind, which showing, storing, clearing and locking all read.
//
// Invariants:
// 1. -1 <= m_nIndex <= count; -1 only while the list is empty, count is the
//    pending copy, which becomes a record when a field is left with content.
// 2. Nothing is stored into a built-in record; the database is written
//    only by Commit, on "OK".
#pragma once

#include "dialogs/JCComboBox.h"

#include "data/records/ZTVA_Data.h"

#include "platform/ui/CDialog.h"

#include <vector>

class CDb;

class CDialogDbZTVA : public CDialog {
public:
    explicit CDialogDbZTVA(CWnd* pParent = nullptr);

    // How a limit edit relates to its field.
    enum class Kind {
        Edit,     // stored; writable on user rule sets
        Fixed,    // stored; read-only on every rule set
        ShownOnly, // shown, never stored
        Disabled, // stored from its text; the control stays disabled
        Rule2026, // stored; writable on user rule sets under the 2026 rules
    };
    struct Limit {
        int control;
        float ZTVA_Data::*field;
        Kind kind;
        bool countsForEmpty; // a pending copy with only these empty creates nothing
        bool cleared;        // emptied when there is no record to show
    };
    static const std::vector<Limit>& Limits();

    // ',' read as '.'; the text becomes "%.1f" of a value above 0, else
    // empty. A text that is no finite float reads as 0.
    static float ParseValue(CString& text);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    CDb* m_pDb = nullptr;
    std::vector<ZTVA_Data> m_List;
    int m_nIndex = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnFirst();
    void OnPrev();
    void OnNext();
    void OnLast();
    void OnNewCopy();
    void OnDelete();
    void OnKillFocusField();
    void OnKillFocusRange(UINT id);
    void OnCheckZtva25();
    void OnSelchangeZtvt();

    DECLARE_MESSAGE_MAP()

private:
    int Count() const { return int(m_List.size()); }
    bool IsPending() const { return m_nIndex == Count(); }
    bool IsBuiltInShown() const;
    void Load();
    void Commit();
    void ShowRecord(const ZTVA_Data& record);
    void ClearFields();
    bool AreFieldsEmpty() const;
    // The shown values into record; limits parsed and their texts rewritten.
    void StoreInto(ZTVA_Data& record);
    void AppendNewRecord();
    bool Validate();
    void Go(int index);
    void CopyAction();
    void UpdateCaptions();
    void UpdateNavButtons();
    void Lock(int id, bool locked);

    CString m_strId;
    CString m_strVorschrift;
    CString m_strFassung;
    std::vector<CString> m_strLimits;
    BOOL m_bZtva2026 = FALSE;
    BOOL m_bVollGeb = FALSE;
    JCComboBox m_ComboZtvt;
};

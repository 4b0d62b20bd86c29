// The part of the style-A editors that depends only on their record type:
// the records read from the table, the shown one as a buffer, the moves
// between them and the refusal of a record equal to another.
//
// Invariant: m_Buffer is the edited copy of m_List[m_nIndex]; a move writes
// it back before it takes the next record.
#pragma once

#include "dialogs/CDialogDb.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogHelpers.h"

#include <vector>

template <class Record>
class CDialogDbRecords : public CDialogDb {
public:
    using CDialogDb::CDialogDb;

    int GetLastIndex() override { return int(m_List.size()) - 1; }

    bool MoveTo(int index, bool validateFirst) override
    {
        if (validateFirst && !ValidateCurrent())
            return false;
        if (index < 0 || index >= int(m_List.size()))
            return false;
        UpdateData(TRUE);
        m_List[size_t(m_nIndex)] = m_Buffer;
        m_nIndex = index;
        m_Buffer = m_List[size_t(index)];
        Show();
        return true;
    }

    Record m_Buffer;
    std::vector<Record> m_List;

protected:
    void Show()
    {
        UpdateData(FALSE);
        UpdateButtons();
    }

    // Leaving a field: the shown record goes back into the list.
    void KeepShown()
    {
        UpdateData(TRUE);
        if (!m_List.empty())
            m_List[size_t(m_nIndex)] = m_Buffer;
    }

    // "Löschen": the focused field first; a used record is refused with
    // inUseWarning; after "Ja" the record goes and its neighbour is shown (a
    // new one when none is left).
    void DeleteShown(const char* inUseWarning)
    {
        if (!CommitFocusedEdit(this))
            return;
        if (IsInUse()) {
            AfxMessageBox(inUseWarning, MB_ICONWARNING);
            return;
        }
        if (AfxMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        m_List.erase(m_List.begin() + m_nIndex);
        if (m_nIndex > GetLastIndex())
            m_nIndex = GetLastIndex();
        if (m_List.empty()) {
            AddNewRecord();
            m_nIndex = 0;
        }
        m_Buffer = m_List[size_t(m_nIndex)];
        Show();
    }

    // True, after the warning, when another record equals the shown one by same.
    bool ShowsDuplicate(bool (Record::*same)(const Record&) const)
    {
        for (size_t i = 0; i < m_List.size(); ++i) {
            if (int(i) != m_nIndex && (m_List[i].*same)(m_Buffer)) {
                AfxMessageBox("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n", MB_ICONWARNING);
                return true;
            }
        }
        return false;
    }
};

// The client editor (dialog 133) and the contractor editor (dialog 189).
#pragma once

#include "dialogs/CDialogDbAdresse.h"

// Both classes supply the shared address editor with its dialog template, id column, warning,
// loading and saving; the list and the navigation stay in the base.
class CDialogDbAg : public CDialogDbAdresse {
public:
    explicit CDialogDbAg(CWnd* pParent = nullptr);

protected:
    const char* IdColumn() const override { return "Auftraggeber_ID"; }
    const char* InUseWarning() const override;
    void Load() override;
    void Commit() override;
};

class CDialogDbAn : public CDialogDbAdresse {
public:
    explicit CDialogDbAn(CWnd* pParent = nullptr);

protected:
    // Names the database column only; in m_List the id is in Auftraggeber_ID.
    const char* IdColumn() const override { return "Auftragnehmer_ID"; }
    const char* InUseWarning() const override;
    void Load() override;
    void Commit() override;
};

// CDialogAusgleich: dialog 147, the mean-thickness compensation of the
// current work item. It shows the calculator of the evaluation view as a
// table of five layers and two extra layers, lets the user switch between
// computed and hand-entered billing thicknesses, and on OK stores the
// choice, the manual values, the remarks, place and date in the work item.
//
// Invariants:
// 1. "Abbrechen" leaves the calculator as it was when the dialog opened.
// 2. In manual mode the dialog opens with the stored manual values; only
//    "Neu berechnen", a radio change or a switch to automatic recompute.
// 3. Until OK nothing reaches the database.
#pragma once

#include "evaluation/CAusgleich.h"

#include "data/records/CBauleistung.h"

#include "platform/core/CString.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/CDialog.h"

#include <map>

class CDb;

class CDialogAusgleich : public CDialog {
public:
    explicit CDialogAusgleich(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CAusgleich* m_pAusgleich = nullptr;
    CBauleistung m_Bauleistung;
    CDb* m_pDb = nullptr;
    BYTE m_bVorschau = 0;
    CDateTimeCtrl m_Datum;
    // The 38 edit texts by control id.
    std::map<int, CString> m_strFeld;
    int m_nOption = -1;
    CString m_strMischgut[5];
    CString m_strBemerkung[AUSGLEICH_BEMERKUNGEN];
    static const int m_idBemerkung[AUSGLEICH_BEMERKUNGEN];
    int m_bAutomatisch = 0;

    void Neuberechnen();
    void Anzeigen();
    void SetReadOnly();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAutomatisch();
    void OnNeuBerechnen();
    void OnOption();
    void OnDruckvorschau();
    void OnKillFocusAbrechnung(UINT id);
    void OnKillFocusZusatz(UINT id);
    void OnKillFocusName(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    void AddMindestdickeBemerkungen();
    CString& Feld(int id) { return m_strFeld[id]; }

    CAusgleich m_AusgleichBeimOeffnen;
};

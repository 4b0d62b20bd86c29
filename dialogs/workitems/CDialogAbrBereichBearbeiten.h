// The billing-area editor (dialog 176): client, cost centre and the range of
// measuring points of one area, as running numbers or as stations, each side
// kept in step with the other. "OK" first completes a half-given range and
// shows what it completed; the next "OK" stores the area.
#pragma once

#include "dialogs/CDialogDb.h"

#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CBauleistung.h"

#include "platform/core/CString.h"
#include "platform/ui/controls/CComboBox.h"

class CAuswertung;

class CDialogAbrBereichBearbeiten : public CDialogDbStd {
public:
    explicit CDialogAbrBereichBearbeiten(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strTitel;
    int m_nAbrBerId = -1;
    CAuswertung* m_pAuswertung = nullptr;

    // The stored running number whose point is at station x or beyond
    // (ascending), or at x or before (descending); see the definitions.
    int FindLfdNrForAnfang(double x);
    int FindLfdNrForEnde(double x);
    // The station of the point with the running number in the work item's
    // notation; empty when there is no such point.
    CString StationOfLfdNr(int lfdNr);
    CString FormatStation(double value) const;
    static double ParseStation(CString text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeAG();
    void OnSelchangeLfdNrVon();
    void OnSelchangeLfdNrBis();
    void OnKillfocusStationVon();
    void OnKillfocusStationBis();

    DECLARE_MESSAGE_MAP()

private:
    // Both leave the list without a selection, as a new list has none.
    void FillLfdNrVon(int upTo);
    void FillLfdNrBis(int from);
    // Step from a typed station to the running number of that side.
    void AnfangFromStation();
    void EndeFromStation();
    // True when a missing part of the range was filled in.
    bool CompleteRange();
    int FirstLfdNr() const;

    CBauleistung m_BL;
    CAbrBereich m_Bereich;
    CAG m_AG;
    CString m_strBLName;
    CString m_strLfdNrVon;
    CString m_strLfdNrBis;
    CString m_strStationVon;
    CString m_strStationBis;
    CString m_strKostenstelle;
    int m_nMaxLfdNr = 0;
    int m_nAgId = -1;
    CComboBox m_ComboAG;
    CComboBox m_ComboVon;
    CComboBox m_ComboBis;
};

// The work-item editor (dialog 187): creates a work item of the current
// project or edits one, on a copy of the record and on the gateway's object
// list; nothing reaches the database before a save that passed every check
// (BauleistungSpeichern). The gauge import saves through ValidateAndSave
// while the editor stays open and then calls RefreshStationTexts.
#pragma once

#include "dialogs/CDialogDb.h"
#include "dialogs/JCComboBox.h"
#include "dialogs/workitems/CListObjekte.h"

#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"

#include "platform/core/CString.h"
#include "platform/gdi/CGdiObject.h"

class CDialogBauleistung : public CDialogDbStd {
public:
    explicit CDialogBauleistung(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CString m_Titel;
    int m_BauleistungId = -1;
    BYTE m_MesswerteDS = 0;
    BYTE m_MesswerteBS = 0;
    BYTE m_MesswerteTS2 = 0;
    BYTE m_MesswerteTS1 = 0;
    BYTE m_MesswerteFS = 0;
    BYTE m_Druckvorschau = 0;
    // Whether the caller can preview the work item: "Druckvorschau" is
    // disabled without it. "Import MIT Daten" waits for the gauge import.
    bool m_bDruckvorschauMoeglich = false;

    // Reads the fields, checks them and stores the work item with its
    // objects; false (with its message shown) when refused or not written.
    bool ValidateAndSave();
    // Button 1149: save, then the gauge-file import into the saved work item.
    void OnImportMit();
    // The start and end texts from the record, after a save elsewhere
    // (the gauge import) widened its range.
    void RefreshStationTexts();

    bool HasMeasuredValues() const;
    bool IsLzaSchemeAllowed(const CString& candidate) const;
    static bool IsLzaSubset(CString current, CString candidate);
    CString FormatStation(float value) const;

    // The edited record; the gauge import widens its range there.
    CBauleistung& EditedBauleistung() { return m_Bauleistung; }
    bool IsNeu() const { return m_Neu; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    void OnSelchangeZtva();
    void OnSelchangeLayer();
    void OnKillFocusSolldicke();
    void OnKillFocusRautiefe();
    void OnRautiefe();
    void OnKillFocusStationAnfang();
    void OnKillFocusStationEnde();
    void OnKillFocusStationsabstand();
    void OnNotationPlus();
    void OnNotationDezimal();
    void OnKilometer();
    void OnProfilnummern();
    void OnDruckvorschau();
    void OnNewObjekt();
    void OnChangeObjekt();
    void OnDeleteObjekt();
    void OnDblclkObjekte(NMHDR* pNMHDR, LRESULT* pResult);
    void OnWeitereEinstellungen();

    DECLARE_MESSAGE_MAP()

private:
    void InitControls();
    void FillLzaCombo();
    void FillTpdCombo();
    void FillDeckschichtCombo();
    void FillBinderschichtCombo();
    void FillTragschichtCombos();
    void FillFundschichtCombo();
    void FillSpAuswertungCombo(bool rules2026);
    void ApplyZtvaSelection();
    void UpdateLayerControls();
    void ReformatStations();
    void ChangeStationFormat();
    void KillFocusStation(CString& text);

    CBaumassnahme m_Baumassnahme;
    CBauleistung m_Bauleistung;
    bool m_Neu = true;

    CString m_strBMName;
    CString m_strName;
    CString m_strAnfang;
    CString m_strEnde;
    CString m_strAbstand;
    CString m_strRautiefe;
    CString m_strSoll[5]; // DS, BS, TS1, TS2, FS
    CString m_strBemerkungen;
    int m_nLzaTyp = 0;
    int m_nStationsformat = 0;
    int m_nNotation = 0;
    int m_nRichtung = 0;
    int m_bRautiefeOK = 0;
    int m_nLzaId = -1;
    int m_nSchicht[5] = {-1, -1, -1, -1, -1};
    int m_nSpAuswertung = 0;

    JCComboBox m_ComboZtva;
    JCComboBox m_ComboZtvt;
    JCComboBox m_ComboTpd;
    JCComboBox m_ComboLza;
    JCComboBox m_ComboDS;
    JCComboBox m_ComboBS;
    JCComboBox m_ComboTS1;
    JCComboBox m_ComboTS2;
    JCComboBox m_ComboFS;
    JCComboBox m_ComboSpAuswertung;
    CListObjekte m_ListObjekte;
    CBrush m_RedBrush;
};

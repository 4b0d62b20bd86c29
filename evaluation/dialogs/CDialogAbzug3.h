// Page 3 of the deduction wizard: the layers and packages of the deduction
// by single values, one partial area for all of them or one per layer
// (entered, or computed as area over number of measuring points), and a
// five-row grid with a scroll bar over the deduction list of the
// evaluation, one partial area per measuring point and layer.
//
// Invariants:
// 1. The values of the grid live in the rows of the deduction list; the
//    cells show rows m_nErsteZeile .. m_nErsteZeile + 4, and every change of
//    a cell is written back into its row at once.
// 2. 0 <= m_nErsteZeile <= max(0, rows - 5); the scroll position equals it.
// 3. A row text that reads 0 counts as empty for filling, replacing and
//    validating (a point without a stored area shows "0.00").
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

class CAbzugsberechnung;
class CAuswertung;
class CBauleistung;
class CDb;
class CScrollBar;

class CDialogAbzug3 : public CDialog {
public:
    CDialogAbzug3(CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override { OnWeiter(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CAuswertung* m_pAuswertung = nullptr;
    CAbzugsberechnung* m_pAbzugsberechnung = nullptr;
    BYTE m_bRueckwaerts = 0;
    CString m_strTeilflaeche;
    CString m_strTeilflaecheTS1;
    CString m_strTeilflaecheTS2;
    CString m_strTeilflaecheDS;
    CString m_strTeilflaecheBS;
    CString m_strTeilflaecheDecke;
    CString m_strTeilflaecheGesamt;
    BOOL m_bEinzelTS1 = 0;
    BOOL m_bEinzelTS2 = 0;
    BOOL m_bEinzelBS = 0;
    BOOL m_bEinzelDS = 0;
    BOOL m_bEinzelDecke = 0;
    BOOL m_bEinzelGesamt = 0;
    int m_nScrollPos = 0;
    int m_nModus = -1;
    CString m_strAnzahl[6];
    int m_idAnzahl[6];
    int m_idStation[5];
    int m_idLfdNr[5];
    int m_idZelle[6][5];
    CString m_strStation[5];
    CString m_strLfdNr[5];
    CString m_strZelle[6][5];
    BYTE m_bAutoWeiter = 0;
    CDb* m_pDb = nullptr;
    CBauleistung* m_pBauleistung = nullptr;
    int m_nScrollMax = 0;
    int m_nSichtbar = 4;
    int m_nErsteZeile = 0;
    BYTE m_bEinzelAktiv = 0;

    void InitAuswahl();
    void InitTeilflaechen();
    void SetTeilflaeche(int k);
    void ZeigeTabelle();
    void ReplaceTeilflaeche(int k, const CString& alt, const CString& neu);
    bool Validate();
    void Speichern();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnWeiter();
    void OnZurueck();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnBox(UINT id);
    void OnEingegeben();
    void OnErrechnet();
    void OnKillFocusGemeinsam();
    void OnKillFocusTeilflaeche(int k);
    void OnKillFocusTeilflaecheZeile(int j, int k);
    void OnKillFocusAnzahl(int k);

    DECLARE_MESSAGE_MAP()

private:
    CString& Teilflaeche(int k);
    BOOL& Einzel(int k);
    CString& Zelle(int j, int k);
    int Zellen(int k, int j) const;
    int Zeilen() const;
    void GeheZuSeite(int k);
};

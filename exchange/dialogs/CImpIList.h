// CImpIList: dialog 210 "Liste der Ebenen" of the levelling import. It shows
// the work item's lane scheme and range, lets the user confirm the eight
// level codes and choose the files ("&Daten auswählen", which never ends the
// dialog), and shows what the chosen files hold: range, position scheme,
// lateral keys and the count of elements per level and position.
#pragma once

#include "exchange/D66File.h"

#include "data/records/CBauleistung.h"

#include "platform/ui/CDialog.h"

class CImpIList : public CDialog {
public:
    CImpIList(CWnd* parent, CBauleistung* work);

    BOOL OnInitDialog() override;

    CBauleistung* m_pBauleistung;
    CString m_strBLSchema;
    CString m_strBLAnfang;
    CString m_strBLEnde;
    CString m_strDatenSchema;
    CString m_strDatenAnfang;
    CString m_strDatenEnde;
    int m_Statistik[8][6] = {};
    CString m_strLage[6];
    d66Liste m_Liste;
    // Seconds of the last chosen file's modification; 0 when none was read.
    LONG m_FileTime = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDatenAuswaehlen();
    // The chosen paths into the list, grouped and shown.
    void ReadFiles(const std::vector<CString>& paths);

    DECLARE_MESSAGE_MAP()
};

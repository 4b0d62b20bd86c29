// The object editor (dialog 141): name, station range, whether measured
// values are taken, and the object's lane entries, a subset of the work
// item's scheme. It writes into the gateway's object list only on "OK".
#pragma once

#include "dialogs/CDialogDb.h"

#include "data/records/CBLObjekt.h"

#include "platform/core/CString.h"

class CDialogBauleistungObjekt : public CDialogDbStd {
public:
    explicit CDialogBauleistungObjekt(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strTitel;
    // -1: a new object.
    int m_nLfdNr = -1;
    BOOL m_bProfilNr = FALSE;
    BOOL m_bPlusNotation = TRUE;
    // The work item's scheme.
    CString m_strSchema;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnMesswerteJa();
    void OnMesswerteNein();
    void OnKillFocusStation();
    void OnKillFocusLza();

    DECLARE_MESSAGE_MAP()

private:
    void LoadObjekt();
    void FormatStationText(CString& text) const;

    CBLObjekt m_Objekt;
    int m_bMesswerte = 1;
    CString m_strAnfang;
    CString m_strEnde;
    CString m_strName;
    CString m_strLza;
    // The lane text before the last edit, brought back when it is refused.
    CString m_strLzaVorher;
    int m_nMesswerteRadio = -1;
};

// The checks and the save behind "OK" of the work-item editor, apart from
// its controls: the editor hands in what its fields hold, and gets back the
// first refusal (its message and the control to focus) or the stored work
// item with its objects. The gauge import saves through the same steps.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CBauleistung;
class CDb;

// The texts and selections of the editor; -1 for a combo without selection.
struct BauleistungEingabe {
    CString Name;
    int ZtvaId = -1;
    int ZtvtId = -1;
    int TpdId = -1;
    bool VarianteGewaehlt = false;
    int LzaId = -1;
    bool LzaGewaehlt = false;
    CString StationAnfang;
    CString StationEnde;
    CString Abstand;
    // DS, BS, TS1, TS2, FS.
    int SchichtId[5] = {-1, -1, -1, -1, -1};
    CString Solldicke[5];
    CString Rautiefe;
    bool Absteigend = false;
};

struct Ablehnung {
    // Empty when nothing was refused (a failed write was shown by the gateway).
    CString Text;
    int Fokus = 0;
};

class BauleistungSpeichern {
public:
    // isNew is the editor's m_Neu: it becomes false once the work item is inserted.
    BauleistungSpeichern(CDb& db, CBauleistung& record, bool& isNew);

    // True when the work item and its objects were written. On a refusal or
    // a failed write nothing more is written and the gateway's current work
    // item, isNew and the record's id stay as they were.
    bool ValidateAndSave(BauleistungEingabe& in, Ablehnung& refusal);
    // The range against the stored points and the gateway's object list;
    // swaps the texts when the end lies before the start.
    bool CheckStations(CString& start, CString& end, Ablehnung& refusal);

    static const int kTargetEdits[5];

private:
    bool NameInUse(const CString& name);

    CDb& m_db;
    CBauleistung& m_record;
    bool& m_bNeu;
};

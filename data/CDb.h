// CDb: the one database gateway of the program. It owns the DAO database of
// the working copy, one open table object per table (23 recordsets on their
// index "PrimaryKey" and the two built-in layer tables), the copy of the
// defaults row, the current project, work item and sheet, the modified flag,
// the view settings that outlive the views, the letterhead table and the
// object list of the current work item. Every other part reaches it through
// korvalin::GetDb (data/DbAccess.h).
//
// Invariants:
// 1. m_bOpen == every table object exists and is open on m_Database.
// 2. Outside Open, either every table object exists (open) or none does:
//    every failure of Open destroys what it created and closes the database.
// 3. The database password is used only inside Open and never stored,
//    shown or logged.
#pragma once

#include "data/BLObjektList.h"
#include "data/CBriefkopf.h"
#include "data/CMessmethode.h"
#include "data/Standard_Data.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/CDaoDatabase.h"

#include <memory>

class CTable_AG;
class CTable_AN;
class CTable_AbrBer;
class CTable_Abzugsberechnung;
class CTable_Aufmassblatt;
class CTable_Bauleistung;
class CTable_Baumassnahme;
class CTable_Binderschicht;
class CTable_Gegenpol;
class CTable_Geraetetyp;
class CTable_LZA;
class CTable_Messmethode;
class CTable_Messpunkt;
class CTable_Messung;
class CTable_Objekt;
class CTable_Ort;
class CTable_QSNr;
class CTable_TL1;
class CTable_TL2;
class CTable_TL3;
class CTable_TPD;
class CTable_Tragschicht;
class CTable_Waehrung;
class CTable_ZTVA;
class CTable_ZTVT;

class CDb {
public:
    CDb();
    virtual ~CDb();
    CDb(const CDb&) = delete;
    CDb& operator=(const CDb&) = delete;

    // Opens the file exclusively with the installation's password, runs the
    // schema check, opens every table object and loads the defaults. False
    // after a message box; nothing is left open then.
    bool Open(const char* path, const CString& password);
    // Empties the object list, deletes the table objects, closes the
    // database; safe to call at any time and repeatedly.
    void Close();
    bool IsOpen() const { return m_bOpen; }

    // The defaults row into m_Standard and the two deduction arrays; makes
    // sure the blank default QS number exists. DAO errors pass to the caller.
    void LoadStandard();
    // Writes m_Standard and the arrays into the defaults row when they
    // differ from it, and then sets m_bModified; DAO errors are shown.
    void UpdateStandard();

    // The ZTVT table object, released and recreated around the upgrade's data steps.
    void ReleaseZTVT();
    // DAO errors pass to the caller.
    bool ReopenZTVT();

    // The id of the first QS number with the record's text, else the record
    // inserted with the smallest unused id; -1 when that insert failed.
    // Walking errors pass to the caller.
    int FindOrAddQSNr(CQSNr& record);
    // Adds the record with its own id and makes it current; DAO errors are shown.
    bool AddQSNr(const CQSNr& record);

    CDaoDatabase m_Database;
    Standard_Data m_Standard;
    bool m_bModified = false;
    bool m_bProblemwerte = false;
    LONG m_nMarkierung = 200;
    LONG m_BM_ID = -1;
    LONG m_BL_ID = -1;
    LONG m_AB_ID = -1;
    SHORT m_QSNr_ID = -1;
    // By billing index: 0 TS1, 1 BS, 2 DS, 3 Decke, 4 Gesamt, 5 TS2.
    BOOL m_AbzugMittel[6] = {};
    BOOL m_AbzugEinzel[6] = {};
    bool m_bAbrBerAufsteigend = true;
    bool m_bAufmassblattAufsteigend = true;
    bool m_bAbzugVorschau = false;
    CBriefkopf m_Briefkopf;
    BLObjektList m_Objekte;

    std::unique_ptr<CTable_Baumassnahme> m_pBaumassnahme;
    std::unique_ptr<CTable_Bauleistung> m_pBauleistung;
    std::unique_ptr<CTable_Aufmassblatt> m_pAufmassblatt;
    std::unique_ptr<CTable_AbrBer> m_pAbrBer;
    std::unique_ptr<CTable_Abzugsberechnung> m_pAbzugsberechnung;
    std::unique_ptr<CTable_Objekt> m_pObjekt;
    std::unique_ptr<CTable_AG> m_pAG;
    std::unique_ptr<CTable_AN> m_pAN;
    std::unique_ptr<CTable_LZA> m_pLZA;
    std::unique_ptr<CTable_Messpunkt> m_pMesspunkt;
    std::unique_ptr<CTable_Messung> m_pMessung;
    std::unique_ptr<CTable_ZTVA> m_pZTVA;
    std::unique_ptr<CTable_ZTVT> m_pZTVT;
    std::unique_ptr<CTable_TPD> m_pTPD;
    std::unique_ptr<CTable_Binderschicht> m_pBinderschicht;
    std::unique_ptr<CTable_Tragschicht> m_pTragschicht;
    std::unique_ptr<CTable_TL1> m_pTL1;
    std::unique_ptr<CTable_TL2> m_pTL2;
    std::unique_ptr<CTable_TL3> m_pTL3;
    std::unique_ptr<CTable_Gegenpol> m_pGegenpol;
    std::unique_ptr<CTable_Geraetetyp> m_pGeraetetyp;
    std::unique_ptr<CTable_Messmethode> m_pMessmethode;
    std::unique_ptr<CTable_QSNr> m_pQSNr;
    std::unique_ptr<CTable_Waehrung> m_pWaehrung;
    std::unique_ptr<CTable_Ort> m_pOrt;

private:
    // Calls visit(slot) for every table pointer, in the creation order of Open.
    template <typename V>
    void ForEachTableSlot(V&& visit);
    void OpenDatabase(const char* path, const CString& password);
    void CreateTables();
    void OpenTables();
    void DestroyTables();
    // The lists of the current work item (measuring points, objects).
    void LoadWorkItemLists();

    bool m_bOpen = false;
};

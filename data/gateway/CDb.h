// CDb: the one database gateway of the program. It owns the DAO database of
// the working copy, one open table object per table (23 recordsets on their
// index "PrimaryKey" and the two built-in layer tables), the copy of the
// defaults row, the current project, work item and sheet, the modified flag,
// the view settings that outlive the views, the letterhead table and the
// object and measuring-point lists of the current work item. Every other
// part reaches it through korvalin::GetDb (data/DbAccess.h); the records
// read their reference texts through it as IReferenceLookup, the
// measuring-point list and the measurement cursor reach it as IMesspunktStore.
//
// Invariants:
// 1. m_bOpen == every table object exists and is open on m_Database.
// 2. Outside Open, either every table object exists (open) or none does:
//    every failure of Open destroys what it created and closes the database.
// 3. The database password is used only inside Open and never stored,
//    shown or logged.
#pragma once

#include "data/records/containers/BLObjektList.h"
#include "data/records/CBriefkopf.h"
#include "data/records/CMessmethode.h"
#include "data/gateway/IMesspunktStore.h"
#include "data/gateway/IObjektRows.h"
#include "data/records/IReferenceLookup.h"
#include "data/gateway/ISheetStore.h"
#include "data/gateway/MesspunktList.h"
#include "data/records/Standard_Data.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/CDaoDatabase.h"

#include <memory>

class CAbrBereich;
class CAbzugsberechnung;
class CAufmassblatt;
class CBauleistung;
class CBaumassnahme;
class CMesspunkt;
class CMessung;
struct CAG;
struct CAN;
struct CBLObjekt;
struct CGegenpol;
struct CGeraetetyp;
struct CLZA;
struct COrt;
struct CTPD;
struct CWaehrung;
struct Messpunkt_Data;
struct ZTVA_Data;
struct ZTVT_Data;
class CStringArray;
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

class CDb : public IReferenceLookup, public ISheetStore, public IObjektRows, public IMesspunktStore {
public:
    CDb();
    virtual ~CDb();
    CDb(const CDb&) = delete;
    CDb& operator=(const CDb&) = delete;

    // Opens the file exclusively with the installation's password, runs the
    // schema check, opens every table object and loads the defaults. False
    // after a message box; nothing is left open then.
    bool Open(const char* path, const CString& password);
    // Why the last Open failed: the file held by another open, the upgrade
    // declined by the user, or anything else (a bad file, a failed upgrade).
    enum class OpenFailure { None, InUse, Declined, Other };
    OpenFailure LastOpenFailure() const { return m_openFailure; }
    // Empties the object list, deletes the table objects, closes the
    // database; safe to call at any time and repeatedly.
    void Close();
    bool IsOpen() const { return m_bOpen; }
    CDaoDatabase& GetDatabase() override { return m_Database; }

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

    // Reference data: gets give true also for a missing row (empty texts);
    // find-or-add gives the id of the first row with equal compared texts,
    // else inserts with the smallest unused id (-1 when that insert failed);
    // updates write only a changed row; inserts take the caller's id.
    bool GetAG(CAG& record, int id) override;
    bool GetAN(CAN& record, int id) override;
    bool GetGeraetetyp(CGeraetetyp& record, SHORT id) override;
    CString GetGegenpolName(SHORT id) override;
    CString GetMessmethodeName(int id) override;
    bool GetQSNr(CQSNr& record) override;
    bool GetLZA(CLZA& record) override;
    bool GetWaehrung(CWaehrung& record);
    bool GetOrt(COrt& record);
    // The name of the defaults' evaluation place; empty when it cannot be read.
    CString GetOrtText();
    void GetOrtText(CString& text) { text = GetOrtText(); }
    int FindOrAddAG(CAG& record);
    int FindOrAddAN(CAN& record);
    int FindOrAddGegenpol(CGegenpol& record);
    int FindOrAddGeraetetyp(CGeraetetyp& record);
    int FindOrAddMessmethode(CMessmethode& record);
    int FindOrAddLZA(CLZA& record);
    bool UpdateAG(const CAG& record);
    bool UpdateAN(const CAN& record);
    bool UpdateGegenpol(const CGegenpol& record);
    bool UpdateGeraetetyp(const CGeraetetyp& record);
    bool UpdateMessmethode(const CMessmethode& record);
    bool UpdateQSNr(const CQSNr& record);
    bool UpdateLZA(const CLZA& record);
    bool UpdateOrt(const COrt& record);
    bool DeleteAG(int id);
    bool DeleteAN(int id);
    bool DeleteGegenpol(int id);
    bool DeleteGeraetetyp(int id);
    bool DeleteMessmethode(int id);
    bool DeleteQSNr(int id);
    bool DeleteLZA(int id);
    bool DeleteOrt(int id);
    bool AddAG(const CAG& record);
    bool AddAN(const CAN& record);
    bool AddGegenpol(const CGegenpol& record);
    bool AddGeraetetyp(const CGeraetetyp& record);
    bool AddMessmethode(const CMessmethode& record);
    bool AddLZA(const CLZA& record);
    bool AddOrt(const COrt& record);
    // Ids by exact name; 0 when nothing matches.
    int FindWaehrungId(const char* name);
    int FindTragschichtId(const char* name);
    int FindBinderschichtId(const char* name);
    int FindDeckschichtId(const char* name);
    // The labels of the scheme, split at ";" and trimmed; one empty label
    // for an empty or missing scheme.
    void GetLZAItems(SHORT schemeId, CStringArray& items);

    // Rule sets: gets report a missing row with false; inserts choose the id
    // (0 in an empty table, -1 becomes the highest id + 1); a ZTV Asphalt
    // search matches a built-in row by its names alone.
    bool GetTPD(CTPD& record) override;
    bool GetZTVT(ZTVT_Data& record, int id);
    bool GetZTVA(ZTVA_Data& record, int id);
    bool UpdateTPD(const CTPD& record);
    bool UpdateZTVT(const ZTVT_Data& record);
    bool UpdateZTVA(const ZTVA_Data& record);
    bool DeleteTPD(int id);
    bool DeleteZTVT(int id);
    bool DeleteZTVA(int id);
    bool AddTPD(CTPD& record);
    bool AddZTVT(ZTVT_Data& record);
    bool AddZTVA(ZTVA_Data& record);
    int FindOrAddTPD(CTPD& record);
    // The id of the first equal row, else -1 with nextId the smallest unused id.
    int FindZTVT(ZTVT_Data& record, int& nextId);
    int FindOrAddZTVT(ZTVT_Data& record);
    int FindZTVA(ZTVA_Data& record, int& nextId);
    // Inserts an unmatched rule set as the user's own (eigene_Def set).
    int FindOrAddZTVA(ZTVA_Data& record);
    int FindZTVTByVorschrift(const char* vorschrift);

    // Project data: reads by key (false for a missing row); updates write
    // only a changed row; inserts of projects, work items, sheets and billing
    // areas choose the id as the rule sets do; the deletes of projects, work
    // items and sheets take every dependent row with them in one transaction.
    bool GetBaumassnahme(CBaumassnahme& record);
    bool GetBauleistung(CBauleistung& record, LONG id);
    bool GetCurrentBauleistung(CBauleistung& record);
    bool LoadBauleistung(CBauleistung& record, LONG id) override;
    // The work item's ZTV Asphalt and ZTV T rule sets into its copies; a
    // missing rule set leaves its copy as it was.
    void LoadRuleSets(CBauleistung& record);
    bool GetZTVAOfBauleistung(CBauleistung& record);
    bool GetZTVTOfBauleistung(CBauleistung& record);
    bool GetAufmassblatt(CAufmassblatt& sheet) override;
    bool GetAufmassblattByNr(CAufmassblatt& sheet) override;
    bool GetObjektByNr(CBLObjekt& object);
    // The row, then station and label of the work item's point; false when
    // either is missing (the row's columns are copied already then).
    bool GetMessung(CMessung& measurement, LONG bauleistungId) override;
    bool GetMesspunkt(CMesspunkt& point);
    bool GetAbrBereich(CAbrBereich& area);
    bool GetAbzugsberechnung(CAbzugsberechnung& record, LONG bauleistungId);
    // The deduction settings of m_BL_ID; false (the record's other fields
    // kept) when none are stored.
    bool GetCurrentAbzugsberechnung(CAbzugsberechnung& record);
    // DAO errors pass to the caller.
    LONG GetAufmassblattCount(LONG bauleistungId) override;
    bool ReadMesspunktData(LONG bauleistungId, float lfdNr, Messpunkt_Data& row) override;
    bool HasMessung(LONG sheetId, float lfdNr) override;
    bool UpdateBaumassnahme(CBaumassnahme& record);
    bool UpdateBauleistung(CBauleistung& record);
    bool UpdateAufmassblatt(CAufmassblatt& sheet, bool force) override;
    bool UpdateAbrBereich(CAbrBereich& area);
    // Compares and writes the five readings and the remark only.
    bool UpdateMessung(CMessung measurement, bool* changed) override;
    bool UpdateMesspunkt(CMesspunkt point);
    bool UpdateMesspunktData(Messpunkt_Data& row, bool* changed) override;
    bool UpdateAbzugsberechnung(CAbzugsberechnung& record);
    bool AddBaumassnahme(CBaumassnahme& record);
    bool AddBauleistung(CBauleistung& record);
    bool AddAufmassblatt(CAufmassblatt& sheet);
    bool AddAbrBereich(CAbrBereich& area);
    bool AddObjekt(const CBLObjekt& object);
    bool AddMesspunkt(const CMesspunkt& point);
    bool AddMessung(const CMessung& measurement) override;
    bool AddAbzugsberechnung(const CAbzugsberechnung& record);
    bool AppendMesspunktData(Messpunkt_Data& row) override;
    bool DeleteBaumassnahme(LONG id);
    bool DeleteBauleistung(LONG id);
    bool DeleteAufmassblatt(LONG id);
    // The sheet's delete as the selection view runs it, in one transaction:
    // the sheet with its measurements, the work item's measuring points that
    // no other sheet measures, and every later sheet of the work item one
    // number down, so the numbers stay 1..n. False when the sheet is missing
    // or a write failed (the DAO error is shown); nothing changes then.
    bool DeleteAufmassblattAndRenumber(LONG id);
    bool DeleteAbrBereich(SHORT id);
    bool DeleteMessung(LONG sheetId, float lfdNr) override;
    bool DeleteMesspunkt(LONG bauleistungId, float lfdNr) override;

    // The object list of the current work item (m_Objekte); it reaches the
    // database only through SaveObjekte. DAO errors pass to the caller.
    void LoadObjekte(LONG bauleistungId);
    void ReloadObjekte(LONG bauleistungId);
    void ClearObjekte();
    int GetObjektCount() const;
    // Index within 0..count-1, else the array's invalid-argument exception.
    void GetObjektAt(int index, CBLObjekt& object) const;
    bool FindObjekt(CBLObjekt& object) const;
    bool UpdateObjekt(const CBLObjekt& object);
    bool RemoveObjekt(int lfdNr);
    void AddObjektSorted(const CBLObjekt& object);
    // Replaces the stored objects of m_BL_ID by the list in one transaction
    // and sets m_bModified when it wrote.
    void SaveObjekte();
    void ForEachRow(LONG bauleistungId, const std::function<void(const CBLObjekt&)>& row) override;
    void DeleteRows(LONG bauleistungId) override;
    void AddRow(const CBLObjekt& object) override;

    // The measuring-point list of the current work item (m_Messpunkte).
    // DAO errors pass to the caller, except in LoadMesspunkteOfCurrentSheet.
    void LoadMesspunkte(LONG bauleistungId, BOOL allSheets);
    void LoadMesspunkteForSheet(const CAufmassblatt& sheet);
    void LoadMesspunkteOfCurrentSheet();
    int GetMesspunktCount() const;
    void GetMesspunktAt(int index, CMesspunkt& point) const;
    bool FindMesspunkt(CMesspunkt& point, BOOL alsoEmpty) const;

    // Running numbers: the first number for count new points of the sheet,
    // after moving the other sheets' measurements and the work item's points
    // out of the way (m_Messpunkte must hold the work item); -1 when the
    // move failed and nothing was moved (the error has been shown).
    float ReserveLfdNr(LONG bauleistungId, LONG sheetId, int count);
    // The move, in one transaction: false and every number as it was when
    // a write fails (the error is shown).
    bool ShiftLfdNr(LONG bauleistungId, LONG sheetId, float start, LONG count);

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
    MesspunktList m_Messpunkte;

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
    OpenFailure m_openFailure = OpenFailure::None;
};

// The version check and the two passes of the upgrade, driven by two tables
// of entries keyed by the stored version code. Each entry falls through to
// the next; the entry of code 13 is reached only as the stored code and ends
// its pass at once.
#include "data/upgrade/UpdateSession.h"

#include "data/gateway/CDb.h"
#include "data/gateway/CDbRuleSetGateway.h"
#include "data/tables/CTable_Version.h"
#include "data/upgrade/CUpdate01.h"
#include "data/upgrade/CUpdate02.h"
#include "data/upgrade/CUpdate03.h"
#include "data/upgrade/CUpdate05.h"
#include "data/upgrade/CUpdate07.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"
#include "data/text/NumberText.h"
#include "data/tables/Schema.h"

#include "platform/core/CException.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace korvalin {

namespace {

// One schema version: the code is the text without its dot, and the date is both shown in the
// status line and stored in the version row.
struct SchemaVersion {
    int code;
    const char* text;
    int day, month, year;
};

// Each non-zero target in kData needs a row here. Codes 10, 11, 13, 16 and 39 have none, because
// they occur only as stored codes and no entry leads to them.
const SchemaVersion kVersions[] = {
    {12, "1.2", 11, 10, 1999}, {14, "1.4", 23, 6, 2000},  {15, "1.5", 14, 5, 2006},  {17, "1.7", 25, 10, 2009},
    {18, "1.8", 15, 7, 2013},  {19, "1.9", 15, 8, 2013},  {20, "2.0", 20, 8, 2013},  {21, "2.1", 14, 10, 2013},
    {22, "2.2", 4, 11, 2013},  {23, "2.3", 20, 11, 2013}, {24, "2.4", 3, 2, 2014},   {25, "2.5", 31, 3, 2014},
    {26, "2.6", 22, 4, 2014},  {27, "2.7", 22, 5, 2014},  {28, "2.8", 8, 10, 2014},  {29, "2.9", 9, 4, 2015},
    {30, "3.0", 21, 6, 2016},  {31, "3.1", 15, 8, 2016},  {32, "3.2", 19, 1, 2017},  {33, "3.3", 19, 4, 2017},
    {34, "3.4", 23, 8, 2017},  {35, "3.5", 5, 9, 2018},   {36, "3.6", 5, 8, 2019},   {37, "3.7", 14, 2, 2020},
    {38, "3.8", 20, 7, 2020},  {40, "4.0", 9, 9, 2020},   {41, "4.1", 28, 11, 2025}, {42, "4.2", 9, 10, 2026},
    {43, "4.3", 18, 11, 2026},
};

// The code must be listed in kVersions, as the search result is dereferenced without a test for
// the end. RunData meets this by leaving the entry of 13, with its target 0, before it looks up
// the version.
const SchemaVersion& VersionOf(int code)
{
    return *std::find_if(std::begin(kVersions), std::end(kVersions),
                         [code](const SchemaVersion& v) { return v.code == code; });
}

// The step objects of one upgrade.
struct Steps {
    CUpdate01 u01;
    CUpdate02 u02;
    CUpdate03 u03;
    CUpdate05 u05;
    // Must stay declared before u07: members are initialised in the order of declaration, and u07
    // is constructed with this gateway.
    CDbRuleSetGateway gateway;
    CUpdate07 u07;

    // All step objects work on the same m_Database, so what they write belongs to the transaction
    // that Run has opened on it.
    explicit Steps(CDb& db)
        : u01(&db.m_Database), u02(&db.m_Database), u03(&db.m_Database), u05(&db.m_Database), gateway(db),
          u07(&db.m_Database, gateway)
    {
    }
};

using Step = bool (*)(Steps&);

enum class OnFailure {
    Stop,     // the upgrade has failed; the pass ends
    Continue, // the step reports its own failure; the upgrade goes on
};

// Pass 1. The structure entry of a stored code is the change of the next version.
struct StructureEntry {
    // Stored codes that start at this entry. Several codes share one entry when the same change
    // leads on from each of them, as with 10 and 11.
    std::initializer_list<int> codes;
    // Run from left to right. With Stop the first failing step ends the pass, with Continue the
    // steps after it still run. An empty list changes nothing.
    std::initializer_list<Step> steps;
    OnFailure onFailure;
};

// Every structure step that a later data step binds must succeed: from 1.8
// on a refused column stops the upgrade.
const StructureEntry kStructure[] = {
    {{10, 11}, {[](Steps& s) { return s.u01.AddFields(); }}, OnFailure::Stop},
    {{12}, {[](Steps& s) { return s.u02.AddFields(); }}, OnFailure::Stop},
    {{13}, {}, OnFailure::Stop},
    {{14},
     {[](Steps& s) { return s.u03.CreateTableMessmethode(); }, [](Steps& s) { return s.u03.CreateTableOrt(); },
      [](Steps& s) { return s.u03.AddFields(); }},
     OnFailure::Continue},
    {{15}, {[](Steps& s) { return s.u05.AddFields(); }}, OnFailure::Continue},
    {{16}, {}, OnFailure::Continue},
    {{17}, {[](Steps& s) { return s.u07.Schema18(); }}, OnFailure::Stop},
    {{18}, {[](Steps& s) { return s.u07.Schema19(); }}, OnFailure::Stop},
    {{19}, {[](Steps& s) { return s.u07.Schema20(); }}, OnFailure::Stop},
    {{20}, {[](Steps& s) { return s.u07.Schema21(); }}, OnFailure::Stop},
    {{21}, {[](Steps& s) { return s.u07.Schema22(); }}, OnFailure::Stop},
    {{22}, {[](Steps& s) { return s.u07.Schema23(); }}, OnFailure::Stop},
    {{23}, {[](Steps& s) { return s.u07.Schema24(); }}, OnFailure::Stop},
    {{24}, {[](Steps& s) { return s.u07.Schema25(); }}, OnFailure::Stop},
    {{25}, {[](Steps& s) { return s.u07.Schema26(); }}, OnFailure::Stop},
    {{26}, {[](Steps& s) { return s.u07.Schema27(); }}, OnFailure::Stop},
    {{27}, {[](Steps& s) { return s.u07.Schema28(); }}, OnFailure::Stop},
    {{28}, {[](Steps& s) { return s.u07.Schema29(); }}, OnFailure::Stop},
    {{29}, {[](Steps& s) { return s.u07.Schema30(); }}, OnFailure::Stop},
    {{30}, {[](Steps& s) { return s.u07.Schema31(); }}, OnFailure::Stop},
    {{31}, {[](Steps& s) { return s.u07.Schema32(); }}, OnFailure::Stop},
    {{32}, {[](Steps& s) { return s.u07.Schema33(); }}, OnFailure::Stop},
    {{33}, {[](Steps& s) { return s.u07.Schema34(); }}, OnFailure::Stop},
    {{34}, {[](Steps& s) { return s.u07.Schema35(); }}, OnFailure::Stop},
    {{35}, {[](Steps& s) { return s.u07.Schema36(); }}, OnFailure::Stop},
    {{36}, {[](Steps& s) { return s.u07.Schema37(); }}, OnFailure::Stop},
    {{37}, {[](Steps& s) { return s.u07.Schema38(); }}, OnFailure::Stop},
    {{38, 39}, {[](Steps& s) { return s.u07.Schema40(); }}, OnFailure::Stop},
    {{40}, {[](Steps& s) { return s.u07.Schema41(); }}, OnFailure::Stop},
    {{41, 42}, {}, OnFailure::Stop},
};

// When an entry puts its version into the version row.
enum class SetsVersion { No, AfterSuccess, Before };

// Pass 2. target is the version the entry leads to (0 for the entry of 13).
struct DataEntry {
    std::initializer_list<int> codes;
    int target;
    // May be nullptr for a version without data changes; the entry then counts as successful and
    // still sets its version.
    Step step;
    // Entries with No leave the version row alone. A pass starting at 10, 11, 12 or 14 still falls
    // through to the entry of 15 and 16, which is the first to set it.
    SetsVersion setsVersion;
    OnFailure onFailure;
};

// The order of the entries is the order of the upgrade. A file of 4.0 starts at the entry of 40
// and runs Update41, Update42 and Update43, ending with version 4.3. From stored code 18 on, a
// step that returns false no longer ends the pass, though an exception still does.
const DataEntry kData[] = {
    {{10, 11}, 12, [](Steps& s) { return s.u01.Update12(false); }, SetsVersion::No, OnFailure::Stop},
    {{12}, 14, [](Steps& s) { return s.u02.Update14(false); }, SetsVersion::No, OnFailure::Stop},
    {{13}, 0, nullptr, SetsVersion::No, OnFailure::Stop},
    {{14}, 15, [](Steps& s) { return s.u03.Update15(false); }, SetsVersion::No, OnFailure::Stop},
    {{15, 16}, 17, [](Steps& s) { return s.u05.Update17(s.gateway); }, SetsVersion::AfterSuccess, OnFailure::Stop},
    {{17}, 18, [](Steps& s) { return s.u07.Update18(false); }, SetsVersion::AfterSuccess, OnFailure::Stop},
    {{18}, 19, nullptr, SetsVersion::Before, OnFailure::Continue},
    {{19}, 20, [](Steps& s) { return s.u07.Update20(); }, SetsVersion::Before, OnFailure::Continue},
    {{20}, 21, [](Steps& s) { return s.u07.Update21(); }, SetsVersion::Before, OnFailure::Continue},
    {{21}, 22, [](Steps& s) { return s.u07.Update22(); }, SetsVersion::Before, OnFailure::Continue},
    {{22}, 23, [](Steps& s) { return s.u07.Update23(); }, SetsVersion::Before, OnFailure::Continue},
    {{23}, 24, [](Steps& s) { return s.u07.Update24(); }, SetsVersion::Before, OnFailure::Continue},
    {{24}, 25, [](Steps& s) { return s.u07.Update25(); }, SetsVersion::Before, OnFailure::Continue},
    {{25}, 26, [](Steps& s) { return s.u07.Update26(); }, SetsVersion::Before, OnFailure::Continue},
    {{26}, 27, [](Steps& s) { return s.u07.Update27(); }, SetsVersion::Before, OnFailure::Continue},
    {{27}, 28, [](Steps& s) { return s.u07.Update28(); }, SetsVersion::Before, OnFailure::Continue},
    {{28}, 29, [](Steps& s) { return s.u07.Update29(); }, SetsVersion::Before, OnFailure::Continue},
    {{29}, 30, [](Steps& s) { return s.u07.Update30(); }, SetsVersion::Before, OnFailure::Continue},
    {{30}, 31, [](Steps& s) { return s.u07.Update31(); }, SetsVersion::Before, OnFailure::Continue},
    {{31}, 32, [](Steps& s) { return s.u07.Update32(); }, SetsVersion::Before, OnFailure::Continue},
    {{32}, 33, [](Steps& s) { return s.u07.Update33(); }, SetsVersion::Before, OnFailure::Continue},
    {{33}, 34, [](Steps& s) { return s.u07.Update34(); }, SetsVersion::Before, OnFailure::Continue},
    {{34}, 35, [](Steps& s) { return s.u07.Update35(); }, SetsVersion::Before, OnFailure::Continue},
    {{35}, 36, [](Steps& s) { return s.u07.Update36(); }, SetsVersion::Before, OnFailure::Continue},
    {{36}, 37, [](Steps& s) { return s.u07.Update37(); }, SetsVersion::Before, OnFailure::Continue},
    {{37}, 38, [](Steps& s) { return s.u07.Update38(); }, SetsVersion::Before, OnFailure::Continue},
    {{38, 39}, 40, [](Steps& s) { return s.u07.Update40(); }, SetsVersion::Before, OnFailure::Continue},
    {{40}, 41, [](Steps& s) { return s.u07.Update41(); }, SetsVersion::Before, OnFailure::Continue},
    {{41}, 42, [](Steps& s) { return s.u07.Update42(); }, SetsVersion::Before, OnFailure::Continue},
    {{42}, 43, [](Steps& s) { return s.u07.Update43(); }, SetsVersion::Before, OnFailure::Continue},
};

// Works for both entry types, since each has a codes list.
template <typename Entry>
bool Holds(const Entry& entry, int code)
{
    return std::find(entry.codes.begin(), entry.codes.end(), code) != entry.codes.end();
}

// Index of the entry of the stored code, and whether falling into an entry runs it.
template <typename Entry, size_t N>
size_t StartOf(const Entry (&entries)[N], int code)
{
    // The same code can start at different places in the two tables. Code 16 has its own empty
    // entry in kStructure, at index 5, so the AddFields of 15 is not run for it; in kData it
    // shares the entry of 15, at index 4, and Update17 does run.
    size_t i = 0;
    while (i < N && !Holds(entries[i], code))
        ++i;
    // N when no entry holds the code. The caller's loop then does not run at all and the pass
    // reports success, so the code has to be checked beforehand.
    return i;
}

// The size is tested first, so an empty list is never dereferenced.
bool IsThirteen(const std::initializer_list<int>& codes) { return codes.size() == 1 && *codes.begin() == 13; }

// Runs pass 1; false when an entry that must succeed failed.
bool RunStructure(Steps& steps, int code)
{
    // Starts at the entry of the stored code and goes on to the end of the table. From code 38
    // this means Schema40, then Schema41, then the empty last entry.
    for (size_t i = StartOf(kStructure, code); i < std::size(kStructure); ++i) {
        const StructureEntry& entry = kStructure[i];
        if (IsThirteen(entry.codes)) {
            // Stored code 13 ends the pass here as a success; a pass that began at 10, 11 or 12
            // skips the entry and goes on with 14.
            if (Holds(entry, code))
                return true;
            continue;
        }
        // The step is called before onFailure is looked at, so in a Continue entry each step runs
        // whatever the others returned. For code 14 the table Ort is still attempted after
        // CreateTableMessmethode has failed.
        for (Step step : entry.steps)
            if (!step(steps) && entry.onFailure == OnFailure::Stop)
                return false;
    }
    return true;
}

CString StatusText(const SchemaVersion& version)
{
    CString text;
    // Day and month are padded to two digits: version 2.2 gives "Update auf Version 2.2 vom
    // 04.11.2013".
    text.Format("Update auf Version %s vom %02d.%02d.%d", version.text, version.day, version.month, version.year);
    return text;
}

COleDateTime DateOf(const SchemaVersion& version)
{
    // COleDateTime takes year, month, day, the reverse of the order in SchemaVersion. The time is
    // midnight.
    return COleDateTime(version.year, version.month, version.day, 0, 0, 0);
}

// Runs pass 2 into the version row's edit buffer; false when an entry that must succeed failed.
bool RunData(Steps& steps, int code, CTable_Version& versionRow, COleDateTime& date, IUpdateProgress& progress)
{
    // Falls through the entries as RunStructure does, and relies on that pass having finished,
    // since the data steps use the columns it adds.
    for (size_t i = StartOf(kData, code); i < std::size(kData); ++i) {
        const DataEntry& entry = kData[i];
        if (IsThirteen(entry.codes)) {
            if (Holds(entry, code))
                return true;
            continue;
        }
        const SchemaVersion& target = VersionOf(entry.target);
        // Shown before the step runs, so the line names the version being worked on and not the
        // one just reached.
        progress.ShowStatus(StatusText(target));
        // Fills only the edit buffer of the version row; nothing is stored until Run calls Update.
        // Each later entry overwrites the values, so the last one decides. The date is also handed
        // back to Run, which puts it into the row once more.
        auto setVersion = [&] {
            versionRow.VersNr = target.text;
            date = DateOf(target);
            versionRow.Datum = date;
        };
        // These entries go on after a failure, so the version advances even when the step returns
        // false.
        if (entry.setsVersion == SetsVersion::Before)
            setVersion();
        const bool ok = entry.step ? entry.step(steps) : true;
        if (!ok && entry.onFailure == OnFailure::Stop)
            return false;
        // Reached only after success, because the entries with AfterSuccess all stop on failure.
        if (entry.setsVersion == SetsVersion::AfterSuccess)
            setVersion();
    }
    return true;
}

// Shown for a stored code below 10 or above kCurrentVersionCode.
const char kVersionConflict[] = "VERSIONSKONFLIKT !!!\n"
                                "\n"
                                "Die Versionen von Datenbank und Programm passen\n"
                                "nicht zueinander.\n"
                                "\n"
                                "Wenden sie sich bitte an den Kundendienst, um die\n"
                                "aktuelle Programmversion zu erhalten.\n";

} // namespace

int VersionCodeOf(const CString& versNr)
{
    // Replace changes the string in place, so it works on a copy. Since only dots are removed,
    // "1.10" would give 110 and not a code between 19 and 20.
    CString digits = versNr;
    digits.Replace(".", "");
    return StrToInt(digits);
}

// Only Outdated allows a Run afterwards. Each path to Failed has already shown its own message, so
// the caller need not add one.
VersionCheck UpdateSession::CheckVersion()
{
    try {
        CTable_Version table(&m_db.m_Database);
        table.Open(dbOpenTable);
        // A freshly opened recordset stands on its first row; being at EOF right away means that
        // the table is empty.
        if (table.IsEOF()) {
            AfxMessageBox("Versions-Informationen konnten nicht gelesen werden!", MB_OK | MB_ICONWARNING);
            return VersionCheck::Failed;
        }
        m_nVersion = VersionCodeOf(table.VersNr);
        table.Close();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        // The exception is caught by pointer, so the handler has to release it itself.
        e->Delete();
        return VersionCheck::Failed;
    }
    if (m_nVersion == kCurrentVersionCode)
        return VersionCheck::Current;
    // Codes 10 to 42 can be upgraded. This includes 13, 16 and 39, which have entries in both
    // tables although no upgrade leads to them.
    if (m_nVersion >= 10 && m_nVersion < kCurrentVersionCode)
        return VersionCheck::Outdated;
    AfxMessageBox(kVersionConflict, MB_OK | MB_ICONWARNING);
    return VersionCheck::Failed;
}

namespace {

// The columns that the steps appended move to where the current schema
// declares them, so an upgraded file has the layout of a fresh one.
void OrderColumnsAsDeclared(CDaoDatabase& database)
{
    for (const DaoTableDecl& table : CurrentSchema()) {
        std::vector<CString> declared;
        // Only the names are collected, in declared order; types and sizes play no part in the
        // comparison.
        for (const CDaoFieldInfo& field : table.m_fields)
            declared.push_back(field.m_strName);
        std::vector<CString> stored;
        CDaoTableDef def(&database);
        def.Open(table.m_strName);
        for (int i = 0; i < def.GetFieldCount(); ++i) {
            CDaoFieldInfo field;
            def.GetFieldInfo(i, field);
            stored.push_back(field.m_strName);
        }
        // Closed before SetFieldOrder, so that no open definition of the table is in the way of
        // the change.
        def.Close();
        // The vectors compare by position too: stored A, C, B differs from declared A, B, C and is
        // reordered. A table already in order is not touched.
        if (stored != declared)
            database.SetFieldOrder(table.m_strName, declared);
    }
}

// Drops the gateway's ZTVT table object before the transaction ends, so no
// recordset of the upgrade outlives a rollback.
struct ZtvtRelease {
    CDb& db;
    // As a destructor it also runs when a step throws.
    ~ZtvtRelease() { db.ReleaseZTVT(); }
};

} // namespace

// CheckVersion must have returned Outdated before, because both passes start from m_nVersion. That
// member keeps the old code after a successful run, so another run needs a new check first.
bool UpdateSession::Run(IUpdateProgress& progress)
{
    bool failed = false;
    try {
        // Each way out of the try block that does not pass Commit, by return or by exception,
        // leaves the file as it was.
        DbTransaction transaction(m_db.m_Database);
        {
            // Declared first in the inner block and therefore destroyed last, after the steps and
            // the version row but before the transaction.
            ZtvtRelease release{m_db};
            CTable_Version versionRow(&m_db.m_Database);
            versionRow.Open(dbOpenTable);
            if (!versionRow.CanUpdate()) {
                AfxMessageBox("Version konnte nicht aktualisiert werden!", MB_OK | MB_ICONWARNING);
                failed = true;
            } else {
                // From here on the passes write into the edit buffer. No step may update or move
                // this recordset, or the pending version would be lost.
                versionRow.Edit();
                COleDateTime date(DATE(0));
                Steps steps(m_db);
                // The data pass starts only when the structure pass has returned true.
                failed = !RunStructure(steps, m_nVersion) ||
                         !RunData(steps, m_nVersion, versionRow, date, progress);
                if (!failed) {
                    versionRow.Datum = date;
                    versionRow.Update();
                }
            }
            // After a failure Update was not called, and closing discards the pending edit.
            versionRow.Close();
        }
        // Runs once the recordsets above are closed, but still before Commit, so an error while
        // reordering also undoes the upgrade.
        if (!failed)
            OrderColumnsAsDeclared(m_db.m_Database);
        if (failed) {
            // Covers failures reported by a return value. Those that arrive as exceptions skip
            // this message: a DAO error is shown by the handler below, a CUserException was shown
            // by its step.
            AfxMessageBox("Update fehlgeschlagen!", MB_OK | MB_ICONWARNING);
            return false;
        }
        // Inside the try block, so a DAO error during the commit is shown and reported as a
        // failure too.
        transaction.Commit();
    } catch (CUserException* e) {
        // Reported where it arose.
        e->Delete();
        return false;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    // Set only after the commit, so a failed upgrade does not mark the database as changed.
    m_db.m_bModified = true;
    return true;
}

} // namespace korvalin

// Stores the content of a transfer file as a new project of the database:
// master-data texts found or created in the order of the file (the project,
// then section by section, line by line), the project, its work items, areas
// and sheets with new ids (smallest unused), every link rewritten to them,
// and the position-to-axis check of each work item. No windows: the name
// question comes through a callback, the other questions and errors through
// the message-box service.
//
// Invariants:
//  1. Only the project's client and contractor are written before the
//     transaction; everything after them, the deletion of a replaced
//     project included, runs in one transaction that is committed only
//     when every step succeeded.
//  2. After a failed or cancelled run nothing of that transaction is kept,
//     and the modified flag is as it was when the transaction began.
//  3. While reading, each record's link holds the file's id of its parent;
//     Finish replaces it by the parent's position and, once the parents are
//     stored, by the parent's new id. A record without a parent in the file
//     is left out and counted.
#pragma once

#include "exchange/TransferRecords.h"

#include "data/records/containers/CArrayAB.h"
#include "data/records/containers/CArrayAbrBer.h"
#include "data/records/containers/CArrayAbzug.h"
#include "data/records/containers/CArrayBL.h"
#include "data/records/containers/CArrayME.h"
#include "data/records/containers/CArrayMpkt.h"
#include "data/records/containers/CArrayObj.h"
#include "data/records/containers/LZAList.h"

#include "platform/core/CString.h"

#include <functional>

class CDb;

namespace korvalin::transfer {

// The answers of the name question.
enum NameConflictAnswer : int { CONFLICT_RENAME = 0, CONFLICT_REPLACE = 1, CONFLICT_CANCEL = 2 };
// Asked with the imported project's name; a rename sets the new name.
using NameConflictQuestion = std::function<int(CString& name)>;

enum class ImportResult { Imported, Cancelled, Failed };

inline constexpr const char kNotImportedMessage[] = "Die Baumaßnahme wurde nicht importiert.";
inline constexpr const char kOrphansMessage[] =
    "%d Datensätze der Datei gehören zu keiner Bauleistung bzw. keinem Aufmaßblatt der Datei und wurden nicht "
    "importiert.";

class TransferImport {
public:
    TransferImport(CDb& db, TransferFile file);

    // A failed write has shown the gateway's box; then the caller shows
    // kNotImportedMessage. The orphans' warning comes after a clean import.
    ImportResult Run(const NameConflictQuestion& ask);

    LONG ProjectId() const { return m_project.Baumassnahme_ID; }
    int DroppedCount() const { return m_dropped; }

    // The steps, in the order Run takes them.
    bool ReadBaumassnahme();
    // False with cancelled set when the user cancelled.
    bool ResolveNameConflict(const NameConflictQuestion& ask, bool& cancelled);
    // The six sections in file order; false when a find-or-add failed.
    bool ReadSections();
    bool ReadBauleistungen();
    void ReadObjekte();
    bool ReadAbrBereiche();
    void ReadMesspunkte();
    bool ReadAufmassblaetter();
    void ReadMessungen();
    bool Finish();

private:
    void Relink();
    bool StoreAbrBereiche();
    bool StoreObjekte();
    bool StoreAbzugsberechnungen();
    bool CheckLZA(int position);
    void CollectLZATexts(int position, LZAList& texts, CString& joined);
    bool StoreMesspunkte();
    bool StoreAufmassblaetter();
    bool StoreMessungen();

    CDb& m_db;
    TransferFile m_file;
    CBaumassnahme m_project;
    CArrayBL m_bl;
    CArrayObj m_obj;
    CArrayAbrBer m_abrBer;
    CArrayMpkt m_mpkt;
    CArrayAB m_ab;
    CArrayME m_me;
    CArrayAbzug m_abzug;
    int m_dropped = 0;
};

} // namespace korvalin::transfer

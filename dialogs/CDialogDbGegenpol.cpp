/*
 * Loads, checks and saves two lists of single names, the counter poles and the measuring methods,
 * for the list editor CDialogDbListe. Load turns stored blanks into "<leer>", the lists keep that
 * shown form while the dialog is open, and Commit turns it back on copies. DeleteRefusal asks the
 * database whether an entry is in use, and IsBuiltInShown tests the name now in the text member.
 */
#include "dialogs/CDialogDbGegenpol.h"

#include "dialogs/ReferenceCommit.h"
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Messmethode.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "res/resource.h"

namespace {

const char kLeer[] = "<leer>";

// A single blank is shown as "<leer>", and "<leer>" is stored as a blank.
CString Shown(const CString& stored) { return stored == " " ? CString(kLeer) : stored; }
// The inverse of Shown, so a stored blank survives loading and saving. Other text, the empty
// string included, passes through both unchanged.
CString Stored(const CString& shown) { return shown == kLeer ? CString(" ") : shown; }

} // namespace

CDialogDbGegenpol::CDialogDbGegenpol(CWnd* pParent) : CDialogDbListe(IDD_DB_GEGENPOL, pParent) {}

void CDialogDbGegenpol::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_GEGENPOL, m_strGegenpol);
}

const int* CDialogDbGegenpol::Edits(int& count) const
{
    // Static, because the pointer is used after the method has returned; count must match the
    // number of ids.
    static const int kEdits[] = {IDC_DB_GEGENPOL};
    count = 1;
    return kEdits;
}

void CDialogDbGegenpol::Load()
{
    // Limits typing to the width of the column. The message goes to the edit control, so Load can
    // run only once the dialog's controls exist.
    SendDlgItemMessage(IDC_DB_GEGENPOL, EM_LIMITTEXT, WPARAM(ColumnTextSize("Gegenpol", "Gegenpol")));
    CTable_Gegenpol table(&m_pDb->m_Database);
    table.m_strSort = "Gegenpol";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        CGegenpol entry;
        entry.Gegenpol_ID = table.Gegenpol_ID;
        // The table sorts by the stored text, so a blank entry keeps the place of " " and not that
        // of "<leer>".
        entry.Gegenpol = Shown(table.Gegenpol);
        m_List.push_back(entry);
    }
    table.Close();
}

void CDialogDbGegenpol::AppendTexts(int id)
{
    CGegenpol entry;
    entry.Gegenpol_ID = SHORT(id);
    entry.Gegenpol = m_strGegenpol;
    m_List.push_back(entry);
}

void CDialogDbGegenpol::Commit()
{
    CDb* db = m_pDb;
    // Takes the entry by value: the conversion to a blank changes the copy that is written, and
    // m_List keeps "<leer>".
    auto stored = [](CGegenpol entry) {
        entry.Gegenpol = Stored(entry.Gegenpol);
        return entry;
    };
    // The ids now in the table go in beside the edited list; both writing callbacks pass through
    // stored, while deleting needs the id alone.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_Gegenpol>(db, [](CTable_Gegenpol& t) { return t.Gegenpol_ID; }), m_List,
        [](const CGegenpol& e) { return e.Gegenpol_ID; }, [&](const CGegenpol& e) { db->UpdateGegenpol(stored(e)); },
        [db](int id) { db->DeleteGegenpol(id); }, [&](const CGegenpol& e) { db->AddGegenpol(stored(e)); });
    m_List.clear();
}

const char* CDialogDbGegenpol::DeleteRefusal(int id)
{
    // A null result means that nothing stands against deleting; otherwise the text names where the
    // entry is used, 1 for a work item and 2 for a sheet.
    switch (korvalin::FindGegenpolUsage(m_pDb, id).where) {
    case 1:
        return "Dieser Gegenpoleintrag ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
               "kann daher NICHT GELÖSCHT werden!\n";
    case 2:
        return "Dieser Gegenpoleintrag ist in mindestens\neinem Aufmassblatt ausgewählt worden und\n"
               "kann daher NICHT GELÖSCHT werden!\n";
    default:
        return nullptr;
    }
}

// Goes by the text now shown, not by the id.
bool CDialogDbGegenpol::IsBuiltInShown() const { return CTable_Gegenpol::IsBuiltInName(m_strGegenpol); }

bool CDialogDbGegenpol::ShowUsage()
{
    const korvalin::Usage usage = korvalin::FindGegenpolUsage(m_pDb, IdAt(m_nIndex));
    // Indexed directly by usage.where, so a further kind of usage needs its own text here. Index 0
    // is empty and clears the line.
    static const char* const kWhere[] = {"", "Dieser Gegenpol ist vorhanden in Bauleistung:",
                                         "Dieser Gegenpol ist vorhanden in Aufmassblatt:"};
    SetDlgItemText(IDC_DB_VERWENDUNG1, kWhere[usage.where]);
    // Written in both cases, so that the work item of the entry shown before does not remain.
    SetDlgItemText(IDC_DB_VERWENDUNG2, usage ? usage.workItem : CString());
    return bool(usage);
}

DialogDbMessmethode::DialogDbMessmethode(CWnd* pParent) : CDialogDbListe(IDD_DB_MESSMETHODE, pParent) {}

void DialogDbMessmethode::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_MESSMETHODE, m_strMessmethode);
}

const int* DialogDbMessmethode::Edits(int& count) const
{
    static const int kEdits[] = {IDC_DB_MESSMETHODE};
    count = 1;
    return kEdits;
}

void DialogDbMessmethode::Load()
{
    // As with the counter poles, this needs the edit control to exist already.
    SendDlgItemMessage(IDC_DB_MESSMETHODE, EM_LIMITTEXT, WPARAM(ColumnTextSize("Messmethode", "Messmethode")));
    CTable_Messmethode table(&m_pDb->m_Database);
    table.m_strSort = "Messmethode";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        CMessmethode entry;
        entry.Messmethode_ID = table.Messmethode_ID;
        entry.Messmethode = Shown(table.Messmethode);
        m_List.push_back(entry);
    }
    table.Close();
}

void DialogDbMessmethode::AppendTexts(int id)
{
    CMessmethode entry;
    entry.Messmethode_ID = SHORT(id);
    entry.Messmethode = m_strMessmethode;
    m_List.push_back(entry);
}

void DialogDbMessmethode::Commit()
{
    CDb* db = m_pDb;
    // Works on a copy, so the list keeps its shown form.
    auto stored = [](CMessmethode entry) {
        entry.Messmethode = Stored(entry.Messmethode);
        return entry;
    };
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_Messmethode>(db, [](CTable_Messmethode& t) { return t.Messmethode_ID; }), m_List,
        [](const CMessmethode& e) { return e.Messmethode_ID; },
        [&](const CMessmethode& e) { db->UpdateMessmethode(stored(e)); }, [db](int id) { db->DeleteMessmethode(id); },
        [&](const CMessmethode& e) { db->AddMessmethode(stored(e)); });
}

const char* DialogDbMessmethode::DeleteRefusal(int id)
{
    // Measuring methods are looked up in work items only, through the column named here; null
    // allows the deletion.
    if (!korvalin::IsUsedByWorkItem(m_pDb, "Messmethode_ID", id))
        return nullptr;
    return "Dieser Messmethodeeintrag ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
           "kann daher NICHT GELÖSCHT werden!\n";
}

bool DialogDbMessmethode::IsBuiltInShown() const
{
    // The comparison is exact, including upper and lower case, so a built-in name that is spelled
    // differently here would not be locked.
    return m_strMessmethode == "Wirbelstromverfahren" || m_strMessmethode == "Puls-Induktionsverfahren" ||
           m_strMessmethode == "Nivellement";
}

// Enables the edit again after the message about a duplicate, so that the name can be changed.
void DialogDbMessmethode::AfterDuplicateMessage() { EnableDlgItem(this, IDC_DB_MESSMETHODE, TRUE); }

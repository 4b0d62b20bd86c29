/*
 * Loads and saves three lists of single texts, the schemes, places and QS numbers, for the list
 * editor CDialogDbListe. Each Load sets the edit's text limit and fills m_List, AppendTexts adds
 * the typed text under a given id, and Commit writes the list and then empties it. Each
 * DeleteRefusal returns a message when the entry is in use and null otherwise. Schemes have an
 * extra step, BeforeStore, which normalises the text and refuses to change a scheme in use.
 */
#include "dialogs/CDialogDbLZA.h"

#include "dialogs/ReferenceCommit.h"
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_QSNr.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "res/resource.h"

CDialogDbLZA::CDialogDbLZA(CWnd* pParent) : CDialogDbListe(IDD_DB_LZA, pParent) {}

// For example, "1;2 ;3" becomes "1 ; 2 ; 3", and a second pass changes nothing. Empty fields are
// kept, so the number of semicolons stays the same.
CString CDialogDbLZA::NormalizeScheme(const CString& text)
{
    if (text.IsEmpty())
        return text;
    CString result;
    int start = 0;
    for (;;) {
        // A negative end marks the last field, which runs to the end of the text. After a trailing
        // ";" that field is empty, so "1;" gives "1 ; ".
        const int end = text.Find(';', start);
        CString field = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        field.Trim();
        result += field;
        if (end < 0)
            break;
        result += " ; ";
        start = end + 1;
    }
    return result;
}

void CDialogDbLZA::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_LZA, m_strLZA);
}

const int* CDialogDbLZA::Edits(int& count) const
{
    static const int kEdits[] = {IDC_DB_LZA};
    count = 1;
    return kEdits;
}

void CDialogDbLZA::Load()
{
    SendDlgItemMessage(IDC_DB_LZA, EM_LIMITTEXT, WPARAM(ColumnTextSize("Lage_zur_Achse", "LZA")));
    CTable_LZA table(&m_pDb->m_Database);
    table.m_strSort = "LZA";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        // One heap object per entry, owned by the list; the move below hands it over.
        auto entry = std::make_unique<CLZA>();
        entry->LZA_ID = table.LZA_ID;
        entry->LZA = table.LZA;
        m_List.push_back(std::move(entry));
    }
    table.Close();
}

bool CDialogDbLZA::BeforeStore()
{
    // Normalising comes before the comparison, so typing "1;2" over a listed "1 ; 2" counts as no
    // change and is allowed even for a used scheme.
    m_strLZA = NormalizeScheme(m_strLZA);
    // The tests for a negative index and a pending entry must come first, as m_List is read at
    // m_nIndex after them.
    if (m_nIndex < 0 || IsPending() || m_strLZA == m_List[size_t(m_nIndex)]->LZA)
        return true;
    // Reached only when the text really differs, so an unchanged field costs no database query.
    if (!korvalin::IsUsedByWorkItem(m_pDb, "LZA_ID", IdAt(m_nIndex)))
        return true;
    AfxMessageBox("Dieses Schema \"Lage zur Achse\" ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
                  "darf daher NICHT VERÄNDERT werden!\n",
                  MB_ICONWARNING);
    // Puts the listed text back into the member, so the refused text is not kept there; the edit
    // control itself is not refreshed here.
    m_strLZA = m_List[size_t(m_nIndex)]->LZA;
    return false;
}

void CDialogDbLZA::AppendTexts(int id)
{
    auto entry = std::make_unique<CLZA>();
    entry->LZA_ID = SHORT(id);
    entry->LZA = m_strLZA;
    m_List.push_back(std::move(entry));
}

void CDialogDbLZA::Commit()
{
    CDb* db = m_pDb;
    // Entries are unique_ptr, so the callbacks take them by reference and pass the record itself
    // to the gateway.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_LZA>(db, [](CTable_LZA& t) { return t.LZA_ID; }), m_List,
        [](const std::unique_ptr<CLZA>& e) { return e->LZA_ID; },
        [db](const std::unique_ptr<CLZA>& e) { db->UpdateLZA(*e); }, [db](int id) { db->DeleteLZA(id); },
        [db](const std::unique_ptr<CLZA>& e) { db->AddLZA(*e); });
    // Frees the records too, so this must follow the commit, which still reads them.
    m_List.clear();
}

const char* CDialogDbLZA::DeleteRefusal(int id)
{
    // Uses the same work-item check as BeforeStore, so a used scheme can be neither changed nor
    // deleted.
    if (!korvalin::IsUsedByWorkItem(m_pDb, "LZA_ID", id))
        return nullptr;
    return "Dieses Schema \"Lage zur Achse\" ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
           "kann daher NICHT GELÖSCHT werden!\n";
}

CDialogDbOrt::CDialogDbOrt(CWnd* pParent) : CDialogDbListe(IDD_DB_ORT, pParent) {}

void CDialogDbOrt::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_ORT, m_strOrt);
}

const int* CDialogDbOrt::Edits(int& count) const
{
    // Static, since the caller receives the pointer; count gives its length.
    static const int kEdits[] = {IDC_DB_ORT};
    count = 1;
    return kEdits;
}

void CDialogDbOrt::Load()
{
    SendDlgItemMessage(IDC_DB_ORT, EM_LIMITTEXT, WPARAM(ColumnTextSize("Ort", "Ort")));
    CTable_Ort table(&m_pDb->m_Database);
    // Places are listed by id, unlike schemes and QS numbers, which are sorted by their text.
    table.m_strSort = "Ort_ID";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        auto entry = std::make_unique<COrt>();
        entry->Ort_ID = table.Ort_ID;
        entry->Ort = table.Ort;
        m_List.push_back(std::move(entry));
    }
    table.Close();
}

void CDialogDbOrt::AppendTexts(int id)
{
    auto entry = std::make_unique<COrt>();
    entry->Ort_ID = SHORT(id);
    entry->Ort = m_strOrt;
    m_List.push_back(std::move(entry));
}

void CDialogDbOrt::Commit()
{
    CDb* db = m_pDb;
    // Compares by Ort_ID; the list order has no part in what is handed over as the key.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_Ort>(db, [](CTable_Ort& t) { return t.Ort_ID; }), m_List,
        [](const std::unique_ptr<COrt>& e) { return e->Ort_ID; },
        [db](const std::unique_ptr<COrt>& e) { db->UpdateOrt(*e); }, [db](int id) { db->DeleteOrt(id); },
        [db](const std::unique_ptr<COrt>& e) { db->AddOrt(*e); });
    // Destroys the records, hence only after they are written.
    m_List.clear();
}

const char* CDialogDbOrt::DeleteRefusal(int id)
{
    // The one ground for refusal tested here is that the place is the chosen default.
    if (!korvalin::IsDefaultPlace(m_pDb, id))
        return nullptr;
    return "Dieser Orteintrag ist als Standard\nausgewählt worden und\nkann daher NICHT GELÖSCHT werden!\n";
}

CDialogDbQSNr::CDialogDbQSNr(CWnd* pParent) : CDialogDbListe(IDD_DB_QSNR, pParent) {}

void CDialogDbQSNr::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_QSNR, m_strQSNr);
}

const int* CDialogDbQSNr::Edits(int& count) const
{
    static const int kEdits[] = {IDC_DB_QSNR};
    count = 1;
    return kEdits;
}

void CDialogDbQSNr::Load()
{
    SendDlgItemMessage(IDC_DB_QSNR, EM_LIMITTEXT, WPARAM(ColumnTextSize("QSNr", "QSNr")));
    CTable_QSNr table(&m_pDb->m_Database);
    // Sorted as the column sorts; entries added later go to the end of the list.
    table.m_strSort = "QSNr";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        auto entry = std::make_unique<CQSNr>();
        entry->QSNr_ID = table.QSNr_ID;
        entry->QSNr = table.QSNr;
        m_List.push_back(std::move(entry));
    }
    table.Close();
}

void CDialogDbQSNr::AppendTexts(int id)
{
    auto entry = std::make_unique<CQSNr>();
    // The id is narrowed to SHORT, the type of the record's id, so it must fit that range.
    entry->QSNr_ID = SHORT(id);
    entry->QSNr = m_strQSNr;
    m_List.push_back(std::move(entry));
}

void CDialogDbQSNr::Commit()
{
    CDb* db = m_pDb;
    // Stored ids are read afresh from the table at this moment, not remembered from Load.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_QSNr>(db, [](CTable_QSNr& t) { return t.QSNr_ID; }), m_List,
        [](const std::unique_ptr<CQSNr>& e) { return e->QSNr_ID; },
        [db](const std::unique_ptr<CQSNr>& e) { db->UpdateQSNr(*e); }, [db](int id) { db->DeleteQSNr(id); },
        [db](const std::unique_ptr<CQSNr>& e) { db->AddQSNr(*e); });
    m_List.clear();
}

const char* CDialogDbQSNr::DeleteRefusal(int id)
{
    // Null means that no work item refers to this id and the entry may go.
    if (!korvalin::IsUsedByWorkItem(m_pDb, "QSNr_ID", id))
        return nullptr;
    return "Dieser QSNr ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
           "kann daher NICHT GELÖSCHT werden!\n";
}

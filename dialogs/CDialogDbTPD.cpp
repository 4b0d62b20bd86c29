/*
 * Supplies two rule-set editors with their lists, texts and database access, while CDialogDbListe
 * controls the moves and locks. Load copies the table rows into m_List, ShowEntry and StoreTexts
 * carry one entry to and from the member texts, and Commit passes the whole list on for writing.
 * The ZTVT editor also keeps two parsed limits beside their texts; BeforeStore must refresh them
 * before StoreTexts or EqualsTexts uses them.
 */
#include "dialogs/CDialogDbTPD.h"

#include "dialogs/ReferenceCommit.h"
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "res/resource.h"

#include <cfloat>
#include <cmath>

namespace {

// Both DeleteRefusal methods return this text as a bare pointer, so it must outlive the call.
const char kRuleSetInUse[] = "Diese Vorschrift ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
                             "kann daher NICHT GELÖSCHT werden!\n";

} // namespace

CDialogDbTPD::CDialogDbTPD(CWnd* pParent) : CDialogDbListe(IDD_DB_TPD, pParent) {}

void CDialogDbTPD::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_TPD_VORSCHRIFT, m_strVorschrift);
    DDX_Text(pDX, IDC_DB_TPD_FASSUNG, m_strFassung);
}

const int* CDialogDbTPD::Edits(int& count) const
{
    // Static because the caller keeps using the pointer after the return. The first id gets the
    // focus for a new entry and after the empty-text warning, so it must stay the field that
    // PrimaryText returns. The count must match the array.
    static const int kEdits[] = {IDC_DB_TPD_VORSCHRIFT, IDC_DB_TPD_FASSUNG};
    count = 2;
    return kEdits;
}

void CDialogDbTPD::Load()
{
    // Limits typing to the column size, so a text that is too long is stopped at the control and
    // not first when the row is written.
    SendDlgItemMessage(IDC_DB_TPD_VORSCHRIFT, EM_LIMITTEXT, WPARAM(ColumnTextSize("TPD", "Vorschrift")));
    SendDlgItemMessage(IDC_DB_TPD_FASSUNG, EM_LIMITTEXT, WPARAM(ColumnTextSize("TPD", "Fassung")));
    CTable_TPD table(&m_pDb->m_Database);
    // The sort applies to the rows read here; entries added later go to the end of m_List whatever
    // their name.
    table.m_strSort = "eigene_Def DESC, Vorschrift, Fassung";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        auto entry = std::make_unique<CTPD>();
        entry->TPD_ID = table.TPD_ID;
        entry->Vorschrift = table.Vorschrift;
        entry->Fassung = table.Fassung;
        entry->eigene_Def = table.eigene_Def;
        m_List.push_back(std::move(entry));
    }
    table.Close();
}

void CDialogDbTPD::ShowEntry(int index)
{
    m_strVorschrift = m_List[size_t(index)]->Vorschrift;
    m_strFassung = m_List[size_t(index)]->Fassung;
}

void CDialogDbTPD::ClearTexts()
{
    m_strVorschrift.Empty();
    m_strFassung.Empty();
}

// Appends an empty entry and lets StoreTexts fill it, so new and changed entries take their texts
// the same way. With eigene_Def set, IsBuiltIn is false and the entry stays editable and
// deletable.
void CDialogDbTPD::AppendTexts(int id)
{
    auto entry = std::make_unique<CTPD>();
    entry->TPD_ID = SHORT(id);
    entry->eigene_Def = TRUE;
    m_List.push_back(std::move(entry));
    StoreTexts(Count() - 1);
}

void CDialogDbTPD::StoreTexts(int index)
{
    m_List[size_t(index)]->Vorschrift = m_strVorschrift;
    m_List[size_t(index)]->Fassung = m_strFassung;
}

// Both texts must match, so the same Vorschrift with another Fassung is accepted. Built-in sets
// are compared as well, unlike in the ZTVT editor.
bool CDialogDbTPD::EqualsTexts(int other)
{
    return m_List[size_t(other)]->Vorschrift == m_strVorschrift && m_List[size_t(other)]->Fassung == m_strFassung;
}

void CDialogDbTPD::Commit()
{
    CDb* db = m_pDb;
    // Gets the ids now in the table, the edited list, a way to read an entry's id, and the update,
    // delete and add calls to use.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_TPD>(db, [](CTable_TPD& t) { return t.TPD_ID; }), m_List,
        [](const std::unique_ptr<CTPD>& e) { return e->TPD_ID; },
        [db](const std::unique_ptr<CTPD>& e) { db->UpdateTPD(*e); }, [db](int id) { db->DeleteTPD(id); },
        [db](const std::unique_ptr<CTPD>& e) {
            // AddTPD works on a local copy, so changes it makes to the row do not reach the list
            // entry.
            CTPD row = *e;
            db->AddTPD(row);
        });
    // m_nIndex no longer fits the emptied list, so the dialog must end after this, as OnOK does.
    m_List.clear();
}

const char* CDialogDbTPD::DeleteRefusal(int id)
{
    return korvalin::IsUsedByWorkItem(m_pDb, "TPD_ID", id) ? kRuleSetInUse : nullptr;
}

CDialogDbZTVT::CDialogDbZTVT(CWnd* pParent) : CDialogDbListe(IDD_DB_ZTVT, pParent) {}

// Returns the full parsed value but rounds the text: "12,34" returns 12.34 and leaves "12.3", so
// parsing that text again gives 12.3.
float CDialogDbZTVT::ParseValue(CString& text)
{
    CString copy = text;
    copy.Replace(",", ".");
    const double value = StrToDouble(copy);
    // Checked before the cast, because converting a double beyond the float range is undefined in
    // C++. A value of 1e39 exceeds FLT_MAX, about 3.4e38, and becomes 0.
    const bool fits = std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
    const float result = fits ? float(value) : 0.0f;
    text = FormatTenth(result);
    return result;
}

void CDialogDbZTVT::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbListe::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_ZTVT_VORSCHRIFT, m_strVorschrift);
    DDX_Text(pDX, IDC_DB_ZTVT_FASSUNG, m_strFassung);
    DDX_Text(pDX, IDC_DB_ZTVT_ED_ATS, m_strED_ATS);
    DDX_Text(pDX, IDC_DB_ZTVT_AD_ATS, m_strAD_ATS);
}

const int* CDialogDbZTVT::Edits(int& count) const
{
    static const int kEdits[] = {IDC_DB_ZTVT_VORSCHRIFT, IDC_DB_ZTVT_FASSUNG, IDC_DB_ZTVT_ED_ATS, IDC_DB_ZTVT_AD_ATS};
    count = 4;
    return kEdits;
}

void CDialogDbZTVT::Load()
{
    SendDlgItemMessage(IDC_DB_ZTVT_VORSCHRIFT, EM_LIMITTEXT, WPARAM(ColumnTextSize("ZTVT", "Vorschrift")));
    SendDlgItemMessage(IDC_DB_ZTVT_FASSUNG, EM_LIMITTEXT, WPARAM(ColumnTextSize("ZTVT", "Fassung")));
    CTable_ZTVT table(&m_pDb->m_Database);
    table.m_strSort = "eigene_Def DESC, Vorschrift, Fassung";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        m_List.push_back(std::make_unique<ZTVT_Data>(table.m_Data));
    table.Close();
}

// Sets the texts alone; m_fED_ATS and m_fAD_ATS keep their earlier numbers until BeforeStore
// parses the new texts.
void CDialogDbZTVT::ShowEntry(int index)
{
    const ZTVT_Data& entry = *m_List[size_t(index)];
    m_strVorschrift = entry.Vorschrift;
    m_strFassung = entry.Fassung;
    m_strED_ATS = FormatTenth(entry.ED_ATS);
    m_strAD_ATS = FormatTenth(entry.AD_ATS);
}

void CDialogDbZTVT::ClearTexts()
{
    m_strVorschrift.Empty();
    m_strFassung.Empty();
    m_strED_ATS.Empty();
    m_strAD_ATS.Empty();
}

// One filled field is enough, even without a Vorschrift, which Validate then demands. BeforeStore
// has already run, so a limit text that reads as 0 is empty by now and does not count.
bool CDialogDbZTVT::TextsMakeEntry() const
{
    return !m_strVorschrift.IsEmpty() || !m_strFassung.IsEmpty() || !m_strED_ATS.IsEmpty() || !m_strAD_ATS.IsEmpty();
}

bool CDialogDbZTVT::BeforeStore()
{
    m_fED_ATS = ParseValue(m_strED_ATS);
    m_fAD_ATS = ParseValue(m_strAD_ATS);
    return true;
}

// After a move the two numbers may still belong to the entry shown before. Reading and parsing the
// controls here makes EqualsTexts compare what is on screen.
void CDialogDbZTVT::BeforeValidate()
{
    UpdateData(TRUE);
    BeforeStore();
    UpdateData(FALSE);
}

void CDialogDbZTVT::AppendTexts(int id)
{
    auto entry = std::make_unique<ZTVT_Data>();
    entry->ZTVT_ID = SHORT(id);
    entry->eigene_Def = TRUE;
    m_List.push_back(std::move(entry));
    StoreTexts(Count() - 1);
}

// Takes the limits from the numbers that BeforeStore parsed, not from the texts.
void CDialogDbZTVT::StoreTexts(int index)
{
    ZTVT_Data& entry = *m_List[size_t(index)];
    entry.Vorschrift = m_strVorschrift;
    entry.Fassung = m_strFassung;
    entry.ED_ATS = m_fED_ATS;
    entry.AD_ATS = m_fAD_ATS;
}

// A built-in set never counts as equal here; just the user's own sets are compared. The limits
// must match exactly as floats.
bool CDialogDbZTVT::EqualsTexts(int other)
{
    const ZTVT_Data& entry = *m_List[size_t(other)];
    return entry.eigene_Def && entry.Vorschrift == m_strVorschrift && entry.Fassung == m_strFassung &&
           entry.ED_ATS == m_fED_ATS && entry.AD_ATS == m_fAD_ATS;
}

void CDialogDbZTVT::Commit()
{
    CDb* db = m_pDb;
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_ZTVT>(db, [](CTable_ZTVT& t) { return t.m_Data.ZTVT_ID; }), m_List,
        [](const std::unique_ptr<ZTVT_Data>& e) { return e->ZTVT_ID; },
        [db](const std::unique_ptr<ZTVT_Data>& e) { db->UpdateZTVT(*e); }, [db](int id) { db->DeleteZTVT(id); },
        [db](const std::unique_ptr<ZTVT_Data>& e) {
            ZTVT_Data row = *e;
            db->AddZTVT(row);
        });
    // Leaves Count() at 0, so no entry may be shown after this.
    m_List.clear();
}

const char* CDialogDbZTVT::DeleteRefusal(int id)
{
    return korvalin::FindZtvtUsage(m_pDb, id) ? kRuleSetInUse : nullptr;
}

/*
 * Edits gauge types in memory, with m_Buffer for the shown record and m_List for all of them.
 * OnInitDialog sets the text limits, loads the table and shows the first record; leaving a field
 * calls KeepShown, and OK validates the shown record before Commit writes the list. Load and
 * Commit convert between a stored blank and "<leer>" for the type name only. IsInUse looks up the
 * shown record's id and sets the usage texts to match.
 */
#include "dialogs/CDialogDbGeraetetyp.h"

#include "dialogs/CDialogDbListe.h"
#include "dialogs/ReferenceCommit.h"
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_Geraetetyp.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// IDC_DB_INFO is left out on purpose, as a used type keeps that field open. LockedEdits gives the
// length as 3, so a change here must be made there too.
const int kLockedEdits[] = {IDC_DB_GERAETETYP, IDC_DB_GERAETENAME, IDC_DB_LASTCALIB};
const char kLeer[] = "<leer>";

int IdOf(const CGeraetetyp& record) { return record.Geraetetyp_ID; }

} // namespace

BEGIN_MESSAGE_MAP(CDialogDbGeraetetyp, CDialogDb)
    ON_EN_KILLFOCUS(IDC_DB_GERAETETYP, &CDialogDbGeraetetyp::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_DB_GERAETENAME, &CDialogDbGeraetetyp::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_DB_LASTCALIB, &CDialogDbGeraetetyp::OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_DB_INFO, &CDialogDbGeraetetyp::OnKillFocusField)
    ON_BN_CLICKED(IDC_DB_LOESCHEN, &CDialogDbGeraetetyp::OnDelete)
END_MESSAGE_MAP()

CDialogDbGeraetetyp::CDialogDbGeraetetyp(CWnd* pParent) : CDialogDbRecords(IDD_DB_GERAETETYP, pParent) {}

void CDialogDbGeraetetyp::DoDataExchange(CDataExchange* pDX)
{
    CDialogDb::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_GERAETETYP, m_Buffer.Geraetetyp);
    DDX_Text(pDX, IDC_DB_GERAETENAME, m_Buffer.Geraetename);
    DDX_Text(pDX, IDC_DB_LASTCALIB, m_Buffer.Lastcalib);
    DDX_Text(pDX, IDC_DB_INFO, m_Buffer.Info);
}

const int* CDialogDbGeraetetyp::LockedEdits(int& count) const
{
    count = 3;
    return kLockedEdits;
}

BOOL CDialogDbGeraetetyp::OnInitDialog()
{
    CDialogDb::OnInitDialog();
    SetWindowText(m_strTitle);
    // No edits are passed, because each one gets its own limit below.
    InitControls(nullptr, 0, 0);
    // 35 characters, or fewer where the column is shorter: no typed text can fail the write.
    static const struct {
        int edit;
        const char* column;
        int limit;
    } kLimits[] = {{IDC_DB_GERAETETYP, "Geraetetyp", 35},
                   {IDC_DB_GERAETENAME, "Geraetename", 35},
                   {IDC_DB_LASTCALIB, "Lastcalib", 35},
                   {IDC_DB_INFO, "Info", 0}};
    for (const auto& l : kLimits) {
        const int size = ColumnTextSize("Geraetetyp", l.column);
        // The smaller of limit and column width counts: with a limit of 35, a column of 20 gives
        // 20 and one of 50 gives 35. A limit of 0, as for Info, means the full column width.
        SendDlgItemMessage(l.edit, EM_LIMITTEXT, WPARAM(l.limit > 0 ? std::min(l.limit, size) : size));
    }
    Load();
    // Guarantees that m_List[0] exists when the table is empty.
    if (m_List.empty())
        AddNewRecord();
    m_nIndex = 0;
    m_Buffer = m_List[0];
    Show();
    return TRUE;
}

void CDialogDbGeraetetyp::Load()
{
    CTable_Geraetetyp table(&m_pDb->m_Database);
    table.m_strSort = "Geraetetyp";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        CGeraetetyp record = table.m_Data;
        // Only a single blank is replaced; an empty type name stays empty and is refused by
        // ValidateCurrent once shown.
        if (record.Geraetetyp == " ")
            record.Geraetetyp = kLeer;
        m_List.push_back(record);
    }
    table.Close();
}

void CDialogDbGeraetetyp::AddNewRecord()
{
    CGeraetetyp record;
    // A new record starts with a name that is not empty, so it passes the check for an empty field
    // untouched.
    record.Geraetetyp = kLeer;
    // Chosen from the list, so ids of records not yet committed are not given out twice.
    record.Geraetetyp_ID = SHORT(korvalin::LowestFreeId(m_List, IdOf));
    m_List.push_back(record);
}

bool CDialogDbGeraetetyp::ValidateCurrent()
{
    UpdateData(TRUE);
    // Only the type name is required; device name, calibration and hint may be empty.
    if (m_Buffer.Geraetetyp.IsEmpty()) {
        AfxMessageBox("Das Eingabefeld darf nicht leer sein!\n", MB_ICONWARNING);
        return false;
    }
    return !ShowsDuplicate(&CGeraetetyp::IsEqual);
}

bool CDialogDbGeraetetyp::IsInUse()
{
    const korvalin::Usage usage = korvalin::FindGeraetetypUsage(m_pDb, m_List[size_t(m_nIndex)].Geraetetyp_ID);
    CString first;
    CString second;
    // Built before the switch because both kinds of usage show it; the default case ignores it and
    // clears the texts.
    second.Format("Bm.: %s, Bl.: %s", usage.project.GetString(), usage.workItem.GetString());
    switch (usage.where) {
    case 1:
        // A sheet number of 12 gives "Wird u. a. verwendet in Aufmassblatt 12:".
        first.Format("Wird u. a. verwendet in Aufmassblatt %d:", usage.sheetNr);
        SetUsageTexts(first, second);
        break;
    case 2:
        SetUsageTexts("Wird u. a. verwendet in Bauleistung:", second);
        break;
    default:
        SetUsageTexts("", "");
    }
    return bool(usage);
}

void CDialogDbGeraetetyp::OnKillFocusField()
{
    KeepShown();
}

void CDialogDbGeraetetyp::OnDelete()
{
    DeleteShown("Dieser Geraetetyp ist in mindestens\neinem Aufmassblatt ausgewählt worden und\n"
                "kann daher NICHT GELÖSCHT werden!\n");
}

void CDialogDbGeraetetyp::Commit()
{
    CDb* db = m_pDb;
    // Converts a copy taken by value, so the records in m_List are left as shown.
    auto stored = [](CGeraetetyp record) {
        if (record.Geraetetyp == kLeer)
            record.Geraetetyp = " ";
        return record;
    };
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_Geraetetyp>(db, [](CTable_Geraetetyp& t) { return t.m_Data.Geraetetyp_ID; }),
        m_List, IdOf, [&](const CGeraetetyp& r) { db->UpdateGeraetetyp(stored(r)); },
        [db](int id) { db->DeleteGeraetetyp(id); }, [&](const CGeraetetyp& r) { db->AddGeraetetyp(stored(r)); });
}

void CDialogDbGeraetetyp::OnOK()
{
    // MoveTo to the same index serves to validate the shown record; a failure keeps the dialog
    // open and skips Commit.
    if (!CommitFocusedEdit(this) || !MoveTo(m_nIndex, true))
        return;
    Commit();
    m_List.clear();
    EndDialog(IDOK);
}

void CDialogDbGeraetetyp::OnCancel()
{
    // Leaves without Commit, so additions, changes and deletions made in the list are dropped.
    m_List.clear();
    EndDialog(IDCANCEL);
}

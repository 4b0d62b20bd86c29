// Dialog 210: level codes, file choice and the statistics of the chosen files.
#include "exchange/dialogs/CImpIList.h"

#include "exchange/dialogs/CFileDialogImport.h"

#include "platform/core/CFile.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "res/resource.h"

namespace {

// Shows a work item's range and layers beside the statistics of the chosen levelling files.
// OnInitDialog fills the members from m_pBauleistung, and DoDataExchange moves them to the
// controls. A file choice first takes the typed codes into m_Liste; ReadFiles then reads and
// groups the files and copies the results into the members shown. The tables of control IDs are
// indexed like the arrays they display, so a change of order in one needs the same change in the
// other. After the dialog, the caller finds the outcome in m_Liste and m_FileTime.
constexpr int kCodeEdits[8] = {IDC_NIV_CODE_FRAESEBENE, IDC_NIV_CODE_TS1,       IDC_NIV_CODE_TS2,
                               IDC_NIV_CODE_BS,         IDC_NIV_CODE_DS,        IDC_NIV_CODE_ZIELHOEHE,
                               IDC_NIV_CODE_BESTAND,    IDC_NIV_CODE_STS};
constexpr int kLageEdits[6] = {IDC_NIV_LAGE1, IDC_NIV_LAGE2, IDC_NIV_LAGE3, IDC_NIV_LAGE4, IDC_NIV_LAGE5, IDC_NIV_LAGE6};
// By level index (0 Fräsebene .. 7 STS/FSS), one edit per position.
constexpr int kStatistikEdits[8][6] = {
    {IDC_NIV_FRAESEBENE_1, IDC_NIV_FRAESEBENE_2, IDC_NIV_FRAESEBENE_3, IDC_NIV_FRAESEBENE_4, IDC_NIV_FRAESEBENE_5,
     IDC_NIV_FRAESEBENE_6},
    {IDC_NIV_TS1_1, IDC_NIV_TS1_2, IDC_NIV_TS1_3, IDC_NIV_TS1_4, IDC_NIV_TS1_5, IDC_NIV_TS1_6},
    {IDC_NIV_TS2_1, IDC_NIV_TS2_2, IDC_NIV_TS2_3, IDC_NIV_TS2_4, IDC_NIV_TS2_5, IDC_NIV_TS2_6},
    {IDC_NIV_BS_1, IDC_NIV_BS_2, IDC_NIV_BS_3, IDC_NIV_BS_4, IDC_NIV_BS_5, IDC_NIV_BS_6},
    {IDC_NIV_DS_1, IDC_NIV_DS_2, IDC_NIV_DS_3, IDC_NIV_DS_4, IDC_NIV_DS_5, IDC_NIV_DS_6},
    {IDC_NIV_ZIELHOEHE_1, IDC_NIV_ZIELHOEHE_2, IDC_NIV_ZIELHOEHE_3, IDC_NIV_ZIELHOEHE_4, IDC_NIV_ZIELHOEHE_5,
     IDC_NIV_ZIELHOEHE_6},
    {IDC_NIV_BESTAND_1, IDC_NIV_BESTAND_2, IDC_NIV_BESTAND_3, IDC_NIV_BESTAND_4, IDC_NIV_BESTAND_5,
     IDC_NIV_BESTAND_6},
    {IDC_NIV_STS_1, IDC_NIV_STS_2, IDC_NIV_STS_3, IDC_NIV_STS_4, IDC_NIV_STS_5, IDC_NIV_STS_6},
};

CString StationText(double km, const CBauleistung& work)
{
    CString text;
    // %f writes six decimals, so 1.25 becomes "1.250000"; the work item then brings the text into
    // its own station form.
    text.Format("%f", km);
    work.NormalizeStationText(text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CImpIList, CDialog)
    ON_BN_CLICKED(IDC_NIV_DATEN_AUSWAEHLEN, &CImpIList::OnDatenAuswaehlen)
END_MESSAGE_MAP()

CImpIList::CImpIList(CWnd* parent, CBauleistung* work) : CDialog(IDD_NIV_EBENEN, parent), m_pBauleistung(work) {}

void CImpIList::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NIV_BL_LZA, m_strBLSchema);
    DDX_Text(pDX, IDC_NIV_BL_ANFANG, m_strBLAnfang);
    DDX_Text(pDX, IDC_NIV_BL_ENDE, m_strBLEnde);
    DDX_Text(pDX, IDC_NIV_DATEN_LZA, m_strDatenSchema);
    DDX_Text(pDX, IDC_NIV_DATEN_ANFANG, m_strDatenAnfang);
    DDX_Text(pDX, IDC_NIV_DATEN_ENDE, m_strDatenEnde);
    // Entry i of kCodeEdits edits code[i], so the table has to follow the order of the level
    // indexes.
    for (int i = 0; i < 8; ++i)
        DDX_Text(pDX, kCodeEdits[i], m_Liste.m_Codes.code[i]);
    for (int i = 0; i < 6; ++i)
        DDX_Text(pDX, kLageEdits[i], m_strLage[i]);
    for (int level = 0; level < 8; ++level)
        for (int pos = 0; pos < 6; ++pos)
            DDX_Text(pDX, kStatistikEdits[level][pos], m_Statistik[level][pos]);
}

BOOL CImpIList::OnInitDialog()
{
    const CBauleistung& work = *m_pBauleistung;
    m_strBLSchema = work.GetLZAText();
    m_strBLAnfang = StationText(work.Station_Anfang, work);
    m_strBLEnde = StationText(work.Station_Ende, work);
    const struct {
        SHORT id;
        int index;
        int edit;
    } layers[] = {{work.Tragschicht_ID, NIV_TRAGSCHICHT1, IDC_NIV_CODE_TS1},
                  {work.Tragschicht2_ID, NIV_TRAGSCHICHT2, IDC_NIV_CODE_TS2},
                  {work.Binderschicht_ID, NIV_BINDER, IDC_NIV_CODE_BS},
                  {work.Deckschicht_ID, NIV_DECKSCHICHT, IDC_NIV_CODE_DS}};
    // An ID of 0 means the work item lacks that layer. Its code is set to 0 and its edit locked,
    // so with Binderschicht_ID 0 the code at NIV_BINDER is cleared and IDC_NIV_CODE_BS cannot be
    // typed into.
    for (const auto& layer : layers)
        if (layer.id == 0) {
            m_Liste.m_Codes.code[layer.index] = 0;
            if (CWnd* edit = GetDlgItem(layer.edit))
                edit->EnableWindow(FALSE);
        }
    // The base call comes last because it runs the exchange that puts the members on screen; texts
    // and codes set after it would not show.
    return CDialog::OnInitDialog();
}

void CImpIList::OnDatenAuswaehlen()
{
    // Takes over the typed codes before the files are read. Without it, the UpdateData(FALSE) at
    // the end of ReadFiles would overwrite them with the old values. A failed exchange stops here,
    // before any file is chosen.
    if (!UpdateData(TRUE))
        return;
    CFileDialogImport dialog("d66", "*.d66", "Importdatei (*.d66)|*d66|Alle Dateien (*.*)|*.*||",
                             "Nivellement importieren", this);
    // The flag has to be set before DoModal, which opens the dialog with the flags as they stand
    // then.
    dialog.m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CString> paths;
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        paths.push_back(dialog.GetNextPathName(pos));
    ReadFiles(paths);
}

void CImpIList::ReadFiles(const std::vector<CString>& paths)
{
    // A new choice replaces the files read before instead of adding to them.
    m_Liste.Clear();
    for (const CString& path : paths) {
        CFileStatus status;
        // Each file overwrites the time of the one before, so the last one with a readable status
        // counts; the times are not compared.
        if (CFile::GetStatus(path, status))
            m_FileTime = LONG(status.m_mtime.GetTime());
        m_Liste.ReadFile(path);
    }
    if (paths.empty())
        return;
    // Grouping runs once, after the last file, so that it covers the elements of all files
    // together. The range, positions and statistics are taken from the list only after it.
    m_Liste.Group();
    const CBauleistung& work = *m_pBauleistung;
    // The list holds stations as whole millionths, so 12345678 becomes 12.345678. The divisor is a
    // floating-point number, as integer division would cut off the decimals.
    m_strDatenAnfang = StationText(m_Liste.m_nStart / 1000000.0, work);
    m_strDatenEnde = StationText(m_Liste.m_nEnd / 1000000.0, work);
    const CString scheme = D66SchemeText(m_Liste.m_nPositions);
    // Without a scheme text for this number of positions, the field keeps what it showed before.
    if (!scheme.IsEmpty())
        m_strDatenSchema = scheme;
    for (int level = 0; level < 8; ++level)
        for (int pos = 0; pos < 6; ++pos)
            m_Statistik[level][pos] = m_Liste.m_Statistik[level][pos];
    for (int i = 0; i < 6; ++i) {
        // Emptying first removes the key of an earlier choice from a position that is now unused;
        // a used position with key 0 still shows "0".
        m_strLage[i].Empty();
        if (m_Liste.m_Positions[i].IsUsed())
            m_strLage[i].Format("%d", m_Liste.m_Positions[i].key);
    }
    UpdateData(FALSE);
}

// The text export of the evaluation view: the semicolon file for
// spreadsheets and the tab-separated clipboard text.
#include "app/auswertung/CViewAuswertung.h"

#include "app/CopyTextToClipboard.h"
#include "app/auswertung/AuswertungCsv.h"

#include "exchange/dialogs/CFileDialogExport.h"

#include "data/text/CDatei.h"

#include "platform/core/MessageBox.h"

namespace {

constexpr const char kFilter[] = "Exceldatei (*.csv)|*csv|Alle Dateien (*.*)|*.*||";
constexpr const char kOverwrite[] = "Die Datei existiert bereits. Soll sie überschrieben werden?\n";
constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

} // namespace

CString CViewAuswertung::WriteCsvHeader() const { return korvalin::CsvHeader(m_Auswertung, m_Bauleistung, ';'); }

// Fills both targets from one pass over the rows: datei may be null and clipboard false, and each
// target is skipped on its own. A range without rows still yields the header line.
void CViewAuswertung::WriteCsv(CDatei* datei, bool clipboard)
{
    CString clip;
    if (datei)
        datei->AddLine(WriteCsvHeader());
    if (clipboard)
        clip = korvalin::CsvHeader(m_Auswertung, m_Bauleistung, '\t') + "\r\n";
    // LetzteZeile may lie beyond the rows that exist, so the smaller bound wins: with LetzteZeile
    // 20 and 12 rows the last index is 11.
    const int last = std::min(int(m_Auswertung.LetzteZeile), m_Auswertung.GetZeilenCount() - 1);
    for (int r = int(m_Auswertung.ErsteZeile); r <= last; ++r) {
        const std::vector<korvalin::CsvField> fields = korvalin::CsvRowFields(m_Auswertung, r);
        if (datei)
            datei->AddLine(korvalin::CsvLine(fields, ';', "\n"));
        if (clipboard)
            clip += korvalin::CsvLine(fields, '\t', "\r\n") + "\r\n";
    }
    // A failed save is reported here and does not stop the clipboard copy below.
    if (datei && !datei->Save())
        AfxMessageBox("Fehler beim Speichern der Datei", MB_OK | MB_ICONWARNING);
    if (clipboard)
        CopyTextToClipboard(this, clip);
}

bool CViewAuswertung::ExportTo(const CString& path)
{
    CDatei datei;
    // The name must be set before WriteCsv, which ends by saving datei.
    datei.SetFileName(path);
    WriteCsv(&datei, false);
    RedrawAll();
    return true;
}

// An empty result stands for a cancelled dialog, an empty path or a refused overwrite; the caller
// tests just for that. After a cancel this returns without a redraw, so the caller redraws on an
// empty result.
CString CViewAuswertung::AskCsvFileName()
{
    CFileDialogExcel dialog(TRUE, "csv", "*.csv", kFlags, kFilter, this);
    if (dialog.DoModal() != IDOK)
        return CString();
    const CString path = dialog.GetPathName();
    CDatei probe;
    if (!path.IsEmpty() && probe.Exists(path) && AfxMessageBox(kOverwrite, MB_YESNO | MB_ICONQUESTION) == IDNO) {
        RedrawAll();
        return CString();
    }
    RedrawAll();
    return path;
}

void CViewAuswertung::OnExportCsv()
{
    CFileDialogExcel dialog(FALSE, "csv", "*.csv", kFlags, kFilter, this);
    if (dialog.DoModal() == IDOK) {
        const CString path = dialog.GetPathName();
        if (path.IsEmpty())
            return;
        CDatei probe;
        // Answering No ends the command; it does not lead on to AskCsvFileName.
        if (probe.Exists(path) && AfxMessageBox(kOverwrite, MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        ExportTo(path);
        return;
    }
    const CString path = AskCsvFileName();
    if (path.IsEmpty()) {
        RedrawAll();
        return;
    }
    ExportTo(path);
}

void CViewAuswertung::OnCopyToClipboard() { WriteCsv(nullptr, true); }

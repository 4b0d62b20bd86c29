// The project export command.
#include "exchange/dialogs/CBaumassnahmeExport.h"

#include "exchange/TransferFormat.h"
#include "exchange/TransferWriter.h"
#include "exchange/dialogs/CFileDialogExport.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbAccess.h"
#include "data/text/CDatei.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Utf8.h"
#include "platform/dao/CDaoException.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/WinMessages.h"

#include <string_view>

using namespace korvalin::transfer;

namespace {

constexpr const char kFilter[] = "Exportdatei (*.kvx)|*kvx|Alle Dateien (*.*)|*.*||";
constexpr const char kOverwriteQuestion[] = "Die Datei existiert bereits. Soll sie überschrieben werden?\n";
constexpr const char kSaveFailed[] = "Fehler beim Speichern der DB";
// "§" takes two bytes in UTF-8, so the name is looked up here character by character and not byte
// by byte. Umlauts are not in the list, as they are replaced before the lookup.
constexpr std::string_view kAllowed =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789§$%&(){}[].,;-_";

// Produces the same line order as the section writer of TransferWriter, but puts the lines
// straight into the file object. The formatter must be the one for this section, or the markers
// would enclose lines of another layout.
template <typename R, typename Format>
void AddSection(CDatei& file, Section section, const std::vector<R>& records, Format format)
{
    file.AddLine(kSections[section].begin);
    for (const R& record : records)
        file.AddLine(format(record));
    file.AddLine(kSections[section].end);
}

} // namespace

CBaumassnahmeExport::CBaumassnahmeExport() = default;

CBaumassnahmeExport::~CBaumassnahmeExport() = default;

// Works in two passes, replacement and then filter: "Straße  Süd" becomes "Strasse__Sued" and then
// "Strasse_Sued". A name made only of characters outside the list becomes empty.
void CBaumassnahmeExport::SanitizeFileName(CString& name)
{
    static const char* const kReplacements[][2] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "AE"},
                                                   {"Ö", "OE"}, {"Ü", "UE"}, {"ß", "ss"}, {" ", "_"}};
    // Has to come before the filter, which would drop umlauts and spaces altogether.
    for (const auto& pair : kReplacements)
        name.Replace(pair[0], pair[1]);
    const std::string walked = name.Str();
    std::string kept;
    char32_t previous = 0;
    bool first = true;
    for (size_t pos = 0; pos < walked.size();) {
        // Next moves pos behind one whole character, so the range from start to pos holds all its
        // bytes.
        const size_t start = pos;
        const char32_t c = korvalin::utf8::Next(walked, pos);
        const std::string_view character = std::string_view(walked).substr(start, pos - start);
        bool keep = kAllowed.find(character) != std::string_view::npos && c != 0;
        // An underscore is dropped at the start and directly after another one, so a run of spaces
        // leaves one underscore and leading spaces leave none.
        if (c == '_')
            keep = !first && previous != '_';
        if (keep)
            kept += character;
        previous = c;
        first = false;
    }
    name = CString(kept);
}

// Needs m_collector and m_nBaumassnahmeId, which Export sets before the call. The project is read
// here just for its name; when Project returns false, the proposed name is ".kvx" alone.
CString CBaumassnahmeExport::AskFileName()
{
    TransferProject project;
    CString name;
    if (m_collector->Project(m_nBaumassnahmeId, project))
        name = project.record.Name;
    SanitizeFileName(name);
    name += ".kvx";
    CFileDialogExport dialog(FALSE, "kvx", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return CString();
    CString path = dialog.GetPathName();
    CDatei test;
    // Any answer but yes counts as a cancel: the empty path makes Export return before a line is
    // collected.
    if (test.Exists(path) && AfxMessageBox(kOverwriteQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return CString();
    return path;
}

bool CBaumassnahmeExport::Export(LONG projectId)
{
    m_pDb = korvalin::GetDb();
    m_nBaumassnahmeId = projectId;
    if (!m_pDb)
        return false;
    // Made anew for each export, so that nothing held for an earlier project is carried over.
    m_collector = std::make_unique<TransferCollector>(*m_pDb);
    m_strPath = AskFileName();
    if (m_strPath.IsEmpty())
        return false;
    CDatei file;
    file.SetFileName(m_strPath);
    // Created only after the dialogs are closed; its destructor ends the waiting state on each way
    // out.
    CWaitCursor wait;
    file.AddLine(kVersionLine);
    try {
        // These calls fix the order of the sections in the file. The first two pass the project id
        // to the collector, the later ones pass none, so the order must be kept.
        WriteBaumassnahme(file);
        WriteBauleistungen(file);
        WriteObjekte(file);
        WriteAbrBereiche(file);
        WriteMesspunkte(file);
        WriteAufmassblaetter(file);
        WriteMessungen(file);
    } catch (CDaoException* e) {
        // Nothing is written from a project that could not be read whole.
        ShowDaoError(e);
        // The exception is caught by pointer, so the handler has to release it, after the message
        // has used it.
        e->Delete();
        return true;
    }
    // Reached only when all seven sections were collected. The result is not passed on, because
    // true tells the caller only that a file was chosen.
    SaveFile(file);
    return true;
}

bool CBaumassnahmeExport::SaveFile(CDatei& file)
{
    // The text file replaces an existing one only by a complete new one.
    file.SetFileName(m_strPath);
    const bool saved = file.Save();
    if (!saved)
        AfxMessageBox(kSaveFailed, MB_ICONWARNING | MB_OK);
    return saved;
}

void CBaumassnahmeExport::WriteBaumassnahme(CDatei& file)
{
    // Read a second time, because AskFileName keeps nothing but the path it returns.
    TransferProject project;
    m_collector->Project(m_nBaumassnahmeId, project);
    file.AddLine(kSections[SECTION_BAUMASSNAHME].begin);
    file.AddLine(FormatProjectLine(project));
    file.AddLine(kSections[SECTION_BAUMASSNAHME].end);
}

void CBaumassnahmeExport::WriteBauleistungen(CDatei& file)
{
    // The records live only during this call; what stays are their formatted lines in the file
    // object. The methods below work the same way.
    std::vector<TransferWorkItem> items;
    m_collector->WorkItems(m_nBaumassnahmeId, items);
    AddSection(file, SECTION_BAULEISTUNGEN, items, FormatWorkItemLine);
}

void CBaumassnahmeExport::WriteObjekte(CDatei& file)
{
    std::vector<CBLObjekt> objects;
    m_collector->Objects(objects);
    AddSection(file, SECTION_OBJEKTE, objects, FormatObjectLine);
}

void CBaumassnahmeExport::WriteAbrBereiche(CDatei& file)
{
    std::vector<TransferArea> areas;
    m_collector->Areas(areas);
    AddSection(file, SECTION_ABRBEREICHE, areas, FormatAreaLine);
}

void CBaumassnahmeExport::WriteMesspunkte(CDatei& file)
{
    std::vector<CMesspunkt> points;
    m_collector->Points(points);
    AddSection(file, SECTION_MESSPUNKTE, points, FormatPointLine);
}

void CBaumassnahmeExport::WriteAufmassblaetter(CDatei& file)
{
    std::vector<TransferSheet> sheets;
    m_collector->Sheets(sheets);
    AddSection(file, SECTION_AUFMASSBLAETTER, sheets, FormatSheetLine);
}

void CBaumassnahmeExport::WriteMessungen(CDatei& file)
{
    std::vector<CMessung> measurements;
    m_collector->Measurements(measurements);
    // With this section the file object holds every line, and Export can save it.
    AddSection(file, SECTION_MESSUNGEN, measurements, FormatMeasurementLine);
}

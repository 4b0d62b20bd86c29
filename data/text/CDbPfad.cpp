// Reading "cfg.dat" and testing the configured database folder.
//
// The write test creates a file of its own, with a unique name and exclusive
// creation, so that no file already in the folder is overwritten or deleted;
// it holds the configuration's lines, as a saved CDatei would, and is removed
// again at once.
#include "data/text/CDbPfad.h"

#include "data/text/CDatei.h"
#include "platform/core/Codec1252.h"
#include "platform/core/Environment.h"
#include "platform/core/FileOps.h"
#include "platform/core/FileSystem.h"

#include <climits>
#include <string>

namespace {

constexpr char kConfigFile[] = "cfg.dat";
constexpr char kFolderKey[] = "db-pfad:";
constexpr char kUserPlaceholder[] = "%username%";

bool IsSeparator(char32_t c) { return c == '\\' || c == '/'; }

CString UserName()
{
    char buffer[1024] = {};
    DWORD length = GetEnvironmentVariableA("USERNAME", buffer, DWORD(sizeof buffer));
    if (length == 0 || length >= sizeof buffer)
        return CString();
    return CString(buffer);
}

// The lines of config as Save writes them: Windows-1252, CR LF after each.
// A loaded file never ends with an empty line, so "" with end set means that
// the walk is past the last line.
std::string SavedBytes(CDatei& config)
{
    std::string text;
    bool end = false;
    for (CString line = config.FirstLine(end);; line = config.NextLine(end)) {
        if (end && line.IsEmpty())
            break;
        text += line.Str();
        text += "\r\n";
        if (end)
            break;
    }
    return AfxEncodeWindows1252(text);
}

// True when a new file holding config's lines could be written in folder.
// A failed removal of the test file shows CDatei::Delete's message only.
bool FolderIsWritable(const CString& folder, CDatei& config)
{
    std::string path;
    int fd = FileOps::CreateUnique(AfxNormalizePath(folder + "/korvalin-schreibtest-").Str(), 0600, path);
    if (fd < 0)
        return false;
    std::string bytes = SavedBytes(config);
    bool written = FileOps::WriteAll(path.c_str(), fd, bytes.data(), bytes.size());
    written = FileOps::Close(path.c_str(), fd) && written;
    if (!written) {
        FileOps::Unlink(path.c_str());
        return false;
    }
    CDatei probe;
    probe.SetFileName(path.c_str());
    probe.Delete();
    return true;
}

} // namespace

CString GetProgramFolder()
{
    std::string buffer(MAX_PATH, '\0');
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), DWORD(buffer.size()));
    if (length == 0 || length >= buffer.size())
        return CString();
    buffer.resize(length);
    CString path(std::move(buffer));
    int last = AfxLastPathSeparator(path);
    return last < 0 ? CString() : path.Left(last + 1);
}

CDbPfad::CDbPfad() = default;

bool CDbPfad::Lese() { return Lese(GetProgramFolder()); }

bool CDbPfad::Lese(const CString& programFolder)
{
    m_strPfad.Empty();
    m_nStatus = 0;

    CDatei config;
    config.Load(programFolder + kConfigFile);
    m_strPfad = config.GetValue(kFolderKey);
    m_strPfad.Trim();

    CString user = UserName();
    if (!user.IsEmpty())
        m_strPfad.Replace(kUserPlaceholder, user);
    if (m_strPfad.IsEmpty())
        return false;

    int length = m_strPfad.GetLength();
    if (IsSeparator(m_strPfad.GetAt(length - 1)))
        m_strPfad = m_strPfad.Left(length - 1);
    // A path the system would refuse fails the test without a try.
    if (m_strPfad.ByteLength() >= PATH_MAX) {
        m_nStatus = 1;
        return false;
    }

    if (!FolderIsWritable(m_strPfad, config)) {
        m_nStatus = 1;
        return false;
    }
    return true;
}

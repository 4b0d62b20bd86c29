/*
 * Turns an errno from preparing the working copy into the message for the user. FileProblem and
 * FolderProblem choose the text. Most causes go through small builders that shorten the path and
 * add a common ending, while NoMainDatabase and InUse name the main database in full. The caller
 * passes errno as a value, saved before another call can change it.
 */
#include "app/StartRefusal.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace StartRefusal {

namespace {

constexpr int kShownBytes = 200;
constexpr char kEnd[] = "\n\nDie Anwendung kann deshalb nicht geöffnet werden !\n";

CString About(const char* what, const CString& path, const char* reason)
{
    return CString(what) + ":\n" + Shortened(path) + "\n" + reason + kEnd;
}

CString NoSpace(const CString& folder)
{
    return "Nicht genug Speicherplatz im Verzeichnis:\n" + Shortened(folder) + kEnd;
}

CString TooLong(const CString& path) { return "Der Pfad ist zu lang:\n" + Shortened(path) + kEnd; }

CString SystemError(const char* what, const CString& path, int err)
{
    CString reason;
    // The number is shown because no text of its own covers this error.
    reason.Format("ist nicht lesbar oder nicht beschreibbar (Systemfehler %d).", err);
    return About(what, path, reason);
}

} // namespace

CString NoMainDatabase(const CString& main)
{
    return "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\nExistiert " + main +
           "?";
}

CString InUse(const CString& main)
{
    return "Auf die Datenbank:\n" + main +
           "\ngreift zurzeit ein anderer Benutzer zu\n\nDie Anwendung kann deshalb nicht geöffnet werden !\nVersuchen "
           "Sie es bitte zu einem späteren Zeitpunkt erneut !\n";
}

CString FileProblem(int err, const CString& path, const CString& main)
{
    switch (err) {
    // A non-blocking flock reports this when another holder has the lock.
    case EWOULDBLOCK:
        return InUse(main);
    case ENOENT:
        return NoMainDatabase(main);
    case EISDIR:
        return About("Die Datei", path, "ist ein Verzeichnis.");
    case EACCES:
    case EPERM:
        // Either error can come from denied reading or denied writing; access tells them apart, so
        // a readable file is reported as write-protected.
        if (::access(path, R_OK) != 0)
            return About("Die Datei", path, "darf nicht gelesen werden (keine Berechtigung).");
        return About("Die Datei", path, "ist schreibgeschützt.");
    case EROFS:
        return About("Die Datei", path, "ist schreibgeschützt.");
    case ENOSPC:
    case EDQUOT:
        return NoSpace(path);
    case ENAMETOOLONG:
        return TooLong(path);
    default:
        return SystemError("Die Datei", path, err);
    }
}

CString FolderProblem(int err, const CString& folder, const CString& main)
{
    switch (err) {
    case EWOULDBLOCK:
        return InUse(main);
    case ENOENT:
    case ENOTDIR:
        return NoMainDatabase(main);
    case EACCES:
    case EPERM:
    case EROFS:
        // Using a folder takes read and search permission. EROFS already names its cause and skips
        // the test.
        if (err != EROFS && ::access(folder, R_OK | X_OK) != 0)
            return About("Das Verzeichnis", folder, "darf nicht gelesen werden (keine Berechtigung).");
        return About("Das Verzeichnis", folder, "ist schreibgeschützt.");
    case ENOSPC:
    case EDQUOT:
        return NoSpace(folder);
    case ENAMETOOLONG:
        return TooLong(folder);
    default:
        return SystemError("Das Verzeichnis", folder, err);
    }
}

CString Shortened(const CString& path)
{
    // PATH_MAX counts the closing zero, so a path of exactly that many bytes is already too long.
    if (path.ByteLength() < PATH_MAX)
        return path;
    // Cut at a character boundary of the UTF-8 text.
    int cut = kShownBytes;
    // If byte 200 is the second byte of "ä" (C3 A4), A4 & C0 is 80 and the cut moves to 199,
    // leaving out the whole letter.
    while (cut > 0 && (static_cast<unsigned char>(path.Str()[size_t(cut)]) & 0xC0) == 0x80)
        --cut;
    return CString(path.Str().substr(0, size_t(cut))) + "…";
}

} // namespace StartRefusal

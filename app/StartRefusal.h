// The German texts with which a start that cannot prepare the working copy
// ends: the two the program always had (no main database, another session
// on the folder) and one for each other cause, each naming the path.
#pragma once

#include "platform/core/CString.h"

namespace StartRefusal {

// "Es konnte keine temporäre Datenbank angelegt werden! ... Existiert main?"
CString NoMainDatabase(const CString& main);
// "Auf die Datenbank: main greift zurzeit ein anderer Benutzer zu ..."
CString InUse(const CString& main);
// What errno err says about the file at path; EWOULDBLOCK is another
// session, ENOENT a missing main database.
CString FileProblem(int err, const CString& path, const CString& main);
// The same for creating a file in folder.
CString FolderProblem(int err, const CString& folder, const CString& main);
// path cut to its first characters with "…" when it is longer than the
// system allows (it would only flood the box).
CString Shortened(const CString& path);

} // namespace StartRefusal

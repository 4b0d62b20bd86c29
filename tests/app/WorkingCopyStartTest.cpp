// The start-up against a database folder as a careless user or a hostile
// environment leaves it: bad, missing and misplaced files, a full disk, a
// read-only folder, a stray journal, leftovers of interrupted saves, an
// over-long configured path, another session. For each: the messages, the
// exit status, and every file of the folder before and after (by hash).
// Permissions are refused through the file-call hook, since tests may run
// as root, whom the system lets through.
#include "tests/app/AppFixture.h"

#include "data/tables/CTable_Version.h"
#include "platform/core/FileLock.h"
#include "platform/core/MessageBox.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/MessageBoxQueue.h"

#include <cerrno>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Answers every box with OK and keeps its text.
class RecordedBoxes : public IMessageBoxService {
public:
    // Takes over the message boxes for as long as it lives. The destructor puts the shared queue
    // back, not whichever service was there before, so two of these must not be nested.
    RecordedBoxes() { AfxSetMessageBoxService(this); }
    ~RecordedBoxes() override { AfxSetMessageBoxService(&MessageBoxQueue()); }
    int Show(const CString& text, const CString&, UINT type) override
    {
        texts.push_back(text.Str());
        types.push_back(type);
        // The answer is the first button listed for the box type.
        return AfxMessageBoxButtons(type).ids[0];
    }
    std::vector<std::string> texts;
    std::vector<UINT> types;
};

// Name -> hash of the bytes ("<Verzeichnis>" for a folder).
using Snapshot = std::map<std::string, std::string>;

// Covers the entries directly in the folder; the contents of a subfolder are not looked at.
// std::hash need only agree within one run of the program, so snapshots are for comparing in the
// same run, not for storing.
Snapshot TakeSnapshot(const std::string& folder)
{
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_directory())
            files[name] = "<Verzeichnis>";
        else
            files[name] = std::to_string(std::hash<std::string>{}(ReadFileBytes(entry.path().string())) % 1000000007);
    }
    return files;
}

// The names whose presence or bytes differ.
std::set<std::string> Changed(const Snapshot& before, const Snapshot& after)
{
    // The first loop finds names that vanished or whose hash differs, the second those that are
    // new. A file that was renamed therefore appears twice, under its old and its new name.
    std::set<std::string> names;
    for (const auto& [name, hash] : before) {
        auto it = after.find(name);
        if (it == after.end() || it->second != hash)
            names.insert(name);
    }
    for (const auto& [name, hash] : after) {
        if (!before.count(name))
            names.insert(name);
    }
    return names;
}

// Prepares a message for the table printed to the console, where a newline would break the row.
// Longer texts are cut after 160 bytes and marked with "...".
std::string OneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

class WorkingCopyStartTest : public AppTest {
protected:
    // Gives the folder's path and hides the fixture's database accessor of the same name. Tests in
    // this class reach the database through CKorvalinApp::GetDb().
    std::string Db() const { return m_folder + "db"; }
    // Rewrites the version in the first record of an existing database file, which makes a file
    // that opens normally but belongs to another version. The file must already be there, so each
    // case writes it first.
    void SetVersion(const std::string& path, const char* version)
    {
        CDaoDatabase database;
        database.Open(path.c_str(), TRUE);
        CTable_Version table(&database);
        table.Open();
        table.Edit();
        table.VersNr = version;
        table.Update();
        table.Close();
    }
};

// What one case must lead to. In shown, a leading "*" asks for a part of the text only. In
// changed, a plain name must really have changed, while a trailing "*" stands for names with that
// prefix, needed because the endings of files set aside are not known beforehand.
struct Outcome {
    std::vector<std::string> shown; // the exact texts, in order ("*" + text: contains)
    int status;                     // 0: the program runs
    std::set<std::string> changed;  // names that may differ afterwards
};

// Runs a table of cases, each on an emptied database folder with a new application: arrange the
// files, take a snapshot, start, take another, then compare messages, status and changed names. At
// the end of each case a row of a Markdown table goes to the console.
TEST_F(WorkingCopyStartTest, BadFilesAtStartUpEndWithAMessageAndChangeNothingOfTheUsers)
{
    const std::string main = DbPath("Korvalin.mdb");
    const std::string temp = DbPath("temp.mdb");
    const std::string tail = "\n\nDie Anwendung kann deshalb nicht geöffnet werden !\n";
    const std::string notOpened = "Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!";
    const std::string inUse = "Auf die Datenbank:\n" + main +
                              "\ngreift zurzeit ein anderer Benutzer zu\n\nDie Anwendung kann deshalb nicht geöffnet "
                              "werden !\nVersuchen Sie es bitte zu einem späteren Zeitpunkt erneut !\n";
    const std::string setAsidePrefix = "Die Arbeitskopie:\n" + temp + "\nkonnte nicht geöffnet werden und wurde umbenannt in:\n" + temp + ".defekt-";
    // The arrange functions capture this pointer and held by reference. The loop fills the pointer
    // anew before each arrange, so a case can set its faults there.
    std::unique_ptr<FileOpsFaults> faults;
    int held = -1;
    // The bytes of a valid main database are kept in memory and the file is removed, so that each
    // case can write it whole, cut it short or leave it out. The same bytes later serve to check
    // the working copy.
    const std::string good = [&] {
        CreateMain();
        std::string bytes = ReadFileBytes(main);
        std::filesystem::remove(main);
        return bytes;
    }();

    const struct {
        const char* name;
        std::function<void()> arrange;
        Outcome outcome;
    } cases[] = {
        {"leeres Korvalin.mdb", [&] { WriteFileBytes(main, ""); },
         {{"*Das Element wurde in der Auflistung nicht gefunden. (Version)", "Fehler bei Update!", notOpened}, 1, {}}},
        {"abgeschnittenes Korvalin.mdb", [&] { WriteFileBytes(main, good.substr(0, 3000)); },
         {{"*DAO", notOpened}, 1, {}}},
        {"zufällige Bytes in Korvalin.mdb", [&] { WriteFileBytes(main, std::string(40000, '\x5a')); },
         {{"*Ungültiges Kennwort oder keine gültige Datenbank", notOpened}, 1, {}}},
        {"Korvalin.mdb anderer Version", [&] { WriteFileBytes(main, good); SetVersion(main, "5.0"); },
         {{"*VERSIONSKONFLIKT", "Fehler bei Update!", notOpened}, 1, {}}},
        {"zufällige Bytes in temp.mdb", [&] { WriteFileBytes(main, good); WriteFileBytes(temp, std::string(40000, '\x5a')); },
         {{"*keine gültige Datenbank", "*" + setAsidePrefix, notOpened}, 1, {"temp.mdb", "temp.mdb.defekt-*"}}},
        {"temp.mdb anderer Version", [&] { WriteFileBytes(main, good); WriteFileBytes(temp, good); SetVersion(temp, "5.0"); },
         {{"*VERSIONSKONFLIKT", "Fehler bei Update!", "*" + setAsidePrefix, notOpened}, 1,
          {"temp.mdb", "temp.mdb.defekt-*"}}},
        {"Verzeichnis statt Korvalin.mdb", [&] { std::filesystem::create_directories(main); },
         {{"Die Datei:\n" + main + "\nist ein Verzeichnis." + tail}, 1, {}}},
        {"Verzeichnis statt temp.mdb", [&] { WriteFileBytes(main, good); std::filesystem::create_directories(temp); },
         {{"Die Datei:\n" + temp + "\nist ein Verzeichnis." + tail}, 1, {}}},
        {"Korvalin.mdb fehlt", [&] {},
         {{"Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\nExistiert " +
           main + "?"},
          1,
          {}}},
        {"temp.mdb schreibgeschützt",
         [&] {
             // Both files are valid here, so only the refused call can end the start. The fault
             // goes by the position of the call: a further file call ahead of temp.mdb would move
             // the refusal to another file, and the number 3 would have to follow.
             WriteFileBytes(main, good);
             WriteFileBytes(temp, good);
             // cfg.dat, the lock file, then temp.mdb.
             faults->FailAt(3, EACCES);
         },
         {{"Die Datei:\n" + temp + "\nist schreibgeschützt." + tail}, 1, {}}},
        {"Verzeichnis schreibgeschützt",
         [&] {
             WriteFileBytes(main, good);
             // This fault goes by name, not position. Refusing the lock file beside temp.mdb with
             // EROFS is what makes the folder count as read-only.
             faults->FailEvery(FileCall::Open, "temp.mdb.lock", EROFS);
         },
         {{"Das Verzeichnis:\n" + Db() + "\nist schreibgeschützt." + tail}, 1, {}}},
        {"Platte voll beim Anlegen der Arbeitskopie",
         [&] {
             WriteFileBytes(main, good);
             // The fault hits the temporary name under which the copy is first written. The
             // expected set of changes is empty, so neither a half-written copy nor a lock file
             // may remain.
             faults->FailEvery(FileCall::Write, "temp.mdb.neu-", ENOSPC);
         },
         {{"Nicht genug Speicherplatz im Verzeichnis:\n" + Db() + tail}, 1, {}}},
        {"temp.mdb von einer anderen Sitzung gehalten",
         [&] {
             WriteFileBytes(main, good);
             WriteFileBytes(temp, good);
             // The lock file is created before the snapshot, so its presence does not count as a
             // change. The lock itself is held until the loop releases it after the start.
             WriteFileBytes(DbPath("temp.mdb.lock"), "");
             held = AfxLockFileExclusive(DbPath("temp.mdb.lock").c_str());
         },
         {{inUse}, 1, {}}},
        {"verwaistes Journal ohne temp.mdb",
         [&] {
             WriteFileBytes(main, good);
             // A journal without its database must not stay beside the fresh copy under its old
             // name. The expected names show it moved to one with ".defekt-", while the program
             // runs on without a message.
             WriteFileBytes(temp + "-journal", std::string(2048, '\x17'));
         },
         {{}, 0, {"temp.mdb", "temp.mdb.lock", "temp.mdb-journal", "temp.mdb-journal.defekt-*"}}},
        {"Reste abgebrochener Speichervorgänge",
         [&] {
             WriteFileBytes(main, good);
             // The first three names end in a marker and six characters and must be gone
             // afterwards. The other three come close, with a different ending, only two
             // characters, or none, and must stay untouched.
             for (const char* name : {"Korvalin.mdb.neu-Ab12Cd", "temp.mdb.neu-xyz789", "old.mdb.kopie-QQQQQQ",
                                      "temp.mdb.backup", "Korvalin.mdb.neu-ab", "old.mdb.neu"})
                 WriteFileBytes(DbPath(name), name);
         },
         {{}, 0, {"temp.mdb", "temp.mdb.lock", "Korvalin.mdb.neu-Ab12Cd", "temp.mdb.neu-xyz789", "old.mdb.kopie-QQQQQQ"}}},
        {"schreibgeschütztes Korvalin.mdb (vom Stick)",
         [&] {
             WriteFileBytes(main, good);
             // Here real permissions are changed, not the hook. The main file only has to be
             // readable, yet the working copy made from it must be writable, which is checked at
             // the end of the loop.
             std::filesystem::permissions(main, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
         },
         {{}, 0, {"temp.mdb", "temp.mdb.lock"}}},
    };

    std::cout << "| Fall | Meldungen | Status | geänderte Dateien |\n|---|---|---|---|\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so that the application of the previous case is gone before its folder is
        // deleted. The application made below is left for the next round, or for the fixture's own
        // TearDown after the last case.
        TearDown();
        std::filesystem::remove_all(Db());
        std::filesystem::create_directories(Db());
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        faults = std::make_unique<FileOpsFaults>();
        c.arrange();
        // Taken after arrange, so the files a case puts there belong to the starting state.
        const Snapshot before = TakeSnapshot(Db());
        int status = -1;
        std::vector<std::string> shown;
        {
            // The block limits the recorder to the start, and its texts are copied out before it
            // ends.
            RecordedBoxes boxes;
            bool started = Start() != FALSE;
            // The status is 0 when the program runs. Otherwise m_endedWith counts if it was set to
            // 0 or more, and only failing that is ExitInstance() asked.
            status = started ? 0 : m_app->m_endedWith >= 0 ? m_app->m_endedWith : m_app->ExitInstance();
            shown = boxes.texts;
        }
        if (status == 0) {
            EXPECT_NE(Frame(), nullptr);
        }
        // The faults end before the second snapshot, so they cannot hit the reading of the files.
        faults.reset();
        AfxUnlockFile(held);
        // Back to -1, so that the next case does not release the same descriptor again.
        held = -1;
        const Snapshot after = TakeSnapshot(Db());

        EXPECT_EQ(status, c.outcome.status);
        // The loop below indexes both lists, so a different number of messages has to stop here.
        // That ends the whole test, including the cases still to come.
        ASSERT_EQ(shown.size(), c.outcome.shown.size()) << (shown.empty() ? "" : shown.back());
        for (size_t i = 0; i < shown.size(); ++i) {
            const std::string& want = c.outcome.shown[i];
            if (want.front() == '*')
                EXPECT_NE(shown[i].find(want.substr(1)), std::string::npos) << shown[i];
            else
                EXPECT_EQ(shown[i], want);
        }
        std::set<std::string> changed = Changed(before, after);
        // Turns the patterns into the actual names. For "temp.mdb.defekt-*" the first 16
        // characters are compared, so each changed file beginning with "temp.mdb.defekt-" is taken
        // over; a pattern without a match adds nothing.
        std::set<std::string> expected;
        for (const std::string& name : c.outcome.changed) {
            if (name.back() != '*') {
                expected.insert(name);
                continue;
            }
            for (const std::string& now : changed) {
                if (now.compare(0, name.size() - 1, name, 0, name.size() - 1) == 0)
                    expected.insert(now);
            }
        }
        EXPECT_EQ(changed, expected);
        // Each case that runs has a valid main file and no usable working copy, so temp.mdb must
        // have been made from it during this start.
        if (status == 0) {
            // The working copy is an exact, writable copy of Korvalin.mdb.
            EXPECT_EQ(ReadFileBytes(temp), good);
            EXPECT_EQ(::access(temp.c_str(), W_OK), 0);
        }

        std::string messages;
        for (const std::string& text : shown)
            messages += (messages.empty() ? "" : " / ") + OneLine(text);
        std::string names;
        for (const std::string& name : changed)
            names += (names.empty() ? "" : ", ") + name;
        std::cout << "| " << c.name << " | " << (messages.empty() ? "keine" : messages) << " | " << status << " | "
                  << (names.empty() ? "keine" : names) << " |\n";
    }
}

// The next start after a working copy was set aside copies Korvalin.mdb
// afresh and runs; the file set aside stays.
TEST_F(WorkingCopyStartTest, NextStartAfterASetAsideCopiesTheMainDatabaseAfresh)
{
    CreateMain();
    // The main database is valid and only the working copy is filled with junk, so this start sets
    // the copy aside and ends.
    WriteFileBytes(DbPath("temp.mdb"), std::string(40000, '\x5a'));
    {
        RecordedBoxes boxes;
        EXPECT_FALSE(Start());
    }
    // A new application on the same folder plays the next start. Nothing is cleaned up in between,
    // so it finds what the first one left.
    TearDown();
    m_app = std::make_unique<TestApp>();
    m_app->SetProgramFolder(m_folder.c_str());
    ASSERT_TRUE(Start());
    EXPECT_FALSE(CKorvalinApp::GetDb()->m_bModified);
    EXPECT_EQ(ReadFileBytes(DbPath("temp.mdb")), ReadFileBytes(DbPath("Korvalin.mdb")));
    int aside = 0;
    // rfind with position 0 matches only at the beginning of the name, which makes it a test for
    // the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "db"))
        aside += entry.path().filename().string().rfind("temp.mdb.defekt-", 0) == 0 ? 1 : 0;
    // Exactly one: the file from the first start is still there and the second start has set
    // nothing more aside.
    EXPECT_EQ(aside, 1);
}

// A 20 MB "db-pfad:" is refused at once with a shortened path in the
// warning, and the start goes on with the "db" folder.
TEST_F(WorkingCopyStartTest, OverLongConfiguredFolderIsRefusedAtOnceWithAShortenedPath)
{
    CreateMain();
    // The leading slash makes it an absolute path, and it counts among the 200 characters shown in
    // the warning.
    std::string path = "/" + std::string(20 * 1024 * 1024, 'x');
    WriteFileBytes(m_folder + "cfg.dat", "db-pfad: " + path + "\r\n");
    auto begin = std::chrono::steady_clock::now();
    RecordedBoxes boxes;
    ASSERT_TRUE(Start());
    // The limit is generous for a start but catches one that works its way through the whole path.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Fehler bein schreiben im das Verzeichnis: " + path.substr(0, 200) + "…");
    EXPECT_EQ(m_app->GetDocument()->GetDatabaseFolder(), CString((m_folder + "db").c_str()));
}

// A program folder with a backslash in a name: its own "db" folder is used,
// not one that the backslash would split off.
TEST_F(WorkingCopyStartTest, BackslashInTheProgramFolderIsPartOfItsName)
{
    // In the literal "\\" is a single backslash, so this is one folder named Pro\gramm and not two
    // levels.
    std::string program = m_folder + "Pro\\gramm/";
    std::filesystem::create_directories(program + "db");
    // A decoy: if the backslash were taken as a separator, the program would find this existing
    // folder and could start there. The last check shows that it stayed empty.
    std::filesystem::create_directories(m_folder + "Pro/gramm/db");
    CreateMain();
    // CreateMain() puts the database into the fixture's own "db" folder, so it is moved under the
    // new program folder before the start.
    std::filesystem::rename(DbPath("Korvalin.mdb"), program + "db/Korvalin.mdb");
    m_app->SetProgramFolder(program.c_str());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(std::filesystem::exists(program + "db/temp.mdb"));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder + "Pro/gramm/db"));
}

} // namespace
} // namespace korvalin::test

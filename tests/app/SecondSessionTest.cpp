// A second session on the same database folder in another process: the
// built program, started as another user would start it (its own profile
// and runtime folder, the folder reached through its own cfg.dat), is
// refused while the first session runs, also at each step of its save, and
// starts once the first one has closed.
#include "tests/app/AppFixture.h"

#include "data/records/CBaumassnahme.h"
#include "platform/core/FileLock.h"
#include "platform/core/FileOps.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

const char kRefused[] = "greift zurzeit ein anderer Benutzer zu";

class SecondSessionTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_other = NewScratchFolder();
        for (const char* sub : {"/programm", "/home", "/laufzeit"})
            std::filesystem::create_directories(m_other + sub);
        std::filesystem::permissions(m_other + "/laufzeit", std::filesystem::perms::owner_all);
        // A copy, so that its program folder (with its cfg.dat) is its own.
        std::filesystem::copy_file(KORVALIN_PROGRAM, m_other + "/programm/korvalin");
        WriteFileBytes(m_other + "/programm/cfg.dat", "db-pfad: " + m_folder + "db\r\n");
    }

public:
    void StartProgram(QProcess& program) const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(m_other + "/home"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(m_other + "/laufzeit"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (QProcessEnvironment::systemEnvironment().contains(QString::fromUtf8(name)))
                environment.insert(QString::fromUtf8(name), qEnvironmentVariable(name));
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(m_other + "/home"));
        program.start(QString::fromStdString(m_other + "/programm/korvalin"), QStringList());
    }

    // Starts the second session and returns what it wrote to stderr once
    // it showed its refusal (its box then waits for a click it never gets)
    // or ended; it is ended then.
    std::string RunSecond() const
    {
        QProcess program;
        StartProgram(program);
        std::string err;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000 && err.find(kRefused) == std::string::npos &&
               program.state() != QProcess::NotRunning) {
            program.setReadChannel(QProcess::StandardError);
            program.waitForReadyRead(100);
            err += program.readAllStandardError().toStdString();
        }
        program.kill();
        program.waitForFinished(10000);
        return err;
    }

    // Whether the second session got as far as holding the folder.
    bool SecondRuns() const
    {
        QProcess program;
        StartProgram(program);
        bool holds = false;
        QElapsedTimer timer;
        timer.start();
        while (!holds && timer.elapsed() < 30000 && program.state() != QProcess::NotRunning) {
            QThread::msleep(100);
            int fd = AfxLockFileExclusive(DbPath("temp.mdb.lock").c_str());
            holds = fd < 0 && errno == EWOULDBLOCK;
            AfxUnlockFile(fd);
        }
        program.kill();
        program.waitForFinished(10000);
        return holds;
    }

    std::string m_other;
};

// Starts the second session before every call of the save but its reads
// and writes of blocks.
class SecondStartAtEachStep : public IFileCallHook {
public:
    explicit SecondStartAtEachStep(const SecondSessionTest* test, std::string (SecondSessionTest::*run)() const)
        : m_test(test), m_run(run)
    {
        AfxSetFileCallHook(this);
    }
    ~SecondStartAtEachStep() override { AfxSetFileCallHook(nullptr); }

    int Before(FileCall call, const char* path, const char*) override
    {
        if (call == FileCall::Read || call == FileCall::Write)
            return 0;
        std::string name = std::filesystem::path(path).filename().string();
        m_seen.push_back({std::string(AfxFileCallName(call)) + " " + name, (m_test->*m_run)()});
        return 0;
    }

    struct Seen {
        std::string step;
        std::string err;
    };
    std::vector<Seen> m_seen;

private:
    const SecondSessionTest* m_test;
    std::string (SecondSessionTest::*m_run)() const;
};

TEST_F(SecondSessionTest, SecondSessionIsRefusedWhileTheFirstRunsAndSaves)
{
    CreateMain();
    ASSERT_TRUE(Start());
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = "Umbau Süd";
    ASSERT_TRUE(CKorvalinApp::GetDb()->AddBaumassnahme(project));

    const std::string refusal = "Korvalin: Auf die Datenbank:\n" + DbPath("Korvalin.mdb") + "\n" + kRefused;
    EXPECT_EQ(RunSecond().rfind(refusal, 0), 0u) << "while the first one runs";

    std::vector<SecondStartAtEachStep::Seen> seen;
    {
        SecondStartAtEachStep hook(this, &SecondSessionTest::RunSecond);
        ASSERT_TRUE(Frame()->Save());
        seen = hook.m_seen;
    }
    ASSERT_GE(seen.size(), 6u) << "the save's steps";
    for (const auto& at : seen)
        EXPECT_EQ(at.err.rfind(refusal, 0), 0u) << "at " << at.step << ": " << at.err;
    EXPECT_FALSE(CKorvalinApp::GetDb()->m_bModified);
    EXPECT_EQ(ReadFileBytes(DbPath("Korvalin.mdb")), ReadFileBytes(DbPath("temp.mdb")));

    // Closed, the folder is free for the next session.
    Frame()->GetQWidget()->close();
    ASSERT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_TRUE(SecondRuns());
}

} // namespace
} // namespace korvalin::test

// "Speichern" in the running program (CMainFrame::Save: the working copy
// written back over Korvalin.mdb, old.mdb kept, the selection stored) on a
// main database of 18 MB and on a fresh one, and its floor: a plain copy of
// the same working copy into a new file of the same folder, fsynced.
// Runs offscreen under a temporary home folder on the disk of /tmp.
#include "bench/ProgramBench.h"

#include "app/CKorvalinApp.h"
#include "app/CMainFrame.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "platform/core/Profile.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

std::string g_home;

class BenchApp : public CKorvalinApp {
public:
    void EndAtOnce(UINT) override {}
};

// A fresh main database; with megabytes > 0 one project whose work item has
// as many measuring points as make the file that large.
void WriteMainDatabase(const std::string& file, int megabytes)
{
    korvalin::CreateFreshDatabase(file.c_str(), "");
    CDb db;
    if (!db.Open(file.c_str(), ""))
        std::abort();
    if (megabytes > 0) {
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Bundesstraße 3";
        db.AddBaumassnahme(project);
        CBauleistung work;
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = project.Baumassnahme_ID;
        work.Name = "Deckschicht";
        db.AddBauleistung(work);
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = 1;
        db.AddAufmassblatt(sheet);
        const auto wanted = std::uintmax_t(megabytes) * 1000 * 1000;
        int n = 0;
        while (std::filesystem::file_size(file) < wanted) {
            korvalin::DbTransaction transaction(db.m_Database);
            for (int i = 0; i < 1000; ++i) {
                ++n;
                CMesspunkt point;
                point.Bauleistung_ID = work.Bauleistung_ID;
                point.LfdNr = float(n);
                point.Station = float(n) / 1000.0f;
                point.LZA = "li";
                db.AddMesspunkt(point);
                CMessung m;
                m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
                m.LfdNr = float(n);
                m.Schicht[0] = 4.0f;
                m.Schicht[1] = 12.0f;
                db.AddMessung(m);
            }
            transaction.Commit();
        }
    }
    db.Close();
}

// The program started on its own program folder in the home folder, with a
// main database of that size, ended and removed with the object.
class RunningProgram {
public:
    explicit RunningProgram(int megabytes) : m_folder(g_home + "/program/")
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder + "db");
        WriteMainDatabase(m_folder + "db/Korvalin.mdb", megabytes);
        AfxSetProfileRoot("Quellmark GmbH", "Korvalin");
        m_app = std::make_unique<BenchApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        if (!m_app->InitInstance() || !Frame())
            std::abort();
    }
    ~RunningProgram()
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        std::filesystem::remove_all(m_folder);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }
    std::string DbPath(const char* name) const { return m_folder + "db/" + name; }

private:
    std::string m_folder;
    std::unique_ptr<BenchApp> m_app;
};

// Whether a descriptor of this process still holds that file.
bool Held(const struct stat& file)
{
    bool held = false;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(fds)) {
            struct stat st;
            if (entry->d_name[0] != '.' && ::fstat(std::atoi(entry->d_name), &st) == 0)
                held = held || (st.st_dev == file.st_dev && st.st_ino == file.st_ino);
        }
        ::closedir(fds);
    }
    return held;
}

// range(0): the size of the main database in MB, 0 for a fresh one. Saves
// follow each other seconds apart in use: outside the timing, each waits
// until the file the save before let go of is freed, as the floor's copy is
// removed outside it.
void BM_Save(benchmark::State& state)
{
    RunningProgram program(int(state.range(0)));
    CDb* db = CKorvalinApp::GetDb();
    const std::string old = program.DbPath("old.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        struct stat older {};
        const bool hadOld = ::stat(old.c_str(), &older) == 0;
        db->m_bModified = true;
        state.ResumeTiming();
        if (!program.Frame()->Save() || db->m_bModified)
            state.SkipWithError("the save failed");
        state.PauseTiming();
        while (hadOld && Held(older))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(std::filesystem::file_size(program.DbPath("Korvalin.mdb")));
}
BENCHMARK(BM_Save)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Save)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same working copy copied with read and write into a new file beside
// it and fsynced; the copy is removed outside the timing.
void BM_CopyAndFsync(benchmark::State& state)
{
    RunningProgram program(int(state.range(0)));
    const std::string from = program.DbPath("temp.mdb");
    const std::string to = program.DbPath("copy.mdb");
    std::string buffer(64 * 1024, '\0');
    for (auto _ : state) {
        int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (in < 0 || out < 0)
            std::abort();
        for (;;) {
            ssize_t n = ::read(in, buffer.data(), buffer.size());
            if (n < 0 || (n > 0 && ::write(out, buffer.data(), size_t(n)) != n))
                std::abort();
            if (n == 0)
                break;
        }
        if (::fsync(out) != 0)
            std::abort();
        ::close(out);
        ::close(in);
        state.PauseTiming();
        ::unlink(to.c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndFsync)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CopyAndFsync)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/korvalin-save-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    g_home = pattern;
    korvalin::bench::UseHome(g_home);
    QApplication qt(argc, argv);
    if (!korvalin::bench::StartProgramBench(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_home);
    return 0;
}

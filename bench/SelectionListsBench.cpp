// The selection view's two lists in the running program, each filled the way
// the view fills it and then sorted by a click on a column header, until the
// list has been laid out and painted: the project list with 1 000 and 16 000
// projects (goal 0.3 s at 16 000, and the cost per row at 16 000 within 1.5x
// that at 1 000) and the sheet list of a work item with 1 000 sheets (goal
// 50 ms). Runs offscreen on database files in a scratch folder.
#include "bench/ProgramBench.h"
#include "bench/ScratchFolder.h"

#include "app/CKorvalinApp.h"
#include "app/CMainFrame.h"
#include "app/CViewAuswahl.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CAG.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "platform/core/Profile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

namespace {

class BenchApp : public CKorvalinApp {
public:
    void EndAtOnce(UINT) override {}
};

korvalin::bench::ScratchFolder* g_scratch = nullptr;

enum class Content { Projects, Sheets };

constexpr long kFirstDay = 1500000000;

// A day among the first spread days after kFirstDay, in no order over the rows.
LONG DayOf(int row, int spread) { return LONG(kFirstDay + (row * 7919 % spread) * 86400L); }

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "seeding failed: %s\n", what);
        std::abort();
    }
}

// count projects with names, dates and clients in no particular order; the
// one in the middle is the current project.
LONG SeedProjects(CDb& db, int count)
{
    korvalin::DbTransaction transaction(db.m_Database);
    SHORT clients[3];
    for (int c = 0; c < 3; ++c) {
        CAG client;
        client.AG1.Format("Landkreis %c", 'A' + c);
        clients[c] = SHORT(db.FindOrAddAG(client));
    }
    for (int i = 0; i < count; ++i) {
        CBaumassnahme project;
        project.Baumassnahme_ID = i + 1;
        project.Name.Format("Baumaßnahme %05d", (i * 7919) % count);
        project.Auftraggeber_ID = clients[i % 3];
        project.Bemerkungen = i % 4 ? "" : "zweiter Abschnitt";
        Check(db.AddBaumassnahme(project), "project");
    }
    // The gateway dates every new row today: spread the dates over the rows.
    CTable_Baumassnahme table(&db.m_Database);
    table.Open(dbOpenDynaset);
    for (int i = 0; !table.IsEOF(); table.MoveNext(), ++i) {
        table.Edit();
        table.m_Data.angelegt_am = DayOf(i, 2000);
        table.m_Data.geaendert_am = DayOf(i * 13 + 5, 2000);
        table.Update();
    }
    table.Close();
    transaction.Commit();
    return count / 2;
}

// One project with one work item of count sheets at stations in no
// particular order; the work item is the current one.
LONG SeedSheets(CDb& db, int count, LONG& work)
{
    korvalin::DbTransaction transaction(db.m_Database);
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = "Bundesstraße 3";
    Check(db.AddBaumassnahme(project), "project");
    CBauleistung item;
    item.Bauleistung_ID = -1;
    item.Baumassnahme_ID = project.Baumassnahme_ID;
    item.Name = "Deckschicht";
    item.PlusNotation = TRUE;
    item.Deckschicht_ID = 1;
    item.Binderschicht_ID = 1;
    Check(db.AddBauleistung(item), "work item");
    work = item.Bauleistung_ID;
    for (int i = 0; i < count; ++i) {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = work;
        sheet.LfdNr = SHORT(i + 1);
        sheet.Station_Anfang = float((i * 389) % count) * 0.1f;
        sheet.Station_Ende = sheet.Station_Anfang + float(i % 7 + 1) * 0.05f;
        sheet.Ort = i % 2 ? "Nordheim" : "Südstadt";
        sheet.aufgestellt_am = DayOf(i, 900);
        sheet.Bemerkungen = i % 5 ? "" : "Nachmessung";
        Check(db.AddAufmassblatt(sheet), "sheet");
    }
    transaction.Commit();
    return project.Baumassnahme_ID;
}

// The program started on a database of its own with one kind of content.
class Program {
public:
    Program(Content content, int count) : m_content(content), m_count(count)
    {
        static int started = 0;
        const std::string folder = g_scratch->File(("program" + std::to_string(++started) + "/").c_str());
        std::filesystem::create_directories(folder + "db");
        const std::string file = folder + "db/Korvalin.mdb";
        korvalin::CreateFreshDatabase(file.c_str(), "");
        LONG project = -1;
        LONG work = -1;
        {
            CDb db;
            Check(db.Open(file.c_str(), ""), "open");
            project = content == Content::Projects ? SeedProjects(db, count) : SeedSheets(db, count, work);
            db.Close();
        }
        AfxDeleteProfileSection("Last Selection");
        AfxWriteProfileInt("Last Selection", "BM_ID", int(project));
        AfxWriteProfileInt("Last Selection", "BL_ID", int(work));
        m_app = std::make_unique<BenchApp>();
        m_app->SetProgramFolder(folder.c_str());
        Check(m_app->InitInstance(), "start");
        auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        m_view = frame ? dynamic_cast<CViewAuswahl*>(frame->GetActiveView()) : nullptr;
        Check(m_view != nullptr, "selection view");
    }
    ~Program()
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Holds(Content content, int count) const { return m_content == content && m_count == count; }
    CViewAuswahl& View() const { return *m_view; }

private:
    Content m_content;
    int m_count;
    std::unique_ptr<BenchApp> m_app;
    CViewAuswahl* m_view = nullptr;
};

std::unique_ptr<Program> g_program;

CViewAuswahl& Started(Content content, int count)
{
    if (!g_program || !g_program->Holds(content, count)) {
        g_program.reset();
        g_program = std::make_unique<Program>(content, count);
    }
    return g_program->View();
}

// A click on the column's header, as the header reports it.
void ClickHeader(CListCtrl& list, int column)
{
    auto* tree = static_cast<QTreeWidget*>(list.GetQWidget());
    emit tree->header()->sectionClicked(column);
}

// Until the view has laid out and painted the rows.
void Show() { QCoreApplication::processEvents(); }

void Expect(benchmark::State& state, const CListCtrl& list, int rows)
{
    if (list.GetItemCount() != rows)
        state.SkipWithError("the list does not hold every row");
}

// What the view does after a project was edited: the project list filled
// again and the rest of the view after it; then a header click.
void BM_ProjectListFillAndSort(benchmark::State& state)
{
    const int count = int(state.range(0));
    CViewAuswahl& view = Started(Content::Projects, count);
    ListBM& list = view.GetProjectList();
    int round = 0;
    for (auto _ : state) {
        list.Fill();
        view.RefreshInfo();
        ClickHeader(list, ++round % 2 ? 1 : 2);
        Show();
    }
    Expect(state, list, count);
}
BENCHMARK(BM_ProjectListFillAndSort)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The two halves on their own, to see where the time goes.
void BM_ProjectListFill(benchmark::State& state)
{
    const int count = int(state.range(0));
    CViewAuswahl& view = Started(Content::Projects, count);
    ListBM& list = view.GetProjectList();
    for (auto _ : state) {
        list.Fill();
        view.RefreshInfo();
        Show();
    }
    Expect(state, list, count);
}
BENCHMARK(BM_ProjectListFill)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_ProjectListHeaderClick(benchmark::State& state)
{
    const int count = int(state.range(0));
    ListBM& list = Started(Content::Projects, count).GetProjectList();
    int round = 0;
    for (auto _ : state) {
        ClickHeader(list, ++round % 2 ? 1 : 2);
        Show();
    }
    Expect(state, list, count);
}
BENCHMARK(BM_ProjectListHeaderClick)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// What the view does when the work item changes: the sheet list filled;
// then a header click.
void BM_SheetListFillAndSort(benchmark::State& state)
{
    const int count = int(state.range(0));
    CViewAuswahl& view = Started(Content::Sheets, count);
    CListAufmassblaetter& list = view.GetSheetList();
    int round = 0;
    for (auto _ : state) {
        view.FillAufmassblaetter();
        ClickHeader(list, ++round % 2 ? 1 : 2);
        Show();
    }
    Expect(state, list, count);
}
BENCHMARK(BM_SheetListFillAndSort)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    korvalin::bench::ScratchFolder scratch;
    g_scratch = &scratch;
    const std::string home = scratch.File("home");
    korvalin::bench::UseHome(home);
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);
    QApplication qt(argc, argv);
    if (!korvalin::bench::StartProgramBench(argc, argv))
        return 1;
    AfxSetProfileRoot("Quellmark GmbH", "Korvalin");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_program.reset();
    return 0;
}

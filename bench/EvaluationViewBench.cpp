// The evaluation view's two hot paths: one screen (1400 x 900 pixels) of the
// long page of a 10 000-point work item repainted at a scroll position in
// its middle, and the export text of 100 000 rows. Targets: 50 ms per
// repaint, 1 s for the text.
#include "app/auswertung/AuswertungCsv.h"

#include "print/CDruck.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CBauleistung.h"

#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

void FillRows(CAuswertung& evaluation, CBauleistung& work, int rows)
{
    work.Deckschicht_ID = 1;
    for (int r = 0; r < rows; ++r) {
        auto* row = new CAuswertungszeile(&work);
        row->LfdNr.Format("%d", r + 1);
        row->Station.Format("%.3f", 0.01 * r);
        row->StationWert = 0.01 * r;
        row->LZA = r % 2 ? "re" : "li";
        row->SetWert(SPALTE_DS, 4.0 + 0.1 * (r % 7));
        row->Bemerkung = r % 10 == 0 ? "Riss; Abs. 3" : "";
        row->Hoehe1 = "101.25";
        evaluation.Zeilen.Add(row);
    }
    evaluation.ErsteZeile = 0;
    evaluation.LetzteZeile = rows - 1;
}

void BM_RepaintOneScreen(benchmark::State& state)
{
    CAuswertung evaluation;
    CBauleistung work;
    FillRows(evaluation, work, 10000);
    const int lines = 10000 + 35;
    QImage screen(1400, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.setClipRect(screen.rect());
        CDC dc(&painter);
        dc.SetMapMode(MM_LOMETRIC);
        // Scrolled to the middle of the page.
        dc.SetViewportOrg(0, -lines * 43 / 2 * 96 / 254);
        CDruck page(&dc, RECT{0, 0, 1850, -43 * lines}, lines, false);
        page.DrawEvaluationPage(&dc, &evaluation);
    }
}
BENCHMARK(BM_RepaintOneScreen)->Unit(benchmark::kMillisecond);

void BM_ExportText100000Rows(benchmark::State& state)
{
    CAuswertung evaluation;
    CBauleistung work;
    FillRows(evaluation, work, 100000);
    for (auto _ : state) {
        CString text = korvalin::CsvHeader(evaluation, work, ';');
        for (int r = 0; r < evaluation.GetZeilenCount(); ++r) {
            text += "\r\n";
            text += korvalin::CsvLine(korvalin::CsvRowFields(evaluation, r), ';', "\n");
        }
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ExportText100000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The grid window on sheets of the measurement view's shape (14 columns,
// 3 fixed rows, 1 fixed column, two merged headers, every cell filled):
// building a model of 100 000 rows (budget 1 s), painting one 1280 x 800
// screen of it and of a 1 000-row one (20 ms each), and scrolling to the
// last row with EnsureVisible and repainting (20 ms). Runs offscreen.
#include "platform/grid/CGridWnd.h"
#include "platform/grid/GridWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Fill gives a grid its content, and the benchmarks differ in what they time around it. The model
// benchmark fills a new grid that is never created as a window. The two paint benchmarks get a
// created and filled grid from Screen before their loops, so they time rendering into an image but
// not the fill. The main function sets up Qt before any benchmark runs, because the grids need an
// application object.
constexpr int kColumns = 14;
constexpr int kWidths[kColumns] = {30, 70, 70, 100, 100, 100, 100, 100, 70, 70, 70, 70, 70, 200};

void Fill(CGridWnd& grid, int rows)
{
    // Redraw stays off until the last line of the fill, so that the 1.4 million cell texts of 100
    // 000 rows are set without repainting in between.
    grid.SetRedraw(FALSE);
    grid.SetColumnCount(kColumns);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(3);
    grid.SetFixedColumnCount(1);
    for (int c = 0; c < kColumns; ++c)
        grid.SetColumnWidth(c, kWidths[c]);
    CStringArray lanes;
    lanes.Add("L");
    lanes.Add("R");
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // The text is "row,column": the last cell of 100 000 rows holds "99999,13".
            grid.SetItemText(r, c, CString(std::to_string(r) + "," + std::to_string(c)));
            grid.SetItemFormat(r, c, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        grid.SetCellCombo(r, 2, lanes);
        grid.SetItemState(r, 8, GVIS_READONLY);
        grid.SetItemBkColour(r, 8, RGB(220, 220, 190));
    }
    // Both merges lie in row 0, within the three fixed rows, and span five columns each: 3 to 7
    // and 8 to 12.
    grid.MergeCells(0, 3, 0, 7);
    grid.MergeCells(0, 8, 0, 12);
    grid.SetModified(FALSE);
    grid.SetRedraw(TRUE);
}

// A shown 1280 x 800 grid window of rows rows.
std::unique_ptr<CGridWnd> Screen(int rows)
{
    auto grid = std::make_unique<CGridWnd>();
    if (!grid->Create(RECT{0, 0, 1280, 800}, nullptr, 1235))
        std::abort();
    Fill(*grid, rows);
    return grid;
}

// The cast is unchecked and relies on the grid window's widget being a GridWidget.
GridWidget* WidgetOf(const CGridWnd& grid) { return static_cast<GridWidget*>(grid.GetQWidget()); }

void Paint(const CGridWnd& grid, QImage& image)
{
    // render draws at once into the image, so no event loop has to run.
    WidgetOf(grid)->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_BuildModel100k(benchmark::State& state)
{
    for (auto _ : state) {
        // The grid is local to the loop body, so its construction and destruction are timed along
        // with the fill.
        CGridWnd grid;
        Fill(grid, 100000);
        benchmark::DoNotOptimize(grid.GetItemText(99999, 13));
    }
}
BENCHMARK(BM_BuildModel100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaintScreen(benchmark::State& state)
{
    auto grid = Screen(int(state.range(0)));
    QImage image(WidgetOf(*grid)->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        Paint(*grid, image);
    // Read after the loop, this is the cell count of the last paint, which lets the runs with 1
    // 000 and 100 000 rows be compared.
    state.counters["cells"] = WidgetOf(*grid)->LastPaintedCells();
}
BENCHMARK(BM_PaintScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScrollToEndAndPaint(benchmark::State& state)
{
    auto grid = Screen(100000);
    QImage image(WidgetOf(*grid)->size(), QImage::Format_ARGB32_Premultiplied);
    // One paint before the loop keeps the cost of the first one out of the timing.
    Paint(*grid, image);
    for (auto _ : state) {
        // Back to the top each time; otherwise the last row would already be in view from the
        // second pass on and nothing would scroll. This reset is timed too.
        WidgetOf(*grid)->verticalScrollBar()->setValue(0);
        grid->EnsureVisible(grid->GetRowCount() - 1, 1);
        Paint(*grid, image);
    }
    state.counters["cells"] = WidgetOf(*grid)->LastPaintedCells();
}
BENCHMARK(BM_ScrollToEndAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when constructed. The 0 keeps a
    // value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

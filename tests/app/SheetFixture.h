// The program with one work item measured on two sheets, for the tests of
// the measurement-sheet view: lane scheme 7 "li ; re" (scheme 8 "li ; mi ;
// re" is there too), stations 0 to 0,5 km at
// 50 m; sheet A covers 0,000-0,100 with four measurements, sheet B
// 0,150-0,300 with two; point 5 (sheet B) has areas and a remark.
#pragma once

#include "app/sheet/CViewAufmass2.h"
#include "tests/app/AppFixture.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace korvalin::test {

struct SheetIds {
    LONG project = -1;
    LONG work = -1;
    LONG sheetA = -1;
    LONG sheetB = -1;
    SHORT scheme = -1;
};

// One stored measurement as the test reads it back.
struct StoredRow {
    float lfdNr;
    float station;
    std::string lane;
    float surface;
    bool operator==(const StoredRow&) const = default;
};

class SheetTest : public AppTest {
protected:
    // Seeds and starts the program on the work item; changes adapt the work item first.
    void StartOn(void (*adapt)(CBauleistung&) = nullptr);
    // The sheet view on the sheet (-1: a new one), as the selection view opens it.
    CViewAufmass2* OpenSheet(LONG sheetId);
    CViewAufmass2* Sheet() const;
    CVAGridCtrl& Grid() const { return Sheet()->GetGrid(); }
    std::string Cell(int row, int col) const { return Grid().GetItemText(row, col).Str(); }
    // Column 1 to 13 of a row, "|"-joined.
    std::string Row(int row) const;

    void AddMeasurement(LONG sheet, float lfdNr, float station, const char* lane, float surface);
    // The sheet's measurements in LfdNr order.
    std::vector<StoredRow> Stored(LONG sheet) const;

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
    void Type(const char* text);
    void ClickViewButton(int id);
    // Triggers the menu command through the frame's menu bar.
    void Menu(UINT id);

    SheetIds m_ids;
};

} // namespace korvalin::test

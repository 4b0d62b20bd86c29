// The evaluation reads no number text back per row and writes each shown
// number once: its rows, single-value lists and deduction table are counted
// (number texts read, numbers written) on a work item of n and of 10 n
// points, so a text that is formatted only to be read again, or a line of
// the table formatted though only the last one is shown, fails here.
#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAuswertung.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include "platform/core/WorkCount.h"

#include <gtest/gtest.h>

namespace {

struct Stage {
    long read = 0;
    long written = 0;
};

struct EvaluationWork {
    Stage rows;  // Berechne: rows, statistics, headings
    Stage lists; // BuildAbrechnungszeilen
    Stage table; // CAbzugTabelle::Berechne
    int rowCount = 0;
    int deductionRows = 0;
    int tableLines = 0;
};

Stage Take()
{
    Stage s{korvalin::work::Steps(korvalin::work::NumberRead), korvalin::work::Steps(korvalin::work::FixedWrite)};
    korvalin::work::ResetSteps();
    return s;
}

// Five layers, one point in three thin in every layer (so it is compensated
// and deducted), one in seven capped, one in eleven without a surface value
// (the fill rule replaces it), two in five on the station of the point before.
EvaluationWork Evaluate(int points)
{
    FakeAuswertungDaten daten;
    CBauleistung& b = daten.bauleistung;
    b.Bauleistung_ID = 7;
    b.Deckschicht_ID = 5;
    b.Soll_Deckschicht = 4.0f;
    b.Binderschicht_ID = 3;
    b.Soll_Abi1 = 6.0f;
    b.Tragschicht_ID = 3;
    b.Soll_Tragschicht = 10.0f;
    b.Tragschicht2_ID = 3;
    b.Soll_Tragschicht2 = 8.0f;
    b.Fundschicht_ID = 1;
    b.Soll_Fundschicht = 20.0f;
    b.m_ZTVA.ED_DE = 20;
    b.m_ZTVA.ED_TS = 20;
    b.m_ZTVA.ED_TDS = 20;
    b.SpAuswertung = SP_AUSWERTUNG_LSA;
    float station = 0.0f;
    for (int i = 0; i < points; ++i) {
        if (i % 5 >= 2)
            station += 0.02f;
        const float thin = i % 3 == 0 ? 0.7f : 1.0f;
        const float ds = i % 11 == 0 ? -1.0f : 4.3f * thin;
        CMesspunkt& p = daten.AddPunkt(float(i + 1), station, ds, 6.2f * thin, 10.4f * thin, 8.1f * thin, 20.5f);
        p.Gekappt = i % 7 == 0;
        Messpunkt_Data stored;
        stored.Flaeche_TS = stored.Flaeche_BS = stored.Flaeche_DS = 12.5f;
        stored.Flaeche_Decke = stored.Flaeche_Gesamt = stored.Flaeche_TS2 = 12.5f;
        daten.gespeichert[p.LfdNr] = stored;
    }

    EvaluationWork work;
    CAuswertung a;
    a.Init(&daten);
    korvalin::work::ResetSteps();
    a.Berechne();
    work.rows = Take();
    a.BuildAbrechnungszeilen();
    work.lists = Take();
    for (int i = 0; i < 6; ++i)
        a.Abzugsberechnung.Einzel[i] = TRUE;
    a.Abzugsberechnung.AEP_TS = 20.0f;
    a.Abzugsberechnung.AEP_TS2 = 18.0f;
    a.Abzugsberechnung.AEP_BS = 15.0f;
    a.Abzugsberechnung.AEP_DS = 12.0f;
    CAbzugTabelle tabelle;
    Take();
    tabelle.Berechne(a);
    work.table = Take();
    work.rowCount = a.GetZeilenCount();
    work.deductionRows = a.GetAbzugZeilenCount();
    for (int i = 0; i < 6; ++i)
        work.tableLines += a.CountAbzugZeilen(i);
    return work;
}

TEST(EvaluationWorkTest, NumbersAreReadOncePerEvaluationAndWrittenOncePerShownText)
{
    const EvaluationWork small = Evaluate(60);
    const EvaluationWork large = Evaluate(600);
    ASSERT_EQ(large.rowCount, 600);
    ASSERT_GT(large.deductionRows, 100);
    ASSERT_GT(large.tableLines, large.deductionRows);

    // Rows and statistics: the limits and targets once, nothing per row.
    EXPECT_EQ(large.rows.read, small.rows.read);
    // Every row writes its seven cells and (unless a ditto mark) its station
    // once; a capped or filled surface value, and the package columns after
    // a fill, once more: about 8 a row here, never a second pass over all.
    EXPECT_LE(large.rows.written - small.rows.written, 9L * (large.rowCount - small.rowCount));

    // Lists: the running number of each deducted point to find its stored areas.
    EXPECT_LE(large.lists.read - small.lists.read, long(large.deductionRows - small.deductionRows));

    // Table: the area of each line is read (it may have been edited); only
    // the last line of a layer and the sums are written (the texts of the
    // factors, targets and prices are kept from the first run).
    EXPECT_LE(large.table.read - small.table.read, long(large.tableLines - small.tableLines));
    EXPECT_LE(large.table.written, small.table.written);
}

} // namespace

// Deduction settings: defaults, the billing-index columns and the row copy.
#include "data/records/CAbzugsberechnung.h"

#include <gtest/gtest.h>

namespace {

TEST(CAbzugsberechnungTest, NewSettingsHaveNoWorkItemOneLayerCompensationAndNoCurrency)
{
    const CAbzugsberechnung r;
    EXPECT_EQ(r.Bauleistung_ID, -1);
    EXPECT_EQ(r.Ausgleich_nur1Schicht, 1);
    EXPECT_EQ(r.Teilflaeche_berechnen, 0);
    EXPECT_EQ(r.Waehrungs_ID, 255);
    EXPECT_EQ(r.EP_berechnen, 0);
    EXPECT_EQ(r.AEP_DS, 0.0f);
    EXPECT_EQ(r.Teilflaeche_DeckePlusTS, 0.0f);
    for (int i = 0; i < ABR_COUNT; ++i) {
        EXPECT_EQ(r.Mittel[i], 0);
        EXPECT_EQ(r.Einzel[i], 0);
        EXPECT_EQ(r.Anz[i], 0);
        EXPECT_TRUE(r.EinzelSummen[i].IsEmpty());
    }
}

// A new row differs from a new record, whose currency is 255 and not 0. The generic lambda lets
// one comparison with 0 serve columns of different types.
TEST(CAbzugsberechnungTest, NewRowIsAllZero)
{
    const Abzugsberechnung_Data row;
    bool allZero = true;
    row.ForEachColumn([&](const char*, korvalin::DaoType, const auto& value) {
        if (!(value == 0))
            allZero = false;
    });
    EXPECT_TRUE(allZero);
    EXPECT_EQ(row.Waehrungs_ID, 0);
}

TEST(CAbzugsberechnungTest, BillingIndexDecidesTheColumn)
{
    // Member pointers name the column that each billing index must reach. ABR_GESAMT has a null
    // entry for the mean because the row has no column for it.
    const struct {
        int index;
        BOOL Abzugsberechnung_Data::*mittel;
        BOOL Abzugsberechnung_Data::*einzel;
        SHORT Abzugsberechnung_Data::*anz;
    } cases[] = {
        {ABR_TS, &Abzugsberechnung_Data::Mittel_TS, &Abzugsberechnung_Data::Einzel_TS, &Abzugsberechnung_Data::Anz_TS},
        {ABR_BS, &Abzugsberechnung_Data::Mittel_BS, &Abzugsberechnung_Data::Einzel_BS, &Abzugsberechnung_Data::Anz_BS},
        {ABR_DS, &Abzugsberechnung_Data::Mittel_DS, &Abzugsberechnung_Data::Einzel_DS, &Abzugsberechnung_Data::Anz_DS},
        {ABR_DECKE, &Abzugsberechnung_Data::Mittel_Decke, &Abzugsberechnung_Data::Einzel_Decke,
         &Abzugsberechnung_Data::Anz_Decke},
        {ABR_GESAMT, nullptr, &Abzugsberechnung_Data::Einzel_Gesamt, &Abzugsberechnung_Data::Anz_Gesamt},
        {ABR_TS2, &Abzugsberechnung_Data::Mittel_TS2, &Abzugsberechnung_Data::Einzel_TS2,
         &Abzugsberechnung_Data::Anz_TS2},
    };
    for (const auto& c : cases) {
        CAbzugsberechnung record;
        // Set for ABR_GESAMT as well, where the 1 must leave no trace in the row.
        record.Mittel[c.index] = 1;
        record.Einzel[c.index] = 1;
        record.Anz[c.index] = 42;
        Abzugsberechnung_Data row;
        row.AssignFrom(record);
        // Starts from the all-zero row, so the three defaults of a new record that are not 0 have
        // to be filled in first. Comparing whole rows also catches a value that lands in a second,
        // wrong column.
        Abzugsberechnung_Data expected;
        expected.Waehrungs_ID = 255;
        expected.Bauleistung_ID = -1;
        expected.Ausgleich_nur1Schicht = 1;
        if (c.mittel)
            expected.*c.mittel = 1;
        expected.*c.einzel = 1;
        expected.*c.anz = 42;
        EXPECT_TRUE(row == expected) << c.index;
    }
}

// Fills the record with values that differ from the defaults or from their neighbours, so that a
// lost or swapped column shows. The floats run from 1.5 to 17.5 in steps of 1, all exact in
// binary, which makes comparing with == reliable. Mittel and Einzel are opposite at each index:
// index 1 has 1 and 0, index 2 has 0 and 1.
CAbzugsberechnung FilledRecord()
{
    CAbzugsberechnung r;
    r.Bauleistung_ID = 17;
    r.Ausgleich_nur1Schicht = 0;
    r.Teilflaeche_berechnen = 1;
    float* floats[] = {&r.AEP_TS,          &r.AEP_TS2,         &r.AEP_BS,          &r.AEP_DS,
                       &r.Flaeche_GesamtesLos, &r.Flaeche_TS,  &r.Flaeche_TS2,     &r.Flaeche_BS,
                       &r.Flaeche_DS,      &r.Flaeche_Decke,   &r.Teilflaeche_GesamtesLos,
                       &r.Teilflaeche_TS,  &r.Teilflaeche_TS2, &r.Teilflaeche_BS,  &r.Teilflaeche_DS,
                       &r.Teilflaeche_Decke, &r.Teilflaeche_DeckePlusTS};
    for (size_t i = 0; i < std::size(floats); ++i)
        *floats[i] = 1.5f + float(i);
    r.Waehrungs_ID = 3;
    for (int i = 0; i < ABR_COUNT; ++i) {
        r.Mittel[i] = i % 2;
        r.Einzel[i] = 1 - i % 2;
        r.Anz[i] = SHORT(10 + i);
    }
    r.EP_berechnen = 1;
    return r;
}

TEST(CAbzugsberechnungTest, RowRoundTripKeepsEveryStoredField)
{
    const CAbzugsberechnung original = FilledRecord();
    Abzugsberechnung_Data row;
    row.AssignFrom(original);
    // Compares the row with the record directly, so a field that AssignFrom left out fails here,
    // before the way back is tested.
    EXPECT_TRUE(row == original);
    CAbzugsberechnung back;
    back.SetAll(row);
    // The second row is made from the record that was read back. A field that SetAll skipped would
    // still hold its default in that record and make the two rows differ.
    Abzugsberechnung_Data again;
    again.AssignFrom(back);
    EXPECT_TRUE(again == row);
    EXPECT_EQ(back.Bauleistung_ID, 17);
    EXPECT_EQ(back.Teilflaeche_DeckePlusTS, original.Teilflaeche_DeckePlusTS);
    for (int i = 0; i < ABR_COUNT; ++i) {
        EXPECT_EQ(back.Einzel[i], original.Einzel[i]) << i;
        EXPECT_EQ(back.Anz[i], original.Anz[i]) << i;
        // The mean over all layers has no column, so it can't survive the trip and is left out of
        // the comparison.
        if (i != ABR_GESAMT) {
            EXPECT_EQ(back.Mittel[i], original.Mittel[i]) << i;
        }
    }
}

TEST(CAbzugsberechnungTest, MeanOfAllLayersIsNeitherStoredNorCompared)
{
    CAbzugsberechnung stored = FilledRecord();
    // Set explicitly, since FilledRecord derives the flag from whether the index is odd or even.
    // The other record gets the opposite value before SetAll, which must leave it at 0, and the
    // row still equals that record.
    stored.Mittel[ABR_GESAMT] = 1;
    Abzugsberechnung_Data row;
    row.AssignFrom(stored);
    CAbzugsberechnung other;
    other.Mittel[ABR_GESAMT] = 0;
    other.SetAll(row);
    EXPECT_EQ(other.Mittel[ABR_GESAMT], 0);
    EXPECT_TRUE(row == other);
    // The counter-check: flipping a mean that does have a column must make the comparison fail.
    other.Mittel[ABR_TS2] = !other.Mittel[ABR_TS2];
    EXPECT_FALSE(row == other);
}

TEST(CAbzugsberechnungTest, SumsAreCopiedButNotCompared)
{
    CAbzugsberechnung r = FilledRecord();
    // The sums are texts held by the record alone. Copying a record takes them along, but the row
    // below comes from a record without sums and still equals this one.
    r.EinzelSummen[5] = "1.234,50";
    const CAbzugsberechnung copy = r;
    EXPECT_EQ(copy.EinzelSummen[5], "1.234,50");
    Abzugsberechnung_Data row;
    row.AssignFrom(FilledRecord());
    EXPECT_TRUE(row == r);
}

} // namespace

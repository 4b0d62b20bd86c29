// Every text an evaluation produces for a set of generated work items (rows,
// station texts, column statistics, headings, the compensation, the single-
// value lists and the deduction table) compared with a stored listing, so a
// faster computation cannot change a single character. KORVALIN_WRITE_GOLDEN
// names a file to write the listing to instead of comparing.
#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A small deterministic generator, so the work items are the same on every run.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        // The unsigned state wraps at 32 bits by definition, so the sequence is the same on each
        // platform. The lowest 8 bits are dropped because they repeat after short periods in such
        // a generator. Other constants would change the whole stored listing.
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // n must be greater than zero. The result runs from 0 to n - 1.
    int Below(int n) { return int(Next() % uint32_t(n)); }
    // The factor runs from 0.70 to 1.29 in steps of 0.01. A target of 4.0 gives 2.80 to 5.16, so
    // values fall on both sides of the limits.
    float Thickness(float target) { return target * (0.7f + 0.01f * float(Below(60))); }

private:
    uint32_t m_state;
};

// The recipe for one work item. The seed fixes the random values, the other fields choose which
// special cases occur; rule is passed on as SpAuswertung.
struct Shape {
    const char* name;
    uint32_t seed;
    int points;
    bool descending;
    bool profil;
    bool plus;
    int rule;
    int dittoEvery; // every n-th point repeats the station before it; 0 none
    int objects;
    bool rautiefe;
};

// Listings are joined in this order, so adding, moving or changing an entry needs a new stored
// file. In "one station" each point after the first is a ditto point, since any i % 1 is 0.
const Shape kShapes[] = {
    {"plain", 1, 40, false, false, false, 0, 0, 0, false},
    {"ditto", 2, 60, false, false, true, 0, 3, 0, false},
    {"objects", 3, 80, false, false, false, 1, 4, 6, true},
    {"descending", 4, 50, true, false, false, 2, 2, 3, false},
    {"profile", 5, 45, false, true, false, 3, 5, 2, false},
    {"one station", 6, 30, false, false, false, 0, 1, 0, false},
};

// Builds the inputs from the shape alone. Each draw shifts all later ones, so adding, removing or
// reordering a call on random changes the rest of the work item and with it the stored listing.
void Fill(FakeAuswertungDaten& daten, const Shape& shape)
{
    Lcg random(shape.seed);
    CBauleistung& b = daten.bauleistung;
    b.Bauleistung_ID = 7;
    b.Name = shape.name;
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
    b.m_ZTVA.AD_KL_DE = 10;
    b.ProfilNr = shape.profil;
    b.PlusNotation = shape.plus;
    b.SpAuswertung = SHORT(shape.rule);
    b.SetAbsteigend(shape.descending);
    b.RautiefeOK = shape.rautiefe;
    b.Rautiefe = 1.5f;
    b.Station_Anfang = 0.0f;
    b.Station_Ende = float(shape.points) / 10.0f;

    float station = shape.descending ? float(shape.points) / 10.0f : 0.0f;
    for (int i = 0; i < shape.points; ++i) {
        const bool ditto = i > 0 && shape.dittoEvery > 0 && i % shape.dittoEvery == 0;
        // A ditto point draws no step and keeps the station; the others move on by 0.1 to 0.3,
        // downwards when descending.
        if (!ditto)
            station += (shape.descending ? -0.1f : 0.1f) * float(1 + random.Below(3));
        // Three of the twelve outcomes disturb a point: 0 makes the surface course not
        // determinable, 1 sets the second layer to 0.0, 2 makes the upper one not determinable.
        // The affected layer then skips its own draw.
        const int missing = random.Below(12);
        // Drawn one by one, last reading first: the order of a call's arguments is the compiler's choice.
        const float total = random.Thickness(20.0f);
        const float upper = missing == 2 ? -1.0f : random.Thickness(8.0f);
        const float middle = random.Thickness(10.0f);
        const float second = missing == 1 ? 0.0f : random.Thickness(6.0f);
        const float first = missing == 0 ? -1.0f : random.Thickness(4.0f);
        CMesspunkt& p = daten.AddPunkt(float(i + 1), station, first, second, middle, upper, total);
        p.Gekappt = random.Below(15) == 0;
        if (random.Below(7) == 0)
            p.Bemerkungen = "Bemerkung";
        // Areas from 10.00 to 22.25 in quarter steps.
        for (int k = 0; k < 6; ++k)
            p.Flaeche[k] = 10.0f + float(random.Below(50)) / 4.0f;
        // The stored partial areas repeat those of the point, filed under its running number. The
        // named fields follow the index order of Flaeche, with the second base course last at 5.
        Messpunkt_Data stored;
        stored.Bauleistung_ID = 7;
        stored.LfdNr = p.LfdNr;
        stored.Station = station;
        stored.Flaeche_TS = p.Flaeche[0];
        stored.Flaeche_BS = p.Flaeche[1];
        stored.Flaeche_DS = p.Flaeche[2];
        stored.Flaeche_Decke = p.Flaeche[3];
        stored.Flaeche_Gesamt = p.Flaeche[4];
        stored.Flaeche_TS2 = p.Flaeche[5];
        daten.gespeichert[p.LfdNr] = stored;
        // About one point in ten is followed by an extra one with a fractional number at the same
        // station. p is not used after this call, which may add to the container it refers to.
        if (random.Below(10) == 0)
            daten.AddPunkt(float(i + 1) + 0.5f, station, 4.0f);
    }
    for (int k = 0; k < shape.objects; ++k) {
        CBLObjekt o;
        o.Bauleistung_ID = 7;
        o.LfdNr = SHORT(k + 1);
        // Each object starts at the station of an existing point, so it always has a neighbour to
        // be listed with. punkte must not be empty here, or Below would divide by zero.
        const CMesspunkt& at = daten.punkte[size_t(random.Below(int(daten.punkte.size())))];
        o.Station_Anfang = at.Station;
        o.Station_Ende = at.Station + 0.2f;
        o.Name.Format("Objekt %d", k + 1);
        o.Messwerte_erfassen = k % 2;
        daten.objekte.push_back(o);
    }
}

void Dump(std::ostream& out, const char* label, const CAuswSpalte& s)
{
    out << label << '|' << s.EinzelGrenzwert << '|' << s.EinzelGrenzText1 << '|' << s.EinzelGrenzText2 << '|'
        << s.Solldicke << '|' << s.Abrechnungsdicke << '|' << s.MittelGrenzwert << '|' << s.Summe << '|'
        << s.Mittelwert << '|' << s.MittelGrenzText << '|' << s.GrenzwertFlags << '\n';
}

// Runs one work item through the whole evaluation, and the order matters: Berechne fills the
// columns, FuelleAusgleich writes billing thicknesses into them, BuildAbrechnungszeilen prepares
// the deduction rows and the table is computed last. Printing between the steps shows which one
// changed a text.
std::string Listing(const Shape& shape)
{
    FakeAuswertungDaten daten;
    Fill(daten, shape);
    CAuswertung a;
    a.Init(&daten);
    a.Berechne();
    std::ostringstream out;
    out << "== " << shape.name << '\n';
    out << a.Titel << '|' << a.BereichText << '|' << a.LaengeText << '|' << a.AnzahlMesspunkte << '|'
        << a.MinStationZeile << '|' << a.MaxStationZeile << '\n';
    for (int r = 0; r < a.GetZeilenCount(); ++r) {
        const CAuswertungszeile& z = a.GetZeile(r);
        out << r << '|' << z.LfdNr << '|' << z.Station << '|' << a.GetStationText(r) << '|' << a.FindStationRow(r)
            << '|' << z.Objekt << '|' << int(z.IstObjektzeile) << '|' << z.Bemerkung << '|' << z.LZA;
        // Each column prints its text and, after the colon, four flags in fixed order: below the
        // limit, missing, null, layer absent. This tells apart empty texts that have different
        // causes.
        for (int c = 0; c < SPALTEN_ANZAHL; ++c)
            out << '|' << z.Spalte[c] << ':' << z.UnterGrenzwert[c] << z.WertFehlt[c] << z.WertNull[c]
                << z.SchichtFehlt[c];
        out << '\n';
    }
    for (int c = 0; c < SPALTEN_ANZAHL; ++c)
        Dump(out, "Spalte", a.Spalten[c]);
    for (LONG n : a.Anzahl)
        out << n << ' ';
    out << '\n';

    CAusgleich ausgleich;
    a.FuelleAusgleich(ausgleich);
    for (const CAusgleichSchicht* s : {&ausgleich.Deckschicht, &ausgleich.Binderschicht, &ausgleich.Tragschicht1,
                                       &ausgleich.Tragschicht2, &ausgleich.Fundschicht})
        out << "Ausgleich|" << s->Solldicke << '|' << s->Istdicke << '|' << s->Minderdicke << '|' << s->Mehrdicke
            << '|' << s->Abrechnungsdicke << '\n';
    // The billing thicknesses were already printed with the columns above; they are printed again
    // because FuelleAusgleich has written to them since.
    for (int c = 0; c < SPALTEN_ANZAHL; ++c)
        out << a.Spalten[c].Abrechnungsdicke << ' ';
    out << '\n';

    a.BuildAbrechnungszeilen();
    for (int i = 0; i < 6; ++i) {
        for (int n = 0; n < a.CountAusgleichZeilen(i); ++n) {
            CString texts[7];
            // texts is filled by this call and read only in the next statement, so the result does
            // not depend on the order in which one expression is evaluated.
            out << "A" << i << '|' << a.GetAusgleichZeile(i, n, texts);
            for (const CString& t : texts)
                out << '|' << t;
            out << '\n';
        }
        for (int n = 0; n < a.CountAbzugZeilen(i); ++n) {
            // Set to zero first, so the listing never shows an uninitialised number.
            double value = 0;
            double area = 0;
            CString lfdNr;
            a.GetAbzugZeile(i, n, value, area, lfdNr);
            out << "Z" << i << '|' << lfdNr << '|' << value << '|' << area << '\n';
        }
        out << "M" << i << '|' << a.CountMesswerte(i) << '\n';
    }

    // The switches and prices have to be in place before tabelle.Berechne, which takes them from
    // the evaluation. With all six switched on, the table covers each layer.
    for (int i = 0; i < 6; ++i)
        a.Abzugsberechnung.Einzel[i] = TRUE;
    a.Abzugsberechnung.AEP_TS = 20.0f;
    a.Abzugsberechnung.AEP_TS2 = 18.0f;
    a.Abzugsberechnung.AEP_BS = 15.0f;
    a.Abzugsberechnung.AEP_DS = 12.0f;
    CAbzugTabelle tabelle;
    tabelle.Berechne(a);
    for (const CAbzugSchicht& s : tabelle.Schicht) {
        Dump(out, "Schicht", s.Spalte);
        out << s.Aktiv << '|' << s.Faktor << '|' << s.FaktorText << '\n';
    }
    for (const CAbzugZeile& z : tabelle.Zeile)
        out << "Abzug|" << z.LfdNr << '|' << z.SollText << '|' << z.EPText << '|' << z.FlaecheText << '|'
            << z.BetragText << '|' << z.Betrag << '|' << z.FaktorText << '|' << z.DifferenzText << '|' << z.Anzahl
            << '|' << z.Summe << '|' << int(z.Geklammert) << '|' << z.SummeText << '\n';
    return out.str();
}

TEST(EvaluationGoldenTest, EveryTextOfTheGeneratedWorkItemsStaysAsStored)
{
    std::string listing;
    for (const Shape& shape : kShapes)
        listing += Listing(shape);
    // The path starts from the source directory fixed at build time, so the test can be started
    // from any working directory.
    const std::string golden = std::string(KORVALIN_SOURCE_DIR) + "/tests/fixtures/evaluation/golden.txt";
    // With the variable set, the listing is written and the test is reported as skipped, so such a
    // run cannot be mistaken for a comparison that passed.
    if (const char* target = std::getenv("KORVALIN_WRITE_GOLDEN")) {
        std::ofstream(target, std::ios::binary) << listing;
        GTEST_SKIP() << "written to " << target;
    }
    // Binary mode here and when writing keeps line ends untouched, so the comparison is byte for
    // byte on each platform. The check below stops the test if the file cannot be opened, instead
    // of comparing with an empty text.
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(listing, stored.str());
}

} // namespace

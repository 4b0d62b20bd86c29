// The evaluation of a work item: rows per measuring point and object, the
// client "#" rule, the selection statistics, the compensation fill and the
// page arithmetic of printed row tables.
#include "evaluation/CAuswertung.h"

#include "evaluation/CAusgleich.h"
#include "evaluation/IAuswertungDaten.h"

#include "data/text/NumberText.h"

#include "platform/core/WorkCount.h"

#include <cmath>

namespace {

// Turns the measuring points and objects of a work item into rows and derives the column
// statistics from them. Berechne keeps a fixed order: the limit texts must stand in Spalten before
// BuildRows compares against them, and the rows must exist before SetRange sums them. SetRange can
// run again for another part of the rows without rebuilding them. FuelleAusgleich reads target and
// mean back from the column texts, runs the compensation and writes the billing thicknesses into
// the same columns. A station may be held as a ditto mark, so reading one can mean walking to a
// neighbouring row.
const char kDitto[] = "\"";
constexpr int kObjekteVorPunkt = 5;
constexpr int kZeilenProSeite = 49;

// Slot of Anzahl per column; column 2 has none.
const int kAnzahlSlot[SPALTEN_ANZAHL] = {0, 1, -1, 2, 3, 4, 5, 6};

// Layers of the compensation: type id, layer of the calculator, column.
struct AusgleichSchichtSpalte {
    // Member pointers let one loop in FuelleAusgleich test the work item's id and fill the
    // matching layer of the calculator.
    SHORT Bauleistung_Data::*id;
    CAusgleichSchicht CAusgleich::*schicht;
    int spalte;
};
const AusgleichSchichtSpalte kAusgleichSchichten[] = {
    {&Bauleistung_Data::Tragschicht_ID, &CAusgleich::Tragschicht1, SPALTE_TS1},
    {&Bauleistung_Data::Tragschicht2_ID, &CAusgleich::Tragschicht2, SPALTE_TS2},
    {&Bauleistung_Data::Binderschicht_ID, &CAusgleich::Binderschicht, SPALTE_BS},
    {&Bauleistung_Data::Fundschicht_ID, &CAusgleich::Fundschicht, SPALTE_FS},
    {&Bauleistung_Data::Deckschicht_ID, &CAusgleich::Deckschicht, SPALTE_DS},
};

// The raw value decides, not its text: 0.004 gives "0.00", while zero and negative values give an
// empty text.
CString PositiveFixed2(double value) { return value > 0 ? FormatFixedText(value, 2) : CString(); }

} // namespace

CAuswertung::CAuswertung() { Reset(); }

CAuswertung::~CAuswertung()
{
    ClearRows();
    ClearAbzugZeilen();
    ClearAusgleichZeilen();
}

// Leaves the rows and m_Bauleistung alone, so a caller who wants them gone must also call
// ClearRows.
void CAuswertung::Reset()
{
    AbrBer_ID = -1;
    Bindertyp = 0;
    Titel.Empty();
    BereichText.Empty();
    for (CAuswSpalte& spalte : Spalten)
        spalte.Clear();
    for (LONG& aktiv : SchichtAktiv)
        aktiv = 0;
    for (int i = 0; i < 6; ++i)
        Anzahl[i] = 0;
    ErsteZeile = 0;
    LetzteZeile = 0;
    MinStationZeile = 0;
    MaxStationZeile = 0;
}

void CAuswertung::ClearRows()
{
    // The list goes first because its pointers lead into the blocks freed on the next line.
    Zeilen.RemoveAll();
    m_zeilenBlocks.Clear();
}

// Reads the number again only when the text differs from the remembered one. The parsed flag is
// needed because a fresh memo holds an empty text, which would otherwise match an empty input
// before anything was read.
double CAuswertung::Parsed(ParsedText& memo, const CString& text)
{
    if (!memo.parsed || memo.text != text) {
        memo.text = text;
        memo.value = StrToDouble(text);
        memo.parsed = true;
    }
    return memo.value;
}

// Without a data source the work item already held is evaluated again, and since no points can be
// loaded the result has no rows.
void CAuswertung::Berechne()
{
    BindGateway();
    IAuswertungDaten* daten = Daten();
    Reset();
    // The rows point to m_Bauleistung, so they are dropped before the gateway overwrites it.
    ClearRows();
    if (daten != nullptr)
        daten->GetCurrentBauleistung(m_Bauleistung);
    Bindertyp = m_Bauleistung.GetBindertyp();
    // A profile number wins over the plus notation: 2 with a profile, else 0 with plus notation
    // and 1 without.
    StationsModus = m_Bauleistung.ProfilNr ? 2 : m_Bauleistung.PlusNotation ? 0 : 1;
    SetTitel();
    SetSollTexte();
    BerechneGrenzwerte();
    BuildRows();
    // With no rows the range is 0 to -1, which makes SetRange empty the sums and means.
    SetRange(0, GetZeilenCount() - 1);
    OrtText = m_Bauleistung.Auswertungsort;
    SetDatumText(m_Bauleistung.Auswertungsdatum);
}

// Walks the points once and puts the objects found before a point ahead of its own row. Objects
// are looked up only from a point, so a work item without points gets no rows, not even object
// rows.
void CAuswertung::BuildRows()
{
    CMesspunktArray points;
    BLObjektList objekte;
    if (IAuswertungDaten* daten = Daten()) {
        daten->LoadMesspunkte(m_Bauleistung.Bauleistung_ID, points);
        daten->ReloadObjekte(m_Bauleistung.Bauleistung_ID, objekte);
    }
    const BLObjektStationIndex objektAt(objekte);
    const CBauleistung& bl = m_Bauleistung;
    double limit[SPALTEN_ANZAHL];
    for (int c = 0; c < SPALTEN_ANZAHL; ++c)
        limit[c] = StrToDouble(Spalten[c].EinzelGrenzwert);
    float previousStation = -999999.0f;
    int cursor = -1;
    ClearRows();

    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const CMesspunkt& p = points[i];
        float ds = p.Dicke[0];
        // The texture depth is taken off a measured surface course only, a tenth of its figure:
        // 4.0 with a Rautiefe of 5 becomes 3.5. A result below zero is held at zero.
        if (bl.RautiefeOK && ds > 0) {
            ds -= bl.Rautiefe / 10.0f;
            if (ds < 0)
                ds = 0.0f;
        }

        CBLObjekt objekt;
        // Runs before the two skips below, so a point that gets no row of its own still brings out
        // its objects. One point brings out five at most.
        for (int k = 0; k < kObjekteVorPunkt && objektAt.FindNextStartingBefore(p.Station, cursor, objekt); ++k) {
            CAuswertungszeile* row = m_zeilenBlocks.Add(&m_Bauleistung);
            row->SetLfdNr(p.LfdNr);
            row->Objekt = objekt.Name;
            row->IstObjektzeile = 1;
            Zeilen.Add(row);
        }
        // A point at an object whose measurements are not to be recorded gets no measuring row and
        // so stays out of the statistics.
        if (objektAt.FindAtStation(p.Station, objekt) && !objekt.Messwerte_erfassen)
            continue;
        if (p.IsZwischenpunkt())
            continue;

        CAuswertungszeile* row = m_zeilenBlocks.Add(&m_Bauleistung);
        row->SetLfdNr(p.LfdNr);
        // Called only for points that get a row, so a ditto mark refers to a station that is
        // really in the table and not to a skipped point.
        row->Station = FormatDitto(p, StationsModus, previousStation, row->StationTextWert);
        row->StationWert = p.Station;
        row->SetLZA(p.LZA);
        row->Hoehe1 = p.Hoehen.FormatHoehe1();
        row->Hoehe2 = p.Hoehen.FormatHoehe2();
        row->Hoehe3 = p.Hoehen.FormatHoehe3();
        row->Hoehe4 = p.Hoehen.FormatHoehe4();
        row->Hoehe5 = p.Hoehen.FormatHoehe5();
        if (p.HasLageZurAchse())
            row->LageZurAchse.Format("%d", int(p.LageZurAchse));
        row->SetWert(SPALTE_FS, p.Dicke[4]);
        row->SetSchichtWert(SPALTE_TS2, bl.Tragschicht2_ID, p.Dicke[3], limit[SPALTE_TS2]);
        row->SetSchichtWert(SPALTE_TS1, bl.Tragschicht_ID, p.Dicke[2], limit[SPALTE_TS1]);
        row->SetSchichtWert(SPALTE_BS, bl.Binderschicht_ID, p.Dicke[1], limit[SPALTE_BS]);
        row->SetSchichtWert(SPALTE_DS, bl.Deckschicht_ID, ds, limit[SPALTE_DS]);
        // Comes after the normal setting of the same column so that the marked value is the one
        // that stays, and before the sums below are built.
        if (p.Gekappt)
            row->SetWertMarkiert(SPALTE_DS, ds);
        row->BerechneDecke(limit[SPALTE_DECKE]);
        row->BerechneGesamt();
        // BerechneGesamt is given no limit, so the flag of the total is set here once its value is
        // known.
        if (limit[SPALTE_GESAMT] > row->GetWert(SPALTE_GESAMT))
            row->UnterGrenzwert[SPALTE_GESAMT] = TRUE;
        row->Bemerkung = p.Bemerkungen;
        row->Aufmassblatt_ID = p.Aufmassblatt_ID;
        Zeilen.Add(row);
    }
    ApplyFehlwertRegel();
}

// Where too many values of a column are missing, the single-value limit takes their place. It
// needs the finished rows, and it must run before SetRange so that the means include the
// replacements.
void CAuswertung::ApplyFehlwertRegel()
{
    if (!m_Bauleistung.RuleVariantIs2() && !m_Bauleistung.RuleVariantIs3())
        return;
    const int rows = GetZeilenCount();
    // Nothing to replace, and no division by zero rows.
    if (rows == 0)
        return;
    int missing[SPALTEN_ANZAHL] = {};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < SPALTEN_ANZAHL; ++c)
            if (Zeilen[r]->WertFehlt[c])
                ++missing[c];
    bool affected[SPALTEN_ANZAHL] = {};
    double limit[SPALTEN_ANZAHL];
    for (int c = 0; c < SPALTEN_ANZAHL; ++c) {
        limit[c] = StrToDouble(Spalten[c].EinzelGrenzwert);
        // Works in tenths of a percent with whole numbers, so the bar lies near 5 percent. One
        // missing in 20 rows gives 1050 / 20 = 52 and counts; one in 21 gives exactly 50 and does
        // not. With none missing the result is at most 50, so such a column is not affected. The
        // row count includes object rows.
        affected[c] = (missing[c] * 1000 + 50) / rows > 50;
    }
    for (int r = 0; r < rows; ++r) {
        CAuswertungszeile& row = *Zeilen[r];
        bool replaced = false;
        for (int c = 0; c < SPALTEN_ANZAHL; ++c) {
            // The two package columns are not replaced themselves; they are computed again below
            // from the layers.
            if (c == SPALTE_DECKE || c == SPALTE_GESAMT || !affected[c] || !row.WertFehlt[c])
                continue;
            row.SetWertMarkiert(c, limit[c]);
            replaced = true;
        }
        if (replaced) {
            row.BerechneDecke(limit[SPALTE_DECKE]);
            row.BerechneGesamt();
        }
    }
}

// Walks from r until a station that is not a ditto mark: towards later rows with option 16, else
// towards earlier ones. Running off either end, or starting outside the rows, gives -1.
int CAuswertung::StationRow(int r) const
{
    const int rows = GetZeilenCount();
    const int step = m_Bauleistung.HasOption16() ? 1 : -1;
    for (int q = r; q >= 0 && q < rows; q += step) {
        korvalin::work::Step(korvalin::work::StationLookBack);
        if (Zeilen[q]->Station != kDitto)
            return q;
    }
    return -1;
}

CString CAuswertung::GetStationText(int r) const
{
    const int q = StationRow(r);
    return q >= 0 ? Zeilen[q]->Station : CString();
}

double CAuswertung::GetStationValue(int r) const
{
    const int q = StationRow(r);
    return q >= 0 ? Zeilen[q]->StationTextWert : 0.0;
}

// Notes the range as given but clamps it for counting and summing. The search for the extreme
// stations runs only when both ends are existing rows; otherwise the two station rows stay at the
// ends of the range.
void CAuswertung::SetRange(int from, int to)
{
    ErsteZeile = MinStationZeile = from;
    LetzteZeile = MaxStationZeile = to;
    const int rows = GetZeilenCount();
    const int first = from < 0 ? 0 : from;
    const int last = to >= rows ? rows - 1 : to;

    if (from >= 0 && from < rows && to >= 0 && to < rows) {
        double minimum = GetStationValue(from);
        double maximum = GetStationValue(to);
        // The station of each row of the range in one walk: a ditto row takes
        // the station of its neighbour on the side GetStationText looks to.
        std::vector<double> stations(size_t(to >= from ? to - from + 1 : 0));
        if (!stations.empty()) {
            const bool forward = m_Bauleistung.HasOption16();
            const int start = forward ? to : from;
            const int step = forward ? -1 : 1;
            // The starting row may itself be a ditto whose station lies outside the range, so its
            // value is looked up the long way once. From there the walk goes against the look-up
            // direction and has the neighbour's station at hand.
            double value = GetStationValue(start);
            for (int r = start; r >= from && r <= to; r += step) {
                korvalin::work::Step(korvalin::work::StationLookBack);
                const CAuswertungszeile& row = *Zeilen[r];
                if (row.Station != kDitto)
                    value = row.StationTextWert;
                stations[size_t(r - from)] = value;
            }
        }
        for (int r = from; r <= to; ++r) {
            const double s = stations[size_t(r - from)];
            // Strict comparison keeps the first row of the range for an equal minimum and, below,
            // the last row for an equal maximum.
            if (s < minimum) {
                minimum = s;
                MinStationZeile = r;
            }
            if (s > maximum) {
                maximum = s;
                MaxStationZeile = r;
            }
        }
    }

    // Every column's count and sum in one walk over the rows, each in row order.
    int counts[SPALTEN_ANZAHL] = {};
    double sums[SPALTEN_ANZAHL] = {};
    for (int r = first; r <= last; ++r) {
        const CAuswertungszeile& row = *Zeilen[r];
        for (int c = 0; c < SPALTEN_ANZAHL; ++c) {
            // The text decides whether there is a measurement, so an empty cell does not pull the
            // mean down as a zero.
            if (row.Spalte[c].IsEmpty())
                continue;
            ++counts[c];
            sums[c] += row.Wert[c];
        }
    }
    for (int c = 0; c < SPALTEN_ANZAHL; ++c) {
        const int k = counts[c];
        const double sum = sums[c];
        CAuswSpalte& spalte = Spalten[c];
        if (k > 0) {
            spalte.Summe = FormatFixedText(sum, 2);
            double mean = sum / k;
            const double below = mean - FormatFixedShown(spalte.Mittelwert, mean, 2);
            // A mean a hair below a half hundredth rounds up.
            if (below > 0.004999 && below < 0.005) {
                // For 3.1249995 the text reads 3.12 and the difference is 0.0049995, so the mean
                // is lifted to 3.1250995 and shows 3.13. At 3.124995 the difference is 0.004995
                // and 3.12 stays.
                mean += 0.0001;
                spalte.Mittelwert = FormatFixedText(mean, 2);
            }
        } else {
            spalte.Summe.Empty();
            spalte.Mittelwert.Empty();
        }
        if (kAnzahlSlot[c] >= 0)
            Anzahl[kAnzahlSlot[c]] = k;
    }

    SetBereichText();
    SetLaengeText();
    ZaehleMesspunkte();
}

// Needs the means from SetRange. Billing texts of layers that are not present are left as they
// were.
void CAuswertung::FuelleAusgleich(CAusgleich& ausgleich)
{
    ausgleich.Reset();
    const CBauleistung& bl = m_Bauleistung;
    for (const AusgleichSchichtSpalte& entry : kAusgleichSchichten) {
        if (bl.*entry.id == 0)
            continue;
        CAusgleichSchicht& schicht = ausgleich.*entry.schicht;
        // Target and mean come from the two-decimal texts, so the compensation works with the
        // figures the reader sees, not with the exact mean.
        schicht.Solldicke = StrToDouble(Spalten[entry.spalte].Solldicke);
        schicht.Istdicke = StrToDouble(Spalten[entry.spalte].Mittelwert);
        schicht.vorhanden = 1;
    }
    ausgleich.FaktorME = bl.GetFaktorVergueteterME();
    ausgleich.FaktorME_R = bl.GetFaktorVergueteterME_R();
    // Needs the targets and means filled above and comes before the load, which computes the
    // billing thicknesses or takes over stored ones.
    ausgleich.BerechneMehrMinder();
    ausgleich.LoadFromBauleistung(Daten());

    if (!bl.GetTragschicht1Name().IsEmpty())
        Spalten[SPALTE_TS1].Abrechnungsdicke = PositiveFixed2(ausgleich.Tragschicht1.Abrechnungsdicke);
    if (!bl.GetTragschicht2Name().IsEmpty())
        Spalten[SPALTE_TS2].Abrechnungsdicke = PositiveFixed2(ausgleich.Tragschicht2.Abrechnungsdicke);
    if (bl.Binderschicht_ID != 0)
        Spalten[SPALTE_BS].Abrechnungsdicke = PositiveFixed2(ausgleich.Binderschicht.Abrechnungsdicke);
    if (bl.Deckschicht_ID != 0)
        Spalten[SPALTE_DS].Abrechnungsdicke = PositiveFixed2(ausgleich.Deckschicht.Abrechnungsdicke);
    if (bl.Fundschicht_ID != 0)
        Spalten[SPALTE_FS].Abrechnungsdicke = PositiveFixed2(ausgleich.Fundschicht.Abrechnungsdicke);
    // Adds the formatted parts rather than the raw values, so the printed sum matches the printed
    // layers.
    if (bl.Soll_Abi1 + bl.Soll_Deckschicht > 0)
        Spalten[SPALTE_DECKE].Abrechnungsdicke = FormatFixedText(StrToDouble(Spalten[SPALTE_BS].Abrechnungsdicke) +
                                                           StrToDouble(Spalten[SPALTE_DS].Abrechnungsdicke),
                                                       2);
    // Binder and surface course enter through the Decke column alone and are not counted twice:
    // 10.25 + 0 + 12.12 gives 22.37. The FS column is not part of the total.
    const double gesamt = StrToDouble(Spalten[SPALTE_TS1].Abrechnungsdicke) +
                          StrToDouble(Spalten[SPALTE_TS2].Abrechnungsdicke) +
                          StrToDouble(Spalten[SPALTE_DECKE].Abrechnungsdicke);
    if (gesamt > 0)
        Spalten[SPALTE_GESAMT].Abrechnungsdicke = FormatFixedText(gesamt, 2);
}

// Unlike StationRow it looks only towards earlier rows, whatever the option, and hands back the
// given row when it finds no station.
int CAuswertung::FindStationRow(int row) const
{
    for (int r = row; r >= 0 && r < GetZeilenCount(); --r)
        if (Zeilen[r]->Station != kDitto)
            return r;
    return row;
}

// line is the running line number over all pages and pages the current page; both are carried from
// table to table. An empty table takes no space, not even for its head.
void CAuswertung::AddPageRows(int rows, int headRows, bool extraRow, int& line, int& pages)
{
    if (rows == 0)
        return;
    const auto nextPage = [&] {
        line += 1;
        pages += 1;
        line += headRows;
        if (extraRow)
            line += 1;
    };
    if (pages * kZeilenProSeite - line < headRows + 2) {
        line = pages * kZeilenProSeite + rows + headRows;
        if ((pages + 1) * kZeilenProSeite - line < 0)
            nextPage();
    } else {
        line += rows + headRows;
        while (pages * kZeilenProSeite - line <= 0)
            nextPage();
    }
    pages = (line - 1) / kZeilenProSeite + 1;
}

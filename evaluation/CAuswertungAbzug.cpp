// The single-value compensation at each measuring point, the compensation
// and deduction lists built from the evaluation rows, and the deduction
// set-ups and unit prices of the layers and packages.
#include "evaluation/CAuswertung.h"

#include "evaluation/CAbzugTabelle.h"
#include "evaluation/IAuswertungDaten.h"

#include "data/text/NumberText.h"

#include "platform/core/WorkCount.h"

namespace {

// Compares the layer values of each measuring row with the single-value limits, moves surplus from
// upper to lower layers at that point, and lists what was compensated and what remains for
// deduction. BuildAbrechnungszeilen drives this and needs the rows and limits of Berechne; the
// counting and reading methods then work on the two lists through indexes built on first use. The
// six billing indexes set the order of the arrays in a billing row, and this table ties them to
// the columns. The deduction set-ups also need the active flags raised here and the billing
// thicknesses of the mean compensation.
const int kIndexSpalte[6] = {SPALTE_TS1, SPALTE_BS, SPALTE_DS, SPALTE_DECKE, SPALTE_GESAMT, SPALTE_TS2};

struct Paar {
    int geber;
    int empfaenger;
    int slot;
};
constexpr Paar kPaare[] = {
    {ABR_DS, ABR_BS, UEBERTRAG_DS_BS},   {ABR_BS, ABR_TS2, UEBERTRAG_BS_TS2}, {ABR_TS2, ABR_TS, UEBERTRAG_TS2_TS1},
    {ABR_DS, ABR_TS2, UEBERTRAG_DS_TS2}, {ABR_DS, ABR_TS, UEBERTRAG_DS_TS1},  {ABR_BS, ABR_TS, UEBERTRAG_BS_TS1},
};

// The slot of each giver -> receiver pair; -1 where amounts are never moved.
struct PaarSlots {
    // Filled at compile time from kPaare, so a pair that is not listed there keeps -1 and
    // UebertrageZeile refuses it.
    int slot[6][6];
    constexpr PaarSlots() : slot()
    {
        for (auto& row : slot)
            for (int& s : row)
                s = -1;
        for (const Paar& p : kPaare)
            slot[p.geber][p.empfaenger] = p.slot;
    }
};
constexpr PaarSlots kPaarSlots;

struct Folge {
    int geber;
    int empfaenger;
    bool nurOhneEinSchicht;
};
// Neighbouring layers come first, then the pairs that skip a layer. Order matters because each
// move changes the values the next one reads. The entries marked true are dropped when
// compensation is restricted to one layer.
const Folge kFolgeLegacy[] = {
    {ABR_DS, ABR_BS, false}, {ABR_BS, ABR_TS2, false}, {ABR_TS2, ABR_TS, false},
    {ABR_DS, ABR_TS2, true}, {ABR_DS, ABR_TS, true},   {ABR_BS, ABR_TS, true},
};
// The surface course gives nothing here, and since it is the binder's only giver, the binder
// receives nothing either.
const Folge kFolge2026[] = {
    {ABR_BS, ABR_TS2, false},
    {ABR_TS2, ABR_TS, false},
    {ABR_BS, ABR_TS, true},
};

// Evaluation layer types: column, billing index (-1 none), 4.5 under the
// 2026 rules.
struct AbzugTyp {
    int spalte;
    int index;
    bool paket;
};
const AbzugTyp kAbzugTypen[] = {
    {SPALTE_TS1, ABR_TS, false},   {SPALTE_TS2, ABR_TS2, false},  {SPALTE_BS, ABR_BS, false},
    {SPALTE_DS, ABR_DS, false},    {SPALTE_FS, -1, false},        {SPALTE_DECKE, ABR_DECKE, true},
    {SPALTE_GESAMT, ABR_GESAMT, true},
};

// Table rows leave out type 4, which has no billing index.
const int kReiheTyp[] = {0, 1, 2, 3, 5, 6};
const int kDruckTyp[] = {4, 0, 1, 2, 3, 5, 6};

bool ValidIndex(int i) { return i >= 0 && i < 6; }

// Judges the rounded text, not the raw value, so a remainder of 0.0000002 left by float arithmetic
// gives an empty text instead of "0.00".
CString PositiveText(double value, int decimals)
{
    CString text = FormatFixedText(value, decimals);
    return StrToDouble(text) > 0 ? text : CString();
}

} // namespace

namespace {

// Per billing index, the positions of the rows whose flag is set, in list order.
void CollectFlaggedRows(const CAbrechnungszeilenListe& list, BYTE (CAbrechnungszeile::*flags)[6],
                        std::vector<int> (&rows)[6])
{
    // Stores positions in the list, not pointers. A row flagged for several indexes appears under
    // each of them.
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
        const CAbrechnungszeile& z = *list[k];
        for (int i = 0; i < 6; ++i)
            if ((z.*flags)[i])
                rows[i].push_back(int(k));
    }
}

} // namespace

// Built on demand and kept until a row is added or the list is cleared. A reference held across
// such a change would dangle.
const CAuswertung::AbzugIndex& CAuswertung::GetAbzugIndex() const
{
    if (!m_pAbzugIndex) {
        m_pAbzugIndex = std::make_unique<AbzugIndex>();
        CollectFlaggedRows(AbzugZeilen, &CAbrechnungszeile::UnterGrenzwert, m_pAbzugIndex->rows);
    }
    return *m_pAbzugIndex;
}

const CAuswertung::AusgleichIndex& CAuswertung::GetAusgleichIndex() const
{
    if (!m_pAusgleichIndex) {
        m_pAusgleichIndex = std::make_unique<AusgleichIndex>();
        CollectFlaggedRows(AusgleichZeilen, &CAbrechnungszeile::Ausgeglichen, m_pAusgleichIndex->rows);
    }
    return *m_pAusgleichIndex;
}

int AbrIndexToColumn(int index) { return ValidIndex(index) ? kIndexSpalte[index] : SPALTE_KEINE; }

// Rebuilds both lists from the rows. The active flags are only raised here and go back to zero in
// Reset, so after a change of work item Berechne has to run first.
void CAuswertung::BuildAbrechnungszeilen()
{
    ClearAbzugZeilen();
    ClearAusgleichZeilen();
    const CBauleistung& bl = m_Bauleistung;
    const bool oben = bl.Binderschicht_ID != 0 || bl.Deckschicht_ID != 0;
    if (bl.Tragschicht_ID != 0) {
        SchichtAktiv[ABR_TS] = 1;
        // The total counts as a package of its own only when a base layer and a layer above it are
        // both present.
        if (oben)
            SchichtAktiv[ABR_GESAMT] = 1;
    }
    if (bl.Tragschicht2_ID != 0) {
        SchichtAktiv[ABR_TS2] = 1;
        if (oben)
            SchichtAktiv[ABR_GESAMT] = 1;
    }
    if (bl.Binderschicht_ID != 0) {
        SchichtAktiv[ABR_BS] = 1;
        SchichtAktiv[ABR_DECKE] = 1;
    }
    if (bl.Deckschicht_ID != 0)
        SchichtAktiv[ABR_DS] = 1;

    IAuswertungDaten* daten = Daten();
    // Read once for the whole walk instead of parsing the limit texts for every point.
    const Grenzen grenzen = LeseGrenzen();
    // The nearest station before the row that is not a ditto mark.
    const CString* lastStation = nullptr;
    // One billing row reused for every point: its texts keep their buffers.
    CAbrechnungszeile z;
    for (int r = 0; r < GetZeilenCount(); ++r) {
        const CAuswertungszeile& row = *Zeilen[r];
        // Taken before the current row is looked at, so it means the nearest station above this
        // row. The pointers lead into the rows, which do not change during the walk.
        const CString* stationBefore = lastStation;
        if (row.Station != "\"")
            lastStation = &row.Station;
        if (row.IstObjektzeile)
            continue;
        z.Clear();
        for (int i = 0; i < 6; ++i)
            z.Wert[i] = row.Wert[kIndexSpalte[i]];
        z.ResetAusgleich();

        int first = -1;
        // A point with no active layer below its limit appears in neither list.
        if (!IsUnterGrenzwert(z, first, grenzen))
            continue;
        z.LfdNr = row.LfdNr;
        z.Station = row.Station;
        if (z.Station == "\"") {
            // A ditto mark makes sense only directly under the point it repeats. After deduction
            // row 12, point 13 keeps it; after row 10, or as the first entry, point 13 gets the
            // station written out.
            const bool folgt = GetAbzugZeilenCount() > 0 &&
                               StrToInt(z.LfdNr) == StrToInt(AbzugZeilen[GetAbzugZeilenCount() - 1]->LfdNr) + 1;
            if (!folgt && stationBefore != nullptr)
                z.Station = *stationBefore;
        }
        // Only these three can receive material. A row short in the surface course or a package
        // alone goes straight to the deduction.
        if (z.UnterGrenzwert[ABR_TS] || z.UnterGrenzwert[ABR_TS2] || z.UnterGrenzwert[ABR_BS]) {
            AusgleichZeile(z, grenzen);
            // Tests the changed values and rewrites the flags, so the deduction list shows the
            // layers still short. The row enters the compensation list either way, but its index
            // finds it only under layers that received something.
            const bool bleibt = IsUnterGrenzwert(z, first, grenzen);
            AddAusgleichZeile(z);
            if (!bleibt)
                continue;
        }
        Messpunkt_Data punkt;
        // The areas belong to the measuring point and are fetched by running number. Without a
        // source or a match the cleared record is used, and the row is still listed.
        if (daten == nullptr || !daten->GetMesspunkt(bl.Bauleistung_ID, float(StrToDouble(z.LfdNr)), punkt))
            punkt.Clear();
        // Must follow the order of the billing indexes, with TS2 last.
        const float flaechen[6] = {punkt.Flaeche_TS,   punkt.Flaeche_BS,     punkt.Flaeche_DS,
                                   punkt.Flaeche_Decke, punkt.Flaeche_Gesamt, punkt.Flaeche_TS2};
        for (int i = 0; i < 6; ++i)
            z.Teilflaeche[i] = FormatFixedText(flaechen[i], 2);
        AddAbzugZeile(z);
    }
}

CAuswertung::Grenzen CAuswertung::LeseGrenzen() const
{
    Grenzen grenzen;
    for (int i = 0; i < 6; ++i) {
        const int c = kIndexSpalte[i];
        grenzen.einzel[i] = Parsed(m_grenzwertZahl[c], Spalten[c].EinzelGrenzwert);
        // Measured values are held as float. Against a double limit, 3.6 stored as 3.5999999 would
        // count as below 3.6; with both sides as float the two are equal.
        grenzen.einzelFlag[i] = float(grenzen.einzel[i]);
        grenzen.soll[i] = Parsed(m_sollZahl[c], Spalten[c].Solldicke);
    }
    return grenzen;
}

bool CAuswertung::IsUnterGrenzwert(CAbrechnungszeile& zeile, int& first) const
{
    return IsUnterGrenzwert(zeile, first, LeseGrenzen());
}

// Sets the flags of the active layers and returns the lowest flagged index in first, or -1. A
// value of zero means no measurement and is not a shortfall.
bool CAuswertung::IsUnterGrenzwert(CAbrechnungszeile& zeile, int& first, const Grenzen& grenzen) const
{
    first = -1;
    for (int i = 0; i < 6; ++i) {
        // An inactive layer keeps the flag it came with, and that flag still counts below, so the
        // row must arrive cleared.
        if (SchichtAktiv[i])
            zeile.UnterGrenzwert[i] = zeile.Wert[i] > 0 && zeile.Wert[i] < grenzen.einzelFlag[i];
        if (zeile.UnterGrenzwert[i] && first < 0)
            first = i;
    }
    return first >= 0;
}

void CAuswertung::AusgleichZeile(CAbrechnungszeile& zeile) const { AusgleichZeile(zeile, LeseGrenzen()); }

// Works on the row in place: values, moved amounts and receiver flags change together. Earlier
// moves are reset first, so the amounts describe this run alone.
void CAuswertung::AusgleichZeile(CAbrechnungszeile& zeile, const Grenzen& grenzen) const
{
    zeile.ResetAusgleich();
    const bool one = m_Bauleistung.Ausgleich_nur1Schicht != 0;
    // Generic because the two sequences are arrays of different length.
    const auto run = [&](const auto& folge) {
        for (const Folge& f : folge)
            if (!f.nurOhneEinSchicht || !one)
                UebertrageZeile(zeile, f.geber, f.empfaenger, grenzen);
    };
    if (IsZtva2026())
        run(kFolge2026);
    else
        run(kFolgeLegacy);
}

void CAuswertung::UebertrageZeile(CAbrechnungszeile& zeile, int geber, int empfaenger) const
{
    UebertrageZeile(zeile, geber, empfaenger, LeseGrenzen());
}

// Does nothing for an unlisted pair, an inactive layer or a missing value on either side. The
// index check has to precede the table look-up, which would otherwise read out of bounds.
void CAuswertung::UebertrageZeile(CAbrechnungszeile& zeile, int geber, int empfaenger, const Grenzen& grenzen) const
{
    const int slot = ValidIndex(geber) && ValidIndex(empfaenger) ? kPaarSlots.slot[geber][empfaenger] : -1;
    if (slot < 0)
        return;
    if (zeile.Wert[geber] <= 0 || zeile.Wert[empfaenger] <= 0)
        return;
    // The two sides use different measures: the giver may go down to its target, the receiver is
    // lifted only to its single-value limit.
    const double surplus = zeile.Wert[geber] - grenzen.soll[geber];
    const double gap = zeile.Wert[empfaenger] - grenzen.einzel[empfaenger];
    if (!SchichtAktiv[empfaenger] || !(gap < 0) || !SchichtAktiv[geber] || !(surplus > 0))
        return;
    // The smaller of surplus and gap is moved. A giver at 4.6 with target 4.0 and a receiver at
    // 6.9 with limit 7.2 move 0.3, giving 4.3 and 7.2. With a surplus of only 0.2 the receiver
    // stops at 7.1 and remains short.
    const float x = float(surplus > -gap ? -gap : surplus);
    zeile.Uebertrag[slot] = x;
    zeile.Ausgeglichen[empfaenger] = 1;
    zeile.Wert[geber] -= x;
    zeile.Wert[empfaenger] += x;
    // Without rounding, float noise could leave a receiver just under the limit it was filled to,
    // and the next test would list it for deduction.
    Runde2Float(zeile.Wert[geber]);
    Runde2Float(zeile.Wert[empfaenger]);
}

void CAuswertung::AddAusgleichZeile(const CAbrechnungszeile& zeile)
{
    m_pAusgleichIndex.reset();
    // The list points to a copy in the blocks, because BuildAbrechnungszeilen reuses its one row
    // for the next point.
    AusgleichZeilen.Add(m_ausgleichBlocks.Add(zeile));
}

void CAuswertung::AddAbzugZeile(const CAbrechnungszeile& zeile)
{
    m_pAbzugIndex.reset();
    AbzugZeilen.Add(m_abzugBlocks.Add(zeile));
}

void CAuswertung::ClearAusgleichZeilen()
{
    // Index and pointers go before the blocks that hold the rows.
    m_pAusgleichIndex.reset();
    AusgleichZeilen.RemoveAll();
    m_ausgleichBlocks.Clear();
}

void CAuswertung::ClearAbzugZeilen()
{
    m_pAbzugIndex.reset();
    AbzugZeilen.RemoveAll();
    m_abzugBlocks.Clear();
}

int CAuswertung::CountAusgleichZeilen(int i) const
{
    return ValidIndex(i) ? int(GetAusgleichIndex().rows[i].size()) : 0;
}

int CAuswertung::CountAbzugZeilen(int i) const
{
    return ValidIndex(i) ? int(GetAbzugIndex().rows[i].size()) : 0;
}

// n counts from 1 among the rows short in layer i, not through the whole list. Outside the range
// the results stay at zero and empty.
void CAuswertung::GetAbzugZeile(int i, int n, double& value, double& area, CString& lfdNr) const
{
    value = 0.0;
    area = 0.0;
    lfdNr.Empty();
    if (!ValidIndex(i) || n < 1 || n > CountAbzugZeilen(i))
        return;
    const CAbrechnungszeile& z = *AbzugZeilen[GetAbzugIndex().rows[i][n - 1]];
    value = z.Wert[i];
    // Widening a float brings its error along, such as 3.5999999 for 3.6; rounding removes it.
    Runde2Double(value);
    area = StrToDouble(z.Teilflaeche[i]);
    lfdNr = z.LfdNr;
}

// Looks up by the exact text of the running number. When nothing is found it returns false with
// both values at zero.
bool CAuswertung::FindAbzugWert(int i, const CString& lfdNr, double& value, double& area) const
{
    value = 0.0;
    area = 0.0;
    if (!ValidIndex(i))
        return false;
    const AbzugIndex& index = GetAbzugIndex();
    if (!index.byLfdNrBuilt) {
        // Filled for all six indexes at once, through the member because the reference above is
        // const. emplace ignores a number already present, so the first row wins for a duplicate.
        for (int b = 0; b < 6; ++b)
            for (int k : index.rows[b])
                m_pAbzugIndex->byLfdNr[b].emplace(AbzugZeilen[k]->LfdNr.Str(), k);
        m_pAbzugIndex->byLfdNrBuilt = true;
    }
    const auto& byLfdNr = index.byLfdNr[i];
    const auto it = byLfdNr.find(lfdNr.Str());
    if (it == byLfdNr.end())
        return false;
    const CAbrechnungszeile& z = *AbzugZeilen[it->second];
    value = z.Wert[i];
    Runde2Double(value);
    area = StrToDouble(z.Teilflaeche[i]);
    return true;
}

// Fills number, value before, amounts from TS2, BS and DS, value after and remaining shortfall, in
// that order. Amounts that are zero stay empty. It returns TRUE even when there is no such row.
BOOL CAuswertung::GetAusgleichZeile(int i, int n, CString texts[7]) const
{
    ClearTexte7(texts);
    // TS, TS2 and BS are the only receivers, so whatever is not one of the first two takes the
    // binder's limit.
    const int limitSpalte = i == ABR_TS ? SPALTE_TS1 : i == ABR_TS2 ? SPALTE_TS2 : SPALTE_BS;
    const double limit = StrToDouble(Spalten[limitSpalte].EinzelGrenzwert);
    double before = 0.0;
    double after = 0.0;
    double fromTs2 = 0.0;
    double fromBs = 0.0;
    double fromDs = 0.0;
    const std::vector<int>* rows = ValidIndex(i) ? &GetAusgleichIndex().rows[i] : nullptr;
    if (rows && n >= 1 && n <= int(rows->size())) {
        korvalin::work::Step(korvalin::work::AusgleichRowLook);
        const CAbrechnungszeile& z = *AusgleichZeilen[(*rows)[size_t(n - 1)]];
        texts[0] = z.LfdNr;
        before = z.WertVorAusgleich[i];
        after = z.Wert[i];
        if (i == ABR_TS) {
            fromTs2 = z.Uebertrag[UEBERTRAG_TS2_TS1];
            fromBs = z.Uebertrag[UEBERTRAG_BS_TS1];
            fromDs = z.Uebertrag[UEBERTRAG_DS_TS1];
        } else if (i == ABR_TS2) {
            fromBs = z.Uebertrag[UEBERTRAG_BS_TS2];
            fromDs = z.Uebertrag[UEBERTRAG_DS_TS2];
        } else if (i == ABR_BS) {
            fromDs = z.Uebertrag[UEBERTRAG_DS_BS];
        }
    }
    texts[1] = FormatFixedText(before, 1);
    if (fromTs2 > 0)
        texts[2] = FormatFixedText(fromTs2, 1);
    if (fromBs > 0)
        texts[3] = FormatFixedText(fromBs, 1);
    if (fromDs > 0)
        texts[4] = FormatFixedText(fromDs, 1);
    texts[5] = FormatFixedText(after, 1);
    // With limit 7.2 and 6.7 after compensation this shows 0.50; a layer filled up to its limit
    // shows nothing.
    texts[6] = PositiveText(limit - after, 2);
    return TRUE;
}

int CAuswertung::CountMesswerte(int i) const
{
    if (!ValidIndex(i))
        return 0;
    const int c = kIndexSpalte[i];
    int n = 0;
    for (int r = 0; r < GetZeilenCount(); ++r) {
        const CAuswertungszeile& row = *Zeilen[r];
        if (row.IstObjektzeile)
            continue;
        // For the binder a value in either of two columns counts, and a row with both still counts
        // once.
        if (!row.Spalte[c].IsEmpty() || (i == ABR_BS && !row.Spalte[SPALTE_LEER].IsEmpty()))
            ++n;
    }
    return n;
}

double CAuswertung::GetEinheitspreis(int i) const
{
    // Listed in the order of the billing indexes, with TS2 last.
    const CString* texts[6] = {&EinheitsPreise.EP_TS, &EinheitsPreise.EP_BS,      &EinheitsPreise.EP_DS,
                               &EinheitsPreise.EP_Decke, &EinheitsPreise.EP_DeckeTS, &EinheitsPreise.EP_TS2};
    return ValidIndex(i) ? StrToDouble(*texts[i]) : 0.0;
}

// Fills the set-up and, as a side effect, rewrites or empties the unit price of the layer in
// EinheitsPreise. The billing thickness must already be in the column.
void CAuswertung::SetAbzugSchicht(int schichtTyp, CAbzugSchicht& schicht)
{
    const bool known = schichtTyp >= 0 && schichtTyp < int(std::size(kAbzugTypen));
    schicht.Faktor = 3.75;
    if (known && kAbzugTypen[schichtTyp].paket && IsZtva2026())
        schicht.Faktor = 4.5;
    schicht.FaktorText = FormatFixedText(schicht.Faktor, 2);
    if (!known) {
        schicht.Clear();
        return;
    }
    const AbzugTyp& typ = kAbzugTypen[schichtTyp];
    schicht.Spalte = Spalten[typ.spalte];
    // A type without a billing index is always inactive.
    schicht.Aktiv = typ.index >= 0 ? SchichtAktiv[typ.index] : 0;

    const double sd = StrToDouble(schicht.Spalte.Solldicke);
    // The target is the divisor below; without one the unit price keeps its old text.
    if (!(sd > 0))
        return;
    const CAbzugsberechnung& s = Abzugsberechnung;
    struct Preis {
        CString CEinheitsPreisDaten::*ep;
        float aep;
    };
    // Indexed by layer type, so the first four entries must keep the order of kAbzugTypen.
    const Preis preise[4] = {
        {&CEinheitsPreisDaten::EP_TS, s.AEP_TS},
        {&CEinheitsPreisDaten::EP_TS2, s.AEP_TS2},
        {&CEinheitsPreisDaten::EP_BS, s.AEP_BS},
        {&CEinheitsPreisDaten::EP_DS, s.AEP_DS},
    };
    if (schichtTyp <= 3) {
        CString& ep = EinheitsPreise.*preise[schichtTyp].ep;
        // Emptied first, so an inactive layer or a missing contract price leaves no old price
        // behind. Otherwise the price shrinks with the billed thickness: 9.5 of 10 at 20.00 gives
        // 19.00.
        ep.Empty();
        if (schicht.Aktiv && preise[schichtTyp].aep != 0)
            ep = FormatFixedText(StrToDouble(schicht.Spalte.Abrechnungsdicke) / sd * preise[schichtTyp].aep, 2);
    } else if (schichtTyp == 5 && !schicht.Aktiv) {
        // Package prices are not computed here, only removed when the package is inactive.
        EinheitsPreise.EP_Decke.Empty();
    } else if (schichtTyp == 6 && !schicht.Aktiv) {
        EinheitsPreise.EP_DeckeTS.Empty();
    }
}

void CAuswertung::SetAbzugSchichtByReihe(int reihe, CAbzugSchicht& schicht)
{
    const bool known = reihe >= 0 && reihe < int(std::size(kReiheTyp));
    // An unknown table row falls back to type 0, the TS1 layer, rather than to an empty set-up.
    SetAbzugSchicht(known ? kReiheTyp[reihe] : 0, schicht);
}

void CAuswertung::SetAbzugSchichtByDruckTyp(int druckTyp, CAbzugSchicht& schicht)
{
    const bool known = druckTyp >= 0 && druckTyp < int(std::size(kDruckTyp));
    // The print order puts type 4 first and shifts the others by one, so print type 1 is layer
    // type 0. Unknown values also end at type 0.
    SetAbzugSchicht(known ? kDruckTyp[druckTyp] : 0, schicht);
}

// Legacy and 2026 compensation orders with their caps and remark lines.
#include "evaluation/CAusgleich.h"

#include "evaluation/IAuswertungDaten.h"
#include "evaluation/CDbAuswertungDaten.h"

#include "data/text/NumberText.h"

namespace {

// Shortfall below the target (none without a measured thickness) or surplus above it.
void MehrMinder(double soll, double ist, double& minder, double& mehr)
{
    // At most one of the two ends above 0, so in a run of transfers a layer either gives or takes.
    // Soll 4.0 and ist 3.5 give minder 0.5; ist 4.3 gives mehr 0.3.
    minder = 0.0;
    mehr = 0.0;
    if (soll > ist) {
        if (ist > 0)
            minder = soll - ist;
    } else {
        mehr = ist - soll;
    }
}

enum : int {
    CODE_TS1 = 0,
    CODE_BS = 1,
    CODE_DS = 3,
    CODE_TS2 = 6,
    CODE_FS = 7,
};

struct Transfer {
    int geber;
    int empfaenger;
};

// 2026 rules: the surface course never gives.
const Transfer k2026Direkt[] = {{CODE_BS, CODE_TS2}, {CODE_TS2, CODE_TS1}};
// Runs after the direct pairs, so Tragschicht 1 gets only what the Binderschicht has left after
// serving Tragschicht 2.
const Transfer k2026Weiter[] = {{CODE_BS, CODE_TS1}};

} // namespace

void CAusgleichSchicht::Clear()
{
    Solldicke = 0.0;
    Istdicke = 0.0;
    Minderdicke = 0.0;
    Mehrdicke = 0.0;
    Abrechnungsdicke = 0.0;
    vorhanden = 0;
    geaendert = 0;
}

// Billing starts from the measured thickness. Minderdicke and Mehrdicke are kept, as the transfers
// still need them.
void CAusgleichSchicht::ResetAbrechnung()
{
    Abrechnungsdicke = Istdicke;
    geaendert = 0;
}

void CAusgleichSchicht::BerechneMehrMinder() { MehrMinder(Solldicke, Istdicke, Minderdicke, Mehrdicke); }

double CAusgleichSchicht::GetRestMinderdicke() const
{
    if (Minderdicke <= 0)
        return 0.0;
    // What was received shows as billing above measured thickness: a shortfall of 0.5 with 0.3
    // received leaves 0.2.
    return Minderdicke - (Abrechnungsdicke - Istdicke);
}

double CAusgleichSchicht::GetRestMehrdicke() const
{
    if (Mehrdicke <= 0)
        return 0.0;
    // The mirror case: a surplus of 0.8 with 0.3 given away leaves 0.5.
    return Mehrdicke - (Istdicke - Abrechnungsdicke);
}

void CAusgleichZusatz::BerechneMehrMinder() { MehrMinder(Solldicke, Istdicke, Minderdicke, Mehrdicke); }

CAusgleich::CAusgleich() { Reset(); }

void CAusgleich::Reset()
{
    Deckschicht.Clear();
    Binderschicht.Clear();
    Tragschicht1.Clear();
    Tragschicht2.Clear();
    Fundschicht.Clear();
    OB2.Clear();
    OB1.Clear();
    NameOB2.Empty();
    NameOB1.Empty();
    ClearBemerkungen();
    Ort.Empty();
    Datum = 0;
    // With factors of 1.0 the factor caps equal the target, so no surplus is paid.
    FaktorME = 1.0;
    FaktorME_R = 1.0;
}

// Must run once target and measured thicknesses are set and before Berechne, which reads the
// differences but does not compute them.
void CAusgleich::BerechneMehrMinder()
{
    Deckschicht.BerechneMehrMinder();
    Binderschicht.BerechneMehrMinder();
    Tragschicht1.BerechneMehrMinder();
    Tragschicht2.BerechneMehrMinder();
    Fundschicht.BerechneMehrMinder();
    OB2.BerechneMehrMinder();
    OB1.BerechneMehrMinder();
}

void CAusgleich::LoadFromBauleistung(IAuswertungDaten* source)
{
    if (source == nullptr)
        source = korvalin::GetGatewayDaten();
    CBauleistung current;
    // Without a source or a current work item everything stays as it was.
    if (source == nullptr || !source->GetCurrentBauleistung(current))
        return;
    LoadFromBauleistung(current);
}

void CAusgleich::LoadFromBauleistung(const CBauleistung& current)
{
    Bauleistung = current;
    // Applied to the copy before the branch below and Berechne read it.
    Bauleistung.ApplyLSARule();
    if (Bauleistung.autom_Berechnung) {
        Berechne();
    } else {
        // Stored results replace the calculation: no transfers, no caps, no new remarks. The five
        // layers get only their billing thickness here, while OB2 and OB1 also get target and
        // measured thickness.
        Deckschicht.Abrechnungsdicke = Bauleistung.AD_Deckschicht;
        Binderschicht.Abrechnungsdicke = Bauleistung.AD_Abi1;
        Tragschicht1.Abrechnungsdicke = Bauleistung.AD_Tragschicht;
        Tragschicht2.Abrechnungsdicke = Bauleistung.AD_Tragschicht2;
        Fundschicht.Abrechnungsdicke = Bauleistung.AD_Fundchicht;
        OB2.Solldicke = Bauleistung.Soll_OB2;
        OB2.Istdicke = Bauleistung.Ist_OB2;
        OB2.Abrechnungsdicke = Bauleistung.AD_OB2;
        OB1.Solldicke = Bauleistung.Soll_OB1;
        OB1.Istdicke = Bauleistung.Ist_OB1;
        OB1.Abrechnungsdicke = Bauleistung.AD_OB1;
        NameOB2 = Bauleistung.Name_OB2;
        NameOB1 = Bauleistung.Name_OB1;
        for (int i = 0; i < AUSGLEICH_BEMERKUNGEN; ++i)
            Bemerkung[i] = Bauleistung.*Bauleistung_Data::kADBemerk[i];
    }
    Ort = Bauleistung.AD_Ort;
    Datum = Bauleistung.AD_Datum;
}

void CAusgleich::Berechne()
{
    if (Bauleistung.GetZtvaFlagBit0()) {
        Berechne2026();
        return;
    }
    const bool one = Bauleistung.Ausgleich_nur1Schicht != 0;
    // Starts again from the measured thicknesses, so a repeated run does not add transfers twice.
    ResetAbrechnung();

    // These flags mark pairs already served as nearest neighbours because a layer between them is
    // absent; the longer steps below then skip them.
    bool dsToTs2 = false;
    bool dsToTs1 = false;
    bool bsToTs1 = false;
    if (Binderschicht.vorhanden) {
        Uebertrage(CODE_DS, CODE_BS);
    } else if (Tragschicht2.vorhanden) {
        Uebertrage(CODE_DS, CODE_TS2);
        dsToTs2 = true;
    } else {
        Uebertrage(CODE_DS, CODE_TS1);
        dsToTs1 = true;
    }
    if (Tragschicht2.vorhanden) {
        Uebertrage(CODE_BS, CODE_TS2);
    } else {
        Uebertrage(CODE_BS, CODE_TS1);
        bsToTs1 = true;
    }
    Uebertrage(CODE_TS2, CODE_TS1);
    // Transfers past a present layer come after all nearest ones. If the Deckschicht has 0.8 too
    // much, the Binderschicht lacks 0.3 and Tragschicht 1 lacks 0.4, the first step moves 0.3 and
    // the last one 0.4; with one set, Tragschicht 1 keeps its shortfall.
    if (!one) {
        if (!dsToTs2)
            Uebertrage(CODE_DS, CODE_TS2);
        if (!bsToTs1)
            Uebertrage(CODE_BS, CODE_TS1);
        if (!dsToTs1)
            Uebertrage(CODE_DS, CODE_TS1);
    }

    // Capping follows the transfers, so a surplus fills shortfalls before the rest is cut.
    // FaktorME applies just to the uppermost present course; those below it, and Tragschicht 1 in
    // any case, are capped at their target.
    const bool ds = Deckschicht.vorhanden != 0;
    const bool bs = Binderschicht.vorhanden != 0;
    if (ds)
        KappeLegacy(Deckschicht, "Deckschicht: ", Deckschicht.Solldicke * FaktorME, true);
    if (bs)
        KappeLegacy(Binderschicht, "Binderschicht: ",
                    ds ? Binderschicht.Solldicke : Binderschicht.Solldicke * FaktorME, false);
    if (Tragschicht2.vorhanden)
        KappeLegacy(Tragschicht2, "Tragschicht 2: ",
                    ds || bs ? Tragschicht2.Solldicke : Tragschicht2.Solldicke * FaktorME, false);
    if (Tragschicht1.vorhanden)
        KappeLegacy(Tragschicht1, "Tragschicht 1: ", Tragschicht1.Solldicke, false);
}

void CAusgleich::KappeLegacy(CAusgleichSchicht& schicht, const char* prefix, double cap, bool paidRemark)
{
    // Target 4.0 and factor 1.1 give a cap of 4.4. A billing thickness of 4.6 is cut to it with
    // 0.20 cm noted as unpaid; the paid remark then reports 10.0 % and 0.40 cm.
    if (schicht.Abrechnungsdicke > cap) {
        AddBemerkung(prefix + FormatFixedText(schicht.Abrechnungsdicke - cap, 2) + " cm nicht vergüteter Mehreinbau");
        schicht.Abrechnungsdicke = cap;
    }
    if (!paidRemark)
        return;
    const double d = schicht.Abrechnungsdicke - schicht.Solldicke;
    if (d > 0)
        AddBemerkung(prefix + FormatFixedText(d / schicht.Solldicke * 100, 1) + " % vergüteter Mehreinbau, entspricht " +
                     FormatFixedText(d, 2) + " cm");
}

void CAusgleich::Berechne2026()
{
    ResetAbrechnung();
    for (const Transfer& t : k2026Direkt)
        Uebertrage(t.geber, t.empfaenger);
    if (Bauleistung.Ausgleich_nur1Schicht == 0)
        for (const Transfer& t : k2026Weiter)
            Uebertrage(t.geber, t.empfaenger);

    // The last argument is the allowance in cm above the target. 9999 leaves the factor as the
    // effective cap, while 1 also limits the paid surplus to 1 cm.
    if (Deckschicht.vorhanden) {
        if (Bauleistung.IsDeckschichtKategorie18or19())
            KappeMehreinbau(Deckschicht, "Deckschicht: ", FaktorME_R, 1);
        else
            KappeMehreinbau(Deckschicht, "Deckschicht: ", FaktorME, 9999);
    }
    if (Binderschicht.vorhanden)
        KappeMehreinbau(Binderschicht, "Binderschicht: ", FaktorME_R,
                        Bauleistung.IsBinderschichtFlagged() ? 1 : 9999);
    if (Tragschicht2.vorhanden)
        KappeMehreinbau(Tragschicht2, "Tragschicht 2: ", FaktorME_R, 1);
    if (Tragschicht1.vorhanden)
        KappeMehreinbau(Tragschicht1, "Tragschicht 1: ", FaktorME_R, 1);
}

void CAusgleich::ResetAbrechnung()
{
    // The calculation does not fill OB2 and OB1, so values taken over from a stored work item must
    // not remain beside its results.
    OB2.Clear();
    OB1.Clear();
    NameOB2.Empty();
    NameOB1.Empty();
    ClearBemerkungen();
    Deckschicht.ResetAbrechnung();
    Binderschicht.ResetAbrechnung();
    Tragschicht1.ResetAbrechnung();
    Tragschicht2.ResetAbrechnung();
    Fundschicht.ResetAbrechnung();
}

// Returns the member itself, so Uebertrage changes the layer in place. The default branch takes
// all other codes, even CODE_TS1, as Tragschicht 2.
CAusgleichSchicht& CAusgleich::Geber(int code, const char*& name)
{
    switch (code) {
    case CODE_BS:
        name = "Binderschicht";
        return Binderschicht;
    case CODE_DS:
        name = "Deckschicht";
        return Deckschicht;
    case CODE_FS:
        name = "Fundationssch.";
        return Fundschicht;
    default:
        name = "Tragschicht 2";
        return Tragschicht2;
    }
}

CAusgleichSchicht& CAusgleich::Empfaenger(int code, const char*& name)
{
    switch (code) {
    case CODE_BS:
        name = "Binderschicht";
        return Binderschicht;
    case CODE_TS2:
        name = "Tragschicht 2";
        return Tragschicht2;
    case CODE_FS:
        name = "Fundationssch.";
        return Fundschicht;
    // As receiver, each code not listed above means Tragschicht 1, CODE_DS included.
    default:
        name = "Tragschicht 1";
        return Tragschicht1;
    }
}

// Moves the smaller of remaining shortfall and remaining surplus. If a layer is absent or nothing
// is left on either side, it changes nothing and writes no remark.
void CAusgleich::Uebertrage(int geber, int empfaenger)
{
    const char* geberName = "";
    const char* empfaengerName = "";
    CAusgleichSchicht& g = Geber(geber, geberName);
    CAusgleichSchicht& r = Empfaenger(empfaenger, empfaengerName);
    if (!g.vorhanden || !r.vorhanden)
        return;
    const double rest = r.GetRestMinderdicke();
    if (rest <= 0)
        return;
    const double surplus = g.GetRestMehrdicke();
    if (surplus <= 0)
        return;
    const double x = rest > surplus ? surplus : rest;
    // Both texts are taken before the move, as the remark quotes the thicknesses before
    // compensation.
    const CString geberVorher = FormatFixedText(g.Abrechnungsdicke, 2);
    const CString empfaengerVorher = FormatFixedText(r.Abrechnungsdicke, 2);
    r.Abrechnungsdicke += x;
    g.Abrechnungsdicke -= x;
    // Only the receiver is marked as changed, not the giver.
    r.geaendert = 1;
    AddBemerkung("Ausgleich: " + FormatFixedText(x, 2) + " cm von '" + geberName + "' " + geberVorher + " nach '" +
                 empfaengerName + "' " + empfaengerVorher);
}

void CAusgleich::KappeMehreinbau(CAusgleichSchicht& schicht, const char* prefix, double faktor, double maxCm)
{
    // Rounded to three decimals so that binary noise in the product does not count as surplus.
    const double capF = RundeUeberText(schicht.Solldicke * faktor, 3);
    const double capA = schicht.Solldicke + maxCm;
    const char* suffix = "";
    // Exceeding either cap means exceeding the smaller one, which then applies. Target 10, factor
    // 1.15 and maxCm 1 give 11.5 and 11; a thickness of 11.8 is cut to 11, with 0.80 cm unpaid and
    // 10.0 % or 1.00 cm paid, marked "(Max cm)".
    if (schicht.Abrechnungsdicke > capF || schicht.Abrechnungsdicke > capA) {
        double cap = capF;
        if (capF > capA) {
            cap = capA;
            suffix = " (Max cm)";
        }
        AddBemerkung(prefix +
                     FormatAusgleichZahl(RundeUeberText(schicht.Abrechnungsdicke, 3) - RundeUeberText(cap, 3)) +
                     " cm nicht vergüteter Mehreinbau");
        schicht.Abrechnungsdicke = cap;
    }
    const double e = RundeUeberText(schicht.Abrechnungsdicke, 3) - schicht.Solldicke;
    if (e > 0) {
        const CString t = FormatAusgleichZahl(e);
        // Computed from the shown text, so that percentage and centimetres in the remark agree.
        const CString p = FormatFixedText(StrToDouble(t) / schicht.Solldicke * 100, 1);
        AddBemerkung(prefix + p + " % vergüteter Mehreinbau, entspricht " + t + " cm" + suffix);
    }
}

void CAusgleich::ClearBemerkungen()
{
    for (CString& line : Bemerkung)
        line.Empty();
    AnzahlBemerkungen = 0;
}

void CAusgleich::AddBemerkung(const CString& text)
{
    // Once all lines are used, further remarks are dropped; the thicknesses are not affected.
    if (AnzahlBemerkungen < AUSGLEICH_BEMERKUNGEN)
        Bemerkung[AnzahlBemerkungen++] = text;
}

CString FormatAusgleichZahl(double value)
{
    CString text = FormatFixedText(value, 3);
    // The third decimal appears only when it is not zero: 0.125 stays, 0.250 becomes 0.25 and
    // 0.200 becomes 0.20.
    if (!text.IsEmpty() && text.Right(1) == "0")
        text = FormatFixedText(value, 2);
    return text;
}

// Rounding by way of the text gives the very number a remark would show.
double RundeUeberText(double x, int n) { return StrToDouble(FormatFixedText(x, n)); }

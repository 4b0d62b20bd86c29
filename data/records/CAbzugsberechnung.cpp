// Copying the deduction settings between the record and its table row.
#include "data/records/CAbzugsberechnung.h"

namespace {

// The columns of each billing index; index 4 has no mean-value column.
struct BillingColumns {
    // Pointers to members, applied to a row with .* or ->*. This one may be null and has to be
    // tested before use; the other two are set for every index.
    BOOL Abzugsberechnung_Data::*mittel;
    BOOL Abzugsberechnung_Data::*einzel;
    SHORT Abzugsberechnung_Data::*anz;
};
using R = Abzugsberechnung_Data;
// The position in this table is the billing index, so the order must match the ABR_ constants:
// entry 1 is BS, and TS2 comes last at 5, not beside TS. An omitted last entry would still compile
// and leave null pointers that the loops below use untested.
const BillingColumns kBillingColumns[ABR_COUNT] = {
    {&R::Mittel_TS, &R::Einzel_TS, &R::Anz_TS},
    {&R::Mittel_BS, &R::Einzel_BS, &R::Anz_BS},
    {&R::Mittel_DS, &R::Einzel_DS, &R::Anz_DS},
    {&R::Mittel_Decke, &R::Einzel_Decke, &R::Anz_Decke},
    {nullptr, &R::Einzel_Gesamt, &R::Anz_Gesamt},
    {&R::Mittel_TS2, &R::Einzel_TS2, &R::Anz_TS2},
};

// The scalar fields both sides share by name.
template <typename To, typename From>
void CopyScalars(To& to, const From& from)
{
    // One template serves both directions, so loading and saving cannot cover different fields. It
    // copies 22 columns; the loops over kBillingColumns handle the other 17 (5 Mittel, 6 Einzel, 6
    // Anz), which together make the 39 of the row. A new scalar column has to be added here.
    to.Bauleistung_ID = from.Bauleistung_ID;
    to.Ausgleich_nur1Schicht = from.Ausgleich_nur1Schicht;
    to.Teilflaeche_berechnen = from.Teilflaeche_berechnen;
    to.AEP_TS = from.AEP_TS;
    to.AEP_TS2 = from.AEP_TS2;
    to.AEP_BS = from.AEP_BS;
    to.AEP_DS = from.AEP_DS;
    to.Flaeche_GesamtesLos = from.Flaeche_GesamtesLos;
    to.Flaeche_TS = from.Flaeche_TS;
    to.Flaeche_TS2 = from.Flaeche_TS2;
    to.Flaeche_BS = from.Flaeche_BS;
    to.Flaeche_DS = from.Flaeche_DS;
    to.Flaeche_Decke = from.Flaeche_Decke;
    to.Teilflaeche_GesamtesLos = from.Teilflaeche_GesamtesLos;
    to.Teilflaeche_TS = from.Teilflaeche_TS;
    to.Teilflaeche_TS2 = from.Teilflaeche_TS2;
    to.Teilflaeche_BS = from.Teilflaeche_BS;
    to.Teilflaeche_DS = from.Teilflaeche_DS;
    to.Teilflaeche_Decke = from.Teilflaeche_Decke;
    to.Teilflaeche_DeckePlusTS = from.Teilflaeche_DeckePlusTS;
    to.Waehrungs_ID = from.Waehrungs_ID;
    to.EP_berechnen = from.EP_berechnen;
}

} // namespace

// Translates the arrays of the record into single columns. For i = 5, for instance, Mittel[5],
// Einzel[5] and Anz[5] go to Mittel_TS2, Einzel_TS2 and Anz_TS2.
void Abzugsberechnung_Data::AssignFrom(const CAbzugsberechnung& record)
{
    CopyScalars(*this, record);
    for (int i = 0; i < ABR_COUNT; ++i) {
        const BillingColumns& columns = kBillingColumns[i];
        // Null for index 4; using a null member pointer would be undefined behaviour.
        if (columns.mittel)
            this->*columns.mittel = record.Mittel[i];
        this->*columns.einzel = record.Einzel[i];
        this->*columns.anz = record.Anz[i];
    }
}

// Converts the record to a row first and then compares row with row, so the comparison follows the
// same mapping as saving. A difference only in Mittel[4] or in EinzelSummen goes unnoticed because
// neither reaches the row. Floats are compared exactly, without a tolerance.
bool Abzugsberechnung_Data::operator==(const CAbzugsberechnung& record) const
{
    Abzugsberechnung_Data row;
    row.AssignFrom(record);
    // Both operands are rows, so this selects the comparison from the field list and does not call
    // this operator again.
    return *this == row;
}

// The reverse of AssignFrom, overwriting the record in place. EinzelSummen is not touched, so
// texts formatted before loading another row remain until they are formatted again.
void CAbzugsberechnung::SetAll(const Abzugsberechnung_Data& row)
{
    CopyScalars(*this, row);
    for (int i = 0; i < ABR_COUNT; ++i) {
        const BillingColumns& columns = kBillingColumns[i];
        // For index 4 the record keeps whatever Mittel[4] held before: 0 in a fresh record,
        // possibly 1 in a reused one.
        if (columns.mittel)
            Mittel[i] = row.*columns.mittel;
        Einzel[i] = row.*columns.einzel;
        Anz[i] = row.*columns.anz;
    }
}

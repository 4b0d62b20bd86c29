// Accessors of a work item: layers, rule variant, texts and reference names.
#include "data/records/CBauleistung.h"

#include "data/records/CAG.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/records/CTPD.h"
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/records/IReferenceLookup.h"
#include "data/text/NumberText.h"

#include <cstring>

namespace {

struct FundationCode {
    const char* code;
    SHORT id;
};
// Read: "FS" or "Ja" are id 1. Written: the first code of an id.
const FundationCode kFundationCodes[] = {
    {"FS", 1},
    {"Ja", 1},
    {"HGT", 2},
    {"HGF", 3},
};

// A note that belongs to one value of SpAuswertung. With onlyWithAutobahn set, it appears only if
// the caller also asks for it.
struct Sonderregel {
    LONG variant;
    const char* text;
    bool onlyWithAutobahn;
};
const Sonderregel kSonderregeln[] = {
    {SP_AUSWERTUNG_SH, "Deckschicht auf 4,8 cm reduziert (SH)", false},
    {SP_AUSWERTUNG_LSA, "Spezielle Behandlung der Einbau- und Schichtdicke (LSA)", false},
    {SP_AUSWERTUNG_AUTOBAHN, "Spezielle Behandlung der Einbau- und Schichtdicke (Autobahn GmbH)", true},
};

// The presence of the layer decides first, so a thickness left in the row of a layer that was
// removed is not shown.
CString TenthIf(bool present, float value)
{
    return present ? FormatTenth(value) : CString();
}

} // namespace

CBauleistung::CBauleistung()
{
    // These fields belong to the base Bauleistung_Data, so they are assigned in the body; a
    // constructor's initializer list cannot name members of a base. The layer ids are not among
    // them, since for those 0 means no layer.
    Bauleistung_ID = -1;
    Baumassnahme_ID = -1;
    Auftraggeber_ID = -1;
    Auftragnehmer_ID = -1;
    ZTVT_ID = -1;
    ZTV_Asphalt_ID = -1;
    TPD_ID = -1;
    LZA_ID = -1;
    QSNr_ID = -1;
    Gegenpol_ID = -1;
    Geraetetyp_ID = -1;
    Messmethode_ID = -1;
    autom_Berechnung = 1;
}

bool CBauleistung::ApplyLSARule()
{
    // Any other variant leaves the stored Ausgleich_nur1Schicht as it is. Under LSA the field of
    // this object is overwritten, so its former value is lost.
    if (!RuleVariantIs2())
        return false;
    Ausgleich_nur1Schicht = 0;
    return true;
}

double CBauleistung::GetFaktorED_Deckschicht() const
{
    // Categories 13 and 14 have a percentage of their own. GetFaktorAD_Deckschicht splits on the
    // same test, so the two must change together. A percentage of 15 gives the factor 0.85.
    return PercentToFactor(IsDeckschichtKategorie13or14() ? m_ZTVA.ED_DS_PA : m_ZTVA.ED_DE);
}

bool CBauleistung::IsDeckschichtKategorie13or14() const
{
    return CTable_Deckschicht::IsKategorie13or14(Deckschicht_ID);
}

bool CBauleistung::IsDeckschichtKategorie18or19() const
{
    return CTable_Deckschicht::IsKategorie18or19(Deckschicht_ID);
}

bool CBauleistung::IsBinderschichtFlagged() const
{
    return CTable_Binderschicht::IsFlagged(Binderschicht_ID);
}

bool CBauleistung::HasOnlyTragschicht2() const
{
    // All five layer ids are checked, because GetFaktorAD_TDS takes a different percentage when
    // the second base course stands alone.
    return Binderschicht_ID == 0 && Deckschicht_ID == 0 && Tragschicht_ID == 0 &&
           Fundschicht_ID == 0 && Tragschicht2_ID != 0;
}

int CBauleistung::GetTragschicht1Typ() const { return CTable_Tragschicht::GetTyp(Tragschicht_ID); }

int CBauleistung::GetTragschicht2Typ() const { return CTable_Tragschicht::GetTyp(Tragschicht2_ID); }

int CBauleistung::GetBindertyp() const
{
    // Without a binder the kind of the first base course is the result, and neither the surface
    // course nor the second base course matters.
    const int t = GetTragschicht1Typ();
    if (Binderschicht_ID == 0)
        return t;
    // With surface course and binder only the first base course counts: kind 1 gives 4, kind 2
    // gives 11, and any other kind gives 0.
    if (Deckschicht_ID != 0)
        return t == 1 ? 4 : t == 2 ? 11 : 0;
    // The condition groups as (t == 2 || second base course is kind 2) ? 8 : 0, so without a
    // surface course either base course of kind 2 is enough.
    return t == 2 || GetTragschicht2Typ() == 2 ? 8 : 0;
}

CString CBauleistung::GetDeckschichtName() const { return CTable_Deckschicht::GetName(Deckschicht_ID); }

CString CBauleistung::GetBinderschichtName() const
{
    return CTable_Binderschicht::GetName(Binderschicht_ID);
}

CString CBauleistung::GetTragschicht1Name() const { return CTable_Tragschicht::GetName(Tragschicht_ID); }

CString CBauleistung::GetTragschicht2Name() const { return CTable_Tragschicht::GetName(Tragschicht2_ID); }

CString CBauleistung::GetFundationTypCode() const
{
    // The first entry with the id wins, so the order of the table matters: id 1 is written as "FS"
    // although "Ja" has the same id. An id that is not in the table, such as 0, gives an empty
    // text.
    for (const FundationCode& entry : kFundationCodes)
        if (entry.id == Fundschicht_ID)
            return entry.code;
    return CString();
}

void CBauleistung::SetFundationTypCode(const char* code)
{
    // Cleared before the search, so a null or unknown code leaves the work item without this layer
    // instead of keeping the old one. The comparison is exact: "fs" is unknown.
    Fundschicht_ID = 0;
    if (code == nullptr)
        return;
    for (const FundationCode& entry : kFundationCodes)
        if (std::strcmp(entry.code, code) == 0) {
            // "Ja" is stored as 1 and so reads back as "FS".
            Fundschicht_ID = entry.id;
            return;
        }
}

CString CBauleistung::GetTragschicht1Label() const
{
    // The number is added only when there is a second base course to tell it apart from.
    if (Tragschicht_ID == 0)
        return CString();
    return Tragschicht2_ID != 0 ? "Tragschicht 1" : "Tragschicht";
}

CString CBauleistung::GetTragschicht2Label() const
{
    // Only the first base course is tested here, so the label is not empty even when
    // Tragschicht2_ID is 0.
    return Tragschicht_ID != 0 ? "Tragschicht2" : "Tragschicht";
}

CString CBauleistung::GetTragschicht1Suffix() const
{
    // The suffix "1" needs both base courses; with a single one the name stands without a number.
    return Tragschicht_ID != 0 && Tragschicht2_ID != 0 ? "1" : "";
}

CString CBauleistung::GetTragschicht2Suffix() const { return Tragschicht_ID != 0 ? "2" : ""; }

CString CBauleistung::FormatSollDeckschicht() const { return TenthIf(Deckschicht_ID != 0, Soll_Deckschicht); }

CString CBauleistung::FormatSollBinderschicht() const { return TenthIf(Binderschicht_ID != 0, Soll_Abi1); }

CString CBauleistung::FormatSollTragschicht() const { return TenthIf(Tragschicht_ID != 0, Soll_Tragschicht); }

CString CBauleistung::FormatSollTragschicht2() const
{
    return TenthIf(Tragschicht2_ID != 0, Soll_Tragschicht2);
}

CString CBauleistung::FormatSollFundschicht() const { return TenthIf(Fundschicht_ID != 0, Soll_Fundschicht); }

CString CBauleistung::FormatSollDeckPlusBinder() const
{
    // Both layers must be present; with only one of them the text is empty rather than the
    // thickness of that one.
    return TenthIf(Binderschicht_ID != 0 && Deckschicht_ID != 0, Soll_Abi1 + Soll_Deckschicht);
}

CString CBauleistung::FormatSollGesamt() const
{
    // Each base course counts only with a positive thickness, so a zero or negative value cannot
    // reduce the sum.
    double base = Soll_Tragschicht > 0 ? double(Soll_Tragschicht) : 0.0;
    if (Soll_Tragschicht2 > 0)
        base += Soll_Tragschicht2;
    CString text;
    // Without any base-course thickness there is no total, even when surface course and binder
    // have theirs.
    if (base <= 0)
        return text;
    // A positive binder thickness brings in the surface thickness too: 8 binder, 14 base and 4
    // surface give "26.0". Without binder the surface layer must exist, giving "18.0" for the same
    // values; otherwise the text stays empty.
    if (Soll_Abi1 > 0)
        text.Format("%.1f", double(Soll_Abi1) + base + double(Soll_Deckschicht));
    else if (Deckschicht_ID != 0)
        text.Format("%.1f", double(Soll_Deckschicht) + base);
    return text;
}

CString CBauleistung::FormatADDeckschicht() const { return FormatTenth(AD_Deckschicht); }

CString CBauleistung::FormatADTragschicht() const { return FormatTenth(AD_Tragschicht); }

CString CBauleistung::FormatADTragschicht2() const { return FormatTenth(AD_Tragschicht2); }

CString CBauleistung::FormatADFundschicht() const { return FormatTenth(AD_Fundchicht); }

CString CBauleistung::FormatStation(float value) const
{
    // Profile numbers take precedence over PlusNotation and are written without decimals.
    // NormalizeStationText chooses in the same order, so a change to one has to be made in the
    // other.
    if (ProfilNr)
        return FormatFloatText(value, NUMBER_TEXT_INTEGER, 0);
    CString text;
    // The plain "%f" text is only an intermediate form; FormatNumberText rewrites it in place into
    // the notation of the work item.
    text.Format("%f", value);
    FormatNumberText(text, PlusNotation ? NUMBER_TEXT_STATION : NUMBER_TEXT_DECIMAL, 3);
    return text;
}

void CBauleistung::NormalizeStationText(CString& text) const
{
    // An empty text stays empty and never reaches the number formatter.
    if (text.IsEmpty())
        return;
    const int type = ProfilNr       ? NUMBER_TEXT_INTEGER
                     : PlusNotation ? NUMBER_TEXT_STATION
                                    : NUMBER_TEXT_DECIMAL;
    FormatNumberText(text, type, 3);
}

CString CBauleistung::SonderregelText(const char* prefix, BOOL withAutobahn) const
{
    // The prefix is joined only to a rule that matches, so without a note the caller gets an empty
    // text and not a lone prefix. SP_AUSWERTUNG_NONE has no entry, and SP_AUSWERTUNG_AUTOBAHN
    // finds none unless withAutobahn is set.
    for (const Sonderregel& rule : kSonderregeln)
        if (rule.variant == SpAuswertung && (!rule.onlyWithAutobahn || withAutobahn))
            return CString(prefix) + rule.text;
    return CString();
}

CString CBauleistung::GetTPDText() const
{
    IReferenceLookup* db = GetReferenceLookup();
    CTPD tpd;
    // The id is placed in the record first because GetTPD receives only the record and takes its
    // key from there. GetQSNrName and GetLZAText work the same way.
    tpd.TPD_ID = TPD_ID;
    if (db == nullptr || !db->GetTPD(tpd))
        return CString();
    // Without an edition the bare title is returned, which avoids empty brackets after it.
    if (tpd.Fassung.IsEmpty())
        return tpd.Vorschrift;
    return tpd.Vorschrift + " (Fassung: " + tpd.Fassung + ")";
}

CString CBauleistung::GetQSNrName() const
{
    IReferenceLookup* db = GetReferenceLookup();
    CQSNr qs;
    qs.QSNr_ID = QSNr_ID;
    if (db == nullptr || !db->GetQSNr(qs))
        return CString();
    return qs.QSNr;
}

CString CBauleistung::GetLZAText() const
{
    IReferenceLookup* db = GetReferenceLookup();
    CLZA lza;
    lza.LZA_ID = LZA_ID;
    if (db == nullptr || !db->GetLZA(lza))
        return CString();
    return lza.LZA;
}

CString CBauleistung::GetMessmethodeName() const
{
    IReferenceLookup* db = GetReferenceLookup();
    // This lookup takes the id and returns the name directly, so only a missing gateway is handled
    // here.
    return db ? db->GetMessmethodeName(Messmethode_ID) : CString();
}

CString CBauleistung::GetGegenpolName() const
{
    IReferenceLookup* db = GetReferenceLookup();
    return db ? db->GetGegenpolName(Gegenpol_ID) : CString();
}

void CBauleistung::GetAGAdresse(CString& line1, CString& line2, CString& line3) const
{
    // Uses the work item's own Auftraggeber_ID, not that of the project it belongs to.
    LookupAGAdresse(Auftraggeber_ID, line1, line2, line3);
}

void CBauleistung::GetANAdresse(CString& line1, CString& line2, CString& line3) const
{
    LookupANAdresse(Auftragnehmer_ID, line1, line2, line3);
}

void CBauleistung::GetAG(CAG& record) const
{
    IReferenceLookup* db = GetReferenceLookup();
    // Without a gateway the record is cleared, so a record used before does not keep the values of
    // another client.
    if (db == nullptr)
        record.Clear();
    else
        db->GetAG(record, Auftraggeber_ID);
}

void CBauleistung::GetAN(CAN& record) const
{
    record.Auftragnehmer_ID = Auftragnehmer_ID;
    IReferenceLookup* db = GetReferenceLookup();
    if (db == nullptr)
        record.Clear();
    else
        db->GetAN(record, Auftragnehmer_ID);
}

void CBauleistung::GetGeraetetyp(CGeraetetyp& record) const
{
    IReferenceLookup* db = GetReferenceLookup();
    // The null test comes first, so the gateway is called only when there is one. A failed read
    // clears whatever it may have left in the record.
    if (db == nullptr || !db->GetGeraetetyp(record, Geraetetyp_ID))
        record.Clear();
}

namespace {

// Works on the target as text, so an empty target gives an empty limit instead of "0.00". A target
// of 12 with the factor 0.85 gives "10.20".
CString LimitText(const CString& soll, double factor)
{
    CString text;
    if (!soll.IsEmpty())
        text.Format("%.2f", StrToDouble(soll) * factor);
    return text;
}

} // namespace

double CBauleistung::BaulosFaktor(float large, float small) const
{
    // Both arguments are percentages, not factors. With 10 for large and 15 for small, a large
    // Baulos gives 0.90 and a small one 0.85.
    return PercentToFactor(IsGrossesBaulos() ? large : small);
}

double CBauleistung::GetFaktorED_DEBIATS() const { return PercentToFactor(m_ZTVA.ED_DEBIATS); }

double CBauleistung::GetFaktorED_DEATS() const { return PercentToFactor(m_ZTVA.ED_DEATS); }

// The Bk32 flag replaces the percentage of the rule set with a fixed 20, which gives the factor
// 0.80 whatever ED_DEBI holds.
double CBauleistung::GetFaktorED_DEBI() const { return PercentToFactor(IsBk32() ? 20.0 : m_ZTVA.ED_DEBI); }

double CBauleistung::GetFaktorED_TDS() const { return PercentToFactor(m_ZTVA.ED_TDS); }

double CBauleistung::GetFaktorAD_TS() const { return BaulosFaktor(m_ZTVA.AD_GR_TS, m_ZTVA.AD_KL_TS); }

double CBauleistung::GetFaktorAD_DEBIATS() const
{
    return BaulosFaktor(m_ZTVA.AD_GR_DEBIATS, m_ZTVA.AD_KL_DEBIATS);
}

double CBauleistung::GetFaktorAD_DEATS() const { return BaulosFaktor(m_ZTVA.AD_GR_DEATS, m_ZTVA.AD_KL_DEATS); }

double CBauleistung::GetFaktorAD_DEBI() const { return BaulosFaktor(m_ZTVA.AD_GR_DEBI, m_ZTVA.AD_KL_DEBI); }

double CBauleistung::GetFaktorAD_Deckschicht() const
{
    // Categories 13 and 14 have their own pair of percentages; the size of the Baulos then picks
    // from the pair.
    if (IsDeckschichtKategorie13or14())
        return BaulosFaktor(m_ZTVA.AD_GR_DS_PA, m_ZTVA.AD_KL_DS_PA);
    return BaulosFaktor(m_ZTVA.AD_GR_DE, m_ZTVA.AD_KL_DE);
}

double CBauleistung::GetFaktorAD_TDS() const
{
    // When the second base course is the only layer, a single percentage applies and the size of
    // the Baulos has no influence.
    if (HasOnlyTragschicht2())
        return PercentToFactor(m_ZTVA.AD_GR_TDS2);
    return BaulosFaktor(m_ZTVA.AD_GR_TDS, m_ZTVA.AD_KL_TDS);
}

// The percentage is added here, not subtracted as in the other factors: 10 gives 1.10.
// PercentToFactor therefore does not fit.
double CBauleistung::GetFaktorVergueteterME() const { return (100.0 + m_ZTVA.vergueteter_ME) / 100.0; }

double CBauleistung::GetFaktorVergueteterME_R() const { return (100.0 + m_ZTVA.vergueteter_ME_R) / 100.0; }

CString CBauleistung::FormatFaktorED_DEBIATS() const { return FormatFactorSD(GetFaktorED_DEBIATS()); }

CString CBauleistung::FormatFaktorED_DEATS() const { return FormatFactorSD(GetFaktorED_DEATS()); }

CString CBauleistung::FormatFaktorED_Deckschicht() const { return FormatFactorSD(GetFaktorED_Deckschicht()); }

CString CBauleistung::FormatFaktorED_TDS() const { return FormatFactorSD(GetFaktorED_TDS()); }

CString CBauleistung::FormatFaktorAD_DEBIATS() const { return FormatFactorSD(GetFaktorAD_DEBIATS()); }

CString CBauleistung::FormatFaktorAD_DEATS() const { return FormatFactorSD(GetFaktorAD_DEATS()); }

CString CBauleistung::FormatFaktorAD_Deckschicht() const { return FormatFactorSD(GetFaktorAD_Deckschicht()); }

CString CBauleistung::FormatFaktorAD_TDS() const { return FormatFactorSD(GetFaktorAD_TDS()); }

CString CBauleistung::FormatFaktorED_DEBI() const
{
    // FormatFaktorED_DEBI2026 tests the same flag the other way round, so at most one of the two
    // texts is filled. Both use the same factor; only the place where it appears changes with the
    // rule set.
    return GetZtvaFlagBit0() ? CString() : FormatFactorSD(GetFaktorED_DEBI());
}

CString CBauleistung::FormatFaktorAD_DEBI() const
{
    // Paired in the same way with FormatFaktorAD_DEBI2026.
    return GetZtvaFlagBit0() ? CString() : FormatFactorSD(GetFaktorAD_DEBI());
}

CString CBauleistung::FormatFaktorED_DEBI2026() const
{
    return GetZtvaFlagBit0() ? FormatFactorSD(GetFaktorED_DEBI()) : CString();
}

CString CBauleistung::FormatFaktorAD_DEBI2026() const
{
    return GetZtvaFlagBit0() ? FormatFactorSD(GetFaktorAD_DEBI()) : CString();
}

CString CBauleistung::FormatCM_KL_TS() const { return FormatSDMinus(m_ZTVA.CM_KL_TS); }

CString CBauleistung::FormatCM_KL_DS_TS() const { return FormatSDMinus(m_ZTVA.CM_KL_DS_TS); }

CString CBauleistung::FormatCM_KL_DS_BS_TS() const { return FormatSDMinus(m_ZTVA.CM_KL_DS_BS_TS); }

CString CBauleistung::FormatGrenzeED_DEATS(const CString& soll) const
{
    // This limit does not depend on the 2026 flag, whereas the AD limit for the same layers is
    // empty under it.
    return LimitText(soll, GetFaktorED_DEATS());
}

CString CBauleistung::FormatGrenzeED_DEBI(const CString& soll) const
{
    return GetZtvaFlagBit0() ? CString() : LimitText(soll, GetFaktorED_DEBI());
}

CString CBauleistung::FormatGrenzeED_DEBI2026(const CString& soll) const
{
    // Before the 2026 rules the factor is 1.0, so a target of 12 appears as "12.00".
    return LimitText(soll, GetZtvaFlagBit0() ? GetFaktorED_DEBI() : 1.0);
}

CString CBauleistung::FormatGrenzeAD_DEATS(const CString& soll) const
{
    return GetZtvaFlagBit0() ? CString() : LimitText(soll, GetFaktorAD_DEATS());
}

CString CBauleistung::FormatGrenzeAD_DEBI(const CString& soll) const
{
    return GetZtvaFlagBit0() ? CString() : LimitText(soll, GetFaktorAD_DEBI());
}

CString CBauleistung::FormatGrenzeAD_DEBI2026(const CString& soll) const
{
    return GetZtvaFlagBit0() ? LimitText(soll, GetFaktorAD_DEBI()) : CString();
}

// Under the 2026 rules the two-stage flag of the work item has no effect here.
bool CBauleistung::UseBaustufenFaktor() const { return IsZweistufigerAufbau() && !GetZtvaFlagBit0(); }

bool CBauleistung::HasOnlyTragschichten() const
{
    // Tests only which layers are absent, so a work item with no layers at all also gives true.
    return Binderschicht_ID == 0 && Deckschicht_ID == 0 && Fundschicht_ID == 0;
}

bool CBauleistung::IsDeckschichtKategorie17() const { return CTable_Deckschicht::IsKategorie17(Deckschicht_ID); }

CString CBauleistung::GetRuleSetText() const
{
    // Only the old edition names two rule sets; otherwise the title comes from m_ZTVA alone and
    // m_ZTVT is not used.
    if (!IsAltFassung())
        return m_ZTVA.GetTitle();
    const CString& fassungT = m_ZTVT.Fassung;
    const CString& fassungA = m_ZTVA.Fassung;
    // Equal editions are written once, at the end: two rule sets of 2007 end with "(Fassungen:
    // 2007)". Different editions each follow their own rule set, and an empty one is left out
    // without its brackets.
    const bool same = fassungT == fassungA;
    CString text = "gemäß " + m_ZTVT.Vorschrift;
    if (!same && !fassungT.IsEmpty())
        text += " (Fassung: " + fassungT + ")";
    text += " und " + m_ZTVA.Vorschrift;
    if (!same && !fassungA.IsEmpty())
        text += " (Fassung: " + fassungA + ")";
    // Two empty editions also count as equal, so this test keeps empty brackets out of the
    // sentence.
    if (same && !fassungA.IsEmpty())
        text += " (Fassungen: " + fassungA + ")";
    return text;
}

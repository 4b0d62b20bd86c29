// A construction work item: its stored row, then copies of its ZTV Asphalt
// and ZTV T rule sets (filled by the gateway when the work item is read).
// The accessors answer what later code asks of a work item: its layers, the
// client rule variant and rule-set edition, its Flags bits, the target and
// billing thickness texts, the station format, and the names of its
// reference data.
#pragma once

#include "data/records/Bauleistung_Data.h"
#include "data/records/WorkItemFlags.h"
#include "data/records/ZTVA_Data.h"
#include "data/records/ZTVT_Data.h"

#include "platform/core/CString.h"

struct CAG;
struct CAN;
struct CGeraetetyp;

// Client rule variants of SpAuswertung.
enum : LONG {
    SP_AUSWERTUNG_NONE = 0,
    SP_AUSWERTUNG_SH = 1,
    SP_AUSWERTUNG_LSA = 2,
    SP_AUSWERTUNG_AUTOBAHN = 3,
};

class CBauleistung : public Bauleistung_Data {
public:
    // The twelve ids -1 (none), autom_Berechnung 1; the rest as the row's defaults.
    CBauleistung();

    ZTVA_Data m_ZTVA;
    ZTVT_Data m_ZTVT;

    // Flags word.
    bool TestFlags(LONG mask) const { return korvalin::TestFlagBits(Flags, mask); }
    void SetFlagBits(LONG mask, bool on) { korvalin::SetFlagBits(Flags, mask, on); }
    void SetFlags(LONG value) { Flags = value; }
    bool IsZweistufigerAufbau() const { return TestFlags(FLAG_ZWEISTUFIGER_AUFBAU); }
    void SetZweistufigerAufbau(bool on) { SetFlagBits(FLAG_ZWEISTUFIGER_AUFBAU, on); }
    bool IsBk32() const { return TestFlags(FLAG_BK32); }
    void SetBk32(bool on) { SetFlagBits(FLAG_BK32, on); }
    bool HasOption16() const { return TestFlags(FLAG_ABSTEIGEND); }
    void SetAbsteigend(bool on) { SetFlagBits(FLAG_ABSTEIGEND, on); }

    // Rule variant and rule set.
    bool RuleVariantIs1() const { return SpAuswertung == SP_AUSWERTUNG_SH; }
    bool RuleVariantIs2() const { return SpAuswertung == SP_AUSWERTUNG_LSA; }
    bool RuleVariantIs3() const { return SpAuswertung == SP_AUSWERTUNG_AUTOBAHN; }
    // LSA: the compensation always uses all layers above; true when it applied.
    bool ApplyLSARule();
    bool GetZtvaFlagBit0() const { return m_ZTVA.IsZtva2026(); }
    bool IsAltFassung() const { return m_ZTVA.IsAltFassung(); }
    bool IsZTVAsphalt() const { return m_ZTVA.IsZTVAsphalt(); }
    bool IsGrossesBaulos() const { return Baulos.GrossesBaulos != 0; }
    // (100 - p) / 100 of ED_DS_PA for porous asphalt, else of ED_DE.
    double GetFaktorED_Deckschicht() const;

    // Layers.
    bool IsDeckschichtKategorie13or14() const;
    bool IsDeckschichtKategorie18or19() const;
    bool IsBinderschichtFlagged() const;
    // The thin surface courses "DSK", "DSH", "DSH-V" and "RF".
    bool IsDuenneDeckschicht() const
    {
        return Deckschicht_ID == 34 || Deckschicht_ID == 35 || Deckschicht_ID == 41 || Deckschicht_ID == 42;
    }
    bool HasOnlyTragschicht2() const;
    int GetTragschicht1Typ() const;
    int GetTragschicht2Typ() const;
    bool IsTragschicht1Asphalt() const { return GetTragschicht1Typ() == 2; }
    bool IsTragschicht2Asphalt() const { return GetTragschicht2Typ() == 2; }
    bool IsTragschicht1TDS() const { return GetTragschicht1Typ() == 3; }
    bool IsTragschicht2TDS() const { return GetTragschicht2Typ() == 3; }
    // Layer-package code: 4 surface + binder over no base course, 11 surface
    // + binder over an asphalt base course, 8 binder without surface course,
    // the base-course kind without binder; 0 for a combination not allowed.
    int GetBindertyp() const;

    // Layer names and labels.
    CString GetDeckschichtName() const;
    CString GetBinderschichtName() const;
    CString GetTragschicht1Name() const;
    CString GetTragschicht2Name() const;
    CString GetFundationTypCode() const;
    void SetFundationTypCode(const char* code);
    CString GetTragschicht1Label() const;
    CString GetTragschicht2Label() const;
    CString GetTragschicht1Suffix() const;
    CString GetTragschicht2Suffix() const;

    // Target and billing thickness texts ("%.1f", empty for values <= 0).
    CString FormatSollDeckschicht() const;
    CString FormatSollBinderschicht() const;
    CString FormatSollTragschicht() const;
    CString FormatSollTragschicht2() const;
    CString FormatSollFundschicht() const;
    CString FormatSollDeckPlusBinder() const;
    CString FormatSollGesamt() const;
    CString FormatADDeckschicht() const;
    CString FormatADTragschicht() const;
    CString FormatADTragschicht2() const;
    CString FormatADFundschicht() const;

    // Stations in the work item's notation: profile numbers "%d", else three
    // decimals as "12 + 345" (PlusNotation) or "12,345".
    CString FormatStation(float value) const;
    void NormalizeStationText(CString& text) const;
    // The special-rule note of the client variant after the prefix; the
    // Autobahn GmbH note only with withAutobahn; "" otherwise.
    CString SonderregelText(const char* prefix, BOOL withAutobahn) const;

    // Rule limits of the evaluation: factors (100 - p) / 100 of the ZTV
    // Asphalt percentages, the Baulos choice taking the large-Baulos value
    // when GrossesBaulos is set, and their "0.85 x SD" / "SD - 2.0" texts.
    double BaulosFaktor(float large, float small) const;
    double GetFaktorED_DEBIATS() const;
    double GetFaktorED_DEATS() const;
    double GetFaktorED_DEBI() const;
    double GetFaktorED_TDS() const;
    double GetFaktorAD_TS() const;
    double GetFaktorAD_DEBIATS() const;
    double GetFaktorAD_DEATS() const;
    double GetFaktorAD_DEBI() const;
    double GetFaktorAD_Deckschicht() const;
    double GetFaktorAD_TDS() const;
    double GetFaktorVergueteterME() const;
    double GetFaktorVergueteterME_R() const;
    CString FormatFaktorED_DEBIATS() const;
    CString FormatFaktorED_DEATS() const;
    CString FormatFaktorED_Deckschicht() const;
    CString FormatFaktorED_TDS() const;
    CString FormatFaktorAD_DEBIATS() const;
    CString FormatFaktorAD_DEATS() const;
    CString FormatFaktorAD_Deckschicht() const;
    CString FormatFaktorAD_TDS() const;
    // Empty under the 2026 rules; the 2026 variants only under them.
    CString FormatFaktorED_DEBI() const;
    CString FormatFaktorAD_DEBI() const;
    CString FormatFaktorED_DEBI2026() const;
    CString FormatFaktorAD_DEBI2026() const;
    CString FormatCM_KL_TS() const;
    CString FormatCM_KL_DS_TS() const;
    CString FormatCM_KL_DS_BS_TS() const;
    // "%.2f" of the target text times the factor; empty for an empty text
    // and where the rule set has no such limit.
    CString FormatGrenzeED_DEATS(const CString& soll) const;
    CString FormatGrenzeED_DEBI(const CString& soll) const;
    CString FormatGrenzeED_DEBI2026(const CString& soll) const;
    CString FormatGrenzeAD_DEATS(const CString& soll) const;
    CString FormatGrenzeAD_DEBI(const CString& soll) const;
    CString FormatGrenzeAD_DEBI2026(const CString& soll) const;
    bool UseBaustufenFaktor() const;
    bool HasOnlyTragschichten() const;
    bool IsDeckschichtKategorie17() const;
    bool IsKleinesBaulos() const { return !IsGrossesBaulos(); }
    // The rule-set sentence of the evaluation title.
    CString GetRuleSetText() const;

    // Texts of the reference data, read through the gateway; empty when the
    // read fails.
    CString GetTPDText() const;
    CString GetQSNrName() const;
    CString GetLZAText() const;
    CString GetMessmethodeName() const;
    CString GetGegenpolName() const;
    void GetAGAdresse(CString& line1, CString& line2, CString& line3) const;
    void GetANAdresse(CString& line1, CString& line2, CString& line3) const;
    void GetAG(CAG& record) const;
    void GetAN(CAN& record) const;
    // Cleared record when the gauge type cannot be read.
    void GetGeraetetyp(CGeraetetyp& record) const;
};

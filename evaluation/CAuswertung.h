// The computed evaluation of one work item: one row per measuring point and
// per object along the road, the statistics of the eight columns with their
// limits, the heading texts, and the lists and prices of the single-value
// deduction. The view, its export, the reports and the deduction wizard read
// the public members directly.
//
// Invariants:
// 1. Every row points to m_Bauleistung; the copy never moves while rows exist.
// 2. Zeilen points into the blocks of rows that BuildRows fills and only
//    ClearRows frees; AbzugZeilen and AusgleichZeilen point into blocks of
//    their own that only ClearAbzugZeilen and ClearAusgleichZeilen free.
// 3. 0 <= ErsteZeile and LetzteZeile < GetZeilenCount() whenever there are
//    rows; without rows the statistics are empty.
// 4. AbzugZeilen changes only through AddAbzugZeile and ClearAbzugZeilen,
//    which drop the lookup index of the deduction rows; it is rebuilt on
//    the next lookup.
#pragma once

#include "evaluation/BauVorSchrift.h"
#include "evaluation/CAbrechnungszeile.h"
#include "evaluation/CAuswSpalte.h"
#include "evaluation/CAuswertungszeile.h"
#include "evaluation/CEinheitsPreisDaten.h"
#include "evaluation/RowBlocks.h"

#include "data/records/CAbzugsberechnung.h"

#include "platform/core/CArray.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CAbzugSchicht;
class CAusgleich;

class CAuswZeilenListe : public CArray<CAuswertungszeile*, CAuswertungszeile*> {};
using CAbrechnungszeilenListe = CArray<CAbrechnungszeile*, CAbrechnungszeile*>;

// Slots of Anzahl by layer: TS1, BS, DS, Decke, all, TS2, FS.
inline constexpr int ANZAHL_SLOTS = 8;

class CAuswertung : public BauVorSchrift {
public:
    CAuswertung();
    virtual ~CAuswertung();
    CAuswertung(const CAuswertung&) = delete;
    CAuswertung& operator=(const CAuswertung&) = delete;

    CAuswZeilenListe Zeilen;
    CAbrechnungszeilenListe AbzugZeilen;
    CAbrechnungszeilenListe AusgleichZeilen;
    CAbzugsberechnung Abzugsberechnung;
    SHORT AbrBer_ID = -1;
    LONG Bindertyp = 0;
    CString Titel;
    CAuswSpalte Spalten[SPALTEN_ANZAHL];
    LONG SchichtAktiv[6] = {};
    CString BereichText;
    CString LaengeText;
    LONG AnzahlMesspunkte = 0;
    LONG StationsModus = 0;
    CString OrtText;
    CString DatumText;
    LONG ErsteZeile = 0;
    LONG LetzteZeile = 0;
    LONG MinStationZeile = 0;
    LONG MaxStationZeile = 0;
    CEinheitsPreisDaten EinheitsPreise;
    LONG Anzahl[ANZAHL_SLOTS] = {};

    // Rows, statistics and texts of the current work item.
    void Berechne();
    void Reset();
    void ClearRows();
    int GetZeilenCount() const { return int(Zeilen.GetSize()); }
    CAuswertungszeile& GetZeile(int r) const { return *Zeilen[r]; }
    void SetRange(int from, int to);
    void FuelleAusgleich(CAusgleich& ausgleich);
    int FindStationRow(int row) const;
    CString FormatStation(float value) const;
    // Page arithmetic of printed row tables, 49 lines a page.
    static void AddPageRows(int rows, int headRows, bool extraRow, int& line, int& pages);
    bool IsBindertyp4or11() const { return Bindertyp == 4 || Bindertyp == 11; }

    // Limits and heading texts.
    void SetTitel();
    void SetSollTexte();
    void BerechneGrenzwerte();
    void SetEinzelGrenzwert(int column, double percent, double cm);
    void SetBereichText();
    void SetLaengeText();
    void ZaehleMesspunkte();
    void SetDatumText(LONG seconds);

    // Single-value compensation and deduction lists (billing index i).
    void BuildAbrechnungszeilen();
    bool IsUnterGrenzwert(CAbrechnungszeile& zeile, int& first) const;
    void AusgleichZeile(CAbrechnungszeile& zeile) const;
    void UebertrageZeile(CAbrechnungszeile& zeile, int geber, int empfaenger) const;
    void AddAusgleichZeile(const CAbrechnungszeile& zeile);
    void AddAbzugZeile(const CAbrechnungszeile& zeile);
    void ClearAusgleichZeilen();
    void ClearAbzugZeilen();
    int GetAusgleichZeilenCount() const { return int(AusgleichZeilen.GetSize()); }
    int GetAbzugZeilenCount() const { return int(AbzugZeilen.GetSize()); }
    int CountAusgleichZeilen(int i) const;
    int CountAbzugZeilen(int i) const;
    void GetAbzugZeile(int i, int n, double& value, double& area, CString& lfdNr) const;
    bool FindAbzugWert(int i, const CString& lfdNr, double& value, double& area) const;
    BOOL GetAusgleichZeile(int i, int n, CString texts[7]) const;
    int CountMesswerte(int i) const;

    // Unit prices and deduction set-ups.
    double GetEinheitspreis(int i) const;
    void SetAbzugSchicht(int schichtTyp, CAbzugSchicht& schicht);
    void SetAbzugSchichtByReihe(int reihe, CAbzugSchicht& schicht);
    void SetAbzugSchichtByDruckTyp(int druckTyp, CAbzugSchicht& schicht);
    void EmptyHook() {}

    // The station text of row r, or of the nearest row before it (after it
    // when stations run descending) that is not a ditto mark.
    CString GetStationText(int r) const;

private:
    // Per billing index: the flagged deduction rows in list order, and (built
    // on the first lookup by number) the first of them for each running number.
    struct AbzugIndex {
        std::vector<int> rows[6];
        bool byLfdNrBuilt = false;
        std::unordered_map<std::string, int> byLfdNr[6];
    };
    const AbzugIndex& GetAbzugIndex() const;
    // Per billing index: the compensated rows in list order.
    struct AusgleichIndex {
        std::vector<int> rows[6];
    };
    const AusgleichIndex& GetAusgleichIndex() const;
    // A limit or target text with its number, read again only when the text changed.
    struct ParsedText {
        CString text;
        double value = 0.0;
        bool parsed = false;
    };
    static double Parsed(ParsedText& memo, const CString& text);
    // The single-value limits and targets by billing index as numbers, read
    // once for a walk over all rows.
    struct Grenzen {
        double einzel[6];
        float einzelFlag[6]; // as the below-limit flags compare it
        double soll[6];
    };
    Grenzen LeseGrenzen() const;
    bool IsUnterGrenzwert(CAbrechnungszeile& zeile, int& first, const Grenzen& grenzen) const;
    void AusgleichZeile(CAbrechnungszeile& zeile, const Grenzen& grenzen) const;
    void UebertrageZeile(CAbrechnungszeile& zeile, int geber, int empfaenger, const Grenzen& grenzen) const;
    void BuildRows();
    void ApplyFehlwertRegel();
    // The row whose station GetStationText(r) gives; -1 for none.
    int StationRow(int r) const;
    double GetStationValue(int r) const;
    void BereichStationen(CString& from, CString& to) const;

    mutable std::unique_ptr<AbzugIndex> m_pAbzugIndex;
    mutable std::unique_ptr<AusgleichIndex> m_pAusgleichIndex;
    mutable ParsedText m_grenzwertZahl[SPALTEN_ANZAHL];
    mutable ParsedText m_sollZahl[SPALTEN_ANZAHL];
    RowBlocks<CAuswertungszeile> m_zeilenBlocks;
    RowBlocks<CAbrechnungszeile> m_abzugBlocks;
    RowBlocks<CAbrechnungszeile> m_ausgleichBlocks;
};

// The evaluation column of a billing index.
int AbrIndexToColumn(int index);

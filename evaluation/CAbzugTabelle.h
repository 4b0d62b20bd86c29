// The price deduction of the single values: the set-up of each layer or
// package (its evaluation column, active flag and factor), the computed line
// of one value with the running sum of its layer, and the table of six of
// each by billing index. Under the 2026 rules each point deducts either both
// base courses or the whole build-up; the other amounts show in brackets.
#pragma once

#include "evaluation/CAuswSpalte.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CAuswertung;

class CAbzugSchicht {
public:
    CAuswSpalte Spalte;
    int Aktiv = 0;
    double Faktor = 0.0;
    CString FaktorText;

    void Clear() { *this = CAbzugSchicht(); }
};

class CAbzugZeile {
public:
    CString LfdNr;
    CString SollText;
    CString EPText;
    CString FlaecheText;
    CString BetragText;
    double Betrag = 0.0;
    CString FaktorText;
    CString DifferenzText;
    int Anzahl = 0;
    double Summe = 0.0;
    BYTE Geklammert = 0;
    CString SummeText;

    void ResetSumme();
};

class CAbzugTabelle {
public:
    CAbzugSchicht Schicht[6];
    CAbzugZeile Zeile[6];

    void InitSchichten(CAuswertung& auswertung);
    // Every layer and package chosen for single values, in the order
    // TS1, TS2, BS, DS, "Decke", "Decke + TS".
    void Berechne(CAuswertung& auswertung);

    // The amount of value v on area A for billing index i; false (and empty
    // texts) when the value is not below the limit.
    static bool BerechneBetrag(CAbzugZeile& zeile, CAuswertung& auswertung, int index, double value, double area,
                               const CAbzugSchicht schichten[6]);
    static bool BerechneZeileNachLfdNr(CAbzugZeile& zeile, CAuswertung& auswertung, int index,
                                       const CString& lfdNr, const CAbzugSchicht schichten[6]);
    // The n-th (from 1) deducted value of the index with the 2026 choice and
    // the running sum.
    static bool BerechneZeile(CAbzugZeile& zeile, CAuswertung& auswertung, int index, int n,
                              const CAbzugSchicht schichten[6]);
};

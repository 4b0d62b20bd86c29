// An in-memory source of evaluation inputs: a work item, its measuring
// points and objects, billing areas and stored measuring points.
#pragma once

#include "evaluation/IAuswertungDaten.h"

#include <map>
#include <vector>

// Serves the evaluation's inputs from public containers that a test fills beforehand, so no
// database is needed. The LONG arguments are ignored: one instance stands for one work item. Calls
// that return false leave the caller's object untouched, and the list loaders empty their target
// first.
class FakeAuswertungDaten : public IAuswertungDaten {
public:
    bool hasBauleistung = true;
    CBauleistung bauleistung;
    std::vector<CMesspunkt> punkte;
    std::vector<CBLObjekt> objekte;
    std::map<SHORT, CAbrBereich> bereiche;
    std::map<float, Messpunkt_Data> gespeichert;

    bool GetCurrentBauleistung(CBauleistung& out) override
    {
        if (hasBauleistung)
            out = bauleistung;
        return hasBauleistung;
    }
    void LoadMesspunkte(LONG, CMesspunktArray& out) override
    {
        out.RemoveAll();
        for (const CMesspunkt& p : punkte)
            out.Add(p);
    }
    void ReloadObjekte(LONG, BLObjektList& out) override
    {
        out.RemoveAll();
        for (const CBLObjekt& o : objekte)
            out.AddSorted(o);
    }
    bool GetAbrBereich(SHORT id, CAbrBereich& out) override
    {
        auto it = bereiche.find(id);
        if (it == bereiche.end())
            return false;
        out = it->second;
        return true;
    }
    bool GetMesspunkt(LONG, float lfdNr, Messpunkt_Data& out) override
    {
        // The key is matched as an exact float, so a lookup needs the very value the area was
        // stored under.
        auto it = gespeichert.find(lfdNr);
        if (it == gespeichert.end())
            return false;
        out = it->second;
        return true;
    }

    // A point with surface, binder, TS1, TS2 and foundation values.
    CMesspunkt& AddPunkt(float lfdNr, float station, float ds, float bs = 0, float ts1 = 0, float ts2 = 0,
                         float fs = 0)
    {
        CMesspunkt p;
        // Copied at this moment, so bauleistung.Bauleistung_ID has to be set before points are
        // added.
        p.Bauleistung_ID = bauleistung.Bauleistung_ID;
        p.LfdNr = lfdNr;
        p.Station = station;
        p.Dicke[0] = ds;
        p.Dicke[1] = bs;
        p.Dicke[2] = ts1;
        p.Dicke[3] = ts2;
        p.Dicke[4] = fs;
        punkte.push_back(p);
        // The reference points into the vector; the next AddPunkt may move the elements and leave
        // it dangling.
        return punkte.back();
    }
};

// A reference-data gateway over in-memory rows, registered for the lifetime
// of the object. A read of an id listed in failIds reports a database error.
#pragma once

#include "data/records/CAG.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/records/CTPD.h"
#include "data/records/IReferenceLookup.h"

#include <map>
#include <set>

// Tests fill the public maps by id, and code reaches them through the pointer handed to
// SetReferenceLookup, so the object must outlive the reads. The getters that look at failIds do so
// before searching a map, so a listed id fails even when a row exists.
class FakeReferenceLookup : public IReferenceLookup {
public:
    FakeReferenceLookup() { SetReferenceLookup(this); }
    ~FakeReferenceLookup() { SetReferenceLookup(nullptr); }
    // A copy would not register itself, yet its destructor would still pass nullptr.
    FakeReferenceLookup(const FakeReferenceLookup&) = delete;
    FakeReferenceLookup& operator=(const FakeReferenceLookup&) = delete;

    std::map<int, CTPD> tpd;
    std::map<int, CString> qsnr, lza, messmethode, gegenpol;
    std::map<int, CAG> ag;
    std::map<int, CAN> an;
    std::map<int, CGeraetetyp> geraetetyp;
    // One set serves several record kinds: listing 3 fails client 3, contractor 3 and gauge type 3
    // alike.
    std::set<int> failIds;

    // An unknown id is a miss here: the result is false and the record stays as it came.
    bool GetTPD(CTPD& record) override
    {
        auto it = tpd.find(record.TPD_ID);
        if (it == tpd.end())
            return false;
        record = it->second;
        return true;
    }
    bool GetQSNr(CQSNr& record) override
    {
        if (failIds.count(record.QSNr_ID))
            return false;
        record.QSNr = Text(qsnr, record.QSNr_ID);
        return true;
    }
    bool GetLZA(CLZA& record) override
    {
        if (failIds.count(record.LZA_ID))
            return false;
        record.LZA = Text(lza, record.LZA_ID);
        return true;
    }
    CString GetMessmethodeName(int id) override { return Text(messmethode, id); }
    CString GetGegenpolName(SHORT id) override { return Text(gegenpol, id); }
    // Clearing comes first, so a failed read leaves no old texts behind. An id without a row still
    // succeeds and yields a record holding just that id; a stored row replaces the whole record.
    bool GetAG(CAG& record, int id) override
    {
        record.Clear();
        if (failIds.count(id))
            return false;
        if (id < 0)
            return true;
        record.Auftraggeber_ID = SHORT(id);
        if (auto it = ag.find(id); it != ag.end())
            record = it->second;
        return true;
    }
    bool GetAN(CAN& record, int id) override
    {
        record.Clear();
        if (failIds.count(id))
            return false;
        if (id < 0)
            return true;
        record.Auftragnehmer_ID = SHORT(id);
        if (auto it = an.find(id); it != an.end())
            record = it->second;
        return true;
    }
    // Clear keeps Geraetetyp_ID and Info, so on a missing row both survive from the caller's
    // record.
    bool GetGeraetetyp(CGeraetetyp& record, SHORT id) override
    {
        record.Clear();
        if (failIds.count(id))
            return false;
        if (auto it = geraetetyp.find(id); it != geraetetyp.end())
            record = it->second;
        return true;
    }

private:
    static CString Text(const std::map<int, CString>& rows, int id)
    {
        auto it = rows.find(id);
        return it == rows.end() ? CString() : it->second;
    }
};

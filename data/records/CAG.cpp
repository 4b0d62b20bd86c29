// Operations of the client and contractor records, written once for both.
#include "data/records/CAG.h"

namespace {

// A view of one record's id and texts under neutral names, so that one function can serve both
// record types. The members are references: writing through the view changes the record itself,
// and the view must not outlive it.
struct Lines {
    SHORT& id;
    CString& line1;
    CString& line2;
    CString& line3;
};
// The read-only view leaves out the id, so the emptiness and equality tests cannot depend on it.
struct ConstLines {
    const CString& line1;
    const CString& line2;
    const CString& line3;
};

// Taking the view by value copies only references, so the caller's record is what gets cleared.
void ClearLines(Lines r)
{
    r.id = 0;
    r.line1.Empty();
    r.line2.Empty();
    r.line3.Empty();
}

// A text holding just a blank is not empty; nothing is trimmed before the test.
bool LinesEmpty(ConstLines r)
{
    return r.line1.IsEmpty() && r.line2.IsEmpty() && r.line3.IsEmpty();
}

bool SameLines(ConstLines a, ConstLines b)
{
    return a.line1 == b.line1 && a.line2 == b.line2 && a.line3 == b.line3;
}

// These overloads are the only place that knows the differing member names. The initializers
// follow the declaration order of the view, so swapping two of them would swap lines without a
// compile error. Constness selects the view: Clear gets the writable one, while the const methods
// get the one without the id.
Lines Of(CAG& r) { return {r.Auftraggeber_ID, r.AG1, r.AG2, r.AG3}; }
Lines Of(CAN& r) { return {r.Auftragnehmer_ID, r.AN1, r.AN2, r.AN3}; }
ConstLines Of(const CAG& r) { return {r.AG1, r.AG2, r.AG3}; }
ConstLines Of(const CAN& r) { return {r.AN1, r.AN2, r.AN3}; }

} // namespace

void CAG::Clear() { ClearLines(Of(*this)); }
bool CAG::IsEmpty() const { return LinesEmpty(Of(*this)); }
bool CAG::IsSameText(const CAG& other) const { return SameLines(Of(*this), Of(other)); }

void CAN::Clear() { ClearLines(Of(*this)); }
bool CAN::IsEmpty() const { return LinesEmpty(Of(*this)); }
bool CAN::IsSameText(const CAN& other) const { return SameLines(Of(*this), Of(other)); }

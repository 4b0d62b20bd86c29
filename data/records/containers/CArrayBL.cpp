// Work items of an import: ownership, lookups, id assignment and insertion.
#include "data/records/containers/CArrayBL.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/gateway/InsertAllTransaction.h"
#include "data/records/containers/OwningPtrArray.h"
#include "data/gateway/SmallestUnusedId.h"

#include <new>

// Owns heap copies of imported work items, finds them by id and stores them in one transaction.
// AddCopy hands each copy to the array, and RemoveAll frees it. InsertAll replaces the ids with
// unused ones, so lookups by the imported id have to happen before it.
bool CArrayBL::AddCopy(const CBauleistung& record)
{
    CBauleistung* copy = new (std::nothrow) CBauleistung;
    if (!copy) {
        korvalin::ShowNoMemoryForObject();
        return false;
    }
    *copy = record;
    Add(copy);
    return true;
}

// The objects are deleted before the pointers are dropped, as the base array does not free them;
// empty slots are harmless to delete.
void CArrayBL::RemoveAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    // The qualified name calls the base version; a plain RemoveAll() would call this method again
    // without end.
    CTypedPtrArray::RemoveAll();
}

// FindIndexById reports a miss as the size, which must not reach GetAt.
CBauleistung* CArrayBL::FindById(LONG id) const
{
    const int index = FindIndexById(id);
    return index < GetSize() ? GetAt(index) : nullptr;
}

int CArrayBL::FindIndexById(LONG id) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->Bauleistung_ID == id)
            return int(i);
    return int(GetSize());
}

int CArrayBL::NextFreeId() const
{
    return korvalin::SmallestUnusedId<CTable_Bauleistung>(
        &m_pDb->m_Database, "Bauleistung_ID", [](CTable_Bauleistung& t) { return t.m_Data.Bauleistung_ID; });
}

bool CArrayBL::InsertAll()
{
    if (GetSize() == 0)
        return true;
    return korvalin::InsertAllInTransaction(m_pDb, [this] {
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            CBauleistung* work = GetAt(i);
            if (!work)
                continue;
            // Fetched after the previous insert, so that each work item sees the ids already taken
            // by those before it.
            work->Bauleistung_ID = NextFreeId();
            if (!m_pDb->AddBauleistung(*work))
                return false;
        }
        return true;
    });
}

// Arrays of pointers: CPtrArray (void*), CObArray (CObject*) and the typed
// view CTypedPtrArray<BASE, T*> over either. They hold pointers only and never
// delete what the pointers point to; their owners do. Index checks are those
// of CArray (CInvalidArgException* outside 0..GetSize()-1).
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/TypedPtrRef.h"

#include <type_traits>
#include <utility>

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
};

template <typename BASE_CLASS, typename TYPE>
class CTypedPtrArray : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "CTypedPtrArray holds pointers");
    using Stored = std::remove_reference_t<decltype(std::declval<BASE_CLASS&>().ElementAt(0))>;

public:
    using Ref = TypedPtrRef<TYPE, Stored>;

    TYPE GetAt(INT_PTR i) const { return static_cast<TYPE>(BASE_CLASS::GetAt(i)); }
    Ref ElementAt(INT_PTR i) { return Ref(BASE_CLASS::ElementAt(i)); }
    TYPE operator[](INT_PTR i) const { return GetAt(i); }
    Ref operator[](INT_PTR i) { return ElementAt(i); }

    void SetAt(INT_PTR i, TYPE p) { BASE_CLASS::SetAt(i, p); }
    void SetAtGrow(INT_PTR i, TYPE p) { BASE_CLASS::SetAtGrow(i, p); }
    INT_PTR Add(TYPE p) { return BASE_CLASS::Add(p); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR i, TYPE p, INT_PTR count = 1) { BASE_CLASS::InsertAt(i, p, count); }
    void InsertAt(INT_PTR start, const CTypedPtrArray* src) { BASE_CLASS::InsertAt(start, src); }
};

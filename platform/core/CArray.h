// CArray: a growable array of elements held by value, in MFC's manner, and
// the fixed-type arrays built on it (CStringArray, CDWordArray, ...).
//
// Invariants:
//  1. The elements are contiguous (GetData) and are exactly GetSize() live
//     objects; removal destroys, growth default-constructs.
//  2. Every access by index outside 0..GetSize()-1 throws CInvalidArgException*
//     (callers rely on this as their only guard); nothing is ever read out of range.
//  3. InsertAt at an index beyond the end grows the array to that index first,
//     as MFC does; a negative index or a count below 1 throws.
#pragma once

#include "platform/core/CException.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <type_traits>
#include <utility>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(!std::is_same_v<TYPE, bool>, "std::vector<bool> is not contiguous; use BOOL");

public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(const CArray&) = default;
    CArray& operator=(CArray&&) noexcept = default;
    ~CArray() override = default;

    INT_PTR GetSize() const { return INT_PTR(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // Shrinking destroys the tail, growing default-constructs; growBy is accepted and ignored.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        if (newSize < 0)
            AfxThrowInvalidArgException();
        m_data.resize(size_t(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[Checked(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[Checked(i)]; }
    TYPE& ElementAt(INT_PTR i) { return m_data[Checked(i)]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[Checked(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[Checked(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[Checked(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE newElement) { m_data[Checked(i)] = newElement; }

    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Grows to i + 1 when needed; entries between the old end and i are
    // default-constructed, entries already there keep their values.
    void SetAtGrow(INT_PTR i, ARG_TYPE newElement)
    {
        if (i < 0)
            AfxThrowInvalidArgException();
        if (size_t(i) >= m_data.size()) {
            TYPE copy(newElement);   // newElement may refer into this array
            m_data.resize(size_t(i) + 1);
            m_data[size_t(i)] = std::move(copy);
        } else {
            m_data[size_t(i)] = newElement;
        }
    }

    // Index of the new element.
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        return GetSize() - 1;
    }

    // Appends src (which may be this array); returns the index of its first element.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR oldSize = GetSize();
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return oldSize;
    }

    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    void InsertAt(INT_PTR i, ARG_TYPE newElement, INT_PTR count = 1)
    {
        if (i < 0 || count < 1)
            AfxThrowInvalidArgException();
        TYPE copy(newElement);   // survives the reallocation below
        if (size_t(i) > m_data.size())
            m_data.resize(size_t(i));
        m_data.insert(m_data.begin() + i, size_t(count), copy);
    }

    void InsertAt(INT_PTR start, const CArray* newArray)
    {
        if (start < 0 || newArray == nullptr)
            AfxThrowInvalidArgException();
        if (newArray->m_data.empty())
            return;
        std::vector<TYPE> copy(newArray->m_data);
        if (size_t(start) > m_data.size())
            m_data.resize(size_t(start));
        m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
    }

    // Removes count elements from i and closes the gap.
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        if (i < 0 || count < 0 || i > GetSize() || count > GetSize() - i)
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
    }

private:
    size_t Checked(INT_PTR i) const
    {
        if (i < 0 || i >= GetSize())
            AfxThrowInvalidArgException();
        return size_t(i);
    }

    std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_DYNAMIC(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_DYNAMIC(CByteArray)
};

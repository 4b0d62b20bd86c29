// CMap: a hash map from keys to values held by value, in MFC's manner, walked
// with GetStartPosition/GetNextAssoc; plus the fixed-type maps MFC names.
//
// Invariants:
//  1. Each key is held once; its association lives in its own node, so the
//     reference operator[] returns and a walk's POSITION stay valid while
//     other keys are added or removed.
//  2. A walk visits the associations in the order the keys were first added.
//     GetNextAssoc has already moved pos on when it returns, so the caller
//     may remove the key just returned and go on walking.
// Keys are hashed with std::hash<KEY> (CString has one); InitHashTable is
// accepted and only reserves room.
#pragma once

#include "platform/core/CException.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>
#include <unordered_map>
#include <utility>

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap : public CObject {
    struct Assoc {
        Assoc* next;
        Assoc* prev;
        const KEY key;
        VALUE value;
    };

public:
    CMap() = default;
    explicit CMap(INT_PTR blockSize) { (void)blockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return INT_PTR(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }

    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE)
    {
        (void)allocNow;
        m_index.reserve(hashSize);
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        rValue = it->second->value;
        return TRUE;
    }

    // The value of key, default-constructed and added when key is new.
    VALUE& operator[](ARG_KEY key)
    {
        KEY k(key);
        auto it = m_index.find(k);
        if (it != m_index.end())
            return it->second->value;
        Assoc* assoc = new Assoc{nullptr, m_tail, k, VALUE()};
        m_index.emplace(std::move(k), assoc);
        (m_tail ? m_tail->next : m_head) = assoc;
        m_tail = assoc;
        return assoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        Assoc* assoc = it->second;
        m_index.erase(it);
        (assoc->prev ? assoc->prev->next : m_head) = assoc->next;
        (assoc->next ? assoc->next->prev : m_tail) = assoc->prev;
        delete assoc;
        return TRUE;
    }

    void RemoveAll()
    {
        Assoc* assoc = m_head;
        while (assoc) {
            Assoc* next = assoc->next;
            delete assoc;
            assoc = next;
        }
        m_head = m_tail = nullptr;
        m_index.clear();
    }

    // NULL when the map is empty.
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_head); }

    void GetNextAssoc(POSITION& pos, KEY& rKey, VALUE& rValue) const
    {
        if (pos == nullptr)
            AfxThrowInvalidArgException();
        const Assoc* assoc = reinterpret_cast<const Assoc*>(pos);
        pos = reinterpret_cast<POSITION>(assoc->next);
        rKey = assoc->key;
        rValue = assoc->value;
    }

private:
    Assoc* m_head = nullptr;
    Assoc* m_tail = nullptr;
    std::unordered_map<KEY, Assoc*, std::hash<KEY>> m_index;
};

using CMapStringToString = CMap<CString, LPCTSTR, CString, LPCTSTR>;
using CMapStringToPtr = CMap<CString, LPCTSTR, void*, void*>;
using CMapStringToOb = CMap<CString, LPCTSTR, CObject*, CObject*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
using CMapWordToPtr = CMap<WORD, WORD, void*, void*>;
using CMapPtrToWord = CMap<void*, void*, WORD, WORD>;

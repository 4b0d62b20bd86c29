// CList: a doubly linked list of elements held by value, walked with
// POSITION handles, in MFC's manner; CStringList, CPtrList, CObList and the
// typed view CTypedPtrList<BASE, T*> are built on it.
//
// Invariants:
//  1. A POSITION is the address of one node. It stays valid while other nodes
//     are inserted or removed, and becomes invalid only when its own node is
//     removed (RemoveAt, RemoveHead/RemoveTail, RemoveAll, destruction).
//  2. GetNext/GetPrev return the element at pos and move pos to the neighbour,
//     or to NULL past the end.
//  3. A NULL POSITION where a node is required, and GetHead/GetTail/RemoveHead/
//     RemoveTail on an empty list, throw CInvalidArgException* instead of
//     touching memory.
//  4. Pointer lists never delete what their elements point to.
// The block-size argument of the constructors is accepted and ignored: nodes
// are allocated one by one, which is what keeps POSITIONs stable.
#pragma once

#include "platform/core/CException.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/TypedPtrRef.h"
#include "platform/core/Types.h"

#include <type_traits>
#include <utility>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    CList() = default;
    explicit CList(INT_PTR blockSize) { (void)blockSize; }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    TYPE RemoveHead()
    {
        Node* node = NonEmpty(m_head);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }
    TYPE RemoveTail()
    {
        Node* node = NonEmpty(m_tail);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPos(m_head), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPos(m_tail), newElement); }
    // Copies of other's elements, in order; other may be this list.
    void AddHead(const CList* other)
    {
        if (other == nullptr)
            AfxThrowInvalidArgException();
        Node* first = m_head;
        const INT_PTR n = other->m_count;
        Node* node = other->m_tail;
        for (INT_PTR k = 0; k < n; ++k, node = node->prev)
            first = Link(TYPE(node->data), nullptr, first);
    }
    void AddTail(const CList* other)
    {
        if (other == nullptr)
            AfxThrowInvalidArgException();
        const INT_PTR n = other->m_count;
        Node* node = other->m_head;
        for (INT_PTR k = 0; k < n; ++k, node = node->next)
            Link(TYPE(node->data), m_tail, nullptr);
    }

    void RemoveAll()
    {
        Node* node = m_head;
        while (node) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(m_head); }
    POSITION GetTailPosition() const { return ToPos(m_tail); }

    TYPE& GetNext(POSITION& pos)
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->next);
        return node->data;
    }
    const TYPE& GetNext(POSITION& pos) const
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->next);
        return node->data;
    }
    TYPE& GetPrev(POSITION& pos)
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->prev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& pos) const
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->prev);
        return node->data;
    }

    TYPE& GetAt(POSITION pos) { return FromPos(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return FromPos(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos(pos)->data = newElement; }
    void RemoveAt(POSITION pos) { Unlink(FromPos(pos)); }

    // NULL inserts at the head.
    POSITION InsertBefore(POSITION pos, ARG_TYPE newElement)
    {
        Node* next = pos ? FromPos(pos) : m_head;
        return ToPos(Link(TYPE(newElement), next ? next->prev : nullptr, next));
    }
    // NULL inserts at the tail.
    POSITION InsertAfter(POSITION pos, ARG_TYPE newElement)
    {
        Node* prev = pos ? FromPos(pos) : m_tail;
        return ToPos(Link(TYPE(newElement), prev, prev ? prev->next : nullptr));
    }

    // First element equal to value after startAfter (from the head when NULL); NULL when none.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter ? FromPos(startAfter)->next : m_head;
        for (; node; node = node->next)
            if (node->data == value)
                return ToPos(node);
        return nullptr;
    }
    // Position of the i-th element from the head; NULL outside 0..GetCount()-1.
    POSITION FindIndex(INT_PTR i) const
    {
        if (i < 0 || i >= m_count)
            return nullptr;
        Node* node = m_head;
        while (i-- > 0)
            node = node->next;
        return ToPos(node);
    }

private:
    static POSITION ToPos(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPos(POSITION pos)
    {
        if (pos == nullptr)
            AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* node)
    {
        if (node == nullptr)
            AfxThrowInvalidArgException();
        return node;
    }

    // Links a new node between prev and next (adjacent, or NULL at an end).
    Node* Link(TYPE&& value, Node* prev, Node* next)
    {
        Node* node = new Node{next, prev, std::move(value)};
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return node;
    }
    void Unlink(Node* node)
    {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        delete node;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class CStringList : public CList<CString, const CString&> {
    DECLARE_DYNAMIC(CStringList)
public:
    CStringList() = default;
    explicit CStringList(INT_PTR blockSize) : CList(blockSize) {}
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    CPtrList() = default;
    explicit CPtrList(INT_PTR blockSize) : CList(blockSize) {}
};

class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    CObList() = default;
    explicit CObList(INT_PTR blockSize) : CList(blockSize) {}
};

template <typename BASE_CLASS, typename TYPE>
class CTypedPtrList : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "CTypedPtrList holds pointers");
    using Stored = std::remove_reference_t<decltype(std::declval<BASE_CLASS&>().GetHead())>;

public:
    using Ref = TypedPtrRef<TYPE, Stored>;

    CTypedPtrList() = default;
    explicit CTypedPtrList(INT_PTR blockSize) : BASE_CLASS(blockSize) {}

    Ref GetHead() { return Ref(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    Ref GetTail() { return Ref(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }

    Ref GetNext(POSITION& pos) { return Ref(BASE_CLASS::GetNext(pos)); }
    TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(BASE_CLASS::GetNext(pos)); }
    Ref GetPrev(POSITION& pos) { return Ref(BASE_CLASS::GetPrev(pos)); }
    TYPE GetPrev(POSITION& pos) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(pos)); }
    Ref GetAt(POSITION pos) { return Ref(BASE_CLASS::GetAt(pos)); }
    TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(BASE_CLASS::GetAt(pos)); }
    void SetAt(POSITION pos, TYPE p) { BASE_CLASS::SetAt(pos, p); }

    POSITION AddHead(TYPE p) { return BASE_CLASS::AddHead(p); }
    POSITION AddTail(TYPE p) { return BASE_CLASS::AddTail(p); }
    void AddHead(const CTypedPtrList* other) { BASE_CLASS::AddHead(other); }
    void AddTail(const CTypedPtrList* other) { BASE_CLASS::AddTail(other); }
    POSITION InsertBefore(POSITION pos, TYPE p) { return BASE_CLASS::InsertBefore(pos, p); }
    POSITION InsertAfter(POSITION pos, TYPE p) { return BASE_CLASS::InsertAfter(pos, p); }
    POSITION Find(TYPE p, POSITION startAfter = nullptr) const { return BASE_CLASS::Find(p, startAfter); }
};

// A writable reference to one pointer slot of an untyped pointer collection
// (void* or CObject*), seen as the typed pointer TYPE. The typed collections
// hand it out where MFC hands out TYPE&, so that `a[i] = p`, `a[i]->f()` and
// `delete a[i]` work without reinterpreting a void* object as a T* object.
#pragma once

#include <type_traits>

template <typename TYPE, typename STORED>
class TypedPtrRef {
    static_assert(std::is_pointer_v<TYPE> && std::is_pointer_v<STORED>);

public:
    explicit TypedPtrRef(STORED& slot) : m_slot(slot) {}
    TypedPtrRef(const TypedPtrRef&) = default;

    operator TYPE() const { return static_cast<TYPE>(m_slot); }
    TYPE operator->() const { return static_cast<TYPE>(m_slot); }
    std::add_lvalue_reference_t<std::remove_pointer_t<TYPE>> operator*() const { return *static_cast<TYPE>(m_slot); }

    TypedPtrRef& operator=(TYPE p)
    {
        m_slot = p;
        return *this;
    }
    // Assigns the pointer held by other; the reference itself is never rebound.
    TypedPtrRef& operator=(const TypedPtrRef& other)
    {
        m_slot = other.m_slot;
        return *this;
    }

private:
    STORED& m_slot;
};

// One bound member of a recordset: the column it holds, the member's kind
// and address, and the column's type once resolved against the catalogue.
// The functions move values between a member and the stored form with the
// conversions of DaoConvert.h.
#pragma once

#include "platform/core/COleDateTime.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/DaoStatement.h"

#include <cmath>
#include <limits>
#include <string>

namespace korvalin::dao {

enum class MemberKind { Bool, Byte, Short, Long, Single, Double, Text, DateTime };

struct FieldBinding {
    std::string column;
    MemberKind kind = MemberKind::Long;
    void* member = nullptr;
    int columnIndex = -1; // position in the table's catalogue entry
    short columnType = 0;
    LONG columnSize = 0;
    bool exact = false; // a write stores the member's value unchanged
};

// Whether a member of this kind can hold a column of that type (text only with text).
bool IsCompatible(MemberKind kind, short columnType);
// Whether the column stores every value of the member unchanged (Long in
// Long, Single in Single ...); Bool is never exact (non-zero reads as TRUE).
bool IsExact(MemberKind kind, short columnType);

// The member's value as the column stores it; range and length errors throw.
DaoValue MemberToStored(const FieldBinding& binding, const char* source);
// Sets the member from a stored value (Null reads as zero, "", FALSE).
void StoredToMember(const FieldBinding& binding, const DaoValue& stored, const char* source);

// MemberToStored into stored; false (nothing thrown) when it would throw.
bool TryMemberToStored(const FieldBinding& binding, DaoValue& stored);

template <typename T>
T& Member(const FieldBinding& binding)
{
    return *static_cast<T*>(binding.member);
}

// Whether a text is within a Text column's size in characters.
bool TextFits(const std::string& text, LONG columnSize);

// For an exact binding: whether MemberToStored takes the member (a finite
// Single, a text within the column's size).
inline bool ExactlyStorable(const FieldBinding& b)
{
    if (b.kind == MemberKind::Single)
        return std::isfinite(Member<float>(b));
    if (b.kind == MemberKind::Text)
        return TextFits(Member<CString>(b).Str(), b.columnSize);
    return true;
}

// Binds MemberToStored's value to parameter index, without the detour
// through a DaoValue where the column holds the member unchanged.
void BindMember(Statement& statement, int index, const FieldBinding& binding, const char* source);

// StoredToMember from a column of the current row; the slow part takes
// every pair but the common ones.
void ViewToMemberConverted(const ColumnView& column, const FieldBinding& binding, const char* source);

inline void ViewToMember(const ColumnView& column, const FieldBinding& b, const char* source)
{
    // The common pairs directly, as StoredToMember converts them.
    if (column.kind == ColumnView::Real && b.kind == MemberKind::Single)
        Member<float>(b) = float(column.real);
    else if (column.kind == ColumnView::Real && b.kind == MemberKind::Double)
        Member<double>(b) = column.real;
    else if (column.kind == ColumnView::Integer && b.kind == MemberKind::Long &&
             column.integer >= std::numeric_limits<LONG>::min() && column.integer <= std::numeric_limits<LONG>::max())
        Member<LONG>(b) = LONG(column.integer);
    else
        ViewToMemberConverted(column, b, source);
}

// MemberToStored of an exact binding whose member ExactlyStorable takes.
inline DaoValue ExactStoredForm(const FieldBinding& b)
{
    switch (b.kind) {
    case MemberKind::Byte: return int64_t(Member<BYTE>(b));
    case MemberKind::Short: return int64_t(Member<short>(b));
    case MemberKind::Long: return int64_t(Member<LONG>(b));
    case MemberKind::Single: return double(Member<float>(b));
    case MemberKind::Double: return Member<double>(b);
    case MemberKind::DateTime: return Member<COleDateTime>(b).m_dt;
    case MemberKind::Text: return Member<CString>(b).Str();
    case MemberKind::Bool: break;
    }
    return int64_t(Member<BOOL>(b) != 0 ? -1 : 0); // never exact
}

// A member's value without conversion: the integer kinds in integer, the
// real ones in real (a Single widened), a text in text. Kept per binding
// and reused, so taking one copies no more than the member.
struct MemberSnapshot {
    int64_t integer = 0;
    double real = 0.0;
    CString text;
};

inline void SnapshotMember(const FieldBinding& b, MemberSnapshot& snapshot)
{
    switch (b.kind) {
    case MemberKind::Bool: snapshot.integer = Member<BOOL>(b); break;
    case MemberKind::Byte: snapshot.integer = Member<BYTE>(b); break;
    case MemberKind::Short: snapshot.integer = Member<short>(b); break;
    case MemberKind::Long: snapshot.integer = Member<LONG>(b); break;
    case MemberKind::Single: snapshot.real = double(Member<float>(b)); break;
    case MemberKind::Double: snapshot.real = Member<double>(b); break;
    case MemberKind::DateTime: snapshot.real = Member<COleDateTime>(b).m_dt; break;
    case MemberKind::Text: snapshot.text = Member<CString>(b); break;
    }
}

// The member set back to its snapshot (CancelUpdate, after AddNew + Update).
inline void RestoreMember(const FieldBinding& b, const MemberSnapshot& snapshot)
{
    switch (b.kind) {
    case MemberKind::Bool: Member<BOOL>(b) = BOOL(snapshot.integer); break;
    case MemberKind::Byte: Member<BYTE>(b) = BYTE(snapshot.integer); break;
    case MemberKind::Short: Member<short>(b) = short(snapshot.integer); break;
    case MemberKind::Long: Member<LONG>(b) = LONG(snapshot.integer); break;
    case MemberKind::Single: Member<float>(b) = float(snapshot.real); break;
    case MemberKind::Double: Member<double>(b) = snapshot.real; break;
    case MemberKind::DateTime: Member<COleDateTime>(b).m_dt = snapshot.real; break;
    case MemberKind::Text: Member<CString>(b) = snapshot.text; break;
    }
}

// Whether the member still holds its snapshot; for an exact binding the
// same as comparing the stored forms.
inline bool EqualsSnapshot(const FieldBinding& b, const MemberSnapshot& snapshot)
{
    switch (b.kind) {
    case MemberKind::Bool: return snapshot.integer == Member<BOOL>(b);
    case MemberKind::Byte: return snapshot.integer == Member<BYTE>(b);
    case MemberKind::Short: return snapshot.integer == Member<short>(b);
    case MemberKind::Long: return snapshot.integer == Member<LONG>(b);
    case MemberKind::Single: return snapshot.real == double(Member<float>(b));
    case MemberKind::Double: return snapshot.real == Member<double>(b);
    case MemberKind::DateTime: return snapshot.real == Member<COleDateTime>(b).m_dt;
    case MemberKind::Text: return snapshot.text == Member<CString>(b);
    }
    return false;
}

} // namespace korvalin::dao

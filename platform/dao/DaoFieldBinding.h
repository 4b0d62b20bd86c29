// One bound member of a recordset: the column it holds, the member's kind
// and address, and the column's type once resolved against the catalogue.
// The functions move values between a member and the stored form with the
// conversions of DaoConvert.h.
#pragma once

#include "platform/core/Types.h"
#include "platform/dao/DaoStatement.h"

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
// For an exact binding: whether MemberToStored takes the member (a finite
// Single, a text within the column's size).
bool ExactlyStorable(const FieldBinding& binding);
// Whether the member still holds its snapshot; for an exact binding the
// same as comparing the stored forms.
bool EqualsSnapshot(const FieldBinding& binding, const DaoValue& snapshot);

// Binds MemberToStored's value to parameter index, without the detour
// through a DaoValue where the column holds the member unchanged.
void BindMember(Statement& statement, int index, const FieldBinding& binding, const char* source);
// StoredToMember from column index of the statement's current row.
void ColumnToMember(const Statement& row, int index, const FieldBinding& binding, const char* source);

// The member's value without conversion, and its restoration (CancelUpdate).
DaoValue SnapshotMember(const FieldBinding& binding);
void RestoreMember(const FieldBinding& binding, const DaoValue& snapshot);

} // namespace korvalin::dao

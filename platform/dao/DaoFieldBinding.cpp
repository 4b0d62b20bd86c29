/*
 * Carries values both ways between a bound member and a column, picking the conversion by the
 * member's kind and leaving range and length rules to the Store and Read functions. A write enters
 * through BindMember, which gives the statement the member directly where it can and otherwise
 * goes through MemberToStored. A read enters through ViewToMemberConverted, which hands the
 * column's value to StoredToMember. Members are reached through an untyped pointer, so a binding's
 * kind must name the real type behind it.
 */
#include "platform/dao/DaoFieldBinding.h"

#include "platform/core/COleDateTime.h"
#include "platform/core/CString.h"
#include "platform/core/Utf8.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConvert.h"
#include "platform/dao/DaoTypes.h"

#include <cmath>
#include <limits>

namespace korvalin::dao {


// True when both sides are text or neither is: a DateTime member may hold a dbLong column, a Text
// member may not.
bool IsCompatible(MemberKind kind, short columnType) { return (kind == MemberKind::Text) == (columnType == dbText); }

bool IsExact(MemberKind kind, short columnType)
{
    struct Pair {
        MemberKind kind;
        short type;
    };
    // One column type per kind, with no entry for Bool. A wider column does not count: Short with
    // dbLong is not exact, although each value would fit.
    static const Pair kExact[] = {{MemberKind::Byte, dbByte},     {MemberKind::Short, dbInteger},
                                  {MemberKind::Long, dbLong},     {MemberKind::Single, dbSingle},
                                  {MemberKind::Double, dbDouble}, {MemberKind::DateTime, dbDate},
                                  {MemberKind::Text, dbText}};
    for (const Pair& p : kExact)
        if (p.kind == kind && p.type == columnType)
            return true;
    return false;
}

DaoValue MemberToStored(const FieldBinding& b, const char* source)
{
    const short type = b.columnType;
    const LONG size = b.columnSize;
    switch (b.kind) {
    // A set BOOL is Jet's True, -1, in any numeric column.
    case MemberKind::Bool: return StoreInteger(type, size, Member<BOOL>(b) != 0 ? -1 : 0, source);
    case MemberKind::Byte: return StoreInteger(type, size, Member<BYTE>(b), source);
    case MemberKind::Short: return StoreInteger(type, size, Member<short>(b), source);
    case MemberKind::Long: return StoreInteger(type, size, Member<LONG>(b), source);
    case MemberKind::Single: return StoreReal(type, size, double(Member<float>(b)), source);
    case MemberKind::Double: return StoreReal(type, size, Member<double>(b), source);
    case MemberKind::DateTime: return StoreReal(type, size, Member<COleDateTime>(b).m_dt, source);
    case MemberKind::Text: return StoreText(type, size, Member<CString>(b).Str(), source);
    }
    // Reached only with a kind outside the enumeration, since each enumerator returns above.
    return std::monostate();
}

void StoredToMember(const FieldBinding& b, const DaoValue& stored, const char* source)
{
    switch (b.kind) {
    // Read as a real, so that a fraction such as 0.5 also counts as set.
    case MemberKind::Bool: Member<BOOL>(b) = ReadReal(stored, source) != 0.0 ? TRUE : FALSE; break;
    // The bounds passed here and below are those of the member's type, so the casts cannot cut off
    // bits: 300 is refused for a Byte instead of arriving as 44.
    case MemberKind::Byte: Member<BYTE>(b) = BYTE(ReadInteger(stored, 0, 255, source)); break;
    case MemberKind::Short: Member<short>(b) = short(ReadInteger(stored, -32768, 32767, source)); break;
    case MemberKind::Long:
        Member<LONG>(b) = LONG(ReadInteger(stored, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(),
                                           source));
        break;
    case MemberKind::Single: Member<float>(b) = float(ReadReal(stored, source)); break;
    case MemberKind::Double: Member<double>(b) = ReadReal(stored, source); break;
    case MemberKind::DateTime: Member<COleDateTime>(b) = ReadReal(stored, source); break;
    case MemberKind::Text: Member<CString>(b) = ReadText(stored, source); break;
    }
}

bool TryMemberToStored(const FieldBinding& b, DaoValue& stored)
{
    try {
        // On failure stored keeps its earlier value, because the assignment happens only after the
        // conversion has returned.
        stored = MemberToStored(b, "");
        return true;
    } catch (CDaoException* e) {
        // The exception was caught by pointer and goes no further, so it has to be freed here.
        e->Delete();
        return false;
    }
}

bool TextFits(const std::string& text, LONG columnSize)
{
    // No more bytes than the limit's characters: within the limit.
    const size_t limit = size_t(NaturalSize(dbText, columnSize));
    // A text with more bytes may still fit: with a limit of 5, five two-byte umlauts are 10 bytes
    // but 5 characters. Only such texts pay for the count.
    return text.size() <= limit || utf8::CountCodePoints(text) <= limit;
}

void BindMember(Statement& statement, int index, const FieldBinding& b, const char* source)
{
    // The flag speaks for the pair of types, ExactlyStorable for the present value. An infinite
    // Single or an over-long text fails the second test and so meets the checks of MemberToStored.
    if (b.exact && ExactlyStorable(b)) {
        // What MemberToStored gives for these; anything else goes the long way.
        switch (b.kind) {
        case MemberKind::Byte: statement.BindInt(index, Member<BYTE>(b)); return;
        case MemberKind::Short: statement.BindInt(index, Member<short>(b)); return;
        case MemberKind::Long: statement.BindInt(index, Member<LONG>(b)); return;
        case MemberKind::Single: statement.BindDouble(index, double(Member<float>(b))); return;
        case MemberKind::Double: statement.BindDouble(index, Member<double>(b)); return;
        case MemberKind::DateTime: statement.BindDouble(index, Member<COleDateTime>(b).m_dt); return;
        // The member stays as it is until the write has run and rewound.
        case MemberKind::Text: statement.BindBorrowedText(index, Member<CString>(b).Str()); return;
        // Leaves the switch for the converting bind below, which stores a set BOOL as -1 whatever
        // non-zero value it holds.
        case MemberKind::Bool: break;
        }
    }
    statement.Bind(index, MemberToStored(b, source));
}

void ViewToMemberConverted(const ColumnView& column, const FieldBinding& b, const char* source)
{
    switch (column.kind) {
    case ColumnView::Null: StoredToMember(b, std::monostate(), source); return;
    case ColumnView::Integer: StoredToMember(b, column.integer, source); return;
    case ColumnView::Real: StoredToMember(b, column.real, source); return;
    case ColumnView::Text:
        // Text into text skips the DaoValue and its temporary string; text for a numeric member is
        // converted by StoredToMember.
        if (b.kind == MemberKind::Text)
            Member<CString>(b) = CString(column.text);
        else
            StoredToMember(b, std::string(column.text), source);
        return;
    }
}

} // namespace korvalin::dao

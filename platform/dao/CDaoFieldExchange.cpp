/*
 * Collects a recordset's column-to-member list: each DFX function passes its member's address and
 * type tag to Bind, which appends one entry. No values move here; the recordset resolves the
 * entries against the catalogue afterwards.
 */
#include "platform/dao/CDaoFieldExchange.h"

using korvalin::dao::FieldBinding;
using korvalin::dao::MemberKind;

void CDaoFieldExchange::Bind(MemberKind kind, LPCTSTR lpszName, void* member)
{
    // The field type starts as none, so DoFieldExchange must set outputColumn before its DFX
    // calls; otherwise nothing is collected and Open refuses a non-zero m_nFields.
    if (m_nFieldType != outputColumn || !m_bindings)
        return;
    std::string name = lpszName ? lpszName : "";
    // "[Bauleistung_ID]" has 16 characters and keeps the 14 inside; the size test also guards
    // front() and back() on an empty name.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    FieldBinding binding;
    binding.column = std::move(name);
    binding.kind = kind;
    // The type is lost in this untyped pointer, so kind must match the member, which must outlive
    // the binding.
    binding.member = member;
    m_bindings->push_back(std::move(binding));
}

void DFX_Bool(CDaoFieldExchange* pFX, LPCTSTR lpszName, BOOL& value, DWORD)
{
    pFX->Bind(MemberKind::Bool, lpszName, &value);
}

void DFX_Byte(CDaoFieldExchange* pFX, LPCTSTR lpszName, BYTE& value, DWORD)
{
    pFX->Bind(MemberKind::Byte, lpszName, &value);
}

void DFX_Short(CDaoFieldExchange* pFX, LPCTSTR lpszName, short& value, DWORD)
{
    pFX->Bind(MemberKind::Short, lpszName, &value);
}

void DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONG& value, DWORD)
{
    pFX->Bind(MemberKind::Long, lpszName, &value);
}

void DFX_Single(CDaoFieldExchange* pFX, LPCTSTR lpszName, float& value, DWORD)
{
    pFX->Bind(MemberKind::Single, lpszName, &value);
}

void DFX_Double(CDaoFieldExchange* pFX, LPCTSTR lpszName, double& value, DWORD)
{
    pFX->Bind(MemberKind::Double, lpszName, &value);
}

void DFX_Text(CDaoFieldExchange* pFX, LPCTSTR lpszName, CString& value, int, DWORD)
{
    pFX->Bind(MemberKind::Text, lpszName, &value);
}

void DFX_DateTime(CDaoFieldExchange* pFX, LPCTSTR lpszName, COleDateTime& value, DWORD)
{
    pFX->Bind(MemberKind::DateTime, lpszName, &value);
}

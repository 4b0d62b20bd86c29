// Field exchange: a recordset's DoFieldExchange names each bound member with
// the column it holds (DFX_Long(pFX, "Bauleistung_ID", m_id)). The layer
// calls it once at Open and keeps the list; binding is by column name, the
// brackets of "[Name]" are dropped. A member whose type differs from its
// column's is converted on every read and write (DaoFieldBinding.h).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/DaoFieldBinding.h"
#include "platform/dao/DaoTypes.h"

#include <vector>

class COleDateTime;

class CDaoFieldExchange {
public:
    enum FieldType { none = 0, outputColumn = 1, param = 2 };

    explicit CDaoFieldExchange(std::vector<korvalin::dao::FieldBinding>* bindings) : m_bindings(bindings) {}

    void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }
    UINT GetFieldType() const { return m_nFieldType; }

    // Called by the DFX functions.
    void Bind(korvalin::dao::MemberKind kind, LPCTSTR lpszName, void* member);

private:
    UINT m_nFieldType = none;
    std::vector<korvalin::dao::FieldBinding>* m_bindings;
};

void DFX_Bool(CDaoFieldExchange* pFX, LPCTSTR lpszName, BOOL& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Byte(CDaoFieldExchange* pFX, LPCTSTR lpszName, BYTE& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Short(CDaoFieldExchange* pFX, LPCTSTR lpszName, short& value,
               DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONG& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Single(CDaoFieldExchange* pFX, LPCTSTR lpszName, float& value,
                DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Double(CDaoFieldExchange* pFX, LPCTSTR lpszName, double& value,
                DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Text(CDaoFieldExchange* pFX, LPCTSTR lpszName, CString& value, int nPreAllocSize = AFX_DAO_TEXT_DEFAULT_SIZE,
              DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, LPCTSTR lpszName, COleDateTime& value,
                  DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);

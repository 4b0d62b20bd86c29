// Descriptions the DAO interface exchanges about a table's structure: a
// field (column), an index, a table definition and a relation.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

struct CDaoFieldInfo {
    CString m_strName;
    short m_nType = 0;
    LONG m_lSize = 0;
    LONG m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    LONG m_lCollatingOrder = 0;
    CString m_strForeignName;
    CString m_strSourceField;
    CString m_strSourceTable;
    CString m_strValidationRule;
    CString m_strValidationText;
    CString m_strDefaultValue;
};

struct CDaoIndexInfo {
    CString m_strName;
    std::vector<CString> m_columns;
    BOOL m_bPrimary = FALSE;
    BOOL m_bUnique = FALSE;
};

struct CDaoTableDefInfo {
    CString m_strName;
    BOOL m_bUpdatable = TRUE;
    LONG m_lAttributes = 0;
    LONG m_lRecordCount = 0;
};

struct CDaoRelationInfo {
    CString m_strName;
    CString m_strTable;        // the referenced (primary) table
    CString m_strForeignTable; // the table holding the reference; DROP CONSTRAINT names it
    LONG m_lAttributes = 0;
    CString m_strField;
    CString m_strForeignField;
};

// One table as the project declares it: columns in order, then its indexes.
// CDaoDatabase::CreateTable builds it in one step; relations are added with
// CDaoDatabase::CreateRelation.
struct DaoTableDecl {
    CString m_strName;
    std::vector<CDaoFieldInfo> m_fields;
    std::vector<CDaoIndexInfo> m_indexes;
};

// Constants of the DAO interface: field type codes, recordset kinds, open
// and execute options, edit modes and field attributes.
#pragma once

#include "platform/core/Types.h"

// Field types (CDaoFieldInfo::m_nType).
enum : short {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
};

// Recordset kinds.
enum : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    AFX_DAO_USE_DEFAULT_TYPE = -1,
};

// Options of Open and Execute.
enum : int {
    dbReadOnly = 4,
    dbFailOnError = 128,
    dbForwardOnly = 256,
};

// Edit modes (CDaoRecordset::GetEditMode).
enum : short {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2,
};

// Field attributes (CDaoFieldInfo::m_lAttributes; stored only).
enum : LONG {
    dbFixedField = 0x1,
    dbVariableField = 0x2,
    dbAutoIncrField = 0x10,
};

// Bind options of the DFX functions; field value caching is the only mode.
enum : DWORD {
    AFX_DAO_ENABLE_FIELD_CACHE = 0x1,
    AFX_DAO_DISABLE_FIELD_CACHE = 0x2,
    AFX_DAO_TEXT_DEFAULT_SIZE = 255,
};

// CDbUpdate: the base of the schema upgrade steps. It executes statements on
// the working copy and adds columns from one reused field description, and
// reports what DAO refuses in a message box. Every step runs inside the
// upgrade's transaction, so a refused change is undone with the rest.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/CDaoFieldInfo.h"

class CDaoDatabase;

// One column to add: name, DAO type, size (characters for dbText), default.
struct UpdateFieldSpec {
    const char* name;
    short type;
    LONG size;
    double defaultValue;
};

class CDbUpdate {
public:
    explicit CDbUpdate(CDaoDatabase* database);
    virtual ~CDbUpdate() = default;
    CDbUpdate(const CDbUpdate&) = delete;
    CDbUpdate& operator=(const CDbUpdate&) = delete;

    // Executes with dbFailOnError; a DAO error is shown as FormatDaoException
    // of context and gives false.
    bool ExecuteSQL(const char* sql, const char* context);
    // Adds the columns in order; the first refused one is reported with
    // "Konnte folgende Felder nicht erstellen:" and ends it with false.
    bool CreateFields(const char* table, const UpdateFieldSpec* columns, int count);
    // The field description as the caller filled it, with size 0 and no zero length.
    bool CreateField(const char* table);
    bool AddField(const char* table, short type, const char* name);
    // Adds the described column; a DAO error is shown by ShowDaoError. A
    // column of that name and type that is already there counts as added
    // (a file an interrupted upgrade of an earlier program left behind).
    bool AddFieldToTable(const char* table);

    // "Konnte folgende Felder nicht erstellen:" with the entries "table:field;".
    static CString FieldErrorText(const CString& entries);

    // Whether the table has a column of that name (of any type).
    bool HasColumn(const char* table, const char* column) const;

protected:
    CDaoDatabase* m_pDatabase;
    CDaoFieldInfo m_FieldInfo;
};

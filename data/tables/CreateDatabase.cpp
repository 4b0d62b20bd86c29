// A fresh database, written in one transaction through the table classes,
// so the rows are bound exactly as the program binds them.
#include "data/tables/CreateDatabase.h"

#include "data/tables/CTable_QSNr.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_Version.h"
#include "data/upgrade/FreshRuleSets.h"
#include "data/tables/Schema.h"

#include "platform/core/FileSystem.h"
#include "platform/dao/CDaoDatabase.h"

namespace korvalin {

namespace {

void AddVersionRow(CDaoDatabase& database)
{
    CTable_Version table(&database);
    table.Open();
    table.AddNew();
    table.VersNr = kSchemaVersion;
    table.Datum = SchemaVersionDate();
    table.Update();
    table.Close();
}

void AddStandardRow(CDaoDatabase& database)
{
    CTable_Standard table(&database);
    table.Open();
    table.AddNew();
    table.m_Data = Standard_Data();
    table.Update();
    table.Close();
}

// The blank default QS number that every opening makes sure of; present from
// the start, the first opening of a fresh installation changes nothing.
void AddBlankQSNrRow(CDaoDatabase& database)
{
    CTable_QSNr table(&database);
    table.Open();
    table.AddNew();
    table.QSNr_ID = 0;
    table.QSNr = " ";
    table.Update();
    table.Close();
}

} // namespace

void CreateFreshDatabase(const char* path, const CString& password)
{
    CDaoDatabase database;
    database.Create(path, CString(";PWD=") + password);
    try {
        database.BeginTrans();
        for (const DaoTableDecl& table : CurrentSchema())
            database.CreateTable(table);
        AddVersionRow(database);
        AddStandardRow(database);
        AddBlankQSNrRow(database);
        AddBuiltInRuleSets(database);
        database.CommitTrans();
        database.Close();
    } catch (CException*) {
        database.Close();
        DeleteFileA(path);
        throw;
    }
}

} // namespace korvalin

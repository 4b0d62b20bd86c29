// The rule sets of a fresh database, written by the upgrade's own rule-set
// steps in version order, so that a fresh and an upgraded file hold the same.
#include "data/upgrade/FreshRuleSets.h"

#include "data/upgrade/BuiltInRuleSets.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/upgrade/CUpdate02.h"
#include "data/upgrade/CUpdate05.h"
#include "data/upgrade/CUpdate07.h"
#include "data/gateway/IRuleSetGateway.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <memory>

namespace korvalin {

namespace {

// The ZTV T operations on a plain table, for a database without gateway.
class TableRuleSetGateway : public IRuleSetGateway {
public:
    explicit TableRuleSetGateway(CDaoDatabase& database) : m_database(database) {}

    bool ReopenZTVT() override
    {
        // A repeated call replaces the earlier table object with a fresh one.
        m_table = std::make_unique<CTable_ZTVT>(&m_database);
        // Setting an index needs a table-type recordset, hence dbOpenTable. With the index set,
        // MoveFirst and MoveNext walk the rows in key order.
        m_table->Open(dbOpenTable);
        m_table->SetCurrentIndex("PrimaryKey");
        return true;
    }

    // Returns the id of the first row equal to the record and leaves the record as it is. Only
    // when no row matches does the record get a new id and go into the table. Without an open
    // table the result is -1.
    int FindOrAddZTVT(ZTVT_Data& record) override
    {
        if (!m_table)
            return -1;
        for (MoveToFirst(); !m_table->IsEOF(); m_table->MoveNext())
            if (m_table->m_Data == record)
                return m_table->m_Data.ZTVT_ID;
        // NextId scans the whole table, so it has to run before AddNew: moving the cursor would
        // drop a row still being added. Stored ids 0, 1 and 5 give 6, an empty table gives 0.
        record.ZTVT_ID = SHORT(update::NextId(*m_table, [](CTable_ZTVT& t) { return t.m_Data.ZTVT_ID; }));
        m_table->AddNew();
        m_table->m_Data = record;
        m_table->Update();
        return record.ZTVT_ID;
    }

    int FindZTVTByVorschrift(const char* vorschrift) override
    {
        if (!m_table)
            return -1;
        for (MoveToFirst(); !m_table->IsEOF(); m_table->MoveNext())
            if (m_table->m_Data.Vorschrift == vorschrift)
                return m_table->m_Data.ZTVT_ID;
        return -1;
    }

    void ReleaseZTVT() override { m_table.reset(); }

private:
    void MoveToFirst()
    {
        // MoveFirst raises a DAO error on an empty recordset, which is at BOF and EOF at once.
        if (!(m_table->IsBOF() && m_table->IsEOF()))
            m_table->MoveFirst();
    }

    CDaoDatabase& m_database;
    std::unique_ptr<CTable_ZTVT> m_table;
};

// Turns a step's false into a DAO exception, so the steps after it are skipped and the caller has
// one kind of failure to handle.
void Require(bool ok)
{
    if (!ok)
        AfxThrowDaoException(AFX_DAO_ERROR_ENGINE, "DAO.Database", "ZTV_Asphalt");
}

void AddTpdStB89(CDaoDatabase& database)
{
    CTable_TPD table(&database);
    table.Open(dbOpenDynaset);
    const SHORT id = SHORT(update::NextId(table, [](CTable_TPD& t) { return t.TPD_ID; }));
    table.AddNew();
    table.TPD_ID = id;
    table.Vorschrift = kTpdStB89Vorschrift;
    table.Fassung = kTpdStB89Fassung;
    table.eigene_Def = FALSE;
    table.Update();
}

} // namespace

void AddBuiltInRuleSets(CDaoDatabase& database)
{
    // The rule-set steps of an upgrade from version 1.0, in version order.
    AddTpdStB89(database);
    // One gateway serves update05 and update07. Declared before them, it is destroyed after both.
    TableRuleSetGateway gateway(database);
    CUpdate02 update02(&database);
    Require(update02.AddZtvtAsphaltoberbau());
    CUpdate05 update05(&database);
    Require(update05.Update17(gateway));
    CUpdate07 update07(&database, gateway);
    Require(update07.AddTpdStB12());
    Require(update07.Update26());
    Require(update07.Update32());
    Require(update07.Update33());
    Require(update07.Update35());
    Require(update07.Update41());
    Require(update07.Update42());
    Require(update07.Update43());
}

} // namespace korvalin

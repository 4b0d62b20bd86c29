// CUpdate07: every structure change (SchemaNN) and every data change
// (UpdateNN) of the schema versions 1.8 to 4.3, named after the version they
// lead to, and the maintenance of the built-in ZTV Asphalt rule sets.
// Structure operations return true only when every column they add exists
// afterwards, so the version is never raised over a missing column. Data
// operations that the upgrade must not survive let DAO errors pass.
#pragma once

#include "data/upgrade/CDbUpdate.h"
#include "data/records/ZTVA_Data.h"

#include <initializer_list>

class CTable_ZTVA;

namespace korvalin {
class IRuleSetGateway;
}

class CUpdate07 : public CDbUpdate {
public:
    CUpdate07(CDaoDatabase* database, korvalin::IRuleSetGateway& gateway);
    ~CUpdate07() override = default;

    bool Schema18();
    bool Schema19();
    bool Schema20();
    bool Schema21();
    bool Schema22();
    bool Schema23();
    bool Schema24();
    bool Schema25();
    bool Schema26();
    bool Schema27();
    bool Schema28();
    bool Schema29() { return true; }
    bool Schema30();
    bool Schema31();
    bool Schema32() { return true; }
    bool Schema33() { return true; }
    bool Schema34();
    bool Schema35();
    bool Schema36();
    bool Schema37();
    bool Schema38();
    bool Schema40();
    bool Schema41();

    bool Update18(bool withStructure);
    bool Update20();
    bool Update21();
    bool Update22();
    bool Update23();
    bool Update24() { return true; }
    bool Update25();
    bool Update26();
    bool Update27() { return true; }
    bool Update28() { return true; }
    bool Update29() { return true; }
    bool Update30() { return true; }
    bool Update31() { return true; }
    bool Update32();
    bool Update33();
    bool Update34();
    bool Update35();
    bool Update36() { return true; }
    bool Update37() { return true; }
    bool Update38() { return true; }
    bool Update40();
    bool Update41();
    bool Update42();
    bool Update43();

    // The TP D rule set "TP D-StB 12" with the largest id + 1, at least 1.
    bool AddTpdStB12();

    // Starts a new row of that name with the next id unless a built-in one
    // exists (-1); the caller fills and writes it. A DAO error is shown (-1).
    int FindOrAddZTVAByName(CTable_ZTVA& table, const char* vorschrift);
    // def_ZTVT_ID of the first row of that name; its id, or -1.
    int SetZTVAFieldByVorschrift(const char* vorschrift, int ztvtId);
    void RepointBauleistungZTVA(int oldId, int newId);
    // Keeps the first built-in row of the name (or equal to record) and
    // deletes the other built-in rows of that name, re-pointing their work items.
    void RemoveDuplicateZTVA(const ZTVA_Data* record, const char* vorschrift);
    bool NormalizeZTVARows(CTable_ZTVA& table);

    static void SetStB26Teil1(ZTVA_Data& record);
    static void SetStB26Teil1Vollgeb(ZTVA_Data& record);
    static void SetStB26Teil2(ZTVA_Data& record);

private:
    // Through CreateFields; the result is that of every column.
    bool AddColumns(const char* table, std::initializer_list<UpdateFieldSpec> columns);
    // A column without default through CreateField, reported like CreateFields.
    bool AddPlainColumn(const char* table, const char* name, short type);
    // Adds a built-in rule set with the given id.
    void AddZtva(CTable_ZTVA& table, const ZTVA_Data& record, int id);

    korvalin::IRuleSetGateway& m_gateway;
    bool m_bLastKalDateAdded = false;
};

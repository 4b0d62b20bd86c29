// The schema derived from the recordset classes plus the two tables below.
// Text sizes not listed are 255, the length every text is bound with; the
// sizes, defaults and types listed are those the schema upgrade gives the
// columns it adds, so a fresh file and an upgraded one agree.
#include "data/tables/Schema.h"

#include "data/tables/RecordBinding.h"
#include "data/tables/TableClasses.h"

#include "platform/dao/DaoCatalog.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace korvalin {

namespace {

// Builds the table declarations by constructing each recordset class and walking its column list,
// then laying the two static tables here over the result. In DeclareTable the bound type gives the
// plain field, kColumns overrides parts of it, and kIndexes supplies the indexes and makes primary
// key columns required. BuildSchema collects the declarations in ForEachTableClass order and lets
// CheckSpecs stop the program when an entry matches nothing. CurrentSchema keeps the result in a
// local static, so the work is done on the first call, and FindTableDecl hands out pointers into
// it.
struct IndexSpec {
    const char* table;
    const char* name;
    std::vector<const char*> columns;
    bool primary;
};

// "PrimaryKey" of each table holds its key; "SecondaryKey" orders the sheets
// of a work item and is not unique (renumbering moves sheets one by one).
const IndexSpec kIndexes[] = {
    {"Baumassnahme", "PrimaryKey", {"Baumassnahme_ID"}, true},
    {"Bauleistung", "PrimaryKey", {"Bauleistung_ID"}, true},
    {"Aufmassblatt", "PrimaryKey", {"Aufmassblatt_ID"}, true},
    {"Aufmassblatt", "SecondaryKey", {"Bauleistung_ID", "LfdNr"}, false},
    {"Messung", "PrimaryKey", {"Aufmassblatt_ID", "LfdNr"}, true},
    {"Messpunkt", "PrimaryKey", {"Bauleistung_ID", "LfdNr"}, true},
    {"Objekt", "PrimaryKey", {"Bauleistung_ID", "LfdNr"}, true},
    {"Abrechnungsbereich", "PrimaryKey", {"AbrBer_ID"}, true},
    {"Abzugsberechnung", "PrimaryKey", {"Bauleistung_ID"}, true},
    {"Auftraggeber", "PrimaryKey", {"Auftraggeber_ID"}, true},
    {"Auftragnehmer", "PrimaryKey", {"Auftragnehmer_ID"}, true},
    {"Gegenpol", "PrimaryKey", {"Gegenpol_ID"}, true},
    {"Geraetetyp", "PrimaryKey", {"Geraetetyp_ID"}, true},
    {"Messmethode", "PrimaryKey", {"Messmethode_ID"}, true},
    {"Lage_zur_Achse", "PrimaryKey", {"LZA_ID"}, true},
    {"Ort", "PrimaryKey", {"Ort_ID"}, true},
    {"QSNr", "PrimaryKey", {"QSNr_ID"}, true},
    {"TPD", "PrimaryKey", {"TPD_ID"}, true},
    {"ZTV_Asphalt", "PrimaryKey", {"ZTV_Asphalt_ID"}, true},
    {"ZTVT", "PrimaryKey", {"ZTVT_ID"}, true},
    {"Waehrung", "PrimaryKey", {"Waehrungs_ID"}, true},
    {"Teilleistung1", "PrimaryKey", {"Teilleistung1_ID"}, true},
    {"Teilleistung2", "PrimaryKey", {"Teilleistung2_ID"}, true},
    {"Teilleistung3", "PrimaryKey", {"Teilleistung3_ID"}, true},
};

// A column whose stored description differs from the plain one of its
// binding. size 0 and type 0 keep the plain size and the bound type.
struct ColumnSpec {
    // Compared exactly, case included, with the name that GetDefaultSQL of the recordset holds
    // between its brackets.
    const char* table;
    const char* column;
    LONG size;
    // Replaces the default text even when empty, so an entry made for its size alone sets this
    // too.
    const char* defaultValue;
    // This and the members below may be left out of a row: {"Ort", "Ort", 50, ""} keeps the bound
    // type, has no attributes and adds no requirement.
    short type = 0;
    LONG attributes = 0;
    bool required = false;
};

// Keep one row per column: FindColumnSpec stops at the first match, so a second row for the same
// column would have no effect.
const ColumnSpec kColumns[] = {
    {"Baumassnahme", "OZ4", 50, ""},
    {"Baumassnahme", "OZ5", 50, ""},
    {"Bauleistung", "OZ4", 50, ""},
    {"Bauleistung", "OZ5", 50, ""},
    {"Bauleistung", "BlOld", 0, "0"},
    {"Bauleistung", "Tragschicht2_ID", 0, "0"},
    {"Bauleistung", "Fundschicht_ID", 0, "0"},
    {"Bauleistung", "AD_Tragschicht2", 0, "0"},
    {"Bauleistung", "AD_Fundchicht", 0, "0"},
    {"Bauleistung", "Soll_Tragschicht2", 0, "0"},
    {"Bauleistung", "Soll_Fundschicht", 0, "0"},
    {"Bauleistung", "LZA_Typ", 0, "0"},
    {"Bauleistung", "SpAuswertung", 0, "0"},
    {"Bauleistung", "BaulosTyp", 0, "0"},
    {"Bauleistung", "BaulosM2", 0, "0"},
    {"Bauleistung", "Flags", 0, "0"},
    {"Aufmassblatt", "Teilleistung1", 50, ""},
    {"Aufmassblatt", "Teilleistung2", 50, ""},
    {"Aufmassblatt", "Teilleistung3", 50, ""},
    {"Aufmassblatt", "GeraeteTyp_ID", 0, "0"},
    {"Aufmassblatt", "Gegenpol1", 0, "0"},
    {"Aufmassblatt", "Gegenpol2", 0, "0"},
    {"Aufmassblatt", "Gegenpol3", 0, "0"},
    {"Aufmassblatt", "Gegenpol4", 0, "0"},
    {"Aufmassblatt", "Gegenpol5", 0, "0"},
    {"Messung", "Schicht4", 0, "0"},
    {"Messung", "Schicht5", 0, "0"},
    {"Messung", "HoeheDecke", 0, "0"},
    {"Messung", "HoeheDeckbuch", 0, "0"},
    {"Messung", "Hoehe3", 0, "0"},
    {"Messung", "Hoehe4", 0, "0"},
    {"Messung", "Hoehe5", 0, "0"},
    {"Messung", "LageZurAchse", 0, "-99999999"},
    {"Messpunkt", "Flaeche_TS2", 0, "0"},
    {"Abrechnungsbereich", "Station_Anfang", 0, "0", 0, dbFixedField, true},
    {"Abrechnungsbereich", "Station_Ende", 0, "0", 0, dbFixedField, true},
    {"Abzugsberechnung", "AEP_TS2", 0, "0"},
    {"Abzugsberechnung", "Flaeche_TS2", 0, "0"},
    {"Abzugsberechnung", "Teilflaeche_TS2", 0, "0"},
    {"Abzugsberechnung", "Anz_TS2", 0, "0"},
    {"Standard", "SpAuswertung", 0, "0"},
    {"Standard", "BaulosTyp", 0, "0"},
    {"Standard", "BaulosM2", 0, "0"},
    {"Standard", "Flags", 0, "0"},
    {"Auftraggeber", "AG3", 255, ""},
    {"Auftragnehmer", "AN3", 255, ""},
    {"Geraetetyp", "Geraetename", 50, ""},
    {"Geraetetyp", "Lastcalib", 50, ""},
    {"Geraetetyp", "Info", 80, ""},
    {"Messmethode", "Messmethode", 50, ""},
    {"Ort", "Ort", 50, ""},
    {"TPD", "eigene_Def", 1, "FALSE", 0, dbFixedField, true},
    {"ZTV_Asphalt", "ED_DS_PA", 0, "15"},
    {"ZTV_Asphalt", "AD_GR_DS_PA", 0, "10"},
    {"ZTV_Asphalt", "AD_KL_DS_PA", 0, "15"},
    {"ZTV_Asphalt", "AD_GR_TDS2", 0, "25"},
    {"ZTV_Asphalt", "ED_TS", 0, "10"},
    {"ZTV_Asphalt", "AD_GR_TS", 0, "0"},
    {"ZTV_Asphalt", "AD_KL_TS", 0, "0"},
    {"ZTV_Asphalt", "CM_KL_DS_BS_TS", 0, "0"},
    {"ZTV_Asphalt", "CM_KL_DS_TS", 0, "0"},
    {"ZTV_Asphalt", "CM_KL_TS", 0, "0"},
    {"ZTV_Asphalt", "vergueteter_ME_R", 0, "0"},
    {"ZTV_Asphalt", "OptZTVA_2026", 0, "0"},
    {"ZTV_Asphalt", "Option1", 0, "0"},
    // Integer columns bound as Single: they hold whole numbers.
    {"ZTV_Asphalt", "AD_KL_DE3", 0, "0", dbInteger},
    {"ZTV_Asphalt", "AD_KL_DE4", 0, "0", dbInteger},
};

// Returns nullptr for a column without an entry, which then keeps the plain description of its
// binding.
const ColumnSpec* FindColumnSpec(const std::string& table, const char* column)
{
    for (const ColumnSpec& spec : kColumns)
        if (table == spec.table && std::strcmp(column, spec.column) == 0)
            return &spec;
    return nullptr;
}

// Looks at primary indexes alone: LfdNr counts as a key column in Messung, but not in
// Aufmassblatt, where it appears just in SecondaryKey.
bool IsKeyColumn(const std::string& table, const char* column)
{
    for (const IndexSpec& index : kIndexes)
        if (index.primary && table == index.table)
            for (const char* key : index.columns)
                if (std::strcmp(key, column) == 0)
                    return true;
    return false;
}

// "[Table]" -> "Table".
std::string TableNameOf(CDaoRecordset& recordset)
{
    // GetDefaultSQL must return the bracketed table name and nothing else; the cut below drops the
    // first and last character unseen, so a bare "TPD" would become "P".
    std::string sql = recordset.GetDefaultSQL().Str();
    assert(sql.size() > 2 && sql.front() == '[' && sql.back() == ']');
    return sql.substr(1, sql.size() - 2);
}

// For CTable_TPD, TPD_ID becomes a required dbInteger because it is the primary key, Vorschrift a
// dbText of size 255, and eigene_Def a dbBoolean that takes size 1, default FALSE, dbFixedField
// and the required flag from its entry in kColumns.
template <typename T>
DaoTableDecl DeclareTable()
{
    // Constructed without a database and not opened here; the walk needs the members for their
    // names and types, and their values are ignored.
    T recordset;
    DaoTableDecl decl;
    std::string table = TableNameOf(recordset);
    decl.m_strName = table.c_str();
    recordset.ForEachColumn([&](const char* column, DaoType type, auto&) {
        CDaoFieldInfo field;
        field.m_strName = column;
        field.m_nType = DaoTypeCode(type);
        field.m_lSize = type == DaoType::Text ? LONG(AFX_DAO_TEXT_DEFAULT_SIZE) : 0;
        // Text members such as Fassung of TPD default to an empty string, so a text column has to
        // accept zero length for such a row to be stored.
        field.m_bAllowZeroLength = type == DaoType::Text;
        field.m_bRequired = IsKeyColumn(table, column);
        if (const ColumnSpec* spec = FindColumnSpec(table, column)) {
            // Zero keeps what the binding gave: AD_KL_DE3 is bound as Single but stored as
            // dbInteger, while OZ4 keeps its bound type and gets size 50.
            if (spec->type)
                field.m_nType = spec->type;
            if (spec->size)
                field.m_lSize = spec->size;
            // Default and attributes are taken over without a test for zero or empty, unlike type
            // and size above.
            field.m_strDefaultValue = spec->defaultValue;
            field.m_lAttributes = spec->attributes;
            // Combined with the earlier value, so an entry that leaves required at false cannot
            // lift the requirement from a key column.
            field.m_bRequired = field.m_bRequired || spec->required;
        }
        decl.m_fields.push_back(field);
    });
    // m_nFields is set in the constructor, apart from this walk; the two must agree on the number
    // of columns.
    assert(int(decl.m_fields.size()) == recordset.m_nFields);
    for (const IndexSpec& spec : kIndexes) {
        if (table != spec.table)
            continue;
        CDaoIndexInfo index;
        index.m_strName = spec.name;
        for (const char* column : spec.columns)
            index.m_columns.push_back(column);
        index.m_bPrimary = spec.primary;
        // Uniqueness follows the primary flag, so a unique index that is not primary needs a
        // further member in IndexSpec.
        index.m_bUnique = spec.primary;
        decl.m_indexes.push_back(index);
    }
    return decl;
}

// Compares names exactly, as FindColumnSpec does, so an entry that passes here is also one that
// DeclareTable could look up.
bool HasColumn(const std::vector<DaoTableDecl>& tables, const char* table, const char* column)
{
    for (const DaoTableDecl& decl : tables)
        if (decl.m_strName == table)
            for (const CDaoFieldInfo& field : decl.m_fields)
                if (field.m_strName == column)
                    return true;
    return false;
}

// A spec that names no bound column is a typo that would go unnoticed.
void CheckSpecs(const std::vector<DaoTableDecl>& tables)
{
    // Catches a class added to ForEachTableClass without a matching change of kTableCount, and the
    // reverse.
    bool ok = int(tables.size()) == kTableCount;
    for (const ColumnSpec& spec : kColumns)
        ok = ok && HasColumn(tables, spec.table, spec.column);
    for (const IndexSpec& index : kIndexes)
        for (const char* column : index.columns)
            ok = ok && HasColumn(tables, index.table, column);
    // Unlike the asserts, this also runs in builds with NDEBUG: a misspelt entry would otherwise
    // just drop a default or an index from the schema.
    if (!ok) {
        std::fputs("Schema: a column or index names an unknown table or column\n", stderr);
        std::abort();
    }
}

std::vector<DaoTableDecl> BuildSchema()
{
    std::vector<DaoTableDecl> tables;
    // The class arrives as the template argument T and there is no function argument; the order of
    // these calls becomes the creation order of the tables.
    ForEachTableClass([&]<typename T>() { tables.push_back(DeclareTable<T>()); });
    CheckSpecs(tables);
    return tables;
}

} // namespace

COleDateTime SchemaVersionDate() { return COleDateTime(2026, 11, 18, 0, 0, 0); }

const std::vector<DaoTableDecl>& CurrentSchema()
{
    // Initialised once, on the first call, even when threads race for it; the vector is const and
    // lives until the program ends, so references into it stay valid.
    static const std::vector<DaoTableDecl> schema = BuildSchema();
    return schema;
}

// The pointer refers into the shared schema and must not be freed. A null name matches no table
// and gives nullptr.
const DaoTableDecl* FindTableDecl(const char* name)
{
    for (const DaoTableDecl& table : CurrentSchema())
        if (name && dao::SameName(table.m_strName.Str(), name))
            return &table;
    return nullptr;
}

} // namespace korvalin

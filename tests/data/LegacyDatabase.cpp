// The column history of the schema and the builder of old database files.
#include "tests/data/LegacyDatabase.h"

#include "data/tables/CTable_Version.h"
#include "data/tables/Schema.h"

#include "platform/dao/CDaoFieldInfo.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace korvalin::test {

namespace {

// Messmethode and Ort are made from this version on: the constructor leaves both out of a file of
// version 14 and puts both into one of version 15.
constexpr int kTablesOf15 = 15;
// The first version whose files get no relations from the layer tables to Bauleistung; a file of
// version 30 can still have them. The layer tables themselves are made for every version.
constexpr int kRelationsDropped = 31;

// Columns whose type a later version changed, and that version.
struct TypeChange {
    // The first version that has the new type; files before it keep the type given in
    // ColumnHistory.
    int version;
    const char* table;
    const char* column;
    // The type from that version on, not the one it replaces.
    short type;
};

// Each column here also needs its row in ColumnHistory, because TableAt looks for type changes
// only while it adds a column from there. Rautiefe, for example, comes in version 18 as dbInteger,
// still is that in 25 and becomes dbSingle in 26.
const TypeChange kTypeChanges[] = {
    {26, "Bauleistung", "Rautiefe", dbSingle},
    {27, "Messung", "Schicht4", dbSingle},
    {27, "Messung", "Schicht5", dbSingle},
};

// The constructor builds these tables itself, each with an ID and a text column named after the
// table, instead of deriving them through TableAt.
const char* const kLayerTables[] = {"Deckschicht", "Binderschicht", "Tragschicht"};

// The std::string on the left makes this a comparison of contents; two plain char pointers would
// be compared by address. Upper and lower case count as different.
bool SameText(const std::string& a, const char* b) { return a == b; }

// Returns the first matching row, or nullptr for a column without history, which TableAt takes as
// present in every version. The pointer stays valid because the history is a static vector that
// never changes.
const HistoryColumn* FindHistory(const std::string& table, const std::string& column)
{
    for (const HistoryColumn& h : ColumnHistory())
        if (SameText(table, h.table) && SameText(column, h.column))
            return &h;
    return nullptr;
}

// These two tables bypass TableAt: they are there as a whole or not at all, depending on the
// version.
bool IsTableOf15(const std::string& table) { return table == "Messmethode" || table == "Ort"; }

// Only text columns allow a zero-length value, which matters to Insert: it puts an empty string
// into text columns that a row leaves out. The size is 0 for all types but text.
CDaoFieldInfo Field(const char* name, short type, LONG size, bool required = false)
{
    CDaoFieldInfo field;
    field.m_strName = name;
    field.m_nType = type;
    field.m_lSize = size;
    field.m_bRequired = required;
    field.m_bAllowZeroLength = type == dbText;
    return field;
}

// The key always covers a single column, which must also be among the fields of the table
// declaration.
CDaoIndexInfo PrimaryKey(const char* column)
{
    CDaoIndexInfo index;
    index.m_strName = "PrimaryKey";
    index.m_columns.push_back(column);
    index.m_bPrimary = TRUE;
    index.m_bUnique = TRUE;
    return index;
}

// The table of 1.5 as its CREATE TABLE statement makes it.
DaoTableDecl TableOf15(const std::string& table)
{
    DaoTableDecl decl;
    decl.m_strName = table.c_str();
    // For Ort this gives the required key column Ort_ID and a text column with the table's own
    // name, Ort.
    const std::string id = table + "_ID";
    decl.m_fields.push_back(Field(id.c_str(), dbInteger, 0, true));
    decl.m_fields.push_back(Field(table.c_str(), dbText, 50));
    decl.m_indexes.push_back(PrimaryKey(id.c_str()));
    return decl;
}

// Works back from the current declaration: first the columns without history, then those of the
// history up to the given version, last the indexes that these columns can carry.
DaoTableDecl TableAt(const DaoTableDecl& current, int version)
{
    DaoTableDecl decl;
    decl.m_strName = current.m_strName;
    const std::string table = current.m_strName.Str();
    std::vector<CDaoFieldInfo> added;
    // A column without a history row goes into files of every version, so a column newly added to
    // the current schema needs a row in ColumnHistory, or old files will already contain it.
    for (const CDaoFieldInfo& field : current.m_fields)
        if (!FindHistory(table, field.m_strName.Str()))
            decl.m_fields.push_back(field);
    for (const HistoryColumn& h : ColumnHistory()) {
        // A column is present in the very version that introduced it: one of version 24 is missing
        // at 23 and there at 24.
        if (table != h.table || h.version > version)
            continue;
        // Declared from the history row, not copied from the current schema, since the current
        // type may differ from the first one.
        CDaoFieldInfo field = Field(h.column, h.type, h.size);
        for (const TypeChange& change : kTypeChanges)
            if (table == change.table && SameText(field.m_strName.Str(), change.column) && version >= change.version)
                field.m_nType = change.type;
        decl.m_fields.push_back(field);
    }
    for (const CDaoIndexInfo& index : current.m_indexes) {
        // An index is kept only if every one of its columns exists at this version; otherwise the
        // table would be declared with an index on a missing column.
        const bool complete = std::all_of(index.m_columns.begin(), index.m_columns.end(), [&](const CString& c) {
            return std::any_of(decl.m_fields.begin(), decl.m_fields.end(),
                               [&](const CDaoFieldInfo& f) { return f.m_strName == c; });
        });
        if (complete)
            decl.m_indexes.push_back(index);
    }
    return decl;
}

} // namespace

// Each row gives the version that introduced a column, its table and name, and its type and size
// at that time; later types belong in kTypeChanges. A column may stand here only once, as TableAt
// adds one field per matching row, in the order of the rows.
const std::vector<HistoryColumn>& ColumnHistory()
{
    static const std::vector<HistoryColumn> history = {
        {12, "Abrechnungsbereich", "Station_Anfang", dbSingle, 0},
        {12, "Abrechnungsbereich", "Station_Ende", dbSingle, 0},
        {14, "TPD", "eigene_Def", dbBoolean, 0},
        {15, "Bauleistung", "Messmethode_ID", dbInteger, 0},
        {15, "Standard", "Messmethode_ID", dbInteger, 0},
        {15, "Standard", "OrtAuswertung_ID", dbInteger, 0},
        {15, "Standard", "OrtAufmassblatt_ID", dbInteger, 0},
        {15, "Standard", "Aufm_AG", dbBoolean, 0},
        {15, "Standard", "Aufm_AN", dbBoolean, 0},
        {15, "Standard", "Ausw_AG", dbBoolean, 0},
        {15, "Standard", "Ausw_AN", dbBoolean, 0},
        {17, "ZTV_Asphalt", "def_ZTVT_ID", dbInteger, 0},
        {18, "Bauleistung", "Rautiefe", dbInteger, 0},
        {19, "Aufmassblatt", "PruefOK", dbBoolean, 0},
        {20, "Aufmassblatt", "LastKalDate", dbLong, 0},
        {21, "Bauleistung", "RautiefeOK", dbBoolean, 0},
        {21, "Bauleistung", "BlOld", dbInteger, 0},
        {21, "Aufmassblatt", "Teilleistung1", dbText, 50},
        {21, "Aufmassblatt", "Teilleistung2", dbText, 50},
        {21, "Aufmassblatt", "Teilleistung3", dbText, 50},
        {22, "Messung", "Schicht4", dbInteger, 0},
        {22, "Messung", "Schicht5", dbInteger, 0},
        {22, "Aufmassblatt", "MessType1", dbByte, 0},
        {22, "Aufmassblatt", "MessType2", dbByte, 0},
        {22, "Aufmassblatt", "MessType3", dbByte, 0},
        {22, "Aufmassblatt", "MessType4", dbByte, 0},
        {22, "Aufmassblatt", "MessType5", dbByte, 0},
        {23, "Bauleistung", "Tragschicht2_ID", dbInteger, 0},
        {23, "Bauleistung", "Fundschicht_ID", dbInteger, 0},
        {23, "Bauleistung", "AD_Tragschicht2", dbSingle, 0},
        {23, "Bauleistung", "AD_Fundchicht", dbSingle, 0},
        {23, "Bauleistung", "Soll_Tragschicht2", dbSingle, 0},
        {23, "Bauleistung", "Soll_Fundschicht", dbSingle, 0},
        {24, "Bauleistung", "OZ4", dbText, 50},
        {24, "Bauleistung", "OZ5", dbText, 50},
        {24, "Baumassnahme", "OZ4", dbText, 50},
        {24, "Baumassnahme", "OZ5", dbText, 50},
        {24, "Abzugsberechnung", "AEP_TS2", dbSingle, 0},
        {24, "Abzugsberechnung", "Flaeche_TS2", dbSingle, 0},
        {24, "Abzugsberechnung", "Teilflaeche_TS2", dbSingle, 0},
        {24, "Abzugsberechnung", "Einzel_TS2", dbBoolean, 0},
        {24, "Abzugsberechnung", "Mittel_TS2", dbBoolean, 0},
        {24, "Abzugsberechnung", "Anz_TS2", dbInteger, 0},
        {25, "Messpunkt", "Flaeche_TS2", dbSingle, 0},
        {28, "Bauleistung", "LZA_Typ", dbInteger, 0},
        {30, "Bauleistung", "DeckSchicht48", dbBoolean, 0},
        {30, "Standard", "DeckSchicht48", dbBoolean, 0},
        {34, "Bauleistung", "SpAuswertung", dbLong, 0},
        {34, "Standard", "SpAuswertung", dbLong, 0},
        {35, "Bauleistung", "BaulosTyp", dbInteger, 0},
        {35, "Bauleistung", "BaulosM2", dbSingle, 0},
        {35, "Bauleistung", "Flags", dbLong, 0},
        {35, "Standard", "BaulosTyp", dbInteger, 0},
        {35, "Standard", "BaulosM2", dbSingle, 0},
        {35, "Standard", "Flags", dbLong, 0},
        {35, "ZTV_Asphalt", "AD_KL_DE3", dbInteger, 0},
        {35, "ZTV_Asphalt", "AD_KL_DE4", dbInteger, 0},
        {36, "Messung", "HoeheDecke", dbDouble, 0},
        {36, "Messung", "HoeheDeckbuch", dbDouble, 0},
        {36, "Messung", "LageZurAchse", dbLong, 0},
        {37, "Messung", "Hoehe3", dbDouble, 0},
        {37, "Messung", "Hoehe4", dbDouble, 0},
        {37, "Messung", "Hoehe5", dbDouble, 0},
        {38, "Auftraggeber", "AG3", dbText, 255},
        {38, "Auftragnehmer", "AN3", dbText, 255},
        {38, "Geraetetyp", "Geraetename", dbText, 50},
        {38, "Geraetetyp", "Lastcalib", dbText, 50},
        {40, "Geraetetyp", "Info", dbText, 80},
        {40, "Aufmassblatt", "GeraeteTyp_ID", dbInteger, 0},
        {40, "Aufmassblatt", "Gegenpol1", dbInteger, 0},
        {40, "Aufmassblatt", "Gegenpol2", dbInteger, 0},
        {40, "Aufmassblatt", "Gegenpol3", dbInteger, 0},
        {40, "Aufmassblatt", "Gegenpol4", dbInteger, 0},
        {40, "Aufmassblatt", "Gegenpol5", dbInteger, 0},
        {41, "ZTV_Asphalt", "ED_DS_PA", dbSingle, 0},
        {41, "ZTV_Asphalt", "AD_GR_DS_PA", dbSingle, 0},
        {41, "ZTV_Asphalt", "AD_KL_DS_PA", dbSingle, 0},
        {41, "ZTV_Asphalt", "AD_GR_TDS2", dbSingle, 0},
        {41, "ZTV_Asphalt", "ED_TS", dbSingle, 0},
        {41, "ZTV_Asphalt", "AD_GR_TS", dbSingle, 0},
        {41, "ZTV_Asphalt", "AD_KL_TS", dbSingle, 0},
        {41, "ZTV_Asphalt", "CM_KL_DS_BS_TS", dbSingle, 0},
        {41, "ZTV_Asphalt", "CM_KL_DS_TS", dbSingle, 0},
        {41, "ZTV_Asphalt", "CM_KL_TS", dbSingle, 0},
        {41, "ZTV_Asphalt", "vergueteter_ME_R", dbSingle, 0},
        {41, "ZTV_Asphalt", "OptZTVA_2026", dbLong, 0},
        {41, "ZTV_Asphalt", "Option1", dbLong, 0},
    };
    return history;
}

// The version selects tables, columns and relations, while versionText is stored as given and not
// checked against it, so the caller must pass a matching pair. The database stays open until the
// destructor.
LegacyDatabase::LegacyDatabase(int version, const char* versionText, bool withRelations)
    : m_path(m_folder / "temp.mdb")
{
    m_database.Create(m_path.c_str(), "");
    for (const DaoTableDecl& current : CurrentSchema()) {
        const std::string table = current.m_strName.Str();
        if (IsTableOf15(table)) {
            if (version >= kTablesOf15)
                m_database.CreateTable(TableOf15(table));
            // Without this, the table would go on to TableAt and be created from its current
            // declaration as well.
            continue;
        }
        m_database.CreateTable(TableAt(current, version));
    }
    // Runs after the loop over the schema because the relations refer to Bauleistung, and within
    // each pass the layer table is created before its relation.
    for (const char* layer : kLayerTables) {
        DaoTableDecl decl;
        decl.m_strName = layer;
        const std::string id = std::string(layer) + "_ID";
        decl.m_fields.push_back(Field(id.c_str(), dbInteger, 0, true));
        decl.m_fields.push_back(Field(layer, dbText, 50));
        decl.m_indexes.push_back(PrimaryKey(id.c_str()));
        m_database.CreateTable(decl);
        // For Deckschicht at version 30 this makes the relation DeckschichtBauleistung, joining
        // Deckschicht_ID in both tables; at version 31 it makes none, whatever withRelations says.
        if (withRelations && version < kRelationsDropped)
            m_database.CreateRelation((std::string(layer) + "Bauleistung").c_str(), layer, "Bauleistung", 0,
                                      id.c_str(), id.c_str());
    }
    CTable_Version row(&m_database);
    row.Open();
    // The values are set between AddNew, which begins an empty record, and Update, which writes
    // it; without Update the row would be lost.
    row.AddNew();
    row.VersNr = versionText;
    row.Datum = COleDateTime(2000, 1, 1, 0, 0, 0);
    row.Update();
    row.Close();
}

// The body runs before the members are destroyed, so the database is closed before the temporary
// folder goes.
LegacyDatabase::~LegacyDatabase() { m_database.Close(); }

// Writes one row by direct SQL, with a value for every column of the table. A failed ASSERT ends
// only this method, so the calling test goes on unless it checks for fatal failures.
void LegacyDatabase::Insert(const char* table, const Row& row)
{
    const dao::TableDef* def = m_database.GetCatalog().FindTable(table);
    ASSERT_NE(def, nullptr) << table;
    // The binding loop goes through the table's columns, so a misspelt name in the row would
    // otherwise be dropped without notice.
    for (const auto& [column, value] : row)
        ASSERT_NE(def->FindColumn(column), nullptr) << table << "." << column;
    std::string names;
    std::string marks;
    // Both lists grow in step: for columns Ort_ID and Ort, names becomes "Ort_ID", "Ort" and marks
    // becomes ?, ?. The values are bound below in this same order.
    for (const dao::ColumnDef& column : def->columns) {
        names += (names.empty() ? "\"" : ", \"") + column.name + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO \"" + def->name + "\" (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_database.Handle(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    for (size_t i = 0; i < def->columns.size(); ++i) {
        const dao::ColumnDef& column = def->columns[i];
        // SQLite counts parameters from 1, the vector from 0.
        const int slot = int(i) + 1;
        auto given = std::find_if(row.begin(), row.end(), [&](const auto& entry) {
            return dao::SameName(entry.first, column.name);
        });
        // A column the row leaves out gets an empty string or 0, not NULL.
        if (given == row.end()) {
            if (column.type == dbText)
                sqlite3_bind_text(statement, slot, "", 0, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(statement, slot, 0);
        } else if (const auto* i64 = std::get_if<int64_t>(&given->second)) {
            sqlite3_bind_int64(statement, slot, *i64);
        } else if (const auto* real = std::get_if<double>(&given->second)) {
            sqlite3_bind_double(statement, slot, *real);
        } else {
            const std::string& text = std::get<std::string>(given->second);
            // The length is passed in bytes, and SQLITE_TRANSIENT makes SQLite take its own copy
            // of the text.
            sqlite3_bind_text(statement, slot, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    // EXPECT rather than ASSERT lets a failed insert still reach the finalize below, and the error
    // text is read before that call.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(m_database.Handle());
    sqlite3_finalize(statement);
}

} // namespace korvalin::test

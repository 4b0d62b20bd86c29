// A small schema of the DAO tests' own: the table "Probe" with a column of
// every DAO type, a primary key and a two-column secondary key with a float,
// the table "Regel" for the rule-set sort, and recordset classes bound to
// them. DaoTestFile gives each test a fresh database file in a scratch folder.
#pragma once

#include "platform/core/COleDateTime.h"
#include "platform/core/CString.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoFieldExchange.h"
#include "platform/dao/CDaoRecordset.h"

#include "tests/support/TemporaryHome.h"

#include <string>

namespace korvalin::test {

inline CDaoFieldInfo Field(const char* name, short type, LONG size = 0, const char* defaultValue = "")
{
    CDaoFieldInfo f;
    f.m_strName = name;
    f.m_nType = type;
    f.m_lSize = size;
    f.m_strDefaultValue = defaultValue;
    f.m_bAllowZeroLength = type == dbText;
    return f;
}

inline CDaoIndexInfo Index(const char* name, std::vector<CString> columns, bool primary, bool unique = true)
{
    CDaoIndexInfo i;
    i.m_strName = name;
    i.m_columns = std::move(columns);
    i.m_bPrimary = primary;
    i.m_bUnique = unique;
    return i;
}

// Probe: Probe_ID (primary key), Gruppe + Nummer (secondary key, Nummer a
// Single), Name (a text index), one column per DAO type, Ganz an Integer column bound as Single,
// Lage a Long with the default -99999999.
inline DaoTableDecl ProbeTable()
{
    DaoTableDecl t;
    t.m_strName = "Probe";
    t.m_fields = {Field("Probe_ID", dbLong),      Field("Gruppe", dbLong),   Field("Nummer", dbSingle),
                  Field("Name", dbText, 10),      Field("Flag", dbBoolean),  Field("Klein", dbByte),
                  Field("Kurz", dbInteger),       Field("Wert", dbDouble),   Field("Datum", dbDate),
                  Field("Ganz", dbInteger),       Field("Lage", dbLong, 0, "-99999999")};
    t.m_indexes = {Index("PrimaryKey", {"Probe_ID"}, true), Index("SecondaryKey", {"Gruppe", "Nummer"}, false, false),
                   Index("NameKey", {"Name"}, false, false)};
    return t;
}

class CProbeSet : public CDaoRecordset {
public:
    explicit CProbeSet(CDaoDatabase* db = nullptr) : CDaoRecordset(db)
    {
        m_nFields = 11;
        m_nDefaultType = dbOpenTable;
    }
    CString GetDefaultSQL() override { return "[Probe]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[Probe_ID]", m_Probe_ID);
        DFX_Long(pFX, "[Gruppe]", m_Gruppe);
        DFX_Single(pFX, "[Nummer]", m_Nummer);
        DFX_Text(pFX, "[Name]", m_Name);
        DFX_Bool(pFX, "[Flag]", m_Flag);
        DFX_Byte(pFX, "[Klein]", m_Klein);
        DFX_Short(pFX, "[Kurz]", m_Kurz);
        DFX_Double(pFX, "[Wert]", m_Wert);
        DFX_DateTime(pFX, "[Datum]", m_Datum);
        DFX_Single(pFX, "[Ganz]", m_Ganz);
        DFX_Long(pFX, "[Lage]", m_Lage);
    }

    LONG m_Probe_ID = 0;
    LONG m_Gruppe = 0;
    float m_Nummer = 0;
    CString m_Name;
    BOOL m_Flag = FALSE;
    BYTE m_Klein = 0;
    short m_Kurz = 0;
    double m_Wert = 0;
    COleDateTime m_Datum;
    float m_Ganz = 0;
    LONG m_Lage = 0;
};

// Regel: the rule-set shape that is sorted "eigene_Def DESC, Vorschrift, Fassung".
inline DaoTableDecl RegelTable()
{
    DaoTableDecl t;
    t.m_strName = "Regel";
    t.m_fields = {Field("Regel_ID", dbLong), Field("Vorschrift", dbText, 50), Field("Fassung", dbText, 50),
                  Field("eigene_Def", dbBoolean)};
    t.m_indexes = {Index("PrimaryKey", {"Regel_ID"}, true)};
    return t;
}

class CRegelSet : public CDaoRecordset {
public:
    explicit CRegelSet(CDaoDatabase* db = nullptr) : CDaoRecordset(db)
    {
        m_nFields = 4;
        m_nDefaultType = dbOpenDynaset;
    }
    CString GetDefaultSQL() override { return "[Regel]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[Regel_ID]", m_Regel_ID);
        DFX_Text(pFX, "[Vorschrift]", m_Vorschrift);
        DFX_Text(pFX, "[Fassung]", m_Fassung);
        DFX_Bool(pFX, "[eigene_Def]", m_eigene_Def);
    }

    LONG m_Regel_ID = 0;
    CString m_Vorschrift;
    CString m_Fassung;
    BOOL m_eigene_Def = FALSE;
};

// A fresh database file with the Probe and Regel tables, open exclusively.
class DaoTestFile {
public:
    explicit DaoTestFile(const char* connect = "")
        : m_folder(NewScratchFolder()), m_path(m_folder + "/Probe.mdb"), m_connect(connect)
    {
        m_db.Create(m_path.c_str(), connect);
        m_db.CreateTable(ProbeTable());
        m_db.CreateTable(RegelTable());
    }

    CDaoDatabase& Db() { return m_db; }
    const std::string& Path() const { return m_path; }
    const std::string& Folder() const { return m_folder; }
    void Reopen()
    {
        m_db.Close();
        m_db.Open(m_path.c_str(), TRUE, FALSE, m_connect.c_str());
    }

    // Appends one Probe row through a table-type recordset.
    void AddProbe(LONG id, LONG gruppe, float nummer, const char* name = "", BOOL flag = FALSE)
    {
        CProbeSet rs(&m_db);
        rs.Open();
        rs.AddNew();
        rs.m_Probe_ID = id;
        rs.m_Gruppe = gruppe;
        rs.m_Nummer = nummer;
        rs.m_Name = name;
        rs.m_Flag = flag;
        rs.Update();
        rs.Close();
    }

private:
    std::string m_folder;
    std::string m_path;
    std::string m_connect;
    CDaoDatabase m_db;
};

// The DAO error number of an exception thrown by f, deleting it; 0 when none.
template <typename F>
LONG DaoErrorOf(F&& f)
{
    try {
        f();
    } catch (CDaoException* e) {
        LONG code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
        e->Delete();
        return code;
    }
    return 0;
}

} // namespace korvalin::test

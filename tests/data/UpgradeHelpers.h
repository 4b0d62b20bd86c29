// Shared pieces of the upgrade tests: answering the question, opening a
// file through the gateway, reading whole tables through their recordset
// classes, the base rows every fixture holds and rule sets as raw rows.
#pragma once

#include "data/gateway/CDb.h"
#include "data/upgrade/SchemaUpdate.h"
#include "data/records/ZTVA_Data.h"
#include "tests/data/LegacyDatabase.h"
#include "tests/support/MessageBoxQueue.h"

#include "platform/dao/CDaoException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace korvalin::test {

inline void ExpectQuestion(int answer) { ExpectMessageBox(kUpdateQuestion, answer, MB_YESNO | MB_ICONQUESTION); }

// Opens the file through the gateway and closes it again.
inline bool OpenAndClose(const std::string& path)
{
    CDb db;
    const bool opened = db.Open(path.c_str(), "");
    db.Close();
    return opened;
}

// Answers "Ja" and upgrades.
inline bool Upgrade(LegacyDatabase& fixture)
{
    fixture.Close();
    ExpectQuestion(IDYES);
    return OpenAndClose(fixture.Path());
}

// get(table) of every row of a table, read as a dynaset.
template <typename Table, typename Get>
auto ReadAll(CDaoDatabase& database, Get get)
{
    Table table(&database);
    table.Open(dbOpenDynaset);
    std::vector<decltype(get(table))> rows;
    for (; !table.IsEOF(); table.MoveNext())
        rows.push_back(get(table));
    return rows;
}

// The defaults row, one project with one work item (base course 3, 14 cm,
// AD 1.5), a sheet with one measurement and its point, and the TP D rules
// "TPD - StB 89" (built in from 1.4 on) and "Eigene TPD".
inline void AddBaseRows(LegacyDatabase& fixture, int version, const Row& standard = {})
{
    fixture.Insert("Standard", standard);
    fixture.Insert("Baumassnahme", {{"Baumassnahme_ID", int64_t(1)}, {"Name", std::string("Projekt")}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(1)}, {"Baumassnahme_ID", int64_t(1)},
                                   {"Name", std::string("Los 1")}, {"Tragschicht_ID", int64_t(3)},
                                   {"Soll_Tragschicht", 14.0}, {"AD_Tragschicht", 1.5}});
    fixture.Insert("Aufmassblatt",
                   {{"Aufmassblatt_ID", int64_t(1)}, {"Bauleistung_ID", int64_t(1)}, {"LfdNr", int64_t(1)}});
    fixture.Insert("Messung", {{"Aufmassblatt_ID", int64_t(1)}, {"LfdNr", 1.0}, {"Schicht1", 4.5}});
    fixture.Insert("Messpunkt", {{"Bauleistung_ID", int64_t(1)}, {"LfdNr", 1.0}, {"Station", 0.25}});
    Row builtIn = {{"TPD_ID", int64_t(0)}, {"Vorschrift", std::string("TPD - StB 89")}, {"Fassung", std::string("89")}};
    Row own = {{"TPD_ID", int64_t(1)}, {"Vorschrift", std::string("Eigene TPD")}, {"Fassung", std::string("01")}};
    if (version >= 14) {
        builtIn.push_back({"eigene_Def", int64_t(0)});
        own.push_back({"eigene_Def", int64_t(-1)});
    }
    fixture.Insert("TPD", builtIn);
    fixture.Insert("TPD", own);
}

// The text ShowDaoError gives for the DAO error that failing raises.
inline std::string DaoErrorText(const std::function<void()>& failing)
{
    try {
        failing();
    } catch (CDaoException* e) {
        std::string text = "DAO error " + std::to_string(e->m_pErrorInfo->m_lErrorCode) + ", SOURCE = " +
                           e->m_pErrorInfo->m_strSource.Str() + ", DESCR = " + e->m_pErrorInfo->m_strDescription.Str();
        e->Delete();
        return text;
    }
    ADD_FAILURE() << "the failing step did not fail";
    return std::string();
}

// Every column of a rule set as a raw row (booleans stored as -1).
inline Row RowOf(ZTVA_Data record)
{
    Row row;
    record.ForEachColumn([&](const char* column, DaoType type, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, CString>)
            row.push_back({column, value.Str()});
        else if constexpr (std::is_same_v<T, float>)
            row.push_back({column, double(value)});
        else
            row.push_back({column, int64_t(type == DaoType::Bool && value ? -1 : value)});
    });
    return row;
}

} // namespace korvalin::test

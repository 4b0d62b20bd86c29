// Version 2.3: the sheets that recorded the layers of one work item
// separately are merged into sheets with up to five readings per point. The
// former single base course becomes base course 2.
//
// Invariants of the merge of one work item:
// 1. The list holds the measurements of the work item, sheets in LfdNr
//    order, points in LfdNr order within a sheet; entries before position i
//    have pairwise different LfdNr.
// 2. The first entry of each LfdNr survives, every later one is merged into
//    it and deleted; so a sheet keeps measurements exactly when one of its
//    entries is the first of its LfdNr.
// 3. A merged-away sheet that keeps measurements keeps its layer texts and
//    MessType too (its points would otherwise drop out of every evaluation);
//    one that ends empty gives them to the surviving sheet and is deleted.
#include "data/upgrade/CUpdate07.h"

#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Messung.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/core/CException.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

// A positioned helper has shown its DAO error (a merged text too long for
// its column, say); the upgrade must not go on, and says nothing more.
void Require(bool ok)
{
    if (!ok)
        AfxThrowUserException();
}

std::vector<Messung_Data> ReadWorkItemMeasurements(CDaoDatabase* database, LONG workItem)
{
    std::vector<Messung_Data> list;
    CTable_Aufmassblatt sheets(database);
    sheets.OpenForBauleistung(workItem, "LfdNr");
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        CTable_Messung measurements(database);
        measurements.m_strFilter.Format("Aufmassblatt_ID = %d", sheets.m_Data.Aufmassblatt_ID);
        measurements.m_strSort = "LfdNr";
        measurements.Open(dbOpenDynaset);
        for (; !measurements.IsEOF(); measurements.MoveNext())
            list.push_back(measurements.m_Data);
    }
    return list;
}

// The sheets that keep at least one measurement (invariant 2).
std::set<LONG> SheetsKeepingPoints(const std::vector<Messung_Data>& list)
{
    std::set<LONG> keeping;
    std::set<float> seen;
    for (const Messung_Data& entry : list)
        if (seen.insert(entry.LfdNr).second)
            keeping.insert(entry.Aufmassblatt_ID);
    return keeping;
}

bool Holds(const std::vector<Messung_Data>& list, LONG sheet)
{
    return std::any_of(list.begin(), list.end(), [&](const Messung_Data& m) { return m.Aufmassblatt_ID == sheet; });
}

class WorkItemMerge {
public:
    WorkItemMerge(CDaoDatabase* database, LONG workItem)
        : m_list(ReadWorkItemMeasurements(database, workItem)), m_keeping(SheetsKeepingPoints(m_list)),
          m_sheets(database), m_measurements(database)
    {
        m_sheets.Open(dbOpenTable);
        m_sheets.SetCurrentIndex("PrimaryKey");
        m_measurements.Open(dbOpenTable);
        m_measurements.SetCurrentIndex("PrimaryKey");
    }

    void Run()
    {
        for (size_t i = 0; i < m_list.size(); ++i) {
            size_t j = i + 1;
            while (j < m_list.size()) {
                if (m_list[i].LfdNr != m_list[j].LfdNr) {
                    ++j;
                    continue;
                }
                MergeEntry(m_list[i], m_list[j]);
                const LONG sheetA = m_list[i].Aufmassblatt_ID;
                const LONG sheetB = m_list[j].Aufmassblatt_ID;
                m_list.erase(m_list.begin() + long(j));
                if (sheetB != m_previous)
                    MergeSheet(sheetA, sheetB);
            }
        }
        DeletePreviousWhenEmpty();
    }

private:
    void MergeEntry(Messung_Data& a, const Messung_Data& b)
    {
        bool changed = false;
        for (int k = 0; k < 5; ++k) {
            if (a.Schicht[k] == 0.0f && (b.Schicht[k] > 0.0f || b.Schicht[k] == -1.0f)) {
                a.Schicht[k] = b.Schicht[k];
                changed = true;
            }
        }
        if (!b.Bemerkungen.IsEmpty() && b.Bemerkungen != a.Bemerkungen) {
            a.Bemerkungen += " " + b.Bemerkungen;
            changed = true;
        }
        if (changed) {
            bool written = false;
            Require(m_measurements.UpdateByKey(a, written));
        }
        Require(m_measurements.DeleteByKey(b.Aufmassblatt_ID, b.LfdNr));
    }

    void MergeSheet(LONG sheetA, LONG sheetB)
    {
        DeletePreviousWhenEmpty();
        CAufmassblatt a;
        a.Aufmassblatt_ID = sheetA;
        Require(m_sheets.ReadById(a));
        CAufmassblatt b;
        b.Aufmassblatt_ID = sheetB;
        Require(m_sheets.ReadById(b));
        CString* const textsA[3] = {&a.Teilleistung1, &a.Teilleistung2, &a.Teilleistung3};
        CString* const textsB[3] = {&b.Teilleistung1, &b.Teilleistung2, &b.Teilleistung3};
        const BYTE flags = BYTE((textsB[0]->IsEmpty() ? 0 : 1) + (textsB[1]->IsEmpty() ? 0 : 2) +
                                (textsB[2]->IsEmpty() ? 0 : 8));
        const bool moveAway = m_keeping.count(sheetB) == 0;
        for (int k = 0; k < 3; ++k) {
            if (textsB[k]->IsEmpty())
                continue;
            *textsA[k] += *textsB[k];
            if (moveAway)
                textsB[k]->Empty();
            a.MessType[k] = flags;
        }
        korvalin::update::ClearUnmeasuredBits(a.MessType);
        if (moveAway)
            b.MessType[0] = b.MessType[1] = b.MessType[2] = 0;
        bool changed = false;
        Require(m_sheets.UpdateById(a, changed, FALSE));
        Require(m_sheets.UpdateById(b, changed, FALSE));
        m_previous = sheetB;
    }

    void DeletePreviousWhenEmpty()
    {
        if (m_previous && !Holds(m_list, *m_previous)) {
            Require(m_sheets.DeleteById(*m_previous));
            m_previous.reset();
        }
    }

    std::vector<Messung_Data> m_list;
    const std::set<LONG> m_keeping;
    CTable_Aufmassblatt m_sheets;
    CTable_Messung m_measurements;
    std::optional<LONG> m_previous;
};

} // namespace

bool CUpdate07::Update23()
{
    {
        CTable_Messung measurements(m_pDatabase);
        korvalin::update::EditEveryRow(measurements, [](CTable_Messung& row) {
            row.m_Data.Schicht[3] = 0.0f;
            row.m_Data.Schicht[4] = 0.0f;
        });
    }
    CTable_Bauleistung workItems(m_pDatabase);
    workItems.Open(dbOpenDynaset);
    for (; !workItems.IsEOF(); workItems.MoveNext()) {
        workItems.Edit();
        Bauleistung_Data& item = workItems.m_Data;
        item.Tragschicht2_ID = item.Tragschicht_ID;
        item.AD_Tragschicht2 = item.AD_Tragschicht;
        item.Soll_Tragschicht2 = item.Soll_Tragschicht;
        item.Tragschicht_ID = 0;
        item.Soll_Tragschicht = 0.0f;
        item.Fundschicht_ID = 0;
        item.AD_Fundchicht = 0.0f;
        item.Soll_Fundschicht = 0.0f;
        workItems.Update();
        WorkItemMerge(m_pDatabase, item.Bauleistung_ID).Run();
    }
    return true;
}

// Deleting a user's TPD or ZTVT rule set that something still names is
// refused with the rule-set warning, after the question: a work item names
// it, or (ZTVT) a ZTV Asphalt rule set links it as its default.
#include "dialogs/CDialogDbTPD.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/records/ZTVA_Data.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvalin::test {
namespace {

// Tries to delete a rule set that is still referred to and checks that its row survives. The
// parameter picks the referrer, and with it the table and the dialog under test. The test stores
// one user's rule set and one reference to it, then queues the expected message boxes and lets the
// script press delete.
enum class Referrer { WorkItemTpd, WorkItemZtvt, ZtvaDefault };

struct UsedRuleSet {
    const char* name;
    Referrer referrer;
};

class RuleSetUsageTest : public EditorTest, public testing::WithParamInterface<UsedRuleSet> {};

TEST_P(RuleSetUsageTest, UsedUserRuleSetIsNotDeleted)
{
    const UsedRuleSet& c = GetParam();
    const bool tpd = c.referrer == Referrer::WorkItemTpd;
    // A leftover ZTV Asphalt row could link the ZTVT as well and hide which referrer caused the
    // refusal. The script also selects no record before deleting, so the table should hold just
    // the one under test.
    EmptyTable<CTable_TPD>(m_db);
    EmptyTable<CTable_ZTVT>(m_db);
    EmptyTable<CTable_ZTVA>(m_db);
    if (tpd) {
        CTPD own;
        own.TPD_ID = 0;
        own.Vorschrift = "Eigene TPD";
        own.eigene_Def = TRUE;
        ASSERT_TRUE(m_db.AddTPD(own));
    } else {
        ZTVT_Data own;
        own.ZTVT_ID = 0;
        own.Vorschrift = "Eigene ZTVT";
        own.eigene_Def = TRUE;
        ASSERT_TRUE(m_db.AddZTVT(own));
    }
    if (c.referrer == Referrer::ZtvaDefault) {
        ZTVA_Data rules;
        rules.ZTV_Asphalt_ID = 0;
        rules.Vorschrift = "Eigene";
        rules.eigene_Def = TRUE;
        rules.def_ZTVT_ID = 0;
        ASSERT_TRUE(m_db.AddZTVA(rules));
    } else {
        // AddWorkItem sets its rule set ids to -1 before it calls fill, so the work item names
        // this one rule set, whose id is 0. The plus signs turn the lambdas into the plain
        // function pointer that AddWorkItem takes.
        AddWorkItem(AddProject("Nord"), "Los 1", tpd ? +[](CBauleistung& w) { w.TPD_ID = 0; }
                                                     : +[](CBauleistung& w) { w.ZTVT_ID = 0; });
    }
    std::unique_ptr<CDialog> dialog;
    if (tpd)
        dialog = std::make_unique<CDialogDbTPD>();
    else
        dialog = std::make_unique<CDialogDbZTVT>();
    EXPECT_EQ(Drive(*dialog, tpd ? IDD_DB_TPD : IDD_DB_ZTVT, [](DialogScript& ui) {
        // The boxes are queued before the click that raises them and in their order of appearance.
        // The question is answered with yes, so it is the usage check that stops the deletion and
        // not the user.
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        ExpectMessageBox("Diese Vorschrift ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
                         "kann daher NICHT GELÖSCHT werden!\n",
                         IDOK, MB_ICONWARNING);
        ui.Click(IDC_DB_LOESCHEN);
        ui.Click(IDOK);
    }), IDOK);
    // One row was stored, so a count of 1 means that the refused delete left it in place.
    EXPECT_EQ(tpd ? CountRows<CTable_TPD>(m_db) : CountRows<CTable_ZTVT>(m_db), 1);
}

INSTANTIATE_TEST_SUITE_P(Referrers, RuleSetUsageTest,
                         testing::Values(UsedRuleSet{"TpdByWorkItem", Referrer::WorkItemTpd},
                                         UsedRuleSet{"ZtvtByWorkItem", Referrer::WorkItemZtvt},
                                         UsedRuleSet{"ZtvtByZtvAsphalt", Referrer::ZtvaDefault}),
                         [](const testing::TestParamInfo<UsedRuleSet>& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvalin::test

// The reference-data editors on a fresh database file of their own: the
// gateway as the document's, the resource script loaded, the modal-dialog
// driver started, and helpers that put rows into the reference tables and
// read them back behind the editors' backs.
#pragma once

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/records/CAG.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/Screens.h"

#include "platform/dao/DaoWriteFault.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/rc/ResourceScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin::test {

class EditorTest : public GatewayTest, public IDbDocument {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.Str();
        korvalin::SetDbDocument(this);
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override
    {
        DialogDriver::Stop();
        korvalin::SetDbDocument(nullptr);
        GatewayTest::TearDown();
    }
    CDb* GetDb() override { return &m_db; }

    // Runs the dialog with the script; the result of DoModal.
    INT_PTR Drive(CDialog& dialog, int dialogId, DialogDriver::Script script)
    {
        DialogDriver::Expect(dialogId, std::move(script));
        return dialog.DoModal();
    }
    // Starts counting row writes afresh.
    static void CountWrites() { korvalin::dao::FailNthRowWrite(0); }
    static int Writes() { return korvalin::dao::RowWritesCounted(); }

    // A project with a work item; their ids.
    LONG AddProject(const char* name, SHORT clientId = -1, SHORT contractorId = -1)
    {
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = name;
        project.Auftraggeber_ID = clientId;
        project.Auftragnehmer_ID = contractorId;
        EXPECT_TRUE(m_db.AddBaumassnahme(project));
        return project.Baumassnahme_ID;
    }
    LONG AddWorkItem(LONG projectId, const char* name, void (*fill)(CBauleistung&) = nullptr)
    {
        CBauleistung work;
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = projectId;
        work.Name = name;
        work.Auftraggeber_ID = -1;
        work.Auftragnehmer_ID = -1;
        work.Gegenpol_ID = -1;
        work.Geraetetyp_ID = -1;
        work.LZA_ID = -1;
        work.QSNr_ID = -1;
        work.TPD_ID = -1;
        work.ZTVT_ID = -1;
        work.ZTV_Asphalt_ID = -1;
        work.Messmethode_ID = -1;
        if (fill)
            fill(work);
        EXPECT_TRUE(m_db.AddBauleistung(work));
        return work.Bauleistung_ID;
    }
};

} // namespace korvalin::test

// The dialog of the dialog tests, on template IDD_TEST of the test script:
// its members are exchanged with every kind of control, and its handlers
// write what reached them into a log.
#pragma once

#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/controls/ListViewTypes.h"
#include "tests/support/DialogDriver.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvalin::test {

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(IDD_TEST) {}

    // Start values for the load exchange. "Beton" is one of the entries added to IDC_KIND, m_side
    // 1 is the second button of the radio group, and m_place -1 selects nothing.
    CString m_name = "Alt";
    int m_count = 3;
    double m_value = 1.5;
    CString m_note;
    int m_checked = 0;
    int m_side = 1;
    CString m_kind = "Beton";
    int m_place = -1;
    CComboBox m_kindCombo;

    // Oldest entry first. Nothing in this class clears it, so a test that wants only its own steps
    // clears it once the dialog is open.
    std::vector<std::string> log;
    // Runs inside OnInitDialog after the base; may end the dialog.
    std::function<void(TestDialog&)> onInit;
    // Runs in the IDC_CHECK handler after logging.
    std::function<void(TestDialog&)> onCheck;
    // Runs in the EN_KILLFOCUS handler of IDC_NAME after logging.
    std::function<void(TestDialog&)> onNameKillFocus;

    BOOL OnInitDialog() override
    {
        // Both combos are filled before the base call, since its load exchange selects m_kind and
        // m_place among these entries.
        CComboBox* place = static_cast<CComboBox*>(GetDlgItem(IDC_PLACE));
        for (const char* item : {"Berlin", "Köln", "Bonn"})
            place->AddString(item);
        // Fetched by id because m_kindCombo is attached only by DDX_Control, during the base call.
        CComboBox* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        // The data follows the order of adding, not the order in the list: Zement gets 10, Asphalt
        // 11 and Beton 12.
        int id = 10;
        for (const char* item : {"Zement", "Asphalt", "Beton"})
            kind->SetItemData(kind->AddString(item), DWORD_PTR(id++));
        BOOL result = CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        // The answer of the base is kept whatever onInit did.
        return result;
    }

    void OnOK() override
    {
        // Logged before the base call, so an OK that the exchange then refuses still leaves its
        // entry.
        log.push_back("ok");
        CDialog::OnOK();
    }

    void OnCancel() override
    {
        log.push_back("cancel");
        CDialog::OnCancel();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        // Must directly follow the DDX_Text of IDC_NAME, because a failed check sends the user
        // back to the control exchanged last. A name of 11 characters fails.
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDX_Text(pDX, IDC_VALUE, m_value);
        DDX_Text(pDX, IDC_NOTE, m_note);
        DDX_Check(pDX, IDC_CHECKED, m_checked);
        DDX_Radio(pDX, IDC_LEFT, m_side);
        DDX_Control(pDX, IDC_KIND, m_kindCombo);
        DDX_CBString(pDX, IDC_KIND, m_kind);
        DDX_CBIndex(pDX, IDC_PLACE, m_place);
    }

    void OnKillFocusName()
    {
        // Logged before the hook runs, so whatever the hook causes stands after it in the log.
        log.push_back("killfocus name");
        if (onNameKillFocus)
            onNameKillFocus(*this);
    }
    void OnChangeName() { log.push_back("change name"); }
    void OnChangeNote() { log.push_back("change note"); }
    void OnCheck()
    {
        log.push_back("clicked check");
        if (onCheck)
            onCheck(*this);
    }
    void OnChecked() { log.push_back("clicked checked"); }
    void OnSelchangeKind() { log.push_back("selchange kind"); }
    void OnItemChanged(NMHDR* hdr, LRESULT* result)
    {
        // For this notification the header is the start of an NMLISTVIEW. Item 2 going from state
        // 0 to 3 is logged as "itemchanged 2 0>3".
        auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
        log.push_back("itemchanged " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) + ">" +
                      std::to_string(change->uNewState));
        *result = 0;
    }
    void OnColumnClick(NMHDR* hdr, LRESULT*)
    {
        // iSubItem is the zero-based column that was clicked.
        log.push_back("columnclick " + std::to_string(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar*)
    {
        log.push_back("vscroll " + std::to_string(code) + " " + std::to_string(pos));
    }

    DECLARE_MESSAGE_MAP()
};

// Loads the test script and runs the dialog driver for each test.
class DialogTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        // The dialogs are built from templates in the script, so a failed load ends the test
        // before the driver starts.
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        // What the driver reports is recorded as a failure of the running test, which carries on.
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override { DialogDriver::Stop(); }
};

} // namespace korvalin::test

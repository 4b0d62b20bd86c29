/*
 * Routes the control notifications and the vertical scrolling of TestDialog to the handlers that
 * log them. OnOK and OnCancel have no entry here because they are virtual overrides.
 */
#include "tests/platform/ui/TestDialog.h"

namespace korvalin::test {

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_EN_KILLFOCUS(IDC_NAME, &TestDialog::OnKillFocusName)
    ON_EN_CHANGE(IDC_NAME, &TestDialog::OnChangeName)
    ON_EN_CHANGE(IDC_NOTE, &TestDialog::OnChangeNote)
    ON_BN_CLICKED(IDC_CHECK, &TestDialog::OnCheck)
    ON_BN_CLICKED(IDC_CHECKED, &TestDialog::OnChecked)
    ON_CBN_SELCHANGE(IDC_KIND, &TestDialog::OnSelchangeKind)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &TestDialog::OnItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &TestDialog::OnColumnClick)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

} // namespace korvalin::test

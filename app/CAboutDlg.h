// The About box (dialog 100) with the version and the build date.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;
};

// The build date "Nov 18 2026" as "18.11.2026"; an unknown month gives 00.
CString FormatBuildDate();
// The same for any date text in the compiler's "Mmm dd yyyy" form.
CString FormatBuildDate(const char* compileDate);

/*
 * Fills the version and date lines of the About box, the date by rearranging a fixed month-first
 * text into day.month.year order.
 */
#include "app/CAboutDlg.h"

#include "data/text/DateText.h"
#include "res/resource.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char kBuildDate[] = "Nov 18 2026";
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString text;
    text.Format("Korvalin Version %s", KORVALIN_VERSION);
    SetDlgItemText(IDC_ABOUT_VERSION, text);
    text.Format("Versions-Datum:  %s", FormatBuildDate().GetString());
    SetDlgItemText(IDC_ABOUT_DATUM, text);
    return TRUE;
}

CString FormatBuildDate() { return FormatBuildDate(kBuildDate); }

CString FormatBuildDate(const char* compileDate)
{
    char word[8] = {};
    int day = 0;
    int year = 0;
    // The width 7 leaves room for the terminating zero in the 8-byte buffer. A field that cannot
    // be read keeps its initial zero.
    std::sscanf(compileDate, "%7s %d %d", word, &day, &year);
    // Months count from 1, so 0 stays free for a word that is not in the table; the comparison is
    // case-sensitive.
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (std::strcmp(word, kMonths[i]) == 0)
            month = i + 1;
    }
    CString text;
    text.Format("%02d.%02d.%02d", day, month, year);
    return text;
}

/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate: controls to variables when it is set, variables to controls otherwise. Each
 * DDX function gets its control through PrepareCtrl or PrepareEditCtrl, which also record it as
 * the last control. DDV_MaxChars and Fail work on that record, so a check must come right after
 * the exchange of the control it concerns. A failed check shows a message, moves the focus to the
 * control and throws, which skips the exchanges still to come.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/core/CException.h"
#include "platform/core/CrtNumbers.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/native/NativeButton.h"
#include "platform/ui/native/NativeWindow.h"

#include <cfloat>
#include <climits>

namespace {

const char* const kEnterInteger = "Geben Sie eine ganze Zahl ein.";
const char* const kEnterUnsigned = "Geben Sie eine positive ganze Zahl ein.";
const char* const kEnterNumber = "Geben Sie eine Zahl ein.";
// The two numbers must be passed as long long to match %lld.
const char* const kEnterInRange = "Geben Sie eine ganze Zahl zwischen %lld und %lld ein.";
const char* const kTooLong = "Geben Sie höchstens %d Zeichen ein.";

CString WindowText(HWND hwnd)
{
    // A handle without a NativeWindow reads as empty text, which the number exchanges then reject.
    NativeWindow* native = NativeWindow::FromHandle(hwnd);
    return native ? native->Text() : CString();
}

// An integer text: blanks around it and a sign allowed, nothing else.
bool ParseInteger(const CString& text, long long& value)
{
    CString t = text;
    t.Trim(" \t");
    const char* s = t.GetString();
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    // Rejects empty text and a lone sign.
    if (!*s)
        return false;
    unsigned long long v = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9')
            return false;
        v = v * 10 + unsigned(*s - '0');
        // Stops far below overflow yet above UINT_MAX, so 5000000000 still parses and gets the
        // range message, while 2000000000000 counts as no integer.
        if (v > (1ull << 40))
            return false;
    }
    value = negative ? -(long long)v : (long long)v;
    return true;
}

void FailWith(CDataExchange* pDX, const CString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    // Throws, so FailWith does not return; its callers rely on this and go on without a return of
    // their own.
    pDX->Fail();
}

template <typename T>
void IntegerExchange(CDataExchange* pDX, int nIDC, T& value, long long lowest, long long highest, bool isUnsigned)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // The casts make a BYTE print as a number: 65 gives "65", not a letter.
        if (isUnsigned)
            text.Format("%u", unsigned(value));
        else
            text.Format("%d", int(value));
        SetWindowTextA(hwnd, text);
        return;
    }
    long long parsed = 0;
    // For unsigned targets "-5" fails here, with the message asking for a positive number, before
    // the range is looked at.
    if (!ParseInteger(WindowText(hwnd), parsed) || (isUnsigned && parsed < 0))
        FailWith(pDX, isUnsigned ? kEnterUnsigned : kEnterInteger);
    if (parsed < lowest || parsed > highest) {
        CString text;
        text.Format(kEnterInRange, lowest, highest);
        FailWith(pDX, text);
    }
    // Reached only within lowest and highest, so the narrowing loses nothing: 300 for a BYTE has
    // already failed against 0 to 255.
    value = T(parsed);
}

template <typename T>
void RealExchange(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // The digits match the type's precision. A float 0.1 prints as "0.1" with 6 digits, where
        // 15 would show 0.100000001490116.
        text.Format("%.*g", digits, double(value));
        SetWindowTextA(hwnd, text);
        return;
    }
    CString t = WindowText(hwnd);
    t.Trim(" \t");
    const char* end = nullptr;
    double parsed = AfxStrtod(t.GetString(), &end);
    // The whole text must be used up, so "12abc" fails at the "a". Empty text needs its own test,
    // since there the end may already be the terminator.
    if (t.IsEmpty() || !end || *end != '\0')
        FailWith(pDX, kEnterNumber);
    value = T(parsed);
}

void ComboStringExchange(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hwnd);
        return;
    }
    // CBS_DROPDOWNLIST (3) shares a bit with CBS_DROPDOWN (2), so the masked value must be
    // compared; a plain bit test would take an editable combo for a list.
    bool dropList = (GetWindowLongA(hwnd, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
    // -1 searches the list from its first item. CB_FINDSTRING accepts a prefix, so "Ber" may
    // select "Berlin"; the exact variant needs the whole text.
    LRESULT index = value.IsEmpty() ? CB_ERR : SendMessageA(hwnd, findMessage, WPARAM(-1), LPARAM(value.GetString()));
    if (index != CB_ERR)
        SendMessageA(hwnd, CB_SETCURSEL, WPARAM(index), 0);
    else if (!dropList)
        SetWindowTextA(hwnd, value);
}

} // namespace

CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(dlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hwnd = GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // Throws instead of returning null, so the exchange functions use the handle unchecked.
    if (!hwnd)
        AfxThrowInvalidArgException();
    m_hWndLastControl = hwnd;
    m_bEditLastControl = FALSE;
    return hwnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hwnd = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hwnd;
}

void CDataExchange::Fail()
{
    if (NativeWindow* control = NativeWindow::FromHandle(m_hWndLastControl)) {
        SetFocus(m_hWndLastControl);
        // Selecting the text lets the user type over the rejected entry at once.
        if (m_bEditLastControl)
            control->SelectAllText();
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hwnd);
    } else if (WindowText(hwnd) != value) {
        // Equal text is left alone: no EN_CHANGE for it.
        SetWindowTextA(hwnd, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { IntegerExchange(pDX, nIDC, value, INT_MIN, INT_MAX, false); }

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { IntegerExchange(pDX, nIDC, value, 0, UINT_MAX, true); }

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    IntegerExchange(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, false);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { IntegerExchange(pDX, nIDC, value, 0, 255, true); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { RealExchange(pDX, nIDC, value, DBL_DIG); }

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { RealExchange(pDX, nIDC, value, FLT_DIG); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(SendMessageA(hwnd, BM_GETCHECK));
    else
        SendMessageA(hwnd, BM_SETCHECK, WPARAM(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    std::vector<NativeWindow*> group = AfxRadioGroupFrom(NativeWindow::FromHandle(hwnd));
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (size_t i = 0; i < group.size(); ++i) {
        if (pDX->m_bSaveAndValidate) {
            if (SendMessageA(group[i]->Handle(), BM_GETCHECK) == BST_CHECKED) {
                value = int(i);
                break;
            }
        } else {
            // A value outside the group, such as -1, unchecks every button.
            SendMessageA(group[i]->Handle(), BM_SETCHECK, int(i) == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    // No selection reads as CB_ERR, which is -1; writing -1 back clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = int(SendMessageA(hwnd, CB_GETCURSEL));
    else
        SendMessageA(hwnd, CB_SETCURSEL, WPARAM(index));
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ComboStringExchange(pDX, nIDC, value, CB_FINDSTRING); }

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ComboStringExchange(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(SendMessageA(hwnd, LB_GETCURSEL));
    else
        SendMessageA(hwnd, LB_SETCURSEL, WPARAM(index));
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        LRESULT index = SendMessageA(hwnd, LB_GETCURSEL);
        // Emptied first, so a list without a selection yields an empty string.
        value.Empty();
        if (index != LB_ERR) {
            CString text;
            int length = int(SendMessageA(hwnd, LB_GETTEXTLEN, WPARAM(index)));
            // Leaves four bytes for each unit of the reported length plus the terminator: a length
            // of 10 gives 41 bytes.
            char* buffer = text.GetBuffer(length * 4 + 1);
            SendMessageA(hwnd, LB_GETTEXT, WPARAM(index), LPARAM(buffer));
            text.ReleaseBuffer();
            value = text;
        }
    } else if (!value.IsEmpty()) {
        // Matches by prefix from the top of the list; an empty value leaves the selection alone.
        SendMessageA(hwnd, LB_SELECTSTRING, WPARAM(-1), LPARAM(value.GetString()));
    }
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(SendMessageA(hwnd, SBM_GETPOS));
    else
        SendMessageA(hwnd, SBM_SETPOS, WPARAM(value), TRUE);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control)
{
    // Attaching happens once, whatever the direction; later exchanges find the window set and
    // leave it.
    if (control.m_hWnd)
        return;
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (!control.SubclassWindow(hwnd))
        AfxThrowInvalidArgException();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // The control of the exchange just before, not one looked up by id.
    HWND hwnd = pDX->m_hWndLastControl;
    if (!pDX->m_bSaveAndValidate) {
        NativeWindow* native = NativeWindow::FromHandle(hwnd);
        // Combo boxes and edit fields take their limit through different messages.
        bool combo = native && native->Class() == ControlClass::ComboBox;
        SendMessageA(hwnd, combo ? CB_LIMITTEXT : EM_LIMITTEXT, WPARAM(nChars));
        return;
    }
    // The limit set above restrains typing only, so the length is checked again on saving; with
    // nChars 5, five pass and six fail.
    if (value.GetLength() > nChars) {
        CString text;
        text.Format(kTooLong, nChars);
        FailWith(pDX, text);
    }
}

// The date-time picker ("SysDateTimePick32"): a QDateEdit with a calendar
// drop-down. Windows picker formats are taken over ("yyy" = full year).
// GetTime gives the shown date at the time of day of the last SetTime (a
// fresh control holds the time it was created); DTN_DATETIMECHANGE comes
// only from the user's changes.
#pragma once

#include "platform/core/CTime.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/native/NativeWindow.h"

class QDateTimeEdit;

constexpr UINT DTN_FIRST2 = 0u - 753u;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;
constexpr DWORD GDT_ERROR = DWORD(-1);
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

class NativeDateTime : public NativeWindow {
public:
    NativeDateTime(DWORD style, DWORD exStyle, int id, QWidget* parent);
    bool TakesFocus() const override { return true; }

    void SetFormat(const CString& format);
    void SetTime(const CTime& time);
    CTime GetTime() const;
    QDateTimeEdit* Edit() const { return m_edit; }

private:
    QDateTimeEdit* m_edit = nullptr;
    int m_hour, m_minute, m_second;
    bool m_setting = false;
};

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL SetFormat(LPCTSTR format);
    BOOL SetTime(const CTime& time);
    BOOL SetTime(const CTime* time);
    DWORD GetTime(CTime& time) const;

private:
    NativeDateTime* Picker() const;
};

// A Windows picker format as a Qt date-time format.
QString AfxPickerFormatToQt(const CString& format);

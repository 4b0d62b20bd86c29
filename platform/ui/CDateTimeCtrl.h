// CDateTimeCtrl: the date-time picker ("SysDateTimePick32") over a
// QDateTimeEdit with a calendar pop-up. It holds a date and a time of day;
// the edit shows the date in the format set by SetFormat (picker letters,
// "yyy" = full year), and GetTime gives the shown date at the time of day it
// was last set (a fresh control holds the current time). DTN_DATETIMECHANGE
// reaches the parent only for changes the user makes.
#pragma once

#include "platform/core/CTime.h"
#include "platform/ui/CWnd.h"

constexpr UINT DTN_DATETIMECHANGE = UINT(-759);
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_ERROR = DWORD(-1);

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL SetFormat(LPCTSTR format);
    BOOL SetTime(const CTime& time);
    DWORD GetTime(CTime& time) const;
};

// A user's pick of a date (year, month, day) in the picker: what the
// calendar or the typed date gives, with DTN_DATETIMECHANGE to the parent.
void AfxUserSetPickerDate(CWnd* picker, int year, int month, int day);

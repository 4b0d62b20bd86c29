/*
 * Joins a Qt date editor to the picker interface. CDateTimeCtrl forwards to the NativeDateTime
 * behind its window, which leaves the date in the QDateTimeEdit and holds the time of day in its
 * own fields, as the editor displays a date only by default. A changed date goes to the parent as
 * DTN_DATETIMECHANGE, except while SetTime has m_setting raised.
 */
#include "platform/ui/controls/CDateTimeCtrl.h"

#include <QDateTimeEdit>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

QString AfxPickerFormatToQt(const CString& format)
{
    QString in = AfxToQString(format);
    QString out;
    // Works through runs of one repeated character: "dd.MM.yyy" becomes "dd.MM.yyyy", and "tt"
    // becomes a single "AP". Other runs are copied at their own length.
    for (int i = 0; i < in.size();) {
        QChar c = in[i];
        int run = 1;
        while (i + run < in.size() && in[i + run] == c)
            ++run;
        if (c == QLatin1Char('y'))
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (c == QLatin1Char('t'))
            out += QStringLiteral("AP");
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}

NativeDateTime::NativeDateTime(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::DateTimePicker, style, exStyle, id)
{
    m_edit = new QDateTimeEdit(parent);
    // DTS_UPDOWN asks for spin arrows in place of the drop-down calendar.
    m_edit->setCalendarPopup(!(style & DTS_UPDOWN));
    m_edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_edit->setFocusPolicy(Qt::StrongFocus);
    CTime now = CTime::GetCurrentTime();
    m_hour = now.GetHour();
    m_minute = now.GetMinute();
    m_second = now.GetSecond();
    m_edit->setDate(QDate(now.GetYear(), now.GetMonth(), now.GetDay()));
    // Connected after the first setDate, so creating the control notifies nobody.
    QObject::connect(m_edit, &QDateTimeEdit::dateChanged, SignalContext(), [this] {
        if (m_setting)
            return;
        NMDATETIMECHANGE change{};
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        CTime t = GetTime();
        // CTime counts weekdays from 1 for Sunday and SYSTEMTIME from 0, hence the - 1.
        // Milliseconds are sent as 0.
        change.st = SYSTEMTIME{WORD(t.GetYear()), WORD(t.GetMonth()), WORD(t.GetDayOfWeek() - 1), WORD(t.GetDay()),
                               WORD(t.GetHour()), WORD(t.GetMinute()), WORD(t.GetSecond()), 0};
        NotifyParent(change.nmhdr);
    });
    SetWidget(m_edit);
}

void NativeDateTime::SetFormat(const CString& format) { m_edit->setDisplayFormat(AfxPickerFormatToQt(format)); }

void NativeDateTime::SetTime(const CTime& time)
{
    // setDate emits dateChanged before it returns, so the flag must be up around it, or the parent
    // would take a programmed date for the user's.
    m_setting = true;
    m_edit->setDate(QDate(time.GetYear(), time.GetMonth(), time.GetDay()));
    m_setting = false;
    m_hour = time.GetHour();
    m_minute = time.GetMinute();
    m_second = time.GetSecond();
}

CTime NativeDateTime::GetTime() const
{
    QDate d = m_edit->date();
    return CTime(d.year(), d.month(), d.day(), m_hour, m_minute, m_second);
}

// Null when there is no native window or it is of another kind; the public methods then report
// failure.
NativeDateTime* CDateTimeCtrl::Picker() const { return dynamic_cast<NativeDateTime*>(Native()); }

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format)
{
    NativeDateTime* picker = Picker();
    if (!picker)
        return FALSE;
    picker->SetFormat(CString(format));
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime& time)
{
    NativeDateTime* picker = Picker();
    if (!picker)
        return FALSE;
    picker->SetTime(time);
    return TRUE;
}

// A null pointer changes nothing and gives FALSE.
BOOL CDateTimeCtrl::SetTime(const CTime* time) { return time ? SetTime(*time) : FALSE; }

// On GDT_ERROR the caller's time is left as it was.
DWORD CDateTimeCtrl::GetTime(CTime& time) const
{
    NativeDateTime* picker = Picker();
    if (!picker)
        return GDT_ERROR;
    time = picker->GetTime();
    return GDT_VALID;
}

/*
 * Registers a native picker for the class name "SysDateTimePick32" and forwards the control's
 * calls to it. CDateTimeCtrl keeps no value of its own: each call looks up the picker behind its
 * window and fails when there is none. The picker stores date and time of day together while the
 * edit carries just the date, so a program change goes from m_time to the edit, and a user change
 * from the edit to m_time and then to the parent.
 */
#include "platform/ui/CDateTimeCtrl.h"

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/NativeWindow.h"

#include <QDateTimeEdit>

#include <ctime>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

// Invariant: m_time is the picker's value; the widget shows its date, and a
// program change never reaches the parent as a notification.
class NativeDateTimePicker : public NativeWindow {
public:
    NativeDateTimePicker(const ControlTemplate& t, QWidget* parent)
        : NativeWindow(t.cls, t.style, t.exStyle, t.id), m_time(CTime::GetCurrentTime())
    {
        m_edit = new QDateTimeEdit(parent);
        m_edit->setCalendarPopup(true);
        m_edit->setFocusPolicy(Qt::StrongFocus);
        m_edit->setDisplayFormat("dd.MM.yyyy");
        if (t.style & DTS_RIGHTALIGN)
            m_edit->setAlignment(Qt::AlignRight);
        Show();
        QObject::connect(m_edit, &QDateTimeEdit::dateChanged, m_edit, [this](QDate date) {
            // Show() calls setDate, which emits dateChanged before it returns; this test keeps
            // that echo of a program change from the parent.
            if (m_setting)
                return;
            // Stored before the notification, so that a handler calling GetTime gets the new date.
            SetDate(date);
            NMHDR hdr{nullptr, 0, DTN_DATETIMECHANGE};
            NotifyParent(hdr);
        });
        SetWidget(m_edit);
    }

    bool TakesFocus() const override { return true; }

    void SetFormat(const CString& format)
    {
        QString qt = AfxToQString(format);
        // Qt has no three-letter year: "dd.MM.yyy" becomes "dd.MM.yyyy", while a format already
        // holding "yyyy" is left alone.
        if (qt.contains("yyy") && !qt.contains("yyyy"))
            qt.replace("yyy", "yyyy");
        m_edit->setDisplayFormat(qt);
    }

    void SetTime(const CTime& time)
    {
        m_time = time;
        Show();
    }

    CTime Time() const { return m_time; }

    // The shown date at the time of day last set.
    void SetDate(QDate date)
    {
        // A pick of 7 May while m_time is 3 May 14:30:00 gives 7 May 14:30:00.
        CTime at(date.year(), date.month(), date.day(), m_time.GetHour(), m_time.GetMinute(), m_time.GetSecond());
        m_time = at;
    }

    // Goes through the edit without m_setting, so it notifies like a real pick; picking the shown
    // date again emits nothing.
    void UserPick(QDate date) { m_edit->setDate(date); }

private:
    void Show()
    {
        m_setting = true;
        m_edit->setDate(QDate(m_time.GetYear(), m_time.GetMonth(), m_time.GetDay()));
        m_setting = false;
    }

    QDateTimeEdit* m_edit = nullptr;
    CTime m_time;
    bool m_setting = false;
};

const bool registered = [] {
    AfxRegisterControlClass("SysDateTimePick32", [](const ControlTemplate& t, QWidget* parent) {
        return std::unique_ptr<NativeWindow>(new NativeDateTimePicker(t, parent));
    });
    return true;
}();

NativeDateTimePicker* Picker(const CWnd* wnd)
{
    return wnd ? dynamic_cast<NativeDateTimePicker*>(wnd->Native()) : nullptr;
}

} // namespace

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format)
{
    NativeDateTimePicker* picker = Picker(this);
    if (!picker || !registered)
        return FALSE;
    picker->SetFormat(CString(format));
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime& time)
{
    NativeDateTimePicker* picker = Picker(this);
    if (!picker)
        return FALSE;
    picker->SetTime(time);
    return TRUE;
}

// On GDT_ERROR the caller's time stays untouched.
DWORD CDateTimeCtrl::GetTime(CTime& time) const
{
    NativeDateTimePicker* picker = Picker(this);
    if (!picker)
        return GDT_ERROR;
    time = picker->Time();
    return GDT_VALID;
}

void AfxUserSetPickerDate(CWnd* picker, int year, int month, int day)
{
    if (NativeDateTimePicker* native = Picker(picker))
        native->UserPick(QDate(year, month, day));
}

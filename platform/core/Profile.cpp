/*
 * Keeps the program's settings in a per-user INI file. Each call opens its own QSettings for the
 * current root names, turns section and key into one "section/key" path and works on that; the
 * writers finish through Commit, which puts the change on disk and reports success. The only state
 * kept between calls is the two root names, so AfxSetProfileRoot has to run before the reads and
 * writes it is meant to affect.
 */
#include "platform/core/Profile.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace {

QString g_company = QStringLiteral("Quellmark GmbH");
QString g_application = QStringLiteral("Korvalin");

// QSettings reads '/' and '\' in a name as group separators; they and the
// escape character itself are escaped so that any name maps to one entry.
QString EntryName(const char* name)
{
    QString out;
    for (QChar c : QString::fromUtf8(name ? name : "")) {
        // '%' is escaped too, or "a/b" and "a%2Fb" would meet in one entry; they become "a%2Fb"
        // and "a%252Fb".
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QString EntryPath(const char* section, const char* key) { return EntryName(section) + u'/' + EntryName(key); }

std::unique_ptr<QSettings> OpenProfile()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, g_company, g_application);
    // With fallbacks on, a key missing here would be looked up in the organisation-wide and
    // system-wide files.
    settings->setFallbacksEnabled(false);
    return settings;
}

BOOL Commit(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool IsName(const char* name) { return name && *name; }

} // namespace

void AfxSetProfileRoot(const char* company, const char* application)
{
    g_company = QString::fromUtf8(company ? company : "");
    g_application = QString::fromUtf8(application ? application : "");
}

UINT AfxGetProfileInt(const char* section, const char* key, int defaultValue)
{
    if (!IsName(section) || !IsName(key))
        return UINT(defaultValue);
    QVariant value = OpenProfile()->value(EntryPath(section, key));
    // Values from the INI file arrive as strings; "1,5" comes back as a list and so yields the
    // default.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return UINT(defaultValue);
    bool ok = false;
    qlonglong n = value.toString().trimmed().toLongLong(&ok, 10);
    // Takes signed and unsigned 32-bit values alike: "-1" and "4294967295" both return 0xFFFFFFFF,
    // "4294967296" the default.
    if (!ok || n < INT32_MIN || n > qlonglong(UINT32_MAX))
        return UINT(defaultValue);
    return UINT(n);
}

BOOL AfxWriteProfileInt(const char* section, const char* key, int value)
{
    return AfxWriteProfileInts(section, {{key, value}});
}

BOOL AfxWriteProfileInts(const char* section, std::initializer_list<ProfileInt> values)
{
    if (!IsName(section))
        return FALSE;
    // Checked in a pass of their own, so that a bad name late in the list cannot leave earlier
    // entries written.
    for (const ProfileInt& entry : values)
        if (!IsName(entry.key))
            return FALSE;
    auto settings = OpenProfile();
    for (const ProfileInt& entry : values)
        settings->setValue(EntryPath(section, entry.key), QString::number(entry.value));
    return Commit(*settings);
}

CString AfxGetProfileString(const char* section, const char* key, const char* defaultValue)
{
    if (!IsName(section) || !IsName(key))
        return CString(defaultValue);
    QVariant value = OpenProfile()->value(EntryPath(section, key));
    if (!value.isValid())
        return CString(defaultValue);
    // An unquoted comma in a hand-edited file reads as a list.
    QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
    return CString(text.toUtf8().toStdString());
}

BOOL AfxWriteProfileString(const char* section, const char* key, const char* value)
{
    if (!IsName(section))
        return FALSE;
    // Has to come before the IsName test, which refuses a null key as well as an empty one.
    if (!key)
        return AfxDeleteProfileSection(section);
    if (!IsName(key))
        return FALSE;
    auto settings = OpenProfile();
    if (value)
        settings->setValue(EntryPath(section, key), QString::fromUtf8(value));
    else
        settings->remove(EntryPath(section, key));
    return Commit(*settings);
}

BOOL AfxDeleteProfileSection(const char* section)
{
    // QSettings::remove takes an empty name as the whole current group, here the whole file, so it
    // must not get that far.
    if (!IsName(section))
        return FALSE;
    auto settings = OpenProfile();
    settings->remove(EntryName(section));
    return Commit(*settings);
}

// The application profile (the registry of the original platform): one
// per-user INI file through QSettings, ~/.config/<company>/<application>.ini.
// Section and key names keep their spelling and case, any characters
// included; strings are stored as UTF-8. Every write reaches the file before
// the call returns.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <initializer_list>

// Defaults to "Quellmark GmbH" and "Korvalin".
void AfxSetProfileRoot(const char* company, const char* application);

// The stored integer; defaultValue when missing or not an integer.
UINT AfxGetProfileInt(const char* section, const char* key, int defaultValue);
BOOL AfxWriteProfileInt(const char* section, const char* key, int value);
// Several integers of one section in one write of the file; FALSE and
// nothing written when a name is empty.
struct ProfileInt {
    const char* key;
    int value;
};
BOOL AfxWriteProfileInts(const char* section, std::initializer_list<ProfileInt> values);
CString AfxGetProfileString(const char* section, const char* key, const char* defaultValue = "");
// A null value removes the key; a null key removes the whole section.
BOOL AfxWriteProfileString(const char* section, const char* key, const char* value);
// Removes the section with all its keys; TRUE also when it is missing.
BOOL AfxDeleteProfileSection(const char* section);

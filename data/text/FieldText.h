// String operations on delimited fields and on character positions. Field
// numbers and positions count from 0; positions count characters. A delimiter
// character stands for itself when ASCII and for its Latin-1 character above;
// an empty delimiter (or '\0') never matches, so the whole text is field 0.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// One more than the non-overlapping occurrences of the delimiter.
int StrCount(const CString& text, const char* delimiter);
int StrCountChar(const CString& text, char delimiter);
// Field n, "" beyond the last field (and for a negative n).
CString StrGetField(const CString& text, const char* delimiter, int n);
CString StrGetFieldChar(const CString& text, char delimiter, int n);

// Replaces field n, appending delimiters until field n exists.
void StrSetField(CString& text, char delimiter, int n, const char* value);
void StrSetFieldInt(CString& text, char delimiter, int n, int value);
// "%.6f" without trailing zeros and then without a trailing ".".
void StrSetFieldDouble(CString& text, char delimiter, int n, double value);

// Replaces the first (or, with all set, every) occurrence of oldText, going on
// after each inserted newText; the count of replacements.
int StrReplace(CString& text, const char* oldText, const char* newText, BOOL all);
void StrReplaceRange(CString& text, int position, int count, const char* value);
// Nothing at or beyond the end; a negative count or one past the end deletes
// to the end.
void StrDeleteAt(CString& text, int position, int count);
// A position beyond the end pads with blanks first; an empty value does nothing.
void StrInsertAt(CString& text, int position, const char* value);
int StrFindChar(const CString& text, char c, int start);

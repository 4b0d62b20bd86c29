// The program's texts for database errors: the one message box of DAO errors
// and the context text that callers show themselves.
#pragma once

#include "platform/core/CString.h"

class CDaoException;

// "DAO error %d, SOURCE = %s, DESCR = %s" in a box with an OK button only;
// without error info the code is -1 and both texts are empty. The exception
// is not deleted.
void ShowDaoError(CDaoException* e);
// "<context>: Error DAO <code hex>: <description>\nSrc: <source>", or without
// error info "<context>: Error DAO <status code hex>".
CString FormatDaoException(CDaoException* e, const char* context);

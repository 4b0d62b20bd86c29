// Limits an edit of a dialog to the size of the text column it is stored in.
#pragma once

class CWnd;

// The text size of table.column in the schema, 0 when it has none.
int TextColumnSize(const char* table, const char* column);
void LimitToColumn(CWnd* dialog, int editId, const char* table, const char* column);

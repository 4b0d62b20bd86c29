// Filling combo boxes from the reference tables: the small tables by their
// display text with the id as item data, and the rule-set lists of ZTV
// Asphalt (in their fixed display order) and ZTVT.
#pragma once

#include "data/records/ZTVA_Data.h"

#include "platform/core/CString.h"

#include <vector>

class CComboBox;
class CDb;
class CSmallTableData;
struct CRuntimeClass;

// For a class derived from CSmallTableData: an object of it fills the combo
// through FillComboFromRecordset. Any other class does nothing.
void FillComboFromTable(CRuntimeClass* tableClass, CComboBox* combo);
// Empties the combo and adds every row of the table, in table order, with
// its id as item data. Nothing without a combo. DAO errors pass to the caller.
void FillComboFromRecordset(CSmallTableData* table, CComboBox* combo);
void FillComboGeraetetyp(CComboBox* combo);
void FillComboGegenpol(CComboBox* combo);
void FillComboMessmethode(CComboBox* combo);

// The display order of the ZTV Asphalt rule sets: for each of the listed ids
// in turn, its first record swaps with the next front position; the front
// advances only when such a record was found.
void SortZtvaForDisplay(std::vector<ZTVA_Data>& list);
// Every rule set with an id >= 0, in display order, id as item data; the one
// of id selected, its title into text, and into linked its default ZTVT when
// it is a current built-in edition with one (else -1).
void FillZtvaCombo(CDb* db, CString& text, CComboBox* combo, int id, int& linked);
// An empty entry (-1), then every ZTVT rule set in table order; the title of
// the one of id into text. Selects nothing.
void FillZtvtCombo(CDb* db, CString& text, CComboBox* combo, int id);

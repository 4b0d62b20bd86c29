// Fills a combo of the sheet head from a small reference table (display
// text, id as item data): the one place where the sheet view fills its
// gauge-type and counter-pole combos.
#pragma once

class CComboBox;
struct CRuntimeClass;

void FillHeadCombo(CRuntimeClass* tableClass, CComboBox* combo);

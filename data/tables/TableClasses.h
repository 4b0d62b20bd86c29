// The 25 table recordset classes in one list, in the order of the tables in
// the file. ForEachTableClass calls visit.template operator()<T>() once per
// class, so the schema, the fresh database and the tests walk the same list:
//   korvalin::ForEachTableClass([&]<typename T>() { ... });
#pragma once

#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Abzugsberechnung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Geraetetyp.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Objekt.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_QSNr.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_TL.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_Version.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"

namespace korvalin {

// Hands each table class to a visitor as a template argument, without creating an object;
// DeclareTable in Schema.cpp constructs its own. The call order carries through to CurrentSchema
// and so to the order in which CreateFreshDatabase creates the tables. This count is kept by hand
// beside the list, and CheckSpecs aborts the program at the first use of the schema when the two
// differ.
inline constexpr int kTableCount = 25;

// The visitor needs a call operator with one explicit template parameter and no function
// arguments. Since V is a dependent type, the word template is required in each call; without it
// the following < would be read as a comparison.
template <typename V>
void ForEachTableClass(V&& visit)
{
    // A new table class needs its header above, a call in this list and a higher kTableCount.
    visit.template operator()<CTable_Baumassnahme>();
    visit.template operator()<CTable_Bauleistung>();
    visit.template operator()<CTable_Aufmassblatt>();
    visit.template operator()<CTable_Messung>();
    visit.template operator()<CTable_Messpunkt>();
    visit.template operator()<CTable_Objekt>();
    visit.template operator()<CTable_AbrBer>();
    visit.template operator()<CTable_Abzugsberechnung>();
    visit.template operator()<CTable_Standard>();
    visit.template operator()<CTable_Version>();
    visit.template operator()<CTable_AG>();
    visit.template operator()<CTable_AN>();
    visit.template operator()<CTable_Gegenpol>();
    visit.template operator()<CTable_Geraetetyp>();
    visit.template operator()<CTable_Messmethode>();
    visit.template operator()<CTable_LZA>();
    visit.template operator()<CTable_Ort>();
    visit.template operator()<CTable_QSNr>();
    visit.template operator()<CTable_TPD>();
    visit.template operator()<CTable_ZTVA>();
    visit.template operator()<CTable_ZTVT>();
    visit.template operator()<CTable_Waehrung>();
    visit.template operator()<CTable_TL1>();
    visit.template operator()<CTable_TL2>();
    visit.template operator()<CTable_TL3>();
}

} // namespace korvalin

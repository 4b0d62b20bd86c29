// The deduction settings of the current work item, as the wizard pages, the
// report printer and the evaluation view read them.
#include "data/records/CAbzugsberechnung.h"
#include "data/gateway/CDb.h"

bool CDb::GetCurrentAbzugsberechnung(CAbzugsberechnung& record)
{
    record.Bauleistung_ID = m_BL_ID;
    return GetAbzugsberechnung(record, m_BL_ID);
}

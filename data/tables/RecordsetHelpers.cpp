// Error-path helpers of the table recordsets.
#include "data/tables/RecordsetHelpers.h"

#include "data/gateway/DaoError.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/COleVariant.h"

namespace korvalin {

void AbandonEdit(CDaoRecordset& recordset) noexcept
{
    try {
        if (recordset.IsOpen() && recordset.GetEditMode() != dbEditNone)
            recordset.CancelUpdate();
    } catch (CException* e) {
        // Clean-up after an error that has been reported already.
        e->Delete();
    }
}

void MoveFirstQuietly(CDaoRecordset& recordset) noexcept
{
    try {
        if (recordset.IsOpen())
            recordset.MoveFirst();
    } catch (CException* e) {
        // An emptied table has no first row; the delete that emptied it still counts.
        e->Delete();
    }
}

void ReportDaoError(CDaoRecordset& recordset, CDaoException* e) noexcept
{
    try {
        ShowDaoError(e);
    } catch (CException* inner) {
        // The box itself failed; the false result of the caller still reports the error.
        inner->Delete();
    }
    e->Delete();
    AbandonEdit(recordset);
}

void DropDaoError(CDaoRecordset& recordset, CDaoException* e) noexcept
{
    e->Delete();
    AbandonEdit(recordset);
}

bool DeleteAtKey(CDaoRecordset& recordset, COleVariant* key1, COleVariant* key2, bool report) noexcept
{
    bool deleted = false;
    try {
        if (recordset.Seek("=", key1, key2) && recordset.CanUpdate()) {
            recordset.Delete();
            deleted = true;
        }
    } catch (CDaoException* e) {
        if (report)
            ReportDaoError(recordset, e);
        else // the caller asked for no message; its false result tells of the failure
            DropDaoError(recordset, e);
    }
    MoveFirstQuietly(recordset);
    return deleted;
}

} // namespace korvalin

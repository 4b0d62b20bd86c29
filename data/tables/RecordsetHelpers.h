// Small pieces shared by the positioned helpers of the table recordsets:
// the report of a caught DAO exception and the clean-ups that an error path
// and a delete need. None of them throws, so they are safe inside a handler.
#pragma once

class CDaoException;
class CDaoRecordset;
class COleVariant;

namespace korvalin {

// Leaves a pending Edit or AddNew, so the next seek starts from a clean state.
void AbandonEdit(CDaoRecordset& recordset) noexcept;
// Moves to the first row; an emptied table simply has none (the delete that
// emptied it still counts as done).
void MoveFirstQuietly(CDaoRecordset& recordset) noexcept;
// ShowDaoError, then the exception is deleted and the recordset's pending
// edit abandoned.
void ReportDaoError(CDaoRecordset& recordset, CDaoException* e) noexcept;
// Deletes the exception and abandons the pending edit without a message.
void DropDaoError(CDaoRecordset& recordset, CDaoException* e) noexcept;
// Seeks the row with the given key on the current index and deletes it; false
// when there is none or the delete failed (shown when report is set). The
// recordset stands on its first row afterwards, if it has one.
bool DeleteAtKey(CDaoRecordset& recordset, COleVariant* key1, COleVariant* key2 = nullptr,
                 bool report = true) noexcept;

} // namespace korvalin

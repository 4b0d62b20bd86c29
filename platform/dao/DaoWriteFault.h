// A test seam of the database layer: it makes the n-th row write from now on
// fail the way a full disk would, so that tests can check that a multi-row
// change keeps nothing when a write in its middle fails. A row write is an
// Update (of an added or an edited row) or a Delete through any recordset,
// or a DELETE statement through CDaoDatabase::Execute that removes rows (one
// write however many; failing, it removes none).
// Off unless a test switches it on; the program never does.
#pragma once

namespace korvalin::dao {

// The n-th row write from now on throws CDaoException* (3026) before it
// writes anything; n <= 0 switches the seam off. It fires once.
void FailNthRowWrite(int n);
// Row writes counted since the last FailNthRowWrite.
int RowWritesCounted();
// Called by the recordset before each row write; throws when it is the one.
void CountRowWrite(const char* source);

} // namespace korvalin::dao

// CDaoRecordset: the rows of one table, bound by column name to the members
// a derived class names in DoFieldExchange. Three kinds:
// - table-type (dbOpenTable): live; walks follow the current index
//   (SetCurrentIndex) and see rows added or removed through any recordset;
//   Seek("=") positions on a key of that index. Without a current index rows
//   come in insertion order (the first row is the oldest).
// - dynaset (dbOpenDynaset): membership and order fixed at Open/Requery from
//   m_strFilter ("Col = <int>" joined by OR) and m_strSort ("Col [DESC], ...");
//   an unsorted dynaset is in primary-key order (insertion order without a
//   primary key), and equal sort keys are in primary-key order too. Text sorts
//   case-insensitively in German order. Rows deleted meanwhile are skipped;
//   rows added through this dynaset are appended to it.
// - forward-only snapshot (dbOpenSnapshot with dbForwardOnly): read-only, the
//   rows of filter and sort as a dynaset would give them, read by one
//   statement stepped once per MoveNext; only MoveNext and Requery move it
//   (other moves, SetBookmark and GetRecordCount: 3251; a snapshot without
//   dbForwardOnly: 3251 at Open).
//   The statement stays open until EOF, Requery or Close: a schema change
//   meanwhile is refused (3008) and ends the walk with an error at its next
//   move; a write during the walk may or may not be seen by it.
// Errors throw CDaoException* from "DAO.Recordset" with the legacy numbers
// (3020 Update without Edit/AddNew, 3021 no current record, 3022 duplicate
// key, 3163 text too long, 3251 not for this kind, 3265 unknown table or
// column, 3349 numeric overflow, 3464 type mismatch, 3800 unknown index,
// 3075 a filter or sort outside the grammar).
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoCatalog.h"
#include "platform/dao/DaoFieldBinding.h"
#include "platform/dao/DaoForwardScan.h"
#include "platform/dao/DaoStatement.h"
#include "platform/dao/DaoTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CDaoDatabase;
class CDaoFieldExchange;

class CDaoRecordset : public CObject {
    DECLARE_DYNAMIC(CDaoRecordset)
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    ~CDaoRecordset() override;
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // lpszSQL NULL: GetDefaultSQL(); either names the table ("[Table]").
    // Positions on the first row; an empty result is both BOF and EOF.
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, int nOptions = 0);
    // Abandons a pending Edit/AddNew; a no-op when closed.
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }

    virtual CString GetDefaultSQL();
    virtual void DoFieldExchange(CDaoFieldExchange* pFX);

    // The members take the column defaults; Update appends the row and the
    // current row stays the one current before AddNew.
    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    // Deletes the current row; afterwards there is no current row until a move.
    virtual void Delete();
    virtual void CancelUpdate();
    // Re-runs with the current m_strFilter and m_strSort; first row.
    virtual void Requery();

    // Table-type only. Positions on the first row of the new order.
    void SetCurrentIndex(LPCTSTR lpszIndex);
    CString GetCurrentIndex() const { return m_strIndex; }
    // "=" on the current index; keys converted to the key columns' types
    // (a float key compares as float32, exactly). FALSE: no current row, the
    // members keep their values, and a move goes on from the row current
    // before the Seek.
    BOOL Seek(LPCTSTR lpszComparison, COleVariant* pKey1, COleVariant* pKey2 = nullptr, COleVariant* pKey3 = nullptr);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    BOOL IsEOF() const { return m_bEOF ? TRUE : FALSE; }
    BOOL IsBOF() const { return m_bBOF ? TRUE : FALSE; }
    LONG GetRecordCount();

    BOOL CanUpdate() const;
    BOOL CanAppend() const;
    short GetEditMode() const { return m_nEditMode; }
    int GetType() const { return m_nOpenType; }
    CString GetName() const { return CString(m_table); }

    COleVariant GetBookmark();
    void SetBookmark(COleVariant varBookmark);
    // The row last added or edited through this recordset.
    COleVariant GetLastModifiedBookmark();

    CDaoDatabase* m_pDatabase;
    int m_nFields = 0;
    int m_nParams = 0;
    int m_nDefaultType = dbOpenDynaset;
    CString m_strFilter;
    CString m_strSort;

private:
    enum class Anchor { Start, Key, End };
    enum class Direction { First, Last, Next, Prev };
    enum Query { QueryRow, QueryFirst, QueryLast, QueryNext, QueryPrev, QuerySeek1, QuerySeek2, QuerySeek3,
                 QueryUpdate, QueryInsert, QueryDelete, QueryExists, QueryCount, QueryKeyset, QueryKinds };

    CDaoDatabase* Database() const;
    const korvalin::dao::TableDef& Table() const;
    void FindTableDef();
    void RequireOpen() const;
    void Refresh();
    void ResolveBindings();
    // "SELECT rowid" and the bound columns, in binding order.
    std::string SelectBoundColumns() const;
    void BuildQueries();
    korvalin::dao::Statement& Prepared(Query query);
    std::string ColumnExpression(int column) const;
    std::string IndexOrder(bool descending) const;
    bool UniqueWithoutText() const;

    void ClearPosition();
    void Load(const korvalin::dao::Statement& row);
    bool ReadRow(int64_t rowid);
    bool RowExists(int64_t rowid);
    void PositionFirst();
    bool FetchLive(Direction direction);
    bool FetchKeyset(ptrdiff_t start, int step);
    void LoadKeyset();
    // Forward-only snapshot: runs the scan, and loads the row it stands on.
    void StartScan();
    void LoadScanRow();
    void Move(Direction direction);
    void LeaveEditMode();
    void RestoreMembers();
    void UpdateEditedRow();
    // The UPDATE of the bindings marked in changed.
    korvalin::dao::Statement& PreparedUpdate(const std::vector<char>& changed);
    void InsertNewRow();

    bool m_bOpen = false;
    bool m_bReadOnly = false;
    CDaoDatabase* m_pOpenDatabase = nullptr;
    int m_nOpenType = 0;
    std::string m_table;
    const korvalin::dao::TableDef* m_tableDef = nullptr; // valid for m_generation (invariant 1)
    unsigned m_generation = 0;
    std::vector<korvalin::dao::FieldBinding> m_bindings;
    std::vector<int> m_bindingOfColumn;                    // per table column: binding index or -1
    size_t m_convertingBindings = 0;                       // bindings that are not exact
    std::vector<korvalin::dao::DaoValue> m_columnDefaults; // per table column, stored form
    std::vector<korvalin::dao::MemberSnapshot> m_memberDefaults; // per binding, as the member takes it
    std::vector<char> m_memberDefaultReady;                      // per binding: m_memberDefaults holds it
    CString m_strIndex;
    std::vector<int> m_keyColumns; // table column positions of the current index
    std::vector<int> m_keyViews;                  // per key column: its place in a read row
    size_t m_rowColumns = 1;                      // columns of a read row
    std::vector<korvalin::dao::ColumnView> m_row; // Load's scratch

    std::vector<int64_t> m_keyset;
    korvalin::dao::ForwardScan m_scan;
    ptrdiff_t m_pos = -1;

    std::optional<int64_t> m_current;
    bool m_bBOF = true;
    bool m_bEOF = true;
    Anchor m_anchor = Anchor::Start;
    std::vector<korvalin::dao::DaoValue> m_anchorKeys;
    int64_t m_anchorRow = 0;

    short m_nEditMode = dbEditNone;
    std::vector<korvalin::dao::MemberSnapshot> m_saved; // per binding, reused
    // The members' stored form at Edit (of the bindings that convert; the
    // exact ones compare with m_saved): Update writes only the fields that
    // changed, so unchanged key columns keep their index entries; every
    // field when a member could not be stored at Edit.
    std::vector<korvalin::dao::DaoValue> m_editStored;
    bool m_editWritesAll = false;
    std::map<std::vector<char>, korvalin::dao::Statement> m_partialUpdates;
    std::vector<char> m_lastChangedSet; // of m_lastPartialUpdate
    korvalin::dao::Statement* m_lastPartialUpdate = nullptr;
    // Update's scratch: the stored forms of the converting bindings, the changed fields.
    std::vector<korvalin::dao::DaoValue> m_stored;
    std::vector<char> m_changed;
    std::vector<int> m_changedList; // the bindings marked in m_changed
    std::optional<int64_t> m_lastModified;
    std::string m_sql[QueryKinds];
    korvalin::dao::Statement m_statements[QueryKinds];
};

// CViewAufmass2: the measurement-sheet view on form 204. One sheet of the
// current work item is loaded into a head (measuring systems, counter-poles,
// gauge type, range, place, dates, check result, remarks) and a grid of
// stations by readings, whose layer thicknesses are recomputed after every
// edit; committing writes the sheet and one measurement per data row.
//
// Invariants:
// 1. Column 0 of every grid row carries the row's kind (SheetRowKind) as
//    cell data, so the kind moves with the row; a row of a stored
//    measurement is written back, whatever its lane text, until the user
//    deletes the row.
// 2. m_StoredNumbers holds the running numbers the sheet has in the
//    database: after a fill the loaded ones, after a save the written ones.
//    A save removes the ones it did not write again.
// 3. A save writes in one transaction: when any write fails, nothing of it
//    stays and the view stays modified.
#pragma once

#include "app/CEditEx.h"
#include "app/JAutoResize.h"
#include "app/sheet/CVAGridCtrl.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/containers/LZAList.h"
#include "platform/ui/docview/CFormView.h"
#include "platform/ui/controls/CDateTimeCtrl.h"

#include <set>

class CDb;
class CMessung;

// What a grid row shows (the cell data of column 0).
enum SheetRowKind : LPARAM {
    kRowPlain = 0,  // generated, typed or pasted
    kRowObject = 1, // an object of the work item
    kRowStored = 2, // a measurement read from the database
};

class CViewAufmass2 : public CFormView {
    DECLARE_DYNCREATE(CViewAufmass2)
public:
    // Grid columns.
    enum : int {
        COL_NR = 0,
        COL_STATION = 1,
        COL_LZA = 2,
        COL_MESSWERT = 3, // .. 7
        COL_DICKE = 8,    // .. 12
        COL_BEMERKUNG = 13,
        COL_COUNT = 14,
        FIXED_ROWS = 3,
    };

    CViewAufmass2();
    ~CViewAufmass2() override;

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The activation on every switch to the view.
    void LoadSheet();
    void FillGrid();
    void ShowSheetHead();
    void FillCombos(int id, int slot, bool enabled);
    void UpdateLayerControls();
    void FormatGridRows();

    bool CommitForm();
    bool SaveSheet();
    // The row as a measurement; false when it is no data row.
    bool ParseRow(int row, CMessung& measurement);
    void RecomputeRow(int row);

    CString FormatStation(float station) const;
    float ParseStation(const CString& text) const;
    float NextStation(float x, float direction) const;
    CString NextStationText(const CString& text) const;

    void OnOK();
    void OnCancel();

    CVAGridCtrl& GetGrid() { return m_Grid; }
    const CAufmassblatt& GetBlatt() const { return m_Blatt; }
    const CBauleistung& GetBauleistung() const { return m_Bauleistung; }
    bool IsModified() const { return m_Geaendert; }
    bool IsNew() const { return m_Neu; }
    float GetStationMin() const { return m_StationMin; }
    float GetStationMax() const { return m_StationMax; }
    int GetSeiten() const { return m_Seiten; }

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void OnDraw(CDC*) override {}
    void OnClose();
    void OnSave();
    void OnUpdateSave(CCmdUI* pCmdUI);
    void OnMessType1Changed() { OnMessTypeChanged(); }
    void OnMessType2Changed() { OnMessTypeChanged(); }
    void OnMessType3Changed() { OnMessTypeChanged(); }
    void OnMessType4Changed() { OnMessTypeChanged(); }
    void OnMessType5Changed() { OnMessTypeChanged(); }
    void OnMessTypeChanged();
    void OnGeraetChanged();
    void SetModified();
    LRESULT OnGridModified(WPARAM, LPARAM);
    void OnOhneKopf();
    void OnUpdateOhneKopf(CCmdUI* pCmdUI);
    void OnOhneAGAN();
    void OnUpdateOhneAGAN(CCmdUI* pCmdUI);
    void OnVorgabeStation();
    void OnUpdateVorgabeStation(CCmdUI* pCmdUI);
    void OnVorgabeLZA();
    void OnUpdateVorgabeLZA(CCmdUI* pCmdUI);
    void OnSize(UINT nType, int cx, int cy);

    // Editing (grid and head notifications, context menu).
    void OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGridRClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFillDown();
    void OnCopyRows();
    void OnPasteRows();
    void OnDeleteRows();
    void OnInsertEmptyRow();
    void OnDuplicateRow();
    void OnStationVonKillFocus();
    void OnStationBisKillFocus();
    void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnKalibDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnOrtChange();
    void OnBemerkungChange();
    DECLARE_MESSAGE_MAP()

private:
    // Loading.
    void FindStationRange();
    void LoadLZAList();
    int PositionCount() const { return m_LZAList.GetSize() > 0 ? int(m_LZAList.GetSize()) : 1; }
    bool IsDescending() const { return m_Bauleistung.HasOption16(); }
    // The row for writing at index row, growing the grid when it ran out.
    void EnsureRow(int row);
    void WriteObjectRow(int row, const CBLObjekt& object);
    void WriteMeasurementRow(int row, const CMessung& measurement, CString& previous);
    void WriteGeneratedRow(int row, float station, int lzaIndex, CString& previous);
    void ClearRow(int row);
    void AdvancePosition(float& station, int& index);
    CString LaneAt(int index) const { return index >= 0 && index < m_LZAList.GetSize() ? m_LZAList.GetAt(index) : CString(); }
    void SetLZACombo(int row);
    // The calibration text of the gauge record, else the date picker.
    void ShowCalibrationControls();
    bool IsObjectRow(int row) const { return m_Grid.GetItemData(row, COL_NR) == kRowObject; }

    // Saving.
    // The row's station text, or for a ditto mark or an empty cell the first
    // real station above it (the search stops at an empty cell).
    CString ResolvedStationText(int row) const;
    static bool IsDitto(const CString& text) { return text == "\"\""; }
    // The first data row whose station cannot be resolved; -1 when none.
    int FindUnresolvedStation();
    bool WriteMeasurements(bool& changed);

    // Editing.
    void AfterGridCommand();
    void FindNeighbourStations(int& row, float& previous, float& next);
    void FillInsertedRows(int row, float station);
    void FillDownColumn(int col, int r1, int r2);

    CVAGridCtrl m_Grid;
    CDb* m_pDb = nullptr;
    CBauleistung m_Bauleistung;
    CAufmassblatt m_Blatt;
    CEditEx m_EditOrt;
    CEditEx m_EditBemerkung;
    int m_MessType[5] = {1, 3, 11, 15, 31};
    LZAList m_LZAList;
    BOOL m_ProfilNr = FALSE;
    BOOL m_PlusNotation = FALSE;
    bool m_VorgabeStation = false;
    bool m_VorgabeLZA = true;
    bool m_VorgabeStationEnabled = false;
    bool m_Neu = false;
    bool m_Bleiben = false;
    bool m_Geaendert = false;
    int m_Seiten = 1;
    JAutoResize m_Resize;
    CDateTimeCtrl m_DatumAufgestellt;
    CDateTimeCtrl m_DatumKalibrierung;
    CString m_Ort;
    CString m_Bemerkung;
    CGeraetetyp m_Geraet;
    int m_PruefOK = 0;
    float m_StationMax = 0.0f;
    float m_StationMin = 0.0f;
    float m_LfdNrMax = 0.0f;
    std::set<float> m_StoredNumbers;
    // What a save wrote, taken over when its transaction commits.
    std::set<float> m_WrittenNumbers;
    BlattNrShift m_Shift;
    // LZA_Typ 2: the step after the turn at the end of the scheme.
    bool m_LZATurned = false;
};

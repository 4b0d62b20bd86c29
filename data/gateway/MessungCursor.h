// A pass over the measurements of one sheet in LfdNr order, each read with
// the measuring point of the same running number, and the writing back of a
// measurement together with its measuring point.
//
// Use: construct, Open, read with IsEOF / MoveNext (or Store / Remove), Close.
// The recordset is the cursor's own dynaset on table Messung; DAO errors of
// Open, MoveNext and the reads pass to the caller.
#pragma once

#include "data/records/CMessung.h"
#include "data/records/CMesspunkt.h"

#include <memory>
#include <optional>
#include <set>

class CAufmassblatt;
class CBauleistung;
class CTable_Messung;
class IMesspunktStore;

class MessungCursor {
public:
    MessungCursor(IMesspunktStore* db, LONG bauleistungId);
    ~MessungCursor();
    MessungCursor(const MessungCursor&) = delete;
    MessungCursor& operator=(const MessungCursor&) = delete;

    // The sheet's measurements sorted by LfdNr; reads the first one.
    void Open(LONG sheetId);
    void MoveNext();
    bool IsEOF() const;
    void Close();

    // The measurement at the cursor with the station and label of its point
    // (0 and empty when the work item has no point with its number).
    const CMessung& GetCurrent() const { return m_Messung; }
    // A joined point from the current measurement: remark of the measurement,
    // areas of its measuring point.
    void ReadPoint(CMesspunkt& out, const CAufmassblatt& sheet, const CBauleistung& work) const;
    // The measurement takes station and label of its point row when found,
    // else 0 and empty, and the row is cleared.
    static void AttachPoint(CMessung& measurement, Messpunkt_Data& point, bool found);
    // ReadPoint of a measurement and its point row.
    static void JoinRow(CMesspunkt& out, const CMessung& measurement, const Messpunkt_Data& point,
                        const CAufmassblatt& sheet, const CBauleistung& work);
    // Writes the measurement (update, else insert) and its measuring point:
    // an existing point changes only its station and label, a new one starts
    // with zero areas and no remark. changed becomes true when anything was
    // inserted or written; false when the measurement or the point could not
    // be written (a DAO error has been shown).
    bool Store(const CMessung& measurement, bool& changed);
    // Deletes the sheet's measurement of the number, and the work item's
    // measuring point of the number unless another sheet of the work item
    // measures it too; false when the measurement is missing or a delete
    // failed. The other sheets' numbers are read once, at the first call.
    bool Remove(LONG sheetId, float lfdNr);

private:
    void ReadCurrent();

    CMessung m_Messung;
    IMesspunktStore* m_pDb;
    LONG m_BL_ID;
    std::unique_ptr<CTable_Messung> m_pMessung;
    Messpunkt_Data m_Punkt;
    std::optional<std::set<float>> m_MeasuredElsewhere;
};

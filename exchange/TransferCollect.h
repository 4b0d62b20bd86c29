// Collects one project and everything below it from the database into the
// content of a transfer file, in the order the file carries the records:
// work items by id; per work item its objects by LfdNr, its billing areas by
// LfdNr_von, its points by LfdNr and its sheets by id; the measurements
// sheet by sheet, each sheet's by LfdNr. A record that cannot be loaded is
// left out (its load has shown the error), and with a work item everything
// below it. Only reads; dynaset errors throw CDaoException*.
#pragma once

#include "exchange/TransferRecords.h"

#include "platform/core/Types.h"

#include <vector>

class CDb;

namespace korvalin::transfer {

class TransferCollector {
public:
    explicit TransferCollector(CDb& db) : m_db(db) {}

    // False when the project cannot be read.
    bool Project(LONG projectId, TransferProject& out);
    // Fills the list of collected work-item ids as well.
    void WorkItems(LONG projectId, std::vector<TransferWorkItem>& out);
    void Objects(std::vector<CBLObjekt>& out);
    void Areas(std::vector<TransferArea>& out);
    void Points(std::vector<CMesspunkt>& out);
    // Fills the list of collected sheet ids as well.
    void Sheets(std::vector<TransferSheet>& out);
    void Measurements(std::vector<CMessung>& out);

    // The texts of the master data of one loaded record.
    TransferWorkItem WorkItem(const CBauleistung& work);
    TransferArea Area(const CAbrBereich& area);
    TransferSheet Sheet(const CAufmassblatt& sheet);

    const std::vector<LONG>& WorkItemIds() const { return m_workItemIds; }
    const std::vector<LONG>& SheetIds() const { return m_sheetIds; }

private:
    CDb& m_db;
    std::vector<LONG> m_workItemIds;
    std::vector<LONG> m_sheetIds;
};

// The whole file; false when the project cannot be read.
bool CollectTransferFile(CDb& db, LONG projectId, TransferFile& out);

} // namespace korvalin::transfer

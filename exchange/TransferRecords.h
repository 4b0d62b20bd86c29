// The content of one transfer file (*.kvx) in memory: a project with all it
// carries, each record together with the texts of its master data, which
// travel as text and are resolved to ids of the target database only when
// the import stores the records. The export fills it from the database, the
// writer turns it into lines, the reader fills it from bytes.
#pragma once

#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/records/CTPD.h"

#include "platform/core/CString.h"

#include <vector>

struct TransferProject {
    CBaumassnahme record;
    CAG ag;
    CAN an;
};

// A work item; its rule sets are the record's m_ZTVA and m_ZTVT.
struct TransferWorkItem {
    CBauleistung work;
    CAbzugsberechnung abzug;
    CAG ag;
    CAN an;
    CString lza;
    CString qsnr;
    CGeraetetyp device;
    CString gegenpol;
    CString messmethode;
    CTPD tpd;
    CString waehrung;
    // Names of the built-in layer types and the foundation-layer code.
    CString deckschicht;
    CString binderschicht;
    CString tragschicht;
    CString tragschicht2;
    CString fundschicht;
};

struct TransferArea {
    CAbrBereich area;
    CAG ag;
    CAN an;
};

struct TransferSheet {
    CAufmassblatt sheet;
    CGeraetetyp device;
    // The sheet names a device of its own (any of its first three texts set);
    // otherwise it takes its work item's.
    bool hasDevice = false;
    CString gegenpol[5];
};

struct TransferFile {
    TransferProject project;
    std::vector<TransferWorkItem> workItems;
    std::vector<CBLObjekt> objects;
    std::vector<TransferArea> areas;
    std::vector<CMesspunkt> points;
    std::vector<TransferSheet> sheets;
    std::vector<CMessung> measurements;
};

// The printer of the run and the print dialogs, through a replaceable
// service so that tests script them: the Qt dialogs by default. The printer
// and settings chosen in the print setup hold for every later print job.
#pragma once

#include "platform/core/Types.h"

class QPrinter;
class QWidget;

class IPrintDialogService {
public:
    virtual ~IPrintDialogService() = default;
    // The print dialog: printer, copies and page range within minPage..maxPage.
    // FALSE when cancelled; otherwise from and to are the pages to print.
    virtual bool Print(QWidget* owner, QPrinter& printer, UINT minPage, UINT maxPage, UINT& from, UINT& to) = 0;
    // The print setup dialog; FALSE when cancelled.
    virtual bool Setup(QWidget* owner, QPrinter& printer) = 0;
};

// nullptr puts the Qt dialogs back.
void AfxSetPrintDialogService(IPrintDialogService* service);
IPrintDialogService& AfxPrintDialogs();
QPrinter& AfxGetPrinter();

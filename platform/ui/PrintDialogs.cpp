/*
 * Shows the print and printer setup dialogs through a replaceable service and holds the process's
 * shared QPrinter. Callers ask AfxPrintDialogs for the service, which is the installed one or else
 * the Qt one, and pass it a printer that the dialog then configures.
 */
#include "platform/ui/PrintDialogs.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <memory>

namespace {

class QtPrintDialogs : public IPrintDialogService {
public:
    bool Print(QWidget* owner, QPrinter& printer, UINT minPage, UINT maxPage, UINT& from, UINT& to) override
    {
        QPrintDialog dialog(&printer, owner);
        dialog.setMinMax(int(minPage), int(maxPage));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The printer's page numbers count only when the user picked a range. Any other choice
        // returns the limits: 1 and 12 for a document of pages 1 to 12. After a cancel, from and
        // to are untouched.
        if (printer.printRange() == QPrinter::PageRange) {
            from = UINT(printer.fromPage());
            to = UINT(printer.toPage());
        } else {
            from = minPage;
            to = maxPage;
        }
        return true;
    }
    // The print dialog without a page range; it only chooses, so its accept
    // button reads "OK" instead of "Drucken".
    bool Setup(QWidget* owner, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
                accept->setText(QStringLiteral("OK"));
        }
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialogs g_qtDialogs;
IPrintDialogService* g_service = nullptr;

} // namespace

// The service is not owned, so it must stay alive while installed; null brings the Qt dialogs
// back.
void AfxSetPrintDialogService(IPrintDialogService* service) { g_service = service; }

IPrintDialogService& AfxPrintDialogs() { return g_service ? *g_service : g_qtDialogs; }

QPrinter& AfxGetPrinter()
{
    // Built at the first call because a QPrinter needs the application object, which does not
    // exist during static initialisation.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

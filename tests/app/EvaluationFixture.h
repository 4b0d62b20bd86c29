// The program on the sheet fixture's work item, opened in the evaluation
// view through its menu, with print dialogs that write PDF files and helpers
// for the preview's toolbar.
#pragma once

#include "app/auswertung/CViewAuswertung.h"
#include "tests/app/SheetFixture.h"

#include "platform/ui/print/PrintDialogs.h"

#include <QString>
#include <QTemporaryDir>

class CPreviewView;

namespace korvalin::test {

// The print dialog as a person answers it: OK (to a PDF file) or cancel.
class PdfPrintDialogs : public IPrintDialogService {
public:
    bool Print(QWidget* owner, QPrinter& printer, UINT minPage, UINT maxPage, UINT& from, UINT& to) override;
    bool Setup(QWidget*, QPrinter&) override { return accept; }

    bool accept = true;
    int shown = 0;
    UINT shownMax = 0;
    QString output;
};

class EvaluationTest : public SheetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts on the fixture and opens "Ansicht" > "Auswertung der Dickenmessung".
    void StartInEvaluation(void (*adapt)(CBauleistung&) = nullptr);
    CViewAuswertung* Evaluation() const;
    CPreviewView* Preview() const;
    // Clicks the preview toolbar's button with the tip, then lets posted commands run.
    void ClickPreview(const char* tip);
    // Lets posted messages run.
    static void Settle();
    // Pages of a PDF file written by the print dialogs (its page objects).
    static int PdfPages(const QString& path);
    // Renders the printed PDF with pdftoppm: count pages, none blank, and
    // keeps the first page as the screen picture name.
    void ExpectRenderedPages(int count, const char* screen);

    QTemporaryDir m_dir;
    PdfPrintDialogs m_print;
};

} // namespace korvalin::test

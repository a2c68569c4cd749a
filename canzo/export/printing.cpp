// Printing scores onto printers, through the print dialog.

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "cantovia.h"
#include "core/canzo.h"
#include "exportstateguard.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "pdfpages.h"

namespace Cv {

void Cantovia::printPages(Score* score, QPrinter& printer)
{
    ExportStateGuard guard(score);
    QPainter p;
    if (!p.begin(&printer)) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Device dots per engine unit; pixelRatio is its inverse.
    const double mag = printer.logicalDpiX() / DPI;
    Canzo::pixelRatio = 1.0 / mag;
    p.scale(mag, mag);

    const int pages = score->npages();
    // The printer counts pages from 1 and gives 0 when no range is set. Pages 2 to 4 become
    // indexes 1 to 3; an unset range gives 0 and -1, and -1 then turns into the last page.
    const int fromPage = qMax(printer.fromPage() - 1, 0);
    int toPage = printer.toPage() - 1;
    if (toPage < 0 || toPage >= pages) {
        toPage = pages - 1;
    }
    bool firstPage = true;
    // Copies come out collated: the whole range is printed before it starts again, and firstPage
    // carries over so that each copy begins on a new page.
    for (int copy = 0; copy < printer.copyCount(); ++copy) {
        for (int i = fromPage; i <= toPage; ++i) {
            if (!firstPage) {
                printer.newPage();
            }
            firstPage = false;
            score->print(&p, i);
        }
    }
    p.end();
}

void Cantovia::printFile()
{
    Score* score = currentScore();
    if (!score) {
        return;
    }
    const LayoutMode mode = score->layoutMode();
    // The layout must be done before the page count is used for the dialog's range.
    if (mode != LayoutMode::PAGE) {
        score->setLayoutMode(LayoutMode::PAGE);
        score->doLayout();
    }
    QPrinter printer(QPrinter::HighResolution);
    setPaperOfScore(printer, score, QPageSize::FuzzyMatch);
    // With the full page and no margins, the painter's origin is the corner of the paper, where
    // the score's page begins.
    printer.setFullPage(true);
    printer.setColorMode(QPrinter::Color);
    printer.setCreator(pdfCreator());
    printer.setPageMargins(QMarginsF(), QPageLayout::Point);
    const QString name = score->isMaster() ? score->masterScore()->fileInfo().completeBaseName()
                                           : score->excerpt()->title();
    printer.setDocName(name);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setFromTo(1, score->npages());
    printer.setOutputFileName(score->masterScore()->fileInfo().absolutePath() + "/" + name + ".pdf");

    QPrintDialog dialog(&printer, nullptr);
    if (dialog.exec() == QDialog::Accepted) {
        printPages(score, printer);
    }
    // The view's layout comes back whether the dialog was accepted or cancelled.
    if (mode != LayoutMode::PAGE) {
        score->setLayoutMode(mode);
        score->doLayout();
    }
}

}  // namespace Cv

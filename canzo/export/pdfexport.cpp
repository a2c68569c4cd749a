// Printing scores: into PDF files and onto printers.

#include <cerrno>
#include <cstring>
#include <functional>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "cantovia.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "model/excerpt.h"
#include "exportstateguard.h"
#include "file/safefilewriter.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"

namespace Cv {

namespace {

QString pdfCreator()
{
    return QString("Cantovia Version: %1").arg(CANTOVIA_VERSION);
}

QSizeF scorePageSizeInches(const Score* score)
{
    return QSizeF(score->styleD(Sid::pageWidth), score->styleD(Sid::pageHeight));
}

// The standard paper of the score's page size in either orientation; a
// size no paper has stays as it is.
void setPrinterPaperOfScore(QPrinter& printer, const Score* score, QPageSize::SizeMatchPolicy match)
{
    const QSizeF size = scorePageSizeInches(score);
    const QPageSize::PageSizeId id = QPageSize::id(size, QPageSize::Inch, match);
    const QPageLayout::Orientation orientation =
        size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (id != QPageSize::Custom) {
        printer.setPageSize(QPageSize(id));
    } else {
        const QSizeF portrait(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
        printer.setPageSize(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    }
    printer.setPageOrientation(orientation);
}

void setPrinterCommons(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setColorMode(QPrinter::Color);
    printer.setCreator(pdfCreator());
    printer.setPageMargins(QMarginsF(), QPageLayout::Point);
}

// Maps the score's page in engine units onto the whole printer page.
void mapScorePage(QPainter& p, const QPrinter& printer, const Score* score)
{
    const QSizeF size = scorePageSizeInches(score);
    p.setViewport(0, 0, int(printer.logicalDpiX() * size.width()), int(printer.logicalDpiY() * size.height()));
    p.setWindow(0, 0, int(DPI * size.width()), int(DPI * size.height()));
    Canzo::pixelRatio = DPI / printer.logicalDpiX();
}

bool beginSmoothPainter(QPainter& p, QPrinter& printer)
{
    if (!p.begin(&printer)) {
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    return true;
}

// Whether the file holds a whole PDF document: write errors cut its end.
bool isCompletePdfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 32) {
        return false;
    }
    f.seek(f.size() - 32);
    return f.read(32).contains("%%EOF");
}

bool finishPdf(QPainter& p, const QPrinter& printer)
{
    const bool ended = p.end();
    return ended && (printer.outputFileName().isEmpty() || isCompletePdfFile(printer.outputFileName()));
}

// Why the printer left its file cut: the file system's reason for writing
// on at its end (a full disk, a size limit), when it gives one.
QString cutPdfReason(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return f.errorString();
    }
    const QByteArray block(1 << 16, '\0');
    errno = 0;
    const bool written = f.write(block) == block.size() && f.flush();
    const int code = errno;
    if (!written) {
        return code ? QString::fromLocal8Bit(strerror(code)) : f.errorString();
    }
    return QObject::tr("the document could not be completed");
}

// The printer writes into the temporary file, which replaces the target
// only when the document is whole.
bool writePdfFile(const QString& path, const std::function<bool(const QString&)>& print)
{
    SafeFileWriter writer(path);
    if (!writer.open()) {
        Canzo::lastError = writer.exportMessage();
        return false;
    }
    if (!print(writer.tempPath())) {
        Canzo::lastError = QObject::tr("Cannot write %1: %2").arg(path, cutPdfReason(writer.tempPath()));
        return false;
    }
    if (!writer.commit()) {
        Canzo::lastError = writer.exportMessage();
        return false;
    }
    return true;
}

}  // namespace

bool Cantovia::savePdf(Score* score, QPrinter& printer)
{
    ExportStateGuard guard(score);
    score->setPrinting(true);
    Canzo::pdfPrinting = true;

    const QSizeF size = scorePageSizeInches(score);
    printer.setResolution(preferences.getInt("export/pdf/dpi"));
    printer.setPageSize(QPageSize(size, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    setPrinterCommons(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);

    QString title = score->metaTag("workTitle");
    if (title.isEmpty()) {
        title = score->masterScore()->title();
    }
    if (!score->isMaster()) {
        QString partName = score->metaTag("partName");
        if (partName.isEmpty()) {
            partName = score->title();
        }
        title += " - " + partName;
    }
    printer.setDocName(title);

    QPainter p;
    if (!beginSmoothPainter(p, printer)) {
        return false;
    }
    mapScorePage(p, printer, score);
    bool ok = true;
    const int pages = score->npages();
    for (int i = 0; i < pages && ok; ++i) {
        if (i > 0) {
            ok = printer.newPage();
        }
        score->print(&p, i);
    }
    return finishPdf(p, printer) && ok;
}

bool Cantovia::savePdf(Score* score, const QString& path)
{
    return writePdfFile(path, [&](const QString& file) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFileName(file);
        return savePdf(score, printer);
    });
}

bool Cantovia::savePdf(const QString& path)
{
    Score* score = currentScore();
    return score && savePdf(score, path);
}

bool Cantovia::savePdf(const QList<Score*>& scores, const QString& path)
{
    if (scores.isEmpty()) {
        return false;
    }
    return writePdfFile(path, [&](const QString& file) { return printScoresToPdf(scores, file); });
}

bool Cantovia::printScoresToPdf(const QList<Score*>& scores, const QString& path)
{
    if (scores.isEmpty()) {
        return false;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFileName(path);
    printer.setResolution(preferences.getInt("export/pdf/dpi"));
    Score* first = scores.first();
    setPrinterPaperOfScore(printer, first, QPageSize::FuzzyOrientationMatch);
    setPrinterCommons(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString title = first->metaTag("workTitle");
    if (title.isEmpty()) {
        title = first->title();
    }
    printer.setDocName(title);

    QPainter p;
    if (!beginSmoothPainter(p, printer)) {
        return false;
    }
    bool ok = true;
    bool firstPage = true;
    for (Score* s : scores) {
        const LayoutMode mode = s->layoutMode();
        s->setLayoutMode(LayoutMode::PAGE);
        s->doLayout();
        {
            ExportStateGuard guard(s);
            s->setPrinting(true);
            Canzo::pdfPrinting = true;
            setPrinterPaperOfScore(printer, s, QPageSize::FuzzyOrientationMatch);
            mapScorePage(p, printer, s);
            for (int i = 0; i < s->npages() && ok; ++i) {
                if (!firstPage) {
                    ok = printer.newPage();
                }
                firstPage = false;
                s->print(&p, i);
            }
        }
        if (mode != LayoutMode::PAGE) {
            s->setLayoutMode(mode);
            s->doLayout();
        }
    }
    return finishPdf(p, printer) && ok;
}

void Cantovia::printPages(Score* score, QPrinter& printer)
{
    ExportStateGuard guard(score);
    QPainter p;
    if (!beginSmoothPainter(p, printer)) {
        return;
    }
    const double mag = printer.logicalDpiX() / DPI;
    Canzo::pixelRatio = 1.0 / mag;
    p.scale(mag, mag);

    const int pages = score->npages();
    const int fromPage = qMax(printer.fromPage() - 1, 0);
    int toPage = printer.toPage() - 1;
    if (toPage < 0 || toPage >= pages) {
        toPage = pages - 1;
    }
    bool firstPage = true;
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
    if (mode != LayoutMode::PAGE) {
        score->setLayoutMode(LayoutMode::PAGE);
        score->doLayout();
    }
    QPrinter printer(QPrinter::HighResolution);
    setPrinterPaperOfScore(printer, score, QPageSize::FuzzyMatch);
    setPrinterCommons(printer);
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
    if (mode != LayoutMode::PAGE) {
        score->setLayoutMode(mode);
        score->doLayout();
    }
}

}  // namespace Cv

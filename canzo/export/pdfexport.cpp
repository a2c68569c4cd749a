// Scores into PDF files, through Qt's PDF writer.

#include "pdfpages.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "core/canzo.h"
#include "core/cvversion.h"
#include "model/excerpt.h"
#include "exportstateguard.h"
#include "file/safefilewriter.h"
#include "file/scorefiles.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"

namespace Cv {

QString pdfCreator()
{
    return QString("Cantovia Version: %1").arg(CANTOVIA_VERSION);
}

// Works in inches from the page style. QPageSize::id looks for a standard paper under the caller's
// match policy: FuzzyOrientationMatch also finds A4 for an A4 page on its side, while FuzzyMatch
// reports that page as Custom and the branch for custom sizes takes it.
void setPaperOfScore(QPagedPaintDevice& device, const Score* score, QPageSize::SizeMatchPolicy match)
{
    const QSizeF size(score->styleD(Sid::pageWidth), score->styleD(Sid::pageHeight));
    const QPageSize::PageSizeId id = QPageSize::id(size, QPageSize::Inch, match);
    const QPageLayout::Orientation orientation =
        size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (id != QPageSize::Custom) {
        device.setPageSize(QPageSize(id));
    } else {
        // The short side goes first because the orientation set below turns the paper: a custom
        // page of 20 by 10 inches is stored as 10 by 20, then Landscape makes it 20 wide again.
        const QSizeF portrait(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
        device.setPageSize(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    }
    device.setPageOrientation(orientation);
}

namespace {

QSizeF scorePageSizeInches(const Score* score)
{
    return QSizeF(score->styleD(Sid::pageWidth), score->styleD(Sid::pageHeight));
}

// The whole page is drawn on: no margins.
void setPdfCommons(QPdfWriter& pdf)
{
    pdf.setCreator(pdfCreator());
    pdf.setPageMargins(QMarginsF(), QPageLayout::Point);
}

// Maps the score's page in engine units onto the whole page of the device.
void mapScorePage(QPainter& p, const QPaintDevice& device, const Score* score)
{
    // The viewport is the page in device dots and the window the same page in engine units, so the
    // painter does the scaling: at 300 dpi a page 8 inches wide maps 8 * DPI units onto 2400 dots.
    // The painter must be active already, and pixelRatio becomes the engine units per dot.
    const QSizeF size = scorePageSizeInches(score);
    p.setViewport(0, 0, int(device.logicalDpiX() * size.width()), int(device.logicalDpiY() * size.height()));
    p.setWindow(0, 0, int(DPI * size.width()), int(DPI * size.height()));
    Canzo::pixelRatio = DPI / device.logicalDpiX();
}

bool beginSmoothPainter(QPainter& p, QPaintDevice& device)
{
    if (!p.begin(&device)) {
        return false;
    }
    // The hints come after begin, which resets the painter's settings.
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
    // The end marker may be followed by a line break, so the last 32 bytes are searched instead of
    // compared. The size check above keeps this offset from going negative.
    f.seek(f.size() - 32);
    return f.read(32).contains("%%EOF");
}

bool finishPdf(QPainter& p, const QString& file)
{
    // Ending the painter makes the writer put down the end of the document, so the file can be
    // checked only afterwards.
    const bool ended = p.end();
    return ended && isCompletePdfFile(file);
}

// Why the PDF writer left its file cut: the file system's reason for writing
// on at its end (a full disk, a size limit), when it gives one.
QString cutPdfReason(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return f.errorString();
    }
    // Appending 64 KiB of zeros provokes the error again. This spoils the file, which does no harm
    // because the caller gives up the temporary file without committing it.
    const QByteArray block(1 << 16, '\0');
    // Cleared so that a code left by an earlier call is not taken for the reason, and read right
    // after the write before another call can change it.
    errno = 0;
    const bool written = f.write(block) == block.size() && f.flush();
    const int code = errno;
    if (!written) {
        return code ? QString::fromLocal8Bit(strerror(code)) : f.errorString();
    }
    return QObject::tr("the document could not be completed");
}

// The PDF writer writes into the temporary file, which replaces the target
// only when the document is whole.
bool writePdfFile(const QString& path, const std::function<bool(const QString&)>& print)
{
    SafeFileWriter writer(path);
    if (!writer.open()) {
        Canzo::lastError = writer.exportMessage();
        return false;
    }
    // print gets a path because QPdfWriter opens its file by name. Each failure returns before
    // commit, and the reason is looked up while the writer still holds the temporary file.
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

// The score's pages into the PDF file.
bool writeScorePdf(Score* score, const QString& file)
{
    QPdfWriter pdf(file);
    // The guard comes before the printing flags are changed, so that it sees the state from before
    // the export.
    ExportStateGuard guard(score);
    score->setPrinting(true);
    Canzo::pdfPrinting = true;

    const QSizeF size = scorePageSizeInches(score);
    pdf.setResolution(preferences.getInt("export/pdf/dpi"));
    pdf.setPageSize(QPageSize(size, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    // Portrait keeps width and height as the style gives them: a page of 11 by 8.5 inches is
    // already wide, and Landscape would turn it upright.
    pdf.setPageOrientation(QPageLayout::Portrait);
    setPdfCommons(pdf);

    QString title = score->metaTag("workTitle");
    if (title.isEmpty()) {
        title = score->masterScore()->title();
    }
    // A part is named after the whole work, as in "Sonata - Violin".
    if (!score->isMaster()) {
        QString partName = score->metaTag("partName");
        if (partName.isEmpty()) {
            partName = score->title();
        }
        title += " - " + partName;
    }
    pdf.setTitle(title);

    QPainter p;
    if (!beginSmoothPainter(p, pdf)) {
        return false;
    }
    mapScorePage(p, pdf, score);
    bool ok = true;
    const int pages = score->npages();
    for (int i = 0; i < pages && ok; ++i) {
        // The writer opens the first page itself when painting begins, so a new one is asked for
        // only from the second page on.
        if (i > 0) {
            ok = pdf.newPage();
        }
        score->print(&p, i);
    }
    // finishPdf stands first so that the painter is ended even when a page could not be started.
    return finishPdf(p, file) && ok;
}

}  // namespace

bool ScoreFiles::savePdf(Score* score, const QString& path)
{
    return writePdfFile(path, [&](const QString& file) { return writeScorePdf(score, file); });
}

bool ScoreFiles::savePdf(const QString& path)
{
    Score* score = currentScore();
    return score && savePdf(score, path);
}

bool ScoreFiles::savePdf(const QList<Score*>& scores, const QString& path)
{
    if (scores.isEmpty()) {
        return false;
    }
    return writePdfFile(path, [&](const QString& file) { return printScoresToPdf(scores, file); });
}

// Writes straight to path and leaves Canzo::lastError alone; savePdf with a list goes through here
// with a temporary file and adds both the replacement and the message.
bool ScoreFiles::printScoresToPdf(const QList<Score*>& scores, const QString& path)
{
    if (scores.isEmpty()) {
        return false;
    }
    QPdfWriter pdf(path);
    pdf.setResolution(preferences.getInt("export/pdf/dpi"));
    Score* first = scores.first();
    // The paper has to be known before the painter begins, since that opens the first page.
    setPaperOfScore(pdf, first, QPageSize::FuzzyOrientationMatch);
    setPdfCommons(pdf);
    QString title = first->metaTag("workTitle");
    if (title.isEmpty()) {
        title = first->title();
    }
    pdf.setTitle(title);

    QPainter p;
    if (!beginSmoothPainter(p, pdf)) {
        return false;
    }
    bool ok = true;
    // Shared by all the scores: each later score starts on a page of its own, and no empty page
    // comes first.
    bool firstPage = true;
    for (Score* s : scores) {
        const LayoutMode mode = s->layoutMode();
        // Pages exist only in page layout, so npages is asked after this layout is done.
        s->setLayoutMode(LayoutMode::PAGE);
        s->doLayout();
        {
            // The inner block ends the guard before the old layout mode is brought back, so that
            // layout runs outside the printing state.
            ExportStateGuard guard(s);
            s->setPrinting(true);
            Canzo::pdfPrinting = true;
            // Scores may differ in page size, so paper and mapping are set again for each one,
            // before newPage starts its first page.
            setPaperOfScore(pdf, s, QPageSize::FuzzyOrientationMatch);
            mapScorePage(p, pdf, s);
            for (int i = 0; i < s->npages() && ok; ++i) {
                if (!firstPage) {
                    ok = pdf.newPage();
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
    return finishPdf(p, path) && ok;
}

}  // namespace Cv

// The view's image capture: the capture frame's start and end, its
// rendering into images, PDF and SVG files and the clipboard, and the
// capture's own context menu.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QUrl>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "export/exportstateguard.h"
#include "fotolasso.h"
#include "model/masterscore.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "export/svggenerator.h"

namespace Cv {

namespace {

// Canvas lengths are taken as 360 to the inch, about 14.17 to the millimetre. Every scale in this
// capture code is a resolution divided by this number: 300 DPI gives 0.833.
constexpr double engineDpi = 360.0;
constexpr double dotsPerMm = engineDpi / 25.4;

QString shortest(double v)
{
    // Fifteen significant digits drop the rounding noise of a double, so 50.00000000000001 is
    // written as 50.
    return QString::number(v, 'g', 15);
}

// The frame's rectangle on the canvas.
QRectF frameRect(const Element* foto)
{
    return foto->bbox().translated(foto->canvasPos());
}

}  // namespace

// Shows the capture frame and puts it into edit mode. The frame object is created once and kept in
// foto, so a later start finds the rectangle used last.
void ScoreView::startFotomode()
{
    if (foto) {
        foto->setScore(score());
    } else {
        foto = new FotoLasso(score());
    }
    const QRectF visible = toLogicalRect(QRectF(0.0, 0.0, width(), height()));
    // A frame that is empty or lies wholly outside the visible part is replaced, since the user
    // could not see or grab it.
    if (foto->bbox().isEmpty() || !foto->bbox().intersects(visible)) {
        foto->setbbox(FotoLasso::defaultFrame(visible));
    }
    foto->setFlag(ElementFlag::MOVABLE, true);
    foto->setVisible(true);
    score()->select(foto, SelectType::SINGLE, 0);
    // startEdit works on editData.element, so the frame has to be set there first.
    setEditElement(foto);
    if (QAction* a = getAction("fotomode")) {
        a->setChecked(true);
    }
    startEdit(true);
}

void ScoreView::stopFotomode()
{
    if (QAction* a = getAction("fotomode")) {
        a->setChecked(false);
    }
    if (foto) {
        // The frame is only hidden, not deleted, to keep its rectangle for the next start.
        foto->setVisible(false);
    }
    endEdit();
    update();
}

void ScoreView::startFotoDrag()
{
    if (foto) {
        score()->addRefresh(foto->bbox().translated(foto->pagePos()));
    }
    score()->update();
    // No grips are shown while a new frame is drawn; endFotoDrag brings them back.
    editData.grips = 0;
}

void ScoreView::doDragFoto(QMouseEvent* ev)
{
    if (!foto) {
        return;
    }
    // With the offset at zero the rectangle alone gives the frame's place, measured from where the
    // drag began.
    foto->setOffset(QPointF());
    const QPointF p = imatrix.map(QPointF(ev->pos()));
    // Normalizing allows dragging in any direction: from (100, 100) to (60, 80) gives a frame at
    // (60, 80) of 40 by 20.
    foto->setbbox(QRectF(editData.startMove, p).normalized());
    update();
    if (canzo) {
        canzo->updateInspector();
    }
}

void ScoreView::endFotoDrag()
{
    const double w = 8.0 / matrix.m11();
    const double h = 8.0 / matrix.m22();
    editData.grips = 8;
    editData.grip.resize(8);
    for (QRectF& r : editData.grip) {
        r = QRectF(-w / 2.0, -h / 2.0, w, h);
    }
    // updateGrips reads the element and the grip count from editData, so both are set before the
    // call.
    editData.element = foto;
    updateGrips();
    score()->setUpdateAll();
    score()->update();
}

// Paints the part r of the canvas with its top left corner at the painter's origin, mag device
// units to one canvas unit. It ends the painter, so a caller must not paint with p afterwards.
void ScoreView::paintRect(bool printMode, QPainter& p, const QRectF& r, double mag)
{
    // The scale comes first, so the translation counts in canvas units. With mag 2 and r starting
    // at (100, 50), the canvas point (110, 60) lands on (20, 20).
    p.scale(mag, mag);
    p.translate(-r.topLeft());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    score()->setPrinting(printMode);
    for (Page* page : score()->pages()) {
        const QRectF pr = page->bbox().translated(page->canvasPos());
        if (pr.right() < r.left()) {
            continue;
        }
        if (pr.left() > r.right()) {
            // Stopping at the first page right of r relies on the pages being ordered from left to
            // right.
            break;
        }
        p.translate(page->canvasPos());
        // The page looks up its elements in its own coordinates, hence the shift of r.
        QList<Element*> el = page->items(r.translated(-page->canvasPos()));
        drawElements(p, el, nullptr);
        p.translate(-page->canvasPos());
    }
    // Printing mode is a setting of the score, so it is taken back for the normal display.
    score()->setPrinting(false);
    p.end();
}

QImage ScoreView::getRectImage(const QRectF& rect, double dpi, bool transparent, bool printMode)
{
    // At 300 DPI a frame 720 units wide becomes 600 pixels.
    const double mag = dpi / engineDpi;
    const int w = qRound(rect.width() * mag);
    const int h = qRound(rect.height() * mag);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // The image stores its resolution per metre: 300 DPI is 11811 dots. Programs that honour it
    // show the picture at its real size.
    const int dpm = qRound(dpi * 1000.0 / 25.4);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // The choice is between fully transparent and opaque white; the fill is needed because a new
    // QImage has undefined contents.
    image.fill(transparent ? 0x00000000 : 0xFFFFFFFF);
    ExportStateGuard guard(score());
    // The number of canvas units per pixel, 1.2 at 300 DPI.
    Canzo::pixelRatio = 1.0 / mag;
    QPainter p(&image);
    paintRect(printMode, p, rect, mag);
    return image;
}

// Puts the frame on the clipboard, either as a plain image or, with includeLink, as HTML that
// shows the image inside a link to the score's file.
void ScoreView::fotoModeCopy(bool includeLink)
{
    if (!foto) {
        return;
    }
    const bool transparent = preferences.getBool("export/png/useTransparency");
    const double dpi = preferences.getDouble("export/png/resolution");
    const QImage image = getRectImage(frameRect(foto), dpi, transparent, true);
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    if (!includeLink) {
        cb->setImage(image);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // read afresh: a file removed since must give no link
    const QFileInfo info(score()->masterScore()->fileInfo().absoluteFilePath());
    const QString url = QUrl::fromLocalFile(info.canonicalFilePath()).toString();
    // canonicalFilePath is empty for a file that does not exist, and the link is left empty too.
    // The data address has no base64 mark, so the PNG bytes must be percent-encoded.
    const QString html = "<a href=\"" + (info.canonicalFilePath().isEmpty() ? QString() : url) + "\"><img src=\""
                         + "data:image/png," + QString::fromLatin1(png.toPercentEncoding()) + "\" /></a>";
    auto md = new QMimeData;
    md->setHtml(html);
    // The clipboard takes over md.
    cb->setMimeData(md);
}

// Asks for a file name and writes the part r of the canvas in the format chosen. False means that
// the user cancelled, the type is unclear or the file could not be written.
bool ScoreView::saveFotoAs(bool printMode, const QRectF& r)
{
    const QStringList filters = { tr("PNG Bitmap Graphic") + " (*.png)", tr("PDF File") + " (*.pdf)",
                                  tr("Scalable Vector Graphics") + " (*.svg)" };
    // The order must match the filters above, because the index of the chosen filter picks the
    // extension.
    static const char* const extensions[] = { "png", "pdf", "svg" };
    QString filter = filters.join(";;");
    QString selectedFilter;
    // Without canzo the name is empty and the method returns at once, so canzo can be used further
    // down without a test.
    QString fn = canzo ? canzo->getFotoFilename(filter, &selectedFilter) : QString();
    if (fn.isEmpty()) {
        return false;
    }
    const QFileInfo info(fn);
    canzo->setLastSaveDirectory(info.absolutePath());

    QString ext;
    if (!selectedFilter.isEmpty()) {
        const int idx = filters.indexOf(selectedFilter);
        if (idx >= 0) {
            ext = extensions[idx];
        }
    } else {
        // Only without a chosen filter does the typed name decide the type.
        ext = info.suffix();
    }
    if (ext.isEmpty()) {
        QMessageBox::critical(canzo, tr("Save As"), tr("Cannot determine file type"));
        return false;
    }
    ext = ext.toLower();
    // The comparison ignores case: with PNG chosen, "a.PNG" stays as it is and "a.v2" becomes
    // "a.v2.png".
    if (info.suffix().toLower() != ext) {
        fn += "." + ext;
    }

    const bool transparent = preferences.getBool("export/png/useTransparency");
    const double resolution = preferences.getDouble("export/png/resolution");
    // SVG scales without loss, so one canvas unit is one unit of the drawing and the PNG
    // resolution plays no part.
    const double mag = ext == "svg" ? 1.0 : resolution / engineDpi;
    const int w = qRound(r.width() * mag);
    const int h = qRound(r.height() * mag);

    bool written = true;
    {
        // The inner block ends the guard's life before a message box can open below.
        ExportStateGuard guard(score());
        if (ext == "pdf") {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(fn);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setResolution(preferences.getInt("export/pdf/dpi"));
            const double pdfMag = printer.logicalDpiX() / engineDpi;
            printer.setFullPage(true);
            // The page is made exactly as large as the frame: 1800 units give 5 inches. ExactMatch
            // keeps Qt from replacing it with a standard paper size of nearly the same measure.
            printer.setPageSize(QPageSize(QSizeF(r.width() / engineDpi, r.height() / engineDpi), QPageSize::Inch,
                                          QString(), QPageSize::ExactMatch));
            printer.setPageMargins(QMarginsF(), QPageLayout::Point);
            printer.setCreator(QString("Cantovia Version: %1").arg(CANTOVIA_VERSION));
            printer.setDocName(fn);
            Canzo::pixelRatio = engineDpi / printer.logicalDpiX();
            QPainter p;
            // begin fails when the file cannot be opened for writing, and then nothing is painted.
            written = p.begin(&printer);
            if (written) {
                // The flag covers the painting alone and is reset at once, as it is shared by the
                // whole program.
                Canzo::pdfPrinting = true;
                paintRect(printMode, p, r, pdfMag);
                Canzo::pdfPrinting = false;
            }
        } else if (ext == "svg") {
            SvgGenerator printer;
            printer.setFileName(fn);
            printer.setTitle(score()->title());
            printer.setSize(QSize(w, h));
            printer.setViewBox(QRectF(0.0, 0.0, w, h));
            Canzo::pixelRatio = engineDpi / printer.logicalDpiX();
            QPainter p;
            written = p.begin(&printer);
            if (written) {
                Canzo::pdfPrinting = true;
                paintRect(printMode, p, r, 1.0);
                Canzo::pdfPrinting = false;
            }
        } else if (ext == "png") {
            const QImage image = getRectImage(r, resolution, transparent, printMode);
            written = image.save(fn, "png");
        }
    }
    if (!written) {
        // an image that could not be written is no image saved
        QMessageBox::critical(canzo, tr("Save As"), tr("Cannot write into %1").arg(fn));
        return false;
    }
    return true;
}

void ScoreView::fotoContextPopup(QContextMenuEvent* ev)
{
    if (!foto) {
        return;
    }
    QMenu menu(this);
    menu.setSeparatorsCollapsible(false);
    // The command's name is stored as the action's data, because the visible text is translated
    // and cannot be compared.
    auto local = [&menu](const QString& text, const char* name) {
        QAction* a = menu.addAction(text);
        a->setData(QString::fromLatin1(name));
        return a;
    };
    menu.addSeparator()->setText(tr("Image Capture"));
    if (QAction* copy = getAction("copy")) {
        menu.addAction(copy);
    }
    local(tr("Copy with Link to Score"), "copy-link");
    menu.addSeparator();
    const double resolution = preferences.getDouble("export/png/resolution");
    local(tr("Resolution (%1 DPI)…").arg(shortest(resolution)), "set-res");
    QAction* bgAction = local(tr("Transparent background"), "set-bg");
    bgAction->setCheckable(true);
    bgAction->setChecked(preferences.getBool("export/png/useTransparency"));
    menu.addSeparator();
    local(tr("Auto-resize to page"), "resizePage");
    for (const char* letter : { "A", "B", "C", "D" }) {
        QAction* a = menu.addAction(QCoreApplication::translate("fotomode", "Resize to %1").arg(letter));
        a->setData(QString("resize%1").arg(letter));
    }
    QMenu* sizes = menu.addMenu(tr("Set Standard Size…"));
    for (const char* letter : { "A", "B", "C", "D" }) {
        QAction* a = sizes->addAction(QCoreApplication::translate("fotomode", "Set size %1").arg(letter));
        a->setData(QString("set%1").arg(letter));
    }
    menu.addSeparator();
    local(tr("Save As (Print Mode)…"), "print");
    local(tr("Save As (Screenshot Mode)…"), "screenshot");

    // exec waits for the choice and returns null when the menu is closed without one; nothing is
    // stored in that case. The action belongs to the menu and is used only while the menu lives.
    QAction* chosen = menu.exec(ev->globalPos());
    if (!chosen) {
        return;
    }
    const QString cmd = chosen->data().toString();
    QSettings settings;
    if (cmd == "print" || cmd == "screenshot") {
        saveFotoAs(cmd == "print", frameRect(foto));
    } else if (cmd == "copy-link") {
        fotoModeCopy(true);
    } else if (cmd == "set-res") {
        bool ok = false;
        // The range is 16 to 2400 DPI with one decimal. Cancelling leaves ok false and the
        // preference as it was.
        const double v = QInputDialog::getDouble(nullptr, tr("Set Output Resolution"),
                                                 tr("Set output resolution for PNG"), resolution, 16.0, 2400.0, 1,
                                                 &ok);
        if (ok) {
            preferences.setPreference("export/png/resolution", v);
        }
    } else if (cmd == "resizePage") {
        const QRectF r = foto->bbox();
        if (Page* page = point2page(r.center())) {
            foto->setbbox(page->bbox().translated(page->canvasPos()));
            updateGrips();
        }
    } else if (cmd.startsWith("resize")) {
        // For "resizeA" the key is "fotoSizeA". Sizes are stored in millimetres as width, x and
        // height; without a stored one, 50x40 gives a frame of about 709 by 567 units.
        const QString size = settings.value(QString("fotoSize%1").arg(cmd.mid(6)), "50x40").toString();
        const QStringList parts = size.split('x');
        // a stored size without two numbers leaves the frame
        if (parts.size() >= 2) {
            const double w = parts[0].toDouble() * dotsPerMm;
            const double h = parts[1].toDouble() * dotsPerMm;
            QRectF r = foto->bbox();
            // setSize keeps the top left corner, so the frame grows or shrinks to the right and
            // downwards.
            r.setSize(QSizeF(w, h));
            foto->setbbox(r);
            updateGrips();
        }
    } else if (cmd.startsWith("set")) {
        const QRectF r = foto->bbox();
        // Written in the form the resize commands read: a frame 720 units wide is stored as 50.8
        // millimetres.
        settings.setValue(QString("fotoSize%1").arg(cmd.mid(3)),
                          QString("%1x%2").arg(shortest(r.width() / dotsPerMm), shortest(r.height() / dotsPerMm)));
    }
    // Choosing the checkable entry has already switched its mark, so comparing it with the
    // preference shows whether there is something to save.
    if (bgAction->isChecked() != preferences.getBool("export/png/useTransparency")) {
        preferences.setPreference("export/png/useTransparency", bgAction->isChecked());
    }
    update();
}

}  // namespace Cv

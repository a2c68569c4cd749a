// Image capture in the real window: when the capture stays on, where its
// frame starts, and what the files it writes hold, read back as images,
// PDF page sizes and SVG attributes.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>

#include "core/canzo.h"
#include "edit/lasso.h"
#include "modalscript.h"
#include "mousedrag.h"
#include "model/page.h"
#include "pagescores.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "viewroad.h"

namespace tst_scoreviewfoto {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

// These strings go to selectNameFilter, so each has to match an entry of the dialog's filter list.
const QString pngFilter = "PNG Bitmap Graphic (*.png)";
const QString pdfFilter = "PDF File (*.pdf)";
const QString svgFilter = "Scalable Vector Graphics (*.svg)";

// A step that picks the filter of the image dialog and types the name.
ModalScript::Step chooseImage(const QString& name, const QString& filter)
{
    // Both strings are captured by value, because the step runs later, when the caller's
    // temporaries are gone.
    return [name, filter](QWidget* w) {
        auto dialog = qobject_cast<QFileDialog*>(w);
        // A failed assertion returns from this step only, not from the test that queued it.
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        dialog->selectNameFilter(filter);
        typeFileNames(dialog, name);
        // QFileDialog keeps accept protected, so it is called by name through the meta object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Each test starts from the same view of a long score and the same PNG settings. Files are written
// through save(), which answers the real dialog. Menu entries are chosen through chooseFromMenu(),
// which answers the real popup.
class ScoreViewFoto : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(open(LongScore()));
        view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        const Page* page = score->pages().front();
        // Subtracting the page's position puts its corner at the same place in the window wherever
        // the page lies: a page at x = 100 gets the offset -80.
        view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());
        // At 360 dots per inch one score unit becomes one pixel, which keeps the expected sizes
        // easy to read.
        preferences.setPreference("export/png/resolution", 360.0);
        preferences.setPreference("export/png/useTransparency", true);
    }
    void TearDown() override
    {
        // Several tests end with the capture still on, so it is left here, before the base class
        // tears down what it set up.
        if (view && view->fotoMode()) {
            view->changeState(VS::NORMAL);
        }
        ViewRoad::TearDown();
    }
    // Follows the current offset and zoom, so a rectangle taken before a pan or zoom no longer
    // describes the view.
    QRectF visible() const { return view->toLogicalRect(QRectF(0, 0, view->width(), view->height())); }
    // A frame of w by h units over the first staff's first measure.
    QRectF overStaff(double w, double h) const
    {
        // The frame starts 10 units above the measure, so its top left corner is clear of the
        // staff lines; the PNG test reads its background pixel there. A measure at (100, 200)
        // gives a frame from (100, 190).
        const QRectF m = measure(1)->canvasBoundingRect();
        return QRectF(m.left(), m.top() - 10.0, w, h);
    }
    // Saves the rectangle through the dialog; the result and the box shown.
    bool save(const QRectF& r, const QString& name, const QString& filter, BoxSeen* box = nullptr, bool print = true)
    {
        std::vector<ModalScript::Step> steps { chooseImage(path(name), filter) };
        if (box) {
            // The box comes after the file dialog, so its step is queued second. A caller that
            // passes no box expects none to appear.
            steps.push_back(pressButton(QMessageBox::Ok, box));
        }
        // The script has to exist before the call below, because the dialogs are answered while
        // saveFotoAs is still running.
        ModalScript script(steps);
        const bool ok = view->saveFotoAs(print, r);
        EXPECT_EQ(script.unexpected(), 0);
        return ok;
    }
    // Chooses the capture menu's entry named by its action data.
    void chooseFromMenu(const QString& name)
    {
        // Declared before the timer, whose handler holds it by reference, so it outlives the
        // handler.
        bool found = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            auto menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Until the popup is up a tick does nothing and the next one tries again; once the
            // entry is chosen, later ticks are ignored.
            if (!menu || found) {
                return;
            }
            for (QAction* a : menu->actions()) {
                if (a->data().toString() == name) {
                    // Set before the key is sent, so a tick that fires while the key is handled
                    // does not choose a second time.
                    found = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            // With no such entry the menu is closed, or the call that opened it would go on
            // waiting. found stays false and the check at the end reports the name.
            menu->close();
        });
        // Started before the popup opens, since fotoContextPopup returns only after the menu has
        // closed.
        timer.start(10);
        QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(50, 50), view->mapToGlobal(QPoint(50, 50)));
        view->fotoContextPopup(&ev);
        EXPECT_TRUE(found) << qPrintable(name);
    }
    static QString svgAttribute(const QByteArray& svg, const QString& name)
    {
        // [^>]* keeps the search inside the opening svg tag, and the white space before the name
        // stops "width" from matching the end of "stroke-width". A missing attribute gives an
        // empty string.
        const QRegularExpression re("<svg[^>]*\\s" + name + "=\"([^\"]*)\"");
        return re.match(QString::fromUtf8(svg)).captured(1);
    }
};

TEST_F(ScoreViewFoto, DragsKeepTheCaptureOnDrawingAFrameRestartsIt)
{
    view->cmd("fotomode");
    ASSERT_EQ(view->viewState(), VS::FOTO);
    QAction* mode = getAction("fotomode");
    ASSERT_TRUE(mode->isChecked());
    const QRectF frame = view->fotoFrame()->bbox();
    // These three states are entered from the capture and return to it without ending it: the
    // action stays checked, the frame stays the edited element and its box does not change.
    for (VS s : { VS::FOTO_DRAG_VIEW, VS::FOTO_DRAG_EDIT, VS::FOTO_DRAG_ELEMENT }) {
        view->changeState(s);
        EXPECT_TRUE(mode->isChecked()) << int(s);
        EXPECT_EQ(view->getEditElement(), view->fotoFrame()) << int(s);
        view->changeState(VS::FOTO);
        EXPECT_TRUE(mode->isChecked()) << int(s);
        EXPECT_EQ(view->fotoFrame()->bbox(), frame) << int(s);
    }
    view->changeState(VS::FOTO_DRAG);
    EXPECT_FALSE(mode->isChecked()) << "drawing a new frame stops the capture";
    view->changeState(VS::FOTO);
    EXPECT_TRUE(mode->isChecked()) << "and back it starts again";
    // The restarted capture has the frame in edit again, with its grips.
    EXPECT_EQ(view->currentEditData().grips, 8);
    view->cmd("fotomode");
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_FALSE(mode->isChecked());
}

TEST_F(ScoreViewFoto, AVisibleFrameIsKeptElseTheMiddleOfTheView)
{
    view->cmd("fotomode");
    const QRectF v = visible();
    // The default frame leaves 30 percent of the view free on each side: a view of 1000 by 600
    // units at the origin gives a frame at (300, 180) of 400 by 240.
    const QRectF middle(v.x() + 0.3 * v.width(), v.y() + 0.3 * v.height(), 0.4 * v.width(), 0.4 * v.height());
    const QRectF first = view->fotoFrame()->bbox();
    EXPECT_NEAR(first.x(), middle.x(), 1e-6);
    EXPECT_NEAR(first.y(), middle.y(), 1e-6);
    EXPECT_NEAR(first.width(), middle.width(), 1e-6);
    EXPECT_NEAR(first.height(), middle.height(), 1e-6);
    view->cmd("fotomode");

    const QRectF inSight(v.x() + 10.0, v.y() + 20.0, 50.0, 30.0);
    // The frame outlives the capture, so its box can be set while the capture is off; the next
    // start decides whether to keep it.
    view->fotoFrame()->setbbox(inSight);
    view->cmd("fotomode");
    EXPECT_EQ(view->fotoFrame()->bbox(), inSight);
    view->cmd("fotomode");

    // Three view heights further down the frame is out of sight, so the start falls back to the
    // middle.
    view->fotoFrame()->setbbox(inSight.translated(0.0, 3.0 * v.height()));
    view->cmd("fotomode");
    EXPECT_NEAR(view->fotoFrame()->bbox().x(), middle.x(), 1e-6);
    EXPECT_NEAR(view->fotoFrame()->bbox().height(), middle.height(), 1e-6);
}

TEST_F(ScoreViewFoto, PngPixelsPerUnitAndBackground)
{
    const QRectF frame = overStaff(300.0, 150.0);
    // The pixel size is the frame size times dpi / 360: 300 units at 720 dpi give 600 pixels.
    // Transparency changes only the background, not the size.
    const struct {
        double dpi;
        bool transparent;
        QSize size;
        QRgb outside;
    } cases[] = {
        { 360.0, true, QSize(300, 150), qRgba(0, 0, 0, 0) },
        { 720.0, true, QSize(600, 300), qRgba(0, 0, 0, 0) },
        { 360.0, false, QSize(300, 150), qRgba(255, 255, 255, 255) },
    };
    int n = 0;
    for (const auto& c : cases) {
        preferences.setPreference("export/png/resolution", c.dpi);
        preferences.setPreference("export/png/useTransparency", c.transparent);
        // A new name for each case, so no save meets a file left by the one before.
        const QString name = QString("shot%1.png").arg(n++);
        ASSERT_TRUE(save(frame, name, pngFilter)) << name.toStdString();
        const QImage img(path(name));
        ASSERT_FALSE(img.isNull()) << name.toStdString();
        EXPECT_EQ(img.size(), c.size) << c.dpi;
        // the top left corner lies above the staff, off the ink
        EXPECT_EQ(img.pixel(1, 1), c.outside) << c.dpi << c.transparent;
        // the staff lines are ink
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y) {
            // The alpha test is needed because a fully transparent pixel is stored as black, and
            // its gray value of 0 alone would pass for ink.
            ink = qAlpha(img.pixel(img.width() / 2, y)) == 255 && qGray(img.pixel(img.width() / 2, y)) < 128;
        }
        EXPECT_TRUE(ink) << c.dpi;
    }
}

TEST_F(ScoreViewFoto, SvgHasTheFrameSizeAtAnyResolution)
{
    // The PNG resolution is changed on purpose: an SVG must come out at one pixel per unit
    // whatever it says.
    for (double dpi : { 360.0, 1200.0 }) {
        preferences.setPreference("export/png/resolution", dpi);
        const QString name = QString("shot%1.svg").arg(int(dpi));
        ASSERT_TRUE(save(overStaff(100.0, 50.0), name, svgFilter));
        const QByteArray svg = readBytes(path(name));
        EXPECT_EQ(svgAttribute(svg, "width"), "100px") << dpi;
        EXPECT_EQ(svgAttribute(svg, "height"), "50px") << dpi;
        EXPECT_EQ(svgAttribute(svg, "viewBox"), "0 0 100 50") << dpi;
    }
}

TEST_F(ScoreViewFoto, PdfPageIsTheFrameAndTheSuffixFollowsTheFilter)
{
    // The name already ends in the suffix of another format; the chosen filter decides, and its
    // own suffix is added after it.
    ASSERT_TRUE(save(overStaff(360.0, 180.0), "x.png", pdfFilter));
    EXPECT_FALSE(QFileInfo::exists(path("x.png")));
    ASSERT_TRUE(QFileInfo::exists(path("x.png.pdf")));
    // A page is measured in points, 72 to the inch: 360 units are one inch, so 360 by 180 units
    // make 72 by 36 points.
    EXPECT_EQ(pdfInfo(path("x.png.pdf"), "Page size"), "72 x 36 pts");
    EXPECT_EQ(pdfInfo(path("x.png.pdf"), "Pages"), "1");
}

TEST_F(ScoreViewFoto, RenderingPutsThePaintStateBack)
{
    // A value other than the usual 1.0, so that a save which merely resets the ratio instead of
    // restoring it is noticed.
    Canzo::pixelRatio = 0.75;
    Canzo::pdfPrinting = false;
    const QRectF frame = overStaff(100.0, 60.0);
    const struct {
        const char* name;
        const QString filter;
    } cases[] = { { "back.png", pngFilter }, { "back.pdf", pdfFilter }, { "back.svg", svgFilter } };
    for (const auto& c : cases) {
        ASSERT_TRUE(save(frame, c.name, c.filter)) << c.name;
        EXPECT_EQ(Canzo::pixelRatio, 0.75) << c.name;
        EXPECT_FALSE(Canzo::pdfPrinting) << c.name;
        EXPECT_FALSE(score->printing()) << c.name;
    }
    // The ratio is static and outlives the fixture, so it is put back for the tests that follow.
    Canzo::pixelRatio = 1.0;
}

TEST_F(ScoreViewFoto, AFileThatCannotBeWrittenIsNotSaved)
{
    // a folder where the image should go
    ASSERT_TRUE(QDir().mkpath(path("taken.png")));
    BoxSeen box;
    // The name is typed without a suffix; the filter adds ".png", and the path then hits the
    // folder, which cannot be opened as a file.
    EXPECT_FALSE(save(overStaff(100.0, 60.0), "taken", pngFilter, &box));
    EXPECT_EQ(box.title, "Save As");
    EXPECT_TRUE(box.text.contains(path("taken.png"))) << qPrintable(box.text);
    ASSERT_TRUE(QDir().mkpath(path("taken.pdf")));
    BoxSeen pdfBox;
    EXPECT_FALSE(save(overStaff(100.0, 60.0), "taken", pdfFilter, &pdfBox));
    EXPECT_TRUE(pdfBox.text.contains(path("taken.pdf"))) << qPrintable(pdfBox.text);
}

TEST_F(ScoreViewFoto, StoredSizesResizeTheFrame)
{
    view->cmd("fotomode");
    const QRectF before = view->fotoFrame()->bbox();
    chooseFromMenu("resizeA");
    const QRectF a = view->fotoFrame()->bbox();
    // The sizes are in millimetres: 50 mm / 25.4 * 360 is about 708.7 units, and 40 mm about
    // 566.9.
    EXPECT_NEAR(a.width(), 50.0 * 360.0 / 25.4, 1e-6);
    EXPECT_NEAR(a.height(), 40.0 * 360.0 / 25.4, 1e-6);
    EXPECT_EQ(a.topLeft(), before.topLeft());

    // Stored while the capture is already on, so the menu has to read the size when the entry is
    // chosen.
    QSettings().setValue("fotoSizeB", "77");
    chooseFromMenu("resizeB");
    EXPECT_EQ(view->fotoFrame()->bbox(), a) << "a size without x leaves the frame";

    QSettings().setValue("fotoSizeC", "30x20");
    chooseFromMenu("resizeC");
    EXPECT_NEAR(view->fotoFrame()->bbox().width(), 30.0 * 360.0 / 25.4, 1e-6);
    EXPECT_NEAR(view->fotoFrame()->bbox().height(), 20.0 * 360.0 / 25.4, 1e-6);
}

TEST_F(ScoreViewFoto, ALinkToAScoreNotOnDiskIsEmpty)
{
    view->cmd("fotomode");
    view->fotoModeCopy(true);
    const QString withFile = QApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(withFile.startsWith("<a href=\"file://")) << qPrintable(withFile.left(80));

    // The score stays open in memory; only its file goes, which leaves the link without a target
    // while the image is still copied.
    ASSERT_TRUE(QFile::remove(score->masterScore()->fileInfo().absoluteFilePath()));
    view->fotoModeCopy(true);
    const QString html = QApplication::clipboard()->mimeData()->html();
    // The image data is percent-encoded, and a PNG begins with the byte 0x89 followed by the
    // letters PNG.
    EXPECT_TRUE(html.startsWith("<a href=\"\"><img src=\"data:image/png,%89PNG")) << qPrintable(html.left(80));
    EXPECT_TRUE(html.endsWith("\" /></a>"));
}

// Presses in the capture: inside the frame drag it, outside drag the view,
// with Shift they draw a new frame; the right button does nothing.
TEST_F(ScoreViewFoto, PressesDragTheFrameTheViewOrANewFrame)
{
    view->cmd("fotomode");
    ASSERT_EQ(view->viewState(), VS::FOTO);
    Lasso* foto = view->fotoFrame();
    foto->setbbox(overStaff(120.0, 80.0));
    view->changeState(VS::FOTO_DRAG_ELEMENT);
    view->changeState(VS::FOTO);
    const double mag = view->canvasMatrix().m11();
    const QRectF before = foto->canvasBoundingRect();
    const QPoint inside = view->canvasMatrix().map(before.center()).toPoint();
    // A press outside the widget would not test the frame, so the point is checked first.
    ASSERT_TRUE(view->rect().contains(inside));

    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(view->viewState(), VS::FOTO);
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, inside);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(view->viewState(), VS::FOTO_DRAG_ELEMENT);
    dragMouseTo(view, inside + QPoint(30, 20));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, inside + QPoint(30, 20));
    EXPECT_EQ(view->viewState(), VS::FOTO);
    const QRectF moved = foto->canvasBoundingRect();
    // The mouse moves in pixels and the frame in score units, hence the division: at a scale of 2,
    // 30 pixels are 15 units.
    EXPECT_NEAR(moved.left() - before.left(), 30.0 / mag, 1.0);
    EXPECT_NEAR(moved.top() - before.top(), 20.0 / mag, 1.0);
    EXPECT_NEAR(moved.width(), before.width(), 0.01);

    // outside the frame: the view pans, the frame stays on its music
    const QPoint outside = view->canvasMatrix().map(moved.bottomRight()).toPoint() + QPoint(60, 60);
    ASSERT_TRUE(view->rect().contains(outside));
    const double x = view->xoffset();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(view->viewState(), VS::FOTO_DRAG_VIEW);
    dragMouseTo(view, outside - QPoint(40, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, outside - QPoint(40, 0));
    EXPECT_EQ(view->viewState(), VS::FOTO);
    // The offset is in pixels, so the 40 pixels of the drag count directly, without the scale.
    EXPECT_NEAR(view->xoffset(), x - 40.0, 0.5);
    // Canvas coordinates do not depend on the offset, so the box must be exactly equal, not just
    // near.
    EXPECT_EQ(foto->canvasBoundingRect(), moved);

    // with Shift a new frame from the press to the release
    const QPoint from(40, 40);
    const QPoint to(240, 140);
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, from);
    EXPECT_EQ(view->viewState(), VS::FOTO_DRAG);
    dragMouseTo(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_EQ(view->viewState(), VS::FOTO);
    // Mapped back to window pixels, so the frame can be compared with the press and release points
    // to within a pixel of rounding.
    const QRectF drawn = view->canvasMatrix().mapRect(foto->canvasBoundingRect());
    EXPECT_NEAR(drawn.left(), from.x(), 1.0);
    EXPECT_NEAR(drawn.top(), from.y(), 1.0);
    EXPECT_NEAR(drawn.right(), to.x(), 1.0);
    EXPECT_NEAR(drawn.bottom(), to.y(), 1.0);
}

}  // namespace tst_scoreviewfoto

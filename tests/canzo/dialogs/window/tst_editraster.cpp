// The grid dialog of the real window, run by its command: the steps it
// sets are the ones a staff text dragged in the view snaps to, read back
// from the saved file; what Cancel and a preference change leave.

#include <cmath>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

#include "core/canzo.h"
#include "dialogs/editraster.h"
#include "prefs/preferences.h"
#include "model/segment.h"
#include "shortcut.h"
#include "text/stafftext.h"
#include "menuroad.h"

namespace tst_editraster {

using namespace Cv;
using namespace CvTest;

class GridWindow : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        LongScore shape;
        QString xml = longScoreXml(shape);
        // a staff text in each of the first two measures of the upper staff
        const int first = xml.indexOf("</TimeSig>") + 10;
        xml.insert(first, "<StaffText><text>one</text></StaffText>");
        const int second = xml.indexOf("<Measure><voice>", first) + 16;
        xml.insert(second, "<StaffText><text>two</text></StaffText>");
        score = openWritten("grid.cvcx", xml);
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view->setFocus();
        view->setLogicalZoom(ZoomIndex::ZOOM_200, 2.0, QPointF());
        const Page* page = score->pages().front();
        view->setOffset(20.0 - page->pos().x(), 40.0 - page->pos().y());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        getAction("hraster")->setChecked(false);
        ViewRoad::TearDown();
    }
    // "config-raster" with the dialog answered by f.
    void runGrid(std::function<void(EditRaster*)> f)
    {
        ModalScript script({ [f](QWidget* w) {
            auto d = qobject_cast<EditRaster*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            f(d);
        } });
        triggerAnswered(getAction("config-raster"), script);
        EXPECT_EQ(script.unexpected(), 0);
    }
    static void type(QSpinBox* box, int value)
    {
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
    }
    static void press(EditRaster* d, QDialogButtonBox::StandardButton b) { d->buttonBox->button(b)->click(); }
    static StaffText* text(Score* s, int measureIdx)
    {
        Measure* m = s->firstMeasure();
        for (int i = 0; i < measureIdx; ++i) {
            m = m->nextMeasure();
        }
        for (Element* e : m->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == ElementType::STAFF_TEXT) {
                return static_cast<StaffText*>(e);
            }
        }
        return nullptr;
    }
    QPoint px(const QPointF& canvas) const { return view->canvasMatrix().map(canvas).toPoint(); }
    // Drags the element right by about 0.65 staff spaces with the mouse;
    // the distance moved in staff spaces.
    double dragRight(Element* e)
    {
        const double pxPerSp = score->spatium() * view->physicalZoomLevel();
        const int dx = int(std::lround(0.65 * pxPerSp));
        const QPoint p0 = px(e->canvasBoundingRect().center());
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p0);
        for (int step : { dx / 2, dx, dx }) {
            QMouseEvent me(QEvent::MouseMove, p0 + QPoint(step, 0), view->mapToGlobal(p0 + QPoint(step, 0)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &me);
        }
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p0 + QPoint(dx, 0));
        QApplication::processEvents();
        return dx / pxPerSp;
    }
};

TEST_F(GridWindow, FormShowsTheStepsOfTheEngineWhenMade)
{
    Canzo::_hRaster = 3;
    Canzo::_vRaster = 5;
    runGrid([this](EditRaster* d) {
        EXPECT_EQ(d->objectName(), "EditRaster");
        EXPECT_EQ(d->windowTitle(), "Edit Grid");
        EXPECT_EQ(d->size(), QSize(284, 196));
        EXPECT_EQ(d->parent(), window.get());
        for (QSpinBox* box : { d->hraster, d->vraster }) {
            EXPECT_EQ(box->minimum(), 1) << qPrintable(box->objectName());
            EXPECT_EQ(box->maximum(), 20) << qPrintable(box->objectName());
            EXPECT_EQ(box->suffix(), "sp") << qPrintable(box->objectName());
        }
        EXPECT_EQ(d->hraster->value(), 3);
        EXPECT_EQ(d->vraster->value(), 5);
        press(d, QDialogButtonBox::Cancel);
    });
    Canzo::_hRaster = 2;
    Canzo::_vRaster = 2;
}

// With the steps of the preferences a drag on the horizontal grid lands on
// half staff spaces; after 4 and OK on quarter ones; the saved file keeps
// the offsets.
TEST_F(GridWindow, DraggedStaffTextsSnapToTheStepsSet)
{
    ASSERT_EQ(Canzo::_hRaster, 2);
    ASSERT_EQ(Canzo::_vRaster, 2);
    getAction("hraster")->setChecked(true);
    StaffText* one = text(score, 0);
    StaffText* two = text(score, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    const double sp = score->spatium();

    double moved = dragRight(one);
    ASSERT_GT(moved, 0.55);
    ASSERT_LT(moved, 0.7);
    EXPECT_DOUBLE_EQ(one->offset().x() / sp, 0.5);

    runGrid([](EditRaster* d) {
        type(d->hraster, 4);
        press(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Canzo::_hRaster, 4);
    EXPECT_EQ(Canzo::_vRaster, 2);
    moved = dragRight(two);
    ASSERT_GT(moved, 0.55);
    ASSERT_LT(moved, 0.7);
    EXPECT_DOUBLE_EQ(two->offset().x() / sp, 0.75);

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(text(back, 0)->offset().x() / back->spatium(), 0.5, 1e-9);
    EXPECT_NEAR(text(back, 1)->offset().x() / back->spatium(), 0.75, 1e-9);
    Canzo::_hRaster = 2;
}

// Cancel leaves the engine's steps while the boxes keep what was typed; a
// preference change sets the steps and the dialog still shows its own; the
// geometry is kept when it hides.
TEST_F(GridWindow, CancelAndPreferenceChangesLeaveTheBoxesTheirNumbers)
{
    runGrid([](EditRaster* d) {
        type(d->hraster, 7);
        type(d->vraster, 9);
        d->resize(301, 211);
        press(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(Canzo::_hRaster, 2);
    EXPECT_EQ(Canzo::_vRaster, 2);
    EXPECT_FALSE(QSettings().value("Geometries/EditRaster").toByteArray().isEmpty());

    preferences.setPreference("ui/application/raster/horizontal", 5);
    preferences.setPreference("ui/application/raster/vertical", 6);
    window->preferencesChanged();
    EXPECT_EQ(Canzo::_hRaster, 5);
    EXPECT_EQ(Canzo::_vRaster, 6);
    runGrid([](EditRaster* d) {
        EXPECT_EQ(d->hraster->value(), 7);
        EXPECT_EQ(d->vraster->value(), 9);
        EXPECT_EQ(d->size(), QSize(301, 211));
        press(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Canzo::_hRaster, 7);
    EXPECT_EQ(Canzo::_vRaster, 9);
    preferences.setPreference("ui/application/raster/horizontal", 2);
    preferences.setPreference("ui/application/raster/vertical", 2);
    window->preferencesChanged();
}

}  // namespace tst_editraster

// The timeline of a score of 20 parts and 500 measures, shown from the View
// menu's key: a click on a cell outlines that cell alone, on the screen as
// in the scene; presses in quick succession each select their cell; with
// the play panel shown the inspector keeps the room of its rows. Run by the
// application tests (AppInstanceSessionTimeline,
// AppInstanceSessionTimelineDocks).

#include <cstdio>

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "cantovia.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "model/masterscore.h"
#include "playback/playpanel.h"
#include "model/measure.h"
#include "scorefiles.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "timeline/tdockwidget.h"
#include "timeline/timeline.h"
#include "xtestinput.h"

namespace tst_timelinesession {

using namespace CvTest;

// A score of the parts, each of one staff of the measures: measure rests,
// and a quarter note on the first beat of every fourth measure.
QString largeScoreXml(int parts, int measures)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Large</metaTag>\n";
    for (int p = 0; p < parts; ++p) {
        s += partXml(QString("Part %1").arg(p + 1));
    }
    for (int p = 0; p < parts; ++p) {
        s += QString("<Staff id=\"%1\">").arg(p + 1);
        for (int m = 0; m < measures; ++m) {
            s += "<Measure><voice>";
            if (m == 0) {
                s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            if (m % 4 == 0) {
                s += "<Chord><durationType>eighth</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>"
                     "<Chord><durationType>eighth</durationType><Note><pitch>62</pitch><tpc>16</tpc></Note></Chord>"
                     "<Rest><durationType>quarter</durationType></Rest><Rest><durationType>half</durationType></Rest>";
            } else {
                s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
            }
            s += "</voice></Measure>";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

// The cells whose fill the selection tints, as "measure number/staff".
QStringList tintedCells(Cv::Timeline* t)
{
    QStringList cells;
    for (QGraphicsItem* i : t->scene()->items()) {
        auto r = qgraphicsitem_cast<QGraphicsRectItem*>(i);
        if (r && Cv::Timeline::itemKind(i) == Cv::Timeline::TYPE_MEASURE && r->brush().color().blue() == 255
            && r->brush().color().red() != 255) {
            cells << QString("%1/%2").arg(Cv::Timeline::itemMeasure(i)->no() + 1).arg(Cv::Timeline::itemStaff(i));
        }
    }
    cells.sort();
    return cells;
}

QString rectText(const QRectF& r)
{
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The score's selection: its state, and the measures and staves of a range.
QString selectionText()
{
    const Cv::Selection& sel = score()->selection();
    if (!sel.isRange()) {
        return QString("%1 elements, no range").arg(sel.elements().size());
    }
    const Cv::Segment* a = sel.startSegment();
    const Cv::Segment* b = sel.endSegment();
    return QString("measures %1 to %2, staves %3 to %4")
        .arg(a ? a->measure()->no() + 1 : 0)
        .arg(b ? b->measure()->no() + 1 : 0)
        .arg(sel.staffStart())
        .arg(sel.staffEnd() - 1);
}

// The pixels of the image in the outline's blue.
int outlineBlue(const QImage& image)
{
    int n = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80;
        }
    }
    return n;
}

// The guided tour of the timeline, which comes up when it is first shown
// and takes the clicks while it is up, seen and closed.
bool timelineTourDone(Session& s)
{
    const auto toured = [&s]() {
        for (const Session::TourSeen& tour : s.tours()) {
            if (tour.text.contains("timeline", Qt::CaseInsensitive)) {
                return QApplication::activeModalWidget() == nullptr;
            }
        }
        return false;
    };
    return waitFor(toured, 10000);
}

// The measure and staff of the cell under the pointer, as "measure/staff".
QString cellUnderPointer(Cv::Timeline* t)
{
    const QPointF p = t->mapToScene(t->viewport()->mapFromGlobal(QCursor::pos()));
    for (QGraphicsItem* i : t->scene()->items(p)) {
        if (Cv::Timeline::itemKind(i) == Cv::Timeline::TYPE_MEASURE) {
            return QString("%1/%2").arg(Cv::Timeline::itemMeasure(i)->no() + 1).arg(Cv::Timeline::itemStaff(i));
        }
    }
    return QString("no cell");
}

// The cell scrolled to the middle of the view, and down below the meta
// rows that stay at its top where the view is not high enough for that.
void showCell(Cv::Timeline* t, const QRectF& box)
{
    t->centerOn(box.center());
    const int metas = t->nmetas() * t->getGridHeight();
    const int top = t->mapFromScene(box.topLeft()).y();
    if (top < metas) {
        t->verticalScrollBar()->setValue(t->verticalScrollBar()->value() - (metas - top));
    }
}

// Whether the score's selection is the range of the measure on the staff alone.
bool cellSelected(int number, int staff)
{
    const Cv::Selection& sel = score()->selection();
    return sel.isRange() && sel.startSegment() && sel.startSegment()->measure() == measure(number)
           && sel.endSegment() && sel.endSegment()->measure() == measure(number) && sel.staffStart() == staff
           && sel.staffEnd() == staff + 1;
}

// Counts the double clicks a widget receives.
class DoubleClicks : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

// Measures of beamed eighths and of a measure rest, clicked in the
// timeline through the X server.
TEST(TimelineSession, OneOutlineAfterAClickInALargeScore)
{
    const QString path = qEnvironmentVariable("HOME") + "/large.cvcx";
    ASSERT_TRUE(writeText(path, largeScoreXml(20, 500)));
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        s.step("the timeline shown");
        ASSERT_EQ(score()->nstaves(), 20);
        ASSERT_EQ(score()->nmeasures(), 500);
        Cv::Timeline* t = showTimeline();
        ASSERT_NE(t, nullptr) << "the timeline did not show";
        ASSERT_TRUE(waitFor([t]() { return t->cellAt(499, 19) != nullptr; })) << "no cells drawn";
        EXPECT_TRUE(timelineTourDone(s)) << "no tour of the timeline";

        for (const auto& cell : { std::make_pair(249, 7), std::make_pair(250, 7), std::make_pair(41, 12) }) {
            const int number = cell.first;
            const int staff = cell.second;
            const QString what = QString("measure %1 of staff %2 clicked").arg(number).arg(staff);
            s.step(what);
            QGraphicsRectItem* target = t->cellAt(number - 1, staff);
            ASSERT_NE(target, nullptr);
            const QRectF box = target->rect();
            showCell(t, box);
            const auto pointed = [t]() { return cellUnderPointer(t); };
            const QString wanted = QString("%1/%2").arg(number).arg(staff);
            ASSERT_TRUE(waitFor([t, box]() {
                const QPoint c = t->mapFromScene(box.center());
                return t->viewport()->rect().contains(c) && c.y() > t->nmetas() * t->getGridHeight();
            }));
            // the pointer over the cell first: the program hears of it before the press
            x.moveTo(t->viewport()->mapToGlobal(t->mapFromScene(box.center())));
            ASSERT_TRUE(waitFor([&]() { return pointed() == wanted; }, 5000)) << qPrintable(pointed());
            x.click(t->viewport()->mapToGlobal(t->mapFromScene(box.center())));
            Cv::Measure* m = measure(number);
            ASSERT_TRUE(waitFor([m, staff]() {
                const Cv::Selection& sel = score()->selection();
                return sel.isRange() && sel.startSegment() && sel.startSegment()->measure() == m
                       && sel.staffStart() == staff && sel.staffEnd() == staff + 1;
            })) << qPrintable(what) << ": " << qPrintable(selectionText());
            const auto outlined = [t]() {
                QGraphicsPathItem* outline = t->selectionOutline();
                return outline ? outline->path().boundingRect() : QRectF();
            };
            EXPECT_TRUE(waitFor([&]() { return outlined() == box; }, 3000))
                << qPrintable(what) << ": the outline is at " << qPrintable(rectText(outlined())) << ", the cell at "
                << qPrintable(rectText(box));
            EXPECT_EQ(tintedCells(t), QStringList { QString("%1/%2").arg(number).arg(staff) }) << qPrintable(what);
            std::printf("[timeline] %s: outline %s, cell %s, tinted %s\n", qPrintable(what),
                        qPrintable(rectText(outlined())), qPrintable(rectText(box)),
                        qPrintable(tintedCells(t).join(' ')));
            std::fflush(stdout);

            // measure 1 of the staff, as the screen shows it: no outline there
            t->horizontalScrollBar()->setValue(0);
            QGraphicsRectItem* first = t->cellAt(0, staff);
            ASSERT_NE(first, nullptr);
            ASSERT_TRUE(waitFor([t, first]() { return t->viewport()->rect().contains(t->mapFromScene(first->rect().center())); }));
            const QRect around = t->mapFromScene(first->rect()).boundingRect().adjusted(-2, -2, 2, 2);
            const QImage screen = onScreen(t->viewport()).copy(around);
            s.shot(what + ", measure 1", screen);
            EXPECT_EQ(outlineBlue(screen), 0) << qPrintable(what) << ": an outline at measure 1 of staff " << staff;
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ path }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// A musician clicks a cell, and a moment later the next one: the timeline
// has scrolled it under the pointer, so the second press comes as a double
// click; and then a cell twice, a true double click. Each press selects
// the cell it falls on. The double-click time is the desktop's setting,
// long here, so that the second press is within it on a machine however
// loaded.
TEST(TimelineSession, ASecondPressSoonAfterTheFirstSelectsItsCell)
{
    const QString path = qEnvironmentVariable("HOME") + "/wide.cvcx";
    ASSERT_TRUE(writeText(path, largeScoreXml(6, 200)));
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        s.step("the timeline shown");
        Cv::Timeline* t = showTimeline();
        ASSERT_NE(t, nullptr) << "the timeline did not show";
        ASSERT_TRUE(waitFor([t]() { return t->cellAt(199, 5) != nullptr; })) << "no cells drawn";
        EXPECT_TRUE(timelineTourDone(s)) << "no tour of the timeline";
        const int interval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(60000);
        DoubleClicks doubles;
        t->viewport()->installEventFilter(&doubles);

        s.step("measure 20 of staff 3 clicked");
        QGraphicsRectItem* first = t->cellAt(19, 3);
        QGraphicsRectItem* next = t->cellAt(20, 3);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(next, nullptr);
        t->centerOn(first->rect().center());
        ASSERT_TRUE(waitFor([t, first]() { return t->viewport()->rect().contains(t->mapFromScene(first->rect().center())); }));
        const QPoint at = t->viewport()->mapToGlobal(t->mapFromScene(first->rect().center()));
        x.moveTo(at);
        ASSERT_TRUE(waitFor([t]() { return cellUnderPointer(t) == "20/3"; }, 5000)) << qPrintable(cellUnderPointer(t));
        x.click(at);
        ASSERT_TRUE(waitFor([]() { return cellSelected(20, 3); })) << qPrintable(selectionText());
        EXPECT_EQ(doubles.count, 0);

        s.step("measure 21 of staff 3 clicked at the same place");
        const int dx = int(next->rect().center().x() - first->rect().center().x());
        t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->value() + dx);
        ASSERT_TRUE(waitFor([t]() { return cellUnderPointer(t) == "21/3"; }, 5000)) << qPrintable(cellUnderPointer(t));
        x.click(at);
        ASSERT_TRUE(waitFor([]() { return cellSelected(21, 3); }))
            << "the second press, " << doubles.count << " double clicks: " << qPrintable(selectionText());
        EXPECT_EQ(doubles.count, 1) << "the second press came as a press of its own";
        EXPECT_EQ(tintedCells(t), QStringList { "21/3" });

        s.step("measure 21 of staff 3 double-clicked");
        score()->deselectAll();
        score()->update();
        x.click(at, 2);
        ASSERT_TRUE(waitFor([]() { return cellSelected(21, 3); })) << qPrintable(selectionText());
        EXPECT_EQ(doubles.count, 2);
        EXPECT_EQ(tintedCells(t), QStringList { "21/3" });

        t->viewport()->removeEventFilter(&doubles);
        QApplication::setDoubleClickInterval(interval);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ path }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

QString layoutText()
{
    QString text = QString("window %1x%2").arg(window()->width()).arg(window()->height());
    for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isVisible()) {
            const QRect g = d->geometry();
            text += QString("; %1 %2x%3+%4+%5 (hint %6, least %7)").arg(d->objectName()).arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y()).arg(d->sizeHint().height()).arg(d->minimumSizeHint().expandedTo(d->minimumSize()).height());
        }
    }
    return text;
}

// The play panel and the timeline shown, one after the other, and a cell
// clicked in the timeline through the X server: the inspector above the
// play panel shows all its rows.
void inspectorKeepsItsRowsBesideTheTimeline(bool timelineFirst)
{
    const QString path = qEnvironmentVariable("HOME") + "/large.cvcx";
    ASSERT_TRUE(writeText(path, largeScoreXml(20, 500)));
    Session session([timelineFirst](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        QDockWidget* play = nullptr;
        const auto showPlayPanel = [&]() {
            s.step("the play panel shown");
            focusView();
            x.key(Qt::Key_F11);
            ASSERT_TRUE(waitFor([&play]() { return (play = window()->playPanel()) && play->isVisible(); }))
                << "no play panel";
        };
        const auto showTimeline = [&]() {
            s.step("the timeline shown");
            focusView();
            x.key(Qt::Key_F12);
            ASSERT_TRUE(waitFor([]() { return window()->timelineDock() && window()->timelineDock()->isVisible(); }))
                << "the timeline did not show";
        };
        if (timelineFirst) {
            showTimeline();
            showPlayPanel();
        } else {
            showPlayPanel();
            showTimeline();
        }
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        Cv::Timeline* t = window()->timeline();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t]() { return t->cellAt(499, 19) != nullptr; })) << "no cells drawn";
        ASSERT_TRUE(waitFor([]() { return QApplication::activeModalWidget() == nullptr; }, 10000));

        s.step("a cell clicked");
        QGraphicsRectItem* target = t->cellAt(2, 3);
        ASSERT_NE(target, nullptr);
        const QRectF box = target->rect();
        ASSERT_TRUE(waitFor([t, box]() { return t->viewport()->rect().contains(t->mapFromScene(box.center())); }));
        x.moveTo(t->viewport()->mapToGlobal(t->mapFromScene(box.center())));
        x.click(t->viewport()->mapToGlobal(t->mapFromScene(box.center())));
        ASSERT_TRUE(waitFor([]() { return score()->selection().isRange(); })) << "the click selected no range";
        Cv::Inspector* inspector = window()->inspector();
        ASSERT_TRUE(waitFor([inspector]() { return inspector->currentPanel() != nullptr; }));
        auto area = inspector->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        const auto rowsShown = [inspector, area]() {
            return area->viewport()->height() >= inspector->currentPanel()->sizeHint().height();
        };
        const auto leastOfPlayPanel = [play]() {
            return play->minimumSizeHint().expandedTo(play->minimumSize()).height();
        };
        EXPECT_TRUE(waitFor(rowsShown, 5000))
            << "the inspector shows " << area->viewport()->height() << " px of its "
            << inspector->currentPanel()->sizeHint().height() << " px of rows, the play panel takes " << play->height()
            << " px where it needs " << leastOfPlayPanel() << ": " << qPrintable(layoutText());
        std::printf("[timeline docks, %s first] inspector %d px of %d px of rows shown, play panel %d px of %d at least; %s\n",
                    timelineFirst ? "timeline" : "play panel", area->viewport()->height(),
                    inspector->currentPanel()->sizeHint().height(), play->height(), leastOfPlayPanel(),
                    qPrintable(layoutText()));
        std::fflush(stdout);
        s.shot("inspector beside the timeline", onScreen(window()));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ path }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(TimelineSession, InspectorKeepsItsRowsBesideTheTimeline)
{
    inspectorKeepsItsRowsBesideTheTimeline(false);
}

TEST(TimelineSession, InspectorKeepsItsRowsWhenThePlayPanelComesAfterTheTimeline)
{
    inspectorKeepsItsRowsBesideTheTimeline(true);
}

}  // namespace tst_timelinesession

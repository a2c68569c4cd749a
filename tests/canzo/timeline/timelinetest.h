#ifndef CV_TEST_TIMELINETEST_H
#define CV_TEST_TIMELINETEST_H

// The window with a score open and the timeline dock shown; readers of the
// timeline's scene through its items' data.

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QScrollBar>

#include "model/measure.h"
#include "model/score.h"
#include "shortcut.h"
#include "timeline/timeline.h"
#include "timelinescores.h"
#include "timeline/trowlabels.h"
#include "canzo/windowtest.h"

namespace CvTest {

// A mouse move over a widget with the cursor put there too: Qt Test's own
// move only places the cursor.
inline void moveMouseTo(QWidget* w, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton,
                        Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QCursor::setPos(w->mapToGlobal(pos));
    QMouseEvent me(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(w, &me);
}

class TimelineTest : public WindowTest
{
protected:
    // Opens the score and shows the timeline; the timeline.
    Cv::Timeline* openTimeline(const TimelineScore& spec, bool show = true)
    {
        score = openWritten("timeline.cvcx", timelineScoreXml(spec));
        EXPECT_NE(score, nullptr);
        if (show) {
            showTimeline();
        }
        timeline = window->timeline();
        EXPECT_NE(timeline, nullptr);
        return timeline;
    }
    void showTimeline()
    {
        QAction* toggle = Cv::getAction("toggle-timeline");
        toggle->setChecked(true);
        window->cmd(toggle);
        window->timelineDock()->resize(800, 400);
        QApplication::processEvents();
        timeline = window->timeline();
    }

    // Grid cells by (measure index, staff).
    std::map<std::pair<int, int>, QGraphicsRectItem*> cells() const
    {
        std::map<std::pair<int, int>, QGraphicsRectItem*> c;
        for (QGraphicsItem* i : timeline->scene()->items()) {
            if (Cv::Timeline::itemKind(i) == Cv::Timeline::TYPE_MEASURE) {
                c[{ Cv::Timeline::itemMeasure(i)->measureIndex(), Cv::Timeline::itemStaff(i) }]
                    = static_cast<QGraphicsRectItem*>(i);
            }
        }
        return c;
    }
    // Marks every item of the scene, so that items made later can be told
    // from these: a new item may take a deleted one's address.
    void markItems() const
    {
        for (QGraphicsItem* i : timeline->scene()->items()) {
            i->setData(seenKey, true);
        }
    }
    static bool seenBefore(const QGraphicsItem* i) { return i->data(seenKey).toBool(); }
    static constexpr int seenKey = 1000;   // above the timeline's own keys

    int cellCount() const
    {
        int n = 0;
        for (QGraphicsItem* i : timeline->scene()->items()) {
            n += Cv::Timeline::itemKind(i) == Cv::Timeline::TYPE_MEASURE ? 1 : 0;
        }
        return n;
    }
    // The boxes of the meta values of a row, left to right.
    std::vector<QGraphicsRectItem*> boxes(int row) const
    {
        std::vector<QGraphicsRectItem*> b;
        const int v = timeline->verticalScrollBar()->value();
        for (QGraphicsItem* i : timeline->scene()->items(Qt::AscendingOrder)) {
            auto r = qgraphicsitem_cast<QGraphicsRectItem*>(i);
            if (r && i->data(3).toBool() && int(r->rect().y()) == row * 20 + v) {
                b.push_back(r);
            }
        }
        std::stable_sort(b.begin(), b.end(),
                         [](QGraphicsRectItem* a, QGraphicsRectItem* c) { return a->rect().x() < c->rect().x(); });
        return b;
    }
    static QString shownText(QGraphicsItem* box)
    {
        auto t = dynamic_cast<QGraphicsTextItem*>(Cv::Timeline::itemPartner(box));
        return t ? t->toPlainText() : QString();
    }
    // The texts of the measure numbers, left to right.
    QStringList measureNumbers() const
    {
        std::vector<QGraphicsSimpleTextItem*> t;
        for (QGraphicsItem* i : timeline->scene()->items()) {
            auto text = dynamic_cast<QGraphicsSimpleTextItem*>(i);
            if (text && Cv::Timeline::itemKind(i) == Cv::Timeline::TYPE_META && !i->data(3).isValid()) {
                t.push_back(text);
            }
        }
        std::sort(t.begin(), t.end(),
                  [](QGraphicsSimpleTextItem* a, QGraphicsSimpleTextItem* b) { return a->x() < b->x(); });
        QStringList l;
        for (QGraphicsSimpleTextItem* i : t) {
            l.append(i->text());
        }
        return l;
    }
    // Triggers a meta-row entry as the context menu does.
    void metaRowAction(const QString& text, bool checked = false)
    {
        QAction a(text, nullptr);
        a.setCheckable(true);
        // a click toggles the entry: it carries the state after the click
        a.setChecked(!checked);
        QObject::connect(&a, &QAction::triggered, timeline, &Cv::Timeline::toggleMetaRow);
        a.trigger();
    }
    QStringList visibleMetaNames() const
    {
        QStringList l;
        for (const auto& m : timeline->metaRows()) {
            if (m.visible) {
                l.append(m.name);
            }
        }
        return l;
    }

    Cv::MasterScore* score = nullptr;
    Cv::Timeline* timeline = nullptr;
};

}  // namespace CvTest

#endif

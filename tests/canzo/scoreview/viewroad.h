#ifndef CV_TEST_VIEWROAD_H
#define CV_TEST_VIEWROAD_H

// A long score opened in the real window, with what the view's command
// tests read back: chords by measure and beat, and the score saved and
// reopened.

#include <vector>

#include <QBuffer>
#include <QContextMenuEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "model/excerpt.h"
#include "longscore.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "popupmenu.h"
#include "undo/partcommands.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "windowtest.h"

namespace CvTest {

inline QByteArray writtenScore(Cv::Score* score)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(score->saveFile(&buffer, false));
    return buffer.data();
}

class ViewRoad : public WindowTest
{
protected:
    Cv::MasterScore* open(const LongScore& spec, const QString& name = "long.cvcx")
    {
        score = openWritten(name, longScoreXml(spec));
        if (!score) {
            return nullptr;
        }
        view = window->currentScoreView();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return score;
    }
    // Waits until keys reach the view.
    void activate()
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
        view->setFocus();
        QApplication::processEvents();
    }
    // The part score of one part, as the parts dialog makes it, in one
    // command; titled by the part's name unless a title is given.
    Cv::Score* addPartScore(Cv::Part* part, const QString& title = QString())
    {
        score->startCmd();
        auto ex = new Cv::Excerpt(score);
        ex->parts().append(part);
        for (int t = part->startTrack(); t < part->endTrack(); ++t) {
            ex->tracks().insert(t, t - part->startTrack());
        }
        ex->setTitle(title.isEmpty() ? part->partName() : title);
        ex->setPartScore(new Cv::Score(score));
        score->undo(new Cv::AddExcerpt(ex));
        Cv::Excerpt::createExcerpt(ex);
        score->endCmd();
        return ex->partScore();
    }
    // Measure number n, from 1.
    Cv::Measure* measure(int n, Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = (s ? s : score)->firstMeasure();
        for (int i = 1; i < n && m; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }
    // The chord or rest of beat b (from 0) of measure n in the staff's first voice.
    Cv::ChordRest* cr(int n, int b, int staff = 0, Cv::Score* s = nullptr) const
    {
        Cv::Measure* m = measure(n, s);
        int k = 0;
        for (Cv::Segment* seg = m ? m->first(Cv::SegmentType::ChordRest) : nullptr; seg;
             seg = seg->next(Cv::SegmentType::ChordRest)) {
            Cv::Element* e = seg->element(staff * 4);
            if (!e) {
                continue;
            }
            if (k++ == b) {
                return static_cast<Cv::ChordRest*>(e);
            }
        }
        return nullptr;
    }
    Cv::Chord* chord(int n, int b, int staff = 0, Cv::Score* s = nullptr) const
    {
        Cv::ChordRest* c = cr(n, b, staff, s);
        return c && c->type() == Cv::ElementType::CHORD ? static_cast<Cv::Chord*>(c) : nullptr;
    }
    Cv::Note* note(int n, int b, int staff = 0) const
    {
        Cv::Chord* c = chord(n, b, staff);
        return c ? c->upNote() : nullptr;
    }
    // The top pitches of a measure's chords in the staff's first voice, -1 for a rest.
    std::vector<int> pitches(int n, int staff = 0, Cv::Score* s = nullptr) const
    {
        std::vector<int> p;
        Cv::Measure* m = measure(n, s);
        for (Cv::Segment* seg = m ? m->first(Cv::SegmentType::ChordRest) : nullptr; seg;
             seg = seg->next(Cv::SegmentType::ChordRest)) {
            Cv::Element* e = seg->element(staff * 4);
            if (e) {
                p.push_back(e->type() == Cv::ElementType::CHORD ? static_cast<Cv::Chord*>(e)->upNote()->pitch() : -1);
            }
        }
        return p;
    }
    // The pitches the score file gives measure n of the staff.
    static std::vector<int> filePitches(const LongScore& spec, int n, int staff)
    {
        std::vector<int> p;
        for (int b = 0; b < spec.sigN; ++b) {
            p.push_back(longScorePitch(n, b, staff));
        }
        return p;
    }
    // Saves the score, reads the file back and checks that the reopened
    // score writes the same file; the reopened score.
    Cv::MasterScore* reopen(const QString& name = "reopened.cvcx")
    {
        const QByteArray first = writtenScore(score);
        EXPECT_TRUE(writeBytes(path(name), first));
        Cv::MasterScore* s = window->readScore(path(name));
        EXPECT_NE(s, nullptr);
        if (!s) {
            return nullptr;
        }
        held.emplace_back(s);
        EXPECT_EQ(writtenScore(s), first) << "saving the reopened score changes it";
        return s;
    }
    void selectRange(int firstMeasure, int lastMeasure, int firstStaff, int lastStaff)
    {
        score->deselectAll();
        score->select(measure(firstMeasure), Cv::SelectType::RANGE, firstStaff);
        score->select(measure(lastMeasure), Cv::SelectType::RANGE, lastStaff);
    }

    // The score view's pixels over measure n's canvas rectangle.
    QImage measurePixels(int n)
    {
        const QRectF r = measure(n)->canvasBoundingRect();
        const QRect shown = QRect(view->toPhysical(r.topLeft()).toPoint(), view->toPhysical(r.bottomRight()).toPoint());
        return view->grab().toImage().copy(shown);
    }
    // The staff menu popped up over the top line of the first staff in
    // measure n, that measure selected: its entries, the one named choose chosen.
    std::vector<MenuEntry> staffMenu(int n, const QString& choose)
    {
        view->adjustCanvasPosition(measure(n), false);
        QApplication::processEvents();
        selectRange(n, n, 0, 0);
        const QRectF lines = measure(n)->canvasBoundingRect();
        const QPoint at = view->toPhysical(QPointF(lines.center().x(), lines.top() + 1.0)).toPoint();
        EXPECT_TRUE(view->rect().contains(at));
        return runPopup(
            [this, at]() {
                QContextMenuEvent ev(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            choose);
    }

    Cv::MasterScore* score = nullptr;
    Cv::ScoreView* view = nullptr;
};

}  // namespace CvTest

#endif

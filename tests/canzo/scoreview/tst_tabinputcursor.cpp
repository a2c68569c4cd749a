// Note input on a six-string tablature staff of the real window: the input
// cursor frames the input string and marks it in the voice's colour, and
// Up and Down move cursor and marks from string to string.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QImage>
#include <QKeySequence>
#include <QTest>

#include "core/canzo.h"
#include "shortcut.h"
#include "edit/inputstate.h"
#include "scoreview/positioncursor.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "viewroad.h"

namespace tst_tabinputcursor {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

class TabInputCursor : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // the standard keys of note input on a tablature staff
        keys = { { "note-input", QKeySequence(Qt::Key_N) },
                 { "string-above", QKeySequence(Qt::Key_Up) },
                 { "string-below", QKeySequence(Qt::Key_Down) } };
        for (const auto& k : keys) {
            getAction(k.first)->setShortcut(k.second);
        }
    }
    void TearDown() override
    {
        for (const auto& k : keys) {
            getAction(k.first)->setShortcuts(QList<QKeySequence>());
        }
        ViewRoad::TearDown();
    }
    // The long score with a guitar's six strings for its tablature staff.
    MasterScore* openGuitar()
    {
        LongScore spec;
        spec.tablature = true;
        spec.longName = "Guitar";
        spec.shortName = "Gtr.";
        QString xml = longScoreXml(spec);
        const QString strings = "<StringData><frets>19</frets><string>40</string><string>45</string>"
                                "<string>50</string><string>55</string><string>59</string><string>64</string>"
                                "</StringData>";
        EXPECT_EQ(xml.count("<Channel>"), 1);
        xml.replace("<Channel>", strings + "<Channel>");
        xml.replace("<name>tab6StrCommon</name>", "<name>tab6StrCommon</name><lines>6</lines>");
        score = openWritten("guitar.cvcx", xml);
        view = window->currentScoreView();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return score;
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(view, k);
        QApplication::processEvents();
    }
    static bool near(QRgb a, const QColor& b, int tolerance)
    {
        return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
               && std::abs(qBlue(a) - b.blue()) <= tolerance;
    }
    // The share of the pixels of the view's row y, between x0 and x1, that
    // show the colour.
    static double share(const QImage& img, int y, int x0, int x1, const QColor& c)
    {
        int hits = 0;
        for (int x = x0; x <= x1; ++x) {
            hits += near(img.pixel(x, y), c, 40) ? 1 : 0;
        }
        return double(hits) / double(x1 - x0 + 1);
    }
    std::vector<std::pair<const char*, QKeySequence>> keys;
    // The share along the middle row of the rect, give or take a rounded pixel.
    static double alongMiddle(const QImage& img, const QRect& c, const QColor& color)
    {
        double along = 0.0;
        for (int y = c.center().y() - 1; y <= c.center().y() + 1; ++y) {
            along = std::max(along, share(img, y, c.left() + 2, c.right() - 2, color));
        }
        return along;
    }
    // The cursor's rect in the view's pixels.
    QRect drawnCursor() const
    {
        const QRectF r = view->inputCursor()->rect();
        return QRectF(view->toPhysical(r.topLeft()), view->toPhysical(r.bottomRight())).toRect();
    }
    // Whether the marks run along the middle of the cursor and not along
    // its top and bottom rows.
    void expectMarks(const QRect& c, const QColor& voice)
    {
        const QImage img = view->grab().toImage();
        const int x0 = c.left() + 2;
        const int x1 = c.right() - 2;
        ASSERT_GT(x1 - x0, 8);
        EXPECT_GT(alongMiddle(img, c, voice), 0.8) << "marks along the input string";
        EXPECT_LT(share(img, c.top() + 2, x0, x1, voice), 0.2);
        EXPECT_LT(share(img, c.bottom() - 2, x0, x1, voice), 0.2);
    }
};

TEST_F(TabInputCursor, MarksTheInputStringAndFollowsUpAndDown)
{
    ASSERT_TRUE(openGuitar());
    activate();
    const StaffType* st = score->staff(0)->staffType(Fraction(0, 1));
    ASSERT_TRUE(st->isTabStaff());
    ASSERT_EQ(st->lines(), 6);
    ASSERT_FALSE(st->upsideDown());
    view->setLogicalZoom(ZoomIndex::ZOOM_200, 2.0, QPointF());
    // a note with a string above and one below
    Note* n = nullptr;
    for (int m = 2; m <= 12 && !n; ++m) {
        for (int b = 0; b < 4 && !n; ++b) {
            Note* candidate = note(m, b, 0);
            n = candidate && candidate->string() >= 1 && candidate->string() <= 4 ? candidate : nullptr;
        }
    }
    ASSERT_NE(n, nullptr);
    score->select(n, SelectType::SINGLE, 0);
    view->adjustCanvasPosition(n, false, -1);
    key(Qt::Key_N);
    ASSERT_EQ(view->viewState(), VS::NOTE_ENTRY);
    ASSERT_EQ(window->state(), STATE_NOTE_ENTRY_STAFF_TAB);
    InputState& is = score->inputState();
    ASSERT_EQ(is.track(), 0);
    const int first = is.string();
    ASSERT_EQ(first, n->string());

    const QColor voice = Canzo::selectColor[0];
    const QRect start = drawnCursor();
    const double ld = st->lineDistance().val() * score->spatium() * view->physicalZoomLevel();
    EXPECT_NEAR(start.height(), ld, 2.0) << "the cursor frames one string";
    expectMarks(start, voice);

    // Up takes the string above: cursor and marks one line distance higher
    key(Qt::Key_Up);
    EXPECT_EQ(is.string(), first - 1);
    const QRect above = drawnCursor();
    EXPECT_NEAR(above.center().y(), start.center().y() - ld, 2.0);
    EXPECT_EQ(above.left(), start.left());
    expectMarks(above, voice);
    const QImage img = view->grab().toImage();
    EXPECT_LT(alongMiddle(img, start, voice), 0.2)
        << "no marks left on the string before";

    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(is.string(), first + 1);
    const QRect below = drawnCursor();
    EXPECT_NEAR(below.center().y(), start.center().y() + ld, 2.0);
    expectMarks(below, voice);
}

}  // namespace tst_tabinputcursor

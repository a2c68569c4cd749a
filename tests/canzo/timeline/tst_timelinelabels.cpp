// The timeline's dock and row labels: hover buttons, collapsing, moving
// and hiding meta rows, label texts and widths, scrolling, closing the dock,
// hiding instruments, and the images of the icons and buttons.

#include <gtest/gtest.h>

#include <QGraphicsPixmapItem>
#include <QRegularExpression>
#include <QSplitter>
#include <QtTest/QTest>

#include "marks/barline.h"
#include "model/part.h"
#include "shortcut.h"
#include "model/staff.h"
#include "timelinetest.h"

namespace tst_timelinelabels {

using namespace Cv;
using namespace CvTest;

// Black pixels written as "row: columns; ..." with ranges "a–b" and lists
// "a, b and c"; rows may be ranges too.
std::set<std::pair<int, int>> blackPixels(const QString& pattern)
{
    // Pairs are stored as row, then column, the reverse of the usual x, y. Lookups must use the
    // same order.
    std::set<std::pair<int, int>> px;
    auto range = [](const QString& s) {
        // Ranges are split at an en dash, so a plain hyphen would not work. "2–3" gives 2 and 3; a
        // single "4" gives 4 as both ends.
        const QStringList ab = s.trimmed().split(QChar(0x2013));
        const int a = ab[0].toInt();
        return std::make_pair(a, ab.size() > 1 ? ab[1].toInt() : a);
    };
    for (const QString& entry : pattern.split(';', Qt::SkipEmptyParts)) {
        const QStringList rc = entry.split(':');
        const auto rows = range(rc[0]);
        // "0, 4–5, 9" falls apart into 0, 4–5 and 9, and "0–1 and 3" into 0–1 and 3. The spaces
        // left around the pieces are trimmed in range.
        for (QString c : rc[1].split(QRegularExpression(",| and "), Qt::SkipEmptyParts)) {
            const auto cols = range(c);
            for (int r = rows.first; r <= rows.second; ++r) {
                for (int x = cols.first; x <= cols.second; ++x) {
                    // Entries that name the same row add up: "0–13: 3; 4–5: 0–1" blackens columns
                    // 0, 1 and 3 in row 4.
                    px.insert({ r, x });
                }
            }
        }
    }
    return px;
}

// Every pixel is black where the pattern says so and the background elsewhere.
void expectImage(const QPixmap* pm, int width, int height, const QString& pattern, QColor background,
                 const char* what)
{
    // A failed assertion leaves this helper only; the calling test goes on with its next image.
    ASSERT_NE(pm, nullptr) << what;
    const QImage img = pm->toImage();
    ASSERT_EQ(img.width(), width) << what;
    ASSERT_EQ(img.height(), height) << what;
    const auto black = blackPixels(pattern);
    // Wrong pixels are counted first, so a bad image gives one failure with a number and not one
    // for each pixel.
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor want = black.count({ y, x }) ? QColor(Qt::black) : background;
            const QColor got = img.pixelColor(x, y);
            // A fully transparent pixel has no visible colour, so only its alpha is compared. With
            // an opaque background the whole colour must match.
            const bool same = want.alpha() == 0 ? got.alpha() == 0 : got.rgba() == want.rgba();
            wrong += same ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

// The tests drive the labels through real mouse events on their viewport and then read the hover
// button, the label texts or the timeline's state.
class TimelineLabels : public TimelineTest
{
protected:
    TRowLabels* labels() const { return timeline->labelColumn(); }
    // Moves the mouse over a row of the labels; the hover button's kind.
    TRowLabels::MouseOverValue hover(int row, int x = 10)
    {
        moveMouseTo(labels()->viewport(), rowPoint(row, x));
        QGraphicsPixmapItem* b = labels()->hoverButtonItem();
        // The button carries its kind in data(1). No button under the mouse counts as HOVER_NONE.
        return b ? b->data(1).value<TRowLabels::MouseOverValue>() : TRowLabels::HOVER_NONE;
    }
    QPoint rowPoint(int row, int x = 10) const
    {
        const int n = timeline->nmetas();
        // Meta labels stay in place when the column scrolls, so only staff rows subtract the
        // scroll value. Of seven meta rows the last has its middle at 130; the first staff,
        // unscrolled, is at 7 * 20 + 3 + 10 = 153.
        const int y = row < n ? row * 20 + 10 : row * 20 + 3 + 10 - labels()->verticalScrollBar()->value();
        return QPoint(x, y);
    }
    // Presses the hover button of a row in its upper or lower half.
    void pressButton(int row, bool upper)
    {
        // The button exists only while the mouse is over its row, so hovering has to come before
        // the lookup.
        hover(row);
        QGraphicsPixmapItem* b = labels()->hoverButtonItem();
        ASSERT_NE(b, nullptr);
        const QPointF c = b->sceneBoundingRect().center();
        // The buttons are 18 px high, so 4 px off the centre is well inside either half. The point
        // is computed in the scene and mapped back, because the click is sent in viewport
        // coordinates.
        const QPoint at = labels()->mapFromScene(QPointF(c.x(), upper ? c.y() - 4 : c.y() + 4));
        QTest::mouseClick(labels()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Label texts in row order with their colours.
    std::vector<std::pair<QString, QColor>> labelTexts() const
    {
        std::vector<QGraphicsTextItem*> t;
        for (QGraphicsItem* i : labels()->scene()->items()) {
            if (auto text = dynamic_cast<QGraphicsTextItem*>(i)) {
                t.push_back(text);
            }
        }
        // The scene returns its items in stacking order, which says nothing about rows; sorting by
        // y makes the index a row number.
        std::sort(t.begin(), t.end(), [](QGraphicsTextItem* a, QGraphicsTextItem* b) { return a->y() < b->y(); });
        std::vector<std::pair<QString, QColor>> l;
        for (QGraphicsTextItem* i : t) {
            l.emplace_back(i->toPlainText(), i->defaultTextColor());
        }
        return l;
    }
};

TEST_F(TimelineLabels, EveryRowOffersItsButton)
{
    TimelineScore spec;
    spec.parts = { { "Flute", "Flute" }, { "Oboe", "Oboe" } };
    openTimeline(spec);
    using M = TRowLabels;
    // "Measures" stays last, so the row above it can only move up, just as the first row can only
    // move down. Row 6 is "Measures" itself and offers to collapse; rows 7 and 8 are the two
    // staves.
    const M::MouseOverValue expected[] = { M::HOVER_MOVE_DOWN,  M::HOVER_MOVE_UP_DOWN, M::HOVER_MOVE_UP_DOWN,
                                           M::HOVER_MOVE_UP_DOWN, M::HOVER_MOVE_UP_DOWN, M::HOVER_MOVE_UP,
                                           M::HOVER_COLLAPSE,   M::HOVER_HIDE_INSTRUMENT, M::HOVER_HIDE_INSTRUMENT };
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(hover(row), expected[row]) << row;
        if (QGraphicsPixmapItem* b = labels()->hoverButtonItem()) {
            EXPECT_EQ(b->toolTip(), TRowLabels::buttonToolTip(expected[row])) << row;
            EXPECT_EQ(b->pixmap().toImage(), labels()->buttonPixmap(expected[row])->toImage()) << row;
        }
    }
    // the same label again keeps the same button; off all labels it goes
    QGraphicsPixmapItem* b = labels()->hoverButtonItem();
    hover(8, 20);
    EXPECT_EQ(labels()->hoverButtonItem(), b);
    // Nine rows end at 9 * 20 + 3 = 183, so y = 300 is below the last label.
    moveMouseTo(labels()->viewport(), QPoint(10, 300));
    EXPECT_EQ(labels()->hoverButtonItem(), nullptr);
}

TEST_F(TimelineLabels, TwoMetaRowsOfferNoButtonAndDoNotCollapse)
{
    openTimeline(TimelineScore());
    metaRowAction("Hide all");
    EXPECT_EQ(visibleMetaNames(), QStringList({ "Measures" }));
    // "Measures" and "Tempo" make two rows, as many as a collapsed timeline shows.
    metaRowAction("Tempo", true);
    ASSERT_EQ(timeline->nmetas(), 2);
    EXPECT_EQ(hover(0), TRowLabels::HOVER_NONE);
    EXPECT_EQ(hover(1), TRowLabels::HOVER_NONE);
    // With more rows this click would collapse the timeline; here it must do nothing.
    QTest::mouseClick(labels()->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(1));
    EXPECT_FALSE(timeline->isCollapsed());
    metaRowAction("Show all");
    EXPECT_EQ(timeline->nmetas(), 7);
}

TEST_F(TimelineLabels, CollapsedRowsExpandFromAnywhereInTheLastRow)
{
    openTimeline(TimelineScore());
    QTest::mouseClick(labels()->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(6, 5));
    ASSERT_TRUE(timeline->isCollapsed());
    const auto t = labelTexts();
    ASSERT_GE(t.size(), 3u);
    // The first collapsed row holds values of several kinds, so its label is empty.
    EXPECT_EQ(t[0].first, "");
    EXPECT_EQ(t[1].first, "Measures");
    EXPECT_EQ(t[2].first, "Flute");
    EXPECT_EQ(hover(0), TRowLabels::HOVER_NONE);
    EXPECT_EQ(hover(1), TRowLabels::HOVER_EXPAND);
    // At x = 2, near the label's left edge, the click still expands: it does not have to hit a
    // certain place in the row.
    QTest::mouseClick(labels()->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(1, 2));
    EXPECT_FALSE(timeline->isCollapsed());
    EXPECT_EQ(timeline->nmetas(), 7);
    EXPECT_EQ(labelTexts()[6].first, "Measures");
}

TEST_F(TimelineLabels, ThePressedHalfDecidesTheMove)
{
    openTimeline(TimelineScore());
    const QStringList initial = visibleMetaNames();
    struct Case {
        int row;
        bool upper;
        QStringList order;
    };
    // The cases run in turn on the same timeline. The first moves "Rehearsal Mark" up from row 2
    // to 1, the second moves it back down, so both refused moves start from the initial order.
    const Case cases[] = {
        { 2, true, { "Tempo", "Rehearsal Mark", "Time Signature", "Key Signature", "Barlines", "Jumps and Markers", "Measures" } },
        { 1, false, { "Tempo", "Time Signature", "Rehearsal Mark", "Key Signature", "Barlines", "Jumps and Markers", "Measures" } },
        // refused: up on the first row, down above "Measures"
        { 0, true, initial },
        { 5, false, initial },
    };
    for (const Case& c : cases) {
        // a redrawn band is a new item, which never carries this mark (its
        // address may be the old one's)
        timeline->metaBand().front().first->setData(99, "before");
        pressButton(c.row, c.upper);
        EXPECT_EQ(visibleMetaNames(), c.order) << c.row << c.upper;
        // redrawn in any case
        EXPECT_NE(timeline->metaBand().front().first->data(99).toString(), "before") << c.row;
    }
}

TEST_F(TimelineLabels, MovesSkipHiddenRowsAndHideAllKeepsMeasures)
{
    openTimeline(TimelineScore());
    metaRowAction("Time Signature", false);
    // Row 0 is "Tempo" and the next visible row is "Rehearsal Mark". These two change places,
    // while the hidden row between them keeps its position in the list.
    pressButton(0, false);
    QStringList all;
    for (const auto& m : timeline->metaRows()) {
        // A trailing "-" marks a hidden row, so one comparison checks both order and visibility.
        all.append(m.name + (m.visible ? "" : "-"));
    }
    EXPECT_EQ(all, QStringList({ "Rehearsal Mark", "Time Signature-", "Tempo", "Key Signature", "Barlines",
                                 "Jumps and Markers", "Measures" }));
    metaRowAction("Hide all");
    EXPECT_EQ(visibleMetaNames(), QStringList({ "Measures" }));
    EXPECT_EQ(labelTexts()[0].first, "Measures");
    metaRowAction("Show all");
    EXPECT_EQ(visibleMetaNames().size(), 7);
    // An unknown name is ignored and hides nothing.
    metaRowAction("No such row", false);
    EXPECT_EQ(visibleMetaNames().size(), 7);
}

TEST_F(TimelineLabels, LabelTextsFallBackAndFitTheColumn)
{
    TimelineScore spec;
    // The label is the long name, else the part name, else the third field. The last part's long
    // name has 68 characters and has to be cut.
    spec.parts = { { "Oboe part", "" },
                   { "", "", "English horn" },
                   { "Long", "A very long instrument name that cannot fit anywhere near the column" } };
    openTimeline(spec);
    const auto t = labelTexts();
    // Seven meta rows and three staves; the staff labels start at index 7.
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t[7].first, "Oboe part");
    EXPECT_EQ(t[8].first, "English horn");
    EXPECT_TRUE(t[9].first.endsWith(QChar(0x2026))) << qPrintable(t[9].first);
    EXPECT_LT(t[9].first.size(), 40);

    // Text widths depend on the machine's font, so the expected limits are measured from text
    // items and not written as numbers.
    QGraphicsTextItem measures("Measures");
    QGraphicsTextItem longest(spec.parts[2].longName);
    EXPECT_EQ(labels()->minimumWidth(), int(measures.boundingRect().width()) + 9);
    // The maximum leaves 20 px beside the longest full name but never falls below 70: a name 45 px
    // wide would give 65, so 70 applies.
    EXPECT_EQ(labels()->maximumWidth(), std::max(70, int(longest.boundingRect().width()) + 20));
    EXPECT_LE(labels()->width(), labels()->maximumWidth());
}

TEST_F(TimelineLabels, ScrollingIsClampedAndMetaLabelsStayOnTop)
{
    TimelineScore spec;
    // Drops the default part, so that the score has exactly the thirty parts added below. With
    // seven meta rows they need 37 * 20 + 3 = 743 px, more than the view shows.
    spec.parts.clear();
    for (int i = 0; i < 30; ++i) {
        spec.parts.push_back({ QString("P%1").arg(i), QString("P%1").arg(i) });
    }
    spec.measures = 4;
    openTimeline(spec);
    QScrollBar* grid = timeline->verticalScrollBar();
    ASSERT_GT(grid->maximum(), 0);
    QScrollBar* bar = labels()->verticalScrollBar();
    // Asks for 200 px more than the grid can scroll. The label column must stop at the grid's
    // maximum, and the grid must follow to the same value, or labels and cells would no longer
    // line up.
    bar->setValue(grid->maximum() + 200);
    EXPECT_EQ(bar->value(), grid->maximum());
    EXPECT_EQ(grid->value(), grid->maximum());
    // the first meta label sits at the top of the view
    QGraphicsItem* top = labels()->itemAt(QPoint(5, 5));
    ASSERT_NE(top, nullptr);
    // data(2) holds the label's row number.
    EXPECT_EQ(top->data(2).toUInt(), 0u);
    // and so do the meta rows of the grid
    QGraphicsItem* first = timeline->itemAt(QPoint(3, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->data(0).toInt(), -1);
}

TEST_F(TimelineLabels, ClosingTheDockUnchecksItsAction)
{
    openTimeline(TimelineScore());
    QAction* toggle = getAction("toggle-timeline");
    ASSERT_TRUE(toggle->isChecked());
    // Qt's main window finds a dock by its object name when it saves and restores a layout, so the
    // name must stay the same.
    EXPECT_EQ(window->timelineDock()->objectName(), "Timeline");
    EXPECT_EQ(window->timelineDock()->windowTitle(), "Timeline");
    // Closes the dock itself and not through the action, so the action has to learn of it from the
    // dock.
    window->timelineDock()->close();
    EXPECT_FALSE(toggle->isChecked());
    showTimeline();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(window->timelineDock()->isVisible());
}

TEST_F(TimelineLabels, TheEyeHidesEveryStaffOfThePart)
{
    TimelineScore spec;
    spec.parts = { { "Piano", "Piano", "", 2 }, { "Flute", "Flute" } };
    openTimeline(spec);
    EXPECT_EQ(hover(8), TRowLabels::HOVER_HIDE_INSTRUMENT);
    // Row 8 is the Piano's second staff. Pressing there must act on the whole part, so staves 0
    // and 1 are both hidden and the Flute's staff 2 is not.
    pressButton(8, true);
    Part* piano = score->parts()[0];
    EXPECT_FALSE(piano->show());
    EXPECT_FALSE(score->staff(0)->show());
    EXPECT_FALSE(score->staff(1)->show());
    EXPECT_TRUE(score->staff(2)->show());
    const auto t = labelTexts();
    EXPECT_EQ(t[7].second, QColor(150, 150, 150));
    EXPECT_EQ(t[8].second, QColor(150, 150, 150));
    EXPECT_EQ(t[9].second, QColor(0, 0, 0));
    EXPECT_EQ(hover(7), TRowLabels::HOVER_SHOW_INSTRUMENT);
    EXPECT_EQ(hover(8), TRowLabels::HOVER_SHOW_INSTRUMENT);
    // This time the first staff's row is pressed and the second staff's row checked, so showing
    // also works from either staff.
    pressButton(7, true);
    EXPECT_TRUE(piano->show());
    EXPECT_EQ(hover(8), TRowLabels::HOVER_HIDE_INSTRUMENT);
}

TEST_F(TimelineLabels, IconsAndButtonsMatchTheirPatterns)
{
    openTimeline(TimelineScore());
    // The icons lie on a transparent background, while the buttons have an opaque light grey one.
    const QColor none(0, 0, 0, 0);
    struct Icon {
        BarLineType type;
        int width;
        const char* pattern;
    };
    // The two repeat icons mirror each other: column x becomes 6 - x, which takes the thick line
    // from 0–1 to 5–6 and the dots from 5–6 to 0–1.
    const Icon icons[] = {
        { BarLineType::START_REPEAT, 7, "0–13: 0–1 and 3; 4–5: 5–6; 8–9: 5–6" },
        { BarLineType::END_REPEAT, 7, "0–13: 3 and 5–6; 4–5: 0–1; 8–9: 0–1" },
        { BarLineType::END, 7, "0–13: 3 and 5–6" },
        { BarLineType::DOUBLE, 7, "0–13: 2 and 4" },
        { BarLineType::REVERSE_END, 7, "0–13: 0–1 and 3" },
        { BarLineType::HEAVY, 6, "0–13: 2–3" },
        { BarLineType::DOUBLE_HEAVY, 7, "0–13: 1–2 and 4–5" },
    };
    for (const Icon& i : icons) {
        expectImage(timeline->barlinePixmap(i.type), i.width, 14, i.pattern, none,
                    qPrintable(BarLine::userTypeName(i.type)));
    }
    // The arrows use rows 2 to 5 and 12 to 15 of an 18 px high button. They do not overlap, so the
    // two-way button is simply both patterns joined, with one arrow in each half.
    const QString up = "2: 4–5; 3: 3–6; 4: 2–3 and 6–7; 5: 2 and 7";
    const QString down = "12: 2 and 7; 13: 2–3 and 6–7; 14: 3–6; 15: 4–5";
    struct Button {
        TRowLabels::MouseOverValue value;
        int width;
        QString pattern;
    };
    const Button buttons[] = {
        { TRowLabels::HOVER_MOVE_UP, 10, up },
        { TRowLabels::HOVER_MOVE_DOWN, 10, down },
        { TRowLabels::HOVER_MOVE_UP_DOWN, 10, up + "; " + down },
        { TRowLabels::HOVER_COLLAPSE, 9, "4: 4; 5: 3–5; 6: 2, 4, 6; 7: 1, 4, 7; 8–11: 4" },
        { TRowLabels::HOVER_EXPAND, 9, "5–9: 4; 10: 1, 4, 7; 11: 2, 4, 6; 12: 3–5; 13: 4" },
        { TRowLabels::HOVER_HIDE_INSTRUMENT, 11,
          "4: 3–6; 5: 1–2 and 7–8; 6: 1 and 8; 7: 0 and 9; 8–9: 0, 4–5, 9; 10: 0 and 9; 11: 1 and 8; "
          "12: 1–2 and 7–8; 13: 3–6" },
        { TRowLabels::HOVER_SHOW_INSTRUMENT, 11, "7: 2–7; 8–9: 0–1, 4–5, 8–9; 10: 2–7" },
    };
    for (const Button& b : buttons) {
        expectImage(labels()->buttonPixmap(b.value), b.width, 18, b.pattern, QColor(0xd3, 0xd3, 0xd3),
                    qPrintable(TRowLabels::buttonToolTip(b.value)));
    }
}

}  // namespace tst_timelinelabels

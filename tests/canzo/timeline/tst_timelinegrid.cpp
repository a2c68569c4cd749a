// The timeline's model and grid: meta-row numbering, hidden parts, colour
// sets, show events, language changes, partial and full redraws (an edit
// redraws its measures' cells and meta values only), cell colours and
// tooltips, and the outline of the score view's visible area.

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QHelpEvent>
#include <QShowEvent>
#include <QToolTip>

#include "notes/chord.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "shortcut.h"
#include "model/staff.h"
#include "timelinetest.h"
#include "undo/propertycommands.h"

namespace tst_timelinegrid {

using namespace Cv;
using namespace CvTest;

// Positions in these tests rest on columns 20 px wide, rows 20 px high, and staff cells that start
// 3 px below the meta rows. With seven meta rows the cell of staff 0 therefore has its top at 143.
class TimelineGrid : public TimelineTest
{
protected:
    // Enters a quarter note at the start of a measure on a staff, as one command.
    void enterNote(int measureIdx, int staff)
    {
        Measure* m = score->firstMeasure();
        // Walks without a null check, so measureIdx must be below the score's measure count.
        for (int i = 0; i < measureIdx; ++i) {
            m = m->nextMeasure();
        }
        score->startCmd();
        NoteVal nv(74);
        // The track is the staff index times four, so staff 1 writes to track 4, its first voice.
        // The command around it matters: the tests read the redrawn grid straight after endCmd
        // without calling updateGrid themselves.
        score->setNoteRest(m->first(SegmentType::ChordRest), staff * 4, nv, Fraction(1, 4));
        score->endCmd();
    }
    // One cell per measure and staff, and no other.
    void expectOneCellEach(int measures, int staves)
    {
        EXPECT_EQ(cellCount(), measures * staves);
        // The count alone would accept two cells on one spot and a gap elsewhere. Cells with the
        // same corner merge into one entry here, so such a grid gives fewer positions than
        // measures * staves.
        std::set<std::pair<double, double>> at;
        for (const auto& c : cells()) {
            at.insert({ c.second->rect().x(), c.second->rect().y() });
        }
        EXPECT_EQ(int(at.size()), measures * staves);
    }
    QGraphicsRectItem* cellAt(int measure, int staff) const { return timeline->cellAt(measure, staff); }
    bool outlined(int measure, int staff) const
    {
        const int n = timeline->nmetas();
        // Probes the middle of a cell: 10 px into its column and 10 px below its top, which is at
        // +3. Measure 1 on staff 0 with seven meta rows gives (30, 153). The outline item must
        // exist before this is called.
        return timeline->visibleOutline()->path().contains(QPointF(measure * 20 + 10, (n + staff) * 20 + 13));
    }
};

TEST_F(TimelineGrid, MetaRowNumbersFollowHidingAndCollapsing)
{
    openTimeline(TimelineScore());
    ASSERT_EQ(timeline->nmetas(), 7);
    metaRowAction("Tempo", false);
    struct Row {
        const char* name;
        int row;
    };
    // With "Tempo" hidden the other rows move up by one, so "Measures" goes from 6 to 5. A hidden
    // or unknown name yields 6, the number of rows shown, which is one past the last valid row.
    for (const Row& r : { Row { "Tempo", 6 }, Row { "Time Signature", 0 }, Row { "Key Signature", 2 },
                          Row { "Measures", 5 }, Row { "No such row", 6 } }) {
        EXPECT_EQ(timeline->getMetaRow(r.name), r.row) << r.name;
    }
    EXPECT_EQ(timeline->nmetas(), 6);
    // the grid starts below the six rows shown
    EXPECT_EQ(cells().at({ 0, 0 })->rect().y(), 6 * 20 + 3);

    timeline->setCollapsed(true);
    timeline->updateGrid(-1, -1);
    // Collapsed, the values share row 0 and "Measures" takes row 1. Even the hidden "Tempo" now
    // answers 0, not the number of rows.
    for (const Row& r : { Row { "Tempo", 0 }, Row { "Time Signature", 0 }, Row { "Measures", 1 } }) {
        EXPECT_EQ(timeline->getMetaRow(r.name), r.row) << r.name;
    }
    EXPECT_EQ(timeline->nmetas(), 2);
    // One staff and two meta rows: 3 * 20 + 3 = 63 px.
    EXPECT_EQ(timeline->scene()->sceneRect().height(), (1 + 2) * 20 + 3);
    // the cells follow the band
    EXPECT_EQ(cells().at({ 0, 0 })->rect().y(), 2 * 20 + 3);
    EXPECT_EQ(cellCount(), 40);
}

TEST_F(TimelineGrid, CorrectStaveSkipsHiddenParts)
{
    TimelineScore spec;
    // Staves are numbered through all parts: the hidden Oboe has 0, the Piano 1 and 2, the Cello
    // 3.
    spec.parts = { { "Oboe", "Oboe", "", 1, false }, { "Piano", "Piano", "", 2 }, { "Cello", "Cello" } };
    spec.measures = 4;
    openTimeline(spec);
    ASSERT_EQ(timeline->nstaves(), 4);
    struct Row {
        int row;
        int stave;
        int part;
    };
    // Rows count visible staves, so row 0 is stave 1. correctPart answers with the first stave of
    // the part, not with the part's index: the Cello is part 2 but gives 3. Rows past the end stay
    // on the last stave, and -1 passes through unchanged.
    for (const Row& r : { Row { -1, -1, -1 }, Row { 0, 1, 1 }, Row { 1, 2, 1 }, Row { 2, 3, 3 }, Row { 3, 3, 3 },
                          Row { 9, 3, 3 } }) {
        EXPECT_EQ(timeline->correctStave(r.row), r.stave) << r.row;
        EXPECT_EQ(timeline->correctPart(r.row), r.part) << r.row;
    }
    // the hidden part keeps its grid row
    EXPECT_EQ(cells().count({ 0, 0 }), 1u);
    // Four staves have the numbers 0 to 3, so 4 is the first one out of range and gives null.
    EXPECT_EQ(timeline->numToStaff(4), nullptr);
}

TEST_F(TimelineGrid, ThemeSwitchRecoloursBothScenes)
{
    openTimeline(TimelineScore());
    // Kept to show further down that the switch recolours the existing label scene and does not
    // replace it.
    QGraphicsScene* labels = timeline->labelColumn()->scene();
    EXPECT_EQ(timeline->scene()->backgroundBrush().color(), QColor(192, 192, 192));
    preferences.setPreference("ui/application/globalStyle", 1);
    ASSERT_TRUE(preferences.isThemeDark());
    timeline->updateTimelineTheme();
    EXPECT_EQ(timeline->scene()->backgroundBrush().color(), QColor(35, 35, 35));
    EXPECT_EQ(timeline->labelColumn()->scene()->backgroundBrush().color(), QColor(35, 35, 35));
    EXPECT_EQ(labels, timeline->labelColumn()->scene());
    // items drawn afterwards take the dark colours
    EXPECT_EQ(boxes(timeline->getMetaRow("Time Signature")).front()->brush().color(), QColor(128, 128, 128));
    preferences.setPreference("ui/application/globalStyle", 0);
    timeline->updateTimelineTheme();
    EXPECT_EQ(timeline->scene()->backgroundBrush().color(), QColor(192, 192, 192));
    EXPECT_EQ(timeline->labelColumn()->scene()->backgroundBrush().color(), QColor(192, 192, 192));
}

TEST_F(TimelineGrid, OnlyAProgrammaticShowRedraws)
{
    openTimeline(TimelineScore());
    const int width = int(timeline->scene()->sceneRect().width());
    ASSERT_EQ(width, 40 * 20);
    // Setting the width does not redraw by itself, so the scene's width tells whether a redraw
    // ran: 40 * 20 = 800 without one, 40 * 30 = 1200 after it.
    timeline->setGridWidth(30);
    QShowEvent spontaneous;
    // QEvent has no public setter for this flag; the QtTest helper class has the access that is
    // needed.
    QSpontaneKeyEvent::setSpontaneous(&spontaneous);
    // sending would clear the flag
    qApp->notify(timeline, &spontaneous);
    EXPECT_EQ(int(timeline->scene()->sceneRect().width()), width);
    QShowEvent programmatic;
    QApplication::sendEvent(timeline, &programmatic);
    EXPECT_EQ(int(timeline->scene()->sceneRect().width()), 40 * 30);
}

TEST_F(TimelineGrid, LanguageChangeBringsBackHiddenAndMovedRows)
{
    openTimeline(TimelineScore());
    const QStringList initial = visibleMetaNames();
    metaRowAction("Rehearsal Mark", false);
    // The first row can only move down, so it changes places with the next visible row. Order and
    // visibility are now both different from the start.
    timeline->swapMeta(0, false);
    ASSERT_NE(visibleMetaNames(), initial);
    // No translator is changed, so the rows come back under the same names and can be compared
    // with the initial list.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(timeline, &change);
    EXPECT_EQ(visibleMetaNames(), initial);
    EXPECT_EQ(visibleMetaNames(), QStringList({ "Tempo", "Time Signature", "Rehearsal Mark", "Key Signature",
                                                "Barlines", "Jumps and Markers", "Measures" }));
    EXPECT_EQ(cells().at({ 0, 0 })->rect().y(), 7 * 20 + 3);
}

TEST_F(TimelineGrid, NoteEntryRedrawsOnlyTheEditedMeasure)
{
    TimelineScore spec;
    spec.parts = { { "Flute", "Flute" }, { "Oboe", "Oboe" } };
    // Fills measures 0, 3, 6 and so on up to 39 on the second staff. Measure 9 is then a filled
    // cell beside the edited measure 10, which is empty on both staves.
    for (int m = 0; m < 40; m += 3) {
        spec.notes.insert({ m, 1 });
    }
    // One tempo lies in the measure to be edited and one far from it, so that a redrawn and a kept
    // meta value can be told apart.
    spec.before[{ 10, 0 }] = "<Tempo><tempo>2</tempo><followText>0</followText><text>Allegro</text></Tempo>";
    spec.before[{ 30, 0 }] = "<Tempo><tempo>2</tempo><followText>0</followText><text>Lento</text></Tempo>";
    openTimeline(spec);
    const auto before = cells();
    ASSERT_EQ(before.size(), 80u);
    std::map<std::pair<int, int>, QColor> colours;
    for (const auto& c : before) {
        // Colours are copied out, as the edit may delete the items that carry them.
        colours[c.first] = c.second->brush().color();
    }
    EXPECT_EQ(colours.at({ 10, 0 }), QColor(224, 224, 224));
    EXPECT_EQ(colours.at({ 9, 1 }), QColor(160, 160, 164));
    const std::vector<QGraphicsRectItem*> tempi = boxes(timeline->getMetaRow("Tempo"));
    ASSERT_EQ(tempi.size(), 2u);
    const size_t band = timeline->metaBand().size();
    // Marks the present items, so that seenBefore can later tell a kept item from a new one. A
    // pointer comparison cannot, since a new item may get the address of a deleted one.
    markItems();

    enterNote(10, 0);

    const auto after = cells();
    expectOneCellEach(40, 2);
    // filled, and tinted blue as the new note is selected; no other cell looks otherwise
    EXPECT_EQ(after.at({ 10, 0 }), cellAt(10, 0));
    EXPECT_FALSE(seenBefore(after.at({ 10, 0 })));
    EXPECT_EQ(after.at({ 10, 0 })->brush().color(), QColor(160, 160, 255));
    for (const auto& c : after) {
        if (c.first != std::make_pair(10, 0)) {
            EXPECT_EQ(c.second->brush().color(), colours.at(c.first)) << c.first.first << " " << c.first.second;
        }
        // far measures keep their cells
        if (std::abs(c.first.first - 10) > 1) {
            EXPECT_TRUE(seenBefore(c.second)) << c.first.first;
        }
    }
    // the edited measure's meta values are drawn again, the others and the band stay
    const std::vector<QGraphicsRectItem*> now = boxes(timeline->getMetaRow("Tempo"));
    ASSERT_EQ(now.size(), 2u);
    EXPECT_FALSE(seenBefore(now[0]));
    EXPECT_EQ(shownText(now[0]), "Allegro");
    EXPECT_TRUE(seenBefore(now[1]));
    EXPECT_EQ(timeline->metaBand().size(), band);
    EXPECT_TRUE(seenBefore(timeline->metaBand().front().first));
    EXPECT_EQ(measureNumbers().first(), "1");
}

TEST_F(TimelineGrid, RenumberingInARangeRedrawsEveryNumber)
{
    openTimeline(TimelineScore());
    const QStringList numbers = measureNumbers();
    ASSERT_GE(numbers.size(), 3);
    // The numbers stand at measure indices 0, 4 and 9.
    EXPECT_EQ(numbers.mid(0, 3), QStringList({ "1", "5", "10" }));
    // the third measure leaves the count: every later number drops by one
    Measure* third = score->firstMeasure()->nextMeasure()->nextMeasure();
    score->startCmd();
    third->undoChangeProperty(Pid::IRREGULAR, true);
    // The command's range holds the third measure alone, although the numbers of the measures
    // after it change too. A redraw limited to that range would leave "5" and "10" standing.
    score->setLayout(third->tick(), 0, third);
    score->endCmd();
    Measure* fifth = third->nextMeasure()->nextMeasure();
    // no() counts from zero while the timeline shows it plus one. The fifth measure now has no()
    // == 3 and shows as 4.
    ASSERT_EQ(fifth->no() + 1, 4) << "the score numbers its later measures again";
    EXPECT_EQ(measureNumbers().mid(0, 3), QStringList({ "1", "4", "9" }));
    // The numbers stay at the same measures and only their values change, so there are as many as
    // before.
    EXPECT_EQ(measureNumbers().size(), numbers.size());
}

TEST_F(TimelineGrid, AddingAMeasureRedrawsEverything)
{
    openTimeline(TimelineScore());
    markItems();
    window->cmd(getAction("append-measure"));
    ASSERT_EQ(score->nmeasures(), 41);
    const auto after = cells();
    expectOneCellEach(41, 1);
    // Even the first measure's cell must be new: a changed measure count leads to a full redraw,
    // not to one of the added measure alone.
    for (const auto& c : after) {
        EXPECT_FALSE(seenBefore(c.second)) << c.first.first;
    }
    EXPECT_EQ(int(timeline->scene()->sceneRect().width()), 41 * 20);
}

TEST_F(TimelineGrid, CommandWithoutRangeRedrawsTheBandOnly)
{
    openTimeline(TimelineScore());
    const auto before = cells();
    markItems();
    makeDirty(score);
    const auto after = cells();
    EXPECT_EQ(after, before);
    // Equal pointers in the two maps do not prove that the cells were kept, because an address can
    // be used again. The marks do.
    for (const auto& c : after) {
        EXPECT_TRUE(seenBefore(c.second)) << c.first.first;
    }
    EXPECT_FALSE(seenBefore(timeline->metaBand().front().first));
}

TEST_F(TimelineGrid, CellTooltipNamesMeasureAndPart)
{
    TimelineScore spec;
    // Each part takes its name from another source: a long name with markup in it, the part name
    // when the long name is empty, and the third field when both are empty. The tooltip shows the
    // first one without its tags.
    spec.parts = { { "Flute", "&lt;b&gt;Flute&lt;/b&gt;" }, { "Oboe", "" }, { "", "", "Bassoon" } };
    openTimeline(spec);
    // the tooltip the viewport shows with the pointer resting on the cell
    auto shown = [&](int measure, int staff) {
        QGraphicsRectItem* cell = cells().at({ measure, staff });
        // Measure 39 starts at x = 780 and may be outside the viewport. Scrolling has to come
        // before mapFromScene, or the point would belong to the old scroll position.
        timeline->ensureVisible(cell, 0, 0);
        const QPoint at = timeline->mapFromScene(cell->sceneBoundingRect().center());
        QHelpEvent help(QEvent::ToolTip, at, timeline->viewport()->mapToGlobal(at));
        QApplication::sendEvent(timeline->viewport(), &help);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    };
    EXPECT_EQ(shown(11, 0), "M 12, Flute");
    EXPECT_EQ(shown(0, 1), "M 1, Oboe");
    EXPECT_EQ(shown(39, 2), "M 40, Bassoon");
}

TEST_F(TimelineGrid, HiddenPartsNeverJoinTheVisibleOutline)
{
    TimelineScore spec;
    spec.parts = { { "Oboe", "Oboe", "", 1, false }, { "Cello", "Cello" } };
    spec.measures = 6;
    openTimeline(spec);
    ASSERT_NE(timeline->visibleOutline(), nullptr);
    // Staff 0 belongs to the hidden Oboe and staff 1 to the Cello, so the outline must leave out
    // the upper grid row in all six measures.
    for (int m = 0; m < 6; ++m) {
        EXPECT_FALSE(outlined(m, 0)) << m;
        EXPECT_TRUE(outlined(m, 1)) << m;
    }
}

TEST_F(TimelineGrid, MultiMeasureRestIsOutlinedWhole)
{
    TimelineScore spec;
    spec.measures = 12;
    spec.style = "<createMultiMeasureRests>1</createMultiMeasureRests>";
    // Notes in measures 0, 9, 10 and 11 leave 1 to 8 empty, and these eight join into one rest.
    spec.notes = { { 0, 0 }, { 9, 0 }, { 10, 0 }, { 11, 0 } };
    openTimeline(spec);
    Measure* second = score->firstMeasure()->nextMeasure();
    ASSERT_NE(second->mmRest(), nullptr);
    ASSERT_EQ(second->mmRest()->mmRestCount(), 8);
    // the covered measures have no system of their own
    EXPECT_EQ(second->nextMeasure()->system(), nullptr);
    // The outline must span all eight columns, though the score view lays out a single rest in
    // their place.
    for (int m = 1; m <= 8; ++m) {
        EXPECT_TRUE(outlined(m, 0)) << m;
    }
    EXPECT_TRUE(outlined(9, 0));
}

}  // namespace tst_timelinegrid

// Measure Properties… from a note's context menu on laid-out scores of 40
// measures: what the dialog shows, stepping through the score, and what
// Apply and OK write, all of it one undo step.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "canzo/scoreview/popupmenu.h"
#include "canzo/scoreview/viewroad.h"
#include "dialogs/measureproperties.h"
#include "modalscript.h"
#include "notes/rest.h"
#include "shortcut.h"
#include "style/style.h"
#include "timeline/timeline.h"
#include "notes/chord.h"
#include <QGraphicsItem>
#include <QGraphicsScene>
#include "undo/undo.h"

namespace tst_measureproperties {

using namespace Cv;
using namespace CvTest;

// The fixture's checks mostly run inside the open dialog: runDialog() hands the dialog to a step,
// the static helpers drive its widgets, and openCommands() looks at the undo macro that is still
// open at that time. What must hold once the dialog is gone is checked after runDialog() returns.
class MeasurePropertiesTest : public ViewRoad
{
public:
    // for the checks of the table's cases
    using ViewRoad::chord;
    using ViewRoad::filePitches;
    using ViewRoad::measure;
    using ViewRoad::pitches;

    // Opens the dialog from the context menu of the first note of measure n
    // and runs step on it; false when no dialog came.
    bool runDialog(int n, const std::function<void(MeasureProperties*)>& step)
    {
        // Set by the script and returned at the end. A dialog of another type fails the assertion,
        // which leaves only the lambda, so the caller still gets false.
        bool seen = false;
        // The script has to exist before the menu entry is run, because the dialog is answered
        // while runPopup() is still under way.
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<MeasureProperties*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
            // A failed ASSERT inside step returns from step alone, so control still gets here. A
            // dialog the step left open is rejected, so that no step has to close it itself.
            if (d->isVisible()) {
                d->reject();
            }
        } });
        Note* n0 = note(n, 0);
        EXPECT_NE(n0, nullptr);
        if (!n0) {
            return false;
        }
        runPopup([this, n0]() { view->objectPopup(QPoint(100, 100), n0); }, "measure-props");
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    static void press(MeasureProperties* d, QDialogButtonBox::StandardButton b) { d->buttonBox->button(b)->click(); }
    // Rows are staves counted from 0. Column 0 holds the staff number, column 1 the visible flag
    // and column 2 the stemless flag: setFlag(d, 1, 1, false) hides the second staff.
    static void setFlag(MeasureProperties* d, int staff, int column, bool on)
    {
        d->staves->item(staff, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The denominator is looked up by its text, so n must be in the list: for a missing one
    // findText() gives -1, which would leave the combo box without a choice.
    static void setLength(MeasureProperties* d, int z, const QString& n)
    {
        d->actualZ->setValue(z);
        d->actualN->setCurrentIndex(d->actualN->findText(n));
    }
    // The commands of the macro open now, by name.
    QStringList openCommands() const
    {
        QStringList names;
        // With no macro open the list stays empty. The names keep the order of the commands and
        // any repeats, so two lists compare equal only if nothing was added in between.
        if (UndoMacro* m = score->undoStack()->current()) {
            for (const UndoCommand* c : m->commands()) {
                names.append(c->name());
            }
        }
        return names;
    }
    // The chords and rests of a measure's first voice of a staff: their durations.
    std::vector<Fraction> durations(int n, int staff) const
    {
        std::vector<Fraction> d;
        Measure* m = measure(n);
        // Visits the measure's chord and rest segments and looks at the staff's first track, staff
        // * VOICES. A segment where only another voice or staff has something gives null there and
        // is skipped.
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (auto cr = static_cast<ChordRest*>(s->element(staff * VOICES))) {
                d.push_back(cr->ticks());
            }
        }
        return d;
    }
};

TEST_F(MeasurePropertiesTest, WhatTheDialogShows)
{
    ASSERT_TRUE(open(LongScore()));
    // an end repeat on measure 8, played three times
    score->startCmd();
    // Measure 8 alone gets a repeat end, so it is the one row below that expects the play count to
    // be shown.
    measure(8)->undoChangeProperty(Pid::REPEAT_END, true);
    measure(8)->undoChangeProperty(Pid::END_REPEAT, 3);
    score->endCmd();

    struct Row {
        int measure;
        bool previous;
        bool next;
        bool playCount;
    };
    // A measure in the middle, the first one without a previous, the last one without a next, and
    // the repeat end.
    const Row rows[] = { { 5, true, true, false }, { 1, false, true, false }, { 40, true, false, false },
                         { 8, true, true, true } };
    for (const Row& r : rows) {
        ASSERT_TRUE(runDialog(r.measure, [&](MeasureProperties* d) {
            EXPECT_EQ(d->objectName(), "MeasureProperties");
            EXPECT_EQ(d->windowTitle(), QString("Measure Properties for Measure %1").arg(r.measure));
            EXPECT_EQ(d->measure(), measure(r.measure));
            const Selection& sel = score->selection();
            // Opening the dialog from a single note selects the whole measure on both staves. The
            // staff end is exclusive, hence 2 for staves 0 and 1.
            ASSERT_TRUE(sel.isRange()) << r.measure;
            EXPECT_EQ(sel.tickStart(), measure(r.measure)->tick());
            EXPECT_EQ(sel.tickEnd(), measure(r.measure)->endTick());
            EXPECT_EQ(sel.staffStart(), 0);
            EXPECT_EQ(sel.staffEnd(), 2);
            EXPECT_EQ(d->nominalZ->text(), "4");
            EXPECT_EQ(d->nominalN->text(), "4");
            EXPECT_EQ(d->actualZ->value(), 4);
            EXPECT_EQ(d->actualN->currentText(), "4");
            QStringList dens;
            for (int i = 0; i < d->actualN->count(); ++i) {
                dens.append(d->actualN->itemText(i));
            }
            // The whole list is compared, so an additional entry fails as well as a missing one.
            EXPECT_EQ(dens, QStringList({ "1", "2", "4", "8", "16", "32", "64" }));
            EXPECT_EQ(d->previousButton->isEnabled(), r.previous) << r.measure;
            EXPECT_EQ(d->nextButton->isEnabled(), r.next) << r.measure;
            EXPECT_EQ(d->count->isVisible(), r.playCount) << r.measure;
            EXPECT_EQ(d->labelCount->isVisible(), r.playCount) << r.measure;
            EXPECT_EQ(d->count->isEnabled(), r.playCount) << r.measure;
            if (r.playCount) {
                EXPECT_EQ(d->count->value(), 3);
            }
            ASSERT_EQ(d->staves->rowCount(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(d->staves->item(i, 0)->text(), QString::number(i + 1));
                EXPECT_TRUE(d->staves->item(i, 1)->flags() & Qt::ItemIsEnabled);
                EXPECT_TRUE(d->staves->item(i, 1)->flags() & Qt::ItemIsUserCheckable);
                EXPECT_TRUE(d->visible(i));
                EXPECT_FALSE(d->stemless(i));
            }
        }));
    }
}

// Stepping passes over a run of empty measures shown as one rest; on a
// one-staff score the lone staff cannot be hidden.
TEST_F(MeasurePropertiesTest, SteppingPassesOverAMultimeasureRest)
{
    LongScore spec;
    spec.staves = 1;
    ASSERT_TRUE(open(spec));
    score->select(measure(10), SelectType::RANGE, 0);
    // The second range selection extends the first, so the delete empties measures 10 to 13.
    score->select(measure(13), SelectType::RANGE, 0);
    view->cmd("delete");
    score->startCmd();
    score->undoChangeStyleVal(Sid::createMultiMeasureRests, true);
    score->endCmd();
    // The stepping below means something only if the run was really joined into one rest.
    ASSERT_NE(measure(10)->mmRest(), nullptr);
    // Taken after the set-up's own commands, so that the comparison at the end concerns the dialog
    // alone.
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(9, [&](MeasureProperties* d) {
        // Only the visible flag is locked for the lone staff; stemless can still be set.
        EXPECT_FALSE(d->staves->item(0, 1)->flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(d->staves->item(0, 2)->flags() & Qt::ItemIsEnabled);
        // From 9 the next stop is 14, past the four joined measures, and the way back skips them
        // too.
        d->nextButton->click();
        EXPECT_EQ(d->measure(), measure(14));
        EXPECT_EQ(d->windowTitle(), "Measure Properties for Measure 14");
        EXPECT_EQ(score->selection().startSegment()->measure(), measure(14));
        d->previousButton->click();
        EXPECT_EQ(d->measure(), measure(9));
        // Thirty clicks are more than needed: the first goes from 9 to 14 and 26 more reach 40.
        // The remaining three meet a disabled button, where click() does nothing.
        for (int i = 9; i < 39; ++i) {
            d->nextButton->click();
        }
        EXPECT_EQ(d->measure(), measure(40));
        EXPECT_FALSE(d->nextButton->isEnabled());
        d->nextButton->click();
        EXPECT_EQ(d->measure(), measure(40));
        press(d, QDialogButtonBox::Cancel);
    }));
    // Stepping moves the selection, but that leaves no undo step.
    EXPECT_EQ(score->undoStack()->doneCount(), done);
}

TEST_F(MeasurePropertiesTest, ApplyingChangesTheMeasure)
{
    // One row of the table: edit works on the open dialog for measure 12, and changed tells
    // whether an undo step must remain.
    struct Case {
        const char* what;
        LongScore spec;
        std::function<void(MeasureProperties*)> edit;
        bool changed;
        // Runs twice for a case, first with the dialog still open after Apply, then after it has
        // closed. The lambdas capture nothing and reach the score through the fixture pointer,
        // which is why the fixture makes those helpers public.
        std::function<void(MeasurePropertiesTest*, const char*)> check;
    };
    LongScore sixEight;
    sixEight.sigN = 6;
    sixEight.sigD = 8;
    const Case cases[] = {
        { "4/4 made 5/4", LongScore(), [](MeasureProperties* d) { setLength(d, 5, "4"); }, true,
          [](MeasurePropertiesTest* t, const char* w) {
              EXPECT_EQ(t->measure(12)->ticks(), Fraction(5, 4)) << w;
              // Only the actual length changes; the nominal time signature stays.
              EXPECT_EQ(t->measure(12)->timesig(), Fraction(4, 4)) << w;
              // Eleven measures of four quarters and one of five: 44 + 5 = 49 quarters before
              // measure 13.
              EXPECT_EQ(t->measure(13)->tick(), Fraction(11 * 4 + 5, 4)) << w;
              EXPECT_EQ(t->measure(40)->tick(), Fraction(39 * 4 + 1, 4)) << w;
              for (int st = 0; st < 2; ++st) {
                  std::vector<int> p = t->filePitches(LongScore(), 12, st);
                  // The added quarter is filled with a rest, which pitches() gives as -1, after
                  // the notes that were there.
                  p.push_back(-1);
                  EXPECT_EQ(t->pitches(12, st), p) << w << st;
                  EXPECT_EQ(t->durations(12, st).back(), Fraction(1, 4)) << w;
                  EXPECT_EQ(t->pitches(13, st), t->filePitches(LongScore(), 13, st)) << w;
              }
          } },
        { "4/4 made 3/4", LongScore(), [](MeasureProperties* d) { setLength(d, 3, "4"); }, true,
          [](MeasurePropertiesTest* t, const char* w) {
              EXPECT_EQ(t->measure(12)->ticks(), Fraction(3, 4)) << w;
              // 44 + 3 = 47 quarters: the following measures move forward by the quarter cut off.
              EXPECT_EQ(t->measure(13)->tick(), Fraction(11 * 4 + 3, 4)) << w;
              for (int st = 0; st < 2; ++st) {
                  std::vector<int> p = t->filePitches(LongScore(), 12, st);
                  // The last entry lay in the quarter cut off; the others must survive unchanged.
                  p.pop_back();
                  EXPECT_EQ(t->pitches(12, st), p) << w << st;
              }
          } },
        { "6/8 shown, 3/4 chosen", sixEight, [](MeasureProperties* d) {
              EXPECT_EQ(d->actualN->currentText(), "8");
              // 3/4 is as long as 6/8, so this choice must not count as a change.
              setLength(d, 3, "4");
          },
          false, [](MeasurePropertiesTest* t, const char* w) {
              // Numerator and denominator are compared separately, since the measure must keep 6/8
              // as written and not just a length equal to it.
              EXPECT_EQ(t->measure(12)->ticks().numerator(), 6) << w;
              EXPECT_EQ(t->measure(12)->ticks().denominator(), 8) << w;
          } },
        { "staff 2 hidden, staff 1 stemless", LongScore(), [](MeasureProperties* d) {
              setFlag(d, 1, 1, false);
              setFlag(d, 0, 2, true);
          },
          true, [](MeasurePropertiesTest* t, const char* w) {
              EXPECT_FALSE(t->measure(12)->visible(1)) << w;
              EXPECT_TRUE(t->measure(12)->visible(0)) << w;
              EXPECT_TRUE(t->measure(12)->stemless(0)) << w;
              EXPECT_FALSE(t->measure(12)->stemless(1)) << w;
              // laid out: staff 1's chords lost their stems, measure 13 kept them
              EXPECT_EQ(t->chord(12, 0, 0)->stem(), nullptr) << w;
              EXPECT_NE(t->chord(13, 0, 0)->stem(), nullptr) << w;
          } },
        { "numbering, rests and stretch", LongScore(), [](MeasureProperties* d) {
              d->irregular->setChecked(true);
              d->breakMultiMeasureRest->setChecked(true);
              d->layoutStretch->setValue(1.5);
              d->measureNumberMode->setCurrentIndex(2);
              d->measureNumberOffset->setValue(-1);
          },
          true, [](MeasurePropertiesTest* t, const char* w) {
              Measure* m = t->measure(12);
              EXPECT_TRUE(m->irregular()) << w;
              EXPECT_TRUE(m->breakMultiMeasureRest()) << w;
              EXPECT_DOUBLE_EQ(m->userStretch(), 1.5) << w;
              EXPECT_EQ(m->measureNumberMode(), 2) << w;
              EXPECT_EQ(m->noOffset(), -1) << w;
              // not counted and one less: the next measure is 12 - 1 + 1 - 1
              EXPECT_EQ(t->measure(13)->no(), 10) << w;
          } },
        { "nothing touched", LongScore(), [](MeasureProperties*) {}, false,
          [](MeasurePropertiesTest* t, const char* w) { EXPECT_EQ(t->measure(12)->ticks(), Fraction(4, 4)) << w; } },
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a score and a file of its own. As n is raised here, the first case opens
        // apply0.cvcx and is written again below as apply1-back.cvcx.
        ASSERT_TRUE(open(c.spec, QString("apply%1.cvcx").arg(n++)));
        const QByteArray before = writtenScore(score);
        const int done = score->undoStack()->doneCount();
        QStringList first;
        ASSERT_TRUE(runDialog(12, [&](MeasureProperties* d) {
            c.edit(d);
            press(d, QDialogButtonBox::Apply);
            EXPECT_TRUE(d->isVisible()) << c.what;
            // Read while the dialog is up: the applied commands sit in the macro that is still
            // open, and the later presses are measured against this list.
            first = openCommands();
            c.check(this, c.what);
            // a second Apply finds nothing to change
            press(d, QDialogButtonBox::Apply);
            EXPECT_EQ(openCommands(), first) << c.what;
            // OK applies as well, but after Apply nothing is left to change, so it only closes the
            // dialog.
            press(d, QDialogButtonBox::Ok);
            EXPECT_FALSE(d->isVisible()) << c.what;
            EXPECT_EQ(openCommands(), first) << c.what;
        }));
        c.check(this, c.what);
        if (QString(c.what) == "staff 2 hidden, staff 1 stemless") {
            // One command for each of the two staves edited. The count matches whole names, so
            // these do not show up under ChangeProperty.
            EXPECT_EQ(first.count("ChangeMStaffProperties"), 2) << c.what;
            // and the layout's removal of the stems, nothing else
            EXPECT_EQ(first.count("ChangeProperty"), 0) << c.what;
        }
        // An untouched or equal setting must leave no empty undo step behind, and there is then
        // nothing to undo.
        if (!c.changed) {
            EXPECT_EQ(score->undoStack()->doneCount(), done) << c.what;
            EXPECT_EQ(writtenScore(score), before) << c.what;
            continue;
        }
        EXPECT_EQ(score->undoStack()->doneCount(), done + 1) << c.what;
        MasterScore* back = reopen(QString("apply%1-back.cvcx").arg(n));
        ASSERT_NE(back, nullptr);
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before) << c.what << ": one undo gives the score back";
    }
}

// Apply, the next measure, Apply, then Cancel: both measures changed, one
// undo step for both.
TEST_F(MeasurePropertiesTest, ApplyOnTwoMeasuresThenCancelIsOneStep)
{
    ASSERT_TRUE(open(LongScore()));
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(20, [&](MeasureProperties* d) {
        d->layoutStretch->setValue(2.0);
        press(d, QDialogButtonBox::Apply);
        d->nextButton->click();
        EXPECT_EQ(d->measure(), measure(21));
        // The dialog shows measure 21's own stretch, not the 2.0 just applied to measure 20.
        EXPECT_DOUBLE_EQ(d->layoutStretch->value(), 1.0);
        d->measureNumberMode->setCurrentIndex(1);
        press(d, QDialogButtonBox::Apply);
        // Cancel does not take back what was already applied.
        press(d, QDialogButtonBox::Cancel);
    }));
    EXPECT_DOUBLE_EQ(measure(20)->userStretch(), 2.0);
    // The values not edited show that neither Apply wrote to the other measure.
    EXPECT_EQ(measure(20)->measureNumberMode(), 0);
    EXPECT_DOUBLE_EQ(measure(21)->userStretch(), 1.0);
    EXPECT_EQ(measure(21)->measureNumberMode(), 1);
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    view->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), before);
    EXPECT_DOUBLE_EQ(measure(20)->userStretch(), 1.0);
    EXPECT_EQ(measure(21)->measureNumberMode(), 0);
}

// A measure whose length has a denominator the list lacks keeps it when
// the dialog is accepted untouched.
TEST_F(MeasurePropertiesTest, AnOddDenominatorIsShownAndKept)
{
    ASSERT_TRUE(open(LongScore()));
    score->startCmd();
    measure(12)->adjustToLen(Fraction(7, 12), true);
    score->endCmd();
    ASSERT_EQ(measure(12)->ticks(), Fraction(7, 12));
    // Eleven whole measures and 7/12 make 139/12; accepting the dialog untouched must not move
    // this.
    const Fraction next = measure(13)->tick();
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(12, [&](MeasureProperties* d) {
        EXPECT_EQ(d->actualZ->value(), 7);
        EXPECT_EQ(d->actualN->currentText(), "12");
        EXPECT_EQ(d->len(), Fraction(7, 12));
        // the next measure shows the list without it
        d->nextButton->click();
        // Seven is the number of standard entries: the 12 is in the list only while a measure that
        // needs it is shown.
        EXPECT_EQ(d->actualN->count(), 7);
        EXPECT_EQ(d->actualN->currentText(), "4");
        d->previousButton->click();
        EXPECT_EQ(d->actualN->currentText(), "12");
        press(d, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(measure(12)->ticks(), Fraction(7, 12));
    EXPECT_EQ(measure(13)->tick(), next);
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(writtenScore(score), before);
    // and chosen from the list it is a power of two again
    ASSERT_TRUE(runDialog(12, [&](MeasureProperties* d) {
        // The 8 is one of the standard entries, so this replaces the odd length by 7/8.
        setLength(d, 7, "8");
        press(d, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(measure(12)->ticks(), Fraction(7, 8));
}

// With the timeline shown, Apply redraws its whole grid before the command ends.
TEST_F(MeasurePropertiesTest, ApplyRedrawsTheTimeline)
{
    ASSERT_TRUE(open(LongScore()));
    QAction* toggle = getAction("toggle-timeline");
    // setChecked() does not trigger the action, so the command is run by hand in the next line.
    toggle->setChecked(true);
    window->cmd(toggle);
    window->timelineDock()->resize(800, 300);
    QApplication::processEvents();
    Timeline* timeline = window->timeline();
    ASSERT_NE(timeline, nullptr);
    ASSERT_TRUE(timeline->isVisible());
    // Collects the measure cells from the scene at each call, because pointers kept from before a
    // redraw may no longer be valid.
    auto cellsOf = [&]() {
        std::vector<QGraphicsItem*> cells;
        for (QGraphicsItem* i : timeline->scene()->items()) {
            if (Timeline::itemKind(i) == Timeline::TYPE_MEASURE) {
                cells.push_back(i);
            }
        }
        return cells;
    };
    ASSERT_TRUE(runDialog(30, [&](MeasureProperties* d) {
        for (QGraphicsItem* i : cellsOf()) {
            // Marks the cells that exist before Apply. A newly made item has no data under this
            // key and reads as false, so a mark found later means the old cell was kept.
            i->setData(1000, true);
        }
        d->irregular->setChecked(true);
        press(d, QDialogButtonBox::Apply);
        // Looked up inside the step, before the dialog closes, so a redraw that came only with the
        // end of the command would be too late.
        const std::vector<QGraphicsItem*> cells = cellsOf();
        // Without cells the loop below would pass without checking anything.
        EXPECT_FALSE(cells.empty());
        for (QGraphicsItem* i : cells) {
            EXPECT_FALSE(i->data(1000).toBool()) << "a cell not drawn anew";
        }
    }));
}

}  // namespace tst_measureproperties

// The debugger's views of chords, rests, notes, stems, accidentals, beams,
// tuplets, tremolos, articulations, texts, dynamics, chord symbols and
// lyrics, each made alone and given elements of a small laid-out score:
// the values they show, their jumps, and the chord view's edits as
// undoable commands.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "notes/accidental.h"
#include "core/align.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "debugger/accidentalview.h"
#include "debugger/articulationview.h"
#include "debugger/beamview.h"
#include "debugger/chorddebug.h"
#include "debugger/debugger.h"
#include "debugger/debugforms.h"
#include "debugger/dynamicview.h"
#include "debugger/harmonyview.h"
#include "debugger/lyricsview.h"
#include "debugger/restview.h"
#include "debugger/shownotewidget.h"
#include "debugger/stemview.h"
#include "debugger/textview.h"
#include "debugger/tremoloview.h"
#include "debugger/tupletview.h"
#include "marks/dynamic.h"
#include "text/fingering.h"
#include "text/harmony.h"
#include "notes/hook.h"
#include "notes/ledgerline.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/noteevent.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "notes/stem.h"
#include "style/style.h"
#include "symbols/sym.h"
#include "text/textbase.h"
#include "text/textstyle.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "chooseentry.h"
#include "debuggerscores.h"
#include "debuggerviewtest.h"

namespace tst_debuggerchordviews {

using namespace Cv;
using namespace CvTest;

// Adds a second score to the base fixture, with lookups that name an element by measure and
// position, helpers that click as a user does, and helpers that turn lists into comparable text. A
// test looks an element up, passes it to a view with setElement, then reads the view's fields by
// object name or clicks and reads the target from a QSignalSpy. GoogleTest builds a new fixture
// for each test, so each one loads its own score and a flag set on a chord does not reach the next
// test.
class DebuggerChordViews : public DebuggerViews
{
protected:
    // Loaded on first use and then kept, so repeated lookups in a test return the same elements.
    // The tests depend on this when they compare pointers from separate calls, such as
    // beamed->beam() and partner->beam().
    MasterScore* chords()
    {
        if (!_chords) {
            _chords = load(chordsScoreXml(), "chords.cvcx");
        }
        return _chords;
    }
    // The i-th chord or rest (from 0) of measure n in the first voice; grace chords are not counted.
    ChordRest* cr(int n, int i)
    {
        // Counts only segments with an element on track 0; a segment used by other voices alone is
        // passed over. With i = 4 the first four hits raise k from 0 to 4 and the fifth is
        // returned.
        int k = 0;
        for (Segment* s = measure(chords(), n)->first(SegmentType::ChordRest); s;
             s = s->next(SegmentType::ChordRest)) {
            if (Element* e = s->element(0)) {
                if (k++ == i) {
                    return static_cast<ChordRest*>(e);
                }
            }
        }
        // Reached when the measure has i or fewer chords and rests in the first voice. chord() and
        // rest() report that null as a test failure. The measure itself has to exist, as its
        // pointer is used unchecked.
        return nullptr;
    }
    Chord* chord(int n, int i)
    {
        ChordRest* c = cr(n, i);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros can only be used in
        // functions that return void. A wrong position is therefore recorded with its measure and
        // index, and the pointer is still returned to the caller.
        EXPECT_TRUE(c && c->type() == ElementType::CHORD) << n << " " << i;
        return static_cast<Chord*>(c);
    }
    Rest* rest(int n, int i)
    {
        // Same contract as chord(): a chord at this position, or nothing, is recorded as a failure
        // and the cast pointer still goes back.
        ChordRest* c = cr(n, i);
        EXPECT_TRUE(c && c->type() == ElementType::REST) << n << " " << i;
        return static_cast<Rest*>(c);
    }
    // The chord symbols of measure 3, in order.
    std::vector<Harmony*> harmonies()
    {
        // Walks segments of every type, as an annotation need not sit on a chord segment. The
        // order is that of the segments, then of each segment's annotations; the chord symbol test
        // relies on it to take the plain symbol as h[0] and the one with a bass note as h[1].
        std::vector<Harmony*> h;
        for (Segment* s = measure(chords(), 3)->first(); s; s = s->next()) {
            for (Element* a : s->annotations()) {
                if (a->type() == ElementType::HARMONY) {
                    h.push_back(static_cast<Harmony*>(a));
                }
            }
        }
        return h;
    }
    // Returns the first match in segment order, or null if measure n has no annotation of that
    // type, so callers check the result before they read from it.
    Element* annotationOf(int n, ElementType t)
    {
        for (Segment* s = measure(chords(), n)->first(); s; s = s->next()) {
            for (Element* a : s->annotations()) {
                if (a->type() == t) {
                    return a;
                }
            }
        }
        return nullptr;
    }
    // Clicks an entry of a list as a user does.
    static void click(QListWidget* list, int row)
    {
        // Scrolling comes first because visualItemRect is in viewport coordinates: the rectangle
        // of a row scrolled out of sight lies outside the viewport and the click would miss it.
        // The click goes to the viewport, which is the widget that receives an item view's mouse
        // events.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // The item's rectangle spans its whole row, so it gives the height only and the column's place
    // comes from the header. A column that starts at 100 and is 60 wide is clicked at x = 130.
    // sectionViewportPosition already takes horizontal scrolling into account.
    static void click(QTreeWidget* tree, int row, int column)
    {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        tree->scrollToItem(item);
        const QRect r = tree->visualItemRect(item);
        const int x = tree->header()->sectionViewportPosition(column) + tree->header()->sectionSize(column) / 2;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
    }
    // A check box stretched by its grid takes clicks on its indicator and text only.
    static void click(QCheckBox* box)
    {
        // Half the height serves for x as well, which lands on the indicator at the left end. A
        // box 20 high and 300 wide is clicked at (10, 10), where the centre at (150, 10) could be
        // empty space.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
    static void click(QWidget* view, const char* button)
    {
        QTest::mouseClick(field<QPushButton>(view, button), Qt::LeftButton);
    }
    static QStringList entries(QListWidget* list)
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i) {
            t.append(list->item(i)->text());
        }
        return t;
    }
    // Writes each pointer as lower-case hexadecimal without prefix or padding, so 0x7f10 becomes
    // "7f10". The tests compare this with the entries of the views' lists, so the two formats have
    // to stay the same. The container must hold pointers.
    template<class Container>
    static QStringList addresses(const Container& elements)
    {
        QStringList t;
        for (const auto* e : elements) {
            t.append(QString::number(quintptr(e), 16));
        }
        return t;
    }

    // Borrowed: load() puts the score in the base fixture's held vector, which owns it until the
    // fixture is destroyed.
    MasterScore* _chords = nullptr;
};

// ---------------------------------------------------------------------------
// chords and rests
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, ChordAndRestViewsShowDurationsBeamsAndDots)
{
    Chord* beamed = chord(1, 4);
    Chord* doubleDotted = chord(2, 1);
    Rest* dottedRest = rest(3, 1);
    // These checks pin what the table below takes for granted about the score. If the score's text
    // is changed, the test stops here with the reason instead of failing row by row.
    ASSERT_NE(beamed->beamPointer(), nullptr);
    ASSERT_EQ(dottedRest->durationType().dots(), 1);
    ASSERT_EQ(dottedRest->beamMode(), Beam::Mode::NONE) << "rests start unbeamed";

    struct Case {
        const char* name;
        ChordRest* shown;
        // The rows share two elements, so each row that changes one has to put it back. Without
        // restore, the row "own value" would still meet the cross-measure state of the two rows
        // before it.
        std::function<void()> prepare, restore;
        bool beam;
        QString durationType;
        int dots;
        QString beamMode;
    };
    // The lambda in the table captures this by reference, so it has to live as long as the rows
    // are run.
    TDuration dottedHalf(TDuration::DurationType::V_HALF);
    dottedHalf.setDots(1);
    // The double-dotted half shows which value the view takes. As the first part of a value across
    // a bar line it shows the cross-measure duration, 1 dot; as the second part 0 dots; otherwise
    // its own 2. Resetting the flag to NONE is enough to restore it, although the cross-measure
    // duration stays set. A beam mode without an entry in the combo box is expected to leave the
    // box blank.
    const Case cases[] = {
        { "beamed chord", beamed, [] {}, [] {}, true, "eighth", 0, "auto" },
        { "beamed chord in a stemless measure", beamed, [&] { beamed->measure()->setStaffStemless(0, true); },
          [&] { beamed->measure()->setStaffStemless(0, false); }, false, "eighth", 0, "auto" },
        { "first part of a value across a bar line", doubleDotted,
          [&] {
              doubleDotted->setCrossMeasure(CrossMeasure::FIRST);
              doubleDotted->setCrossMeasureDurationType(dottedHalf);
          },
          [&] { doubleDotted->setCrossMeasure(CrossMeasure::NONE); }, false, "half", 1, "auto" },
        { "second part", doubleDotted, [&] { doubleDotted->setCrossMeasure(CrossMeasure::SECOND); },
          [&] { doubleDotted->setCrossMeasure(CrossMeasure::NONE); }, false, "half", 0, "auto" },
        { "own value", doubleDotted, [] {}, [] {}, false, "half", 2, "auto" },
        { "beam mode begin 1/64", doubleDotted, [&] { doubleDotted->setBeamMode(Beam::Mode::BEGIN64); },
          [&] { doubleDotted->setBeamMode(Beam::Mode::AUTO); }, false, "half", 2, "begin 1/64" },
        { "invalid beam mode", doubleDotted, [&] { doubleDotted->setBeamMode(Beam::Mode::INVALID); },
          [&] { doubleDotted->setBeamMode(Beam::Mode::AUTO); }, false, "half", 2, "" },
        { "rest", dottedRest, [] {}, [] {}, false, "quarter", 1, "no beam" },
        { "rest as the second part", dottedRest, [&] { dottedRest->setCrossMeasure(CrossMeasure::SECOND); },
          [&] { dottedRest->setCrossMeasure(CrossMeasure::NONE); }, false, "quarter", 0, "no beam" },
        { "rest with beam mode begin 1/64", dottedRest, [&] { dottedRest->setBeamMode(Beam::Mode::BEGIN64); },
          [&] { dottedRest->setBeamMode(Beam::Mode::NONE); }, false, "quarter", 1, "begin 1/64" },
        { "rest with an invalid beam mode", dottedRest, [&] { dottedRest->setBeamMode(Beam::Mode::INVALID); },
          [&] { dottedRest->setBeamMode(Beam::Mode::NONE); }, false, "quarter", 1, "" },
    };
    // One view of each kind serves all its rows, so a value left over from the row before would be
    // caught, such as a beam button that stays enabled after the first row.
    ChordDebug chordView;
    RestView restView;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change has to come before setElement, since the view reads the element's values when
        // it is given the element.
        c.prepare();
        // The cast gives both branches of the conditional a common type; ChordDebug* and RestView*
        // alone have none that the language would pick.
        ShowElementBase* view = c.shown->type() == ElementType::CHORD ? static_cast<ShowElementBase*>(&chordView) : &restView;
        view->setElement(c.shown);
        EXPECT_EQ(enabled(view, "beamButton"), c.beam);
        EXPECT_EQ(text(view, "durationType"), c.durationType);
        EXPECT_EQ(spin(view, "dots"), c.dots);
        EXPECT_EQ(field<QComboBox>(view, "beamMode")->currentText(), c.beamMode);
        EXPECT_EQ(text(view, "tick"), c.shown->tick().print());
        EXPECT_EQ(text(view, "ticks"), c.shown->actualTicks().print());
        EXPECT_EQ(text(view, "duration"), c.shown->ticks().print());
        if (view == &restView) {
            // the dots the rest shows, one button each
            for (int i = 1; i <= 4; ++i) {
                // Held in a local so that the pointer from constData() stays valid for both the
                // lookup and the failure message. With c.dots at 1, dot1 must be enabled and dot2
                // to dot4 disabled; with 0, all four must be disabled.
                const QByteArray name = "dot" + QByteArray::number(i);
                EXPECT_EQ(enabled(view, name.constData()), i <= c.dots) << name.constData();
            }
        }
        c.restore();
    }
}

TEST_F(DebuggerChordViews, RestViewShowsTheWidthOfAMultiMeasureRestOnly)
{
    MasterScore* rests = load(restsScoreXml(), "rests.cvcx");
    // The multi-measure rest is a measure of its own, reached from the measure it stands for. The
    // same place in the score thus gives two rests: the wide one in mm and the ordinary one in
    // measure 2.
    Measure* mm = measure(rests, 2)->mmRest();
    ASSERT_NE(mm, nullptr);
    auto mmRest = static_cast<Rest*>(mm->first(SegmentType::ChordRest)->element(0));
    auto plain = static_cast<Rest*>(measure(rests, 2)->first(SegmentType::ChordRest)->element(0));
    // Makes sure the width is clearly not zero, so that the 0.0 expected for the plain rest
    // further down proves a reset of the field.
    ASSERT_GT(mmRest->mmWidth(), 1.0);
    RestView view;
    view.setElement(mmRest);
    // A QDoubleSpinBox rounds to two decimals by default, so the shown value can differ from the
    // real one by up to 0.005. A width of 12.346 would read 12.35.
    EXPECT_NEAR(dspin(&view, "mmWidth"), mmRest->mmWidth(), 0.005);
    EXPECT_EQ(dspin(&view, "yoffset"), 0.0);
    // Given to the same view on purpose: the width of the rest shown before has to go back to
    // zero.
    view.setElement(plain);
    EXPECT_EQ(dspin(&view, "mmWidth"), 0.0);
    EXPECT_EQ(dspin(&view, "yoffset"), 0.0);
    EXPECT_EQ(spin(&view, "sym"), int(plain->sym()));
    EXPECT_TRUE(field<QListWidget>(&view, "attributes")->count() == 0);
}

TEST_F(DebuggerChordViews, JumpButtonsEmitWhatExistsAndNullWhenItHasGone)
{
    Chord* beamed = chord(1, 4);
    Chord* triplet = chord(1, 0);
    Chord* marked = chord(3, 0);
    Chord* plainQuarter = chord(1, 3);
    ASSERT_NE(marked->tremolo(), nullptr);
    ASSERT_NE(plainQuarter->stem(), nullptr);

    struct Case {
        Chord* chord;
        const char* button;
        Element* target;   // null: the button is disabled
    };
    // The targets are read from the score before any view exists, so the expected pointers do not
    // depend on the code under test. A chord on a beam has no hook, and neither has a quarter;
    // chord 0 of measure 2 supplies the hook that does exist.
    const Case cases[] = {
        { beamed, "beamButton", beamed->beam() },
        { beamed, "tupletButton", nullptr },
        { triplet, "tupletButton", triplet->tuplet() },
        { beamed, "stemButton", beamed->stem() },
        { beamed, "hookButton", nullptr },
        { plainQuarter, "hookButton", nullptr },
        { chord(2, 0), "hookButton", chord(2, 0)->hook() },
        { marked, "tremoloButton", marked->tremolo() },
        { marked, "arpeggioButton", nullptr },
        { marked, "stemSlashButton", nullptr },
    };
    ChordDebug view;
    view.show();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        view.setElement(c.chord);
        EXPECT_EQ(enabled(&view, c.button), c.target != nullptr);
        // Clicked even when the button is expected to be disabled. Qt drops mouse clicks on a
        // disabled widget, so the count of 0 below checks that such a button really leads nowhere.
        click(&view, c.button);
        if (c.target) {
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spyTarget(spy), c.target);
        } else {
            EXPECT_EQ(spy.count(), 0);
        }
        // Clears the signal of this row, so that the next row's count of exactly 1 can only come
        // from its own click.
        spy.clear();
    }

    // the beam goes after the view was filled: the jump has no target
    view.setElement(beamed);
    // The button was enabled when the view was filled, and no new setElement updates it, so it
    // still takes the click. The signal has to carry null, which means the beam is looked up at
    // the moment of the click; a pointer remembered from setElement would give the old beam.
    beamed->measure()->setStaffStemless(0, true);
    click(&view, "beamButton");
    beamed->measure()->setStaffStemless(0, false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), nullptr);
    spy.clear();

    // a chord line is the chord's one attached element
    view.setElement(marked);
    // Lets the pending layout and paint events run, so that the list has its final geometry before
    // a click is aimed at one of its rows.
    QCoreApplication::processEvents();
    QListWidget* elements = field<QListWidget>(&view, "elements");
    ASSERT_EQ(elements->count(), 1);
    ASSERT_EQ(marked->el().size(), 1u);
    ASSERT_EQ(marked->el().front()->type(), ElementType::CHORD_LINE);
    click(elements, 0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), marked->el().front());

    RestView restView;
    restView.show();
    QSignalSpy restSpy(&restView, &ShowElementBase::elementChanged);
    Rest* dotted = rest(3, 1);
    restView.setElement(dotted);
    EXPECT_FALSE(enabled(&restView, "beamButton"));
    EXPECT_FALSE(enabled(&restView, "tupletButton"));
    // The test holds no pointer to the rest's dot, so the target is identified by its type and by
    // its parent, which must be this very rest.
    click(&restView, "dot1");
    ASSERT_EQ(restSpy.count(), 1);
    EXPECT_EQ(spyTarget(restSpy)->type(), ElementType::NOTE_DOT);
    EXPECT_EQ(spyTarget(restSpy)->parent(), dotted);
}

// ---------------------------------------------------------------------------
// the chord's edits
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, ShowingChordsChangesNothing)
{
    MasterScore* s = chords();
    Chord* up = chord(1, 3);
    Chord* down = chord(1, 4);
    // The two flags have to differ, or the box would never change state while the view is
    // refilled. It is that change which could set off the box's own edit of the chord.
    ASSERT_NE(up->up(), down->up()) << "two chords of different flags";
    // The saved text is kept beside the number of undo steps because it also reveals a change made
    // to the score without an undo command.
    const QByteArray before = savedText(s);
    const int steps = s->undoStack()->count();
    ChordDebug view;
    view.show();
    // Alternating the chords flips the Up box on every step after the first, in both directions.
    // An edit triggered by filling the view would turn a stem, add an undo step or alter the saved
    // text, and each of these is checked below.
    for (Chord* c : { up, down, up, down }) {
        view.setElement(c);
        EXPECT_EQ(checked(&view, "upFlag"), c->up());
    }
    EXPECT_TRUE(up->up());
    EXPECT_EQ(s->undoStack()->count(), steps);
    EXPECT_EQ(savedText(s), before);
}

TEST_F(DebuggerChordViews, ChordEditsAreOneUndoStepEach)
{
    MasterScore* s = chords();
    Chord* quarter = chord(1, 3);
    Chord* beamed = chord(1, 4);
    Chord* partner = chord(1, 5);
    ASSERT_EQ(beamed->beam(), partner->beam());
    ASSERT_TRUE(quarter->up());

    // Declared before the table, because one of the check lambdas captures it to read the view
    // after the command.
    ChordDebug view;
    view.show();
    struct Case {
        const char* name;
        Chord* chord;
        std::function<void(ChordDebug&)> act;
        // False for a row that chooses the entry already shown: that must not open a command, so
        // neither the number of steps nor the saved text may move.
        bool step;
        std::function<void()> check;     // after the command
        std::function<void()> undone;    // after undo
    };
    // The numbers given to chooseEntry are positions in the combo boxes. The checks tie them to
    // values: for the beam mode 0 is AUTO and 4 is NONE, for the stem direction 0 is AUTO and 2 is
    // DOWN. A reordered box breaks these rows.
    const Case cases[] = {
        { "toggling Up", quarter,
          [](ChordDebug& v) { click(field<QCheckBox>(&v, "upFlag")); }, true,
          [&] { EXPECT_FALSE(quarter->up()); }, [&] { EXPECT_TRUE(quarter->up()); } },
        { "beam mode no beam", beamed, [](ChordDebug& v) { chooseEntry(field<QComboBox>(&v, "beamMode"), 4); }, true,
          [&] {
              EXPECT_EQ(beamed->beamMode(), Beam::Mode::NONE);
              EXPECT_EQ(beamed->beam(), nullptr) << "laid out at the command's end";
              // The chord is an eighth, so once it has left its beam the layout has to give it a
              // hook.
              EXPECT_NE(beamed->hook(), nullptr);
          },
          [&] {
              EXPECT_EQ(beamed->beamMode(), Beam::Mode::AUTO);
              EXPECT_NE(beamed->beam(), nullptr);
              // Compared with the partner's beam and not with a pointer saved earlier, so the
              // check holds whether the layout reuses the beam object or makes a new one.
              EXPECT_EQ(beamed->beam(), partner->beam());
          } },
        { "beam mode already shown", beamed, [](ChordDebug& v) { chooseEntry(field<QComboBox>(&v, "beamMode"), 0); },
          false, [&] { EXPECT_EQ(beamed->beamMode(), Beam::Mode::AUTO); }, [] {} },
        { "stem direction down", quarter,
          [](ChordDebug& v) { chooseEntry(field<QComboBox>(&v, "stemDirection"), 2); }, true,
          [&] {
              EXPECT_EQ(quarter->stemDirection(), Direction::DOWN);
              EXPECT_FALSE(quarter->up()) << "laid out at the command's end";
              // On the page y grows downwards, so a stem that hangs from the note starts no higher
              // than about the note itself. The 1.0 leaves room for the small offset at which the
              // stem is attached.
              EXPECT_GT(quarter->stem()->pagePos().y(), quarter->upNote()->pagePos().y() - 1.0)
                  << "the stem hangs from the chord";
              EXPECT_FALSE(checked(&view, "upFlag")) << "the view shows the chord as the command laid it out";
          },
          [&] {
              EXPECT_EQ(quarter->stemDirection(), Direction::AUTO);
              EXPECT_TRUE(quarter->up());
          } },
        { "stem direction already shown", quarter,
          [](ChordDebug& v) { chooseEntry(field<QComboBox>(&v, "stemDirection"), 0); }, false,
          [&] { EXPECT_EQ(quarter->stemDirection(), Direction::AUTO); }, [] {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for every row, since the rows run one after another on the same score and each
        // is measured against the state it starts from.
        const QByteArray before = savedText(s);
        const int steps = s->undoStack()->doneCount();
        // Also needed when the chord is the same as in the row before: the undo at the end of that
        // row changed the chord, and the view has to show its present state before the next edit.
        view.setElement(c.chord);
        c.act(view);
        EXPECT_FALSE(s->undoStack()->active()) << "the command is closed";
        c.check();
        if (!c.step) {
            EXPECT_EQ(s->undoStack()->doneCount(), steps);
            EXPECT_EQ(savedText(s), before);
            // Without a step of its own there is nothing to take back; an undo here would act on
            // something the row did not do.
            continue;
        }
        ASSERT_EQ(s->undoStack()->doneCount(), steps + 1);
        s->undoRedo(true, nullptr);
        c.undone();
        // The whole saved score has to match again, so an undo that restores the chord but leaves
        // another trace in the file is caught too.
        EXPECT_EQ(savedText(s), before);
    }
}

// ---------------------------------------------------------------------------
// notes, stems and accidentals
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, NoteStemAndAccidentalViewsShowTheirValues)
{
    // In this test the local name held hides the fixture's vector of scores. The member is still
    // what load() fills when chord() first needs the score.
    Note* held = chord(2, 1)->upNote();
    Note* plain = chord(1, 4)->upNote();
    ASSERT_EQ(held->dots().size(), 2u);
    ASSERT_NE(held->accidental(), nullptr);
    ASSERT_EQ(held->accidental()->role(), AccidentalRole::USER);

    ShowNoteWidget view;
    view.setElement(held);
    const std::pair<const char*, bool> dots[] = { { "dot1", true }, { "dot2", true }, { "dot3", false },
                                                  { "dot4", false } };
    for (const auto& d : dots) {
        EXPECT_EQ(enabled(&view, d.first), d.second) << d.first;
    }
    EXPECT_EQ(spin(&view, "pitch"), 66);
    EXPECT_EQ(spin(&view, "tpc1"), held->tpc1());
    EXPECT_EQ(spin(&view, "line"), held->line());

    // Follows a note with two dots and an accidental in the same view, so the buttons enabled for
    // that note have to be disabled again.
    view.setElement(plain);
    EXPECT_EQ(text(&view, "string"), "invalid");
    EXPECT_EQ(text(&view, "fret"), "invalid");
    EXPECT_FALSE(enabled(&view, "dot1"));
    EXPECT_FALSE(enabled(&view, "accidental"));
    EXPECT_EQ(entries(field<QListWidget>(&view, "noteEvents")), QStringList { "0 0 1000" });

    // A clone, so that the impossible tpc never enters the score. keep() hands it to the fixture,
    // which deletes it in TearDown: after the view of this test has gone out of scope, and before
    // the scores are released.
    Note* noTpc = keep(plain->clone());
    noTpc->setParent(nullptr);
    // A QSpinBox starts at 0 unless told otherwise and setValue clamps to its range, so -1 is
    // expected to read 0.
    noTpc->setTpc1(-1);
    view.setElement(noTpc);
    EXPECT_EQ(spin(&view, "tpc1"), 0) << "clamped";

    Stem* stem = plain->chord()->stem();
    StemView stemView;
    stemView.setElement(stem);
    EXPECT_NEAR(dspin(&stemView, "len"), stem->len(), 0.005);
    // Rules out a length of zero, for which the comparison above would pass even if the field had
    // never been filled.
    EXPECT_GT(stem->len(), 1.0);
    EXPECT_EQ(dspin(&stemView, "userLen"), stem->userLen());

    auto automatic = keep(new Accidental(chords()));
    automatic->setSmall(true);
    AccidentalView accView;
    // Going from the automatic accidental to the user's and back moves the radio buttons in both
    // directions. The third round shows that the first button is set again and not merely left as
    // it was.
    for (Accidental* a : { automatic, held->accidental(), automatic }) {
        accView.setElement(a);
        const bool user = a->role() == AccidentalRole::USER;
        EXPECT_EQ(field<QRadioButton>(&accView, "accUser")->isChecked(), user);
        EXPECT_EQ(field<QRadioButton>(&accView, "accAuto")->isChecked(), !user);
        EXPECT_EQ(checked(&accView, "small"), a->small());
        EXPECT_FALSE(checked(&accView, "hasBracket"));
    }
}

// The Hidden box shows the note's hidden flag; a click toggles the box
// alone: the note keeps its flag and the score is as it was.
TEST_F(DebuggerChordViews, NoteHiddenBoxShowsTheFlagAndAClickChangesOnlyTheBox)
{
    Note* n = chord(1, 4)->upNote();
    MasterScore* s = chords();
    const QByteArray before = savedText(s);
    const int steps = s->undoStack()->doneCount();
    ShowNoteWidget view;
    view.show();
    QCheckBox* hidden = field<QCheckBox>(&view, "hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->text(), "Hidden");
    // The false, true, false order makes the box follow the flag both ways. The last pass clears
    // the flag again, so the note ends unhidden when the saved text is compared.
    for (bool flag : { false, true, false }) {
        SCOPED_TRACE(flag);
        n->setHidden(flag);
        view.setElement(n);
        EXPECT_EQ(hidden->isChecked(), flag);
        click(hidden);
        EXPECT_EQ(hidden->isChecked(), !flag);
        EXPECT_EQ(n->hidden(), flag);
        // shown again, the box follows the note
        view.setElement(n);
        // The note is the one already shown, and the click left the box opposite to its flag. The
        // view therefore has to refill itself even when it is given the same element again.
        EXPECT_EQ(hidden->isChecked(), flag);
    }
    EXPECT_EQ(s->undoStack()->doneCount(), steps);
    EXPECT_EQ(savedText(s), before);
}

// ---------------------------------------------------------------------------
// jump lists
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, ChordListsItsPartsInOrderAndJumpsToEach)
{
    Chord* c = chord(1, 3);
    ASSERT_EQ(c->notes().size(), 2u);
    ASSERT_NE(c->ledgerLines(), nullptr);
    ASSERT_EQ(c->graceNotes().size(), 1u);
    ASSERT_EQ(c->lyrics().size(), 2u);
    ASSERT_EQ(c->articulations().size(), 1u);
    // The chord keeps its ledger lines as a linked list, so they are gathered into a vector to be
    // compared in order like the other parts.
    std::vector<Element*> ledgerLines;
    for (LedgerLine* l = c->ledgerLines(); l; l = l->next()) {
        ledgerLines.push_back(l);
    }

    ChordDebug view;
    view.show();
    view.setElement(c);
    QCoreApplication::processEvents();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    struct Case {
        const char* list;
        std::vector<Element*> shown;
    };
    // Each list must hold the chord's own container in the same order, as the row number of a
    // click is used as the index of the expected target. The last two rows are empty, so for them
    // only the emptiness is checked and the click loop does not run.
    const Case cases[] = {
        { "notes", { c->notes().begin(), c->notes().end() } },
        { "helplineList", ledgerLines },
        { "graceChords1", { c->graceNotes().begin(), c->graceNotes().end() } },
        { "lyrics", { c->lyrics().begin(), c->lyrics().end() } },
        { "attributes", { c->articulations().begin(), c->articulations().end() } },
        { "graceChords2", {} },
        { "elements", {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.list);
        QListWidget* list = field<QListWidget>(&view, k.list);
        EXPECT_EQ(entries(list), addresses(k.shown));
        for (int i = 0; i < list->count(); ++i) {
            // The jump signal reaches nothing but the spy here, so the view goes on showing this
            // chord and the remaining rows and lists stay valid.
            click(list, i);
            ASSERT_EQ(spy.count(), 1) << i;
            EXPECT_EQ(spyTarget(spy), k.shown[size_t(i)]) << i;
            spy.clear();
        }
    }
}

TEST_F(DebuggerChordViews, NoteJumpsToItsAccidentalTiesDotsAndElements)
{
    // A note tied on both sides, with two dots, an accidental and a fingering, so that one element
    // can exercise all the jumps below.
    Note* n = chord(2, 1)->upNote();
    ASSERT_NE(n->tieFor(), nullptr);
    ASSERT_NE(n->tieBack(), nullptr);
    ASSERT_EQ(n->el().size(), 1u);
    ASSERT_EQ(n->el().front()->type(), ElementType::FINGERING);

    ShowNoteWidget view;
    view.show();
    view.setElement(n);
    QCoreApplication::processEvents();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    const std::pair<const char*, Element*> jumps[] = {
        { "accidental", n->accidental() }, { "tieFor", n->tieFor() }, { "tieBack", n->tieBack() },
        { "dot1", n->dots()[0] },          { "dot2", n->dots()[1] },
    };
    for (const auto& j : jumps) {
        click(&view, j.first);
        ASSERT_EQ(spy.count(), 1) << j.first;
        EXPECT_EQ(spyTarget(spy), j.second) << j.first;
        spy.clear();
    }
    QListWidget* fingering = field<QListWidget>(&view, "fingering");
    ASSERT_EQ(entries(fingering), addresses(n->el()));
    click(fingering, 0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), n->el().front());
    spy.clear();

    QListWidget* events = field<QListWidget>(&view, "noteEvents");
    ASSERT_EQ(events->count(), 1);
    // The list is clicked like the fingering list before it, yet no signal may follow, since its
    // entry does not stand for an element of the score.
    click(events, 0);
    EXPECT_EQ(spy.count(), 0) << "a play event is no element";
}

// ---------------------------------------------------------------------------
// texts, dynamics, chord symbols and lyrics
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, TextViewShowsAlignmentWordsAndTheXmlText)
{
    auto staffText = static_cast<TextBase*>(annotationOf(3, ElementType::STAFF_TEXT));
    ASSERT_NE(staffText, nullptr);
    struct Case {
        Align align;
        QString h, v;
    };
    // Combined flags show which one wins: HCENTER over RIGHT, and BOTTOM over VCENTER. A direction
    // without a flag falls back to its default, so RIGHT | HCENTER reads "top" and BOTTOM |
    // VCENTER reads "left".
    const Case cases[] = {
        { Align::HCENTER | Align::BASELINE, "center", "baseline" },
        { Align::RIGHT | Align::HCENTER, "center", "top" },
        { Align::BOTTOM | Align::VCENTER, "left", "bottom" },
        { Align::RIGHT | Align::VCENTER, "right", "center" },
        { Align::LEFT | Align::TOP, "left", "top" },
    };
    TextView view;
    for (const Case& c : cases) {
        // Each row changes a clone, so the staff text in the score keeps its alignment and the
        // text comparison further down meets it unchanged.
        auto t = static_cast<TextBase*>(keep(staffText->clone()));
        t->setAlign(c.align);
        view.setElement(t);
        EXPECT_EQ(text(&view, "halign"), c.h) << int(c.align);
        EXPECT_EQ(text(&view, "valign"), c.v) << int(c.align);
    }
    view.setElement(staffText);
    EXPECT_EQ(text(&view, "subStyle"), QString::fromLatin1(textStyleName(staffText->tid())));
    EXPECT_EQ(field<QTextEdit>(&view, "text")->toPlainText(), "dolce");

    auto bold = static_cast<TextBase*>(keep(staffText->clone()));
    bold->setXmlText("<b>dolce</b> assai");
    view.setElement(bold);
    EXPECT_EQ(field<QTextEdit>(&view, "text")->toPlainText(), "<b>dolce</b> assai") << "the tags show";
}

TEST_F(DebuggerChordViews, EditsInTextBoxesChangeNothing)
{
    MasterScore* s = chords();
    auto staffText = static_cast<TextBase*>(annotationOf(3, ElementType::STAFF_TEXT));
    auto dynamic = static_cast<Dynamic*>(annotationOf(3, ElementType::DYNAMIC));
    ASSERT_NE(dynamic, nullptr);
    const QByteArray before = savedText(s);
    const int steps = s->undoStack()->count();

    TextView view;
    view.show();
    QSignalSpy announced(&view, &TextView::scoreChanged);
    view.setElement(staffText);
    QTextEdit* box = field<QTextEdit>(&view, "text");
    box->setFocus();
    QTest::keyClicks(box, "xyz");
    EXPECT_TRUE(box->toPlainText().contains("xyz"));
    EXPECT_GT(announced.count(), 0) << "the edit is announced";
    // Another text is shown in between, so that coming back is a real change of element and the
    // box is filled from the score's text. That it reads "dolce" again shows the typed letters
    // stayed in the box.
    view.setElement(keep(staffText->clone()));
    view.setElement(staffText);
    EXPECT_EQ(box->toPlainText(), "dolce");
    EXPECT_EQ(staffText->xmlText(), "dolce");

    DynamicView dynamicView;
    dynamicView.setElement(dynamic);
    EXPECT_EQ(spin(&dynamicView, "subType"), dynamic->subtype());
    EXPECT_EQ(field<QTextEdit>(&dynamicView, "text")->toPlainText(), dynamic->xmlText());
    HarmonyView harmonyView;
    harmonyView.setElement(harmonies().front());
    // Both casts are needed, since the elements of a braced list in a range-for must have one
    // common type.
    for (ShowElementBase* v : { static_cast<ShowElementBase*>(&dynamicView), static_cast<ShowElementBase*>(&harmonyView) }) {
        // These views have the same three fields as the text view but leave them blank, even
        // though the element is a text as well. The empty string is the expected value here.
        for (const char* name : { "subStyle", "halign", "valign" }) {
            EXPECT_EQ(text(v, name), "") << v->metaObject()->className() << " " << name;
        }
    }
    EXPECT_EQ(s->undoStack()->count(), steps);
    EXPECT_EQ(savedText(s), before);
}

TEST_F(DebuggerChordViews, HarmonyViewShowsRootBassAndDegreesAndKeepsItsParentheses)
{
    MasterScore* s = chords();
    const std::vector<Harmony*> h = harmonies();
    ASSERT_EQ(h.size(), 2u);
    Harmony* plain = h[0];
    Harmony* withBass = h[1];
    // One symbol without a left parenthesis and one with it, so the box has to return to unchecked
    // in one round and to checked in the other.
    ASSERT_FALSE(plain->leftParen());
    ASSERT_TRUE(withBass->leftParen());
    const QByteArray before = savedText(s);

    HarmonyView view;
    view.show();
    QCheckBox* leftParen = field<QCheckBox>(&view, "leftParen");
    QTableWidget* degrees = field<QTableWidget>(&view, "degreeTab");
    for (Harmony* sym : { plain, withBass }) {
        view.setElement(sym);
        EXPECT_EQ(leftParen->isChecked(), sym->leftParen());
        click(leftParen);
        EXPECT_EQ(leftParen->isChecked(), sym->leftParen()) << "the box sets itself back";
        EXPECT_EQ(spin(&view, "rootTpc"), sym->rootTpc());
        EXPECT_EQ(text(&view, "rootName"), sym->rootName());
        EXPECT_EQ(text(&view, "userName"), sym->userText());
        EXPECT_EQ(text(&view, "chordName"), sym->extensionName());
    }
    // Depends on the loop above ending with withBass, which the view still shows here. Its one
    // degree fills a single row: "add", 9 and an alteration of 0.
    EXPECT_EQ(text(&view, "bassName"), withBass->baseName());
    ASSERT_EQ(degrees->rowCount(), 1);
    EXPECT_EQ(degrees->item(0, 0)->text(), "add");
    EXPECT_EQ(degrees->item(0, 1)->text(), "9");
    EXPECT_EQ(degrees->item(0, 2)->text(), "0");
    // Going back to the first symbol checks that the table's rows and the bass name of the other
    // one are cleared away.
    view.setElement(plain);
    EXPECT_EQ(degrees->rowCount(), plain->numberOfDegrees());
    EXPECT_EQ(text(&view, "bassName"), "") << "no bass note";
    EXPECT_EQ(savedText(s), before) << "the symbols are not changed";

    // no root at all, and a spelled name longer than the box
    Harmony* none = keep(plain->clone());
    // A root below the box's range: the number is expected to stop at -2 and the name to be empty.
    none->setRootTpc(-9);
    none->clearDegrees();
    view.setElement(none);
    EXPECT_EQ(text(&view, "rootName"), "");
    EXPECT_EQ(spin(&view, "rootTpc"), -2);
    EXPECT_EQ(degrees->rowCount(), 0);
    // The style decides how rootName() spells the note, so it has to be set before the name is
    // read. The saved text was compared above, before this change to the score, and both settings
    // are put back at the end.
    s->style().set(Sid::useStandardNoteNames, false);
    s->style().set(Sid::useFullGermanNoteNames, true);
    Harmony* long_ = keep(plain->clone());
    long_->setRootTpc(27);   // F double sharp
    const QString name = long_->rootName();
    ASSERT_GT(name.size(), 3) << qPrintable(name);
    view.setElement(long_);
    // The box takes three characters, so a longer spelling is cut: Fisis, for instance, would show
    // as Fis.
    EXPECT_EQ(text(&view, "rootName"), name.left(3));
    s->style().set(Sid::useFullGermanNoteNames, false);
    s->style().set(Sid::useStandardNoteNames, true);
}

TEST_F(DebuggerChordViews, LyricsViewShowsSyllabicAndEndTickButNoText)
{
    Chord* c = chord(1, 3);
    Lyrics* verse = c->lyrics().front();
    ASSERT_NE(verse, nullptr);
    struct Case {
        Lyrics::Syllabic syllabic;
        QString shown;
    };
    const Case cases[] = {
        { Lyrics::Syllabic::SINGLE, "Single" },
        { Lyrics::Syllabic::END, "End" },
        { Lyrics::Syllabic::MIDDLE, "Middle" },
    };
    LyricsView view;
    for (const Case& k : cases) {
        // The syllabic is set on a clone, so the chord's first verse is left as the score file
        // gave it.
        auto l = keep(verse->clone());
        l->setSyllabic(k.syllabic);
        view.setElement(l);
        EXPECT_EQ(field<QComboBox>(&view, "syllabic")->currentText(), k.shown);
    }
    view.setElement(c->lyrics()[1]);
    EXPECT_EQ(spin(&view, "row"), 1);
    // The second verse is row 1, as rows count from 0. Without a melisma the end tick is the tick
    // of the chord itself, not 0.
    EXPECT_EQ(spin(&view, "endTick"), c->segment()->tick().ticks()) << "no melisma";
    EXPECT_EQ(view.findChildren<QTextEdit*>().size(), 0);
    for (QLineEdit* e : view.findChildren<QLineEdit*>()) {
        EXPECT_FALSE(e->text().contains("li"));
    }
}

// ---------------------------------------------------------------------------
// beams, tuplets, tremolos and articulations
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, TupletViewListsItsElementsAndJumps)
{
    Tuplet* triplet = chord(1, 0)->tuplet();
    // The first chord of measure 4 lies in a tuplet that is itself part of another tuplet, which
    // gives the view a case where its jump to the enclosing tuplet exists.
    Tuplet* inner = chord(4, 0)->tuplet();
    ASSERT_NE(triplet, nullptr);
    ASSERT_NE(inner, nullptr);
    Tuplet* outer = inner->tuplet();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(triplet->number(), nullptr);

    TupletView view;
    view.show();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    view.setElement(triplet);
    QCoreApplication::processEvents();
    QTreeWidget* elements = field<QTreeWidget>(&view, "elements");
    ASSERT_EQ(elements->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = elements->topLevelItem(i);
        EXPECT_EQ(item->text(0), "Chord");
        // Three eighths in the time of two: an eighth of 240 ticks becomes 240 * 2 / 3 = 160, so
        // the chords start at 0, 160 and 320.
        EXPECT_EQ(item->text(1), QString::number(160 * i));
        EXPECT_EQ(item->text(2), "160");
    }
    EXPECT_EQ(spin(&view, "ratioZ"), 3);
    EXPECT_EQ(spin(&view, "ratioN"), 2);
    EXPECT_EQ(text(&view, "baseLen"), "eighth");
    EXPECT_EQ(text(&view, "duration"), triplet->ticks().print());
    EXPECT_FALSE(enabled(&view, "tuplet"));
    ASSERT_TRUE(enabled(&view, "number"));
    click(&view, "number");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), triplet->number());
    spy.clear();
    // A click in any of the three columns must jump to the element of the row, not just one on the
    // first column.
    for (int column : { 0, 1, 2 }) {
        click(elements, 2, column);
        ASSERT_EQ(spy.count(), 1) << column;
        EXPECT_EQ(spyTarget(spy), triplet->elements()[2]) << column;
        spy.clear();
    }

    view.setElement(inner);
    ASSERT_TRUE(enabled(&view, "tuplet"));
    click(&view, "tuplet");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), outer);
    view.setElement(outer);
    QStringList kinds;
    for (int i = 0; i < elements->topLevelItemCount(); ++i) {
        kinds.append(elements->topLevelItem(i)->text(0));
    }
    // The inner tuplet counts as a single entry of the outer one, in its place in time; its own
    // chords do not appear here.
    EXPECT_EQ(kinds, QStringList({ "Tuplet", "Chord", "Chord" }));
    EXPECT_EQ(text(&view, "baseLen"), "quarter");
}

TEST_F(DebuggerChordViews, BeamTremoloAndArticulationViews)
{
    Beam* beam = chord(1, 4)->beam();
    ASSERT_NE(beam, nullptr);
    BeamView view;
    view.show();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    view.setElement(beam);
    QCoreApplication::processEvents();
    QTreeWidget* elements = field<QTreeWidget>(&view, "elements");
    ASSERT_EQ(elements->topLevelItemCount(), int(beam->elements().size()));
    for (int i = 0; i < elements->topLevelItemCount(); ++i) {
        // Inside this loop the local cr hides the fixture's method of the same name.
        ChordRest* cr = beam->elements()[size_t(i)];
        QTreeWidgetItem* item = elements->topLevelItem(i);
        // Here the address is padded to at least eight digits, unlike the chord's lists, so the
        // expected text comes from DebugForm::address and not from addresses().
        EXPECT_EQ(item->text(0), DebugForm::address(cr, 8));
        EXPECT_GE(item->text(0).size(), 8);
        EXPECT_EQ(item->text(1), "Chord");
        EXPECT_EQ(item->text(2), cr->segment()->tick().print());
        for (int column : { 0, 1, 2 }) {
            click(elements, i, column);
            ASSERT_EQ(spy.count(), 1) << i << " " << column;
            EXPECT_EQ(spyTarget(spy), cr);
            spy.clear();
        }
    }
    EXPECT_EQ(spin(&view, "up"), beam->up() ? 1 : 0);
    EXPECT_NEAR(dspin(&view, "grow1"), beam->growLeft(), 0.005);

    Tremolo* tremolo = chord(3, 0)->tremolo();
    ASSERT_EQ(tremolo->chord2(), nullptr);
    TremoloView tremoloView;
    tremoloView.show();
    QSignalSpy tremoloSpy(&tremoloView, &ShowElementBase::elementChanged);
    tremoloView.setElement(tremolo);
    EXPECT_FALSE(enabled(&tremoloView, "secondChord"));
    // Asserted against the tremolo's own state, because the click below is made only if there is a
    // first chord to jump to.
    ASSERT_EQ(enabled(&tremoloView, "firstChord"), tremolo->chord1() != nullptr);
    if (tremolo->chord1()) {
        click(&tremoloView, "firstChord");
        ASSERT_EQ(tremoloSpy.count(), 1);
        EXPECT_EQ(spyTarget(tremoloSpy), tremolo->chord1());
    }

    Articulation* staccato = chord(1, 3)->articulations().front();
    ArticulationView articulationView;
    articulationView.setElement(staccato);
    EXPECT_EQ(text(&articulationView, "symName"), QString::fromLatin1(Sym::id2name(staccato->symId())));
    // The enum value is used directly as the index, so the entries of both combo boxes have to
    // stay in the order of their enums.
    EXPECT_EQ(field<QComboBox>(&articulationView, "direction")->currentIndex(), int(staccato->direction()));
    EXPECT_EQ(field<QComboBox>(&articulationView, "anchor")->currentIndex(), int(staccato->anchor()));
    EXPECT_EQ(checked(&articulationView, "up"), staccato->up());
}

// ---------------------------------------------------------------------------
// the debugger's choice of view
// ---------------------------------------------------------------------------

TEST_F(DebuggerChordViews, DebuggerShowsEachElementInTheViewOfItsType)
{
    Chord* c = chord(1, 3);
    Note* held = chord(2, 1)->upNote();
    const std::pair<Element*, const char*> shown[] = {
        { c, "Cv::ChordDebug" },
        { rest(3, 1), "Cv::RestView" },
        { c->upNote(), "Cv::ShowNoteWidget" },
        { c->stem(), "Cv::StemView" },
        { held->accidental(), "Cv::AccidentalView" },
        { held->el().front(), "Cv::TextView" },
        { annotationOf(3, ElementType::STAFF_TEXT), "Cv::TextView" },
        { annotationOf(3, ElementType::DYNAMIC), "Cv::DynamicView" },
        { harmonies().front(), "Cv::HarmonyView" },
        { c->lyrics().front(), "Cv::LyricsView" },
        { c->articulations().front(), "Cv::ArticulationView" },
        { chord(1, 4)->beam(), "Cv::BeamView" },
        { chord(1, 0)->tuplet(), "Cv::TupletView" },
        { chord(3, 0)->tremolo(), "Cv::TremoloView" },
        { held->tieFor(), "Cv::TieView" },
        // a chord line has no view of its own
        { chord(3, 0)->el().front(), "Cv::ElementView" },
    };
    // a hidden debugger shows nothing
    Debugger debugger;
    // The debugger gets the score that the listed elements belong to, and is made visible, before
    // the first setElement.
    debugger.updateList(c->score());
    debugger.show();
    auto stack = debugger.findChild<QStackedWidget*>("stack");
    for (const auto& s : shown) {
        ASSERT_NE(s.first, nullptr) << s.second;
        debugger.setElement(s.first);
        auto view = qobject_cast<ShowElementBase*>(stack->currentWidget());
        ASSERT_NE(view, nullptr) << s.second;
        // metaObject() names the object's real class with its namespace, so the match is exact: a
        // Dynamic shown in a plain TextView would fail, although it is a text too.
        EXPECT_STREQ(view->metaObject()->className(), s.second) << s.first->name();
        EXPECT_EQ(view->shownElement(), s.first) << s.first->name();
    }
    // Both types use the class TextView, so the class name cannot tell them apart; the two
    // pointers have to be compared instead.
    EXPECT_NE(debugger.elementView(ElementType::FINGERING), debugger.elementView(ElementType::STAFF_TEXT))
        << "a view of its own for each text type";
}

}  // namespace tst_debuggerchordviews

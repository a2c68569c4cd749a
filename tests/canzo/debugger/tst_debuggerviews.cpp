// The debugger's element views, each made alone and given elements of small
// laid-out scores: the common form's values, jumps and edits, the forms
// stacked under it, and the values of pages, systems, measures, segments,
// frames, brackets, bar lines, clefs, key and time signatures.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "marks/barline.h"
#include "frames/box.h"
#include "marks/bracket.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "debugger/accidentalview.h"
#include "debugger/articulationview.h"
#include "debugger/barlineview.h"
#include "debugger/beamview.h"
#include "debugger/boxview.h"
#include "debugger/bracketview.h"
#include "debugger/chorddebug.h"
#include "debugger/clefview.h"
#include "debugger/debugforms.h"
#include "debugger/dynamicview.h"
#include "debugger/elementview.h"
#include "debugger/harmonyview.h"
#include "debugger/keysigview.h"
#include "debugger/lyricsview.h"
#include "debugger/measureview.h"
#include "debugger/restview.h"
#include "debugger/segmentview.h"
#include "debugger/shownotewidget.h"
#include "debugger/showpagewidget.h"
#include "debugger/stemview.h"
#include "debugger/systemview.h"
#include "debugger/textview.h"
#include "debugger/timesigview.h"
#include "debugger/tremoloview.h"
#include "debugger/tupletview.h"
#include "file/fileerror.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "model/linkedelements.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/page.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "signatures/timesig.h"
#include "undo/undo.h"
#include "debuggerscores.h"
#include "debuggerviewtest.h"
#include "canzo/scorefiles.h"

namespace tst_debuggerviews {

using namespace Cv;
using namespace CvTest;


// ---------------------------------------------------------------------------
// the common form
// ---------------------------------------------------------------------------

TEST_F(DebuggerViews, AddressesAreBareLowerCaseHexadecimal)
{
    // The width is a minimum and not a limit: "abcdef" is filled up to eight characters with two
    // spaces on the left, the twelve digits of the second row are not cut, and 0 means no filling.
    // Upper and lower case in the source give the same number and so the same text.
    struct Case {
        quintptr address;
        int width;
        QString shown;
    };
    const Case cases[] = {
        { 0xabcdef, 8, "  abcdef" },
        { quintptr(0x123456789abcULL), 8, "123456789abc" },
        { 0xABC, 0, "abc" },
        { 0x0f, 0, "f" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DebugForm::address(c.address, c.width), c.shown) << c.shown.toStdString();
    }

    ElementView view;
    Element* clef = segmentElement(main(), 1, SegmentType::HeaderClef);
    ASSERT_NE(clef, nullptr);
    view.setElement(clef);
    // In the form itself the two addresses are shown without any filling, so they equal the plain
    // hexadecimal number. The test for a leading 0 rules out both a "0x" in front and filling with
    // zeros.
    for (auto pair : { std::make_pair("address", quintptr(clef)), std::make_pair("score", quintptr(main())) }) {
        const QString shown = text(&view, pair.first);
        EXPECT_EQ(shown, QString::number(pair.second, 16)) << pair.first;
        EXPECT_FALSE(shown.startsWith('0')) << pair.first;
        EXPECT_EQ(shown, shown.toLower()) << pair.first;
    }
}

TEST_F(DebuggerViews, CommonFormShowsFlagsLinksAndPlacement)
{
    MasterScore* s = main();
    Element* staffText = annotation(ElementType::STAFF_TEXT);
    ASSERT_NE(staffText, nullptr);
    // A page is the top of the element tree and has no parent, which gives the row with a disabled
    // parent button.
    Element* page = s->pages().front();
    Element* clef = segmentElement(s, 1, SegmentType::HeaderClef);
    // linked copies made the way part scores link theirs
    Element* copy = keep(clef->clone());
    // Made before the table but linked later, inside the rows. Until then the staff text in the
    // score has no links.
    Element* staffTextCopy = keep(staffText->clone());
    Element* staffTextCopy2 = keep(staffText->clone());

    struct Case {
        const char* name;
        // A function and not an element, so that the linking happens when its row is run. If it
        // were done while the table is built, the first row would already find the clef linked and
        // its link buttons enabled. For the same reason the plain clef row has to stay ahead of
        // the linked one.
        std::function<Element*()> prepare;
        bool visible, selectable;
        QString placement;
        bool parent, link1, link2, link3;
    };
    const Case cases[] = {
        { "clef", [&] { return clef; }, true, true, "Below", true, false, false, false },
        { "page at the top", [&] { return page; }, true, !page->flag(ElementFlag::NOT_SELECTABLE), "Below", false, false,
          false, false },
        { "invisible, not selectable, above",
          [&] {
              // Works on a copy, so the staff text of the score keeps its flags for the rows that
              // follow. The row expects an enabled parent button because the copy still has the
              // parent of the original.
              Element* e = keep(staffText->clone());
              e->setVisible(false);
              e->setFlag(ElementFlag::NOT_SELECTABLE, true);
              e->setPlacement(Placement::ABOVE);
              return e;
          },
          false, false, "Above", true, false, false, false },
        { "one linked copy",
          [&] {
              copy->linkTo(clef);
              return clef;
          },
          true, true, "Below", true, true, true, false },
        { "two linked copies",
          [&] {
              staffTextCopy->linkTo(staffText);
              staffTextCopy2->linkTo(staffText);
              return staffText;
          },
          true, true, staffText->placeAbove() ? "Above" : "Below", true, true, true, true },
    };
    ElementView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before setElement(), since the form is filled with the state the element has
        // at that moment.
        Element* e = c.prepare();
        view.setElement(e);
        EXPECT_EQ(checked(&view, "visible"), c.visible);
        EXPECT_EQ(checked(&view, "selectable"), c.selectable);
        EXPECT_EQ(field<QComboBox>(&view, "placement")->currentText(), c.placement);
        EXPECT_EQ(enabled(&view, "parentButton"), c.parent);
        // The list of links includes the shown element itself. One copy therefore makes two
        // entries and enables two buttons, two copies make three, and an element without links has
        // no entry at all rather than one for itself.
        EXPECT_EQ(enabled(&view, "link1"), c.link1);
        EXPECT_EQ(enabled(&view, "link2"), c.link2);
        EXPECT_EQ(enabled(&view, "link3"), c.link3);
    }
    // unlinked again before the copies go
    copy->unlink();
    // Without this the staff text in the score would go on listing elements that no longer exist.
    staffTextCopy->unlink();
    staffTextCopy2->unlink();
}

TEST_F(DebuggerViews, JumpsEmitParentAndLinkedCopies)
{
    Element* clef = segmentElement(main(), 1, SegmentType::HeaderClef);
    Element* copy = keep(clef->clone());
    copy->linkTo(clef);
    ElementView view;
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    // This time the copy is shown and not the original, yet the order of the links stays the same:
    // the first button leads to the clef and the second to the copy itself.
    view.setElement(copy);
    // The first row names the clef's parent although the copy is shown, as a clone has the same
    // parent as its original.
    const std::pair<const char*, Element*> jumps[] = {
        { "parentButton", clef->parent() },
        { "link1", clef },
        { "link2", copy },
    };
    for (const auto& j : jumps) {
        QTest::mouseClick(field<QPushButton>(&view, j.first), Qt::LeftButton);
        ASSERT_EQ(spy.count(), 1) << j.first;
        EXPECT_EQ(spyTarget(spy), j.second) << j.first;
        // Emptied after each jump, so that the count of one and the target read above belong to
        // the click just made.
        spy.clear();
    }
    // Two entries leave the third button disabled, and Qt does not pass clicks on to a disabled
    // button.
    QTest::mouseClick(field<QPushButton>(&view, "link3"), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0) << "a disabled jump";
    copy->unlink();
}

TEST_F(DebuggerViews, CommonFormShowsNumbersClampedToTheirBoxes)
{
    Element* clef = segmentElement(main(), 1, SegmentType::HeaderClef);
    ASSERT_NE(clef, nullptr);
    ElementView view;
    view.setElement(clef);
    // Four groups are read from the element: its position within the parent, its position on the
    // page, its bounding box and its scale. The expected values come from the laid-out clef, so
    // changes of style or font do not break the test.
    const std::pair<const char*, double> shown[] = {
        { "posx", clef->ipos().x() },       { "posy", clef->ipos().y() },
        { "cposx", clef->pagePos().x() },   { "cposy", clef->pagePos().y() },
        { "bboxx", clef->bbox().x() },      { "bboxy", clef->bbox().y() },
        { "bboxw", clef->bbox().width() },  { "bboxh", clef->bbox().height() },
        { "mag", clef->mag() },
    };
    for (const auto& f : shown) {
        // The boxes round to two decimals, so a correct value can be off by up to half of the
        // second one.
        EXPECT_NEAR(dspin(&view, f.first), f.second, 0.005) << f.first;
    }
    EXPECT_GT(clef->pagePos().x(), 1.0) << "a page position, not the relative one";
    EXPECT_EQ(spin(&view, "track"), clef->track());
    EXPECT_EQ(spin(&view, "z"), clef->z());

    Element* far = keep(clef->clone());
    // Without a parent the button at the top has to be disabled, which the last line of this test
    // checks.
    far->setParent(nullptr);
    // Each value set here lies beyond the range of its box. Track 2000 shows as 1000 and z -20000
    // as -10000. The position 200000, -2000000 shows as 100000, -1000000, and the bounding box has
    // its left edge raised from -200000 to -100000 and its width cut from 300000 to 100000.
    far->setTrack(2000);
    far->setZ(-20000);
    far->setPos(200000, -2000000);
    far->setbbox(QRectF(-200000, 0, 300000, 5));
    view.setElement(far);
    EXPECT_EQ(spin(&view, "track"), 1000);
    EXPECT_EQ(spin(&view, "z"), -10000);
    EXPECT_EQ(dspin(&view, "posx"), 100000);
    EXPECT_EQ(dspin(&view, "posy"), -1000000);
    EXPECT_EQ(dspin(&view, "bboxx"), -100000);
    EXPECT_EQ(dspin(&view, "bboxw"), 100000);
    EXPECT_FALSE(enabled(&view, "parentButton"));
}

TEST_F(DebuggerViews, FillingTheFormChangesNothing)
{
    MasterScore* s = main();
    Element* staffText = annotation(ElementType::STAFF_TEXT);
    // Three decimals on purpose: the box shows 1.23, so if the shown value were written back, the
    // offset would end up as 1.23 and the check below would see it.
    staffText->setOffset(QPointF(1.234, 0.5));
    staffText->setVisible(false);
    Element* clef = segmentElement(s, 1, SegmentType::HeaderClef);
    // Taken after the direct changes above, so the comparison at the end covers the filling alone.
    const int steps = s->undoStack()->count();
    const bool dirty = s->dirty();

    ElementView view;
    view.setElement(staffText);
    EXPECT_EQ(text(&view, "offsetx"), "1.23");
    EXPECT_EQ(text(&view, "offsety"), "0.50");
    // Spin boxes and check boxes also emit their change signals when a program sets them. Going to
    // the clef and back changes the shown values twice, which would trigger edits on either
    // element if filling were taken for user input.
    view.setElement(clef);
    view.setElement(staffText);

    EXPECT_EQ(staffText->offset(), QPointF(1.234, 0.5)) << "the shown value is rounded, the element's is not";
    EXPECT_FALSE(staffText->visible());
    EXPECT_FALSE(staffText->selected());
    EXPECT_TRUE(s->selection().elements().isEmpty());
    EXPECT_EQ(s->undoStack()->count(), steps);
    EXPECT_EQ(s->dirty(), dirty);
}

TEST_F(DebuggerViews, SelectedAddsToTheSelectionWithoutAnUndoStep)
{
    MasterScore* s = main();
    // The casts are unchecked: measures 1 and 3 have to begin with a chord in the first track.
    auto first = static_cast<Chord*>(segmentElement(s, 1, SegmentType::ChordRest))->upNote();
    auto second = static_cast<Chord*>(segmentElement(s, 3, SegmentType::ChordRest))->upNote();
    // Something has to be selected beforehand, otherwise adding to the selection and replacing it
    // would look the same.
    s->select(first, SelectType::SINGLE, 0);
    const int steps = s->undoStack()->count();

    ElementView view;
    view.show();
    view.setElement(second);
    // The box belongs to the view and not to the element, so the pointer stays good for both
    // clicks below.
    QCheckBox* selected = field<QCheckBox>(&view, "selected");
    EXPECT_FALSE(selected->isChecked());
    QTest::mouseClick(selected, Qt::LeftButton);
    EXPECT_TRUE(second->selected());
    EXPECT_TRUE(first->selected()) << "added, not replacing";
    EXPECT_EQ(s->selection().elements().size(), 2);

    QTest::mouseClick(selected, Qt::LeftButton);
    EXPECT_FALSE(second->selected());
    EXPECT_TRUE(first->selected());
    // The whole list is compared, so the second click has to take out this one note and leave the
    // note selected first.
    EXPECT_EQ(s->selection().elements(), QList<Element*>({ first }));
    EXPECT_EQ(s->undoStack()->count(), steps) << "a selection is no undo step";
}

TEST_F(DebuggerViews, VisibleAndOffsetEditsAreOneUndoStepEach)
{
    MasterScore* s = main();
    Element* staffText = annotation(ElementType::STAFF_TEXT);
    // Kept for two checks: editing x must leave y as it was, and the undo must bring back the
    // exact offset.
    const QPointF offset = staffText->offset();
    const QByteArray before = savedText(s);
    ElementView view;
    view.show();
    view.setElement(staffText);
    const int steps = s->undoStack()->count();

    // One click is one finished command, so the count goes up at once.
    QTest::mouseClick(field<QCheckBox>(&view, "visible"), Qt::LeftButton);
    EXPECT_FALSE(staffText->visible());
    EXPECT_EQ(s->undoStack()->count(), steps + 1);

    QDoubleSpinBox* offsetx = field<QDoubleSpinBox>(&view, "offsetx");
    offsetx->setFocus();
    // Selected so that the typed text takes the place of the shown number instead of being put
    // into it.
    offsetx->selectAll();
    // Three key presses. If each were an edit of its own there would be three more steps on the
    // stack, but the value is taken over on Return.
    QTest::keyClicks(offsetx, "2.5");
    EXPECT_EQ(s->undoStack()->count(), steps + 1) << "nothing while typing";
    QTest::keyClick(offsetx, Qt::Key_Return);
    // The y value is that of the element and not the rounded one in the box beside it, so editing
    // x does not round y.
    EXPECT_EQ(staffText->offset(), QPointF(2.5, offset.y()));
    EXPECT_EQ(s->undoStack()->count(), steps + 2);
    EXPECT_FALSE(s->undoStack()->active()) << "the command is closed";

    // Steps are undone in reverse order. The first undo takes back the offset while the text stays
    // invisible, the second makes it visible again.
    s->undoRedo(true, nullptr);
    EXPECT_EQ(staffText->offset(), offset);
    EXPECT_FALSE(staffText->visible());
    s->undoRedo(true, nullptr);
    EXPECT_TRUE(staffText->visible());
    // After both undos the saved score is the same byte for byte, so the edits leave no trace that
    // would be written to a file.
    EXPECT_EQ(savedText(s), before);
}

TEST_F(DebuggerViews, ListEntriesWithoutAnElementJumpToNull)
{
    ElementView view;
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    // Neither entry has an element stored with it or belongs to a list. The two overloads of
    // gotoElement() still emit once each, with null, so a receiver has to be ready for a null
    // element.
    QListWidgetItem listEntry("empty");
    QTreeWidgetItem treeEntry(QStringList { "empty" });
    view.gotoElement(&listEntry);
    view.gotoElement(&treeEntry);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spyTarget(spy, 0), nullptr);
    EXPECT_EQ(spyTarget(spy, 1), nullptr);
}

// ---------------------------------------------------------------------------
// the forms of the views
// ---------------------------------------------------------------------------

// The titles of the group boxes in the order the view's layout stacks them.
QStringList stackedForms(QWidget* view)
{
    QStringList titles;
    // The loop below needs a view with a layout, whose direct items are the forms and the
    // stretches in between or at the end.
    QLayout* l = view->layout();
    for (int i = 0; i < l->count(); ++i) {
        QWidget* w = l->itemAt(i)->widget();
        if (!w) {
            // A spacer is recorded as "stretch". Anything else without a widget, such as a nested
            // layout, becomes "?", so it shows up as a difference in the comparison instead of
            // being passed over.
            titles.append(l->itemAt(i)->spacerItem() ? "stretch" : "?");
            continue;
        }
        // Looks at the boxes inside the form at any depth. A form with two group boxes adds two
        // titles, a form without one adds nothing.
        for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
            titles.append(g->title());
        }
    }
    return titles;
}

TEST_F(DebuggerViews, ViewsStackTheirFormsUnderTheCommonOne)
{
    // Functions and not finished views, so each view is made when its turn comes and deleted
    // before the next. The common form comes first throughout, and chords, rests, dynamics and
    // harmonies have a shared form between it and their own. The plain view has no form of its own
    // and ends in two stretches instead of one.
    const std::pair<std::function<QWidget*()>, QStringList> views[] = {
        { [] { return new ElementView; }, { "Element", "stretch", "stretch" } },
        { [] { return new ShowPageWidget; }, { "Element", "Page", "stretch" } },
        { [] { return new SystemView; }, { "Element", "System", "stretch" } },
        { [] { return new MeasureView; }, { "Element", "Measure", "stretch" } },
        { [] { return new SegmentView; }, { "Element", "Segment", "stretch" } },
        { [] { return new BoxView; }, { "Element", "Box", "stretch" } },
        { [] { return new BracketView; }, { "Element", "Bracket", "stretch" } },
        { [] { return new BarLineView; }, { "Element", "BarLine", "stretch" } },
        { [] { return new ClefView; }, { "Element", "Clef", "stretch" } },
        { [] { return new KeySigView; }, { "Element", "KeySig", "stretch" } },
        { [] { return new TimeSigView; }, { "Element", "TimeSig", "stretch" } },
        { [] { return new ChordDebug; }, { "Element", "ChordRest", "Chord", "stretch" } },
        { [] { return new RestView; }, { "Element", "ChordRest", "Rest", "stretch" } },
        { [] { return new ShowNoteWidget; }, { "Element", "Note", "stretch" } },
        { [] { return new StemView; }, { "Element", "Stem", "stretch" } },
        { [] { return new AccidentalView; }, { "Element", "Accidental", "stretch" } },
        { [] { return new TextView; }, { "Element", "Text", "stretch" } },
        { [] { return new DynamicView; }, { "Element", "Text", "Dynamic", "stretch" } },
        { [] { return new HarmonyView; }, { "Element", "Text", "Harmony", "stretch" } },
        { [] { return new LyricsView; }, { "Element", "Lyrics", "stretch" } },
        { [] { return new ArticulationView; }, { "Element", "Articulation", "stretch" } },
        { [] { return new BeamView; }, { "Element", "Beam", "stretch" } },
        { [] { return new TupletView; }, { "Element", "Tuplet", "stretch" } },
        { [] { return new TremoloView; }, { "Element", "Tremolo", "stretch" } },
    };
    for (const auto& v : views) {
        // Takes ownership, as a view made here has no parent widget to delete it.
        std::unique_ptr<QWidget> view(v.first());
        EXPECT_EQ(stackedForms(view.get()), v.second) << view->metaObject()->className();
    }
}

TEST_F(DebuggerViews, ElementViewShowsElementsWithoutAViewOfTheirOwn)
{
    MasterScore* s = main();
    // The first chord of measure 2 has to be dotted, as the second element shown is a dot of its
    // upper note.
    auto dotted = static_cast<Chord*>(segmentElement(s, 2, SegmentType::ChordRest));
    ASSERT_FALSE(dotted->upNote()->dots().empty());
    // A tempo, a note dot and a fret diagram: three unrelated types that a single view has to take
    // one after the other.
    Element* shown[] = { annotation(ElementType::TEMPO), dotted->upNote()->dots().front(),
                         annotation(ElementType::FRET_DIAGRAM) };
    ElementView view;
    for (Element* e : shown) {
        ASSERT_NE(e, nullptr);
        view.setElement(e);
        // Both the form and the view are asked, so the text on screen and the element that jumps
        // and edits work on are known to agree.
        EXPECT_EQ(text(&view, "address"), QString::number(quintptr(e), 16)) << e->name();
        EXPECT_EQ(view.shownElement(), e);
    }
}

// ---------------------------------------------------------------------------
// pages, systems, measures and segments
// ---------------------------------------------------------------------------

TEST_F(DebuggerViews, MeasureViewShowsTicksLengthsAndNeighbours)
{
    MasterScore* s = main();
    // The second score begins with a pickup measure and no frame in front, which gives the row
    // without a previous element.
    MasterScore* pickup = load(pickupScoreXml(), "pickup.cvcx");
    struct Case {
        const char* name;
        Measure* measure;
        int tick;
        // The first is the time signature in force and the second the actual length. They differ
        // in the pickup measure, which is 1/4 long in 3/4 time.
        QString timesig, len;
        bool prev, next;
    };
    // Ticks count 1920 for a 4/4 measure, so the third measure starts at 2 * 1920 = 3840 and the
    // fifth at 4 * 1920 = 7680.
    const Case cases[] = {
        { "first measure", measure(s, 1), 0, "4/4", "4/4", true, true },
        { "third measure at 2/1", measure(s, 3), 3840, "4/4", "4/4", true, true },
        { "last measure", measure(s, 5), 4 * 1920, "4/4", "4/4", true, false },
        { "pickup", measure(pickup, 1), 0, "3/4", "1/4", false, true },
    };
    MeasureView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setElement(c.measure);
        EXPECT_EQ(spin(&view, "tick"), c.tick);
        EXPECT_EQ(text(&view, "timesig"), c.timesig);
        EXPECT_EQ(text(&view, "len"), c.len);
        EXPECT_EQ(enabled(&view, "prevButton"), c.prev);
        EXPECT_EQ(enabled(&view, "nextButton"), c.next);
        EXPECT_EQ(spin(&view, "segments"), c.measure->segments().size());
    }
    // This is why the first row expects an enabled button: the neighbours include frames and not
    // just measures.
    EXPECT_TRUE(measure(s, 1)->prev()) << "the title frame comes before measure 1";
}

TEST_F(DebuggerViews, MeasureViewJumps)
{
    MasterScore* s = main();
    MeasureView view;
    view.show();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);

    view.setElement(measure(s, 2));
    // The frame after measure 2 has to be there for the first jump to mean anything, since
    // otherwise the next element would be measure 3.
    ASSERT_EQ(measure(s, 2)->next()->type(), ElementType::HBOX);
    QTest::mouseClick(field<QToolButton>(&view, "nextButton"), Qt::LeftButton);
    // Emitting a jump does not change what this view shows, as nothing is connected to it but the
    // spy. It is still on measure 2, so the second click gives measure 1 and not the element
    // before the frame.
    QTest::mouseClick(field<QToolButton>(&view, "prevButton"), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spyTarget(spy, 0), measure(s, 2)->next()) << "the frame";
    EXPECT_EQ(spyTarget(spy, 1), measure(s, 1));
    spy.clear();

    EXPECT_FALSE(enabled(&view, "mmRest"));
    view.setElement(measure(s, 4));
    // Lets the list do its pending layout, so that visualItemRect() below gives the place where
    // the entry really is.
    QCoreApplication::processEvents();
    QTreeWidget* sel = field<QTreeWidget>(&view, "sel");
    // Measure 4 has a layout break as its one element of this kind, so the entry is known without
    // a search.
    ASSERT_EQ(sel->topLevelItemCount(), 1);
    QTreeWidgetItem* entry = sel->topLevelItem(0);
    EXPECT_EQ(entry->text(0), "LayoutBreak");
    EXPECT_EQ(entry->text(1), "");
    // Rows are reached through the viewport, because visualItemRect() gives its coordinates and
    // the viewport receives the mouse events.
    QTest::mouseClick(sel->viewport(), Qt::LeftButton, {}, sel->visualItemRect(entry).center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy)->type(), ElementType::LAYOUT_BREAK);
    EXPECT_EQ(spyTarget(spy), measure(s, 4)->el().front());
    spy.clear();

    // the list is refilled, not added to
    view.setElement(measure(s, 3));
    // Measure 3 has nothing to list, so an entry here would be left over from measure 4.
    EXPECT_EQ(sel->topLevelItemCount(), 0);

    MasterScore* rests = load(restsScoreXml(), "rests.cvcx");
    Measure* second = measure(rests, 2);
    // Measure 2 of this score starts a run of rests that is drawn as one multi-measure rest. The
    // button leads from the real measure to the one standing in for the run, whose count of 4 is
    // checked at the end.
    ASSERT_NE(second->mmRest(), nullptr);
    view.setElement(second);
    ASSERT_TRUE(enabled(&view, "mmRest"));
    QTest::mouseClick(field<QPushButton>(&view, "mmRest"), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), second->mmRest());
    view.setElement(second->mmRest());
    EXPECT_EQ(spin(&view, "mmRestCount"), 4);
}

TEST_F(DebuggerViews, MeasureViewClampsToTheDefaultRange)
{
    Measure* m = measure(main(), 3);
    // The numbers are changed on the score's own measure, so the real one is kept here and put
    // back further down.
    const int no = m->no();
    m->setNo(120);
    m->setNoOffset(-1);
    MeasureView view;
    view.setElement(m);
    // A QSpinBox goes from 0 to 99 unless told otherwise. Number 120 therefore shows as 99 and the
    // offset -1 as 0.
    EXPECT_EQ(spin(&view, "measureNo"), 99);
    EXPECT_EQ(spin(&view, "noOffset"), 0);
    m->setNo(no);
    m->setNoOffset(0);
    // Filled again after the values are back in range, so the limits seen before do not stick to
    // the boxes.
    view.setElement(m);
    EXPECT_EQ(spin(&view, "measureNo"), no);
    EXPECT_EQ(spin(&view, "staves"), int(m->mstaves().size()));
}

TEST_F(DebuggerViews, SegmentViewShowsBarBeatAndTicks)
{
    MasterScore* s = main();
    Measure* m3 = measure(s, 3);
    // Measure 3 starts at 3840, and three quarters further on is 3840 + 1440 = 5280. Bar and beat
    // are counted from zero, hence 2 and 3 for the fourth beat of the third measure.
    Segment* fourth = m3->findSegment(SegmentType::ChordRest, m3->tick() + Fraction(3, 4));
    ASSERT_NE(fourth, nullptr);
    // segments outside the score's time: before its start and at the invalid tick
    auto before = std::make_unique<Segment>(measure(s, 1), SegmentType::ChordRest, Fraction(-1, 4));
    // A tick of -1/1 is the mark for an invalid one and shows as -1, not as the -1920 that the
    // fraction would come to. The segment above at -1/4 is an ordinary negative time of -480
    // ticks. In both cases bar, beat and rest are -1.
    auto invalid = std::make_unique<Segment>(measure(s, 1), SegmentType::ChordRest, Fraction(-1, 1));
    // a score whose time-signature map is empty
    auto empty = std::make_unique<MasterScore>(Canzo::_baseStyle);
    // Declared in the order score, measure, segment. They are destroyed the other way round, so
    // none outlives the one it was made with.
    auto emptyMeasure = std::make_unique<Measure>(empty.get());
    emptyMeasure->setTick(Fraction(1, 1));
    // The position of a segment is relative to its measure, so this one is at 1920 + 480 = 2400.
    // With no time signature to count by, bar, beat and ticks all show 0.
    auto inEmpty = std::make_unique<Segment>(emptyMeasure.get(), SegmentType::ChordRest, Fraction(1, 4));

    struct Case {
        const char* name;
        Segment* segment;
        // The last number is what is left over within the beat and not a length, so it is 0 for a
        // segment exactly on its beat.
        int tick, bar, beat, ticks;
    };
    const Case cases[] = {
        { "fourth beat of measure 3", fourth, 3840 + 1440, 2, 3, 0 },
        { "before the start", before.get(), -480, -1, -1, -1 },
        { "the invalid tick", invalid.get(), -1, -1, -1, -1 },
        { "empty map", inEmpty.get(), 2400, 0, 0, 0 },
    };
    SegmentView view;
    // Asked before any element is set: a new view shows no type.
    EXPECT_EQ(text(&view, "segmentType"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setElement(c.segment);
        EXPECT_EQ(spin(&view, "tick"), c.tick);
        EXPECT_EQ(spin(&view, "bar"), c.bar);
        EXPECT_EQ(spin(&view, "beat"), c.beat);
        EXPECT_EQ(spin(&view, "ticks"), c.ticks);
        EXPECT_EQ(text(&view, "segmentType"), "ChordRest");
    }
    view.setElement(fourth);
    // Counted from the start of the measure, unlike the tick in the table: three quarters of 480
    // each.
    EXPECT_EQ(spin(&view, "rtick"), 1440);
    // The length of the segment, here one quarter.
    EXPECT_EQ(spin(&view, "ticks2"), 480);
}

TEST_F(DebuggerViews, SegmentViewListsAnnotationsByAddressAndType)
{
    Element* staffText = annotation(ElementType::STAFF_TEXT);
    // An annotation has the segment it is attached to as its parent.
    auto seg = static_cast<Segment*>(staffText->parent());
    SegmentView view;
    view.show();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    view.setElement(seg);
    QCoreApplication::processEvents();
    QListWidget* list = field<QListWidget>(&view, "annotations");
    ASSERT_EQ(list->count(), int(seg->annotations().size()));
    // The list has one row per annotation in the same order, so the place found in the segment is
    // also the number of the row.
    const int i = int(std::find(seg->annotations().begin(), seg->annotations().end(), staffText)
                      - seg->annotations().begin());
    QListWidgetItem* entry = list->item(i);
    // The padded address comes first and the type after it, so two annotations of the same type
    // can still be told apart.
    EXPECT_EQ(entry->text(), DebugForm::address(staffText, 8) + " StaffText");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), staffText);

    view.setElement(measure(main(), 3)->first(SegmentType::ChordRest));
    // The same list widget as before, now for a segment that has nothing to list.
    EXPECT_EQ(list->count(), 0) << "cleared for a segment without annotations";
}

TEST_F(DebuggerViews, SystemAndPageViewsJumpToTheirParts)
{
    MasterScore* s = main();
    System* system = measure(s, 3)->system();
    ASSERT_NE(system, nullptr);
    SystemView view;
    view.show();
    QSignalSpy spy(&view, &ShowElementBase::elementChanged);
    view.setElement(system);
    QCoreApplication::processEvents();

    QListWidget* measures = field<QListWidget>(&view, "measureList");
    // There is a row for each entry in the system's own list, with its name as text. Frames in
    // that list count as well, so a row number is not a measure number.
    ASSERT_EQ(measures->count(), system->measures().size());
    for (int i = 0; i < measures->count(); ++i) {
        EXPECT_EQ(measures->item(i)->text(), system->measures()[i]->name());
    }
    // The row is looked up instead of written down for the same reason.
    const int m3 = system->measures().indexOf(measure(s, 3));
    QTest::mouseClick(measures->viewport(), Qt::LeftButton, {}, measures->visualItemRect(measures->item(m3)).center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), measure(s, 3));
    spy.clear();

    QTreeWidget* spanners = field<QTreeWidget>(&view, "spanner");
    ASSERT_EQ(spanners->topLevelItemCount(), int(system->spannerSegments().size()));
    int volta = -1;
    for (int i = 0; i < spanners->topLevelItemCount(); ++i) {
        // The segments of all kinds of spanners share this list, so the volta is searched by name.
        // The number of its row is then used as the index into the system's segments, which works
        // because both have the same order.
        if (spanners->topLevelItem(i)->text(0) == "VoltaSegment") {
            volta = i;
        }
    }
    // Without a match the number is still -1, and the test stops before using it as a row.
    ASSERT_GE(volta, 0);
    QTreeWidgetItem* entry = spanners->topLevelItem(volta);
    QTest::mouseClick(spanners->viewport(), Qt::LeftButton, {}, spanners->visualItemRect(entry).center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spyTarget(spy), system->spannerSegments()[size_t(volta)]);

    MasterScore* pickup = load(pickupScoreXml(), "pickup.cvcx");
    ASSERT_EQ(pickup->pages().size(), 2);
    ShowPageWidget page;
    // The second page comes first. Starting with page 0 would prove little, since 0 is also what
    // an untouched spin box shows.
    for (int i : { 1, 0 }) {
        page.setElement(pickup->pages()[i]);
        EXPECT_EQ(spin(&page, "pageNo"), i);
    }
}

// ---------------------------------------------------------------------------
// frames, brackets, bar lines, clefs, key and time signatures
// ---------------------------------------------------------------------------

TEST_F(DebuggerViews, FramesAreShownEachByAViewOfItsOwn)
{
    MasterScore* s = main();
    // The score opens with its title frame, and the casts rely on both elements being frames, as
    // the type checks right after confirm.
    auto vbox = static_cast<Box*>(s->first());
    auto hbox = static_cast<Box*>(measure(s, 2)->next());
    ASSERT_EQ(vbox->type(), ElementType::VBOX);
    ASSERT_EQ(hbox->type(), ElementType::HBOX);
    BoxView vview;
    BoxView hview;
    // Both views are filled before either is read, so values shared between two views by mistake
    // would show up as the wrong frame's numbers.
    vview.setElement(vbox);
    hview.setElement(hbox);
    // Width and height are stored in staff spaces and unwrapped with val(), while gaps and margins
    // are plain numbers. The form shows them as they are, without converting one into the other.
    const std::pair<const char*, std::function<double(Box*)>> fields[] = {
        { "width", [](Box* b) { return b->boxWidth().val(); } },
        { "height", [](Box* b) { return b->boxHeight().val(); } },
        { "topGap", [](Box* b) { return b->topGap(); } },
        { "bottomGap", [](Box* b) { return b->bottomGap(); } },
        { "leftMargin", [](Box* b) { return b->leftMargin(); } },
        { "rightMargin", [](Box* b) { return b->rightMargin(); } },
        { "topMargin", [](Box* b) { return b->topMargin(); } },
        { "bottomMargin", [](Box* b) { return b->bottomMargin(); } },
    };
    for (const auto& f : fields) {
        EXPECT_NEAR(dspin(&vview, f.first), f.second(vbox), 0.005) << f.first;
        EXPECT_NEAR(dspin(&hview, f.first), f.second(hbox), 0.005) << f.first;
    }
    EXPECT_EQ(dspin(&vview, "height"), 10);
    EXPECT_EQ(dspin(&hview, "width"), 5);

    const Spatium width = hbox->boxWidth();
    // Far beyond the upper limit of 99999. The old width is put back below, as this frame belongs
    // to the score.
    hbox->setBoxWidth(Spatium(123456));
    hview.setElement(hbox);
    EXPECT_EQ(dspin(&hview, "width"), 99999);
    hbox->setBoxWidth(width);
}

TEST_F(DebuggerViews, SignViewsShowTheirValues)
{
    MasterScore* s = main();
    auto clef = static_cast<Clef*>(segmentElement(s, 1, SegmentType::HeaderClef));
    auto keySig = static_cast<KeySig*>(segmentElement(s, 1, SegmentType::KeySig));
    auto timeSig = static_cast<TimeSig*>(segmentElement(s, 1, SegmentType::TimeSig));
    // The bar line at the end of measure 1 sits in the last segment of the measure, in the first
    // track.
    auto barLine = static_cast<BarLine*>(measure(s, 1)->last()->element(0));
    ASSERT_NE(clef, nullptr);
    ASSERT_NE(keySig, nullptr);
    ASSERT_NE(timeSig, nullptr);
    ASSERT_NE(barLine, nullptr);
    // front() on the next line needs at least one bracket in the system.
    ASSERT_FALSE(measure(s, 1)->system()->brackets().isEmpty());
    Bracket* bracket = measure(s, 1)->system()->brackets().front();

    struct Case {
        const char* name;
        // Each case gets all five views and uses one of them. The views live through the whole
        // table, so later cases also show that nothing is left over from the earlier ones.
        std::function<void(ClefView&, KeySigView&, TimeSigView&, BracketView&, BarLineView&)> run;
    };
    const Case cases[] = {
        { "clef of the score",
          [&](ClefView& v, KeySigView&, TimeSigView&, BracketView&, BarLineView&) {
              v.setElement(clef);
              EXPECT_EQ(spin(&v, "clefType"), int(clef->clefType()));
              EXPECT_EQ(spin(&v, "concertClef"), int(clef->concertClef()));
          } },
        { "invalid clef type",
          [&](ClefView& v, KeySigView&, TimeSigView&, BracketView&, BarLineView&) {
              auto c = keep(clef->clone());
              // An invalid type is shown as a word instead of a number, so these fields are read
              // as text. All three are affected, since the type in use is one of the other two.
              c->setConcertClef(ClefType::INVALID);
              c->setTransposingClef(ClefType::INVALID);
              v.setElement(c);
              EXPECT_EQ(text(&v, "clefType"), "invalid");
              EXPECT_EQ(text(&v, "concertClef"), "invalid");
              EXPECT_EQ(text(&v, "transposingClef"), "invalid");
          } },
        { "concert and transposing clef types",
          [&](ClefView& v, KeySigView&, TimeSigView&, BracketView&, BarLineView&) {
              auto c = keep(clef->clone());
              c->setConcertClef(ClefType::F);
              c->setTransposingClef(ClefType::G8_VB);
              // The type in use follows the style: with concert pitch on it is the concert clef F,
              // with it off the transposing clef G8_VB. The other two fields do not depend on the
              // style and stay the same in both rounds.
              for (bool concert : { true, false }) {
                  s->style().set(Sid::concertPitch, concert);
                  v.setElement(c);
                  EXPECT_EQ(spin(&v, "clefType"), int(concert ? ClefType::F : ClefType::G8_VB)) << concert;
                  EXPECT_EQ(spin(&v, "concertClef"), int(ClefType::F));
                  EXPECT_EQ(spin(&v, "transposingClef"), int(ClefType::G8_VB));
              }
          } },
        { "invalid and atonal keys",
          [&](ClefView&, KeySigView& v, TimeSigView&, BracketView&, BarLineView&) {
              v.setElement(keySig);
              EXPECT_EQ(spin(&v, "accidentalType"), int(keySig->keySigEvent().key()));
              EXPECT_FALSE(checked(&v, "invalid"));
              auto k = keep(keySig->clone());
              // a new event holds the invalid key
              KeySigEvent ev;
              // The event has a mode but no key yet, which the form has to show as -8 with
              // "invalid" ticked. "Atonal" comes from the mode and is ticked independently of the
              // key.
              ev.setMode(KeyMode::NONE);
              k->setKeySigEvent(ev);
              v.setElement(k);
              EXPECT_EQ(spin(&v, "accidentalType"), -8);
              EXPECT_TRUE(checked(&v, "invalid"));
              EXPECT_TRUE(checked(&v, "atonal"));
              EXPECT_EQ(spin(&v, "naturalType"), 0);
              // A major has three sharps, so the number is 3. Sharps count upwards from 0.
              ev.setKey(Key::A);
              ev.setMode(KeyMode::MAJOR);
              k->setKeySigEvent(ev);
              // The same element is shown again, and both check boxes have to be cleared and not
              // just set.
              v.setElement(k);
              EXPECT_EQ(spin(&v, "accidentalType"), 3);
              EXPECT_FALSE(checked(&v, "invalid"));
              EXPECT_FALSE(checked(&v, "atonal"));
          } },
        { "brackets",
          [&](ClefView&, KeySigView&, TimeSigView&, BracketView& v, BarLineView&) {
              v.setElement(bracket);
              EXPECT_EQ(spin(&v, "type"), 1) << "a brace";
              EXPECT_EQ(spin(&v, "firstStaff"), 0);
              EXPECT_EQ(spin(&v, "lastStaff"), 1);
              // The staves are numbered from zero and both ends count, so staff 0 to staff 1 is a
              // span of 2.
              EXPECT_EQ(spin(&v, "span"), 2);
              EXPECT_EQ(spin(&v, "braceSymbol"), int(bracket->braceSymbol()));
              EXPECT_EQ(dspin(&v, "magx"), 1.0);
              auto b = keep(bracket->clone());
              b->setParent(nullptr);
              // The fraction is dropped and not rounded: 1.6 shows as 1, whereas 2.0 stays 2.
              for (auto magx : { std::make_pair(1.6, 1.0), std::make_pair(2.0, 2.0) }) {
                  b->setMagx(magx.first);
                  v.setElement(b);
                  EXPECT_EQ(dspin(&v, "magx"), magx.second) << magx.first;
              }
              // Both staff numbers lie above the limit of 99 and end up showing the same.
              b->setStaffSpan(150, 160);
              v.setElement(b);
              EXPECT_EQ(spin(&v, "firstStaff"), 99);
              EXPECT_EQ(spin(&v, "lastStaff"), 99);
          } },
        { "time signature set to 6/8",
          [&](ClefView&, KeySigView&, TimeSigView& v, BracketView&, BarLineView&) {
              auto t = keep(timeSig->clone());
              // Texts that stand in for the digits. The first filling shows that they are
              // displayed, so their absence after setSig() is a real change.
              t->setNumeratorString("X");
              t->setDenominatorString("Y");
              v.setElement(t);
              EXPECT_EQ(text(&v, "numeratorString"), "X");
              // Setting a new time signature also empties both texts, and the form shows them
              // empty together with the new numbers 6 and 8.
              t->setSig(Fraction(6, 8));
              v.setElement(t);
              EXPECT_EQ(spin(&v, "numerator"), 6);
              EXPECT_EQ(spin(&v, "denominator"), 8);
              EXPECT_EQ(text(&v, "numeratorString"), "");
              EXPECT_EQ(text(&v, "denominatorString"), "");
              EXPECT_EQ(spin(&v, "numeratorStretch"), 1);
              EXPECT_EQ(spin(&v, "denominatorStretch"), 1);
          } },
        { "bar line",
          [&](ClefView&, KeySigView&, TimeSigView&, BracketView&, BarLineView& v) {
              v.setElement(barLine);
              EXPECT_EQ(spin(&v, "subType"), int(barLine->barLineType()));
              EXPECT_EQ(spin(&v, "span"), barLine->spanStaff());
              EXPECT_EQ(spin(&v, "spanFrom"), barLine->spanFrom());
              EXPECT_EQ(spin(&v, "spanTo"), barLine->spanTo());
          } },
    };
    ClefView clefView;
    KeySigView keyView;
    TimeSigView timeView;
    BracketView bracketView;
    BarLineView barView;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(clefView, keyView, timeView, bracketView, barView);
    }
    // The clef case changes the style directly and without undo, so it is set back to off here.
    s->style().set(Sid::concertPitch, false);
}

TEST_F(DebuggerViews, SignViewsNeitherJumpNorChangeTheScore)
{
    MasterScore* s = main();
    // The views are made with new and have no parent. Each is taken over by the unique_ptr in the
    // loop below.
    const std::pair<ShowElementBase*, Element*> shown[] = {
        { new BoxView, s->first() },
        { new BracketView, measure(s, 1)->system()->brackets().front() },
        { new ClefView, segmentElement(s, 1, SegmentType::HeaderClef) },
        { new KeySigView, segmentElement(s, 1, SegmentType::KeySig) },
        { new TimeSigView, segmentElement(s, 1, SegmentType::TimeSig) },
        { new BarLineView, measure(s, 1)->last()->element(0) },
    };
    const QByteArray before = savedText(s);
    const int steps = s->undoStack()->count();
    for (const auto& v : shown) {
        std::unique_ptr<ShowElementBase> view(v.first);
        view->show();
        ASSERT_NE(v.second, nullptr) << view->metaObject()->className();
        view->setElement(v.second);
        // Placed after setElement(), so signals from filling the form are not counted.
        QSignalSpy spy(view.get(), &ShowElementBase::elementChanged);
        // everything of the view's own form a user can click
        QWidget* form = view->layout()->itemAt(1)->widget();
        // The item at index 1 is the view's own form. The common form at index 0 is left out on
        // purpose, because its boxes for selection, visibility and offset do change the score.
        for (QCheckBox* b : form->findChildren<QCheckBox*>()) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // The common base class of the boxes for whole and for decimal numbers, so one loop
        // reaches both kinds.
        for (QAbstractSpinBox* b : form->findChildren<QAbstractSpinBox*>()) {
            b->stepUp();
        }
        // A spin box has a line edit inside it, so this search finds those too and types into them
        // as well as into the free-standing text fields.
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            QTest::keyClicks(e, "7");
        }
        EXPECT_EQ(spy.count(), 0) << view->metaObject()->className();
    }
    // Compared once after all six views, together with the saved text. The undo count would miss a
    // change made directly on an element, and the text would miss a step that changes nothing.
    EXPECT_EQ(s->undoStack()->count(), steps);
    EXPECT_EQ(savedText(s), before);
}

}  // namespace tst_debuggerviews

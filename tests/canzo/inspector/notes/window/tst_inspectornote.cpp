// The note panel in the real window: its sections, its head lists, the
// rows that are enabled for the note shown, the buttons that select the
// note's dots, stem, flag, beam and tuplet, and a change of twenty notes on
// a long score kept through saving and reopening.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QToolButton>

#include "notes/beam.h"
#include "notes/hook.h"
#include "inspector/resetbutton.h"
#include "model/measure.h"
#include "notes/notedot.h"
#include "notes/notehead.h"
#include "model/segment.h"
#include "notes/stem.h"
#include "notes/tuplet.h"
#include "inspector/window/notepanels.h"

namespace tst_inspectornote {

using namespace Cv;
using namespace CvTest;

// Adds nothing to NotePanels but a suite name of its own. The tests ask notePanel() for the form
// again after an edit or a new selection instead of keeping an old reference, and new tests should
// do the same.
class InspectorNotePanel : public NotePanels
{
};

// Whether any pixel of the middle of the rectangle is drawn in the selection's blue.
bool showsSelected(ScoreView* view, const QRectF& canvas)
{
    const QImage img = view->grab().toImage();
    // canvasMatrix turns score coordinates into pixels of the view. The rectangle is rounded
    // outwards and widened by one pixel on each side, so that a thin stem is not missed.
    const QRect r = view->canvasMatrix().mapRect(canvas).toAlignedRect().adjusted(-1, 0, 1, 0);
    // Leaves out a quarter at each end, where a selected notehead could touch the stem and be
    // taken for it. A rectangle from y 100 to 179 is 80 high and is searched from 120 to 159.
    for (int y = r.top() + r.height() / 4; y <= r.bottom() - r.height() / 4; ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(img.pixel(x, y));
            // Black, white and grey have equal red and blue and so never pass; a difference above
            // 60 also leaves faintly tinted edge pixels out.
            if (c.blue() > c.red() + 60) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(InspectorNotePanel, AClickedNoteShowsSegmentChordNoteAndItsStemButtonSelectsTheStem)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    // At double size the stem is wide enough to be found among the pixels.
    view->setLogicalZoom(ZoomIndex::ZOOM_200, 2.0, QPointF());
    placePage();
    showDock();
    Note* n = note(2, 1);
    Stem* stem = n->chord()->stem();
    ASSERT_NE(stem, nullptr);
    // A real mouse click in the view, where most other tests use select().
    click(n);
    ASSERT_EQ(panelClass(), "Cv::InspectorNote");
    const InspectorNote* p = notePanel();
    // the sections below the element section, in this order on screen
    const QWidget* sections[] = { p->elementForm().title, p->segmentForm().title, p->chordForm().title,
                                  p->noteForm().title };
    const char* titles[] = { "Element", "Segment", "Chord", "Note" };
    // Starts below zero so that a first title at the very top of the panel still counts as lower.
    int y = -1;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<const QToolButton*>(sections[i])->text(), titles[i]);
        EXPECT_TRUE(sections[i]->isVisible()) << titles[i];
        // The titles may have different parents, so their origins are mapped into the panel before
        // they are compared.
        const int top = sections[i]->mapTo(p, QPoint()).y();
        EXPECT_GT(top, y) << titles[i];
        y = top;
    }
    // The counter-check: with the note selected, the stem must not be blue yet, or the last check
    // of this test would prove nothing.
    EXPECT_FALSE(showsSelected(view, stem->canvasBoundingRect()));

    const int before = undoCount();
    // A disabled button would swallow the click, so this failure is told apart from a wrong
    // selection.
    ASSERT_TRUE(p->noteForm().stem->isEnabled());
    clickButton(p->noteForm().stem);
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ stem });
    EXPECT_TRUE(stem->selected());
    EXPECT_FALSE(n->selected());
    // The panel has changed its class here, so p must not be used past this point.
    EXPECT_EQ(panelClass(), "Cv::InspectorStem");
    EXPECT_EQ(undoCount(), before);
    QApplication::processEvents();
    EXPECT_TRUE(showsSelected(view, stem->canvasBoundingRect())) << "the score shows the stem selected";
}

// Twenty notes over four staves: "Small" of the note and the chords' stem
// direction are one undo step each, kept by the file, undone one by one.
TEST_F(InspectorNotePanel, TwentyNotesGetSmallAndStemsDownAndKeepThemThroughTheFile)
{
    LongScore spec;
    spec.staves = 4;
    ASSERT_NE(open(spec), nullptr);
    activate();
    placePage();
    showDock();
    // Five measures, 11 to 15, times four staves give twenty notes. A missing chord adds a null
    // entry, so the list keeps its length and count() comes out short.
    auto twenty = [this](Score* s) {
        std::vector<Note*> notes;
        for (int m = 11; m <= 15; ++m) {
            for (int st = 0; st < 4; ++st) {
                Chord* c = chord(m, 2, st, s);
                notes.push_back(c ? c->upNote() : nullptr);
            }
        }
        return notes;
    };
    // Counts the notes whose own "Small" and stem direction match and whose chord is not small. A
    // "Small" that landed on the chord would therefore lower the count, and so does a null entry.
    auto count = [](const std::vector<Note*>& notes, bool small, Direction dir) {
        int k = 0;
        for (const Note* n : notes) {
            k += n && n->getProperty(Pid::SMALL).toBool() == small && !n->chord()->getProperty(Pid::SMALL).toBool()
                 && n->chord()->getProperty(Pid::STEM_DIRECTION).value<Direction>() == dir;
        }
        return k;
    };
    const std::vector<Note*> notes = twenty(score);
    ASSERT_EQ(count(notes, false, Direction::AUTO), 20);
    // The click needs the note on screen, and measure 11 may lie outside the visible part of the
    // score.
    view->adjustCanvasPosition(notes.front(), false);
    QApplication::processEvents();
    click(notes.front());
    select(std::vector<Element*>(notes.begin(), notes.end()));
    // Proves that all twenty are selected at once before the steps are counted.
    ASSERT_EQ(score->selection().elements().size(), 20);
    ASSERT_NE(notePanel(), nullptr);

    const int before = undoCount();
    clickButton(notePanel()->noteForm().small);
    // One step for all twenty notes, which the single undo near the end relies on.
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(count(notes, true, Direction::AUTO), 20);
    ASSERT_NE(notePanel(), nullptr);
    // The selection holds notes, yet this row changes the chords they belong to.
    choose(notePanel()->chordForm().stemDirection, "Down");
    EXPECT_EQ(undoCount(), before + 2);
    EXPECT_EQ(count(notes, true, Direction::DOWN), 20);
    for (const Note* n : notes) {
        // y grows downwards: a stem pointing down ends below its notehead, while one pointing up
        // has its lower end at the head.
        EXPECT_GT(n->chord()->stem()->canvasBoundingRect().bottom(), n->canvasBoundingRect().bottom())
            << "laid out with the stem down";
    }
    EXPECT_FALSE(note(16, 2)->getProperty(Pid::SMALL).toBool()) << "only the selection";

    // Saved before the undos, so the file holds both changes. The edited score stays open beside
    // the reopened one, and the pointers in notes remain usable.
    Score* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(count(twenty(back), true, Direction::DOWN), 20);

    // Takes back the later step, the stem direction; "Small" has to survive it.
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(count(notes, true, Direction::AUTO), 20);
    ASSERT_NE(notePanel(), nullptr);
    EXPECT_EQ(notePanel()->chordForm().stemDirection->currentText(), "Auto") << "the panel follows the undo";
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(count(notes, false, Direction::AUTO), 20);
}

TEST_F(InspectorNotePanel, HeadListsCarryTheirValuesAndRowsReachTheirLevel)
{
    ASSERT_NE(openParts(), nullptr);
    showDock();
    Note* n = noteAt(9, 1);
    select({ n });
    ASSERT_NE(notePanel(), nullptr);
    // Used just for reading the lists; the edits below fetch the form again.
    const InspectorNoteForm& f = notePanel()->noteForm();
    auto data = [](const QComboBox* cb) {
        std::vector<int> v;
        for (int i = 0; i < cb->count(); ++i) {
            v.push_back(cb->itemData(i).toInt());
        }
        return v;
    };
    // Position and value differ: the entry at index 1 holds 0, so the panel has to work with the
    // item data and not with the index.
    EXPECT_EQ(data(f.noteHeadScheme), (std::vector<int>{ -1, 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(data(f.noteHeadType), (std::vector<int>{ -1, 0, 1, 2, 3 }));
    // The order on screen is not the numeric one. Index 14 holds 15 and index 15 holds 14, so
    // storing the index would swap these two heads.
    EXPECT_EQ(data(f.noteHeadGroup), (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 20, 21,
                                                          19, 18, 16, 17, 22 }));
    EXPECT_EQ(f.noteHeadScheme->itemText(1), "Normal");
    EXPECT_EQ(f.noteHeadType->itemText(4), "Breve");

    const struct {
        const char* text;
        int group;
    } heads[] = { { "Slash", 15 }, { "Do", 20 }, { "Alt. Brevis", 14 }, { "Ti", 22 }, { "Normal", 0 } };
    // "Slash", "Alt. Brevis" and "Do" sit at an index other than their value, so a mix-up shows at
    // once. "Normal" comes last and puts the note back to its first state.
    for (const auto& h : heads) {
        ASSERT_NE(notePanel(), nullptr);
        choose(notePanel()->noteForm().noteHeadGroup, h.text);
        EXPECT_EQ(int(n->headGroup()), h.group) << h.text;
    }
    choose(notePanel()->noteForm().noteHeadType, "Breve");
    EXPECT_EQ(n->headType(), NoteHead::Type::HEAD_BREVIS);

    // "Small" of the chord changes the chord, of the note only the note
    Chord* c = n->chord();
    clickButton(notePanel()->chordForm().small);
    EXPECT_TRUE(c->getProperty(Pid::SMALL).toBool());
    EXPECT_FALSE(n->getProperty(Pid::SMALL).toBool());
    // Switches the chord's "Small" off again, so that the next click is seen on the note alone.
    clickButton(notePanel()->chordForm().small);
    clickButton(notePanel()->noteForm().small);
    EXPECT_FALSE(c->getProperty(Pid::SMALL).toBool());
    EXPECT_TRUE(n->getProperty(Pid::SMALL).toBool());

    // "Leading space" is the segment's, on both staves
    QDoubleSpinBox* space = notePanel()->segmentForm().leadingSpace;
    space->setFocus();
    space->selectAll();
    QTest::keyClicks(space, "2");
    // Return commits the typed number.
    QTest::keyClick(space, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(c->segment()->getProperty(Pid::LEADING_SPACE).value<Spatium>(), Spatium(2.0));
    // Chords at the same time on different staves share one segment object, so a single stored
    // value reaches both.
    EXPECT_EQ(noteAt(9, 1, 1)->chord()->segment(), c->segment());
    // An invalid QVariant means that the chord does not know the property at all, which is
    // different from a value of 0.
    EXPECT_EQ(c->getProperty(Pid::LEADING_SPACE), QVariant()) << "not the chord's";
    EXPECT_TRUE(notePanel()->segmentForm().resetLeadingSpace->isEnabled());
}

// Which rows and buttons the panel enables for the note shown.
TEST_F(InspectorNotePanel, RowsAndButtonsAreEnabledByTheNote)
{
    ASSERT_NE(openParts(), nullptr);
    showDock();
    // index picks the note within its measure, and dots is the number of dot buttons expected to
    // be enabled, counted from the first.
    struct Case {
        const char* what;
        int measure, index, staff;
        int dots;  // dot buttons enabled
        bool stem, hook, beam, tuplet, leadingSpace, headGroup;
    };
    // Measure 3 appears twice to set a stemless staff against a normal one: on the first, stem and
    // beam buttons are both off although the chords are beamed. The two rows on the second staff
    // expect the head group to be locked.
    const Case cases[] = {
        { "dotted quarter", 1, 0, 0, 1, true, false, false, false, true, true },
        { "eighth after it, flagged", 1, 1, 0, 0, true, true, false, false, true, true },
        { "double-dotted quarter", 1, 2, 0, 2, true, false, false, false, true, true },
        { "triplet eighth", 2, 0, 0, 0, true, false, true, true, true, true },
        { "beamed eighth, stemless measure", 3, 0, 0, 0, false, false, false, false, true, true },
        { "beamed eighth, other staff", 3, 0, 1, 0, true, false, true, false, true, false },
        { "lone eighth", 5, 0, 0, 0, true, true, false, false, true, true },
        { "pitch names, scheme auto", 9, 0, 1, 0, true, false, false, false, true, false },
    };
    for (const Case& k : cases) {
        Note* n = noteAt(k.measure, k.index, k.staff);
        ASSERT_NE(n, nullptr) << k.what;
        select({ n });
        const InspectorNote* p = notePanel();
        ASSERT_NE(p, nullptr) << k.what;
        const InspectorNoteForm& f = p->noteForm();
        const QToolButton* dots[] = { f.dot1, f.dot2, f.dot3, f.dot4 };
        for (int i = 0; i < 4; ++i) {
            // For the double-dotted quarter, i < 2 holds for the first two buttons, so dots 3 and
            // 4 must be disabled.
            EXPECT_EQ(dots[i]->isEnabled(), i < k.dots) << k.what << " dot " << i + 1;
        }
        EXPECT_EQ(f.stem->isEnabled(), k.stem) << k.what;
        EXPECT_EQ(f.hook->isEnabled(), k.hook) << k.what;
        EXPECT_EQ(f.beam->isEnabled(), k.beam) << k.what;
        EXPECT_EQ(f.tuplet->isEnabled(), k.tuplet) << k.what;
        EXPECT_EQ(p->segmentForm().leadingSpace->isEnabled(), k.leadingSpace) << k.what;
        EXPECT_FALSE(p->segmentForm().resetLeadingSpace->isEnabled()) << k.what << ": leading space 0";
        EXPECT_EQ(f.noteHeadGroup->isEnabled(), k.headGroup) << k.what;
        // The scheme stays open even where the group is locked, since choosing "Normal" there is
        // what unlocks the group, as shown further down.
        EXPECT_TRUE(f.noteHeadScheme->isEnabled()) << k.what;
    }

    // a beam in the stemless measure: its slot does nothing
    ASSERT_NE(noteAt(3, 0)->chord()->beamPointer(), nullptr);
    select({ noteAt(3, 0) });
    // The slot is called directly because its button is disabled here and would not pass a click
    // on.
    notePanel()->beamClicked();
    QApplication::processEvents();
    EXPECT_EQ(score->selection().element(), noteAt(3, 0));

    // a grace note: no leading space
    Chord* grace = noteAt(4, 0)->chord()->graceNotes().front();
    select({ grace->upNote() });
    ASSERT_NE(notePanel(), nullptr);
    EXPECT_FALSE(notePanel()->segmentForm().leadingSpace->isEnabled());
    EXPECT_FALSE(notePanel()->segmentForm().resetLeadingSpace->isEnabled());

    // pitch names: "Normal" enables the group, its reset only off "Normal"
    Note* named = noteAt(9, 0, 1);
    select({ named });
    // A pointer rather than a reference, so it can be set to the current form after every edit.
    const InspectorNoteForm* f = &notePanel()->noteForm();
    EXPECT_FALSE(f->resetNoteHeadGroup->isEnabled());
    choose(f->noteHeadScheme, "Normal");
    f = &notePanel()->noteForm();
    EXPECT_EQ(named->getProperty(Pid::HEAD_SCHEME).toInt(), 0);
    EXPECT_TRUE(f->noteHeadGroup->isEnabled());
    // The group is unlocked but still at its default, so there is nothing to reset.
    EXPECT_FALSE(f->resetNoteHeadGroup->isEnabled());
    choose(f->noteHeadGroup, "Cross");
    f = &notePanel()->noteForm();
    EXPECT_TRUE(f->resetNoteHeadGroup->isEnabled());
    choose(f->noteHeadScheme, "Pitch Names");
    f = &notePanel()->noteForm();
    EXPECT_FALSE(f->noteHeadGroup->isEnabled());
    // The reset was enabled a moment ago for "Cross"; going back to pitch names has to lock it
    // together with the list.
    EXPECT_FALSE(f->resetNoteHeadGroup->isEnabled());

    // "Play" off hides tuning and velocity; "Fix to line:" off disables the line
    Note* n = noteAt(9, 2);
    select({ n });
    f = &notePanel()->noteForm();
    EXPECT_TRUE(f->playWidget->isVisible());
    EXPECT_FALSE(f->fixedLine->isEnabled());
    clickButton(f->play);
    EXPECT_FALSE(n->play());
    EXPECT_FALSE(notePanel()->noteForm().playWidget->isVisible());
    clickButton(notePanel()->noteForm().fixed);
    EXPECT_TRUE(n->fixed());
    EXPECT_TRUE(notePanel()->noteForm().fixedLine->isEnabled());
    // Going to another note and back makes the panel load the values from the note, a different
    // path from the one taken by the clicks above.
    select({ noteAt(9, 3) });
    select({ n });
    EXPECT_FALSE(notePanel()->noteForm().playWidget->isVisible()) << "loaded off";
    EXPECT_TRUE(notePanel()->noteForm().fixedLine->isEnabled());
}

TEST_F(InspectorNotePanel, TablatureAndPercussionNotesHaveNoHeadSchemeOrGroup)
{
    // Each round opens a score of its own, the first with tablature and the second with drums.
    for (bool drums : { false, true }) {
        LongScore spec;
        spec.tablature = !drums;
        spec.drums = drums;
        ASSERT_NE(open(spec, drums ? "drums.cvcx" : "tab.cvcx"), nullptr);
        showDock();
        select({ note(3, 1) });
        ASSERT_NE(notePanel(), nullptr);
        const InspectorNoteForm& f = notePanel()->noteForm();
        // The list names QWidget* because combo boxes and reset buttons share just that base, and
        // the type could not be deduced from the mix.
        for (QWidget* w : std::initializer_list<QWidget*>{ f.noteHeadScheme, f.resetNoteHeadScheme, f.noteHeadGroup,
                                                           f.resetNoteHeadGroup }) {
            EXPECT_FALSE(w->isEnabled()) << (drums ? "drums " : "tab ") << qPrintable(w->objectName());
        }
        // The head type keeps working, so the rows above are locked one by one and not with the
        // whole section.
        EXPECT_TRUE(f.noteHeadType->isEnabled());
    }
}

// The select buttons make their target the only selection and show its
// panel, without an undo step; a missing target does nothing.
TEST_F(InspectorNotePanel, SelectButtonsSelectTheirTargetOnly)
{
    ASSERT_NE(openParts(), nullptr);
    showDock();
    struct Case {
        const char* what;
        int measure, index, staff;
        // A pointer to member lets the table name a button before any panel exists; it is applied
        // to the current form at the moment of the click.
        QToolButton* InspectorNoteForm::*button;
        // Works out the expected element from the note, so the table needs no pointers into the
        // score.
        std::function<Element*(Note*)> target;
        const char* panel;
    };
    const Case cases[] = {
        { "Dot 1", 1, 2, 0, &InspectorNoteForm::dot1, [](Note* n) { return n->dots().at(0); }, "Cv::InspectorNoteDot" },
        { "Dot 2", 1, 2, 0, &InspectorNoteForm::dot2, [](Note* n) { return n->dots().at(1); }, "Cv::InspectorNoteDot" },
        { "Stem", 1, 0, 0, &InspectorNoteForm::stem, [](Note* n) { return n->chord()->stem(); }, "Cv::InspectorStem" },
        { "Flag", 5, 0, 0, &InspectorNoteForm::hook, [](Note* n) { return n->chord()->hook(); },
          "Cv::InspectorElement" },
        { "Beam", 3, 1, 1, &InspectorNoteForm::beam, [](Note* n) { return n->chord()->beam(); }, "Cv::InspectorBeam" },
        { "Tuplet", 2, 1, 0, &InspectorNoteForm::tuplet, [](Note* n) { return n->chord()->tuplet(); },
          "Cv::InspectorTuplet" },
    };
    for (const Case& k : cases) {
        Note* n = noteAt(k.measure, k.index, k.staff);
        ASSERT_NE(n, nullptr) << k.what;
        Element* target = k.target(n);
        // Without this check a missing element would be compared as null and the failure would be
        // harder to read.
        ASSERT_NE(target, nullptr) << k.what;
        // The second note has to drop out of the selection, which shows that the button replaces
        // the selection and does not add to it.
        select({ n, noteAt(9, 0) });
        ASSERT_NE(notePanel(), nullptr) << k.what;
        const int before = undoCount();
        clickButton(notePanel()->noteForm().*k.button);
        EXPECT_EQ(score->selection().elements(), QList<Element*>{ target }) << k.what;
        // The flag has no panel of its own and shows the general element panel.
        EXPECT_EQ(panelClass(), k.panel) << k.what;
        EXPECT_EQ(undoCount(), before) << k.what;
    }

    // missing targets: a second dot of a one-dot note, a flag of a beamed chord
    Note* n = noteAt(1, 0);
    select({ n });
    // The note is a dotted quarter with one dot and neither flag nor tuplet, so these three
    // buttons are disabled and the slots are called directly. Each must notice the missing target
    // and leave the selection as it is.
    notePanel()->dot2Clicked();
    notePanel()->hookClicked();
    notePanel()->tupletClicked();
    QApplication::processEvents();
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ n });
    EXPECT_EQ(panelClass(), "Cv::InspectorNote");
}

}  // namespace tst_inspectornote

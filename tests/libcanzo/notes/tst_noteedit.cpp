// Dragging notes (pitch, string and spacing gestures, edit-mode moves) and
// dropping palette elements onto them.

#include <gtest/gtest.h>

#include <memory>

#include "notes/accidental.h"
#include "marks/bend.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "marks/icon.h"
#include "instruments/instrument.h"
#include "notes/note.h"
#include "edit/noteeditdata.h"
#include "notes/notehead.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "undo/undo.h"

namespace tst_noteedit {

using namespace Cv;

// Tonal pitch classes count along the circle of fifths: F 13, C 14, G 15, D 16, A 17, E 18. Seven
// steps down flatten the same letter, so the 11 used below is E flat (18 - 7).
constexpr int T_C = 14, T_F = 13, T_E = 18;

// A drag runs as startDrag, any number of drag calls, then endDrag and clearData. Tests that undo
// put begin() and end() around it, so that the whole gesture comes back with one undo().
class NoteEdit : public CvTest::OneMeasureFixture
{
protected:
    // Hides the addNote of the base class, whose second argument is the staff line; here it is the
    // pitch. Concert and written tpc get the same value, which fits only an instrument that does
    // not transpose.
    Note* addNote(Chord* c, int pitch, int tpc = T_C, int line = 0)
    {
        Note* n = new Note(score.get());
        n->setPitch(pitch, tpc, tpc);
        n->setLine(line);
        c->add(n);
        return n;
    }

    void tie(Note* a, Note* b)
    {
        Tie* t = new Tie(score.get());
        t->setEndNote(b);
        a->add(t);
    }

    NoteEditData* data(EditData& ed, Note* n) { return static_cast<NoteEditData*>(ed.getData(n)); }

    // One drag step of the pointer by step, the pointer having moved by total from the start.
    void dragStep(EditData& ed, Note* n, const QPointF& step, const QPointF& total)
    {
        // A pitch drag takes its distance from the total, not from the step: the transposition
        // test steps by 5 units while the totals reach 200 spaces.
        ed.evtDelta = step;
        ed.moveDelta = total;
        n->drag(ed);
    }

    // Six strings from 40 up to 64 with 19 frets. Notes count strings from the other end: string 0
    // is the 64, string 1 the 59, string 2 the 55. Lines lie 1.5 spaces apart, which the string
    // drag has to multiply in.
    void setTab(bool upsideDown)
    {
        StaffType tab(StaffGroup::TAB, "tab6StrCommon", "Tab. 6-str. common", 6, Spatium(1.5));
        tab.setUpsideDown(upsideDown);
        staff->setStaffType(Fraction(0, 1), tab);
        static const int pitches[] = { 40, 45, 50, 55, 59, 64 };
        part->instrument()->setStringData(StringData(19, 6, pitches));
    }

    // Drops e on n; the result of the drop.
    Element* dropOn(Note* n, Element* e, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The drop is one command, so a single undo() takes it back. acceptDrop is not asked
        // first, which lets tests force a drop that a note would refuse.
        EditData ed;
        ed.dropElement = e;
        ed.modifiers = mods;
        begin();
        Element* r = n->drop(ed);
        end();
        return r;
    }

    bool accepts(const Note* n, Element* e)
    {
        EditData ed;
        ed.dropElement = e;
        return n->acceptDrop(ed);
    }
};

// ---------------------------------------------------------------------------
// dragging
// ---------------------------------------------------------------------------

// The first step decides the gesture for the whole drag: under 15 degrees a
// spacing change, else a pitch change.
TEST_F(NoteEdit, GestureDecidedByTheFirstStep)
{
    // Only the slope counts, not the sign; a step of zero counts as a pitch change.
    const struct {
        QPointF step;
        NoteEditData::Gesture kind;
    } rows[] = {
        { { 10, 2 }, NoteEditData::Gesture::SPACING },   // about 11 degrees
        { { -10, 2 }, NoteEditData::Gesture::SPACING },
        { { 10, 3 }, NoteEditData::Gesture::PITCH },     // about 17 degrees
        { { 0, 0 }, NoteEditData::Gesture::PITCH },
        { { 1, -40 }, NoteEditData::Gesture::PITCH },
    };
    Note* n = addNote(addChord(Fraction(0, 1)), 72, T_C, 3);
    for (const auto& r : rows) {
        EditData ed;
        n->startDrag(ed);
        ASSERT_NE(data(ed, n), nullptr);
        EXPECT_EQ(data(ed, n)->type(), EditDataType::NoteEditData);
        EXPECT_EQ(data(ed, n)->gestureKind, NoteEditData::Gesture::UNDECIDED);
        EXPECT_EQ(data(ed, n)->startLine, 3);
        dragStep(ed, n, r.step, r.step);
        EXPECT_EQ(data(ed, n)->gestureKind, r.kind) << r.step.x() << "," << r.step.y();
        // The second step swaps x and y. (10, 2) becomes (2, 10), steep enough for a pitch change
        // by itself, yet the gesture has to stay SPACING.
        dragStep(ed, n, QPointF(r.step.y(), r.step.x()), QPointF(0, 0));
        EXPECT_EQ(data(ed, n)->gestureKind, r.kind);
        ed.clearData();
    }
}

// Down by 1.5 spaces is three lines: the F on the top line becomes the C on
// line 3, with every tied note; one undo step gives all back.
TEST_F(NoteEdit, VerticalDragMovesTheTieChain)
{
    Note* a = addNote(addChord(Fraction(0, 1)), 77, T_F, 0);
    Note* b = addNote(addChord(Fraction(1, 4)), 77, T_F, 0);
    tie(a, b);

    EditData ed;
    begin();
    // The drag starts on the end note of the tie, so the new pitch also has to travel back to a.
    b->startDrag(ed);
    dragStep(ed, b, QPointF(0, 1.5 * spatium()), QPointF(0, 1.5 * spatium()));
    for (Note* n : { a, b }) {
        EXPECT_EQ(n->pitch(), 72);
        EXPECT_EQ(n->tpc1(), T_C);
        EXPECT_EQ(n->tpc2(), T_C);
    }
    b->endDrag(ed);
    end();
    ed.clearData();

    score->undoStack()->undo();
    for (Note* n : { a, b }) {
        EXPECT_EQ(n->pitch(), 77);
        EXPECT_EQ(n->tpc1(), T_F);
        EXPECT_EQ(n->tpc2(), T_F);
    }
    score->undoStack()->redo();
    EXPECT_EQ(a->pitch(), 72);
}

// The instrument's transposition is added before the pitch is limited, so a
// drag to the edge of the range stays inside it.
TEST_F(NoteEdit, TransposedDragStaysInRange)
{
    // With concert pitch off, the line a note is dragged to stands for its written pitch.
    score->style().set(Sid::concertPitch, false);
    const struct {
        Interval transpose;
        double spaces;
        int pitch;
    } rows[] = {
        { Interval(-1, -2), 200.0, 0 },    // far below: written 0, sounding would be -2
        { Interval(1, 2), -200.0, 127 },   // far above: written 127, sounding would be 129
        { Interval(-1, -2), 0.0, 75 },     // the written F on the top line sounds E flat
    };
    for (const auto& r : rows) {
        part->instrument()->setTranspose(r.transpose);
        Note* n = addNote(addChord(Fraction(0, 1)), 75, 11, 0);
        EditData ed;
        n->startDrag(ed);
        dragStep(ed, n, QPointF(0, 5), QPointF(0, r.spaces * spatium()));
        EXPECT_EQ(n->pitch(), r.pitch) << r.spaces;
        ed.clearData();
        // Clears the segment for the next row, which adds its chord at the same tick. Once
        // removed, the chord is no longer deleted with the segment, so it is deleted here.
        n->chord()->segment()->remove(n->chord());
        delete n->chord();
    }
    part->instrument()->setTranspose(Interval());
}

TEST_F(NoteEdit, VerticalDragOnADrumSetDoesNothing)
{
    Drumset ds;
    part->instrument()->setDrumset(&ds);
    part->instrument()->setUseDrumset(true);
    Note* n = addNote(addChord(Fraction(0, 1)), 77, T_F, 0);
    EditData ed;
    n->startDrag(ed);
    dragStep(ed, n, QPointF(0, 10), QPointF(0, 1.5 * spatium()));
    EXPECT_EQ(n->pitch(), 77);
    ed.clearData();
    // Detached before ds goes out of scope, so the instrument is not left with a pointer to it.
    part->instrument()->setUseDrumset(false);
    part->instrument()->setDrumset(nullptr);
}

// On tablature the drag moves to another string; drawn upside down, dragging
// down goes to a lower string number; a string that cannot play the pitch is left alone.
TEST_F(NoteEdit, TablatureDragChangesTheString)
{
    // The pitch stays 64 in every row. It starts as fret 5 on string 1 (59 + 5); string 2 needs
    // fret 9 (55 + 9) and string 0 the open string (64 + 0). Two lines up would be string -1, so
    // string and fret stay as they were.
    const struct {
        bool upsideDown;
        double lines;
        int string;
        int fret;
    } rows[] = {
        { false, 1.0, 2, 9 },
        { true, 1.0, 0, 0 },
        { false, -2.0, 1, 5 },   // string -1 does not exist
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lines);
        setTab(r.upsideDown);
        Note* n = addNote(addChord(Fraction(0, 1)), 64, T_E);
        n->setString(1);
        n->setFret(5);
        EditData ed;
        n->startDrag(ed);
        dragStep(ed, n, QPointF(0, 10), QPointF(0, r.lines * 1.5 * spatium()));
        EXPECT_EQ(n->string(), r.string);
        EXPECT_EQ(n->fret(), r.fret);
        EXPECT_EQ(n->pitch(), 64);
        ed.clearData();
        n->chord()->segment()->remove(n->chord());
        delete n->chord();
    }
}

TEST_F(NoteEdit, HorizontalDragWidensTheSpaceBeforeTheChord)
{
    Note* n = addNote(addChord(Fraction(1, 4)), 72);
    Segment* seg = n->chord()->segment();
    EditData ed;
    begin();
    n->startDrag(ed);
    dragStep(ed, n, QPointF(spatium(), 0), QPointF(spatium(), 0));
    // The space is counted in spatium units: a drag by spatium() gives 1.0.
    EXPECT_DOUBLE_EQ(seg->extraLeadingSpace(), 1.0);
    dragStep(ed, n, QPointF(0.5 * spatium(), 0), QPointF(1.5 * spatium(), 0));
    EXPECT_DOUBLE_EQ(seg->extraLeadingSpace(), 1.5);
    // a step that would make the space negative changes nothing
    ed.pos = QPointF(1e6, 0);
    // 1.5 - 2 would be -0.5. The step is refused as a whole and not cut off at 0.
    dragStep(ed, n, QPointF(-2 * spatium(), 0), QPointF(-0.5 * spatium(), 0));
    EXPECT_DOUBLE_EQ(seg->extraLeadingSpace(), 1.5);
    n->endDrag(ed);
    end();
    EXPECT_EQ(n->pitch(), 72);
    // All three steps lie in one command, so one undo goes from 1.5 to 0 and not to 1.0.
    score->undoStack()->undo();
    EXPECT_DOUBLE_EQ(seg->extraLeadingSpace(), 0.0);
    ed.clearData();
}

// Without startDrag there is no gesture data for the note, so drag returns a null rectangle and
// endDrag must cope with that too. The distance would otherwise be six lines.
TEST_F(NoteEdit, DragWithoutStartChangesNothing)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 77, T_F, 0);
    EditData ed;
    ed.evtDelta = QPointF(0, 10);
    ed.moveDelta = QPointF(0, 3 * spatium());
    EXPECT_TRUE(n->drag(ed).isNull());
    n->endDrag(ed);
    EXPECT_EQ(n->pitch(), 77);
}

TEST_F(NoteEdit, EditDragMovesChordOrNote)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 72);
    n->setOffset(QPointF(1, 1));
    EditData ed;
    ed.evtDelta = QPointF(3, 4);
    begin();
    // As the only note of its chord, n hands its offset over: the chord gets (1, 1) + (3, 4) = (4,
    // 5) and the note goes back to zero.
    n->editDrag(ed);
    end();
    EXPECT_EQ(c->offset(), QPointF(4, 5));
    EXPECT_EQ(n->offset(), QPointF());

    Note* m = addNote(c, 76, T_E);
    n->editDrag(ed);
    EXPECT_EQ(n->offset(), QPointF(3, 4));
    EXPECT_EQ(m->offset(), QPointF());
    EXPECT_EQ(c->offset(), QPointF(4, 5));

    // Shift turns the move into leading space of the segment, taken from delta and not from
    // evtDelta: 2 * spatium() gives 2.0.
    ed.modifiers = Qt::ShiftModifier;
    ed.delta = QPointF(2 * spatium(), 0);
    n->editDrag(ed);
    EXPECT_DOUBLE_EQ(c->segment()->extraLeadingSpace(), 2.0);
}

// ---------------------------------------------------------------------------
// dropping
// ---------------------------------------------------------------------------

TEST_F(NoteEdit, WhatIsAccepted)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 72);
    const struct {
        ElementType t;
        bool accepted;
    } rows[] = {
        { ElementType::TEXT, true }, { ElementType::ARTICULATION, true }, { ElementType::ACCIDENTAL, true },
        { ElementType::NOTE_HEAD, true }, { ElementType::CHORD, true }, { ElementType::SLUR, true },
        { ElementType::HAIRPIN, true }, { ElementType::STICKING, true }, { ElementType::FINGERING, true },
        { ElementType::GLISSANDO, true }, { ElementType::BAGPIPE_EMBELLISHMENT, true },
        { ElementType::REST, false }, { ElementType::TIE, false }, { ElementType::STEM, false },
        { ElementType::VOLTA, false },
    };
    for (const auto& r : rows) {
        CvTest::TestElement e(score.get(), r.t);
        EXPECT_EQ(accepts(n, &e), r.accepted) << Element::name(r.t);
    }

    for (int kind = 0; kind < 30; ++kind) {
        Icon icon(score.get());
        icon.setIconType(kind);
        EXPECT_EQ(accepts(n, &icon), kind <= 13 || kind == 22 || kind == 23) << kind;
    }

    // a glissando only where none starts yet
    Glissando* g = new Glissando(score.get());
    g->setParent(n);
    n->add(g);
    CvTest::TestElement gl(score.get(), ElementType::GLISSANDO);
    EXPECT_FALSE(accepts(n, &gl));

    // bagpipe embellishments only on normal chords
    c->setNoteType(NoteType::ACCIACCATURA);
    CvTest::TestElement bag(score.get(), ElementType::BAGPIPE_EMBELLISHMENT);
    EXPECT_FALSE(accepts(n, &bag));
    c->setNoteType(NoteType::NORMAL);

    // fingering on a tablature that hides it
    setTab(false);
    CvTest::TestElement f(score.get(), ElementType::FINGERING);
    EXPECT_FALSE(accepts(n, &f));
}

TEST_F(NoteEdit, DroppedHeadGroup)
{
    // Each note starts with HEAD_SLASH, which no row ends with, so the change and its undo both
    // show. A cross on tablature also turns the note into a ghost; a diamond there does not. A
    // symbol that fits no group gives the normal head.
    const struct {
        bool tab;
        NoteHead::Group group;
        NoteHead::Group result;
        bool ghost;
    } rows[] = {
        { false, NoteHead::Group::HEAD_CROSS, NoteHead::Group::HEAD_CROSS, false },
        { true, NoteHead::Group::HEAD_CROSS, NoteHead::Group::HEAD_CROSS, true },
        { true, NoteHead::Group::HEAD_DIAMOND, NoteHead::Group::HEAD_DIAMOND, false },
        { false, NoteHead::Group::HEAD_INVALID, NoteHead::Group::HEAD_NORMAL, false },
    };
    for (const auto& r : rows) {
        if (r.tab) {
            setTab(false);
        }
        Note* n = addNote(addChord(Fraction(0, 1)), 64, T_E);
        n->setHeadGroup(NoteHead::Group::HEAD_SLASH);
        NoteHead* h = new NoteHead(score.get());
        // Direction 0 and the half type matter, because NoteHead finds its group by down-stem half
        // and breve symbols; the normal black head, for one, would give HEAD_INVALID.
        h->setSym(r.group == NoteHead::Group::HEAD_INVALID
                  ? SymId::noSym : noteHead(0, r.group, NoteHead::Type::HEAD_HALF));
        EXPECT_EQ(dropOn(n, h), nullptr);
        EXPECT_EQ(n->headGroup(), r.result);
        EXPECT_EQ(n->ghost(), r.ghost);
        score->undoStack()->undo();
        EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_SLASH);
        EXPECT_FALSE(n->ghost());
        n->chord()->segment()->remove(n->chord());
        delete n->chord();
    }
}

TEST_F(NoteEdit, DroppedIconsAddGraceNotesOrParentheses)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 64, T_E);
    Icon* acc = new Icon(score.get());
    acc->setIconType(0);
    EXPECT_EQ(dropOn(n, acc), nullptr);
    ASSERT_EQ(c->graceNotes().size(), 1u);
    Chord* g = c->graceNotes().front();
    EXPECT_EQ(g->noteType(), NoteType::ACCIACCATURA);
    // The acciaccatura's length is written as 240 ticks out of the 4 * division ticks of a whole
    // note; its single note copies the pitch of n.
    EXPECT_EQ(g->ticks(), Fraction(240, 4 * Canzo::division));
    ASSERT_EQ(g->notes().size(), 1u);
    EXPECT_EQ(g->notes().front()->pitch(), 64);
    score->undoStack()->undo();
    EXPECT_TRUE(c->graceNotes().empty());

    Icon* after = new Icon(score.get());
    after->setIconType(7);
    dropOn(n, after);
    ASSERT_EQ(c->graceNotes().size(), 1u);
    EXPECT_EQ(c->graceNotes().front()->noteType(), NoteType::GRACE32_AFTER);
    EXPECT_EQ(c->graceNotes().front()->ticks(), Fraction(1, 32));

    Icon* nothing = new Icon(score.get());
    nothing->setIconType(23);
    EXPECT_EQ(dropOn(n, nothing), nullptr);
    EXPECT_TRUE(n->el().empty());

    Icon* paren = new Icon(score.get());
    paren->setIconType(22);
    dropOn(n, paren);
    ASSERT_EQ(n->el().size(), 2u);
    EXPECT_EQ(static_cast<Symbol*>(n->el()[0])->sym(), SymId::noteheadParenthesisLeft);
    EXPECT_EQ(static_cast<Symbol*>(n->el()[1])->sym(), SymId::noteheadParenthesisRight);
}

TEST_F(NoteEdit, DroppedElementsAttachToTheNote)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 64, T_E);
    n->setTrack(0);
    Symbol* s = new Symbol(score.get());
    EXPECT_EQ(dropOn(n, s), s);
    Fingering* f = new Fingering(score.get());
    EXPECT_EQ(dropOn(n, f), f);
    Bend* b = new Bend(score.get());
    EXPECT_EQ(dropOn(n, b), b);
    ASSERT_EQ(n->el().size(), 3u);
    for (Element* e : n->el()) {
        EXPECT_EQ(e->parent(), n);
    }
    score->undoStack()->undo();
    EXPECT_EQ(n->el().size(), 2u);

    // a dropped accidental alters the pitch; the layout shows it
    n->updateLine();
    // The flat lowers 64 to 63 and moves the tpc seven fifths down, 18 - 7 = 11, which is E flat.
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::FLAT);
    EXPECT_EQ(dropOn(n, a), nullptr);
    EXPECT_EQ(n->pitch(), 63);
    EXPECT_EQ(n->tpc(), 11);
}

TEST_F(NoteEdit, DroppedNoteReplacesTheNote)
{
    part->instrument()->setTranspose(Interval(-1, -2));
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 64, T_E);
    Note* r = new Note(score.get());
    // r comes with C as its written pitch, and the drop has to work it out anew: the instrument
    // sounds two semitones lower, so C is written two fifths higher, 14 + 2 = 16.
    r->setPitch(60, T_C, T_C);
    EXPECT_EQ(dropOn(n, r), nullptr);
    ASSERT_EQ(c->notes().size(), 1u);
    EXPECT_EQ(c->notes().front(), r);
    EXPECT_EQ(r->tpc2(), 16);  // written D for a B-flat instrument
    score->undoStack()->undo();
    EXPECT_EQ(c->notes().front(), n);
    part->instrument()->setTranspose(Interval());
}

TEST_F(NoteEdit, DroppedGlissandoEndsOnTheNextChord)
{
    Note* a = addNote(addChord(Fraction(0, 1)), 64, T_E);
    Note* b = addNote(addChord(Fraction(1, 4)), 67, 15);
    Glissando* g = new Glissando(score.get());
    EXPECT_EQ(dropOn(a, g), nullptr);
    ASSERT_EQ(a->spannerFor().size(), 1u);
    EXPECT_EQ(a->spannerFor().front(), g);
    // b is the end because its chord is the next one, and the glissando is listed at both notes:
    // forward at a, back at b.
    EXPECT_EQ(g->endElement(), b);
    EXPECT_EQ(g->tick2(), Fraction(1, 4));
    EXPECT_EQ(b->spannerBack().size(), 1u);

    // forced onto a note that already starts one, it goes
    Glissando* second = new Glissando(score.get());
    EXPECT_EQ(dropOn(a, second), nullptr);
    EXPECT_EQ(a->spannerFor().size(), 1u);

    // without a chord to end on, none is added
    Glissando* third = new Glissando(score.get());
    EXPECT_EQ(dropOn(b, third), nullptr);
    EXPECT_TRUE(b->spannerFor().empty());
}

TEST_F(NoteEdit, DroppedChordWithShiftAddsItsTopPitch)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 60, T_C);
    Chord* dropped = new Chord(score.get());
    Note* low = new Note(score.get());
    low->setPitch(55);
    Note* top = new Note(score.get());
    top->setPitch(67);
    dropped->add(low);
    dropped->add(top);
    // With Shift only the highest note of the dropped chord is used. 60 is joined by 67 and not by
    // 55, so the chord ends with two notes.
    EXPECT_EQ(dropOn(c->notes().front(), dropped, Qt::ShiftModifier), nullptr);
    ASSERT_EQ(c->notes().size(), 2u);
    EXPECT_EQ(c->notes().back()->pitch(), 67);
}

}  // namespace tst_noteedit

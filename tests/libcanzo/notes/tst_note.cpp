#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "instruments/drumset.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symbols/symbol.h"
#include "libcanzo/testelement.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "core/utils.h"

namespace tst_note {

using namespace Cv;

// Tonal pitch classes of the tests.
namespace T {
constexpr int INVALID = -9;
constexpr int E_BB = 4, F_B = 6, G_B = 8, D_B = 9, B_B = 12, F = 13, C = 14, G = 15, D = 16, E = 18, B = 19,
              F_S = 20, C_S = 21, B_S = 26, C_SS = 28;
}  // namespace T

// A score with one part of one staff and one 4/4 measure; chords are put
// into the measure's chord-rest segments.
class NoteTest : public CvTest::OneMeasureFixture
{
protected:
    Note* addNote(Chord* c, int pitch, int tpc)
    {
        Note* n = new Note(score.get());
        n->setPitch(pitch, tpc, tpc);
        c->add(n);
        return n;
    }

    void setConcertPitch(bool v) { score->style().set(Sid::concertPitch, v); }

    void setKey(Key k)
    {
        KeySigEvent ev;
        ev.setKey(k);
        staff->setKey(Fraction(0, 1), ev);
    }

    void select(Element* e)
    {
        score->selection().clear();
        if (e) {
            score->selection().add(e);
        }
    }
};

template<typename T>
bool contains(const std::vector<T*>& l, const Element* e)
{
    return std::any_of(l.begin(), l.end(), [e](const T* x) { return static_cast<const Element*>(x) == e; });
}

// ---------------------------------------------------------------------------
// spelling
// ---------------------------------------------------------------------------

// The displayed tpc is the concert one in concert pitch and the written one
// otherwise; setTpc writes the slot that tpc reads.
TEST_F(NoteTest, DisplayedTpcFollowsConcertPitch)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    n->setTpc2(T::D);

    setConcertPitch(true);
    EXPECT_EQ(n->tpc(), T::C);
    n->setTpc(T::B_S);
    EXPECT_EQ(n->tpc1(), T::B_S);
    EXPECT_EQ(n->tpc2(), T::D);

    setConcertPitch(false);
    EXPECT_EQ(n->tpc(), T::D);
    n->setTpc(T::E_BB);
    EXPECT_EQ(n->tpc2(), T::E_BB);
    EXPECT_EQ(n->tpc1(), T::B_S);

    // an invalid tpc is refused
    n->setTpc(-9);
    EXPECT_EQ(n->tpc2(), T::E_BB);
}

// A B-flat clarinet sounds a major second below the written note: concert C
// is written D, in the written key of C (concert B flat).
TEST_F(NoteTest, TransposingInstrumentSpelling)
{
    part->instrument()->setTranspose(Interval(-1, -2));
    setConcertPitch(false);
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::INVALID);

    n->setTpcFromPitch();
    EXPECT_EQ(n->tpc1(), T::C);
    EXPECT_EQ(n->tpc2(), T::D);
    EXPECT_EQ(n->transposition(), -2);
    EXPECT_EQ(n->epitch(), 62);
    EXPECT_EQ(n->tpc(), T::D);
    EXPECT_EQ(n->transposeTpc(T::D), T::C);

    // setNval fills in missing spellings the same way and keeps given ones
    NoteVal nv(60);
    n->setNval(nv);
    EXPECT_EQ(n->tpc1(), T::C);
    EXPECT_EQ(n->tpc2(), T::D);
    nv.tpc1 = T::B_S;
    nv.headGroup = NoteHead::Group::HEAD_CROSS;
    n->setNval(nv);
    EXPECT_EQ(n->tpc1(), T::B_S);
    EXPECT_EQ(n->tpc2(), T::C_SS);
    EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_CROSS);

    setConcertPitch(true);
    EXPECT_EQ(n->epitch(), 60);
    EXPECT_EQ(n->transposeTpc(T::C), T::D);

    // without transposition both spellings agree
    part->instrument()->setTranspose(Interval());
    Note* m = addNote(addChord(Fraction(1, 4)), 66, T::INVALID);
    m->setTpcFromPitch();
    EXPECT_EQ(m->tpc1(), T::F_S);
    EXPECT_EQ(m->tpc2(), m->tpc1());
}

// setPitch marks the play events dirty only on a change; the property always does.
TEST_F(NoteTest, PitchMarksPlayEventsDirty)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    score->setPlaylistClean();
    n->setPitch(60);
    EXPECT_FALSE(score->playlistDirty());
    n->setPitch(62);
    EXPECT_TRUE(score->playlistDirty());

    score->setPlaylistClean();
    EXPECT_TRUE(n->setProperty(Pid::PITCH, 62));
    EXPECT_TRUE(score->playlistDirty());
}

// ---------------------------------------------------------------------------
// playback
// ---------------------------------------------------------------------------

TEST_F(NoteTest, CustomizeVelocity)
{
    const struct {
        Note::ValueType type;
        int offset;
        int velocity;
        int result;
    } rows[] = {
        { Note::ValueType::OFFSET_VAL, 10, 80, 88 },
        { Note::ValueType::OFFSET_VAL, 50, 100, 127 },
        { Note::ValueType::OFFSET_VAL, -100, 64, 1 },
        { Note::ValueType::OFFSET_VAL, -33, 64, 43 },   // truncating
        { Note::ValueType::OFFSET_VAL, 0, 0, 1 },
        { Note::ValueType::USER_VAL, 0, 80, 1 },
        { Note::ValueType::USER_VAL, 200, 80, 127 },
        { Note::ValueType::USER_VAL, 127, 10, 127 },
        { Note::ValueType::USER_VAL, 1, 100, 1 },
    };
    Note n(score.get());
    for (const auto& r : rows) {
        n.setVeloType(r.type);
        n.setVeloOffset(r.offset);
        EXPECT_EQ(n.customizeVelocity(r.velocity), r.result) << int(r.type) << " " << r.offset << " " << r.velocity;
    }
}

TEST_F(NoteTest, CapoAndOttavaShiftPlaybackPitch)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    EXPECT_EQ(n->ottaveCapoFret(), 0);
    staff->insertCapo(Fraction(0, 1), 1);
    EXPECT_EQ(n->ottaveCapoFret(), 0);
    staff->insertCapo(Fraction(0, 1), 3);
    EXPECT_EQ(n->ottaveCapoFret(), 2);
    staff->pitchOffsets()[0] = 12;
    EXPECT_EQ(n->ottaveCapoFret(), 14);
    EXPECT_EQ(n->ppitch(), 74);
}

// ---------------------------------------------------------------------------
// staff line and automatic accidentals
// ---------------------------------------------------------------------------

// The first placement of a note writes the line without an undo step; a later
// different line goes through the undo stack.
TEST_F(NoteTest, RelLineFirstPlacementIsNotRecorded)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    ASSERT_EQ(n->line(), Note::INVALID_LINE);
    begin();
    n->updateLine();
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(n->line(), 10);   // middle C under the treble staff
    EXPECT_DOUBLE_EQ(n->ipos().y(), 5 * spatium());
    n->setPitch(64, T::E, T::E);
    n->updateRelLine(absStep(T::E, 64), true);
    EXPECT_EQ(recorded(), 1);
    EXPECT_EQ(n->line(), 8);
    end();
    score->undoStack()->undo();
    EXPECT_EQ(n->line(), 10);
}

// A staff move to a staff outside the part is dropped, and the note is placed
// with its own staff's clef.
TEST_F(NoteTest, StaffMoveOutsideThePartIsDropped)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 60, T::C);
    c->setStaffMove(1);
    begin();
    n->updateLine();
    end();
    EXPECT_EQ(c->staffMove(), 0);
    EXPECT_EQ(n->line(), 10);
    score->undoStack()->undo();
    EXPECT_EQ(c->staffMove(), 1);
}

// One measure's pass over the notes of a staff: accidentals shown where the
// running state differs, dropped where it agrees, and the step state updated.
TEST_F(NoteTest, UpdateAccidentalOverOneMeasure)
{
    Note* fs1 = addNote(addChord(Fraction(0, 1)), 66, T::F_S);
    Note* fs2 = addNote(addChord(Fraction(1, 4)), 66, T::F_S);
    Note* f = addNote(addChord(Fraction(2, 4)), 65, T::F);
    Note* fs3 = addNote(addChord(Fraction(3, 4)), 78, T::F_S);   // another octave
    // a stale automatic accidental on the repeated F sharp
    Accidental* stale = new Accidental(score.get());
    stale->setAccidentalType(AccidentalType::SHARP);
    fs2->add(stale);

    AccidentalState as;
    as.init(Key::C);
    begin();
    for (Note* n : { fs1, fs2, f, fs3 }) {
        n->updateAccidental(&as);
    }
    end();

    ASSERT_TRUE(fs1->accidental());
    EXPECT_EQ(fs1->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(fs1->accidental()->role(), AccidentalRole::AUTO);
    EXPECT_EQ(fs1->accidental()->parent(), fs1);
    EXPECT_EQ(fs2->accidental(), nullptr);
    EXPECT_EQ(f->accidentalType(), AccidentalType::NATURAL);
    EXPECT_EQ(fs3->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(fs1->line(), 7);
    EXPECT_EQ(f->line(), 7);
    EXPECT_EQ(fs3->line(), 0);
    EXPECT_EQ(as.accidentalVal(absStep(T::F, 65)), AccidentalVal::NATURAL);
    EXPECT_EQ(as.accidentalVal(absStep(T::F_S, 78)), AccidentalVal::SHARP);

    // the whole pass is one undo step
    score->undoStack()->undo();
    EXPECT_EQ(fs1->accidental(), nullptr);
    EXPECT_EQ(fs2->accidental(), stale);
    EXPECT_EQ(f->accidental(), nullptr);
    EXPECT_EQ(fs1->line(), 7);   // the first placement is not an undo step
    score->undoStack()->redo();
    EXPECT_EQ(fs1->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(fs2->accidental(), nullptr);
    EXPECT_EQ(f->accidentalType(), AccidentalType::NATURAL);
}

// A note tied from the same spelling shows no accidental, but its step stays in
// tie context so that the next untied note there shows one again.
TEST_F(NoteTest, UpdateAccidentalOfTiedNotes)
{
    Note* start = addNote(addChord(Fraction(0, 1)), 66, T::F_S);
    Note* end = addNote(addChord(Fraction(1, 4)), 66, T::F_S);
    Note* next = addNote(addChord(Fraction(2, 4)), 66, T::F_S);
    Tie* tie = new Tie(score.get());
    tie->setEndNote(end);
    start->add(tie);
    ASSERT_EQ(end->tieBack(), tie);

    // a new measure: the tie comes from the previous one
    AccidentalState as;
    as.init(Key::C);
    const int step = absStep(T::F_S, 66);
    end->updateAccidental(&as);
    EXPECT_EQ(end->accidental(), nullptr);
    EXPECT_EQ(as.accidentalVal(step), AccidentalVal::SHARP);
    EXPECT_TRUE(as.tieContext(step));
    next->updateAccidental(&as);
    EXPECT_EQ(next->accidentalType(), AccidentalType::SHARP);
    EXPECT_FALSE(as.tieContext(step));

    // a tie from another spelling shows the accidental
    AccidentalState as2;
    as2.init(Key::C);
    start->setPitch(66, T::G_B, T::G_B);
    end->updateAccidental(&as2);
    EXPECT_EQ(end->accidentalType(), AccidentalType::SHARP);
}

// A user accidental where none is needed stays, with the implied type; an
// automatic one is removed.
TEST_F(NoteTest, UpdateAccidentalKeepsUserAccidentals)
{
    setKey(Key::G);
    Note* user = addNote(addChord(Fraction(0, 1)), 66, T::F_S);
    Note* automatic = addNote(addChord(Fraction(1, 4)), 66, T::F_S);
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::FLAT);
    a->setRole(AccidentalRole::USER);
    a->setBracket(AccidentalBracket::PARENTHESIS);
    user->add(a);
    Accidental* b = new Accidental(score.get());
    b->setAccidentalType(AccidentalType::SHARP);
    automatic->add(b);

    AccidentalState as;
    as.init(Key::G);
    begin();
    user->updateAccidental(&as);
    automatic->updateAccidental(&as);
    end();
    ASSERT_TRUE(user->accidental());
    EXPECT_EQ(user->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(user->accidental()->role(), AccidentalRole::USER);
    EXPECT_EQ(user->accidental()->bracket(), AccidentalBracket::PARENTHESIS);
    EXPECT_EQ(automatic->accidental(), nullptr);

    score->undoStack()->undo();
    EXPECT_EQ(user->accidental(), a);
    EXPECT_EQ(a->accidentalType(), AccidentalType::FLAT);
    EXPECT_EQ(automatic->accidental(), b);
}

// Accidentals beyond the plain ones (types above FLAT3) are never changed, but
// their alteration enters the state.
TEST_F(NoteTest, UpdateAccidentalLeavesSpecialAccidentals)
{
    const AccidentalType special = AccidentalType::NATURAL_SHARP;
    ASSERT_GT(int(special), int(AccidentalType::FLAT3));
    ASSERT_NE(Accidental::subtype2value(special), AccidentalVal::NATURAL);
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(special);
    n->add(a);

    AccidentalState as;
    as.init(Key::C);
    begin();
    n->updateAccidental(&as);
    end();
    EXPECT_EQ(n->accidental(), a);
    EXPECT_EQ(n->accidentalType(), special);
    EXPECT_EQ(as.accidentalVal(absStep(T::C, 60)), Accidental::subtype2value(special));
    EXPECT_EQ(n->line(), 10);

    // a step outside the state: no sign changes, but the note has its place
    // on the staff, a step below the lowest C
    Note* lowestC = addNote(addChord(Fraction(2, 4)), 0, T::C);
    lowestC->updateAccidental(&as);
    Note* low = addNote(addChord(Fraction(1, 4)), 0, T::B_S);
    ASSERT_LT(absStep(T::B_S, 0), 0);
    low->updateAccidental(&as);
    EXPECT_EQ(low->accidental(), nullptr);
    EXPECT_EQ(low->line(), lowestC->line() + 1);
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

// Every kind of child survives an undoable add and remove and their undo and redo.
TEST_F(NoteTest, ChildrenUndoRedoRoundTrip)
{
    Chord* c1 = addChord(Fraction(0, 1));
    Chord* c2 = addChord(Fraction(1, 4));
    Note* n = addNote(c1, 60, T::C);
    Note* target = addNote(c2, 60, T::C);
    n->setTrack(0);

    Symbol* sym = new Symbol(score.get());
    sym->setSym(SymId::noteheadParenthesisLeft);
    Fingering* fing = new Fingering(score.get());
    Accidental* acc = new Accidental(score.get());
    acc->setAccidentalType(AccidentalType::NATURAL);
    NoteDot* dot = new NoteDot(score.get());
    Tie* tie = new Tie(score.get());
    tie->setEndNote(target);
    Glissando* gl = new Glissando(score.get());
    gl->setEndElement(target);

    const struct {
        Element* e;
        std::function<bool()> held;
    } rows[] = {
        { sym, [&] { return contains(n->el(), sym); } },
        { fing, [&] { return contains(n->el(), fing); } },
        { acc, [&] { return n->accidental() == acc; } },
        { dot, [&] { return contains(n->dots(), dot); } },
        { tie, [&] { return n->tieFor() == tie && target->tieBack() == tie && tie->startNote() == n; } },
        { gl, [&] { return contains(n->spannerFor(), gl) && contains(target->spannerBack(), gl) && c2->endsGlissando(); } },
    };
    const auto noneHeld = [&](const Element* e) {
        return !contains(n->el(), e) && n->accidental() != e && !contains(n->dots(), e) && n->tieFor() != e
               && !contains(n->spannerFor(), e);
    };

    for (const auto& r : rows) {
        SCOPED_TRACE(r.e->name());
        r.e->setParent(n);
        begin();
        score->undoAddElement(r.e);
        end();
        EXPECT_TRUE(r.held());
        EXPECT_EQ(r.e->parent(), n);
        EXPECT_EQ(r.e->track(), n->track());
        score->undoStack()->undo();
        EXPECT_TRUE(noneHeld(r.e));
        score->undoStack()->redo();
        EXPECT_TRUE(r.held());

        begin();
        score->undoRemoveElement(r.e);
        end();
        EXPECT_TRUE(noneHeld(r.e));
        score->undoStack()->undo();
        EXPECT_TRUE(r.held());
        score->undoStack()->redo();
        EXPECT_TRUE(noneHeld(r.e));
        score->undoStack()->undo();
        EXPECT_TRUE(r.held());
    }
    EXPECT_EQ(target->tieBack(), tie);
    EXPECT_TRUE(c2->endsGlissando());
    EXPECT_EQ(n->el().size(), 2u);
}

// Removing a dot takes off that dot, not the last one, so that undo gives
// back the dot it took.
TEST_F(NoteTest, RemovingANamedDot)
{
    Note* n = addNote(addChord(Fraction(0, 1), TDuration::DurationType::V_QUARTER), 60, T::C);
    NoteDot* d[3];
    for (NoteDot*& dot : d) {
        dot = new NoteDot(score.get());
        n->add(dot);
    }
    d[0]->setVisible(false);

    begin();
    score->undoRemoveElement(d[0]);
    end();
    EXPECT_EQ(n->dots(), (std::vector<NoteDot*> { d[1], d[2] }));
    score->undoStack()->undo();
    ASSERT_EQ(n->dots().size(), 3u);
    EXPECT_TRUE(contains(n->dots(), d[0]));
    EXPECT_EQ(std::count_if(n->dots().begin(), n->dots().end(), [](NoteDot* x) { return !x->visible(); }), 1);

    // a dot that is not the note's changes nothing
    NoteDot stranger(score.get());
    n->remove(&stranger);
    EXPECT_EQ(n->dots().size(), 3u);
}

// The user commands on a note's children, each one undo step.
TEST_F(NoteTest, ParenthesesDotsAndUserAccidental)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 61, T::C_S);
    n->updateLine();
    n->add(new NoteDot(score.get()));
    n->add(new NoteDot(score.get()));

    begin();
    n->addParentheses();
    n->undoChangeDotsVisible(false);
    n->setAccidentalType(AccidentalType::SHARP);
    end();
    ASSERT_EQ(n->el().size(), 2u);
    EXPECT_EQ(static_cast<Symbol*>(n->el()[0])->sym(), SymId::noteheadParenthesisLeft);
    EXPECT_EQ(static_cast<Symbol*>(n->el()[1])->sym(), SymId::noteheadParenthesisRight);
    EXPECT_FALSE(n->dots()[0]->visible());
    EXPECT_FALSE(n->dots()[1]->visible());
    ASSERT_TRUE(n->accidental());
    EXPECT_EQ(n->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(n->accidental()->role(), AccidentalRole::USER);

    score->undoStack()->undo();
    EXPECT_TRUE(n->el().empty());
    EXPECT_TRUE(n->dots()[0]->visible());
    EXPECT_EQ(n->accidental(), nullptr);

    Note loose(nullptr);
    loose.setAccidentalType(AccidentalType::FLAT);
    EXPECT_EQ(loose.accidental(), nullptr);
}

// A glissando added twice is listed once at each end; removing it clears the
// end chord's glissando flag.
TEST_F(NoteTest, SpannersAtBothEnds)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    Chord* c2 = addChord(Fraction(1, 4));
    Note* end = addNote(c2, 62, T::D);
    Glissando gl(score.get());
    gl.setEndElement(end);
    n->addSpanner(&gl);
    n->addSpanner(&gl);
    EXPECT_EQ(n->spannerFor().size(), 1u);
    EXPECT_EQ(end->spannerBack().size(), 1u);
    EXPECT_TRUE(c2->endsGlissando());
    n->removeSpanner(&gl);
    EXPECT_TRUE(n->spannerFor().empty());
    EXPECT_TRUE(end->spannerBack().empty());
    EXPECT_FALSE(c2->endsGlissando());
}

// Tracks go down to the tie and its segments, the spanners (second track for
// those ending here), the attached elements, the accidental, and the dots
// only once the note is in a chord.
TEST_F(NoteTest, SetTrackHandsDown)
{
    Note* loose = new Note(score.get());
    NoteDot* looseDot = new NoteDot(score.get());
    loose->add(looseDot);
    looseDot->setTrack(2);
    loose->setTrack(5);
    EXPECT_EQ(looseDot->track(), 2);
    delete loose;

    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    Note* other = addNote(addChord(Fraction(1, 4)), 60, T::C);
    Tie* tie = new Tie(score.get());
    n->add(tie);
    tie->add(new TieSegment(score.get()));
    NoteDot* dot = new NoteDot(score.get());
    n->add(dot);
    Fingering* f = new Fingering(score.get());
    n->add(f);
    Accidental* a = new Accidental(score.get());
    n->add(a);
    Glissando gl(score.get());
    gl.setEndElement(other);
    n->addSpanner(&gl);
    Glissando back(score.get());
    back.setEndElement(n);
    other->addSpanner(&back);

    n->setTrack(1);
    EXPECT_EQ(tie->track(), 1);
    EXPECT_EQ(tie->frontSegment()->track(), 1);
    EXPECT_EQ(dot->track(), 1);
    EXPECT_EQ(f->track(), 1);
    EXPECT_EQ(a->track(), 1);
    EXPECT_EQ(gl.track(), 1);
    EXPECT_EQ(back.track2(), 1);
    other->removeSpanner(&back);
    n->removeSpanner(&gl);
}

// Attached elements are visited when their tag is in the current layer; the
// accidental and the dots always; the forward tie never.
TEST_F(NoteTest, ScanElementsFollowsTheLayer)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    Note* other = addNote(addChord(Fraction(1, 4)), 60, T::C);
    Symbol* inLayer = new Symbol(score.get());
    Symbol* outside = new Symbol(score.get());
    outside->setTag(2);
    n->add(inLayer);
    n->add(outside);
    Accidental* acc = new Accidental(score.get());
    acc->setTag(2);
    n->add(acc);
    NoteDot* dot = new NoteDot(score.get());
    n->add(dot);
    Tie* tie = new Tie(score.get());
    tie->setEndNote(other);
    n->add(tie);

    const auto scan = [&] {
        std::vector<Element*> seen;
        n->scanElements(&seen, [](void* data, Element* e) { static_cast<std::vector<Element*>*>(data)->push_back(e); });
        return seen;
    };
    EXPECT_EQ(scan(), (std::vector<Element*> { n, inLayer, acc, dot }));

    Layer second;
    second.name = "second";
    second.tags = 3;
    score->layer().append(second);
    score->setCurrentLayer(1);
    EXPECT_EQ(scan(), (std::vector<Element*> { n, inLayer, outside, acc, dot }));
}

// ---------------------------------------------------------------------------
// tie chains
// ---------------------------------------------------------------------------

TEST_F(NoteTest, TieChains)
{
    Note* a = addNote(addChord(Fraction(0, 1), TDuration::DurationType::V_HALF), 60, T::C);
    Note* b = addNote(addChord(Fraction(2, 4)), 60, T::C);
    Note* c = addNote(addChord(Fraction(3, 4)), 60, T::C);
    const auto tie = [&](Note* from, Note* to) {
        Tie* t = new Tie(score.get());
        t->setEndNote(to);
        from->add(t);
        return t;
    };
    tie(a, b);
    EXPECT_EQ(b->firstTiedNote(), a);
    EXPECT_EQ(a->lastTiedNote(), b);
    EXPECT_EQ(b->tiedNotes(), (std::vector<Note*> { a, b }));
    EXPECT_EQ(a->playTicks(), 1440);
    EXPECT_EQ(c->playTicks(), 480);

    tie(b, c);
    EXPECT_EQ(c->tiedNotes(), (std::vector<Note*> { a, b, c }));
    EXPECT_EQ(b->playTicksFraction(), Fraction(4, 4));

    // a circular chain ends without visiting a note twice
    tie(c, a);
    EXPECT_EQ(a->firstTiedNote(), b);
    EXPECT_EQ(a->lastTiedNote(), c);
    EXPECT_EQ(b->tiedNotes(), (std::vector<Note*> { c, a, b }));

    // a note tied to itself
    Note* d = addNote(addChord(Fraction(1, 4)), 62, T::D);
    tie(d, d);
    EXPECT_EQ(d->firstTiedNote(), d);
    EXPECT_EQ(d->lastTiedNote(), d);
    EXPECT_EQ(d->tiedNotes(), std::vector<Note*> { d });
}

// Taking a note out of its chord and back (as undo does) disconnects and
// reconnects the tie on both sides.
TEST_F(NoteTest, ConnectAndDisconnectTiedNotes)
{
    Note* a = addNote(addChord(Fraction(0, 1)), 60, T::C);
    Note* b = addNote(addChord(Fraction(1, 4)), 60, T::C);
    Tie* t = new Tie(score.get());
    t->setEndNote(b);
    a->add(t);

    b->disconnectTiedNotes();
    EXPECT_EQ(a->tieFor(), nullptr);
    EXPECT_EQ(b->tieBack(), nullptr);
    b->setTieBack(t);
    b->connectTiedNotes();
    EXPECT_EQ(a->tieFor(), t);
    EXPECT_EQ(t->endNote(), b);

    a->disconnectTiedNotes();
    EXPECT_EQ(b->tieBack(), nullptr);
    a->connectTiedNotes();
    EXPECT_EQ(b->tieBack(), t);
}

// ---------------------------------------------------------------------------
// navigation
// ---------------------------------------------------------------------------

TEST_F(NoteTest, NavigationInsideANote)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 60, T::C);
    Note* other = addNote(addChord(Fraction(1, 4)), 60, T::C);
    Accidental* acc = new Accidental(score.get());
    n->add(acc);

    // nothing attached: the accidental leads nowhere, a tie segment back to the note
    select(acc);
    EXPECT_EQ(n->nextElement(), nullptr);
    EXPECT_EQ(n->prevElement(), n);
    EXPECT_EQ(n->lastElementBeforeSegment(), n);
    select(nullptr);
    EXPECT_EQ(n->nextElement(), nullptr);

    Symbol* s1 = new Symbol(score.get());
    Fingering* s2 = new Fingering(score.get());
    n->add(s1);
    n->add(s2);
    Tie* tie = new Tie(score.get());
    tie->setEndNote(other);
    n->add(tie);
    TieSegment* ts = new TieSegment(score.get());
    tie->add(ts);
    Glissando gl(score.get());
    gl.setEndElement(other);
    n->addSpanner(&gl);
    GlissandoSegment* gs = new GlissandoSegment(score.get());
    gl.add(gs);

    // forwards: note, attached elements, tie segment, glissando segment
    select(n);
    EXPECT_EQ(n->nextElement(), s1);
    select(acc);
    EXPECT_EQ(n->nextElement(), s1);
    select(s1);
    EXPECT_EQ(n->nextElement(), s2);
    select(s2);
    EXPECT_EQ(n->nextElement(), ts);
    select(ts);
    EXPECT_EQ(n->nextElement(), gs);
    EXPECT_EQ(n->lastElementBeforeSegment(), gs);

    // backwards
    select(gs);
    EXPECT_EQ(n->prevElement(), ts);
    select(ts);
    EXPECT_EQ(n->prevElement(), s2);
    select(s1);
    EXPECT_EQ(n->prevElement(), n);
    select(c);
    EXPECT_EQ(n->prevElement(), nullptr);

    // with several selected, forwards starts at the first and backwards at the last
    score->selection().clear();
    score->selection().add(s1);
    score->selection().add(ts);
    EXPECT_EQ(n->nextElement(), s2);
    EXPECT_EQ(n->prevElement(), s2);

    n->removeSpanner(&gl);
    select(n);
    EXPECT_EQ(n->lastElementBeforeSegment(), ts);
}

TEST_F(NoteTest, NavigationBetweenNotesOfAChord)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* low = addNote(c, 60, T::C);
    Note* mid = addNote(c, 64, T::E);
    Note* high = addNote(c, 67, T::G);
    EXPECT_EQ(high->nextSegmentElement(), mid);
    EXPECT_EQ(mid->nextSegmentElement(), low);
    EXPECT_EQ(low->prevSegmentElement(), mid);
    EXPECT_EQ(mid->prevSegmentElement(), high);
    // the lowest note hands on to its chord, the highest back to its chord
    EXPECT_EQ(low->nextSegmentElement(), c->nextSegmentElement());
    EXPECT_EQ(high->prevSegmentElement(), c->prevSegmentElement());

    Note* unison = addNote(c, 64, T::F_B);
    EXPECT_EQ(mid->unisonIndex() + unison->unisonIndex(), 1);
    EXPECT_EQ(low->unisonIndex(), 0);
}

// ---------------------------------------------------------------------------
// note heads
// ---------------------------------------------------------------------------

TEST_F(NoteTest, HeadResolutionOnAStaff)
{
    using G = NoteHead::Group;
    using S = NoteHead::Scheme;
    using DT = TDuration::DurationType;
    setKey(Key::G);
    const struct {
        const char* what;
        DT duration;
        bool up;
        G group;
        S scheme;
        int pitch;
        int tpc;
        SymId sym;
    } rows[] = {
        { "named whole", DT::V_WHOLE, true, G::HEAD_DO_NAME, S::HEAD_NORMAL, 60, T::C, SymId::noteDoWhole },
        { "named breve falls back", DT::V_BREVE, true, G::HEAD_C, S::HEAD_NORMAL, 60, T::C,
          SymId::noteheadDoubleWhole },
        { "German B", DT::V_QUARTER, true, G::HEAD_NORMAL, S::HEAD_PITCHNAME_GERMAN, 71, T::B,
          SymId::noteHBlack },
        { "German B flat", DT::V_QUARTER, true, G::HEAD_NORMAL, S::HEAD_PITCHNAME_GERMAN, 70, T::B_B,
          SymId::noteBBlack },
        { "pitch name B flat", DT::V_HALF, true, G::HEAD_NORMAL, S::HEAD_PITCHNAME, 70, T::B_B,
          SymId::noteBFlatHalf },
        { "fixed do B is si", DT::V_QUARTER, true, G::HEAD_NORMAL, S::HEAD_SOLFEGE_FIXED, 71, T::B,
          SymId::noteSiBlack },
        { "fixed do F sharp", DT::V_QUARTER, true, G::HEAD_NORMAL, S::HEAD_SOLFEGE_FIXED, 66, T::F_S,
          SymId::noteFaBlack },
        { "shape note F sharp in G", DT::V_QUARTER, true, G::HEAD_NORMAL, S::HEAD_SHAPE_NOTE_4, 66, T::F_S,
          SymId::noteShapeDiamondBlack },
        { "shape note G in G, stem up", DT::V_HALF, true, G::HEAD_NORMAL, S::HEAD_SHAPE_NOTE_4, 67, T::G,
          SymId::noteShapeTriangleLeftWhite },
        { "shape note G in G, stem down", DT::V_HALF, false, G::HEAD_NORMAL, S::HEAD_SHAPE_NOTE_4, 67,
          T::G, SymId::noteShapeTriangleRightWhite },
        { "custom off a drum staff", DT::V_QUARTER, true, G::HEAD_CUSTOM, S::HEAD_NORMAL, 60, T::C,
          SymId::noteheadBlack },
        { "custom with pitch names", DT::V_QUARTER, true, G::HEAD_CUSTOM, S::HEAD_PITCHNAME, 60, T::C,
          SymId::noteCBlack },
    };
    Chord* c = addChord(Fraction(0, 1));
    for (const auto& r : rows) {
        c->setDurationType(r.duration);
        c->setUp(r.up);
        Note* n = addNote(c, r.pitch, r.tpc);
        n->setHeadGroup(r.group);
        n->setHeadScheme(r.scheme);
        EXPECT_EQ(n->noteHead(), r.sym) << r.what;
        c->remove(n);
        delete n;
    }
}

// An automatic scheme takes the staff type's; only pitch names and solfège
// count as named heads.
TEST_F(NoteTest, SchemeFromTheStaffType)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 62, T::D);
    EXPECT_FALSE(n->isNoteName());
    EXPECT_EQ(n->noteHead(), SymId::noteheadBlack);

    staff->staffType(Fraction(0, 1))->setNoteHeadScheme(int(NoteHead::Scheme::HEAD_PITCHNAME));
    EXPECT_TRUE(n->isNoteName());
    EXPECT_EQ(n->noteHead(), SymId::noteDBlack);

    n->setHeadScheme(NoteHead::Scheme::HEAD_SHAPE_NOTE_7_AIKIN);
    EXPECT_FALSE(n->isNoteName());
    EXPECT_EQ(n->noteHead(), SymId::noteShapeMoonBlack);

    // a note without a chord has no named head and a quarter head of the normal group
    Note loose(score.get());
    loose.setHeadScheme(NoteHead::Scheme::HEAD_SOLFEGE);
    EXPECT_FALSE(loose.isNoteName());
    loose.setHeadGroup(NoteHead::Group::HEAD_CROSS);
    loose.setHeadScheme(NoteHead::Scheme::HEAD_AUTO);
    EXPECT_EQ(loose.noteHead(), SymId::noteheadXBlack);
}

// On a percussion staff a custom head comes from the drum set.
TEST_F(NoteTest, CustomHeadFromTheDrumset)
{
    StaffType perc(StaffGroup::PERCUSSION, "perc5Line", "Percussion", 5);
    staff->setStaffType(Fraction(0, 1), perc);
    Drumset ds;
    ds.drum(38).name = "Snare";
    ds.drum(38).notehead = Drumset::HEAD_CUSTOM;
    ds.drum(38).noteheads[int(NoteHead::Type::HEAD_QUARTER)] = SymId::noteheadTriangleUpBlack;
    part->instrument()->setDrumset(&ds);
    part->instrument()->setUseDrumset(true);

    Note* n = addNote(addChord(Fraction(0, 1)), 38, T::D);
    n->setHeadGroup(NoteHead::Group::HEAD_CUSTOM);
    EXPECT_EQ(n->noteHead(), SymId::noteheadTriangleUpBlack);

    // without a drum set: the normal head
    part->instrument()->setUseDrumset(false);
    part->instrument()->setDrumset(nullptr);
    EXPECT_EQ(n->noteHead(), SymId::noteheadBlack);

    // a note without a staff keeps what layout chose last
    Note loose(score.get());
    loose.setHeadGroup(NoteHead::Group::HEAD_CUSTOM);
    loose.setCachedHeadSymbol(SymId::noteheadSquareBlack);
    EXPECT_EQ(loose.noteHead(), SymId::noteheadSquareBlack);
}

TEST_F(NoteTest, HeadSchemeOutOfRangeIsAutomatic)
{
    Note n(score.get());
    n.setHeadScheme(NoteHead::Scheme::HEAD_SOLFEGE);
    n.setHeadScheme(NoteHead::Scheme(9));
    EXPECT_EQ(n.headScheme(), NoteHead::Scheme::HEAD_AUTO);
    n.setHeadScheme(NoteHead::Scheme(-2));
    EXPECT_EQ(n.headScheme(), NoteHead::Scheme::HEAD_AUTO);
    EXPECT_EQ(n.subtype(), int(NoteHead::Group::HEAD_NORMAL));
    n.setHeadGroup(NoteHead::Group::HEAD_DIAMOND);
    EXPECT_EQ(n.subtypeName(), NoteHead::group2userName(NoteHead::Group::HEAD_DIAMOND));
}

// ---------------------------------------------------------------------------
// copies and properties
// ---------------------------------------------------------------------------

TEST_F(NoteTest, CopyTakesChildrenAndSettings)
{
    Note* a = addNote(addChord(Fraction(0, 1)), 61, T::C_S);
    Note* b = addNote(addChord(Fraction(1, 4)), 61, T::C_S);
    a->setTpc2(T::D_B);
    a->setLine(9);
    a->setHeadGroup(NoteHead::Group::HEAD_SLASH);
    a->setVeloType(Note::ValueType::USER_VAL);
    a->setVeloOffset(90);
    a->setFretString("7");
    a->setMark(true);
    Accidental* acc = new Accidental(score.get());
    acc->setAccidentalType(AccidentalType::SHARP);
    acc->setRole(AccidentalRole::USER);
    a->add(acc);
    a->add(new Fingering(score.get()));
    a->add(new NoteDot(score.get()));
    Tie* tie = new Tie(score.get());
    tie->setEndNote(b);
    a->add(tie);

    std::unique_ptr<Note> c(a->clone());
    EXPECT_EQ(c->pitch(), 61);
    EXPECT_EQ(c->tpc1(), T::C_S);
    EXPECT_EQ(c->tpc2(), T::D_B);
    EXPECT_EQ(c->line(), 9);
    EXPECT_EQ(c->headGroup(), NoteHead::Group::HEAD_SLASH);
    EXPECT_EQ(c->veloType(), Note::ValueType::USER_VAL);
    EXPECT_EQ(c->veloOffset(), 90);
    EXPECT_TRUE(c->mark());
    EXPECT_TRUE(c->fretString().isEmpty());
    ASSERT_TRUE(c->accidental());
    EXPECT_NE(c->accidental(), acc);
    EXPECT_EQ(c->accidental()->parent(), c.get());
    EXPECT_EQ(c->accidental()->role(), AccidentalRole::USER);
    EXPECT_EQ(c->accidentalType(), AccidentalType::SHARP);
    ASSERT_EQ(c->el().size(), 1u);
    EXPECT_NE(c->el().front(), a->el().front());
    EXPECT_EQ(c->dots().size(), 1u);
    ASSERT_TRUE(c->tieFor());
    EXPECT_NE(c->tieFor(), tie);
    EXPECT_EQ(c->tieFor()->startNote(), c.get());
    EXPECT_EQ(c->tieFor()->endNote(), nullptr);
    EXPECT_EQ(c->tieBack(), nullptr);
    EXPECT_EQ(b->tieBack(), tie);
    EXPECT_EQ(c->playEvents(), a->playEvents());
}

// On a tablature staff that hides fingering a copy leaves the fingering out.
TEST_F(NoteTest, CopyOnTablatureDropsHiddenFingering)
{
    StaffType tab(StaffGroup::TAB, "tab6StrCommon", "Tab. 6-str. common", 6);
    tab.setShowTabFingering(false);
    staff->setStaffType(Fraction(0, 1), tab);
    Note* a = addNote(addChord(Fraction(0, 1)), 60, T::C);
    a->add(new Fingering(score.get()));
    Symbol* s = new Symbol(score.get());
    a->add(s);
    std::unique_ptr<Note> c(a->clone());
    ASSERT_EQ(c->el().size(), 1u);
    EXPECT_EQ(c->el().front()->type(), ElementType::SYMBOL);
}

TEST_F(NoteTest, Properties)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    const struct {
        Pid id;
        QVariant value;
        QVariant def;
    } rows[] = {
        { Pid::SMALL, true, false },
        { Pid::PITCH, 64, QVariant() },
        { Pid::TPC1, int(T::E), QVariant() },
        { Pid::LINE, 8, QVariant() },
        { Pid::FIXED, true, false },
        { Pid::FIXED_LINE, 4, 0 },
        { Pid::HEAD_TYPE, QVariant::fromValue(NoteHead::Type::HEAD_HALF),
          QVariant::fromValue(NoteHead::Type::HEAD_AUTO) },
        { Pid::HEAD_GROUP, QVariant::fromValue(NoteHead::Group::HEAD_CROSS),
          QVariant::fromValue(NoteHead::Group::HEAD_NORMAL) },
        { Pid::VELO_TYPE, 1, 0 },
        { Pid::VELO_OFFSET, 20, 0 },
        { Pid::MIRROR, 2, 0 },
        { Pid::DOT_POSITION, QVariant::fromValue(Direction::UP), QVariant::fromValue(Direction::AUTO) },
        { Pid::TUNING, 12.5, 0.0 },
        { Pid::FRET, 3, -1 },
        { Pid::STRING, 2, -1 },
        { Pid::GHOST, true, false },
        { Pid::PLAY, false, true },
        { Pid::HEAD_SCHEME, QVariant::fromValue(NoteHead::Scheme::HEAD_SOLFEGE),
          QVariant::fromValue(NoteHead::Scheme::HEAD_AUTO) },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(propertyName(r.id));
        if (r.def.isValid() || r.id == Pid::PITCH || r.id == Pid::TPC1) {
            EXPECT_EQ(n->propertyDefault(r.id), r.def);
        }
        EXPECT_TRUE(n->setProperty(r.id, r.value));
        EXPECT_EQ(n->getProperty(r.id), r.value);
    }
    EXPECT_EQ(n->line(), 4);   // fixed: the fixed line
    EXPECT_DOUBLE_EQ(n->ipos().y(), 2 * 1.5 * spatium());
    EXPECT_EQ(n->propertyDefault(Pid::TPC2), int(T::E));
    EXPECT_FALSE(n->setProperty(Pid::KEYSIG_MODE, 1));
    EXPECT_EQ(n->propertyUserValue(Pid::TPC1), "E");
}

// A note the sequencer marks as sounding is painted in its voice's selection
// colour, like a selected one; printing ignores the mark.
TEST_F(NoteTest, SoundingNoteTakesTheSelectionColour)
{
    const QColor savedVoice1 = Canzo::selectColor[0];
    const QColor savedVoice2 = Canzo::selectColor[1];
    Canzo::selectColor[0] = QColor(0, 0, 255);
    Canzo::selectColor[1] = QColor(0, 150, 0);
    const QColor lightGreen(int(255 * 0.6), int(105 * 0.6 + 150), int(255 * 0.6), 255);
    Note* n = addNote(addChord(Fraction(0, 1), TDuration::DurationType::V_QUARTER, 1), 60, T::C);

    struct Case {
        const char* what;
        bool mark, visible, printing;
        QColor expected;
    };
    const Case cases[] = {
        { "silent", false, true, false, Canzo::defaultColor },
        { "sounding", true, true, false, Canzo::selectColor[1] },
        { "sounding invisible", true, false, false, lightGreen },
        { "sounding while printing", true, true, true, Qt::black },
    };
    for (const Case& c : cases) {
        n->setMark(c.mark);
        n->setVisible(c.visible);
        score->setPrinting(c.printing);
        EXPECT_EQ(n->curColor(), c.expected) << c.what;
    }
    score->setPrinting(false);
    Canzo::selectColor[0] = savedVoice1;
    Canzo::selectColor[1] = savedVoice2;
}

// Hiding or showing a note takes its dots along in the same undo step.
TEST_F(NoteTest, VisibilityChangeTakesTheDotsAlong)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60, T::C);
    n->add(new NoteDot(score.get()));
    n->add(new NoteDot(score.get()));

    begin();
    n->undoChangeProperty(Pid::VISIBLE, false);
    end();
    EXPECT_FALSE(n->visible());
    for (NoteDot* d : n->dots()) {
        EXPECT_FALSE(d->visible());
    }
    score->undoStack()->undo();
    EXPECT_TRUE(n->visible());
    for (NoteDot* d : n->dots()) {
        EXPECT_TRUE(d->visible());
    }

    // one hidden dot is shown again with its note
    n->dots()[1]->setVisible(false);
    n->setVisible(false);
    begin();
    n->undoSetVisible(true);
    end();
    EXPECT_TRUE(n->dots()[0]->visible());
    EXPECT_TRUE(n->dots()[1]->visible());
}

// reset brings back the note offset, the chord offset and the stem direction
// in one undo step.
TEST_F(NoteTest, ResetRestoresOffsetsAndStem)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 60, T::C);
    n->setOffset(QPointF(3, 4));
    c->setOffset(QPointF(1, 2));
    c->setStemDirection(Direction::DOWN);
    begin();
    n->reset();
    end();
    EXPECT_EQ(n->offset(), QPointF());
    EXPECT_EQ(c->offset(), QPointF());
    EXPECT_EQ(c->stemDirection(), Direction::AUTO);
    score->undoStack()->undo();
    EXPECT_EQ(n->offset(), QPointF(3, 4));
    EXPECT_EQ(c->offset(), QPointF(1, 2));
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
}

}  // namespace tst_note

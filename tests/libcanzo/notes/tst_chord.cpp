/*
 * Checks how a chord keeps its notes in order, carries grace chords, shares a tremolo with a
 * second chord, copies and links its children, and updates accidentals, strings and drum lines,
 * along with the stem and hook that hang on it. Each test starts from the fixture's single 4/4
 * measure and builds its chords through small helpers that set pitch, staff line and spelling by
 * hand, so the three need not agree. Changes meant for the undo stack run inside command(), and
 * undo() and redo() then step over that command. Ties and tremolos link two objects, so several
 * tests detach them before anything they point to is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QBuffer>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "marks/chordline.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "notes/hook.h"
#include "instruments/instrument.h"
#include "notes/ledgerline.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "instruments/stringdata.h"
#include "libcanzo/testelement.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "undo/undo.h"
#include "file/xmlwriter.h"

namespace tst_chord {

using namespace Cv;

// Spellings count in fifths: G is two fifths above F (13 + 2 = 15), and a sharp adds seven (13 + 7
// = 20). Pitches that sound alike but are spelled differently therefore lie twelve apart.
constexpr int TPC_F = 13;
constexpr int TPC_G = 15;
constexpr int TPC_F_SHARP = 20;

// A score with one part of one staff and one 4/4 measure.
class ChordTest : public CvTest::OneMeasureFixture
{
protected:
    // A tpc of -9 stands for "no spelling given" and selects the one-argument setPitch. Any other
    // value is passed twice, so both spellings of the note are the same. The line is taken as it
    // is and not derived from the pitch, which lets a test place two equal pitches on different
    // lines.
    Note* makeNote(int pitch, int line, int tpc = -9)
    {
        Note* n = new Note(score.get());
        if (tpc == -9) {
            n->setPitch(pitch);
        } else {
            n->setPitch(pitch, tpc, tpc);
        }
        n->setLine(line);
        return n;
    }

    Note* addNote(Chord* c, int pitch, int line, int tpc = -9)
    {
        Note* n = makeNote(pitch, line, tpc);
        // The line is already set at this point. It has to be, because add() compares lines to
        // place a note among others of the same pitch.
        c->add(n);
        return n;
    }

    Chord* addGrace(Chord* main, NoteType t, int pitch, int tpc)
    {
        Chord* g = new Chord(score.get());
        g->setNoteType(t);
        g->setDurationType(TDuration::DurationType::V_EIGHTH);
        g->setTicks(Fraction(1, 8));
        // The index is the number of grace chords main has so far, those before and after it
        // counted together: the first gets 0, the next 1. It must be read before main->add(g),
        // which makes the list longer.
        g->setGraceIndex(int(main->graceNotes().size()));
        g->add(makeNote(pitch, 0, tpc));
        main->add(g);
        return g;
    }

    // The type is set from tick 0, so it also governs chords that are already in the measure. A
    // test can fill a chord first and switch the staff afterwards.
    void setStaffType(int preset) { staff->setStaffType(Fraction(0, 1), *StaffType::preset(preset)); }

    static std::vector<int> pitches(const Chord* c)
    {
        std::vector<int> l;
        for (const Note* n : c->notes()) {
            l.push_back(n->pitch());
        }
        return l;
    }

    // Runs f as one undoable command.
    void command(const std::function<void()>& f)
    {
        begin();
        f();
        end();
    }
    // One call takes back everything done in the latest command(), however many changes it held.
    void undo() { score->undoStack()->undo(); }
    void redo() { score->undoStack()->redo(); }
};

// ---------------------------------------------------------------------------
// note order and the top and bottom note
// ---------------------------------------------------------------------------

// add() keeps pitch order; a second note of the same pitch goes after the
// first on the same or a greater line, before it on a smaller line.
TEST_F(ChordTest, AddKeepsPitchOrder)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* e = addNote(c, 64, 6);
    addNote(c, 60, 10);
    addNote(c, 67, 4);
    EXPECT_EQ(pitches(c), (std::vector<int> { 60, 64, 67 }));

    Note* sameLine = addNote(c, 64, 6);
    EXPECT_EQ(c->notes()[1], e);
    EXPECT_EQ(c->notes()[2], sameLine);

    Note* higherLine = addNote(c, 64, 5);
    EXPECT_EQ(c->notes()[1], higherLine);
    EXPECT_EQ(c->notes()[2], e);
    // The second argument counts from 0 among the notes of that pitch: 0 is higherLine, 1 is e and
    // 2 is sameLine. Index 3 is past the last of them and gives null.
    EXPECT_EQ(c->findNote(64, 2), sameLine);
    EXPECT_EQ(c->findNote(64, 3), nullptr);
}

// sortNotes puts lower lines first, then lower pitches, then notes with a
// backward tie before those without.
TEST_F(ChordTest, SortNotesByLinePitchAndTie)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* cSharp = addNote(c, 61, 9);     // C sharp, line of C
    Note* dFlat = addNote(c, 61, 8);      // D flat, line of D
    Note* plain = addNote(c, 64, 6);
    Note* tied = addNote(c, 64, 6);
    Tie tie(score.get());
    tied->setTieBack(&tie);

    c->sortNotes();
    EXPECT_EQ(c->notes(), (std::vector<Note*> { cSharp, dFlat, tied, plain }));
    // The tie lives on the stack and the note outlives it, so the pointer is cleared before the
    // test ends.
    tied->setTieBack(nullptr);

    // pitch decides on the same line
    Chord* d = addChord(Fraction(1, 4));
    Note* high = addNote(d, 62, 8);
    Note* low = addNote(d, 61, 8);
    // add() has already put 61 before 62. Reversing the list gives sortNotes something to do;
    // otherwise the check would pass without any sorting.
    std::reverse(d->notes().begin(), d->notes().end());
    d->sortNotes();
    EXPECT_EQ(d->notes(), (std::vector<Note*> { low, high }));
}

// One chord and the notes expected at its top and bottom. The indices refer to notes(), which
// matches the order of the row because the test gives note i the pitch 40 + i and add() sorts by
// pitch.
struct UpDownCase {
    const char* name;
    int preset;
    std::vector<int> lines;      // in note order (pitches rise)
    std::vector<int> strings;    // in note order, tablature only
    int up;                      // index of upNote
    int down;                    // index of downNote
};

TEST_F(ChordTest, UpNoteDownNoteByStaffKind)
{
    const std::vector<UpDownCase> cases {
        { "standard", StaffType::STANDARD_PRESET, { 10, 6, 4 }, {}, 2, 0 },
        { "standard one note", StaffType::STANDARD_PRESET, { 6 }, {}, 0, 0 },
        { "percussion, last has the smallest line", StaffType::PERC_5LINE_PRESET, { 7, 3, 3 }, {}, 2, 0 },
        { "percussion, earlier note wins", StaffType::PERC_5LINE_PRESET, { 7, 3, 5 }, {}, 1, 0 },
        { "percussion, bottom in the middle", StaffType::PERC_5LINE_PRESET, { 3, 9, 9 }, {}, 0, 1 },
        { "tablature", StaffType::TAB_6COMMON_PRESET, { 0, 0, 0 }, { 4, 5, 0 }, 2, 1 },
        { "tablature, all on the bottom string", StaffType::TAB_6COMMON_PRESET, { 0, 0 }, { 5, 5 }, 1, 0 },
        { "tablature, all on the top string", StaffType::TAB_6COMMON_PRESET, { 0, 0 }, { 0, 0 }, 0, 0 },
        { "tablature one note", StaffType::TAB_6COMMON_PRESET, { 0 }, { 3 }, 0, 0 },
    };
    for (const UpDownCase& t : cases) {
        SCOPED_TRACE(t.name);
        setStaffType(t.preset);
        // The chord is never added to the segment. Track and parent give it a place on the staff,
        // while the unique_ptr keeps ownership and destroys it at the end of the turn, so each row
        // starts with an empty chord.
        std::unique_ptr<Chord> c(new Chord(score.get()));
        c->setTrack(0);
        c->setParent(measure->getSegment(SegmentType::ChordRest, Fraction(0, 1)));
        for (size_t i = 0; i < t.lines.size(); ++i) {
            Note* n = addNote(c.get(), 40 + int(i), t.lines[i]);
            if (!t.strings.empty()) {
                n->setString(t.strings[i]);
            }
        }
        EXPECT_EQ(c->upNote(), c->notes()[size_t(t.up)]);
        EXPECT_EQ(c->downNote(), c->notes()[size_t(t.down)]);
    }
}

TEST_F(ChordTest, StringsAndLinesOfEmptyAndTabChords)
{
    Chord* c = addChord(Fraction(0, 1));
    // A chord without notes answers with the ends of the range instead of failing: 0 and 4 on the
    // five-line staff. On the six-string tablature below, the ends are swapped, 5 for up and 0 for
    // down.
    EXPECT_EQ(c->upString(), 0);
    EXPECT_EQ(c->downString(), 4);

    setStaffType(StaffType::TAB_6COMMON_PRESET);
    EXPECT_EQ(c->upString(), 5);
    EXPECT_EQ(c->downString(), 0);
    addNote(c, 50, 0)->setString(3);
    addNote(c, 60, 0)->setString(1);
    EXPECT_EQ(c->upString(), 1);
    EXPECT_EQ(c->downString(), 3);
    // On tablature the line is twice the string number, so strings 1 and 3 give 2 and 6. The
    // notes' own line, 0 for both, plays no part.
    EXPECT_EQ(c->upLine(), 2);
    EXPECT_EQ(c->downLine(), 6);
}

// ---------------------------------------------------------------------------
// grace chords and order in time
// ---------------------------------------------------------------------------

TEST_F(ChordTest, GraceListsAndKinds)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 67, 3);
    Chord* b1 = addGrace(c, NoteType::ACCIACCATURA, 60, 14);
    Chord* a1 = addGrace(c, NoteType::GRACE8_AFTER, 62, 16);
    Chord* b2 = addGrace(c, NoteType::GRACE16, 64, 18);
    Chord* a2 = addGrace(c, NoteType::GRACE16_AFTER, 65, 13);

    EXPECT_EQ(c->graceNotesBefore(), (std::vector<Chord*> { b1, b2 }));
    // The chords after the main one come back in reverse order of adding, a2 before a1, while
    // those before it keep their order. Code that walks both lists must not assume one common
    // direction.
    EXPECT_EQ(c->graceNotesAfter(), (std::vector<Chord*> { a2, a1 }));
    EXPECT_TRUE(b1->isGrace() && b1->isGraceBefore() && !b1->isGraceAfter());
    EXPECT_TRUE(a1->isGrace() && a1->isGraceAfter() && !a1->isGraceBefore());
    EXPECT_FALSE(c->isGrace());
    // The parent of a grace chord is the main chord, not a segment, yet segment() and measure()
    // still lead to the places of the main chord.
    EXPECT_EQ(b1->segment(), c->segment());
    EXPECT_EQ(b1->measure(), measure);
    EXPECT_TRUE(b1->isMovable());

    // Pairs of a type and what toGraceAfter() makes of it. Appoggiatura, 16th and 32nd change to
    // an after type; acciaccatura, quarter and normal stay as they are, so the call does not
    // guarantee that isGraceAfter() holds afterwards.
    const std::vector<std::pair<NoteType, NoteType>> after {
        { NoteType::ACCIACCATURA, NoteType::ACCIACCATURA },
        { NoteType::APPOGGIATURA, NoteType::GRACE8_AFTER },
        { NoteType::GRACE4, NoteType::GRACE4 },
        { NoteType::GRACE16, NoteType::GRACE16_AFTER },
        { NoteType::GRACE32, NoteType::GRACE32_AFTER },
        { NoteType::NORMAL, NoteType::NORMAL },
    };
    for (const auto& p : after) {
        Chord g(score.get());
        g.setNoteType(p.first);
        g.toGraceAfter();
        EXPECT_EQ(g.noteType(), p.second) << int(p.first);
    }
}

// At equal ticks grace chords before the main chord order by grace index;
// the last one before the main chord has offset 0.
TEST_F(ChordTest, IsBeforeOrdersGraceChords)
{
    Chord* c = addChord(Fraction(0, 1));
    Chord* next = addChord(Fraction(1, 4));
    Chord* g0 = addGrace(c, NoteType::APPOGGIATURA, 60, 14);
    Chord* g1 = addGrace(c, NoteType::APPOGGIATURA, 62, 16);
    Chord* after = addGrace(c, NoteType::GRACE8_AFTER, 64, 18);

    // The relation is not strict: a chord counts as before itself, and also before null. That
    // makes isBefore unsuitable as a comparator for std::sort, which requires that no element
    // comes before itself.
    EXPECT_TRUE(c->isBefore(nullptr));
    EXPECT_TRUE(c->isBefore(c));
    EXPECT_TRUE(c->isBefore(next));
    EXPECT_FALSE(next->isBefore(c));
    EXPECT_TRUE(g0->isBefore(g1));
    EXPECT_FALSE(g1->isBefore(g0));
    EXPECT_TRUE(g0->isBefore(c));
    // g1 gets offset 1 (three grace chords, index 1), after offset 0
    EXPECT_TRUE(g1->isBefore(c));
    // The main chord and a grace chord after it share a tick, and neither counts as before the
    // other. A false result therefore does not mean that the opposite order holds.
    EXPECT_FALSE(after->isBefore(c));
    EXPECT_FALSE(c->isBefore(after));
    EXPECT_TRUE(g0->isBefore(after));
}

// ---------------------------------------------------------------------------
// two-chord tremolo
// ---------------------------------------------------------------------------

TEST_F(ChordTest, TwoChordTremoloDoublesTheShownValue)
{
    using DT = TDuration::DurationType;
    Chord* c1 = addChord(Fraction(0, 1), DT::V_EIGHTH);
    Chord* c2 = addChord(Fraction(1, 8), DT::V_EIGHTH);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C8);
    // Both chords must be known to the tremolo before it is added, because adding it to c1 alone
    // also sets the tremolo and the shown value of c2. The eighths are then shown as quarters
    // while their ticks stay 1/8.
    t->setChords(c1, c2);
    c1->add(t);

    EXPECT_EQ(t->durationType(), TDuration(DT::V_QUARTER));
    for (Chord* c : { c1, c2 }) {
        EXPECT_EQ(c->tremolo(), t);
        EXPECT_EQ(c->durationType(), TDuration(DT::V_QUARTER));
        EXPECT_EQ(c->ticks(), Fraction(1, 8));
    }
    EXPECT_EQ(c1->tremoloChordType(), 1);
    EXPECT_EQ(c2->tremoloChordType(), 2);

    // Removing through the second chord releases both. Each gets back the value that matches its
    // ticks, 1/8 to an eighth. The tremolo itself is not deleted, so it can be added again below.
    c2->remove(t);
    for (Chord* c : { c1, c2 }) {
        EXPECT_EQ(c->tremolo(), nullptr);
        EXPECT_EQ(c->durationType(), TDuration(DT::V_EIGHTH));
        EXPECT_EQ(c->tremoloChordType(), 0);
    }

    // without a positive duration the chord takes one value shorter than the stored one
    c1->add(t);
    c1->setTicks(Fraction(0, 1));
    // c1 has no ticks to derive a value from, so remove() goes one step down from the tremolo's
    // half to a quarter. c2 still has ticks of 1/8 and becomes an eighth whatever the tremolo
    // stores.
    t->setDurationType(TDuration(DT::V_HALF));
    c1->remove(t);
    EXPECT_EQ(c1->durationType(), TDuration(DT::V_QUARTER));
    EXPECT_EQ(c2->durationType(), TDuration(DT::V_EIGHTH));
    delete t;
}

TEST_F(ChordTest, OneChordTremoloAndReplacement)
{
    Chord* c = addChord(Fraction(0, 1));
    Tremolo* t1 = new Tremolo(score.get());
    t1->setTremoloType(TremoloType::R16);
    c->add(t1);
    EXPECT_EQ(c->tremolo(), t1);
    EXPECT_EQ(c->tremoloChordType(), 0);
    EXPECT_EQ(c->durationType(), TDuration(TDuration::DurationType::V_QUARTER));

    c->remove(t1);
    EXPECT_EQ(c->tremolo(), nullptr);
    // Removal hands the tremolo back to the caller, so the test has to delete it.
    delete t1;
}

// Destroying the first chord frees the second; the second chord's copy keeps
// the shown value.
TEST_F(ChordTest, TremoloOnCopyAndDestruction)
{
    using DT = TDuration::DurationType;
    std::unique_ptr<Chord> c1(new Chord(score.get()));
    std::unique_ptr<Chord> c2(new Chord(score.get()));
    for (Chord* c : { c1.get(), c2.get() }) {
        c->setDurationType(DT::V_EIGHTH);
        c->setTicks(Fraction(1, 8));
    }
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C16);
    t->setChords(c1.get(), c2.get());
    // From here the tremolo belongs to c1, and the test never deletes it. c2 only refers to it,
    // which is why the destruction of c1 has to clear the pointer in c2.
    c1->add(t);

    std::unique_ptr<Chord> copy(c2->clone());
    ASSERT_NE(copy->tremolo(), nullptr);
    EXPECT_NE(copy->tremolo(), t);
    // The copy of the second chord gets a tremolo of its own that names the copy as second chord
    // and has no first one. Code that handles a copied tremolo must expect chord1() to be null.
    EXPECT_EQ(copy->tremolo()->chord1(), nullptr);
    EXPECT_EQ(copy->tremolo()->chord2(), copy.get());
    EXPECT_EQ(copy->durationType(), TDuration(DT::V_QUARTER));
    EXPECT_EQ(c1->tremolo(), t);
    copy.reset();   // deletes its own tremolo, which has no first chord

    c1.reset();
    EXPECT_EQ(c2->tremolo(), nullptr);
    EXPECT_EQ(c2->durationType(), TDuration(DT::V_EIGHTH));
}

// ---------------------------------------------------------------------------
// copies and links
// ---------------------------------------------------------------------------

TEST_F(ChordTest, LinkedCopyLinksChildrenButNotLayoutParts)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 60, 10);
    addNote(c, 64, 6);
    Articulation* a = new Articulation(SymId::articAccentAbove, score.get());
    c->add(a);
    Arpeggio* arp = new Arpeggio(score.get());
    c->add(arp);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::R8);
    c->add(t);
    ChordLine* cl = new ChordLine(score.get());
    c->add(cl);
    c->add(new Stem(score.get()));
    c->add(new Hook(score.get()));
    c->add(new StemSlash(score.get()));
    Chord* g = addGrace(c, NoteType::ACCIACCATURA, 62, 16);
    // Both settings differ from their defaults, AUTO and false, so finding them in the linked copy
    // shows that they were really copied.
    c->setStemDirection(Direction::DOWN);
    c->setNoStem(true);

    std::unique_ptr<Chord> l(static_cast<Chord*>(c->linkedClone()));
    EXPECT_TRUE(l->isLinked(c));
    ASSERT_EQ(l->notes().size(), 2u);
    EXPECT_TRUE(l->notes()[0]->isLinked(c->notes()[0]));
    EXPECT_TRUE(l->notes()[1]->isLinked(c->notes()[1]));
    ASSERT_EQ(l->articulations().size(), 1u);
    EXPECT_TRUE(l->articulations()[0]->isLinked(a));
    EXPECT_EQ(l->articulations()[0]->parent(), l.get());
    ASSERT_NE(l->arpeggio(), nullptr);
    EXPECT_TRUE(l->arpeggio()->isLinked(arp));
    ASSERT_NE(l->tremolo(), nullptr);
    EXPECT_TRUE(l->tremolo()->isLinked(t));
    ASSERT_EQ(l->el().size(), 1u);
    EXPECT_TRUE(l->el()[0]->isLinked(cl));
    ASSERT_EQ(l->graceNotes().size(), 1u);
    EXPECT_TRUE(l->graceNotes()[0]->isLinked(g));

    // The layout parts do exist in the copy and have it as their parent. Only their link lists are
    // missing, so nothing that works through links reaches from one chord's stem, hook or slash to
    // the other's.
    ASSERT_NE(l->stem(), nullptr);
    ASSERT_NE(l->hook(), nullptr);
    ASSERT_NE(l->stemSlash(), nullptr);
    EXPECT_EQ(l->stem()->links(), nullptr);
    EXPECT_EQ(l->hook()->links(), nullptr);
    EXPECT_EQ(l->stemSlash()->links(), nullptr);
    EXPECT_EQ(l->stem()->parent(), l.get());

    EXPECT_EQ(l->stemDirection(), Direction::DOWN);
    EXPECT_TRUE(l->noStem());
    EXPECT_EQ(l->crossMeasure(), CrossMeasure::UNKNOWN);

    // a plain copy links nothing
    std::unique_ptr<Chord> p(c->clone());
    EXPECT_EQ(p->links(), nullptr);
    EXPECT_EQ(p->notes()[0]->links(), nullptr);
    EXPECT_EQ(p->arpeggio()->links(), nullptr);
}

// ---------------------------------------------------------------------------
// adding and removing children with undo
// ---------------------------------------------------------------------------

struct ChildCase {
    const char* name;
    // Returns a new element without a parent; the test sets the parent and passes the element on
    // to the undo stack.
    std::function<Element*(Score*)> make;
    // Looks for the element in the list or pointer of the chord where this kind belongs, so a
    // child filed in the wrong place counts as missing.
    std::function<bool(const Chord*, const Element*)> present;
};

TEST_F(ChordTest, AddAndRemoveSurviveUndoRedo)
{
    // Generic because the chord's lists hold different pointer types, such as Note* and Lyrics*,
    // each of which compares with an Element*. Rows below capture it by reference, so it has to be
    // declared before them and outlive them.
    auto inList = [](const auto& l, const Element* e) {
        return std::find(l.begin(), l.end(), e) != l.end();
    };
    const std::vector<ChildCase> cases {
        { "note", [](Score* s) { Note* n = new Note(s); n->setPitch(72); return n; },
          [&](const Chord* c, const Element* e) { return inList(c->notes(), e); } },
        { "articulation", [](Score* s) { return new Articulation(SymId::articStaccatoAbove, s); },
          [&](const Chord* c, const Element* e) { return inList(c->articulations(), e); } },
        { "chord line", [](Score* s) { return new ChordLine(s); },
          [&](const Chord* c, const Element* e) { return inList(c->el(), e); } },
        { "stem", [](Score* s) { return new Stem(s); },
          [](const Chord* c, const Element* e) { return c->stem() == e; } },
        { "hook", [](Score* s) { return new Hook(s); },
          [](const Chord* c, const Element* e) { return c->hook() == e; } },
        { "stem slash", [](Score* s) { return new StemSlash(s); },
          [](const Chord* c, const Element* e) { return c->stemSlash() == e; } },
        { "arpeggio", [](Score* s) { return new Arpeggio(s); },
          [](const Chord* c, const Element* e) { return c->arpeggio() == e; } },
        { "tremolo", [](Score* s) { return new Tremolo(s); },
          [](const Chord* c, const Element* e) { return c->tremolo() == e; } },
        { "lyrics", [](Score* s) { return new Lyrics(s); },
          [&](const Chord* c, const Element* e) { return inList(c->lyrics(), e); } },
        { "grace chord", [](Score* s) { Chord* g = new Chord(s); g->setNoteType(NoteType::GRACE4); return g; },
          [&](const Chord* c, const Element* e) { return inList(c->graceNotes(), e); } },
    };
    Chord* c = addChord(Fraction(0, 1));
    // This note stays for the whole test, so the "note" row adds and removes a second note and
    // never empties the chord.
    addNote(c, 60, 10);
    for (const ChildCase& t : cases) {
        SCOPED_TRACE(t.name);
        Element* e = t.make(score.get());
        // undoAddElement receives only the element, so the parent has to name the chord
        // beforehand. The track is left unset here; the check below expects it to follow the
        // chord.
        e->setParent(c);
        command([&] { score->undoAddElement(e); });
        EXPECT_TRUE(t.present(c, e));
        EXPECT_EQ(e->parent(), c);
        EXPECT_EQ(e->track(), c->track());
        undo();
        EXPECT_FALSE(t.present(c, e));
        redo();
        EXPECT_TRUE(t.present(c, e));

        command([&] { score->undoRemoveElement(e); });
        EXPECT_FALSE(t.present(c, e));
        undo();
        EXPECT_TRUE(t.present(c, e));
        // The row ends with the child removed again, so the next row meets the same one-note
        // chord.
        redo();
        EXPECT_FALSE(t.present(c, e));
    }
}

TEST_F(ChordTest, RemovedGraceChordReturnsToItsPlace)
{
    Chord* c = addChord(Fraction(0, 1));
    Chord* g0 = addGrace(c, NoteType::APPOGGIATURA, 60, 14);
    Chord* g1 = addGrace(c, NoteType::APPOGGIATURA, 62, 16);
    Chord* g2 = addGrace(c, NoteType::APPOGGIATURA, 64, 18);
    g1->setGraceIndex(0);   // stale index: removal records the real position

    command([&] { score->undoRemoveElement(g1); });
    EXPECT_EQ(c->graceNotes(), (std::vector<Chord*> { g0, g2 }));
    // The removal overwrites the stale 0 with 1, the position g1 really had. Undo relies on that
    // index: with 0 still stored, g1 would come back in front of g0.
    EXPECT_EQ(g1->graceIndex(), 1);
    undo();
    EXPECT_EQ(c->graceNotes(), (std::vector<Chord*> { g0, g1, g2 }));
    redo();
    EXPECT_EQ(c->graceNotes(), (std::vector<Chord*> { g0, g2 }));
}

TEST_F(ChordTest, ArticulationsCloseToTheNoteComeFirst)
{
    Chord* c = addChord(Fraction(0, 1));
    Articulation* accent = new Articulation(SymId::articAccentAbove, score.get());
    Articulation* staccato = new Articulation(SymId::articStaccatoAbove, score.get());
    Articulation* marcato = new Articulation(SymId::articMarcatoAbove, score.get());
    Articulation* tenuto = new Articulation(SymId::articTenutoAbove, score.get());
    // They are added with the two kinds mixed. Staccato and tenuto move to the front as the ones
    // close to the note, and within each pair the order of adding is kept.
    for (Articulation* a : { accent, staccato, marcato, tenuto }) {
        c->add(a);
    }
    EXPECT_EQ(c->articulations(), (std::vector<Articulation*> { staccato, tenuto, accent, marcato }));

    // The probe is never added to the chord. The search compares symbols, not pointers, and
    // returns the chord's own articulation with the same symbol, or null if there is none.
    Articulation probe(SymId::articMarcatoAbove, score.get());
    EXPECT_EQ(c->hasArticulation(&probe), marcato);
    probe.setSymId(SymId::articStaccatissimoAbove);
    EXPECT_EQ(c->hasArticulation(&probe), nullptr);
}

TEST_F(ChordTest, GlissandoEndAndLedgerLineAreSpecial)
{
    Chord* c = addChord(Fraction(0, 1));
    EXPECT_FALSE(c->endsGlissando());
    c->setEndsGlissando(true);
    // The flag set by hand does not last: the update works it out again from the notes, and this
    // chord has none.
    c->updateEndsGlissando();
    EXPECT_FALSE(c->endsGlissando());   // no note has a glissando ending on it
    // A ledger line must not go through add(), which ends the program with this message. The death
    // test runs the statement in a child process, so the chord here stays untouched.
    EXPECT_DEATH(c->add(new LedgerLine(score.get())), "Chord::add ledgerline");
}

// ---------------------------------------------------------------------------
// properties and play events
// ---------------------------------------------------------------------------

TEST_F(ChordTest, PropertiesAndReset)
{
    Chord* c = addChord(Fraction(0, 1));
    EXPECT_EQ(c->propertyDefault(Pid::STEM_DIRECTION).value<Direction>(), Direction::AUTO);
    EXPECT_EQ(c->propertyDefault(Pid::NO_STEM).toBool(), false);
    EXPECT_EQ(c->propertyDefault(Pid::SMALL).toBool(), false);
    EXPECT_EQ(c->propertyDefault(Pid::BEAM_MODE).toInt(), int(Beam::Mode::AUTO));

    // All four changes form one command. The beam mode has its own undo call, while the others go
    // through the general property call.
    command([&] {
        c->undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::UP));
        c->undoChangeProperty(Pid::NO_STEM, true);
        c->undoChangeProperty(Pid::SMALL, true);
        c->undoSetBeamMode(Beam::Mode::NONE);
    });
    EXPECT_EQ(c->stemDirection(), Direction::UP);
    EXPECT_TRUE(c->noStem());
    EXPECT_TRUE(c->isSmall());
    EXPECT_EQ(c->beamMode(), Beam::Mode::NONE);

    // The reset is a command of its own, so one undo brings back the user's values and not the
    // defaults from before the first command. Only stem direction and beam mode are checked after
    // it.
    command([&] { c->reset(); });
    EXPECT_EQ(c->stemDirection(), Direction::AUTO);
    EXPECT_EQ(c->beamMode(), Beam::Mode::AUTO);
    undo();
    EXPECT_EQ(c->stemDirection(), Direction::UP);
    EXPECT_EQ(c->beamMode(), Beam::Mode::NONE);
}

TEST_F(ChordTest, NoteEventLists)
{
    Chord* c = addChord(Fraction(0, 1));
    c->setNoteEventLists({});   // no notes: nothing happens
    addNote(c, 60, 10);
    addNote(c, 64, 6);
    NoteEventList a;
    a.push_back(NoteEvent(0, 0, 500));
    NoteEventList b;
    b.push_back(NoteEvent(12, 100, 900));
    // The lists are matched to the notes by position: a goes to pitch 60 and b to pitch 64, and
    // reading them back gives the same order.
    c->setNoteEventLists({ a, b });
    const std::vector<NoteEventList> got = c->getNoteEventLists();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0] == a);
    EXPECT_TRUE(got[1] == b);
}

// ---------------------------------------------------------------------------
// updating the notes
// ---------------------------------------------------------------------------

// A tied note spelled like its start note loses an automatic accidental and
// keeps one the user placed.
TEST_F(ChordTest, CmdUpdateNotesDropsAutomaticAccidentalOfTiedNote)
{
    for (AccidentalRole role : { AccidentalRole::AUTO, AccidentalRole::USER }) {
        SCOPED_TRACE(int(role));
        Chord* c1 = addChord(Fraction(0, 1));
        Chord* c2 = addChord(Fraction(1, 4));
        Note* n1 = addNote(c1, 66, 7, TPC_F_SHARP);
        Note* n2 = addNote(c2, 66, 7, TPC_F_SHARP);
        Tie* tie = new Tie(score.get());
        tie->setStartNote(n1);
        tie->setEndNote(n2);
        n1->setTieFor(tie);
        n2->setTieBack(tie);
        Accidental* a = new Accidental(score.get());
        a->setAccidentalType(AccidentalType::SHARP);
        a->setRole(role);
        n2->add(a);

        // A fresh state for each role. With the F sharp of the first turn still in force, n1 would
        // need no accidental in the second, and the check that it has one would fail. Both chords
        // then share the state in order of time.
        AccidentalState as;
        as.init(Key::C);
        command([&] {
            c1->cmdUpdateNotes(&as);
            c2->cmdUpdateNotes(&as);
        });
        EXPECT_NE(n1->accidental(), nullptr);
        if (role == AccidentalRole::AUTO) {
            EXPECT_EQ(n2->accidental(), nullptr);
        } else {
            EXPECT_EQ(n2->accidental(), a);
        }
        // The next turn puts new chords at the same ticks, so these two must leave their segments
        // first. Then the notes drop the tie, and only after that are tie and chords deleted, so
        // that no note is destroyed while it points to a deleted tie.
        measure->getSegment(SegmentType::ChordRest, Fraction(0, 1))->remove(c1);
        measure->getSegment(SegmentType::ChordRest, Fraction(1, 4))->remove(c2);
        n1->setTieFor(nullptr);
        n2->setTieBack(nullptr);
        delete tie;
        delete c1;
        delete c2;
    }
}

// Grace chords before the chord set the state before its notes are
// decided; after-grace chords come after them, the last one first.
TEST_F(ChordTest, CmdUpdateNotesOrderOfGraceChords)
{
    // All four notes are on the same step F and alternate in spelling. In the order of processing
    // they are F sharp, F, F sharp, F, so each one contradicts the one before and needs an
    // accidental. If after1 came before after2, its F would follow the main note's F and get none.
    Chord* c = addChord(Fraction(0, 1));
    Note* main = addNote(c, 65, 7, TPC_F);
    Chord* before = addGrace(c, NoteType::ACCIACCATURA, 66, TPC_F_SHARP);
    Chord* after1 = addGrace(c, NoteType::GRACE8_AFTER, 65, TPC_F);
    Chord* after2 = addGrace(c, NoteType::GRACE8_AFTER, 66, TPC_F_SHARP);

    AccidentalState as;
    as.init(Key::C);
    command([&] { c->cmdUpdateNotes(&as); });

    ASSERT_NE(before->notes()[0]->accidental(), nullptr);
    EXPECT_EQ(before->notes()[0]->accidental()->accidentalType(), AccidentalType::SHARP);
    ASSERT_NE(main->accidental(), nullptr);   // cancels the grace note's sharp
    EXPECT_EQ(main->accidental()->accidentalType(), AccidentalType::NATURAL);
    ASSERT_NE(after2->notes()[0]->accidental(), nullptr);
    EXPECT_EQ(after2->notes()[0]->accidental()->accidentalType(), AccidentalType::SHARP);
    ASSERT_NE(after1->notes()[0]->accidental(), nullptr);   // after after2's sharp
    EXPECT_EQ(after1->notes()[0]->accidental()->accidentalType(), AccidentalType::NATURAL);
}

TEST_F(ChordTest, CmdUpdateNotesOnTablatureOnlyFrets)
{
    setStaffType(StaffType::TAB_6COMMON_PRESET);
    // Open strings from low to high. Pitch 42 lies below the second string, 45, and so fits only
    // on the first, two semitones up. Pitch 66 is above all of them, which leaves room to give the
    // two notes different strings.
    const int open[6] = { 40, 45, 50, 55, 59, 64 };
    part->instrument()->setStringData(StringData(19, 6, open));
    Chord* c = addChord(Fraction(0, 1));
    // Twelve fifths below F sharp is G flat, 20 - 12 = 8, the same sound in another spelling. In C
    // major either spelling would call for an accidental on a standard staff, so finding none
    // shows that tablature skips that step.
    Note* low = addNote(c, 42, 0, TPC_F_SHARP - 12);
    Note* high = addNote(c, 66, 0, TPC_F_SHARP);
    // Puts the high note first, an order that sorting would change, so that an unwanted sort shows
    // up.
    std::reverse(c->notes().begin(), c->notes().end());

    AccidentalState as;
    as.init(Key::C);
    command([&] { c->cmdUpdateNotes(&as); });
    EXPECT_EQ(c->notes(), (std::vector<Note*> { high, low }));   // not sorted
    EXPECT_EQ(low->accidental(), nullptr);
    EXPECT_EQ(high->accidental(), nullptr);
    // The state must still be as init() left it for C major, natural on every step. A sharp or
    // flat here would mean that a tablature chord had influenced later notes.
    for (int step = 0; step < 75; ++step) {
        EXPECT_EQ(as.accidentalVal(step), AccidentalVal::NATURAL) << step;
    }
    EXPECT_GE(low->string(), 0);
    EXPECT_GE(high->string(), 0);
    EXPECT_NE(low->string(), high->string());
    EXPECT_GE(low->fret(), 0);
}

TEST_F(ChordTest, CmdUpdateNotesOnDrumStaff)
{
    setStaffType(StaffType::PERC_5LINE_PRESET);
    Chord* c = addChord(Fraction(0, 1));
    Note* a = addNote(c, 38, 5);
    Note* b = addNote(c, 42, 3);

    // no drum set: every note on line 0
    AccidentalState as;
    as.init(Key::C);
    ASSERT_EQ(part->instrument()->drumset(), nullptr);
    command([&] { c->cmdUpdateNotes(&as); });
    EXPECT_EQ(a->line(), 0);
    EXPECT_EQ(b->line(), 0);

    Drumset ds;
    ds.drum(38).name = "Snare";
    ds.drum(38).line = 3;
    ds.drum(38).notehead = int(NoteHead::Group::HEAD_CROSS);
    ds.drum(40).name = "Fixed";
    ds.drum(40).line = 9;
    part->instrument()->setDrumset(&ds);
    Note* fixed = addNote(c, 40, 2);
    fixed->setFixed(true);
    fixed->setFixedLine(4);
    b->setLine(7);

    command([&] { c->cmdUpdateNotes(&as); });
    EXPECT_EQ(a->line(), 3);
    EXPECT_EQ(a->headGroup(), NoteHead::Group::HEAD_CROSS);
    EXPECT_EQ(b->line(), 0);   // no entry for 42
    EXPECT_EQ(fixed->line(), 4);
    EXPECT_EQ(fixed->headGroup(), NoteHead::Group::HEAD_NORMAL);
    // The change of notehead goes through the undo stack and is taken back here. What undo does to
    // the lines is not checked.
    undo();
    EXPECT_EQ(a->headGroup(), NoteHead::Group::HEAD_NORMAL);
}

// ---------------------------------------------------------------------------
// stem and hook
// ---------------------------------------------------------------------------

TEST_F(ChordTest, StemLengthAndDirection)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 60, 10);
    Stem* s = new Stem(score.get());
    c->add(s);

    // The sign of the length is dropped; the chord's direction alone decides which way the stem
    // points.
    s->setLen(-3.0);
    EXPECT_DOUBLE_EQ(s->len(), 3.0);

    s->setUserLen(2.0);
    c->setUp(false);
    // The direction is set before the length because setLen() also works out the line: 10 plus the
    // user's 2 gives 12, downwards and so positive. stemLen() leaves the user's part out and stays
    // at 10.
    s->setLen(10.0);
    EXPECT_DOUBLE_EQ(s->line().p2().y(), 12.0);
    EXPECT_DOUBLE_EQ(s->stemLen(), 10.0);
    c->setUp(true);
    // Turning the chord does not move the end of the stem by itself; layout() has to run to take
    // the line from 12 to -12.
    s->layout();
    EXPECT_DOUBLE_EQ(s->line().p2().y(), -12.0);
    EXPECT_DOUBLE_EQ(s->stemLen(), -10.0);
    EXPECT_TRUE(s->up());

    // The user's length scales with the staff space: from 20 to 10, a length of 2 becomes 1.
    s->spatiumChanged(20.0, 10.0);
    EXPECT_DOUBLE_EQ(s->userLen(), 1.0);
}

TEST_F(ChordTest, StemDragLengthensAwayFromTheNotes)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 60, 10);
    Stem* s = new Stem(score.get());
    Hook* h = new Hook(score.get());
    c->add(s);
    c->add(h);
    c->setUp(true);
    s->setLen(30.0);

    EditData ed;
    // Starting the edit records the user length, and nothing else, as the property the gesture may
    // change. It has to come before the drag, while the old value is still there.
    s->startEdit(ed);
    ASSERT_NE(ed.getData(s), nullptr);
    ASSERT_EQ(ed.getData(s)->propertyData.size(), 1);
    EXPECT_EQ(ed.getData(s)->propertyData[0].id, Pid::USER_LEN);
    // One space upwards. On an up stem this points away from the notes, so the user length grows
    // by a positive space although the delta is negative.
    ed.evtDelta = QPointF(0.0, -spatium());
    const double hookY = h->ipos().y();
    s->editDrag(ed);
    EXPECT_DOUBLE_EQ(s->userLen(), spatium());
    // The drag moves the hook along by itself; the chord is not laid out again in between.
    EXPECT_DOUBLE_EQ(h->ipos().y(), hookY - spatium());
    EXPECT_EQ(s->gripsPositions().size(), 1);
    ed.clearData();   // the gesture ends
}

TEST_F(ChordTest, StemAcceptsOnlyStrokeTremolos)
{
    Chord* c = addChord(Fraction(0, 1));
    Stem* s = new Stem(score.get());
    c->add(s);
    // The R types with strokes are accepted. The buzz roll is refused although it is not a C type,
    // and so are the tremolos between two chords.
    const std::vector<std::pair<TremoloType, bool>> cases {
        { TremoloType::R8, true }, { TremoloType::R16, true }, { TremoloType::R32, true },
        { TremoloType::R64, true }, { TremoloType::BUZZ_ROLL, false }, { TremoloType::C8, false },
        { TremoloType::C64, false },
    };
    for (const auto& p : cases) {
        // acceptDrop() only answers the question and takes nothing over, so the element may live
        // on the stack. The calls to drop() below need elements from the heap.
        Tremolo t(score.get());
        t.setTremoloType(p.first);
        EditData ed;
        ed.dropElement = &t;
        EXPECT_EQ(s->acceptDrop(ed), p.second) << int(p.first);
    }
    Articulation a(SymId::articAccentAbove, score.get());
    EditData ed;
    ed.dropElement = &a;
    EXPECT_FALSE(s->acceptDrop(ed));

    EditData drop;
    drop.dropElement = new Articulation(SymId::articAccentAbove, score.get());
    EXPECT_EQ(s->drop(drop), nullptr);   // deleted, nothing added
    EXPECT_TRUE(c->articulations().empty());

    Tremolo* t = new Tremolo(score.get());
    drop.dropElement = t;
    // An accepted element is added to the chord as an undoable change, hence the command, and is
    // returned to the caller.
    command([&] { EXPECT_EQ(s->drop(drop), t); });
    EXPECT_EQ(c->tremolo(), t);
}

TEST_F(ChordTest, StemWritesUserLengthOnlyWhenSet)
{
    auto written = [&](const Stem& s) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block destroys the writer before the buffer is read, so output it may
            // still hold back is not missed.
            XmlWriter xml(score.get(), &buffer);
            s.write(xml);
        }
        return QString::fromUtf8(buffer.data());
    };
    Stem s(score.get());
    // A length this close to zero counts as not set and writes no tag.
    s.setUserLen(0.00005);
    EXPECT_FALSE(written(s).contains("userLen")) << written(s).toStdString();
    // The length is held in raster units but written in spaces, so two spaces appear as 2 whatever
    // the spatium is.
    s.setUserLen(2.0 * spatium());
    EXPECT_TRUE(written(s).contains("<userLen>2</userLen>")) << written(s).toStdString();
    EXPECT_FALSE(written(s).contains("lineWidth"));
}

TEST_F(ChordTest, HookSymbols)
{
    const SymId up[] = { SymId::flag8thUp, SymId::flag16thUp, SymId::flag32ndUp, SymId::flag64thUp,
                         SymId::flag128thUp, SymId::flag256thUp, SymId::flag512thUp, SymId::flag1024thUp };
    const SymId down[] = { SymId::flag8thDown, SymId::flag16thDown, SymId::flag32ndDown, SymId::flag64thDown,
                           SymId::flag128thDown, SymId::flag256thDown, SymId::flag512thDown, SymId::flag1024thDown };
    Hook h(score.get());
    EXPECT_EQ(h.z(), 3400);
    // The size of the type is the number of flags and its sign the direction: 3 gives the 32nd
    // flag up, -3 the one down.
    for (int i = 1; i <= 8; ++i) {
        h.setHookType(i);
        EXPECT_EQ(h.sym(), up[i - 1]) << i;
        h.setHookType(-i);
        EXPECT_EQ(h.sym(), down[i - 1]) << -i;
        EXPECT_EQ(h.hookType(), -i);
    }
    for (int t : { 0, 9 }) {
        // Sets a known symbol first. A type outside 1 to 8 is stored as given but leaves the
        // symbol alone, so the flag of -3 remains, and sym() need not match hookType().
        h.setHookType(-3);
        h.setHookType(t);
        EXPECT_EQ(h.hookType(), t);
        EXPECT_EQ(h.sym(), SymId::flag32ndDown) << t;
    }
}

// ---------------------------------------------------------------------------
// visiting
// ---------------------------------------------------------------------------

TEST_F(ChordTest, ScanElementsVisitsChildrenButNotTheSecondTremoloChord)
{
    using DT = TDuration::DurationType;
    Chord* c1 = addChord(Fraction(0, 1), DT::V_EIGHTH);
    Chord* c2 = addChord(Fraction(1, 8), DT::V_EIGHTH);
    Note* n = addNote(c1, 60, 10);
    addNote(c2, 62, 9);
    Stem* s = new Stem(score.get());
    c1->add(s);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C8);
    t->setChords(c1, c2);
    c1->add(t);

    // The visitor is a plain function pointer, so the lambda cannot capture the list and gets it
    // through the void* argument instead.
    auto scan = [](Chord* c) {
        std::vector<Element*> l;
        c->scanElements(&l, [](void* d, Element* e) { static_cast<std::vector<Element*>*>(d)->push_back(e); });
        return l;
    };
    const std::vector<Element*> l1 = scan(c1);
    EXPECT_NE(std::find(l1.begin(), l1.end(), s), l1.end());
    EXPECT_NE(std::find(l1.begin(), l1.end(), t), l1.end());
    EXPECT_NE(std::find(l1.begin(), l1.end(), n), l1.end());
    const std::vector<Element*> l2 = scan(c2);
    // c2 refers to the tremolo as well, but only the first chord reports it. A walk over both
    // chords thus visits it once.
    EXPECT_EQ(std::find(l2.begin(), l2.end(), t), l2.end());
}

TEST_F(ChordTest, NextTiedChord)
{
    Chord* c1 = addChord(Fraction(0, 1));
    Chord* c2 = addChord(Fraction(1, 4));
    // chords without notes: the neighbour
    EXPECT_EQ(c1->nextTiedChord(), c2);
    // Passing true searches backwards.
    EXPECT_EQ(c2->nextTiedChord(true), c1);
    EXPECT_EQ(c2->nextTiedChord(), nullptr);

    Note* n1 = addNote(c1, 60, 10);
    Note* n2 = addNote(c2, 60, 10);
    EXPECT_EQ(c1->nextTiedChord(), nullptr);   // not tied
    Tie* tie = new Tie(score.get());
    tie->setStartNote(n1);
    tie->setEndNote(n2);
    n1->setTieFor(tie);
    n2->setTieBack(tie);
    EXPECT_EQ(c1->nextTiedChord(), c2);
    EXPECT_EQ(c2->nextTiedChord(true), c1);

    // Now c2 has two notes and c1 still one. With false as second argument the tie from n1 is
    // enough to find c2; with true the numbers of notes must agree as well, and the answer is
    // null.
    addNote(c2, 64, 6);   // sizes differ
    EXPECT_EQ(c1->nextTiedChord(true, true), nullptr);
    EXPECT_EQ(c1->nextTiedChord(false, false), c2);
    EXPECT_EQ(c1->nextTiedChord(false, true), nullptr);
    // The chords stay in the measure after the tie is gone, so both notes let go of it before it
    // is deleted.
    n1->setTieFor(nullptr);
    n2->setTieBack(nullptr);
    delete tie;
}

}  // namespace tst_chord

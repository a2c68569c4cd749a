// Clefs, keys, time signatures, instrument changes and breaths that enter or
// leave a segment keep the staff's and the part's maps and the pauses right.

#include <gtest/gtest.h>

#include <functional>

#include "marks/breath.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "notes/note.h"
#include "libcanzo/scorefixture.h"
#include "model/staffstate.h"
#include "symbols/sym.h"
#include "maps/tempomap.h"
#include "signatures/timesig.h"

namespace tst_segmentsignatures {

using namespace Cv;

KeySigEvent keyOf(Key k)
{
    KeySigEvent e;
    e.setKey(k);
    return e;
}

// One part with one staff, three 4/4 measures.
class SegmentSignatures : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        part = addPart(1);
        staff = score->staff(0);
        for (int i = 0; i < 3; ++i) {
            measures.push_back(appendMeasure());
        }
    }

    // e on track 0 of the segment of type st at the start of measure i,
    // ready for Score::undoAddElement.
    template<class T>
    T* placed(T* e, int i, SegmentType st)
    {
        e->setTrack(0);
        e->setParent(measures[size_t(i)]->getSegmentR(st, Fraction(0, 1)));
        return e;
    }

    void undoAdd(Element* e)
    {
        begin();
        score->undoAddElement(e);
        end();
    }

    void undoRemove(Element* e)
    {
        begin();
        score->undoRemoveElement(e);
        end();
    }

    KeySig* keySig(Key k)
    {
        KeySig* ks = new KeySig(score.get());
        ks->setKey(k);
        return ks;
    }

    Clef* clef(ClefType t)
    {
        Clef* c = new Clef(score.get());
        c->setClefType(t);
        return c;
    }

    Part* part = nullptr;
    Staff* staff = nullptr;
    std::vector<Measure*> measures;
};

// What the maps say at the start of the second measure.
struct MapState {
    ClefType clef;
    int keyTick;
    Key key;
    const TimeSig* timeSig;
    QString instrument;

    bool operator==(const MapState& o) const
    {
        return clef == o.clef && keyTick == o.keyTick && key == o.key && timeSig == o.timeSig
               && instrument == o.instrument;
    }
};

void PrintTo(const MapState& s, std::ostream* os)
{
    *os << "clef " << int(s.clef) << " key " << int(s.key) << " at " << s.keyTick << " timesig " << s.timeSig
        << " instrument " << s.instrument.toStdString();
}

// Each kind, added and removed through the undo stack, enters its map, leaves
// it again, and undo and redo bring back exactly what was there.
TEST_F(SegmentSignatures, AddingAndRemovingKeepTheMapsThroughUndo)
{
    const Fraction t(4, 4);
    auto state = [&]() {
        const Instrument* in = part->instrument(t);
        return MapState { staff->clef(t), staff->currentKeyTick(t).ticks(), staff->keySigEvent(t).key(),
                          staff->timeSig(t), in ? in->instrumentId() : QString() };
    };
    Instrument flute("flute");
    // an instrument change without a sound of its own would take the part's
    Channel* sound = new Channel;
    sound->setProgram(73);
    flute.appendChannel(sound);
    struct Case {
        const char* name;
        std::function<Element*()> make;
    };
    const Case cases[] = {
        { "clef in a measure", [&] { return placed(clef(ClefType::F), 1, SegmentType::Clef); } },
        { "header clef", [&] { return placed(clef(ClefType::C3), 1, SegmentType::HeaderClef); } },
        { "key signature", [&] { return placed(keySig(Key::E_B), 1, SegmentType::KeySig); } },
        { "time signature", [&] {
              TimeSig* ts = new TimeSig(score.get());
              ts->setSig(Fraction(3, 4));
              return placed(ts, 1, SegmentType::TimeSig);
          } },
        { "instrument change", [&] {
              return placed(new InstrumentChange(flute, score.get()), 1, SegmentType::ChordRest);
          } },
        { "instrument staff state", [&] {
              StaffState* ss = new StaffState(score.get());
              ss->setInstrument(flute);
              return placed(ss, 1, SegmentType::ChordRest);
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapState before = state();
        Element* e = c.make();
        undoAdd(e);
        const MapState added = state();
        EXPECT_FALSE(added == before);
        score->undoStack()->undo();
        EXPECT_EQ(state(), before);
        score->undoStack()->redo();
        EXPECT_EQ(state(), added);

        undoRemove(e);
        EXPECT_EQ(state(), before);
        score->undoStack()->undo();
        EXPECT_EQ(state(), added);
        undoRemove(e);   // leave the score as it was for the next case
    }
}

// Signatures the layout makes for system headers and trailers stay out of
// the clef and key maps; time signatures go in wherever they stand in a
// time-signature segment; other staff states change no instrument.
TEST_F(SegmentSignatures, GeneratedSignaturesAndOtherStatesLeaveTheMapsAlone)
{
    Clef* c = placed(clef(ClefType::F), 1, SegmentType::HeaderClef);
    c->setGenerated(true);
    KeySig* k = placed(keySig(Key::A), 1, SegmentType::KeySig);
    k->setGenerated(true);
    TimeSig* ts = placed(new TimeSig(score.get()), 1, SegmentType::TimeSig);
    ts->setGenerated(true);
    StaffState* ss = placed(new StaffState(score.get()), 1, SegmentType::ChordRest);
    ss->setStaffStateType(StaffStateType::VISIBLE);
    ss->setInstrument(Instrument("flute"));
    const Instrument* own = part->instrument(Fraction(4, 4));
    for (Element* e : std::vector<Element*> { c, k, ts, ss }) {
        static_cast<Segment*>(e->parent())->add(e);
    }
    EXPECT_TRUE(staff->clefList().empty());
    EXPECT_TRUE(staff->keyList().empty());
    EXPECT_EQ(staff->timeSig(Fraction(4, 4)), ts);
    EXPECT_EQ(part->instrument(Fraction(4, 4)), own);
    for (Element* e : std::vector<Element*> { c, k, ts, ss }) {
        static_cast<Segment*>(e->parent())->remove(e);
        delete e;
    }
    EXPECT_EQ(staff->timeSig(Fraction(4, 4)), nullptr);
}

// A breath's pause ends with the breath; a breath on a track the score does
// not have is not stored.
TEST_F(SegmentSignatures, BreathsAndTracksBeyondTheScore)
{
    Segment* s = measures[1]->getSegmentR(SegmentType::Breath, Fraction(1, 4));
    Breath* b = new Breath(score.get());
    b->setTrack(0);
    s->add(b);
    const int tick = s->tick().ticks();
    score->setPause(s->tick(), 1.5);
    s->remove(b);
    ASSERT_NE(score->tempomap()->find(tick), score->tempomap()->end());
    EXPECT_EQ(score->tempomap()->find(tick)->second.pause, 0.0);

    b->setTrack(4);
    s->add(b);
    EXPECT_EQ(s->element(4), nullptr);
    EXPECT_FALSE(s->hasElements());
    delete b;
}

// A time signature deleted with its segment leaves no dangling entry.
TEST_F(SegmentSignatures, DeletedSegmentTakesItsTimeSignatureOut)
{
    Segment* s = new Segment(measures[1], SegmentType::TimeSig, Fraction(0, 1));
    TimeSig* ts = new TimeSig(score.get());
    ts->setTrack(0);
    s->add(ts);
    ASSERT_EQ(staff->timeSig(Fraction(4, 4)), ts);
    delete s;
    EXPECT_EQ(staff->timeSig(Fraction(4, 4)), nullptr);
}

// A bass clef put into the first measure's header moves a middle C in the
// second measure from below the treble staff to above the bass staff.
TEST_F(SegmentSignatures, BassClefInTheHeaderMovesALaterMiddleC)
{
    Segment* cr = measures[1]->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    Chord* chord = new Chord(score.get());
    chord->setTrack(0);
    chord->setDurationType(TDuration::DurationType::V_QUARTER);
    chord->setTicks(Fraction(1, 4));
    cr->add(chord);
    Note* c4 = new Note(score.get());
    c4->setPitch(60, 14, 14);
    chord->add(c4);
    const double sp = score->spatium();

    c4->updateLine();
    EXPECT_EQ(c4->line(), 10);
    EXPECT_DOUBLE_EQ(c4->ipos().y(), 5.0 * sp);

    undoAdd(placed(clef(ClefType::F), 0, SegmentType::HeaderClef));
    c4->updateLine();
    EXPECT_EQ(c4->line(), -2);
    EXPECT_DOUBLE_EQ(c4->ipos().y(), -1.0 * sp);

    score->undoStack()->undo();
    c4->updateLine();
    EXPECT_EQ(c4->line(), 10);
}

// A key signature put into a later measure starts a key there.
TEST_F(SegmentSignatures, KeySignatureWhereTheKeyBeginsIsAChange)
{
    KeySig* ks = placed(keySig(Key::D), 1, SegmentType::KeySig);
    undoAdd(ks);
    EXPECT_TRUE(ks->isChange());
    EXPECT_EQ(staff->keySigEvent(Fraction(4, 4)).key(), Key::D);
    EXPECT_EQ(staff->keySigEvent(Fraction(3, 4)).key(), Key::C);
}

// From D major to E flat major with naturals shown before: the two sharps
// are cancelled first, then the three flats follow.
TEST_F(SegmentSignatures, ChangeFromDToEFlatCancelsTheSharpsFirst)
{
    score->style().set(Sid::keySigNaturals, 1);
    undoAdd(placed(keySig(Key::D), 0, SegmentType::KeySig));
    KeySig* eflat = placed(keySig(Key::E_B), 1, SegmentType::KeySig);
    undoAdd(eflat);
    eflat->layout();

    QList<KeySym> syms = eflat->keySigEvent().keySymbols();
    std::sort(syms.begin(), syms.end(), [](const KeySym& a, const KeySym& b) { return a.spos.x() < b.spos.x(); });
    std::vector<std::string> order;
    for (const KeySym& k : syms) {
        order.push_back(Sym::id2name(k.sym));
    }
    EXPECT_EQ(order, (std::vector<std::string> { "accidentalNatural", "accidentalNatural", "accidentalFlat",
                                                 "accidentalFlat", "accidentalFlat" }));
}

}  // namespace tst_segmentsignatures

// Key signature and clef changes on linked staves; time signatures added
// and removed with the measures rewritten behind them.

#include <gtest/gtest.h>

#include "core/canzo.h"
#include "edit/editdata.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "marks/layoutbreak.h"
#include "libcanzo/linkedscorefixture.h"
#include "libcanzo/messagelog.h"
#include "libcanzo/roundtrip.h"
#include "notes/note.h"
#include "spanners/slur.h"
#include "maps/spannermap.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "undo/undocommands.h"

namespace tst_signatures {

using namespace Cv;
using namespace CvTest;

class SignatureFixture : public LinkedScoreFixture
{
protected:
    void SetUp() override
    {
        LinkedScoreFixture::SetUp();
        Canzo::_error = 0;
    }

    // The element of type t on the staff's first track in the segment of
    // type st at tick of sc; null when there is none.
    template<class T>
    static T* at(Score* sc, SegmentType st, const Fraction& tick, int staffIdx, ElementType t)
    {
        for (Measure* m = sc->firstMeasure(); m; m = m->nextMeasure()) {
            if (Segment* s = m->findSegment(st, tick)) {
                Element* e = s->element(staffIdx * VOICES);
                if (e && e->type() == t) {
                    return static_cast<T*>(e);
                }
            }
        }
        return nullptr;
    }

    static KeySig* keyAt(Score* sc, const Fraction& tick, int staffIdx = 0)
    {
        return at<KeySig>(sc, SegmentType::KeySig, tick, staffIdx, ElementType::KEY_SIG);
    }

    static KeySigEvent keyEvent(Key k, bool forInstrumentChange = false)
    {
        KeySigEvent e;
        e.setKey(k);
        e.setForInstrumentChange(forInstrumentChange);
        return e;
    }

    // A transposing instrument: sounding a major second below written pitch.
    void makeBFlatInstrument(int staffIdx = 0) { score->staff(staffIdx)->part()->instrument()->setTranspose(Interval(-1, -2)); }
};

// keys

class KeySigChange : public SignatureFixture
{
};

TEST_F(KeySigChange, TransposingInstrumentGetsTheWrittenKey)
{
    struct Case {
        bool concertPitch;
        Key shown;
    };
    for (const Case& c : { Case{ false, Key::B }, Case{ true, Key::A } }) {
        SetUp();
        build(1, { { 4, 4 } });
        makeBFlatInstrument();
        score->style().set(Sid::concertPitch, c.concertPitch);
        begin();
        score->undoChangeKeySig(score->staff(0), Fraction(0, 1), keyEvent(Key::A));
        end();
        KeySig* ks = keyAt(score.get(), Fraction(0, 1));
        ASSERT_TRUE(ks) << "concert pitch " << c.concertPitch;
        EXPECT_EQ(ks->key(), c.shown) << "concert pitch " << c.concertPitch;
        EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(0, 1)).key(), c.shown);
    }
}

TEST_F(KeySigChange, PlainCMajorAtTheStartMakesNoElement)
{
    struct Case {
        Fraction tick;
        bool atonal;
        bool element;
    };
    const Case cases[] = {
        { Fraction(0, 1), false, false },
        { Fraction(1, 1), false, true },
        { Fraction(0, 1), true, true },
    };
    for (const Case& c : cases) {
        SetUp();
        build(1, { { 4, 4 }, { 4, 4 } });
        KeySigEvent e = keyEvent(Key::C);
        if (c.atonal) {
            e.setMode(KeyMode::NONE);
        }
        begin();
        score->undoChangeKeySig(score->staff(0), c.tick, e);
        end();
        KeySig* ks = keyAt(score.get(), c.tick);
        EXPECT_EQ(ks != nullptr, c.element) << c.tick.ticks() << (c.atonal ? " atonal" : "");
        if (!c.element) {
            EXPECT_FALSE(score->firstMeasure()->findSegment(SegmentType::KeySig, c.tick)) << "an empty segment stays";
        }
    }
}

TEST_F(KeySigChange, LinkedStavesGetLinkedSignaturesAndUndoTakesThemAway)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    Score* part = addPartScore({ 0 });
    begin();
    score->undoChangeKeySig(score->staff(0), Fraction(1, 1), keyEvent(Key::G));
    end();
    KeySig* mk = keyAt(score.get(), Fraction(1, 1));
    KeySig* pk = keyAt(part, Fraction(1, 1));
    ASSERT_TRUE(mk && pk);
    EXPECT_TRUE(mk->isLinked(pk));
    EXPECT_EQ(pk->key(), Key::G);
    EXPECT_EQ(part->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::G);

    // an existing signature is changed in place
    begin();
    score->undoChangeKeySig(part->staff(0), Fraction(1, 1), keyEvent(Key::D));
    end();
    EXPECT_EQ(keyAt(score.get(), Fraction(1, 1)), mk);
    EXPECT_EQ(mk->key(), Key::D);
    EXPECT_EQ(pk->key(), Key::D);

    undo();
    undo();
    EXPECT_FALSE(keyAt(score.get(), Fraction(1, 1)));
    EXPECT_FALSE(keyAt(part, Fraction(1, 1)));
    EXPECT_EQ(part->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::C);
}

// Keys that instrument changes made follow a new key up to the first plain
// one; a change without its element is passed over with a log line.
TEST_F(KeySigChange, InstrumentChangeKeysAreReKeyed)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 } });
    Instrument bflat;
    bflat.setTranspose(Interval(-1, -2));
    score->staff(0)->part()->setInstrument(bflat, Fraction(1, 1));
    KeySig* k1 = putKey(score.get(), Fraction(1, 1), 0, Key::C);
    k1->setForInstrumentChange(true);
    score->staff(0)->setKey(Fraction(1, 1), k1->keySigEvent());
    score->staff(0)->setKey(Fraction(2, 1), keyEvent(Key::C, true));   // no element
    KeySig* k3 = putKey(score.get(), Fraction(3, 1), 0, Key::C);
    k3->setForInstrumentChange(true);
    score->staff(0)->setKey(Fraction(3, 1), k3->keySigEvent());
    KeySig* k4 = putKey(score.get(), Fraction(4, 1), 0, Key::F);

    MessageLog log;
    begin();
    score->undoChangeKeySig(score->staff(0), Fraction(0, 1), keyEvent(Key::G));
    end();
    // G concert, written a major second higher for the new instrument
    EXPECT_EQ(k1->key(), Key::A);
    EXPECT_EQ(k3->key(), Key::A);
    EXPECT_EQ(k4->key(), Key::F);
    EXPECT_EQ(log.list().size(), 1);
    undo();
    EXPECT_EQ(k1->key(), Key::C);
    EXPECT_EQ(k3->key(), Key::C);
}

// clefs

class ClefChange : public SignatureFixture
{
protected:
    Clef* headerClef(Score* sc, int staffIdx = 0)
    {
        return at<Clef>(sc, SegmentType::HeaderClef, Fraction(0, 1), staffIdx, ElementType::CLEF);
    }
};

TEST_F(ClefChange, FirstMeasureChangesTheHeaderClefLaterOnesGetASmallClefBefore)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    Clef* header = putClef(measure(0), Fraction(0, 1), 0, ClefType::G, SegmentType::HeaderClef);
    begin();
    score->undoChangeClef(score->staff(0), measure(0), ClefType::F);
    end();
    EXPECT_EQ(header->clefType(), ClefType::F);
    EXPECT_FALSE(header->small());
    EXPECT_FALSE(measure(0)->findSegmentR(SegmentType::Clef, Fraction(0, 1)));

    begin();
    score->undoChangeClef(score->staff(0), measure(1), ClefType::C3);
    end();
    Segment* s = measure(0)->findSegmentR(SegmentType::Clef, Fraction(1, 1));
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->element(0));
    Clef* c = static_cast<Clef*>(s->element(0));
    EXPECT_EQ(c->clefType(), ClefType::C3);
    EXPECT_TRUE(c->small());
    EXPECT_FALSE(measure(1)->findSegment(SegmentType::Clef, Fraction(1, 1)));
    EXPECT_EQ(score->staff(0)->clef(Fraction(1, 1)), ClefType::C3);
    EXPECT_EQ(score->staff(0)->clef(Fraction(0, 1)), ClefType::F);
}

// A clef for a rest at a measure's start goes before the bar line, where a
// file read back puts it; a measure with a clef of its own there keeps it.
TEST_F(ClefChange, ChordRestAtAMeasureStartPutsTheClefBeforeTheBarLine)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
    Rest* second = putRest(score.get(), Fraction(1, 1), 0, DT::V_QUARTER);
    begin();
    score->undoChangeClef(score->staff(0), second, ClefType::F);
    end();
    Clef* before = at<Clef>(score.get(), SegmentType::Clef, Fraction(1, 1), 0, ElementType::CLEF);
    ASSERT_TRUE(before);
    EXPECT_EQ(static_cast<Segment*>(before->parent())->measure(), measure(0));
    EXPECT_TRUE(before->small());
    EXPECT_FALSE(measure(1)->findSegmentR(SegmentType::Clef, Fraction(0, 1)));
    EXPECT_EQ(score->staff(0)->clef(Fraction(1, 1)), ClefType::F);
    EXPECT_EQ(score->staff(0)->clef(Fraction(3, 4)), ClefType::G);

    Clef* own = putClef(measure(2), Fraction(2, 1), 0, ClefType::C3, SegmentType::Clef);
    Rest* third = putRest(score.get(), Fraction(2, 1), 0, DT::V_QUARTER);
    begin();
    score->undoChangeClef(score->staff(0), third, ClefType::G);
    end();
    EXPECT_EQ(own->clefType(), ClefType::G);
    EXPECT_FALSE(measure(1)->findSegmentR(SegmentType::Clef, Fraction(1, 1)));

    // the first measure has no bar line before it
    Rest* first = putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
    begin();
    score->undoChangeClef(score->staff(0), first, ClefType::C4);
    end();
    EXPECT_TRUE(at<Clef>(score.get(), SegmentType::Clef, Fraction(0, 1), 0, ElementType::CLEF));
    EXPECT_EQ(score->staff(0)->clef(Fraction(0, 1)), ClefType::C4);
}

TEST_F(ClefChange, TransposingInstrumentKeepsTheOtherModesType)
{
    struct Case {
        bool concertPitch;
        ClefType concert;
        ClefType transposing;
    };
    for (const Case& c : { Case{ false, ClefType::G, ClefType::F }, Case{ true, ClefType::F, ClefType::G } }) {
        SetUp();
        build(1, { { 4, 4 } });
        makeBFlatInstrument();
        score->style().set(Sid::concertPitch, c.concertPitch);
        Clef* header = putClef(measure(0), Fraction(0, 1), 0, ClefType::G, SegmentType::HeaderClef);
        begin();
        score->undoChangeClef(score->staff(0), measure(0), ClefType::F);
        end();
        EXPECT_EQ(header->concertClef(), c.concert) << "concert pitch " << c.concertPitch;
        EXPECT_EQ(header->transposingClef(), c.transposing) << "concert pitch " << c.concertPitch;
    }
}

// A part score that ends before the tick keeps its clefs and says so; the
// others get linked clefs.
TEST_F(ClefChange, LinkedScoreWithoutTheMeasureIsSkipped)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    Score* shortPart = addPartScore({ 0 });
    appendMeasure();
    score->fixTicks();
    putRest(score.get(), Fraction(2, 1), 0, DT::V_QUARTER);
    Rest* r = putRest(score.get(), Fraction(9, 4), 0, DT::V_QUARTER);
    Score* fullPart = addPartScore({ 0 }, false);

    MessageLog log;
    begin();
    score->undoChangeClef(score->staff(0), r, ClefType::F);
    end();
    EXPECT_EQ(log.count("measure for tick 4320 not found!"), 1);
    Clef* mc = at<Clef>(score.get(), SegmentType::Clef, Fraction(9, 4), 0, ElementType::CLEF);
    Clef* fc = at<Clef>(fullPart, SegmentType::Clef, Fraction(9, 4), 0, ElementType::CLEF);
    ASSERT_TRUE(mc && fc);
    EXPECT_TRUE(mc->isLinked(fc));
    EXPECT_TRUE(mc->small());
    EXPECT_EQ(fc->clefType(), ClefType::F);
    EXPECT_TRUE(find(shortPart, ElementType::CLEF).empty());
    undo();
    EXPECT_TRUE(find(score.get(), ElementType::CLEF).empty());
    EXPECT_TRUE(find(fullPart, ElementType::CLEF).empty());
}

// time signatures

class TimeSigChange : public SignatureFixture
{
protected:
    static TimeSig* newTimeSig(Score* sc, const Fraction& sig, TimeSigType type = TimeSigType::NORMAL)
    {
        TimeSig* ts = new TimeSig(sc);
        ts->setSig(sig, type);
        return ts;
    }

    TimeSig* putTimeSig(int measureIdx, int staffIdx, const Fraction& sig)
    {
        Measure* m = measure(measureIdx);
        TimeSig* ts = newTimeSig(score.get(), sig);
        ts->setTrack(staffIdx * VOICES);
        m->getSegment(SegmentType::TimeSig, m->tick())->add(ts);
        return ts;
    }

    TimeSig* timeSigAt(const Fraction& tick, int staffIdx = 0)
    {
        return at<TimeSig>(score.get(), SegmentType::TimeSig, tick, staffIdx, ElementType::TIME_SIG);
    }

    // Every measure gets its end bar line segment, as laid-out measures have.
    void barLines()
    {
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            m->getSegmentR(SegmentType::EndBarLine, m->ticks());
        }
    }

    void addTimeSig(int measureIdx, int staffIdx, TimeSig* ts, bool local = false)
    {
        barLines();
        score->startCmd();
        score->cmdAddTimeSig(measure(measureIdx), staffIdx, ts, local);
        score->endCmd();
    }

    // "n/d" of each measure's length, and of its nominal signature where it differs.
    std::string lengths() const
    {
        QStringList l;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            QString s = frac(m->ticks());
            if (m->ticks() != m->timesig() || m->ticks().denominator() != m->timesig().denominator()) {
                s += "(" + QString("%1/%2").arg(m->timesig().numerator()).arg(m->timesig().denominator()) + ")";
            }
            l << s;
        }
        return l.join(" ").toStdString();
    }
};

TEST_F(TimeSigChange, SameSignatureAgainChangesNothing)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    putTimeSig(0, 0, Fraction(4, 4));
    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(4, 4)));
    EXPECT_FALSE(score->undoStack()->canUndo());
    EXPECT_EQ(lengths(), "1 1");
}

TEST_F(TimeSigChange, CommonTimeOnlyChangesTheType)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
    TimeSig* ts = putTimeSig(0, 0, Fraction(4, 4));
    Measure* second = measure(1);
    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(4, 4), TimeSigType::FOUR_FOUR));
    EXPECT_EQ(timeSigAt(Fraction(0, 1)), ts);
    EXPECT_EQ(ts->timeSigType(), TimeSigType::FOUR_FOUR);
    EXPECT_EQ(measure(1), second) << "no measure is rewritten";
    EXPECT_EQ(lengths(), "1 1 1");
    undo();
    EXPECT_EQ(ts->timeSigType(), TimeSigType::NORMAL);
}

TEST_F(TimeSigChange, PickupKeepsItsLength)
{
    build(1, { { 1, 4 }, { 4, 4 }, { 4, 4 } }, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
    putTimeSig(0, 0, Fraction(4, 4));
    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(3, 4)));
    // eight quarters after the pickup need three measures of 3/4
    EXPECT_EQ(lengths(), "1/4(3/4) 3/4 3/4 3/4");
    ASSERT_TRUE(timeSigAt(Fraction(0, 1)));
    EXPECT_EQ(timeSigAt(Fraction(0, 1))->sig(), Fraction(3, 4));
    undo();
    EXPECT_EQ(lengths(), "1/4(4/4) 1 1");
}

// Sixteen quarters up to the next signature become six measures of 3/4;
// a slur inside keeps its notes and a later hairpin moves by the added time.
TEST_F(TimeSigChange, MeasuresOfNotesAreRewrittenUpToTheNextSignature)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    for (int q = 0; q < 16; ++q) {
        putChord(score.get(), Fraction(q, 4), 0, DT::V_QUARTER, { 60 + q });
    }
    putRest(score.get(), Fraction(4, 1), 0, DT::V_MEASURE);
    putTimeSig(0, 0, Fraction(4, 4));
    putTimeSig(4, 0, Fraction(4, 4));
    auto chordAt = [this](const Fraction& t) {
        return static_cast<Chord*>(score->tick2measure(t)->findChordRest(t, 0));
    };
    Slur* slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(Fraction(1, 4));
    slur->setTick2(Fraction(5, 4));
    slur->setStartElement(chordAt(Fraction(1, 4)));
    slur->setEndElement(chordAt(Fraction(5, 4)));
    score->addElement(slur);
    Hairpin* h = new Hairpin(score.get());
    h->setTrack(0);
    h->setTrack2(0);
    h->setTick(Fraction(17, 4));
    h->setTicks(Fraction(1, 4));
    score->addElement(h);

    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(3, 4)));
    EXPECT_EQ(lengths(), "3/4 3/4 3/4 3/4 3/4 3/4 1");
    EXPECT_EQ(voice(measure(1), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4");
    const std::string last = voice(measure(5), 0);
    EXPECT_EQ(last.substr(0, 8), "0:C 1/4,") << last;
    EXPECT_EQ(last.find(":C", 8), std::string::npos) << last;
    ASSERT_TRUE(chordAt(Fraction(15, 4)));
    EXPECT_EQ(chordAt(Fraction(15, 4))->notes()[0]->pitch(), 60 + 15);
    ASSERT_TRUE(timeSigAt(Fraction(9, 2)));
    EXPECT_EQ(timeSigAt(Fraction(9, 2))->sig(), Fraction(4, 4));

    std::vector<Slur*> slurs;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->type() == ElementType::SLUR) {
            slurs.push_back(static_cast<Slur*>(i.second));
        }
    }
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->startElement(), chordAt(Fraction(1, 4)));
    EXPECT_EQ(slurs[0]->endElement(), chordAt(Fraction(5, 4)));
    EXPECT_EQ(h->tick(), Fraction(19, 4));
    // the staff finds the later signature at its new place before any layout
    auto staffSig = [this](const Fraction& t) {
        const TimeSig* ts = score->staff(0)->timeSig(t);
        return ts ? QString("%1 at %2").arg(frac(ts->sig()), frac(ts->tick())).toStdString() : std::string("none");
    };
    EXPECT_EQ(staffSig(Fraction(9, 2)), "1 at 9/2");
    EXPECT_EQ(staffSig(Fraction(17, 4)), "3/4 at 0");

    undo();
    EXPECT_EQ(lengths(), "1 1 1 1 1");
    EXPECT_EQ(h->tick(), Fraction(17, 4));
    EXPECT_EQ(staffSig(Fraction(4, 1)), "1 at 4");
    EXPECT_EQ(staffSig(Fraction(15, 4)), "1 at 0");
}

// The hairpin the rewrite leaves inside the last measure's rest starts
// where no chord or rest does: laid out, saved and opened again, the score
// still has it there, and saves the same again.
TEST_F(TimeSigChange, AHairpinLeftInsideAMeasureRestIsSavedAndReadBack)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    for (int q = 0; q < 16; ++q) {
        putChord(score.get(), Fraction(q, 4), 0, DT::V_QUARTER, { 60 + q });
    }
    putRest(score.get(), Fraction(4, 1), 0, DT::V_MEASURE);
    putTimeSig(0, 0, Fraction(4, 4));
    putTimeSig(4, 0, Fraction(4, 4));
    Hairpin* h = new Hairpin(score.get());
    h->setTrack(0);
    h->setTrack2(0);
    h->setTick(Fraction(17, 4));
    h->setTicks(Fraction(1, 4));
    score->addElement(h);
    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(3, 4)));
    score->doLayout();
    const auto hairpins = [](Score* s) {
        QStringList l;
        for (const auto& i : s->spannerMap().map()) {
            if (i.second->type() == ElementType::HAIRPIN) {
                l.append(i.second->tick().toString() + "-" + i.second->tick2().toString());
            }
        }
        return l.join(' ').toStdString();
    };
    const std::string inside = hairpins(score.get());
    ASSERT_EQ(inside.substr(0, 5), "19/4-") << inside;

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "rewritten", saved), ScoreFileError::NoError);
    reopened.doLayout();
    EXPECT_EQ(hairpins(&reopened), inside);
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// The input position of a chord selected in a rewritten measure moves to
// the new measures: a pitch typed after the change goes into the score.
TEST_F(TimeSigChange, InputPositionMovesIntoTheRewrittenMeasures)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    for (int q = 0; q < 12; ++q) {
        putChord(score.get(), Fraction(q, 4), 0, DT::V_QUARTER, { 60 + q });
    }
    putTimeSig(0, 0, Fraction(4, 4));
    const Fraction tick(5, 4);
    Chord* selected = static_cast<Chord*>(score->tick2measure(tick)->findChordRest(tick, 0));
    score->select(selected->upNote(), SelectType::SINGLE, 0);

    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(3, 4)));
    ASSERT_EQ(lengths(), "3/4 3/4 3/4 3/4");
    Segment* is = score->inputState().segment();
    ASSERT_TRUE(is);
    EXPECT_EQ(is->measure(), score->tick2measure(tick));
    EXPECT_EQ(is->tick(), tick);

    EditData ed;
    score->cmd("note-a", ed);
    const Chord* typed = static_cast<Chord*>(score->tick2measure(tick)->findChordRest(tick, 0));
    ASSERT_TRUE(typed && typed->type() == ElementType::CHORD);
    ASSERT_EQ(typed->notes().size(), 1u);
    EXPECT_EQ(typed->notes()[0]->pitch() % 12, 9);
}

// A tie over the first bar line, in the master and its part score, into
// measures rewritten to 3/4: it ends on the rewritten note in both scores,
// on the old one after undo, and on the rewritten one again after redo.
TEST_F(TimeSigChange, TieIntoRewrittenMeasuresEndsThereInEveryScore)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    Score* ps = addPartScore({ 0 }, false);
    for (int q = 0; q < 12; ++q) {
        const int pitch = q == 4 ? 63 : 60 + q;
        Chord* c = putChord(score.get(), Fraction(q, 4), 0, DT::V_QUARTER, { pitch });
        linkedChord(ps, Fraction(q, 4), 0, DT::V_QUARTER, { pitch }, c);
    }
    Tie* masterTie = nullptr;
    for (Score* sc : { static_cast<Score*>(score.get()), ps }) {
        Note* from = static_cast<Chord*>(sc->tick2measure(Fraction(3, 4))->findChordRest(Fraction(3, 4), 0))->upNote();
        Note* to = static_cast<Chord*>(sc->tick2measure(Fraction(1, 1))->findChordRest(Fraction(1, 1), 0))->upNote();
        Tie* t = new Tie(sc);
        t->setStartNote(from);
        t->setEndNote(to);
        t->setTick(Fraction(3, 4));
        t->setTick2(Fraction(1, 1));
        t->setTrack(0);
        from->add(t);
        if (masterTie) {
            t->linkTo(masterTie);
        }
        masterTie = t;
    }
    putTimeSig(0, 0, Fraction(4, 4));

    // empty when the tie out of the first measure of sc ends on the note the
    // score holds at the next bar line
    auto tieEnd = [](Score* sc) -> std::string {
        const Chord* from = static_cast<Chord*>(sc->tick2measure(Fraction(3, 4))->findChordRest(Fraction(3, 4), 0));
        const Element* next = sc->tick2measure(Fraction(1, 1))->findChordRest(Fraction(1, 1), 0);
        const Tie* t = from->upNote()->tieFor();
        if (!t) {
            return "no tie";
        }
        if (!next || next->type() != ElementType::CHORD) {
            return "no chord at the bar line";
        }
        const Note* to = static_cast<const Chord*>(next)->upNote();
        if (t->endNote() != to) {
            return t->endNote() ? "ends on a note out of the score" : "has no end";
        }
        return to->tieBack() == t ? "" : "end note does not point back";
    };
    auto expectTied = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(tieEnd(score.get()), "");
        EXPECT_EQ(tieEnd(ps), "");
    };
    expectTied("before");
    addTimeSig(1, 0, newTimeSig(score.get(), Fraction(3, 4)));
    ASSERT_EQ(lengths(), "1 3/4 3/4 3/4");
    expectTied("rewritten");
    undo();
    ASSERT_EQ(lengths(), "1 1 1");
    expectTied("undone");
    redo();
    ASSERT_EQ(lengths(), "1 3/4 3/4 3/4");
    expectTied("redone");
    undo();
    expectTied("undone again");
}

// Measures never laid out have no end bar line segment: the last chord of
// the rewritten run, with its chord symbol, is rewritten too.
TEST_F(TimeSigChange, MeasuresNeverLaidOutKeepTheirLastChord)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    for (int q = 0; q < 12; ++q) {
        putChord(score.get(), Fraction(q, 4), 0, DT::V_QUARTER, { 60 + q });
    }
    putTimeSig(0, 0, Fraction(4, 4));
    Harmony* h = new Harmony(score.get());
    h->setHarmony("C7");
    h->setTrack(0);
    h->setParent(score->tick2segment(Fraction(11, 4), false, SegmentType::ChordRest));
    score->addElement(h);

    score->startCmd();
    score->cmdAddTimeSig(measure(0), 0, newTimeSig(score.get(), Fraction(3, 4)), false);
    score->endCmd();
    ASSERT_EQ(lengths(), "3/4 3/4 3/4 3/4");
    EXPECT_EQ(voice(measure(3), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4");
    const Element* last = measure(3)->findChordRest(Fraction(11, 4), 0);
    ASSERT_TRUE(last && last->type() == ElementType::CHORD);
    EXPECT_EQ(static_cast<const Chord*>(last)->upNote()->pitch(), 71);
    const std::vector<Element*> symbols = find(score.get(), ElementType::HARMONY);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0]->tick(), Fraction(11, 4));
}

TEST_F(TimeSigChange, LocalSignatureResizesMeasureRestsOrFails)
{
    for (bool withNote : { false, true }) {
        SetUp();
        build(2, { { 4, 4 }, { 4, 4 } });
        if (withNote) {
            linkedChord(score.get(), Fraction(1, 1), VOICES, DT::V_WHOLE, { 60 });
        }
        TimeSig* ts = newTimeSig(score.get(), Fraction(6, 8));
        addTimeSig(0, 1, ts, true);
        const Rest* r = static_cast<Rest*>(measure(0)->findChordRest(Fraction(0, 1), VOICES));
        if (withNote) {
            EXPECT_EQ(Canzo::_error, 19);
            EXPECT_FALSE(score->undoStack()->canUndo());
            EXPECT_EQ(r->ticks(), Fraction(1, 1));
            EXPECT_FALSE(timeSigAt(Fraction(0, 1), 1));
            continue;
        }
        EXPECT_EQ(r->ticks(), Fraction(3, 4));
        EXPECT_EQ(static_cast<Rest*>(measure(1)->findChordRest(Fraction(1, 1), VOICES))->ticks(), Fraction(3, 4));
        EXPECT_EQ(static_cast<Rest*>(measure(0)->findChordRest(Fraction(0, 1), 0))->ticks(), Fraction(1, 1));
        EXPECT_EQ(lengths(), "1 1");
        TimeSig* local = timeSigAt(Fraction(0, 1), 1);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->stretch(), Fraction(3, 4));
        EXPECT_FALSE(timeSigAt(Fraction(0, 1), 0));
    }
}

// The break stays on the last measure of the rewritten section, and the old
// signature returns after it without a courtesy signature.
TEST_F(TimeSigChange, RewriteUpToASectionBreakKeepsTheBreak)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
    putTimeSig(0, 0, Fraction(4, 4));
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::SECTION);
    lb->setParent(measure(1));
    measure(1)->add(lb);
    addTimeSig(0, 0, newTimeSig(score.get(), Fraction(2, 4)));
    EXPECT_EQ(lengths(), "1/2 1/2 1/2 1/2 1");
    EXPECT_TRUE(measure(3)->sectionBreak());
    EXPECT_FALSE(measure(1)->sectionBreak());
    TimeSig* after = timeSigAt(Fraction(2, 1));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->sig(), Fraction(4, 4));
    EXPECT_FALSE(after->showCourtesySig());
    EXPECT_FALSE(after->generated());
}

TEST_F(TimeSigChange, RemovingASignatureRewritesToThePreviousOne)
{
    build(1, { { 4, 4 }, { 3, 4 }, { 3, 4 }, { 3, 4 } });
    putTimeSig(0, 0, Fraction(4, 4));
    TimeSig* ts = putTimeSig(1, 0, Fraction(3, 4));
    putTimeSig(3, 0, Fraction(3, 4));
    barLines();
    score->startCmd();
    score->cmdRemoveTimeSig(ts);
    score->endCmd();
    // six quarters become two measures of 4/4
    EXPECT_EQ(lengths(), "1 1 1 3/4");
    EXPECT_FALSE(timeSigAt(Fraction(1, 1)));
    undo();
    EXPECT_EQ(lengths(), "1 3/4 3/4 3/4");
    EXPECT_EQ(timeSigAt(Fraction(1, 1)), ts);
}

}  // namespace tst_signatures

/*
 * Deletes single elements, selected ranges and stretches of time, and checks what takes their
 * place. Plain deletion keeps the measure's length and puts in rests, while time deletion closes
 * the hole and shortens or removes measures. deleteItem is given its element; cmdDeleteSelection
 * and cmdTimeDelete work from the selection, which has to be set first. Results are compared as
 * text such as "0:C 1/4, 1/4:R 3/4", giving position in the measure, C for a chord or R for a
 * rest, and length, with "m" after a measure rest. Tracks count four to a staff, so track 4 opens
 * the second one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marks/barline.h"
#include "marks/breath.h"
#include "edit/editdata.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "core/interval.h"
#include "signatures/keysig.h"
#include "libcanzo/notecmdfixture.h"
#include "text/measurenumber.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "edit/selection.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "text/systemtext.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"

namespace tst_deletecmds {

using namespace CvTest;

class Deleting : public NoteCmdFixture
{
protected:
    // rtick counts from the start of the measure, unlike the score positions used elsewhere: the
    // second beat of measure 1 is 1/4 here but 5/4 for crAt().
    Segment* seg(int m, const Fraction& rtick, SegmentType st = SegmentType::ChordRest)
    {
        return measure(m)->findSegmentR(st, rtick);
    }

    // The score is a parameter so that the same position can be looked up in a linked part. The
    // tick counts from the start of that score.
    ChordRest* crAt(Score* sc, const Fraction& tick, int track)
    {
        Measure* m = sc->tick2measure(tick);
        return static_cast<ChordRest*>(m->findChordRest(tick, track));
    }

    // Like voice(), with gap rests shown as G.
    static std::string gapVoice(const Measure* m, int track)
    {
        QStringList l;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const Element* e = s->element(track);
            if (!e) {
                // Positions without an element in this track are left out, so a voice that was
                // emptied gives an empty string.
                continue;
            }
            // A gap rest is of type REST as well, so it has to be told apart before the plain R.
            // Unlike voice(), this text does not mark measure rests.
            const char kind = e->type() == ElementType::CHORD ? 'C' : isGapRest(e) ? 'G' : 'R';
            l << QString("%1:%2 %3").arg(frac(s->rtick())).arg(kind).arg(frac(static_cast<const ChordRest*>(e)->ticks()));
        }
        return l.join(", ").toStdString();
    }

    // Each voice-1 measure rest of the first measures replaced by four quarter notes.
    void quarters(int measures, int track = 0, int pitch = 60)
    {
        for (int m = 0; m < measures; ++m) {
            for (int q = 0; q < 4; ++q) {
                // The pitch rises by a semitone per beat and starts again in the next measure,
                // giving 60, 61, 62, 63 by default. A measure that moves up after a deletion
                // therefore still begins with 60.
                note(measure(m)->tick() + Fraction(q, 4), pitch + q, track);
            }
        }
    }

    // Null for a range or a list as well as for nothing, so comparing with an element also checks
    // that it is the only one selected.
    Element* selected() const
    {
        return score->selection().isSingle() ? score->selection().element() : nullptr;
    }

    // The error value lives outside the fixture and would otherwise carry over into the next test.
    void TearDown() override { Canzo::_error = 0; }
};

// ---------------------------------------------------------------------------
// single elements

TEST_F(Deleting, NoteOfAChordLeavesTheChordAndSelectsItsLowestNote)
{
    struct Case {
        int removed;
        std::vector<int> left;
    };
    // The index counts from the lowest note. Taking out 60 leaves 64 and 67 and selects 64; taking
    // out a higher note leaves 60 as the lowest.
    const Case cases[] = { { 0, { 64, 67 } }, { 1, { 60, 67 } }, { 2, { 60, 64 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        SetUp();
        build(1, { Fraction(1, 1) });
        Chord* ch = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60, 64, 67 });
        cmd([&] { score->deleteItem(ch->notes()[size_t(c.removed)]); });
        std::vector<int> left;
        for (Note* n : ch->notes()) {
            left.push_back(n->pitch());
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(selected(), ch->downNote());
        EXPECT_EQ(ch->downNote()->pitch(), c.left.front());
    }
}

TEST_F(Deleting, LastNoteBecomesARestInEveryLinkedPart)
{
    for (bool inTriplet : { false, true }) {
        SCOPED_TRACE(inTriplet ? "in a triplet" : "plain");
        SetUp();
        build(1, { Fraction(1, 1) }, {}, false);
        Score* ps = addPartScore({ 0 }, false);
        Chord* c = linkedChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
        // Passing c links the part's chord to the score's, which is how a deletion in the score
        // reaches the part. The rests after it fill both bars to 1/4 + 1/4 + 1/2.
        linkedChord(ps, Fraction(0, 1), 0, DT::V_QUARTER, { 60 }, c);
        putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        putRest(ps, Fraction(1, 4), 0, DT::V_QUARTER);
        putRest(ps, Fraction(1, 2), 0, DT::V_HALF);
        Tuplet* t = nullptr;
        if (inTriplet) {
            t = triplet();
            cmd([&] { score->cmdCreateTuplet(c, t); });
            // Making the tuplet may put another chord in this place, so it is looked up again by
            // position.
            c = static_cast<Chord*>(crAt(score.get(), Fraction(0, 1), 0));
            ASSERT_EQ(c->type(), ElementType::CHORD);
        }
        // The length is read before the deletion, as the rest that follows has to take up exactly
        // the same time.
        const Fraction len = c->ticks();
        cmd([&] { score->deleteItem(c->notes()[0]); });
        for (Score* sc : std::vector<Score*>{ score.get(), ps }) {
            ChordRest* r = crAt(sc, Fraction(0, 1), 0);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->type(), ElementType::REST);
            EXPECT_EQ(r->ticks(), len);
            if (inTriplet) {
                ASSERT_NE(r->tuplet(), nullptr);
                // The part needs a tuplet of its own: the rest must belong to one in the same
                // score, and be among its three members as the chord was.
                EXPECT_EQ(r->tuplet()->score(), sc);
                EXPECT_EQ(r->tuplet()->elements().size(), 3u);
                EXPECT_NE(std::find(r->tuplet()->elements().begin(), r->tuplet()->elements().end(), r),
                          r->tuplet()->elements().end());
            } else {
                EXPECT_EQ(r->tuplet(), nullptr);
            }
        }
        // In the plain case t is null, so this line also checks that no tuplet appeared. In the
        // other case the score has to keep the very tuplet it was given.
        EXPECT_EQ(crAt(score.get(), Fraction(0, 1), 0)->tuplet(), t);
    }
}

TEST_F(Deleting, GraceNoteGoesWithItsChordAndLeavesNoRest)
{
    build(1, { Fraction(1, 1) });
    Chord* main = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    // Half of a quarter's ticks, so the grace note is an eighth.
    cmd([&] { score->setGraceNote(main, 62, NoteType::ACCIACCATURA, Canzo::division / 2); });
    ASSERT_EQ(main->graceNotes().size(), 1u);
    Note* grace = main->graceNotes()[0]->notes()[0];
    cmd([&] { score->deleteItem(grace); });
    EXPECT_TRUE(main->graceNotes().empty());
    // A grace note takes no time in the measure, so the whole note stays as it was and there is no
    // hole for a rest to fill.
    EXPECT_EQ(voice(measure(0), 0), "0:C 1");
    undo();
    EXPECT_EQ(main->graceNotes().size(), 1u);
}

TEST_F(Deleting, RestsOfUpperVoicesBecomeGapRests)
{
    struct Case {
        const char* name;
        std::vector<DT> v2;       // values of voice 2 from the bar line
        std::vector<bool> gap;    // which of them are gap rests already
        int deleted;
        const char* result;
    };
    // In the first case the deleted quarter joins the gap rests on both sides, and 1/4 + 1/4 + 1/4
    // gives one gap of 3/4. In the second only gaps would remain, so the voice is cleared
    // completely. In the third the chords on both sides leave nothing to merge with.
    const Case cases[] = {
        { "between two gap rests: merged from the first",
          { DT::V_QUARTER, DT::V_QUARTER, DT::V_QUARTER, DT::V_QUARTER },
          { true, false, true, false }, 1, "0:G 3/4, 3/4:C 1/4" },
        { "the last visible rest: voice emptied", { DT::V_HALF, DT::V_HALF }, { true, false }, 1, "" },
        { "beside a chord: stays in place", { DT::V_QUARTER, DT::V_QUARTER, DT::V_HALF }, { false, false, false },
          1, "0:C 1/4, 1/4:G 1/4, 1/2:C 1/2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { Fraction(1, 1) });
        Fraction t(0, 1);
        Rest* target = nullptr;
        for (size_t i = 0; i < c.v2.size(); ++i) {
            // The gaps and the item to be deleted are rests, as is everything in a case that ends
            // with an empty voice; the others become chords.
            const bool isRest = c.gap[i] || int(i) == c.deleted || c.result[0] == '\0';
            if (isRest) {
                Rest* r = putRest(score.get(), t, 1, c.v2[i]);
                r->setGap(c.gap[i]);
                if (int(i) == c.deleted) {
                    target = r;
                }
            } else {
                putChord(score.get(), t, 1, c.v2[i], { 72 });
            }
            t += TDuration(c.v2[i]).fraction();
        }
        const std::string before = gapVoice(measure(0), 1);
        cmd([&] { score->deleteItem(target); });
        EXPECT_EQ(gapVoice(measure(0), 1), c.result);
        // Voice one must not notice what happens in voice two.
        EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
        undo();
        EXPECT_EQ(gapVoice(measure(0), 1), before);
    }
}

TEST_F(Deleting, VoiceOneRestStays)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Rest* r = putRest(score.get(), Fraction(0, 1), 0, DT::V_HALF);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    // Voice one has to fill the measure without holes, so its rest cannot become a gap. The
    // command changes nothing and therefore leaves no undo step.
    cmd([&] { score->deleteItem(r); });
    EXPECT_EQ(gapVoice(measure(0), 0), "0:R 1/2, 1/2:R 1/2");
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(Deleting, BarLinesAreResetOrRemoved)
{
    struct Case {
        BarLineType type;
        SegmentType segment;
        bool repeatEndAfter;
        BarLineType typeAfter;
        bool removed;
    };
    // An end repeat is a property of the measure, so deleting its bar line clears the flag and
    // leaves the element's type alone. Another end bar line cannot go away and turns into a normal
    // one, and one in mid-measure is removed.
    const Case cases[] = {
        { BarLineType::END_REPEAT, SegmentType::EndBarLine, false, BarLineType::END_REPEAT, false },
        { BarLineType::DOUBLE, SegmentType::EndBarLine, true, BarLineType::NORMAL, false },
        { BarLineType::DASHED, SegmentType::BarLine, true, BarLineType::DASHED, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        SetUp();
        build(1, { Fraction(1, 1), Fraction(1, 1) });
        Score* ps = addPartScore({ 0 });
        // The flag is set in the score and the part for all cases, so that the last two can show
        // that they leave it alone.
        for (Score* sc : std::vector<Score*>{ score.get(), ps }) {
            sc->firstMeasure()->setRepeatEnd(true);
        }
        const Fraction tick = c.segment == SegmentType::EndBarLine ? Fraction(1, 1) : Fraction(1, 2);
        BarLine* bl = new BarLine(score.get());
        bl->setBarLineType(c.type);
        bl->setTrack(0);
        measure(0)->getSegment(c.segment, tick)->add(bl);
        // without the layout pass, which shows the measure's repeat on its end bar line
        cmd([&] {
            score->deleteItem(bl);
            score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        });
        EXPECT_EQ(measure(0)->repeatEnd(), c.repeatEndAfter);
        EXPECT_EQ(ps->firstMeasure()->repeatEnd(), c.repeatEndAfter);
        EXPECT_EQ(bl->barLineType(), c.typeAfter);
        // Whether the bar line is still in the score is asked of its segment, which must hold it
        // on track 0; a parent pointer alone would not prove it.
        EXPECT_EQ(bl->parent() && static_cast<Segment*>(bl->parent())->element(0) == bl, !c.removed);
        undo();
        EXPECT_TRUE(measure(0)->repeatEnd());
        EXPECT_TRUE(ps->firstMeasure()->repeatEnd());
        EXPECT_EQ(bl->barLineType(), c.type);
    }
}

TEST_F(Deleting, MeasureNumberChangesItsMeasuresMode)
{
    struct Case {
        int mode;
        int after;
    };
    // the first measure does not show its number in automatic mode
    const Case cases[] = { { 0, 2 }, { 1, 0 }, { 2, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        build(1, { Fraction(1, 1) });
        Measure* m = measure(0);
        m->setMeasureNumberMode(c.mode);
        ASSERT_FALSE(m->showsMeasureNumberInAutoMode());
        MeasureNumber* mn = new MeasureNumber(score.get());
        mn->setGenerated(true);
        // The number gets the measure as its parent but is not added to it, so the test still owns
        // it and deletes it at the end.
        mn->setParent(m);
        cmd([&] { score->deleteItem(mn); });
        EXPECT_EQ(m->measureNumberMode(), c.after);
        delete mn;
    }
}

TEST_F(Deleting, CourtesyClefRemovesTheChangeItShows)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    // The real change stands at the end of the first measure and the generated clef in the header
    // of the second, both at tick 1/1.
    Clef* change = putClef(measure(0), Fraction(1, 1), 0, ClefType::F);
    Clef* courtesy = putClef(measure(1), Fraction(1, 1), 0, ClefType::F, SegmentType::HeaderClef);
    courtesy->setGenerated(true);
    cmd([&] { score->deleteItem(courtesy); });
    // The change goes together with its segment, while the clef that was passed in stays where it
    // is. Undo brings back the same change object and not a copy.
    EXPECT_EQ(measure(0)->findSegment(SegmentType::Clef, Fraction(1, 1)), nullptr);
    EXPECT_EQ(courtesy->parent()->type(), ElementType::SEGMENT);
    EXPECT_EQ(static_cast<Segment*>(courtesy->parent())->element(0), courtesy);
    undo();
    ASSERT_NE(measure(0)->findSegment(SegmentType::Clef, Fraction(1, 1)), nullptr);
    EXPECT_EQ(measure(0)->findSegment(SegmentType::Clef, Fraction(1, 1))->element(0), change);
}

TEST_F(Deleting, MeasuresAndRepeatSignsGiveWayToTheirContext)
{
    build(1, { Fraction(1, 1), Fraction(3, 4), Fraction(1, 1) });
    cmd([&] { score->deleteItem(measure(1)); });
    ASSERT_EQ(score->nmeasures(), 2);
    // The last measure moves up from 7/4 to 1/1, and its length shows that it was the 3/4 measure
    // that went.
    EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
    EXPECT_EQ(measure(1)->ticks(), Fraction(1, 1));

    Rest* r = static_cast<Rest*>(crAt(score.get(), Fraction(1, 1), 0));
    RepeatMeasure* rm = new RepeatMeasure(score.get());
    rm->setTrack(0);
    rm->setDurationType(TDuration(DT::V_MEASURE));
    rm->setTicks(Fraction(1, 1));
    // The segment is fetched while the rest still exists, since the repeat sign has to go into the
    // same place after the rest is deleted.
    Segment* s = r->segment();
    s->remove(r);
    delete r;
    s->add(rm);
    cmd([&] { score->deleteItem(rm); });
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
}

TEST_F(Deleting, InstrumentChangeTakesItsOwnSignaturesAlong)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    Segment* s = seg(1, Fraction(0, 1));
    InstrumentChange* ic = new InstrumentChange(score.get());
    ic->setTrack(0);
    s->add(ic);
    KeySig* own = putKey(score.get(), Fraction(1, 1), 0, Key::D);
    // The mark that ties a key signature to the instrument change is part of its event, so the
    // event is copied, changed and set again.
    KeySigEvent ev = own->keySigEvent();
    ev.setForInstrumentChange(true);
    own->setKeySigEvent(ev);
    Clef* ownClef = putClef(measure(0), Fraction(1, 1), 0, ClefType::F);
    ownClef->setForInstrumentChange(true);
    // An ordinary key signature without that mark, which has to survive.
    KeySig* other = putKey(score.get(), Fraction(0, 1), 0, Key::G);
    cmd([&] { score->deleteItem(ic); });
    EXPECT_TRUE(s->annotations().empty());
    EXPECT_EQ(measure(1)->findSegment(SegmentType::KeySig, Fraction(1, 1)), nullptr);
    EXPECT_EQ(measure(0)->findSegment(SegmentType::Clef, Fraction(1, 1)), nullptr);
    EXPECT_EQ(measure(0)->findSegment(SegmentType::KeySig, Fraction(0, 1))->element(0), other);
    undo();
    EXPECT_EQ(s->annotations().size(), 1u);
    EXPECT_EQ(measure(1)->findSegment(SegmentType::KeySig, Fraction(1, 1))->element(0), own);
}

TEST_F(Deleting, KeySignatureBeforeAnInstrumentChangeReKeysTheChangesKey)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    Instrument bflat;
    // The instrument sounds one letter and two semitones lower than written, so its written key
    // lies a major second above the concert key.
    bflat.setTranspose(Interval(-1, -2));
    score->staff(0)->part()->setInstrument(bflat, Fraction(1, 1));
    KeySig* start = putKey(score.get(), Fraction(0, 1), 0, Key::G);
    // The staff keeps its keys separately from the signature elements, and a score built by hand
    // has to set both so that they agree.
    score->staff(0)->setKey(Fraction(0, 1), start->keySigEvent());
    KeySig* own = putKey(score.get(), Fraction(1, 1), 0, Key::A);
    own->setForInstrumentChange(true);
    score->staff(0)->setKey(Fraction(1, 1), own->keySigEvent());
    // Before the deletion the concert key is G, written as A for this instrument. Without the
    // signature at the start it is C, and so D has to be written.
    cmd([&] { score->deleteItem(start); });
    EXPECT_EQ(measure(0)->findSegment(SegmentType::KeySig, Fraction(0, 1)), nullptr);
    // C concert, written a major second higher
    EXPECT_EQ(own->key(), Key::D);
    undo();
    EXPECT_EQ(own->key(), Key::A);
}

TEST_F(Deleting, RehearsalMarkOnAMultiMeasureRestGoesFromTheFirstMeasureCovered)
{
    build(1, { Fraction(1, 1), Fraction(1, 1), Fraction(1, 1) });
    auto mark = [this](Measure* m) {
        RehearsalMark* rm = new RehearsalMark(score.get());
        rm->setTrack(0);
        m->getSegment(SegmentType::ChordRest, m->tick())->add(rm);
        return rm;
    };
    RehearsalMark* underlying = mark(measure(0));
    // a multimeasure rest standing for the first two measures
    std::unique_ptr<Measure> mm(new Measure(score.get()));
    mm->setTick(Fraction(0, 1));
    mm->setTicks(Fraction(2, 1));
    mm->setNext(measure(2));
    mm->setMMRestCount(2);
    RehearsalMark* shown = mark(mm.get());
    cmd([&] { score->deleteItem(shown); });
    // The mark passed in stays on the multimeasure rest, and the one in the real measure is
    // removed. Undo brings back that same object.
    EXPECT_TRUE(seg(0, Fraction(0, 1))->annotations().empty());
    EXPECT_EQ(mm->first(SegmentType::ChordRest)->annotations().size(), 1u);
    undo();
    ASSERT_EQ(seg(0, Fraction(0, 1))->annotations().size(), 1u);
    EXPECT_EQ(seg(0, Fraction(0, 1))->annotations().front(), underlying);
}

// ---------------------------------------------------------------------------
// ranges and the selection

TEST_F(Deleting, WholeMeasuresBecomeMeasureRestsAndTheFirstIsSelected)
{
    build(1, { Fraction(1, 1), Fraction(1, 1), Fraction(1, 1) });
    quarters(3);
    for (int m = 0; m < 2; ++m) {
        putChord(score.get(), measure(m)->tick(), 1, DT::V_HALF, { 72 });
        putRest(score.get(), measure(m)->tick() + Fraction(1, 2), 1, DT::V_HALF);
    }
    for (int m = 0; m < 3; ++m) {
        measure(m)->getSegment(SegmentType::EndBarLine, measure(m)->endTick());
    }
    // The range ends at the last segment of the second measure, not at the start of the third. It
    // still covers both measures whole, which is why voice two ends up empty instead of filled
    // with rests.
    score->selection().setRange(seg(0, Fraction(0, 1)), measure(1)->last(), 0, 1);
    cmd([&] { score->cmdDeleteSelection(); });
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(voice(measure(m), 0), "0:R 1m");
        EXPECT_EQ(voice(measure(m), 1), "");
    }
    EXPECT_EQ(voice(measure(2), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
    EXPECT_EQ(selected(), crAt(score.get(), Fraction(0, 1), 0));
    undo();
    EXPECT_EQ(voice(measure(0), 1), "0:C 1/2, 1/2:R 1/2");
}

TEST_F(Deleting, RangeFromTheSecondBeatIsFilledByBeats)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    quarters(2);
    // The range covers three beats of the first measure and one of the second. The three are
    // filled with a quarter and a half rest, split at the middle of the bar, and not with one
    // dotted half.
    score->selection().setRange(seg(0, Fraction(1, 4)), seg(1, Fraction(1, 4)), 0, 1);
    cmd([&] { score->cmdDeleteSelection(); });
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2");
    EXPECT_EQ(voice(measure(1), 0), "0:R 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
}

TEST_F(Deleting, TupletsInsideGoWholeAndThoseStickingOutAreEmptied)
{
    struct Case {
        const char* name;
        Fraction end;    // range end in the measure
        const char* result;
        size_t members;  // rests left in the triplet
    };
    // The triplet's eighths last 1/12 each and start at 1/4, 1/3 and 5/12. A range up to 1/2 holds
    // all of it, so it vanishes into a half rest. One that ends at 1/3 holds only the first
    // member, which becomes a rest inside a triplet that keeps its three elements.
    const Case cases[] = {
        { "wholly inside", Fraction(1, 2), "0:R 1/2, 1/2:C 1/4, 3/4:C 1/4", 0 },
        { "sticking out", Fraction(1, 4) + Fraction(1, 12), "0:R 1/4, 1/4:R 1/8, 1/3:C 1/8, 5/12:C 1/8, 1/2:C 1/4, 3/4:C 1/4", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { Fraction(1, 1) }, {}, false);
        putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
        Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(1, 4));
        for (int i = 0; i < 3; ++i) {
            Chord* ch = putChord(score.get(), Fraction(1, 4) + Fraction(i, 12), 0, DT::V_EIGHTH, { 62 + i });
            // Membership is noted on both sides, in the chord and in the tuplet's list.
            ch->setTuplet(t);
            t->add(ch);
        }
        putChord(score.get(), Fraction(1, 2), 0, DT::V_QUARTER, { 65 });
        putChord(score.get(), Fraction(3, 4), 0, DT::V_QUARTER, { 67 });
        Segment* endSeg = measure(0)->findSegment(SegmentType::ChordRest, c.end);
        ASSERT_NE(endSeg, nullptr);
        score->selection().setRange(seg(0, Fraction(0, 1)), endSeg, 0, 1);
        cmd([&] { score->cmdDeleteSelection(); });
        EXPECT_EQ(voice(measure(0), 0), c.result);
        EXPECT_EQ(t->elements().size(), c.members);
    }
}

TEST_F(Deleting, RangeKeepsSignaturesBarLinesAndSystemTexts)
{
    build(1, { Fraction(1, 1), Fraction(1, 1), Fraction(1, 1) });
    quarters(2);
    KeySig* ks = putKey(score.get(), Fraction(1, 1), 0, Key::G);
    TimeSig* ts = new TimeSig(score.get());
    ts->setTrack(0);
    measure(1)->getSegment(SegmentType::TimeSig, Fraction(1, 1))->add(ts);
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    measure(0)->getSegment(SegmentType::BarLine, Fraction(1, 2))->add(bl);
    Clef* clef = putClef(measure(1), Fraction(3, 2), 0, ClefType::F);
    Breath* breath = new Breath(score.get());
    breath->setTrack(0);
    measure(0)->getSegment(SegmentType::Breath, Fraction(1, 4))->add(breath);
    Segment* s = seg(0, Fraction(1, 4));
    SystemText* sysText = new SystemText(score.get());
    sysText->setTrack(0);
    s->add(sysText);
    StaffText* staffText = new StaffText(score.get());
    staffText->setTrack(0);
    s->add(staffText);

    // The range runs to the start of the third measure and so takes in the signatures at 1/1. Key,
    // time, bar line and system text concern more than the selected notes and stay; clef, breath
    // and staff text go.
    score->selection().setRange(seg(0, Fraction(0, 1)), seg(2, Fraction(0, 1)), 0, 1);
    cmd([&] { score->cmdDeleteSelection(); });
    // A segment can leave the score together with its element, so the parent pointer is only
    // compared with the segments still in the score. The annotations are searched too, because
    // texts are kept there and not on a track.
    auto inScore = [this](Element* e) {
        for (Segment* s = score->firstMeasure()->first(); s; s = s->next1()) {
            if (s == e->parent()) {
                const std::vector<Element*>& a = s->annotations();
                return s->element(e->track()) == e || std::find(a.begin(), a.end(), e) != a.end();
            }
        }
        return false;
    };
    EXPECT_TRUE(inScore(ks));
    EXPECT_TRUE(inScore(ts));
    EXPECT_TRUE(inScore(bl));
    EXPECT_TRUE(inScore(sysText));
    EXPECT_FALSE(inScore(clef));
    EXPECT_FALSE(inScore(breath));
    EXPECT_FALSE(inScore(staffText));
}

TEST_F(Deleting, VoiceExcludedByTheFilterKeepsItsNotes)
{
    build(1, { Fraction(1, 1) });
    quarters(1);
    putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 72 });
    score->selectionFilter().setFiltered(SelectionFilterType::SECOND_VOICE, false);
    // A null end segment takes the range to the end of the score. Both voices lie inside it, so
    // the filter alone decides that voice two is kept.
    score->selection().setRange(seg(0, Fraction(0, 1)), nullptr, 0, 1);
    cmd([&] { score->cmdDeleteSelection(); });
    EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
    EXPECT_EQ(voice(measure(0), 1), "0:C 1");
}

TEST_F(Deleting, NoteSelectedWithItsLinkedCopyIsDeletedOnce)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Score* ps = addPartScore({ 0 }, false);
    Chord* c = linkedChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60, 64 });
    Chord* pc = linkedChord(ps, Fraction(0, 1), 0, DT::V_WHOLE, { 60, 64 }, c);
    score->select(c->notes()[1], SelectType::SINGLE, 0);
    // Deleting the upper note in the score also removes its copy in the part. The copy is selected
    // as well, and when its turn comes it must not cost the chord its remaining note.
    score->selection().add(pc->notes()[1]);
    cmd([&] { score->cmdDeleteSelection(); });
    ASSERT_EQ(c->notes().size(), 1u);
    ASSERT_EQ(pc->notes().size(), 1u);
    EXPECT_EQ(c->notes()[0]->pitch(), 60);
    EXPECT_EQ(selected(), c->notes()[0]);
}

TEST_F(Deleting, TwoSegmentsOfOneSlurDeleteItOnce)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    quarters(2);
    Slur* slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(Fraction(0, 1));
    // The slur ends on the second beat of the second measure and gets two segments by hand, as if
    // it were split over two systems.
    slur->setTick2(Fraction(5, 4));
    slur->setStartElement(crAt(score.get(), Fraction(0, 1), 0));
    slur->setEndElement(crAt(score.get(), Fraction(5, 4), 0));
    score->addElement(slur);
    for (int i = 0; i < 2; ++i) {
        SlurSegment* ss = new SlurSegment(score.get());
        slur->add(ss);
        score->selection().add(ss);
    }
    // Both segments lead to the same slur, which may be removed only once; undo then restores
    // exactly one.
    cmd([&] { score->cmdDeleteSelection(); });
    EXPECT_TRUE(score->spannerMap().map().empty());
    undo();
    EXPECT_EQ(score->spannerMap().map().size(), 1u);
}

// ---------------------------------------------------------------------------
// time

TEST_F(Deleting, TimeOfWholeMeasuresRemovesThem)
{
    build(1, { Fraction(1, 1), Fraction(1, 1), Fraction(1, 1) });
    quarters(3);
    // The end segment is not part of the range, so only the second measure goes. Its place is
    // taken by the third, which begins with 60 again.
    score->selection().setRange(seg(1, Fraction(0, 1)), seg(2, Fraction(0, 1)), 0, 1);
    cmd([&] { score->cmdTimeDelete(); });
    ASSERT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
    EXPECT_EQ(static_cast<Chord*>(crAt(score.get(), Fraction(1, 1), 0))->notes()[0]->pitch(), 60);
    undo();
    EXPECT_EQ(score->nmeasures(), 3);
}

TEST_F(Deleting, TimeInsideAMeasureShortensIt)
{
    struct Case {
        const char* name;
        Fraction from;
        Fraction to;
        const char* staff0;
        const char* staff1;
        Fraction len;
    };
    // Cutting the second half leaves the whole note on the second staff as a half. Cutting the
    // second beat takes a quarter out of its middle and leaves 3/4, while the quarters after the
    // cut move up.
    const Case cases[] = {
        { "second half", Fraction(1, 2), Fraction(1, 1), "0:C 1/4, 1/4:C 1/4", "0:C 1/2", Fraction(1, 2) },
        { "second beat, spanned by a whole note", Fraction(1, 4), Fraction(1, 2), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4",
          "0:C 3/4", Fraction(3, 4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(3, { Fraction(1, 1), Fraction(1, 1) });
        quarters(2);
        note(Fraction(0, 1), 48, 4, DT::V_WHOLE);
        // A range that reaches the bar line ends at the first segment of the next measure, so the
        // end is looked up there.
        Segment* end = c.to == Fraction(1, 1) ? seg(1, Fraction(0, 1)) : seg(0, c.to);
        // Only the first staff is selected, but time is removed from all three: a measure has one
        // length, shared by its staves.
        score->selection().setRange(seg(0, c.from), end, 0, 1);
        cmd([&] { score->cmdTimeDelete(); });
        EXPECT_EQ(measure(0)->ticks(), c.len);
        // Only the actual length shrinks. The time signature stays at 4/4, and the next measure
        // starts earlier by the time removed.
        EXPECT_EQ(measure(0)->timesig(), Fraction(4, 4));
        EXPECT_EQ(measure(1)->tick(), c.len);
        EXPECT_EQ(voice(measure(0), 0), c.staff0);
        EXPECT_EQ(voice(measure(0), 4), c.staff1);
        EXPECT_EQ(voice(measure(0), 8), "0:R " + frac(c.len).toStdString() + "m");
        EXPECT_EQ(voice(measure(1), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
        undo();
        EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
        EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
        EXPECT_EQ(voice(measure(0), 4), "0:C 1");
    }
}

TEST_F(Deleting, LoneSelectedRestGoesWithItsTime)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    Rest* r = putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 62 });
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    // No range is set here: the single rest gives the stretch by its own position and length.
    // Taking out its quarter moves the half note up to 1/4 and leaves a measure of 3/4.
    score->select(r, SelectType::SINGLE, 0);
    EditData ed;
    score->cmd("time-delete", ed);
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/2");
    EXPECT_EQ(measure(0)->ticks(), Fraction(3, 4));
    EXPECT_TRUE(score->selection().isNone());
}

TEST_F(Deleting, NoteRunningOutOfTheStretchKeepsOnlyItsEnd)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(1, 4), 0, DT::V_HALF, { 62 });
    putChord(score.get(), Fraction(3, 4), 0, DT::V_QUARTER, { 64 });
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    score->selection().setRange(seg(0, Fraction(0, 1)), seg(0, Fraction(3, 4)), 0, 1);
    // the range ends inside the half note: only its last quarter is left
    score->selection().setEndSegment(measure(0)->getSegment(SegmentType::ChordRest, Fraction(1, 2)));
    // The stretch from 0 to 1/2 takes the first note whole and the first half of the half note.
    // What is left of it moves to 0 as a quarter, with the 64 behind it at 1/4.
    cmd([&] { score->cmdTimeDelete(); });
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4");
    EXPECT_EQ(static_cast<Chord*>(crAt(score.get(), Fraction(0, 1), 0))->notes()[0]->pitch(), 62);
    EXPECT_EQ(measure(0)->ticks(), Fraction(1, 2));
}

TEST_F(Deleting, TimeToTheEndInNoteInputLeavesTheInputOnTheLastChord)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    quarters(2);
    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    is.setTrack(0);
    // The input position lies in the measure about to be removed. It has to move to the last chord
    // that remains, at 3/4, or it would point to a segment outside the score.
    is.setSegment(seg(1, Fraction(0, 1)));
    score->selection().setRange(seg(1, Fraction(0, 1)), nullptr, 0, 1);
    cmd([&] { score->cmdTimeDelete(); });
    ASSERT_EQ(score->nmeasures(), 1);
    EXPECT_EQ(is.segment(), seg(0, Fraction(3, 4)));
    EXPECT_EQ(selected(), static_cast<Chord*>(crAt(score.get(), Fraction(3, 4), 0))->upNote());
}

TEST_F(Deleting, TimeDeleteOnAnEndBarLineJoinsTheMeasures)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) });
    quarters(2);
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    measure(0)->getSegment(SegmentType::EndBarLine, Fraction(1, 1))->add(bl);
    // A selected end bar line covers no time, so nothing is cut: the two measures of 1/1 become
    // one of 2/1.
    score->select(bl, SelectType::SINGLE, 0);
    EditData ed;
    score->cmd("time-delete", ed);
    ASSERT_EQ(score->nmeasures(), 1);
    EXPECT_EQ(measure(0)->ticks(), Fraction(2, 1));
}

TEST_F(Deleting, DeleteCommandEmptiesTheSelectedRange)
{
    build(1, { Fraction(1, 1) });
    quarters(1);
    score->selection().setRange(seg(0, Fraction(1, 2)), nullptr, 0, 1);
    EditData ed;
    score->cmd("delete", ed);
    // The last two quarters become one half rest, and the command counts as a single undo step
    // although it removes two chords.
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");
    EXPECT_EQ(undoSteps(), 1);
}

}  // namespace tst_deletecmds

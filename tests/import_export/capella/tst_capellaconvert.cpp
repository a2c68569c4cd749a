// Capella files of both forms opened as scores: measures, chords, rests,
// tuplets, grace chords, signatures, parts and frames, and the readers'
// failures reported with their reasons.

#include "capimportfixture.h"

#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "text/lyrics.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "frames/vbox.h"

using namespace Cv;
using namespace CvTest;

namespace tst_capellaconvert {

// The tests follow one path: helpers build the bytes of a file or a piece of XML, importCap or
// importXml opens it as a score, and chordRests or chords lists one track of that score in time
// order. Tracks run four to a staff, so 0 and 1 are the first two voices of the first staff and 4
// is the first voice of the second. In dur(n) the note value is 1/2^n: dur(0) is a whole note,
// dur(2) a quarter, dur(3) an eighth.
class CapellaConvert : public CapImportFixture
{
};

TEST_F(CapellaConvert, ZeroLengthChordsAndRests)
{
    // Both records carry a note value that noDuration cancels, so neither moves the tick. The rest
    // therefore starts at 0 and the last chord at 1/4, not at 1/2.
    CapDur hiddenNone = dur(2);
    hiddenNone.noDuration = true;
    hiddenNone.invisible = true;
    CapDur grace = dur(3);
    grace.noDuration = true;
    // an invisible chord of length 0 leaves nothing; a visible one is a grace chord of the next chord, past a rest
    MasterScore* s = importCap(oneVoice({ capChord(hiddenNone, { { 0 } }), capChord(grace, { { 1 } }),
                                          capRest(dur(2)), capChord(dur(2), { { 0 } }) }));
    // At least two, not exactly two: two quarters leave half of the 4/4 measure open, and what
    // fills it is not the concern here.
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    ASSERT_GE(crs.size(), 2u);
    EXPECT_EQ(crs[0]->type(), ElementType::REST);
    EXPECT_EQ(crs[0]->tick(), Fraction(0, 1));
    ASSERT_EQ(crs[1]->type(), ElementType::CHORD);
    const Chord* c = static_cast<const Chord*>(crs[1]);
    EXPECT_EQ(c->tick(), Fraction(1, 4));
    ASSERT_EQ(c->graceNotes().size(), 1u);
    EXPECT_EQ(c->graceNotes()[0]->noteType(), NoteType::APPOGGIATURA);
    // Step 1 with no clef and no key is D5, 74. It tells the visible grace chord from the hidden
    // one, whose step 0 would give 72.
    EXPECT_EQ(c->graceNotes()[0]->notes().front()->pitch(), 74);
    // One chord in the track means that the hidden chord left nothing behind and that the grace
    // chord hangs on its main chord instead of standing in the track.
    EXPECT_EQ(chords(s, 0).size(), 1u);

    // an invisible rest of length 0 only makes its measure
    s = importCap(oneVoice({ capRest(hiddenNone) }));
    EXPECT_EQ(measureCount(s), 1);
    const std::vector<ChordRest*> filler = chordRests(s, 0);
    ASSERT_EQ(filler.size(), 1u);
    // The rest has no length of its own, so the measure it brings about is filled by a visible
    // measure rest. The invisibility of the record must not pass to that filler.
    EXPECT_EQ(filler[0]->durationType().type(), TDuration::DurationType::V_MEASURE);
    EXPECT_TRUE(filler[0]->visible());
}

TEST_F(CapellaConvert, ChordsWithoutHeadsKeepTheirTimeAsRests)
{
    // Both readers have to meet the same conditions, hence one check for two imports. A failed
    // ASSERT leaves only the lambda, so the second import is still tried after the first one
    // fails. The score is laid out before it is read, which takes a chord without notes through
    // the layout code too, should a reader have made one.
    const auto check = [this](MasterScore* s) {
        s->doLayout();
        const std::vector<ChordRest*> crs = chordRests(s, 0);
        ASSERT_GE(crs.size(), 2u);
        EXPECT_EQ(crs[0]->type(), ElementType::REST);
        EXPECT_EQ(crs[0]->ticks(), Fraction(1, 4));
        ASSERT_EQ(crs[1]->type(), ElementType::CHORD);
        EXPECT_EQ(crs[1]->tick(), Fraction(1, 4));
        EXPECT_TRUE(static_cast<const Chord*>(crs[1])->graceNotes().empty());
        // Looks through the whole track, because a chord without notes could also stand after the
        // two entries checked by index.
        for (const Chord* c : chords(s, 0)) {
            EXPECT_FALSE(c->notes().empty()) << "chord at " << qPrintable(c->tick().toString());
        }
    };
    // a quarter and a grace chord of no heads, then a quarter note
    CapDur grace = dur(3);
    grace.noDuration = true;
    // The quarter without heads takes 0 to 1/4 as a rest. The grace chord without heads has
    // neither notes nor time, so it must vanish and not hang on the chord at 1/4.
    check(importCap(oneVoice({ capChord(dur(2), {}), capChord(grace, {}), capChord(dur(2), { { 0 } }) })));
    check(importXml("<layout><staves><staffLayout description=\"A\"/></staves></layout>"
                    "<systems><system><staves><staff layout=\"A\" defaultTime=\"4/4\"><voices><voice><noteObjects>"
                    "<chord><duration base=\"1/4\"/></chord>"
                    "<chord><duration base=\"1/4\"/><heads><head pitch=\"C5\"/></heads></chord>"
                    "</noteObjects></voice></voices></staff></staves></system></systems>"));
}

TEST_F(CapellaConvert, ThreeEighthsFormATupletOfAQuarter)
{
    // Three in the time of two: an eighth lasts 1/8 * 2/3 = 1/12, so the chords start at 0, 1/12
    // and 1/6, and the plain quarter follows at 1/4. With the half rest the measure comes to 1/4 +
    // 1/4 + 1/2 = 4/4.
    CapDur eighth = dur(3);
    eighth.tuplet = 3;
    MasterScore* s = importCap(oneVoice({ capChord(eighth, { { 0 } }), capChord(eighth, { { 1 } }),
                                          capChord(eighth, { { 2 } }), capChord(dur(2), { { 3 } }),
                                          capRest(dur(1)) }));
    const std::vector<Chord*> cs = chords(s, 0);
    ASSERT_EQ(cs.size(), 4u);
    const Fraction ticks[] = { Fraction(0, 1), Fraction(1, 12), Fraction(1, 6), Fraction(1, 4) };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cs[i]->tick(), ticks[i]) << i;
    }
    const Tuplet* t = cs[0]->tuplet();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ratio(), Fraction(3, 2));
    EXPECT_EQ(t->ticks(), Fraction(1, 4));
    // The first and third chord must share one Tuplet object. Separate tuplets with the same ratio
    // would give the same ticks and pass the checks above.
    EXPECT_EQ(cs[2]->tuplet(), t);
    EXPECT_EQ(cs[3]->tuplet(), nullptr);
    // The reopened score belongs to this unique_ptr, so it has to be kept in a variable for as
    // long as chords taken from it are used.
    std::unique_ptr<MasterScore> back = roundTrip(s);
    ASSERT_EQ(chords(back.get(), 0).size(), 4u);
    EXPECT_NE(chords(back.get(), 0)[1]->tuplet(), nullptr);
}

TEST_F(CapellaConvert, HiddenRestsOfLaterVoicesOnlyTakeTime)
{
    // The hidden quarter rest moves the second voice to 1/4 without leaving an element. The track
    // then holds just the chord, and the half measure after it stays empty as well, which is why
    // the count can be exact.
    CapDur hidden = dur(2);
    hidden.invisible = true;
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(0), { { 0 } }) }),
                                            capVoice({ capRest(hidden), capChord(dur(2), { { 4 } }) }) }) }) };
    MasterScore* s = importCap(capFile(f));
    const std::vector<ChordRest*> second = chordRests(s, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->type(), ElementType::CHORD);
    EXPECT_EQ(second[0]->tick(), Fraction(1, 4));
    // in the first voice the same rest is there, invisible
    s = importCap(oneVoice({ capRest(hidden), capChord(dur(2), { { 4 } }) }));
    const std::vector<ChordRest*> first = chordRests(s, 0);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0]->type(), ElementType::REST);
    EXPECT_FALSE(first[0]->visible());
}

TEST_F(CapellaConvert, RestOfThreeFullMeasures)
{
    // The second argument is the number of full measures. Three measures of 4/4 put the whole note
    // at tick 3/1 in the fourth measure.
    MasterScore* s = importCap(oneVoice({ capRest(dur(0), 3), capChord(dur(0), { { 0 } }) }));
    EXPECT_EQ(measureCount(s), 4);
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(crs[size_t(i)]->type(), ElementType::REST) << i;
        // The rest must be split into one measure rest for each measure, at 0, 1 and 2, not kept
        // as a single long rest.
        EXPECT_EQ(crs[size_t(i)]->durationType().type(), TDuration::DurationType::V_MEASURE) << i;
        EXPECT_EQ(crs[size_t(i)]->tick(), Fraction(i, 1)) << i;
    }
    EXPECT_EQ(crs[3]->tick(), Fraction(3, 1));
    roundTrip(s);
}

TEST_F(CapellaConvert, EarlyBarlineShortensTheMeasure)
{
    // A quarter and a half reach 3/4 when the barline comes, so the first measure ends there
    // although the meter is 4/4. The whole note then starts the next measure at 3/4.
    CapFileContent f;
    f.layouts = { CapLayout(), CapLayout() };
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(2), { { 0 } }), capChord(dur(1), { { 1 } }),
                                                        capBarline(0), capChord(dur(0), { { 2 } }) }) }),
                              capStaff(1, { capVoice({}) }) }) };
    MasterScore* s = importCap(capFile(f));
    Measure* m = s->firstMeasure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    ASSERT_NE(m->nextMeasure(), nullptr);
    EXPECT_EQ(m->nextMeasure()->tick(), Fraction(3, 4));
    // the empty staff is filled with rests of the short measure's length
    const std::vector<ChordRest*> rests = chordRests(s, 4);
    ASSERT_FALSE(rests.empty());
    EXPECT_EQ(rests[0]->ticks(), Fraction(3, 4));
    EXPECT_NE(rests[0]->durationType().type(), TDuration::DurationType::V_MEASURE);
    roundTrip(s);
}

TEST_F(CapellaConvert, MeterOfTheSecondStaff)
{
    // Only the second staff has a meter object, and the first staff is read before it. The dotted
    // half, 1/2 + 1/4 = 3/4, fills a measure in both staves if the meter holds for the entire
    // system.
    CapFileContent f;
    f.layouts = { CapLayout(), CapLayout() };
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(1, 1), { { 0 } }) }) }),
                              capStaff(1, { capVoice({ capMeter(3, 3), capChord(dur(1, 1), { { 0 } }) }) }) }) };
    MasterScore* s = importCap(capFile(f));
    Measure* m = s->firstMeasure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    Segment* ts = m->findSegment(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(ts, nullptr);
    // One time signature segment serves all staves but has an element per staff, so the first
    // staff needs its own 3/4 even though its voice has none.
    for (int track : { 0, 4 }) {
        const Element* e = ts->element(track);
        ASSERT_NE(e, nullptr) << track;
        EXPECT_EQ(static_cast<const TimeSig*>(e)->sig(), Fraction(3, 4)) << track;
    }
    roundTrip(s);
}

// The staff's own 3/4 with no meter object in its voice, and a last measure
// the voice leaves short: the score holds both as a reopened file gives them.
TEST_F(CapellaConvert, StaffMeterAndAShortLastMeasureSurviveReopening)
{
    // The two numbers after the voices are the staff's own meter, in the same form as capMeter(3,
    // 3), which gives 3/4. Four quarters fill one measure and a third of the next.
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(2), { { 0 } }), capChord(dur(2), { { 1 } }),
                                                        capChord(dur(2), { { 2 } }), capChord(dur(2), { { 3 } }) }) },
                                       3, 3) }) };
    MasterScore* s = importCap(capFile(f));
    ASSERT_EQ(measureCount(s), 2);
    Segment* ts = s->firstMeasure()->findSegment(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(ts, nullptr);
    ASSERT_NE(ts->element(0), nullptr);
    EXPECT_EQ(static_cast<const TimeSig*>(ts->element(0))->sig(), Fraction(3, 4));
    // Adds up what the first voice holds in the last measure: the 1/4 of the fourth chord and the
    // rests put in for the missing 2/4. Any other sum than 3/4 means a gap or an overfull measure.
    Fraction filled;
    for (const ChordRest* cr : chordRests(s, 0)) {
        if (cr->measure() == s->lastMeasure()) {
            filled += cr->actualTicks();
        }
    }
    EXPECT_EQ(filled, Fraction(3, 4));
    std::unique_ptr<MasterScore> back = roundTrip(s);
    EXPECT_EQ(back->lastMeasure()->timesig(), Fraction(3, 4));
}

// Steps count from the tonic of the current key, taken in the octave from C5 up, and not from C.
// In two sharps step 2 is the third above D5, F sharp, 78. In one flat step 3 is the fourth above
// F5, B flat, 82. The clef shifts this by octaves, 72 to 60 or 48, the alteration adds semitones
// (B4 is 71, raised to 72), and the layout's transposition comes on top, 72 - 2 = 70.
TEST_F(CapellaConvert, BinaryPitchesByClefKeyAndTransposition)
{
    struct Row {
        QByteArray clef;
        int key;
        int transpose;
        int step;
        int alter;
        int expected;
    };
    const Row rows[] = {
        { QByteArray(), 0, 0, 0, 0, 72 },         { capClef(2, 1, 1), 0, 0, 0, 0, 48 },
        { QByteArray(), 0, -2, 0, 0, 70 },        { QByteArray(), 2, 0, 2, 0, 78 },
        { QByteArray(), -1, 0, 3, 0, 82 },        { QByteArray(), 0, 0, -1, 1, 72 },
        { capClef(0, 3, 2), 0, 0, 0, 0, 60 },     { capClef(1, 2, 1), 0, 0, 0, 0, 60 },
    };
    for (const Row& r : rows) {
        CapFileContent f;
        f.layouts[0].transpose = r.transpose;
        QList<QByteArray> objects;
        if (!r.clef.isEmpty()) {
            objects << r.clef;
        }
        // Clef and key go before the chord in the voice, since they hold only for what follows
        // them.
        objects << capKey(r.key) << capChord(dur(2), { { r.step, r.alter } });
        f.systems = { capSystem({ capStaff(0, { capVoice(objects) }) }) };
        MasterScore* s = importCap(capFile(f));
        const std::vector<Chord*> cs = chords(s, 0);
        ASSERT_EQ(cs.size(), 1u);
        EXPECT_EQ(cs[0]->notes().front()->pitch(), r.expected) << r.step << " key " << r.key << " transpose "
                                                               << r.transpose;
    }
}

// The file gives semitones alone, while the score also needs the number of steps. Whole octaves
// count 7 steps for 12 semitones and the remainder is added: -14 is -12 and -2, so the steps are
// -7 - 1 = -8.
TEST_F(CapellaConvert, TranspositionIntervals)
{
    struct Row {
        int transpose;
        int diatonic;
        int chromatic;
    } rows[] = { { -2, -1, -2 }, { -14, -8, -14 }, { 7, 4, 7 }, { 0, 0, 0 } };
    for (const Row& r : rows) {
        CapFileContent f;
        f.layouts[0].transpose = r.transpose;
        f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(2), { { 0 } }) }) }) }) };
        MasterScore* s = importCap(capFile(f));
        const Interval iv = s->parts().front()->instrument()->transpose();
        EXPECT_EQ(iv.diatonic, r.diatonic) << r.transpose;
        EXPECT_EQ(iv.chromatic, r.chromatic) << r.transpose;
    }
}

// The brace over staves 0 to 1 joins them into one part only if both have the same sound, because
// a part has a single instrument. With sound 41 on the lower staff there are two parts, yet the
// brace still has to span both staves.
TEST_F(CapellaConvert, StavesUnderABraceShareAPartOfOneSound)
{
    for (int secondSound : { 0, 41 }) {
        CapFileContent f;
        CapLayout upper;
        upper.name = "Piano";
        CapLayout lower;
        lower.sound = secondSound;
        f.layouts = { upper, lower };
        f.brackets = { { 0, 1, true } };
        f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(0), { { 0 } }) }) }),
                                  capStaff(1, { capVoice({ capChord(dur(0), { { 0 } }) }) }) }) };
        MasterScore* s = importCap(capFile(f));
        EXPECT_EQ(s->parts().size(), secondSound == 0 ? 1 : 2);
        EXPECT_EQ(s->nstaves(), 2);
        EXPECT_EQ(s->staff(0)->bracketType(0), BracketType::BRACE);
        EXPECT_EQ(s->staff(0)->bracketSpan(0), 2);
        roundTrip(s);
    }
}

TEST_F(CapellaConvert, FramesAndEmptyDocuments)
{
    // With topDist left as it is the score starts directly with a measure. A distance of 9 becomes
    // a vertical frame of that height in front of the first measure.
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(2), { { 0 } }) }) }) }) };
    MasterScore* s = importCap(capFile(f));
    ASSERT_NE(s->first(), nullptr);
    EXPECT_EQ(s->first()->type(), ElementType::MEASURE);
    f.topDist = 9;
    s = importCap(capFile(f));
    ASSERT_NE(s->first(), nullptr);
    ASSERT_EQ(s->first()->type(), ElementType::VBOX);
    EXPECT_DOUBLE_EQ(static_cast<VBox*>(s->first())->boxHeight().val(), 9.0);
    // no systems: refused, not opened empty
    f.systems.clear();
    EXPECT_EQ(import(write("in.cap", capFile(f))), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "Load failed: the file holds no systems");
}

// A system whose voice holds signatures and no time is followed by one that
// begins at the same tick: the second's clef, key and meter are the ones the
// score holds, one of each, as that system alone gives them.
TEST_F(CapellaConvert, AnEmptySystemLeavesItsPlaceToTheNext)
{
    const QByteArray second = capSystem({ capStaff(0, { capVoice({ capClef(2, 1, 1), capKey(-3), capMeter(2, 3),
                                                                   capChord(dur(1), { { 0 } }) }) }) });
    CapFileContent alone;
    alone.systems = { second };
    const MasterScore* expected = importCap(capFile(alone));
    // Clef and key are copied out as values, so the comparisons below do not reach back into this
    // first score. The three ASSERTs make sure that the reference itself is right before it is
    // used as one.
    const ClefType clef = expected->staff(0)->clef(Fraction(0, 1));
    const Key key = expected->staff(0)->keySigEvent(Fraction(0, 1)).key();
    ASSERT_EQ(expected->firstMeasure()->timesig(), Fraction(2, 4));
    ASSERT_EQ(clef, ClefType::F);
    ASSERT_EQ(key, Key(-3));

    // The first system differs from the second in clef, key and meter. Any value left over from it
    // would therefore show: two sharps for three flats, or 3/4 for 2/4.
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capClef(0, 3, 1), capKey(2), capMeter(3, 3) }) }) }), second };
    MasterScore* s = importCap(capFile(f));
    Measure* m = s->firstMeasure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->timesig(), Fraction(2, 4));
    EXPECT_EQ(s->staff(0)->clef(Fraction(0, 1)), clef);
    EXPECT_EQ(s->staff(0)->keySigEvent(Fraction(0, 1)).key(), key);
    // The values the staff reports are not enough: the signatures must also exist as elements at
    // tick 0, or nothing would be drawn. The next checks read the meter and the key from those
    // elements.
    for (SegmentType st : { SegmentType::HeaderClef, SegmentType::KeySig, SegmentType::TimeSig }) {
        const Segment* seg = m->findSegment(st, Fraction(0, 1));
        ASSERT_NE(seg, nullptr) << int(st);
        ASSERT_NE(seg->element(0), nullptr) << int(st);
    }
    EXPECT_EQ(static_cast<const TimeSig*>(m->findSegment(SegmentType::TimeSig, Fraction(0, 1))->element(0))->sig(),
              Fraction(2, 4));
    EXPECT_EQ(static_cast<const KeySig*>(m->findSegment(SegmentType::KeySig, Fraction(0, 1))->element(0))->key(), key);
    EXPECT_EQ(chords(s, 0).size(), 1u);
    std::unique_ptr<MasterScore> back = roundTrip(s);
    EXPECT_EQ(back->firstMeasure()->timesig(), Fraction(2, 4));
    EXPECT_EQ(back->staff(0)->clef(Fraction(0, 1)), clef);
    EXPECT_EQ(back->staff(0)->keySigEvent(Fraction(0, 1)).key(), key);
}

TEST_F(CapellaConvert, SystemsEndLinesOfTheScore)
{
    // The first system has two measures and the second has one. The break belongs to the last
    // measure of a system, so the second measure has it and the first does not. The third chord
    // goes on at 2/1, without a gap between the systems.
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(dur(0), { { 0 } }), capChord(dur(0), { { 0 } }) }) }) }),
                  capSystem({ capStaff(0, { capVoice({ capChord(dur(0), { { 0 } }) }) }) }) };
    MasterScore* s = importCap(capFile(f));
    EXPECT_EQ(measureCount(s), 3);
    Measure* m = s->firstMeasure();
    EXPECT_FALSE(m->lineBreak());
    EXPECT_TRUE(m->nextMeasure()->lineBreak());
    EXPECT_EQ(chords(s, 0)[2]->tick(), Fraction(2, 1));
}

TEST_F(CapellaConvert, TiesLyricsAndKeysReachTheScore)
{
    // The first verse is empty and the second has text. The empty one must make no lyrics element
    // but still count, so the only syllable has verse number 1, counted from 0. The hyphen makes
    // it the beginning of a word.
    CapChordExtra tied;
    tied.tieBegin = true;
    tied.verses = { QString(), QString("Hal") };
    tied.hyphen = true;
    // Two half notes fill the 4/4 measure, so both later keys fall on its end. One repeats the key
    // in force, the other changes it.
    MasterScore* s = importCap(oneVoice({ capKey(-2), capChord(dur(1), { { -4 } }, tied),
                                          capChord(dur(1), { { -4 } }), capKey(-2), capKey(1) }));
    const std::vector<Chord*> cs = chords(s, 0);
    ASSERT_EQ(cs.size(), 2u);
    // E flat in B flat major
    EXPECT_EQ(cs[0]->notes().front()->pitch(), 75);
    // Only the first chord is marked as tied. The end of the tie has to be found in the next chord
    // by its equal pitch.
    const Tie* tie = cs[0]->notes().front()->tieFor();
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->endNote(), cs[1]->notes().front());
    ASSERT_EQ(cs[0]->lyrics().size(), 1u);
    EXPECT_EQ(cs[0]->lyrics().front()->no(), 1);
    EXPECT_EQ(cs[0]->lyrics().front()->syllabic(), Lyrics::Syllabic::BEGIN);
    EXPECT_EQ(cs[0]->lyrics().front()->plainText(), "Hal");
    // the repeated key makes no second key signature; the change at the end does
    int keySigs = 0;
    // next1 goes on across the ends of measures, which is needed to reach the key change at the
    // end. Segments without an element in track 0 are not counted.
    for (Segment* seg = s->firstMeasure()->first(); seg; seg = seg->next1()) {
        keySigs += seg->segmentType() == SegmentType::KeySig && seg->element(0) ? 1 : 0;
    }
    EXPECT_EQ(keySigs, 2);
    std::unique_ptr<MasterScore> back = roundTrip(s);
    const std::vector<Chord*> bc = chords(back.get(), 0);
    ASSERT_EQ(bc.size(), 2u);
    ASSERT_NE(bc[0]->notes().front()->tieFor(), nullptr);
}

TEST_F(CapellaConvert, XmlScoreOfTwoVoices)
{
    MasterScore* s = importXml(
        "<layout><staves><staffLayout description=\"V\"><instrument name=\"Violin\" abbrev=\"Vl.\"/>"
        "<sound instr=\"40\"/></staffLayout></staves></layout>"
        "<systems><system><staves><staff layout=\"V\" defaultTime=\"3/4\"><voices>"
        "<voice><noteObjects><clefSign clef=\"treble\"/><keySign fifths=\"1\"/><timeSign time=\"3/4\"/>"
        "<chord><duration base=\"1/4\"/><heads><head pitch=\"F5\"><alter step=\"1\"/></head></heads></chord>"
        "<rest><duration base=\"1/2\"/></rest><barline type=\"repEnd\"/></noteObjects></voice>"
        "<voice><noteObjects><chord><duration base=\"1/2\" dots=\"1\"/><heads><head pitch=\"C5\"/></heads></chord>"
        "</noteObjects></voice></voices></staff></staves></system></systems>");
    Measure* m = s->firstMeasure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    EXPECT_TRUE(m->repeatEnd());
    const std::vector<Chord*> upper = chords(s, 0);
    ASSERT_EQ(upper.size(), 1u);
    // F5 in the file is the F above middle C, 65, and the alteration raises it to 66. The key has
    // the same sharp, and it must not be added a second time.
    EXPECT_EQ(upper[0]->notes().front()->pitch(), 66);
    const std::vector<Chord*> lower = chords(s, 1);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower[0]->ticks(), Fraction(3, 4));
    EXPECT_EQ(s->parts().front()->longName(), "Violin");
    roundTrip(s);
}

TEST_F(CapellaConvert, ReaderErrorsFailWithTheirReason)
{
    // A valid file is the starting point, so that a row fails for its own damage alone. One loses
    // its last two bytes; another has its first eight, the signature, replaced by eight others,
    // which leaves all later offsets as they were.
    const QByteArray whole = oneVoice({ capChord(dur(2), { { 0 } }) });
    struct Row {
        QByteArray bytes;
        QString reason;
    };
    // A layout index can be wrong in two ways. Here the staff names layout 3, which the content
    // does not have. Below, both staves of the second system name layout 0, and one layout cannot
    // serve two staves of a system. The reason counts systems from 1.
    CapFileContent badLayout;
    badLayout.systems = { capSystem({ capStaff(3, { capVoice({}) }) }) };
    CapFileContent twoStaves;
    twoStaves.systems = { capSystem({ capStaff(0, { capVoice({}) }) }),
                          capSystem({ capStaff(0, { capVoice({}) }), capStaff(0, { capVoice({}) }) }) };
    const Row rows[] = {
        { whole.left(whole.size() - 2), "Load failed: unexpected end of file" },
        { QByteArray("cap4-v:x") + whole.mid(8), "Load failed: bad file signature, no Capella file or not from "
                                                  "version 2000 (3.0) or later?" },
        { capFile(badLayout), "Load failed: system 1 has a staff without a staff layout" },
        { capFile(twoStaves), "Load failed: system 2 has a staff without a staff layout" },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(import(write("bad.cap", r.bytes)), ScoreFileError::BadFormat);
        EXPECT_EQ(Canzo::lastError, r.reason);
    }
    // A file that is not there must be told apart from a damaged one, by the binary reader and the
    // XML reader alike.
    EXPECT_EQ(import(dir.filePath("missing.cap")), ScoreFileError::NotFound);
    EXPECT_EQ(import(dir.filePath("missing.capx")), ScoreFileError::NotFound);
}

TEST_F(CapellaConvert, DamagedContainersFailWithTheirReason)
{
    // An archive without score.xml and a file that is no archive end in the same reason, because
    // in both cases the lookup of that entry finds nothing.
    EXPECT_EQ(import(writeCapx("other.capx", "<score/>", "music.xml")), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "Load failed: no score.xml in the file");
    EXPECT_EQ(import(write("nozip.capx", "this is no zip")), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "Load failed: no score.xml in the file");
    EXPECT_EQ(import(writeCapx("broken.capx", "<score>\n<systems><system></systems></score>")),
              ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.startsWith("Load failed: line 2, column ")) << qPrintable(Canzo::lastError);
    EXPECT_EQ(import(writeCapx("nolayout.capx", "<score><systems><system><staves><staff layout=\"X\"/></staves>"
                                                "</system></systems></score>")),
              ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "Load failed: staff layout 'X' not found");
}

}  // namespace tst_capellaconvert

/*
 * Checks how imported MIDI times are snapped to a note grid and how the snapped notes are then
 * lengthened to save rests. The quantizer tests build chord maps by hand, pass them to one
 * function and compare exact fractions, while the melody test sends two complete files through the
 * importer and compares the resulting scores as text. Chord maps are keyed by on time, and each
 * note carries its own off time. The simplifier tests use a fixture that makes a file and track
 * current in the shared import operations, and puts the former ones back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include <QStringList>

#include "notes/chord.h"
#include "fractiontext.h"
#include "model/measure.h"
#include "midiimportfixture.h"
#include "notes/note.h"
#include "quantize.h"
#include "simplify.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "maps/timesigmap.h"

using namespace Cv;
using namespace CvTest;

namespace {

using RF = ReducedFraction;

// Builds a chord from pairs of pitch and off time, keeping the order given. The on time is not
// part of the chord: callers supply it as the key when they insert the chord into a map.
MidiChord chordOf(std::initializer_list<std::pair<int, RF> > notes, int voice = 0)
{
    MidiChord chord;
    chord.voice = voice;
    chord.barIndex = 0;
    for (const auto& n : notes) {
        MidiNote note;
        note.pitch = n.first;
        note.offTime = n.second;
        chord.notes.append(note);
    }
    return chord;
}

TEST(MidiQuantize, GridValues)
{
    // 3/32 lies exactly halfway between 1/16 and 1/8, so this pins the tie rule: halves go up. The
    // next two lines step 1/128 to either side of 1/32, the first halfway point, and must land on
    // 1/16 and 0.
    EXPECT_EQ(Quantize::quantizeValue(RF(3, 32), RF(1, 16)), RF(1, 8));
    EXPECT_EQ(Quantize::quantizeValue(RF(1, 32) + RF(1, 128), RF(1, 16)), RF(1, 16));
    EXPECT_EQ(Quantize::quantizeValue(RF(1, 32) - RF(1, 128), RF(1, 16)), RF(0, 1));
    // The grid has to divide the length, not merely be shorter than it: 1/8 is less than 3/16 but
    // does not divide it, so 1/4 is refined to 1/16. A grid that already fits is kept, and a tiny
    // length such as 1/1000 stops at 1/128.
    EXPECT_EQ(Quantize::quantForLen(RF(3, 16), RF(1, 4)), RF(1, 16));
    EXPECT_EQ(Quantize::quantForLen(RF(1, 4), RF(1, 16)), RF(1, 16));
    EXPECT_EQ(Quantize::quantForLen(RF(1, 1000), RF(1, 16)), RF(1, 128));
    // 5/32 is two and a half steps of 1/16, so it goes up to 3/16 or down to 1/8. The two
    // functions differ for a value already on the grid: quantizeToLarge keeps 3/16, but
    // quantizeToSmall moves a full step below it to 1/8.
    EXPECT_EQ(Quantize::quantizeToLarge(RF(5, 32), RF(1, 16)), RF(3, 16));
    EXPECT_EQ(Quantize::quantizeToLarge(RF(3, 16), RF(1, 16)), RF(3, 16));
    EXPECT_EQ(Quantize::quantizeToSmall(RF(3, 16), RF(1, 16)), RF(1, 8));
    EXPECT_EQ(Quantize::quantizeToSmall(RF(5, 32), RF(1, 16)), RF(1, 8));
    // Three notes in the time of two within a quarter last 1/12 each, and the expected grid is
    // half of that, 1/24.
    EXPECT_EQ(Quantize::quantForTuplet(RF(1, 4), RF(3, 2)), RF(1, 24));
}

TEST(MidiQuantize, OffTimesOfNotes)
{
    // The last two rows guard against notes of no length. A note from 0 to 1/400 would round back
    // to 0, so it ends one step later, at 1/128. When the on time is itself off the grid, the step
    // is added to that on time, and the end is then off the grid too.
    const struct {
        const char* name;
        RF onTime;
        RF offTime;
        RF basicQuant;
        RF quantized;
        RF step;
    } rows[] = {
        { "on the grid", RF(0, 1), RF(1, 4), RF(1, 16), RF(1, 4), RF(1, 16) },
        { "a little late", RF(0, 1), RF(1, 4) + RF(1, 100), RF(1, 16), RF(1, 4), RF(1, 16) },
        { "a dotted eighth on the finer grid", RF(0, 1), RF(3, 16), RF(1, 4), RF(3, 16), RF(1, 16) },
        { "rounding onto its own on time ends one step after it", RF(0, 1), RF(1, 400), RF(1, 16),
          RF(1, 128), RF(1, 128) },
        { "the same off the grid", RF(1, 4) + RF(1, 1000), RF(1, 4) + RF(1, 300), RF(1, 16),
          RF(1, 4) + RF(1, 1000) + RF(1, 128), RF(1, 128) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The pair has the shape of a chord map entry, with the on time as its constant first
        // part. The result holds the quantized off time and the grid step that was used for it.
        const std::pair<const RF, MidiChord> chord(row.onTime, chordOf({ { 60, row.offTime } }));
        const auto result = Quantize::findQuantizedNoteOffTime(chord, row.offTime, row.basicQuant);
        EXPECT_EQ(result.first, row.quantized);
        EXPECT_EQ(result.second, row.step);
    }
}

TEST(MidiQuantize, ChordsOfAVoice)
{
    // With 4/4 from tick 0 every bar is 1/1 long, so the bar line that matters below is at 1/1.
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(4, 4));
    // a note ending just after the next chord of its voice ends there
    {
        ChordMap chords;
        // The first note lasts until 7/32, past the next chord of its voice at 3/16, and must be
        // cut back to that chord. The basic grid of 1/4 is too coarse for 3/16, yet the second
        // chord has to stay where it is.
        chords.insert({ RF(0, 1), chordOf({ { 60, RF(7, 32) } }) });
        chords.insert({ RF(3, 16), chordOf({ { 62, RF(1, 4) } }) });
        Quantize::quantizeChords(chords, &sigmap, RF(1, 4));
        ASSERT_EQ(chords.size(), 2u);
        EXPECT_EQ(chords.begin()->first, RF(0, 1));
        EXPECT_EQ(chords.begin()->second.notes.front().offTime, RF(3, 16));
        EXPECT_EQ(std::next(chords.begin())->first, RF(3, 16));
    }
    // a lone chord late in the bar stays before the bar's end, the range end
    {
        ChordMap chords;
        // The on time 99/100 is nearest to 1/1 on the 1/16 grid, but that is already the next bar.
        // The chord has to take the last grid point inside the bar, 15/16.
        chords.insert({ RF(1, 1) - RF(1, 100), chordOf({ { 60, RF(5, 4) } }) });
        Quantize::quantizeChords(chords, &sigmap, RF(1, 16));
        ASSERT_EQ(chords.size(), 1u);
        EXPECT_LT(chords.begin()->first, RF(1, 1));
        EXPECT_EQ(chords.begin()->first, RF(15, 16));
    }
    // two chords of one voice landing together become one
    {
        ChordMap chords;
        chords.insert({ RF(0, 1), chordOf({ { 60, RF(1, 4) } }) });
        // An on time of 1/2000 rounds to 0, where the voice already has a chord. The notes are
        // joined into that chord with the earlier chord's note first, and the added note's end is
        // quantized to 1/4 as well.
        chords.insert({ RF(1, 2000), chordOf({ { 64, RF(1, 4) + RF(1, 2000) } }) });
        Quantize::quantizeChords(chords, &sigmap, RF(1, 16));
        ASSERT_EQ(chords.size(), 1u);
        EXPECT_EQ(chords.begin()->first, RF(0, 1));
        ASSERT_EQ(chords.begin()->second.notes.size(), 2);
        EXPECT_EQ(chords.begin()->second.notes[0].pitch, 60);
        EXPECT_EQ(chords.begin()->second.notes[1].pitch, 64);
        EXPECT_EQ(chords.begin()->second.notes[1].offTime, RF(1, 4));
    }
    // played chords move to the grid; the voices are quantized separately
    {
        ChordMap chords;
        chords.insert({ RF(1, 100), chordOf({ { 60, RF(1, 4) + RF(1, 90) } }) });
        chords.insert({ RF(1, 4) - RF(1, 80), chordOf({ { 62, RF(1, 2) } }) });
        chords.insert({ RF(1, 2) + RF(1, 70), chordOf({ { 48, RF(1, 1) } }, 1) });
        Quantize::quantizeChords(chords, &sigmap, RF(1, 16));
        QStringList times;
        for (const auto& c : chords) {
            // Fractions are reduced before they are printed, so that equal times with different
            // denominators give the same text.
            times << QString("%1/%2-%3/%4 v%5")
                         .arg(c.first.reduced().numerator()).arg(c.first.reduced().denominator())
                         .arg(c.second.notes.front().offTime.reduced().numerator())
                         .arg(c.second.notes.front().offTime.reduced().denominator())
                         .arg(c.second.voice);
        }
        // On times 1/100, 1/4 - 1/80 and 1/2 + 1/70 go to 0, 1/4 and 1/2. The first note's end,
        // 1/4 + 1/90, comes down to 1/4, so it meets the second chord without a gap or an overlap.
        EXPECT_EQ(times.join(", "), QString("0/1-1/4 v0, 1/4-1/2 v0, 1/2-1/1 v1"));
    }
}

TEST(MidiQuantize, HumanPerformance)
{
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(4, 4));
    const RF off(1, 50);   // played off the beat by more than 1/128
    // Two things decide the result. Beats missed by more than 1/128 count against the file: three
    // of five on time is still sequenced, two of five is human. Small deviations count only when
    // they vary: a common shift of 1/200 is sequenced, while shifts between 1/300 and 1/150 in
    // both directions are human. Without a chord near a beat there is nothing to judge, and the
    // answer is false.
    const struct {
        const char* name;
        std::vector<RF> onTimes;
        bool isHuman;
    } rows[] = {
        { "all beats on time", { RF(0, 1), RF(1, 4), RF(1, 2), RF(3, 4), RF(1, 1) }, false },
        { "3 of 5 beats on time", { RF(0, 1), RF(1, 4), RF(1, 2), RF(3, 4) + off, RF(1, 1) + off }, false },
        { "2 of 5 beats on time", { RF(0, 1), RF(1, 4) + off, RF(1, 2), RF(3, 4) + off, RF(1, 1) + off }, true },
        { "within 1/128 counts as on time", { RF(0, 1) + RF(1, 200), RF(1, 4) + RF(1, 200) }, false },
        // beats missed by a few milliseconds each, now early, now late: played, not sequenced
        { "each beat off its own way", { RF(0, 1) + RF(1, 200), RF(1, 4) - RF(1, 200), RF(1, 2) + RF(1, 300),
                                         RF(3, 4) - RF(1, 150), RF(1, 1) }, true },
        { "one tick off the grid is on it", { RF(0, 1), RF(1, 4) + RF::fromTicks(1), RF(1, 2) - RF::fromTicks(1) },
          false },
        { "no chord reaches a beat", { RF(1, 16), RF(3, 16) }, false },
        { "no chord", {}, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChordMap chords;
        for (const RF& t : row.onTimes) {
            chords.insert({ t, chordOf({ { 60, t + RF(1, 16) } }) });
        }
        EXPECT_EQ(Quantize::isHumanPerformance(chords, &sigmap), row.isHuman);
    }
}

// Note events at absolute ticks, written as one track.
class TimedTrack
{
public:
    void note(int on, int off, int pitch)
    {
        _events.push_back({ on, 1, pitch });
        _events.push_back({ off, 0, pitch });
    }
    // Sorts a copy of the events, so notes may be added in any order and more can follow after a
    // call. Each event is written with its distance from the previous one, which means no tick may
    // be negative: the cast to quint32 would turn it into a huge delay.
    TrackBytes bytes() const
    {
        std::vector<Event> events = _events;
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            // At equal ticks note-offs go first. If a pitch is repeated without a gap, the off of
            // the old note would otherwise follow the on of the new one and could end it.
            return a.tick != b.tick ? a.tick < b.tick : a.isOn < b.isOn;
        });
        TrackBytes track;
        int last = 0;
        for (const Event& e : events) {
            if (e.isOn) {
                track.noteOn(quint32(e.tick - last), 0, e.pitch);
            } else {
                track.noteOff(quint32(e.tick - last), 0, e.pitch);
            }
            last = e.tick;
        }
        return track;
    }

private:
    struct Event
    {
        int tick;
        int isOn;
        int pitch;
    };
    std::vector<Event> _events;
};

// Writes the chords and rests of the first staff as text, one item per voice and segment, so that
// two scores can be compared with a single string. A "~" after a pitch marks a note tied onward,
// which makes a different split into tied notes visible as well.
QString scoreText(const Score* score)
{
    QStringList items;
    for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next1()) {
        if (s->segmentType() != SegmentType::ChordRest) {
            continue;
        }
        for (int track = 0; track < VOICES; ++track) {
            const Element* e = s->element(track);
            if (!e) {
                continue;
            }
            QString item = QString("%1:v%2 ").arg(s->tick().toString()).arg(track);
            if (e->type() == ElementType::CHORD) {
                for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                    item += QString::number(n->pitch()) + (n->tieFor() ? "~ " : " ");
                }
            } else {
                item += "r ";
            }
            items << item + static_cast<const ChordRest*>(e)->ticks().reduced().toString();
        }
    }
    return items.join(", ");
}

using MidiQuantizedImport = MidiImportFixture;

TEST_F(MidiQuantizedImport, PlayedChordsGiveTheScoreOfTheirExactTwin)
{
    // in 1/16 steps (120 ticks): lengths of a melody with chords
    const int lengths[] = { 4, 2, 2, 1, 1, 2, 4, 3, 1, 2, 2, 8, 2, 1, 1, 4, 4, 6, 2, 8 };
    // Fixed seeds make the shifts repeatable, so a failure can be run again with the seed shown in
    // the trace.
    for (unsigned seed : { 1u, 2u, 3u }) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // up to 1/80: a sixteenth played 1/64 short has a dotted length on the 1/32 grid
        std::uniform_int_distribution<int> shift(-24, 24);
        TimedTrack exact;
        TimedTrack played;
        int tick = 0;
        int pitch = 60;
        for (int len : lengths) {
            // The first chord starts at tick 0 and can only be shifted later, as an earlier one
            // would need a negative tick. The limit of 24 ticks is 1/80 of a 1920-tick whole note.
            const int d = tick == 0 ? std::abs(shift(random)) : shift(random);
            const int end = tick + len * 120;
            // Both notes of a chord, and both ends of each note, move by the same amount. Lengths
            // therefore stay exact, while gaps or overlaps of up to 48 ticks arise between
            // neighbouring chords.
            for (int p : { pitch, pitch + 4 }) {
                exact.note(tick, end, p);
                played.note(tick + d, end + d, p);
            }
            // The lower pitch runs through 60, 63, 66, 69 and back to 60, so neighbouring chords
            // share no pitch and their overlaps never fall on one key.
            pitch = 60 + (pitch + 3) % 12;
            tick = end;
        }
        const QString exactPath = write("exact.mid", smf(480, { exact.bytes() }));
        const QString playedPath = write("played.mid", smf(480, { played.bytes() }));
        ASSERT_EQ(import(exactPath), ScoreFileError::NoError);
        ASSERT_FALSE(fileData(exactPath)->trackOpers.isHumanPerformance.value());
        // The text is taken before the second import, whose result is read from the same score
        // member.
        const QString expected = scoreText(score.get());
        // played this far off the grid the file counts as human; the test keeps it sequenced.
        // Chords 1/80 off a sixteenth lie on a quintuplet grid: the tuplet search stays off.
        midiImportOperations.addNewMidiFile(playedPath);
        fileData(playedPath)->trackOpers.isHumanPerformance.setDefaultValue(false, false);
        fileData(playedPath)->trackOpers.searchTuplets.setDefaultValue(false, false);
        ASSERT_EQ(import(playedPath), ScoreFileError::NoError);
        ASSERT_FALSE(fileData(playedPath)->trackOpers.isHumanPerformance.value());
        EXPECT_EQ(scoreText(score.get()), expected);
        excludeFile(exactPath);
        excludeFile(playedPath);
    }
}

}  // namespace

namespace {

// The options of a file of their own for every test.
class MidiSimplify : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the saver is created before the current file and its options are
        // touched, and the old track number is read before track 0 is selected. TearDown undoes
        // these steps in reverse, so the saver is released last.
        _saver.reset(new MidiOperations::CurrentFileSaver(midiImportOperations, "simplify-test.mid"));
        midiImportOperations.addNewMidiFile("simplify-test.mid");
        _savedTrack = midiImportOperations.currentTrack();
        midiImportOperations.setCurrentTrack(0);
        sigmap.add(0, Fraction(4, 4));
    }
    void TearDown() override
    {
        midiImportOperations.setCurrentTrack(_savedTrack);
        midiImportOperations.excludeMidiFile("simplify-test.mid");
        _saver.reset();
    }

    // One note from onTime to offTime, its end quantized with step.
    ChordMap::iterator add(const ReducedFraction& onTime, const ReducedFraction& offTime,
                           const ReducedFraction& step)
    {
        MidiChord chord;
        MidiNote note;
        note.pitch = 60;
        note.offTime = offTime;
        note.offTimeQuant = step;
        chord.notes << note;
        // The insert returns a plain iterator, as a multimap does, so a second chord with the same
        // on time is kept beside the first and not rejected.
        return chords.insert({ onTime, chord });
    }

    ChordMap chords;
    TimeSigMap sigmap;

private:
    std::unique_ptr<MidiOperations::CurrentFileSaver> _saver;
    int _savedTrack = -1;
};

// "onTime-offTime" per note, a trailing "." for staccato.
QString noteSpans(const ChordMap& chords)
{
    QStringList list;
    for (const auto& c : chords) {
        for (const MidiNote& n : c.second.notes) {
            list << fractionText(c.first) + "-" + fractionText(n.offTime) + (n.staccato ? "." : "");
        }
    }
    return list.join(' ');
}

TEST_F(MidiSimplify, NotesAreLengthenedWhereFewerValuesResult)
{
    // In the first row a note of 3/16 is followed by a gap of 1/16; extended to 1/4 it needs one
    // value and no rest. Growing from 1/8 to 1/4 doubles the note, which adds the staccato mark. A
    // note ending on the bar line stays, and so does one where only a single value would be saved
    // and no 16th is involved. A negative step switches lengthening off for that note.
    const struct {
        const char* name;
        std::vector<std::vector<ReducedFraction> > notes;    // on time, off time, step
        const char* result;
    } rows[] = {
        { "a quarter played as a dotted eighth", { { RF(0, 1), RF(3, 16), RF(1, 16) }, { RF(1, 4), RF(1, 2), RF(1, 16) } },
          "0-1/4 1/4-1/2" },
        { "doubled from its start: staccato", { { RF(0, 1), RF(1, 8), RF(1, 16) }, { RF(1, 4), RF(1, 2), RF(1, 16) } },
          "0-1/4. 1/4-1/2" },
        { "ending on the bar line", { { RF(3, 4), RF(1, 1), RF(1, 16) }, { RF(5, 4), RF(3, 2), RF(1, 16) } },
          "3/4-1 5/4-3/2" },
        { "from an earlier bar, one value saved, no 16th",
          { { RF(3, 4), RF(9, 8), RF(1, 8) }, { RF(5, 4), RF(3, 2), RF(1, 8) } }, "3/4-9/8 5/4-3/2" },
        { "from an earlier bar with a 16th", { { RF(3, 4), RF(17, 16), RF(1, 16) }, { RF(5, 4), RF(3, 2), RF(1, 16) } },
          "3/4-5/4 5/4-3/2" },
        { "no positive grid step", { { RF(0, 1), RF(3, 16), RF(-1, 1) }, { RF(1, 4), RF(1, 2), RF(1, 16) } },
          "0-3/16 1/4-1/2" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The map belongs to the fixture and is shared by all rows, so the notes of the previous
        // row have to go first.
        chords.clear();
        for (const auto& n : row.notes) {
            add(n[0], n[1], n[2]);
        }
        Simplify::minimizeNumberOfRests(chords, &sigmap, MidiTuplet::TupletMap(), false);
        EXPECT_EQ(noteSpans(chords), QString(row.result));
    }
}

// Drum hits are cut to a 32nd and lengthened to the next hit or beat; the last is not cut.
TEST_F(MidiSimplify, DrumHits)
{
    // The first hit is cut from 1/8 to 1/32 and then grows to the next hit at 1/4. Unlike the
    // melodic note with the same times above, it gets no staccato mark.
    add(RF(0, 1), RF(1, 8), RF(1, 16));
    add(RF(1, 4), RF(3, 8), RF(1, 16));
    add(RF(1, 2), RF(3, 4), RF(1, 16));
    Simplify::minimizeNumberOfRests(chords, &sigmap, MidiTuplet::TupletMap(), true);
    EXPECT_EQ(noteSpans(chords), QString("0-1/4 1/4-1/2 1/2-3/4"));

    // a hit cut to a 32nd before a far hit is lengthened to the next beat
    chords.clear();
    // The next hit is three beats away, so the first one stops at the beat at 1/4 and leaves the
    // rest of the gap empty. The last hit is not cut, but it still grows from 7/8 to the end of
    // the bar.
    add(RF(0, 1), RF(1, 16), RF(1, 16));
    add(RF(3, 4), RF(7, 8), RF(1, 16));
    Simplify::minimizeNumberOfRests(chords, &sigmap, MidiTuplet::TupletMap(), true);
    EXPECT_EQ(noteSpans(chords), QString("0-1/4 3/4-1"));
}

}  // namespace

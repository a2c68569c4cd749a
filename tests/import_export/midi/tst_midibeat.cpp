/*
 * Checks how beats and meter are found in played MIDI files, first on single steps with hand-made
 * beat sets and then on imports of generated performances. Detected beats are kept per file in the
 * global midiImportOperations, so cases that call the steps without an import register a path and
 * make it current first. The beats taken from the chords are tried against candidate time
 * signatures, filled up to whole bars and stored; chords are then moved onto that grid. A later
 * import of the same path works from the stored beats, which is why files are excluded between
 * rows that start afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <QStringList>

#include "beat/beattracker.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "meter.h"
#include "midibeat.h"
#include "midiimportfixture.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MidiBeatDetection = MidiImportFixture;

// Values are reduced before printing, so 2/4 reads "1/2" and 4/4 reads "1", and the set puts them
// in ascending order. Comparisons therefore don't depend on the terms a fraction was computed
// with.
QString fractions(const std::set<ReducedFraction>& set)
{
    QStringList list;
    for (const ReducedFraction& f : set) {
        const ReducedFraction r = f.reduced();
        list << (r.denominator() == 1 ? QString::number(r.numerator())
                 : QString("%1/%2").arg(r.numerator()).arg(r.denominator()));
    }
    return list.join(' ');
}

// The onset is not part of the chord; callers give it as the map key, and offTime is an absolute
// time, not a length.
MidiChord chordOf(int pitch, int velo, const ReducedFraction& offTime)
{
    MidiChord chord;
    MidiNote note;
    note.pitch = pitch;
    note.velo = velo;
    note.offTime = offTime;
    chord.notes << note;
    return chord;
}

// A played file without tempo events (120 per minute, 960 ticks a second):
// beats drifting around meanBeat seconds with jitter; every beatsInBar-th
// beat is a loud low chord, the others soft and high.
QByteArray playedFile(int beatsInBar, double meanBeat, int beatCount, unsigned seed, double* meanBpm)
{
    // A given seed fixes the generator's numbers, but how the distribution turns them into doubles
    // is left to the standard library, so the exact jitter can differ between platforms.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.012, 0.012);
    std::vector<int> onTicks;
    // Starting a quarter of a second in keeps the first onset positive whatever its jitter.
    double time = 0.25;
    double bpmSum = 0.0;
    for (int i = 0; i < beatCount; ++i) {
        // The jitter shifts this onset but is not added to time, so errors of up to 12 ms don't
        // pile up from beat to beat.
        onTicks.push_back(int(std::lround((time + jitter(random)) * 960)));
        // The tempo swings by 3 percent either way, with one full swing in about 31 beats.
        const double beat = meanBeat * (1.0 + 0.03 * std::sin(i * 0.2));
        // Averages the tempo of each beat, which is not quite the same as the tempo of the average
        // beat.
        bpmSum += 60.0 / beat;
        time += beat;
    }
    *meanBpm = bpmSum / beatCount;
    TrackBytes track;
    int last = 0;
    for (int i = 0; i < beatCount; ++i) {
        const bool down = i % beatsInBar == 0;
        // For a mean beat of 0.6 s, 576 ticks, a low chord lasts 518 ticks and a high note 230.
        // Even the shortest beat with the worst jitter leaves about 535 ticks between onsets, so a
        // chord is over before the next starts. A much shorter meanBeat could break this, and the
        // unsigned delta below would wrap around.
        const int len = int(meanBeat * 960 * (down ? 0.9 : 0.4));
        const int pitch = down ? 43 : 67;
        track.noteOn(quint32(onTicks[size_t(i)] - last), 0, pitch, down ? 112 : 50);
        if (down) {
            track.noteOn(0, 0, 55, 100);
        }
        track.noteOff(quint32(len), 0, pitch);
        if (down) {
            track.noteOff(0, 0, 55);
        }
        // Delta times count from the previous event, and that is the release of this beat, not its
        // onset.
        last = onTicks[size_t(i)] + len;
    }
    return smf(480, { track });
}

// The time signatures of the measures with their terms, each once.
QString measureSigs(const Score* score)
{
    QStringList list;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        // The terms are written as they stand, without reducing, so 2/2 and 4/4 remain distinct.
        list << QString("%1/%2").arg(m->timesig().numerator()).arg(m->timesig().denominator());
    }
    list.removeDuplicates();
    return list.join(' ');
}

// The number of chords in each measure on track 0.
QString chordCounts(const Score* score)
{
    QStringList list;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        int count = 0;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            // The segment may have nothing on track 0, hence the null check before the type. Rests
            // are passed over, and the comparison adds 0 or 1.
            count += s->element(0) && s->element(0)->type() == ElementType::CHORD;
        }
        list << QString::number(count);
    }
    return list.join(' ');
}

// A time signature the file states is the only candidate; without one the
// beats choose between 4/4 and 3/4.
TEST(MidiBeatSteps, CandidateTimeSignatures)
{
    const struct {
        ReducedFraction atZero;
        // Without a stated signature, the 4/4 in atZero does not exclude 3/4.
        bool stated;
        const char* candidates;
    } rows[] = {
        { { 4, 4 }, false, "4/4 3/4" }, { { 4, 4 }, true, "4/4" }, { { 3, 4 }, true, "3/4" },
        { { 6, 8 }, true, "6/8" }, { { 2, 2 }, true, "2/2" }, { { 2, 4 }, true, "2/4" },
    };
    for (const auto& row : rows) {
        QStringList list;
        for (const ReducedFraction& f : MidiBeat::findTimeSignatures(row.atZero, row.stated)) {
            list << QString("%1/%2").arg(f.numerator()).arg(f.denominator());
        }
        EXPECT_EQ(list.join(' '), QString(row.candidates)) << row.candidates;
    }
}

// Pairs of beats in a bar agree when the more salient one stands on the stronger level.
TEST(MidiBeatSteps, MatchRankOfBeatsAgainstTheMeter)
{
    const auto levels = [](const ReducedFraction& bar) {
        return Meter::metricLevelsOfBar(bar, Meter::divisionInfo(bar, {}), Meter::beatLength(bar));
    };
    // The ranks further down rest on these levels, one for each beat, where 0 is the strongest and
    // lower numbers are weaker. If they differ, the test stops here.
    ASSERT_EQ(levels(ReducedFraction(4, 4)), std::vector<int>({ 0, -2, -1, -2 }));
    ASSERT_EQ(levels(ReducedFraction(3, 4)), std::vector<int>({ 0, -1, -1 }));
    const struct {
        const char* name;
        ReducedFraction bar;
        std::vector<double> saliences;    // one event a beat, every 0.5 s; negative: no event
        // Share of agreeing pairs, averaged over the full bars. For saliences 1, 4, 2, 1 in 4/4,
        // three of six pairs agree: first with fourth, second with fourth, third with fourth,
        // giving 0.5. When all are equal, just the second and third beats disagree, since the
        // later one is on the stronger level, giving 5/6. A pair with a missing event does not
        // agree but is still counted.
        double rank;
    } rows[] = {
        { "accents of 4/4", { 4, 4 }, { 4, 1, 2, 1, 4, 1, 2, 1 }, 1.0 },
        { "equal in 4/4", { 4, 4 }, { 1, 1, 1, 1 }, 5.0 / 6 },
        { "equal in 3/4", { 3, 4 }, { 1, 1, 1, 1, 1, 1 }, 1.0 },
        { "a strong second beat", { 4, 4 }, { 1, 4, 2, 1 }, 0.5 },
        { "an incomplete last bar is left out", { 4, 4 }, { 4, 1, 2, 1, 1, 4 }, 1.0 },
        { "a beat without an event", { 4, 4 }, { 4, -1, 2, 1 }, 0.5 },
        { "two bars averaged", { 4, 4 }, { 4, 1, 2, 1, 1, 4, 2, 1 }, 0.75 },
    };
    for (const auto& row : rows) {
        std::set<ReducedFraction> beats;
        ::EventList events;
        for (size_t i = 0; i < row.saliences.size(); ++i) {
            // Beats are stored in note lengths and events in seconds. A quarter at 960 ticks a
            // second is 480 ticks or 0.5 s, so beat i and event i fall together; changing one of
            // these numbers alone would separate them.
            beats.insert(ReducedFraction(int64_t(i), 4));
            // The beat itself stays in the set, so the bar is complete and just its event is
            // absent.
            if (row.saliences[i] >= 0) {
                events.push_back(::Event(0.5 * double(i), row.saliences[i]));
            }
        }
        const int n = MidiBeat::beatsInBar(row.bar);
        EXPECT_NEAR(MidiBeat::findMatchRank(beats, events, levels(row.bar), n, 960), row.rank, 1e-9) << row.name;
    }
}

TEST(MidiBeatSteps, RemovingEverySecondBeat)
{
    // The second, fourth and later even beats go. If that takes the last beat, one more is added
    // at the distance of the last two kept: 0 and 1/2 lead to 1, and 3/4 and 3/2 lead to 9/4. With
    // five beats the last one is kept and nothing is added.
    const struct {
        std::set<ReducedFraction> beats;
        const char* kept;
    } rows[] = {
        { { { 0, 1 }, { 1, 4 }, { 2, 4 }, { 3, 4 } }, "0 1/2 1" },
        { { { 0, 1 }, { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 } }, "0 1/2 1" },
        { { { 0, 1 }, { 1, 4 }, { 3, 4 }, { 4, 4 }, { 6, 4 }, { 7, 4 } }, "0 3/4 3/2 9/4" },
    };
    for (auto row : rows) {
        MidiBeat::removeEvery2ndBeat(row.beats);
        EXPECT_EQ(fractions(row.beats), QString(row.kept));
    }
}

// Extra beats before the first and after the last chord come in whole bars.
TEST(MidiBeatSteps, AddedBeatsFillWholeBars)
{
    std::set<ReducedFraction> beats { { 2, 4 }, { 3, 4 }, { 4, 4 } };
    int added = 0;
    // The step is the distance between beats, 1/4. Two beats before 1/2 would already reach 0,
    // ahead of the chord at 1/8, but a bar has three, so a third is put at -1/4. Times below zero
    // are allowed here.
    MidiBeat::addFirstBeats(beats, ReducedFraction(1, 8), 3, added);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(fractions(beats), QString("-1/4 0 1/4 1/2 3/4 1"));
    // One beat would reach the chord at 5/4, and the bar of four is completed up to 2. The count
    // is set anew for each call, not added to the earlier 3.
    MidiBeat::addLastBeats(beats, ReducedFraction(5, 4), 4, added);
    EXPECT_EQ(added, 4);
    EXPECT_EQ(fractions(beats), QString("-1/4 0 1/4 1/2 3/4 1 5/4 3/2 7/4 2"));
}

// A first chord played a few ticks before the first beat is on it: no bar of
// beats before it; one an eighth of a beat or more before it opens a bar.
TEST(MidiBeatSteps, FirstChordJustBeforeTheFirstBeatAddsNoBar)
{
    // With beats 1/4 apart the limit is 1/32. The chord at 31/64 is 1/64 early and counts as on
    // the beat; the one at 15/32 is exactly 1/32 early and brings in a whole bar.
    const struct {
        ReducedFraction first;
        int added;
        const char* beats;
    } rows[] = {
        { { 1, 2 }, 0, "1/2 3/4 1" },
        { { 63, 128 }, 0, "1/2 3/4 1" },
        { { 31, 64 }, 0, "1/2 3/4 1" },
        { { 15, 32 }, 3, "-1/4 0 1/4 1/2 3/4 1" },
        { { 7, 16 }, 3, "-1/4 0 1/4 1/2 3/4 1" },
    };
    for (const auto& r : rows) {
        std::set<ReducedFraction> beats { { 1, 2 }, { 3, 4 }, { 1, 1 } };
        // Starts at -1 so that an expected 0 proves the function wrote the count.
        int added = -1;
        MidiBeat::addFirstBeats(beats, r.first, 3, added);
        EXPECT_EQ(added, r.added) << fractions({ r.first }).toStdString();
        EXPECT_EQ(fractions(beats), QString(r.beats)) << fractions({ r.first }).toStdString();
    }
}

// Beats 3/8 apart, chords on them and one halfway: the beats become quarters.
TEST_F(MidiBeatDetection, ChordsMoveOntoTheBeats)
{
    const QString path = dir.filePath("grid.mid");
    // No file is written for this path. It is registered so that data() has an entry to hold the
    // beats and options the step reads.
    MidiOperations::CurrentFileSaver current(midiImportOperations, path);
    midiImportOperations.addNewMidiFile(path);
    MidiOperations::FileData* d = midiImportOperations.data();
    // Without this flag adjustChordsToBeats leaves the chords alone, as the last part of this test
    // shows.
    d->trackOpers.isHumanPerformance.setValue(true);
    for (int i = 0; i <= 10; ++i) {
        d->humanBeatData.beatSet.insert(ReducedFraction(3 * i, 8));
    }
    std::multimap<int, MTrack> tracks;
    MTrack& track = tracks.insert({ 0, MTrack() })->second;
    track.chords.insert({ ReducedFraction(0, 1), chordOf(60, 80, ReducedFraction(3, 8)) });
    track.chords.insert({ ReducedFraction(3, 8), chordOf(62, 80, ReducedFraction(9, 16)) });
    track.chords.insert({ ReducedFraction(9, 16), chordOf(64, 80, ReducedFraction(3, 4)) });
    track.chords.insert({ ReducedFraction(9, 8), chordOf(65, 80, ReducedFraction(15, 8)) });
    // Beat number i, at 3i/8, becomes i/4. The chord at 9/16 is halfway between beats 1 and 2 and
    // lands on 3/8; the one at 9/8 is on beat 3 and lands on 3/4, and its end at 15/8, beat 5,
    // becomes 5/4. Ends are mapped in the same way as onsets.
    MidiBeat::adjustChordsToBeats(tracks);
    QStringList result;
    for (const auto& c : track.chords) {
        result << fractions({ c.first }) + "-" + fractions({ c.second.notes[0].offTime });
    }
    EXPECT_EQ(result.join(' '), QString("0-1/4 1/4-3/8 3/8-1/2 3/4-5/4"));

    // a chord a little before the first beat is on it, not before the score's start
    d->humanBeatData.beatSet.clear();
    // The whole grid moves 1/32 later, so the chord at 0 comes before the first beat, while 13/32
    // and 37/32 are beats 1 and 3.
    for (int i = 0; i <= 10; ++i) {
        d->humanBeatData.beatSet.insert(ReducedFraction(1, 32) + ReducedFraction(3 * i, 8));
    }
    track.chords.clear();
    track.chords.insert({ ReducedFraction(0, 1), chordOf(60, 80, ReducedFraction(13, 32)) });
    track.chords.insert({ ReducedFraction(13, 32), chordOf(62, 80, ReducedFraction(37, 32)) });
    MidiBeat::adjustChordsToBeats(tracks);
    result.clear();
    for (const auto& c : track.chords) {
        result << fractions({ c.first }) + "-" + fractions({ c.second.notes[0].offTime });
    }
    EXPECT_EQ(result.join(' '), QString("0-1/4 1/4-3/4"));

    // not a human performance: nothing moves
    d->trackOpers.isHumanPerformance.setValue(false);
    // A copy, because the call works on the tracks in place.
    const ChordMap before = track.chords;
    MidiBeat::adjustChordsToBeats(tracks);
    // The sizes have to match first, since std::equal takes no end for the second range and would
    // run past it.
    ASSERT_EQ(track.chords.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), track.chords.begin(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }));
}

TEST_F(MidiBeatDetection, TooFewBeatsStoreNothing)
{
    const QString path = dir.filePath("few.mid");
    MidiOperations::CurrentFileSaver current(midiImportOperations, path);
    midiImportOperations.addNewMidiFile(path);
    ChordMap chords;
    // Five chords, half a second apart at 960 ticks a second, are not enough for the beats to be
    // stored.
    for (int i = 0; i < 5; ++i) {
        chords.insert({ ReducedFraction(i, 4), chordOf(60, 80, ReducedFraction(i + 1, 4)) });
    }
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(6, 8));
    MidiBeat::findBeatLocations(chords, &sigmap, 960, true);
    const MidiOperations::FileData* d = midiImportOperations.data();
    EXPECT_TRUE(d->humanBeatData.beatSet.empty());
    EXPECT_EQ(sigmap.timesig(0).timesig(), Fraction(6, 8));
    // Even with no beats stored, the user's numerator and denominator options together read 6/8,
    // the same as the map.
    EXPECT_EQ(Meter::userTimeSigToFraction(d->trackOpers.timeSigNumerator.value(),
                                           d->trackOpers.timeSigDenominator.value()).fraction(), Fraction(6, 8));
}

// Velocities chosen so that 4/4 and 3/4 rank alike with both salience measures:
// the first candidate tried, 4/4, is kept.
TEST_F(MidiBeatDetection, EqualRanksKeepTheEarlierCandidate)
{
    const QString path = dir.filePath("equal.mid");
    MidiOperations::CurrentFileSaver current(midiImportOperations, path);
    midiImportOperations.addNewMidiFile(path);
    const int velocities[] = { 40, 120, 120, 120, 120, 80, 80, 80, 80, 40, 40, 80, 80, 40, 120, 40 };
    ChordMap chords;
    int i = 0;
    for (int velo : velocities) {
        // Each chord ends half a beat after its onset, (2i + 1)/8, so neighbours never overlap and
        // velocity is what differs between beats.
        chords.insert({ ReducedFraction(i, 4), chordOf(60, velo, ReducedFraction(2 * i + 1, 8)) });
        ++i;
    }
    const double ticksPerSec = 960;
    const auto levels = [](const ReducedFraction& bar) {
        return Meter::metricLevelsOfBar(bar, Meter::divisionInfo(bar, {}), Meter::beatLength(bar));
    };
    // the premise: every candidate has the same rank
    for (MidiBeat::SalienceFunc salience : { &MidiBeat::findChordSalience1, &MidiBeat::findChordSalience2 }) {
        // Repeats by hand the path from chords to events, beats and rank, to prove the tie before
        // the outcome is judged. Without it, a 4/4 result could just mean that 4/4 had ranked
        // higher.
        const ::EventList events = MidiBeat::prepareChordEvents(chords, salience, ticksPerSec);
        const std::vector<double> beats = BeatTracker::beatTrack(events);
        std::vector<double> ranks;
        for (const ReducedFraction bar : { ReducedFraction(4, 4), ReducedFraction(3, 4) }) {
            const int n = MidiBeat::beatsInBar(bar);
            // Computed for each bar length separately, because the beats added at the ends depend
            // on how many a bar holds.
            const MidiOperations::HumanBeatData data = MidiBeat::prepareHumanBeatData(beats, chords, ticksPerSec, n);
            ranks.push_back(MidiBeat::findMatchRank(data.beatSet, events, levels(bar), n, ticksPerSec));
        }
        // 0.5 has an exact binary form, so comparing the doubles directly is sound here.
        ASSERT_EQ(ranks, std::vector<double>({ 0.5, 0.5 }));
    }
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(4, 4));
    MidiBeat::findBeatLocations(chords, &sigmap, ticksPerSec, false);
    const MidiOperations::FileData* d = midiImportOperations.data();
    EXPECT_EQ(d->humanBeatData.timeSig, ReducedFraction(4, 4));
    EXPECT_EQ(sigmap.timesig(0).timesig(), Fraction(4, 4));
}

// The beat grid decides the meter: accents every third or fourth beat.
TEST_F(MidiBeatDetection, PlayedFilesImportInTheirMeterAndMeanTempo)
{
    const struct {
        int beatsInBar;
        double meanBeat;
        unsigned seed;
        const char* meter;
    } rows[] = {
        { 3, 0.6, 7, "3/4" },
        { 3, 0.55, 11, "3/4" },
        { 4, 0.6, 5, "4/4" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seed);
        double meanBpm = 0.0;
        // 48 beats make 16 full bars of three or 12 of four, so no row ends with a partial bar.
        const QString path = write("played.mid", playedFile(row.beatsInBar, row.meanBeat, 48, row.seed, &meanBpm));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const MidiOperations::FileData* d = fileData(path);
        // Nothing here sets this option: the import has to recognise the uneven timing as a
        // performance by itself.
        ASSERT_TRUE(d->trackOpers.isHumanPerformance.value());
        EXPECT_FALSE(d->humanBeatData.beatSet.empty());
        EXPECT_EQ(measureSigs(score.get()), QString(row.meter));
        // The drifting beats must be summed up in a single tempo, not one for each change. It is
        // stored in beats per second, hence the factor 60.
        ASSERT_EQ(score->tempomap()->size(), 1u);
        EXPECT_NEAR(score->tempomap()->begin()->second.tempo * 60, meanBpm, 3.0);
        // a played file sets the defaults of a coarser grid and two voices
        EXPECT_EQ(int(d->trackOpers.quantValue.defaultValue()), 1);
        EXPECT_EQ(int(d->trackOpers.maxVoiceCount.defaultValue()), 1);
        // The rows reuse one file name, so the data kept for it has to go before the next
        // performance is imported.
        excludeFile(path);
    }
}

TEST_F(MidiBeatDetection, FixedDefaultsStay)
{
    double meanBpm = 0.0;
    const QString path = write("played.mid", playedFile(3, 0.6, 48, 7, &meanBpm));
    midiImportOperations.addNewMidiFile(path);
    // The file is registered before the import so that there are options to change. Passing false
    // fixes this default: the import leaves 3 in place here, while the voice count, which was not
    // fixed, still becomes 1.
    fileData(path)->trackOpers.quantValue.setDefaultValue(MidiOperations::QuantValue(3), false);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const MidiOperations::FileData* d = fileData(path);
    ASSERT_TRUE(d->trackOpers.isHumanPerformance.value());
    EXPECT_EQ(int(d->trackOpers.quantValue.defaultValue()), 3);
    EXPECT_EQ(int(d->trackOpers.maxVoiceCount.defaultValue()), 1);
}

// A second import with another time signature chosen lays the stored beats
// out in bars of that time signature, its terms as chosen.
TEST_F(MidiBeatDetection, AnotherTimeSignatureReappliesTheGrid)
{
    const struct {
        int numerator;
        int denominator;
        const char* sig;
        // Counts beats, not the numerator: 6/8 has two beats in a bar, as 2/2 does.
        int beatsInBar;
    } rows[] = {
        { 4, 4, "4/4", 4 }, { 2, 4, "2/4", 2 }, { 6, 8, "6/8", 2 }, { 2, 2, "2/2", 2 }, { 3, 4, "3/4", 3 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sig);
        double meanBpm = 0.0;
        const QString path = write("played.mid", playedFile(3, 0.6, 48, 7, &meanBpm));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        ASSERT_EQ(measureSigs(score.get()), QString("3/4"));
        const QString threeFour = chordCounts(score.get());
        // The pointer is used again after the second import, so the entry for this path must not
        // be excluded or replaced in between.
        MidiOperations::FileData* d = fileData(path);
        // Beats are added in whole bars of the detected 3/4. After the second import the same
        // counts must be multiples of the new bar instead, which shows that the padding was worked
        // out again.
        EXPECT_EQ(d->humanBeatData.addedFirstBeats % 3, 0);
        EXPECT_EQ(d->humanBeatData.addedLastBeats % 3, 0);

        // The options hold user values from a list of choices, not plain numbers, so both terms
        // are converted first.
        d->trackOpers.timeSigNumerator.setValue(Meter::fractionNumeratorToUserValue(row.numerator));
        d->trackOpers.timeSigDenominator.setValue(Meter::fractionDenominatorToUserValue(row.denominator));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(measureSigs(score.get()), QString(row.sig));
        EXPECT_EQ(d->humanBeatData.addedFirstBeats % row.beatsInBar, 0);
        EXPECT_EQ(d->humanBeatData.addedLastBeats % row.beatsInBar, 0);
        // the time signatures shown and saved
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(measureSigs(again.get()), QString(row.sig));
        for (int staff = 0; staff < again->nstaves(); ++staff) {
            const TimeSig* ts = again->staff(staff)->timeSig(Fraction(0, 1));
            ASSERT_NE(ts, nullptr);
            // 2/2 and 4/4 are equal in value, so the terms themselves have to be compared.
            EXPECT_TRUE(ts->sig().identical(Fraction(row.numerator, row.denominator)))
                << ts->sig().numerator() << "/" << ts->sig().denominator();
        }
        // every played beat is still one chord
        int chordsBefore = 0;
        int chordsAfter = 0;
        // Chords per measure change with the bar length, so just the totals can be compared. Each
        // of the 48 played beats must remain one chord on track 0; a beat that was lost, merged or
        // split into tied parts would change the sum.
        for (const QString& n : threeFour.split(' ')) {
            chordsBefore += n.toInt();
        }
        for (const QString& n : chordCounts(score.get()).split(' ')) {
            chordsAfter += n.toInt();
        }
        EXPECT_EQ(chordsAfter, chordsBefore);
        EXPECT_EQ(chordsAfter, 48);
        excludeFile(path);
    }
}

}  // namespace

/*
 * Turns small MIDI files built in memory into scores and checks the measures, chords, rests, ties
 * and time signatures that come out. A test writes the bytes with write() and smf(), imports the
 * path, then reads the fixture's score through the text helpers and compares strings. Files use
 * 480 ticks to a quarter note, so 1920 ticks fill a 4/4 bar. Options and results of an import are
 * kept per path in the shared import store, so the table tests drop their file before the next row
 * uses the same path.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "notes/chord.h"
#include "model/measure.h"
#include "midiimportfixture.h"
#include "miditie.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "signatures/timesig.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MidiScoreBuilding = MidiImportFixture;

// The denominator goes in as a power of two, as a MIDI time signature event stores it: timeSig(6,
// 2) is 6/4, because 2 to the power 2 is 4.
QByteArray timeSig(int numerator, int denominatorPower)
{
    return QByteArray().append(char(numerator)).append(char(denominatorPower)).append(char(24)).append(char(8));
}

// Reducing first gives equal lengths one spelling, so 2/4 and 1/2 both print as 1/2 and can be
// compared as text.
QString ticks(const Fraction& f)
{
    return f.reduced().toString();
}

// The chords and rests of one voice: "60.64:1/4~" (a chord, tied on), "r1/8", "R" (a measure rest);
// measures are parted by " | ".
QString voiceText(const Score* score, int staffIdx, int voice)
{
    QStringList measures;
    // Tracks are numbered through all staves, VOICES to a staff, so voice 1 of staff 0 is track 1
    // and voice 0 of staff 1 is track VOICES.
    const int track = staffIdx * VOICES + voice;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        QStringList items;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const Element* e = s->element(track);
            // A segment exists as soon as some track has a chord or rest at that time, so this
            // voice may have nothing there.
            if (!e) {
                continue;
            }
            if (e->type() == ElementType::REST) {
                const Rest* r = static_cast<const Rest*>(e);
                // A measure rest is written without its length, so "R" reads the same in 2/4 and
                // in 4/4.
                items << (r->durationType().isMeasure() ? QString("R") : "r" + ticks(r->ticks()));
                continue;
            }
            // Whatever is not a rest is taken for a chord here; the cast relies on ChordRest
            // segments holding nothing else.
            const Chord* c = static_cast<const Chord*>(e);
            QStringList pitches;
            bool tied = false;
            for (const Note* n : c->notes()) {
                pitches << QString::number(n->pitch());
                // One note tied onward is enough to mark the whole chord with "~".
                tied = tied || n->tieFor();
            }
            items << pitches.join('.') + ":" + ticks(c->ticks()) + (tied ? "~" : "");
        }
        // A measure without items still adds an empty string, so an unused voice over two measures
        // gives " | " and not an empty text.
        measures << items.join(' ');
    }
    return measures.join(" | ");
}

// Length, nominal time signature and number of every measure, "!" for an irregular one.
QString measureText(const Score* score)
{
    QStringList list;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        // "1/2 4/4 #0!" reads as a measure half a whole note long, in nominal 4/4, numbered 0 and
        // irregular. Actual length and nominal signature are printed apart because a pickup
        // differs in just that.
        list << QString("%1 %2/%3 #%4%5")
                    .arg(ticks(m->ticks()))
                    .arg(m->timesig().numerator())
                    .arg(m->timesig().denominator())
                    .arg(m->no())
                    .arg(m->irregular() ? "!" : "");
    }
    return list.join(", ");
}

// The time signatures shown on staff 0, "bar: n/d".
QString shownTimeSigs(const Score* score)
{
    QStringList list;
    // Counts measures by position from 0 and does not use their printed numbers, which a pickup
    // can shift.
    int bar = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++bar) {
        for (Segment* s = m->first(SegmentType::TimeSig); s; s = s->next(SegmentType::TimeSig)) {
            if (const Element* e = s->element(0)) {
                const Fraction sig = static_cast<const TimeSig*>(e)->sig();
                list << QString("%1: %2/%3").arg(bar).arg(sig.numerator()).arg(sig.denominator());
            }
        }
    }
    return list.join(", ");
}

// note() takes the wait since the previous event, the channel, the pitch and the length. In the
// third row a wait of 1440 puts pitch 60 on the fourth quarter; its 960 ticks then cross the bar
// line at 1920 and give two tied quarters.
TEST_F(MidiScoreBuilding, NotesRestsAndTiesOfSimpleFiles)
{
    const struct {
        const char* name;
        TrackBytes track;
        const char* voice0;
        // Rows that leave this out expect nothing in the second voice.
        const char* voice1 = "";
    } rows[] = {
        { "a whole note ending on the bar line adds no measure",
          TrackBytes().note(0, 0, 60, 1920), "60:1/1" },
        { "a note ending inside a bar gets the whole bar",
          TrackBytes().note(0, 0, 60, 1920).note(0, 0, 62, 480), "60:1/1 | 62:1/4 r1/4 r1/2" },
        { "a half note over a bar line is two tied chords",
          TrackBytes().note(1440, 0, 60, 960).note(0, 0, 62, 960),
          "r1/2 r1/4 60:1/4~ | 60:1/4 62:1/2 r1/4" },
        { "an empty measure gets one measure rest",
          TrackBytes().note(0, 0, 60, 1920).note(1920, 0, 62, 1920), "60:1/1 | R | 62:1/1" },
        { "a quarter and a half note together go to two voices",
          TrackBytes().noteOn(0, 0, 60).noteOn(0, 0, 64).noteOff(480, 0, 60).noteOff(480, 0, 64),
          "64:1/2 r1/2", "60:1/4 r1/4 r1/2" },
        { "a rest over the middle beats of 4/4 is two quarters, a note there one half",
          TrackBytes().note(0, 0, 60, 480).note(960, 0, 62, 480).note(0, 0, 64, 960),
          "60:1/4 r1/4 r1/4 62:1/4 | 64:1/2 r1/2" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("simple.mid", smf(480, { row.track }));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(voiceText(score.get(), 0, 0), QString(row.voice0));
        // Bar separators are stripped because an unused voice still prints one between measures;
        // after trimming, such a voice equals the empty default.
        EXPECT_EQ(voiceText(score.get(), 0, 1).remove('|').trimmed(), QString(row.voice1));
        // the other voices stay empty
        for (int voice = 2; voice < VOICES; ++voice) {
            EXPECT_EQ(voiceText(score.get(), 0, voice).remove(' ').remove('|'), QString()) << voice;
        }
        // saved and read back alike
        std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(voiceText(again.get(), 0, 0), QString(row.voice0));
        EXPECT_EQ(voiceText(again.get(), 0, 1).remove('|').trimmed(), QString(row.voice1));
        // The next row writes the same path and must not meet the record of this one.
        excludeFile(path);
    }
}

// The first row has 960 ticks of 2/4 before 4/4 bars: the short bar becomes measure 0, takes the
// nominal 4/4 and is marked irregular. In the second, the opening 4/4 bar is cut into two regular
// 2/4 measures. 6/4 is likewise twice 3/4, yet there the bar stays whole and both signatures are
// shown.
TEST_F(MidiScoreBuilding, PickupMeasures)
{
    const struct {
        const char* name;
        TrackBytes track;
        const char* measures;
        const char* timeSigs;
    } rows[] = {
        { "2/4 before 4/4 bars is a pickup of the bars' time signature",
          TrackBytes().meta(0, 0x58, timeSig(2, 2)).note(0, 0, 60, 480).note(0, 0, 62, 480)
              .meta(0, 0x58, timeSig(4, 2)).note(0, 0, 64, 1920).note(0, 0, 65, 1920),
          "1/2 4/4 #0!, 1/1 4/4 #1, 1/1 4/4 #2", "0: 4/4" },
        { "4/4 before 2/4 bars, first chord after 0, is two 2/4 measures",
          TrackBytes().meta(0, 0x58, timeSig(4, 2)).note(960, 0, 60, 960)
              .meta(0, 0x58, timeSig(2, 2)).note(0, 0, 62, 960).note(0, 0, 64, 960),
          "1/2 2/4 #0, 1/2 2/4 #1, 1/2 2/4 #2, 1/2 2/4 #3", "0: 2/4" },
        { "6/4 before 3/4 bars stays",
          TrackBytes().meta(0, 0x58, timeSig(6, 2)).note(480, 0, 60, 2400)
              .meta(0, 0x58, timeSig(3, 2)).note(0, 0, 62, 1440).note(0, 0, 64, 1440),
          "3/2 6/4 #0, 3/4 3/4 #1, 3/4 3/4 #2", "0: 6/4, 1: 3/4" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("pickup.mid", smf(480, { row.track }));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(measureText(score.get()), QString(row.measures));
        EXPECT_EQ(shownTimeSigs(score.get()), QString(row.timeSigs));
        // The option must still be on after the import, unlike in the test with three unequal bars
        // below.
        EXPECT_TRUE(fileData(path)->trackOpers.searchPickupMeasure.value());
        excludeFile(path);
    }
}

// The first note starts at tick 960, exactly one 2/4 bar in, so cutting the 4/4 bar leaves a
// measure rest first and the note whole in the second measure.
TEST_F(MidiScoreBuilding, PickupOfTheGreaterBarHoldsItsNotes)
{
    const QString path = write("greater.mid", smf(480, {
        TrackBytes().meta(0, 0x58, timeSig(4, 2)).note(960, 0, 60, 960)
            .meta(0, 0x58, timeSig(2, 2)).note(0, 0, 62, 960).note(0, 0, 64, 960) }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(voiceText(score.get(), 0, 0), QString("R | 60:1/2 | 62:1/2 | 64:1/2"));
}

// With 2/4, 4/4 and 3/4 in a row, the import itself clears the file's pickup option. The first bar
// then stays a regular 2/4 measure and each signature is shown.
TEST_F(MidiScoreBuilding, UnequalBarsSwitchPickupSearchOff)
{
    const QString path = write("unequal.mid", smf(480, {
        TrackBytes().meta(0, 0x58, timeSig(2, 2)).note(0, 0, 60, 960)
            .meta(0, 0x58, timeSig(4, 2)).note(0, 0, 62, 1920)
            .meta(0, 0x58, timeSig(3, 2)).note(0, 0, 64, 1440) }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(measureText(score.get()), QString("1/2 2/4 #0, 1/1 4/4 #1, 3/4 3/4 #2"));
    EXPECT_FALSE(fileData(path)->trackOpers.searchPickupMeasure.value());
    EXPECT_EQ(shownTimeSigs(score.get()), QString("0: 2/4, 1: 4/4, 2: 3/4"));
}

TEST_F(MidiScoreBuilding, TieStatesAlongAStaff)
{
    // a note tied over a whole bar into the next, then an untied one
    const QString path = write("ties.mid", smf(480, {
        TrackBytes().note(1440, 0, 60, 2880).note(0, 0, 62, 480) }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    // The expected states below match these seven chords and rests one to one, so the test stops
    // if the layout differs.
    ASSERT_EQ(voiceText(score.get(), 0, 0), QString("r1/2 r1/4 60:1/4~ | 60:1/1~ | 60:1/4 62:1/4 r1/2"));

    using State = MidiTie::TieStateMachine::State;
    // The machine carries its state from one segment to the next, so segments must be added in
    // score order.
    MidiTie::TieStateMachine machine;
    QList<State> states;
    // next1() walks on across bar lines and stops at segments of other types too, which the check
    // below passes over.
    for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next1()) {
        if (s->segmentType() != SegmentType::ChordRest) {
            continue;
        }
        machine.addSeg(s, 0);
        states.append(machine.state());
    }
    // The held note gives three chords: the first is tied onward, the whole note both ways, the
    // last only back. Rests and the final 62 are untied.
    const QList<State> expected { State::UNTIED, State::UNTIED, State::TIED_FOR, State::TIED_BOTH,
                                  State::TIED_BACK, State::UNTIED, State::UNTIED };
    EXPECT_EQ(states, expected);
}

TEST_F(MidiScoreBuilding, QuantizingRestoresTheCurrentTrack)
{
    const QString path = write("current.mid", smf(480, { TrackBytes().note(0, 0, 60, 480),
                                                         TrackBytes().note(0, 1, 64, 480) }));
    // The file has two tracks, so 5 is not a value that stepping through them would leave behind
    // by chance.
    midiImportOperations.setCurrentTrack(5);
    // The result is checked last: stopping here on a failure would leave track 5 current for later
    // tests.
    const ScoreFileError result = import(path);
    EXPECT_EQ(midiImportOperations.currentTrack(), 5);
    // later tests start with no current track
    midiImportOperations.setCurrentTrack(-1);
    EXPECT_EQ(result, ScoreFileError::NoError);
}

}  // namespace

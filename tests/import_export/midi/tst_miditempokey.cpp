/*
 * Checks which tempos and key signatures a score receives from MIDI data. Most cases write a small
 * file, set its import options, import it and compare the tempo map, tempo texts or key signatures
 * as short strings, often after the score has been saved and read again. Options belong to a file
 * path, so they are set after the file is registered and before it is imported, and the path is
 * excluded at the end of each case. Beat grids and key recognition are tested by direct calls on
 * hand-made tracks.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "signatures/keysig.h"
#include "midi/exportmidi.h"
#include "model/measure.h"
#include "midiimportfixture.h"
#include "midikey.h"
#include "miditempo.h"
#include "midi/miditrack.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MidiTempoAndKeys = MidiImportFixture;

// Packs the length of a quarter note into the three bytes of a MIDI tempo event, highest byte
// first. 600000 becomes 09 27 C0, and 60000000 / 600000 gives 100 beats per minute.
QByteArray tempoBytes(int microseconds)
{
    return QByteArray().append(char(microseconds >> 16)).append(char(microseconds >> 8)).append(char(microseconds));
}

// The tempo map as "tick:beats per minute".
QString tempoEntries(const Score* score)
{
    QStringList list;
    for (const auto& e : *score->tempomap()) {
        // The map stores beats per second, hence the factor of 60. Rounding hides tiny
        // differences: 500001 microseconds is 119.99976 beats per minute and prints as 120.
        list << QString("%1:%2").arg(e.first).arg(qRound(e.second.tempo * 60));
    }
    return list.join(' ');
}

// The tempo texts as "tick:text".
QString tempoTexts(const Score* score)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (const Element* e : s->annotations()) {
            if (e->type() == ElementType::TEMPO) {
                list << QString("%1:%2").arg(s->tick().ticks()).arg(static_cast<const TempoText*>(e)->xmlText());
            }
        }
    }
    return list.join(' ');
}

// The key signatures of every staff, "tick:key" per staff, staves parted by " | ".
QString keySigs(const Score* score)
{
    QStringList staves;
    for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
        QStringList list;
        for (Segment* s = score->firstSegment(SegmentType::KeySig); s; s = s->next1(SegmentType::KeySig)) {
            // A staff's elements start at its first voice, track staffIdx * VOICES. A staff
            // without key signatures adds an empty string, so a drum staff at the end shows up as
            // a trailing " | " in the expected texts.
            const Element* e = s->element(staffIdx * VOICES);
            if (e && e->type() == ElementType::KEY_SIG) {
                list << QString("%1:%2").arg(s->tick().ticks()).arg(int(static_cast<const KeySig*>(e)->key()));
            }
        }
        staves << list.join(' ');
    }
    return staves.join(" | ");
}

// Quarter notes one after the other, after the events of t.
TrackBytes melody(std::initializer_list<int> pitches, int channel = 0, TrackBytes t = TrackBytes())
{
    for (int p : pitches) {
        t.note(0, channel, p, 480);
    }
    return t;
}

TEST_F(MidiTempoAndKeys, TemposOfTheFile)
{
    // Tempos follow from 60000000 divided by the microseconds: 400000 gives 150. A change at 480
    // leaves no entry at 0. The division 0xe728 means 25 frames of 40 ticks, or 1000 ticks per
    // second; at 125 beats a quarter lasts 0.48 seconds, which is 480 of those ticks. Events with
    // zero or too few bytes must not disturb the valid one that follows.
    const struct {
        const char* name;
        QByteArray file;
        bool showTempoText;
        const char* tempos;
        const char* texts;
    } rows[] = {
        { "no tempo event", smf(480, { melody({ 60, 62 }) }), true, "0:120", "" },
        { "500000 and 500001 give one tempo",
          smf(480, { TrackBytes().meta(0, 0x51, tempoBytes(500000)).note(0, 0, 60, 480)
                     .meta(0, 0x51, tempoBytes(500001)).note(0, 0, 62, 480) }), true,
          "0:120", "0:<sym>metNoteQuarterUp</sym> = 120" },
        { "the track with the lower key wins at 0",
          smf(480, { TrackBytes().meta(0, 0x51, tempoBytes(600000)).note(0, 0, 60, 480),
                     TrackBytes().meta(0, 0x51, tempoBytes(400000)).note(0, 1, 48, 480) }), true,
          "0:100", "0:<sym>metNoteQuarterUp</sym> = 100" },
        { "a later change", smf(480, { TrackBytes().note(0, 0, 60, 480).meta(0, 0x51, tempoBytes(400000))
                                       .note(0, 0, 62, 480) }), true,
          "480:150", "480:<sym>metNoteQuarterUp</sym> = 150" },
        { "no text when texts are off",
          smf(480, { TrackBytes().meta(0, 0x51, tempoBytes(600000)).note(0, 0, 60, 480) }), false, "0:100", "" },
        { "ticks per second: the tempo of the division",
          smf(0xe728, { TrackBytes().note(0, 0, 60, 500).note(0, 0, 62, 500) }), true,
          "0:125", "0:<sym>metNoteQuarterUp</sym> = 125" },
        { "0 microseconds is ignored",
          smf(480, { TrackBytes().meta(0, 0x51, tempoBytes(0)).note(0, 0, 60, 480) }), true, "0:120", "" },
        { "a tempo event without data is ignored",
          smf(480, { TrackBytes().meta(0, 0x51, QByteArray()).note(0, 0, 60, 480).meta(0, 0x51, tempoBytes(400000))
                     .note(0, 0, 62, 480) }), true,
          "480:150", "480:<sym>metNoteQuarterUp</sym> = 150" },
        { "a tempo event of two bytes is ignored",
          smf(480, { TrackBytes().meta(0, 0x51, QByteArray("\x09\x27", 2)).note(0, 0, 60, 480)
                     .meta(0, 0x51, tempoBytes(400000)).note(0, 0, 62, 480) }), true,
          "480:150", "480:<sym>metNoteQuarterUp</sym> = 150" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("tempo.mid", row.file);
        midiImportOperations.addNewMidiFile(path);
        fileData(path)->trackOpers.showTempoText.setValue(row.showTempoText);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(tempoEntries(score.get()), QString(row.tempos));
        // The flag tells whether texts were placed, not whether the file has tempo events: with
        // texts switched off it is false although the file sets a tempo.
        EXPECT_EQ(fileData(path)->hasTempoText, QString(row.texts).size() > 0);
        // the texts survive saving and reading back
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(tempoTexts(again.get()), QString(row.texts));
        // The next row uses the same file name, so the options of this row are dropped here.
        excludeFile(path);
    }
}

// The tempo of a beat grid is the file's first tempo scaled by a quarter over the
// mean beat; a grid left with one beat keeps the file's tempo events.
TEST_F(MidiTempoAndKeys, TempoOfABeatGrid)
{
    // The track below only points to this object, so it has to live as long as tracks does. Its
    // one event, 600000 microseconds, sets the file's tempo to 100.
    MidiTrack source;
    source.insert(0, MidiEvent::meta(0x51, tempoBytes(600000)));
    std::multimap<int, MTrack> tracks;
    MTrack& track = tracks.insert({ 0, MTrack() })->second;
    track.mtrack = &source;
    track.division = 480;
    MidiChord chord;
    track.chords.insert({ ReducedFraction(0, 1), chord });
    // Beats 1/8 apart give 100 * (1/4) / (1/8) = 200. Four beats 1/16 apart are halved to those at
    // 0 and 2/16, again 1/8 apart, and give 200 too. With a single beat left there is no distance
    // to measure, so the result is the file's 100.
    const struct {
        const char* name;
        std::vector<ReducedFraction> beats;
        bool halve;
        const char* tempos;
    } rows[] = {
        { "eighth beats double the tempo", { { 0, 1 }, { 1, 8 }, { 2, 8 } }, false, "0:200" },
        { "one beat", { { 1, 2 } }, false, "0:100" },
        { "two beats halved leave one", { { 0, 1 }, { 1, 8 } }, true, "0:100" },
        { "four beats halved", { { 0, 1 }, { 1, 16 }, { 2, 16 }, { 3, 16 } }, true, "0:200" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Nothing is written to this path; it only names the entry that holds the options and the
        // beat set. The saver lives for one row and is destroyed at the end of the loop body.
        const QString path = dir.filePath("grid.mid");
        MidiOperations::CurrentFileSaver current(midiImportOperations, path);
        midiImportOperations.addNewMidiFile(path);
        // Data for the current file, through which the row's beats and options reach setTempo, as
        // that call takes no path.
        MidiOperations::FileData* d = midiImportOperations.data();
        d->humanBeatData.beatSet.insert(row.beats.begin(), row.beats.end());
        d->trackOpers.measureCount2xLess.setValue(row.halve);
        d->trackOpers.showTempoText.setValue(false);
        // A new score for each row keeps tempos of the previous row out of the comparison.
        score.reset(new MasterScore);
        MidiTempo::setTempo(tracks, score.get());
        EXPECT_EQ(tempoEntries(score.get()), QString(row.tempos));
        excludeFile(path);
    }
}

TEST_F(MidiTempoAndKeys, KeysOfTheStaves)
{
    // The first byte counts sharps, or flats when negative, and the second is the mode, 0 for
    // major. The length is passed explicitly because the zero byte would otherwise end the string.
    const QByteArray gMajor("\x01\x00", 2);
    const QByteArray dMajor("\x02\x00", 2);
    // A key event in a track comes before one in the conductor track, and both come before
    // recognition from semitone steps. In a human performance the recognised key replaces the
    // events: the file says D major, but the steps F sharp-G and B-C give one sharp. C major is
    // written only as a change from another key, as in the second row, and drum staves stay empty.
    const struct {
        const char* name;
        QByteArray file;
        bool isHuman;
        const char* keys;
    } rows[] = {
        { "one key event reaches every staff but the drums",
          smf(480, { melody({ 60, 62 }, 0, TrackBytes().meta(0, 0x59, gMajor)), melody({ 48, 50 }, 1),
                     melody({ 36, 38 }, 9) }), false,
          "0:1 | 0:1 | " },
        { "a later change back to C",
          smf(480, { TrackBytes().meta(0, 0x59, gMajor).note(0, 0, 60, 480).meta(0, 0x59, QByteArray("\0\0", 2))
                     .note(0, 0, 62, 480) }), false,
          "0:1 480:0" },
        { "C major places nothing", smf(480, { melody({ 60, 62, 64, 65, 67, 71, 72 }), melody({ 36, 38 }, 9) }),
          false, " | " },
        { "steps F sharp-G and B-C give G major",
          smf(480, { melody({ 66, 67, 71, 72 }), melody({ 36, 38 }, 9) }), false, "0:1 | " },
        // the conductor track's key is the file's, whatever the steps suggest
        { "a key only in the conductor track reaches every staff but the drums",
          smf(480, { TrackBytes().meta(0, 0x59, dMajor), melody({ 66, 67, 71, 72 }), melody({ 36, 38 }, 9) }), false,
          "0:2 | " },
        { "a track's own key wins over the conductor's",
          smf(480, { TrackBytes().meta(0, 0x59, dMajor), melody({ 66, 67 }, 0, TrackBytes().meta(0, 0x59, gMajor)),
                     melody({ 50, 52 }, 1) }), false,
          "0:1 | 0:1" },
        { "a human performance gets the recognised key",
          smf(480, { melody({ 66, 67, 71, 72 }, 0, TrackBytes().meta(0, 0x59, dMajor)), melody({ 50, 52 }, 1),
                     melody({ 36, 38 }, 9) }), true,
          "0:1 | 0:1 | " },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("keys.mid", row.file);
        midiImportOperations.addNewMidiFile(path);
        fileData(path)->trackOpers.isHumanPerformance.setDefaultValue(row.isHuman, false);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(keySigs(again.get()), QString(row.keys));
        excludeFile(path);
    }
}

// Key changes in every measure, set again over the staff's own map: each
// replaced key signature leaves and re-enters that map while it is walked.
TEST_F(MidiTempoAndKeys, KeyChangesSurviveBeingSetAgain)
{
    TrackBytes t;
    const int keys[] = { 1, 2, -3, 0, 4, -1, 5, 3 };
    for (int k : keys) {
        // A negative count is stored as a two's complement byte, so -3 becomes FD. The four
        // quarters that follow fill a 4/4 bar of 1920 ticks, which puts the next key on a bar
        // line.
        t.meta(0, 0x59, QByteArray().append(char(k)).append(char(0)));
        t.note(0, 0, 60, 480).note(0, 0, 62, 480).note(0, 0, 64, 480).note(0, 0, 65, 480);
    }
    const char* expected = "0:1 1920:2 3840:-3 5760:0 7680:4 9600:-1 11520:5 13440:3";
    for (bool isHuman : { false, true }) {
        SCOPED_TRACE(isHuman ? "human performance" : "quantised");
        const QString path = write("keys.mid", smf(480, { t, melody({ 48, 50 }, 1) }));
        midiImportOperations.addNewMidiFile(path);
        fileData(path)->trackOpers.isHumanPerformance.setDefaultValue(isHuman, false);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        // The listed keys apply only to the sequenced import, since a human performance takes its
        // key from the notes. The checks after this one hold for both.
        if (!isHuman) {
            EXPECT_EQ(keySigs(score.get()).section(" | ", 0, 0), QString(expected));
        }
        Staff* staff = score->staff(0);
        // This has to be a copy: the next call reads the staff's own key list and changes it at
        // the same time, so a reference would compare the list with itself.
        const KeyList before = staff->keyList();
        MidiKey::assignKeyListToStaff(staff->keyList(), staff);
        ASSERT_EQ(staff->keyList().size(), before.size());
        for (const auto& e : before) {
            // Checked before at() is used, so that a missing tick is reported as a test failure
            // with its number and not as an exception.
            ASSERT_EQ(staff->keyList().count(e.first), 1u) << e.first;
            EXPECT_EQ(int(staff->keyList().at(e.first).key()), int(e.second.key())) << e.first;
        }
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(keySigs(again.get()).section(" | ", 0, 0), keySigs(score.get()).section(" | ", 0, 0));
        excludeFile(path);
    }
}

// The mode of a key event stays with the key: B flat minor is read, saved,
// reopened and written to MIDI again as B flat minor, not D flat major.
TEST_F(MidiTempoAndKeys, MinorKeysKeepTheirMode)
{
    const QString path = writeFixture("bbminor", "bbminor.mid");
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const std::unique_ptr<MasterScore> again = reread();
    Segment* s = again->firstSegment(SegmentType::KeySig);
    ASSERT_TRUE(s && s->element(0));
    const KeySig* key = static_cast<const KeySig*>(s->element(0));
    // Five flats stand for both B flat minor and D flat major, so the key number alone cannot show
    // a lost mode. The mode is therefore checked on the key signature element and in the staff's
    // key list.
    EXPECT_EQ(int(key->key()), -5);
    EXPECT_EQ(key->mode(), KeyMode::MINOR);
    EXPECT_EQ(again->staff(0)->keySigEvent(Fraction(0, 1)).mode(), KeyMode::MINOR);

    const QString exported = dir.filePath("again.mid");
    ASSERT_TRUE(ExportMidi(again.get()).write(exported, false, false));
    // the peer reads the key back
    QProcess p;
    // An independent reader checks the exported file. This needs Python at that path with the mido
    // module; if the module is missing, the exit code is not 0 and the assertion below prints the
    // error output.
    p.start("/usr/bin/python3", { "-c", "import mido, sys\n"
                                        "for t in mido.MidiFile(sys.argv[1]).tracks:\n"
                                        "    for m in t:\n"
                                        "        if m.type == 'key_signature': print(m.key)\n",
                                  exported });
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().constData();
    // The script prints a line for each key event, so a second key signature in any track would
    // also make this comparison fail.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "Bbm");
}

// Steps between successive chords only; ties of k and -k go to the flat key.
TEST(MidiKeyRecognition, SemitoneStepsChooseTheKey)
{
    // E-F and B-C fit C major, while B flat-A and E-F point to one flat. The row 60, 62, 67 has no
    // semitone step at all and falls back to 0. Larger leaps, such as 65 to 71, say nothing about
    // the key.
    const struct {
        std::vector<int> pitches;
        int key;
    } rows[] = {
        { { 64, 65, 71, 72 }, 0 },
        { { 66, 67, 71, 72 }, 1 },
        { { 70, 69, 64, 65 }, -1 },
        { { 60, 62, 67 }, 0 },
        // F sharp-G and C sharp-D: only D major has both
        { { 66, 67, 61, 62 }, 2 },
    };
    for (const auto& row : rows) {
        MTrack track;
        ReducedFraction t(0, 1);
        for (int p : row.pitches) {
            MidiChord chord;
            MidiNote note;
            note.pitch = p;
            // Each note ends where the next one starts, so the chords form one line and the steps
            // are taken between neighbours in time order.
            note.offTime = t + ReducedFraction(1, 4);
            chord.notes << note;
            track.chords.insert({ t, chord });
            t += ReducedFraction(1, 4);
        }
        EXPECT_EQ(int(MidiKey::findKey({ track })), row.key) << row.pitches.front();
    }
}

}  // namespace

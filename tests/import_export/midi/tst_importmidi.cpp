/*
 * Builds small MIDI files from raw bytes, writes them to disk, runs them through import() and
 * checks the returned error code and the score. The byte helpers feed import(), and scoreNotes,
 * scoreTuplets and noteCount turn a score back into plain values to compare with the rows of each
 * table. midiImportOperations keeps data per path between imports: a file once read is converted
 * from that copy, so loops that reuse a file name drop its entry at the end of each row.
 * Canzo::lastError, Canzo::noGui and the two pass observers are shared state as well, so tests
 * that change an observer or noGui set it back. Most later tests check the score returned by
 * reread() rather than the one import() filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "core/cantoviacore.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "midiimportfixture.h"
#include "midituplet.h"
#include "modalscript.h"
#include "instruments/instrument.h"
#include "signatures/keylist.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"

using namespace Cv;
using namespace CvTest;
using CvTest::ModalScript;

namespace {

using MidiImportEntry = MidiImportFixture;

// Three note tracks (pitches 60, 64, 67) and a tempo track.
QByteArray threeTracks()
{
    // The tempo track holds no note and so gives no staff: the tests below expect three tracks and
    // three staves from these four chunks. Each note track has its own channel, which lets a test
    // tell by channel or pitch which track a staff came from.
    return smf(480, { TrackBytes().meta(0, 0x51, QByteArray("\x07\xa1\x20", 3)),
                      TrackBytes().note(0, 0, 60, 480),
                      TrackBytes().note(0, 1, 64, 480),
                      TrackBytes().note(0, 2, 67, 480) });
}

// The index of operation stays with a track when others are left out or moved, so this list shows
// both which tracks were imported and in what order.
QList<int> indexesOf(const QList<MTrack>& tracks)
{
    QList<int> l;
    for (const MTrack& t : tracks) {
        l.append(t.indexOfOperation);
    }
    return l;
}

// An empty path and a path with no file behind it are different errors: the first never names a
// file, the second fails on opening it.
TEST_F(MidiImportEntry, EmptyPathAndMissingFile)
{
    EXPECT_EQ(import(QString()), ScoreFileError::NotFound);
    EXPECT_EQ(import(dir.filePath("none.mid")), ScoreFileError::OpenError);
    // a missing file is tried again next time
    const QString path = write("none.mid", threeTracks());
    EXPECT_EQ(import(path), ScoreFileError::NoError);
}

// processingCount goes up with each conversion, not with each read from disk, so it reaches 2
// although the file could be read only once.
TEST_F(MidiImportEntry, SecondImportConvertsTheKeptCopy)
{
    const QString path = write("kept.mid", threeTracks());
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(fileData(path)->processingCount, 1);
    EXPECT_EQ(fileData(path)->trackCount, 3);
    // With the file gone from disk, the second import can succeed only from the data kept after
    // the first one.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(fileData(path)->processingCount, 2);
    EXPECT_EQ(score->nstaves(), 3);
    EXPECT_EQ(fileData(path)->tracks.size(), 3);
}

// A failed read still leaves an entry for the path, but one with no tracks and a count of 0. The
// next import must therefore go to the disk again instead of converting an empty copy.
TEST_F(MidiImportEntry, ReaderErrorLeavesTheFileUnreadUntilCorrected)
{
    // mid(4) cuts off the four-byte chunk name, so only that name is wrong and the rest of the
    // file stays valid.
    const QString path = write("fixed.mid", "MThx" + threeTracks().mid(4));
    EXPECT_EQ(import(path), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "bad midifile: MThd expected");
    ASSERT_NE(fileData(path), nullptr);
    EXPECT_EQ(fileData(path)->processingCount, 0);
    EXPECT_TRUE(fileData(path)->midiFile.tracks().isEmpty());
    // The same path now holds a correct file; success here shows that the failure was not
    // remembered in place of the content.
    write("fixed.mid", threeTracks());
    EXPECT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(score->nstaves(), 3);
}

// The paths take the import through its different exits: a first read, a conversion of the kept
// copy, a reader error, a missing file and an empty path. The caller's current file must be the
// same after each of them.
TEST_F(MidiImportEntry, CurrentFileIsRestoredOnEveryPath)
{
    const QString good = write("good.mid", threeTracks());
    // The size is given because the text holds zero bytes, at which a plain C string would end.
    // The file stops in the middle of the header's length field.
    const QString bad = write("bad.mid", QByteArray("MThd\x00\x00", 6));
    for (const QString& path : { good, good, bad, dir.filePath("missing.mid"), QString() }) {
        // Set again for each path, so that a wrong value left by one path can't affect the check
        // of the next.
        midiImportOperations.setCurrentMidiFile("other.mid");
        import(path);
        EXPECT_EQ(midiImportOperations.currentMidiFile(), "other.mid") << path.toStdString();
        EXPECT_EQ(midiImportOperations.currentTrack(), -1);
    }
    // midiImportOperations outlives this test, so the made-up name is cleared for the tests that
    // follow.
    midiImportOperations.setCurrentMidiFile(QString());
}

// The first import fills in the options by the kind of track; later ones must leave them alone,
// whether they came from the importer or were changed since.
TEST_F(MidiImportEntry, DrumTrackOptionsAreSetOnceAndKept)
{
    const QString path = write("drums.mid", smf(480, { TrackBytes().note(0, 0, 60, 480),
                                                       TrackBytes().note(0, 9, 36, 240).note(0, 9, 38, 240) }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    auto& opers = fileData(path)->trackOpers;
    EXPECT_FALSE(opers.isDrumTrack.value(0));
    EXPECT_TRUE(opers.isDrumTrack.value(1));
    // The casts compare the numbers behind the voice count values: the melodic track starts with 3
    // and the drum track with 0.
    EXPECT_EQ(int(opers.maxVoiceCount.value(0)), 3);
    EXPECT_EQ(int(opers.maxVoiceCount.value(1)), 0);
    // the user's choice for another track survives the next import
    opers.maxVoiceCount.setValue(0, MidiOperations::VoiceCount(1));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_TRUE(fileData(path)->trackOpers.isDrumTrack.value(1));
    EXPECT_EQ(int(fileData(path)->trackOpers.maxVoiceCount.value(1)), 0);
    EXPECT_EQ(int(fileData(path)->trackOpers.maxVoiceCount.value(0)), 1);
    // Channels count from 0 in the written bytes but from 1 in this option, so the drum track
    // written on channel 9 shows up as 10.
    EXPECT_EQ(fileData(path)->trackOpers.channel.value(1), 10);
}

// Options are changed between imports of one path, and each import applies the values as they
// stand when it starts.
TEST_F(MidiImportEntry, ImportChoiceAndOrderOfTheNextImport)
{
    const QString path = write("order.mid", threeTracks());
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(indexesOf(fileData(path)->tracks), QList<int>({ 0, 1, 2 }));

    auto& opers = fileData(path)->trackOpers;
    // The option is addressed by the track's index in the file, and it takes effect only with the
    // next import.
    opers.doImport.setValue(1, false);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    // The tracks left over keep their indexes: 0 and 2, not 0 and 1.
    EXPECT_EQ(indexesOf(fileData(path)->tracks), QList<int>({ 0, 2 }));
    ASSERT_EQ(score->nstaves(), 2);
    // With the middle track left out, the second staff belongs to the third track, which plays on
    // channel 2 counted from 0.
    EXPECT_EQ(score->staff(1)->part()->midiChannel(), 2);

    // Track 1 has to be switched on again first, or the new order would have only two tracks to
    // show.
    opers.doImport.setValue(1, true);
    // The option maps a track to its new position, not a position to its track. Track 0 goes to
    // position 2, track 1 to 0 and track 2 to 1, so reading the positions from 0 on gives tracks
    // 1, 2, 0.
    opers.trackIndexAfterReorder.setValue(0, 2);
    opers.trackIndexAfterReorder.setValue(1, 0);
    opers.trackIndexAfterReorder.setValue(2, 1);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const QList<MTrack>& tracks = fileData(path)->tracks;
    EXPECT_EQ(indexesOf(tracks), QList<int>({ 1, 2, 0 }));
    ASSERT_EQ(tracks.size(), 3);
    // The pitches prove that the notes moved with the indexes: 64 belongs to track 1, now first,
    // and 60 to track 0, now last.
    EXPECT_EQ(tracks[0].chords.begin()->second.notes[0].pitch, 64);
    EXPECT_EQ(tracks[2].chords.begin()->second.notes[0].pitch, 60);
    // The order of the tracks and the order of the staves must agree, so the first track points at
    // the score's first staff.
    EXPECT_EQ(score->staff(0), tracks[0].staff);
}

// Pins the whole sequence of passes by name for a first import and for a later one of the same
// file. A pass that is added, removed or moved needs the same change here.
TEST_F(MidiImportEntry, PassesRunInTheirOrderFirstOnlyOnesOnce)
{
    QStringList log;
    // The observer is called with the name of a pass and writes to the local log by reference, so
    // it must not stay installed after this function ends.
    setMidiImportPassObserver([&log](const char* name) { log.append(name); });
    const QString path = write("passes.mid", threeTracks());
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const QStringList first = log;
    // The log is copied and emptied between the imports, so that each of the two lists holds the
    // passes of one import only.
    log.clear();
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    setMidiImportPassObserver(nullptr);

    // The passes common to both imports. removeOverlappingNotes and
    // mergeChordsWithEqualOnTimeAndVoice stand here twice, once before and once after
    // quantizeAllTracks, and in opposite order: merging comes first before it and last after it.
    const QStringList always = {
        "createMTrackList", "lengthenTooShortNotes", "collectChords", "adjustChordsToBeats",
        "mergeChordsWithEqualOnTimeAndVoice", "removeOverlappingNotes", "splitIntoLeftRightHands",
        "splitDrumVoices", "splitDrumTracks", "findLastChordTick", "quantizeAllTracks", "removeOverlappingNotes",
        "mergeChordsWithEqualOnTimeAndVoice", "simplifyDurationsNotDrums", "separateVoices",
        "simplifyDurationsForDrums", "splitUnequalChords", "prepareTrackList", "setGrandStaffProgram",
        "findInstrumentsForAllTracks", "createInstruments", "setStaffBracketForDrums", "findFirstChordTick",
        "createMeasures", "processNonLyricMeta", "setTrackInfo", "createKeys", "recognizeMainKeySig",
        "createNotes", "createInstrumentChanges", "detectSwing", "createClefs", "createTimeSignatures", "connectTies", "setLyricsToScore",
        "setTempo", "setChordNames",
    };
    QStringList expectedFirst = always;
    // Each index counts the names already inserted, so the order of these four lines matters. The
    // result begins createMTrackList, findChordNames, lengthenTooShortNotes,
    // extractLyricsToMidiData, setIfHumanPerformance, collectChords; setLeftRightHandSplit lands
    // between the first merge and the first removal of overlaps.
    expectedFirst.insert(1, "findChordNames");
    expectedFirst.insert(3, "extractLyricsToMidiData");
    expectedFirst.insert(4, "setIfHumanPerformance");
    expectedFirst.insert(8, "setLeftRightHandSplit");
    EXPECT_EQ(first, expectedFirst);
    QStringList expectedLater = always;
    // A later import skips the four passes above but gains setTimeSignature, placed between
    // lengthenTooShortNotes and collectChords.
    expectedLater.insert(2, "setTimeSignature");
    EXPECT_EQ(log, expectedLater);
}

// The pass that decides the split is left out even on a first import when the option's default was
// set beforehand.
TEST_F(MidiImportEntry, StaffSplitIsNotDecidedOnceItsDefaultIsFixed)
{
    QStringList log;
    setMidiImportPassObserver([&log](const char* name) { log.append(name); });
    const QString path = write("fixed.mid", threeTracks());
    // The entry must exist before its options can be set, as fileData() looks up the path that is
    // added here.
    midiImportOperations.addNewMidiFile(path);
    fileData(path)->trackOpers.doStaffSplit.setDefaultValue(false, false);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    setMidiImportPassObserver(nullptr);
    EXPECT_FALSE(log.contains("setLeftRightHandSplit"));
    // findChordNames runs on a first import only, so its presence shows that this was one and that
    // the split pass is missing because of the option alone.
    EXPECT_TRUE(log.contains("findChordNames"));
}

// Broken and odd files through the importer's entry.
using MidiBrokenFiles = MidiImportFixture;

// Writes a header chunk whose stated length can differ from the usual six bytes. For a length
// above 6 the body is padded to match: 8 adds two zero bytes. For one below 6 the six bytes stay,
// so with 4 the last two lie beyond the stated end of the chunk.
QByteArray header(int length, int format = 1, int tracks = 1)
{
    return "MThd" + be32(quint32(length)) + be16(quint16(format)) + be16(quint16(tracks)) + be16(480)
           + QByteArray(qMax(0, length - 6), '\0');
}

// Puts the given bytes, however few, into a time signature event, followed by two notes of 1920
// ticks. At 480 ticks a quarter each note fills a 4/4 measure.
QByteArray timeSigFile(const QByteArray& sigData)
{
    return smf(480, { TrackBytes().meta(0, 0x58, sigData).note(0, 0, 60, 1920).note(0, 0, 62, 1920) });
}

// Each row breaks one thing in a small file. Besides the error code, the test checks that nothing
// of the file is kept and that the score has no staves.
TEST_F(MidiBrokenFiles, MalformedFilesAreRefusedWithTheReason)
{
    const QByteArray good = smf(480, { TrackBytes().note(0, 0, 60, 480) });
    QByteArray hugeDeltas;
    {
        // 0x0fffffff is the largest delta a MIDI file can hold in four bytes. Eight of them make
        // 2147483640 ticks, just under 2^31, and the ninth goes past it, so twenty overflow a
        // signed 32-bit tick count well before the note.
        TrackBytes t;
        for (int i = 0; i < 20; ++i) {
            t.raw(0x0fffffff, { 0xff, 0x01, 0x00 });
        }
        t.note(0, 0, 60, 480);
        hugeDeltas = smfHeader(1, 1, 96) + t.chunk();
    }
    const struct {
        // The name goes into the trace of a failed check, since all rows share one file name. The
        // reason is looked for as a part of the error text, so a row with just "track 1" pins
        // which track is blamed and not the rest of the wording. The last row has three of the
        // largest deltas, 805306365 ticks: under 2^31, but about 419430 whole notes at 480 a
        // quarter, so it meets the length limit instead.
        const char* name;
        QByteArray bytes;
        const char* reason;
    } rows[] = {
        { "cut header", good.left(10), "bad midifile: unexpected EOF" },
        { "cut track", good.left(good.size() - 6), "bad midifile: unexpected EOF" },
        { "header length 8", header(8) + TrackBytes().note(0, 0, 60, 480).chunk(),
          "unsupported MIDI header data size: 8 instead of 6" },
        { "header length 4", header(4) + TrackBytes().note(0, 0, 60, 480).chunk(),
          "bad midifile: MThd expected" },
        { "format 3", smf(480, { TrackBytes().note(0, 0, 60, 480) }, 3), "midi file format 3 not implemented" },
        { "empty track before another", smfHeader(1, 2, 480) + "MTrk" + be32(0) + TrackBytes().note(0, 0, 60, 480).chunk(),
          "track 1" },
        { "data byte first", smfHeader(1, 1, 480) + TrackBytes().raw(0, { 60, 100 }).chunk(), "track 1" },
        { "deltas past 2^31 ticks", hugeDeltas, "track 1" },
        { "second track broken", smfHeader(1, 2, 480) + TrackBytes().note(0, 0, 60, 480).chunk()
                                 + TrackBytes().raw(0, { 0x40 }).chunk(), "track 2" },
        { "note beyond the limit", smfHeader(1, 1, 480) + TrackBytes().raw(0x0fffffff, { 0xff, 0x01, 0x00 })
                                   .raw(0x0fffffff, { 0xff, 0x01, 0x00 }).note(0x0fffffff, 0, 60, 480).chunk(),
          "track 1 ends beyond the limit of 20000 whole notes" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("broken.mid", r.bytes);
        // Cleared so that the message of the row before can't pass for this one.
        Canzo::lastError.clear();
        EXPECT_EQ(import(path), ScoreFileError::BadFormat);
        EXPECT_TRUE(Canzo::lastError.contains(r.reason)) << Canzo::lastError.toStdString();
        EXPECT_EQ(fileData(path)->processingCount, 0);
        EXPECT_TRUE(fileData(path)->midiFile.tracks().isEmpty());
        EXPECT_EQ(score->nstaves(), 0);
        // The rows share a path, so the entry is dropped to let the next row start without data of
        // this one.
        midiImportOperations.excludeMidiFile(path);
    }
}

// One event in each file is out of range, too short or left open, yet the import must succeed.
// Later checks make sure that the bad event left no trace in the signatures or keys.
TEST_F(MidiBrokenFiles, OddEventsImportWithTheEventIgnored)
{
    // The argument makes the length in the chunk's header 10 bytes smaller than the data that
    // follows.
    const QByteArray shortLength = smfHeader(1, 1, 480) + TrackBytes().note(0, 0, 60, 480).note(0, 0, 62, 480).chunk(-10);
    const struct {
        // Byte strings in the rows carry an explicit size, because several hold or begin with a
        // zero byte. The second byte of a time signature is a power of two: 31 would mean a
        // denominator of 2^31, one more than a signed 32-bit int can hold. Key signatures run from
        // -7 to 7, so 8 is the first value past the range.
        const char* name;
        QByteArray bytes;
        int staves;
    } rows[] = {
        { "track length 10 bytes short", shortLength, 1 },
        { "note-on without note-off", smf(480, { TrackBytes().noteOn(0, 0, 60).note(480, 0, 64, 480) }), 1 },
        { "time signature of 0 bytes", timeSigFile(QByteArray()), 1 },
        { "time signature of 1 byte", timeSigFile(QByteArray("\x03", 1)), 1 },
        { "time signature 0/4", timeSigFile(QByteArray("\x00\x02\x18\x08", 4)), 1 },
        { "time signature power 0xFF", timeSigFile(QByteArray("\x03\xff\x18\x08", 4)), 1 },
        { "time signature power 31", timeSigFile(QByteArray("\x03\x1f\x18\x08", 4)), 1 },
        { "key byte 0x08", smf(480, { TrackBytes().meta(0, 0x59, QByteArray("\x08\x00", 2)).note(0, 0, 60, 480) }), 1 },
        { "key of 0 bytes", smf(480, { TrackBytes().meta(0, 0x59, QByteArray()).note(0, 0, 60, 480) }), 1 },
        { "port of 0 bytes", smf(480, { TrackBytes().meta(0, 0x21, QByteArray()).note(0, 0, 60, 480) }), 1 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("odd.mid", r.bytes);
        // ASSERT rather than EXPECT, since the checks below read a staff and the signature map of
        // the imported score.
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(score->nstaves(), r.staves);
        // the ignored events leave 4/4 and no key
        if (r.staves) {
            EXPECT_EQ(score->sigmap()->timesig(0).timesig().numerator(), 4);
            EXPECT_EQ(score->sigmap()->timesig(0).timesig().denominator(), 4);
            // One entry means only the signature at tick 0, so a bad event can't have added a
            // second one further on.
            EXPECT_EQ(score->sigmap()->size(), 1u);
            EXPECT_EQ(score->staff(0)->keyList().key(0).key(), Key::C);
            // The key must be C by default and not by a written signature, hence no key signature
            // segment at all.
            EXPECT_EQ(score->firstSegment(SegmentType::KeySig), nullptr);
        }
        // the stored copy converts again
        EXPECT_EQ(import(path), ScoreFileError::NoError);
        midiImportOperations.excludeMidiFile(path);
    }
}

// Eight quarter notes up from a pitch on a channel.
TrackBytes scale(int first, int channel)
{
    // A delta of 0 puts each note right at the end of the one before, so note i starts at tick 480
    // * i. The pitches rise by semitones.
    TrackBytes t;
    for (int i = 0; i < 8; ++i) {
        t.note(0, channel, first + i, 480);
    }
    return t;
}

// Counts written notes, so one tied over a bar line would count more than once. The scales it is
// used on consist of quarters inside 4/4 measures, where written and played notes are the same
// number.
int noteCount(const Score* score)
{
    int n = 0;
    // next1 goes on across measure borders, so a single loop covers the whole score.
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            // A track has no element in a segment where its voice starts nothing, so the pointer
            // is tested before its type.
            if (s->element(track) && s->element(track)->type() == ElementType::CHORD) {
                n += int(static_cast<Chord*>(s->element(track))->notes().size());
            }
        }
    }
    return n;
}

// Every track chunk of a file is read, whatever its format and count say,
// and chunks of other kinds are skipped: no note is dropped.
TEST_F(MidiBrokenFiles, EveryTrackChunkIsReadOtherChunksSkipped)
{
    // The two scales use separate channels and pitches (60 to 67 and 48 to 55), so no note of one
    // can be merged with a note of the other.
    const QByteArray upper = scale(60, 0).chunk();
    const QByteArray lower = scale(48, 1).chunk();
    // The stated length of 20 is exactly that of the text; the reader needs it to find the chunk
    // that follows.
    const QByteArray other = "XFIH" + be32(20) + QByteArray("not a track, skip me");
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        { "unknown chunk between tracks", smfHeader(1, 2, 480) + upper + other + lower },
        { "unknown chunks first and last", smfHeader(1, 2, 480) + other + upper + lower + other },
        { "format 0 with two chunks", smfHeader(0, 2, 480) + upper + lower },
        { "format 0 counting one of two chunks", smfHeader(0, 1, 480) + upper + lower },
        { "format 1 counting one of two chunks", smfHeader(1, 1, 480) + upper + other + lower },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("chunks.mid", r.bytes);
        ASSERT_EQ(import(path), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        // Eight notes from each scale. A reader that trusted the track count in the header would
        // find only 8 in the rows that count one of two chunks.
        EXPECT_EQ(noteCount(score.get()), 16);
        EXPECT_EQ(noteCount(reread().get()), 16);
        midiImportOperations.excludeMidiFile(path);
    }
}

}  // namespace

namespace {

// The window is told of the reader's failure, to show in a warning box of
// its own (which the window's score reading tests answer).
TEST_F(MidiBrokenFiles, ReaderErrorGoesToTheWindowsLoadMidiBox)
{
    // The window is never handed to import(): that it exists is enough for the warning to reach
    // it. The override records the call in place of showing a box.
    struct Window : Cv::CantoviaCore {
        void warnOfFailure(const QString& title, const QString& text, const QString& button) override
        {
            // Title, text and button go into one list, so a single comparison covers their
            // content, their order and the number of warnings.
            warned << title << text << button;
        }
        QStringList warned;
    } window;
    const QString path = write("boxed.mid", "MThx" + threeTracks().mid(4));
    ModalScript script;
    // noGui is switched off for this one import and back on before the checks, because it is
    // shared by the whole program.
    Canzo::noGui = false;
    EXPECT_EQ(import(path), ScoreFileError::BadFormat);
    Canzo::noGui = true;
    EXPECT_EQ(window.warned, QStringList({ "Load MIDI", "Load failed: bad midifile: MThd expected", "Quit" }));
    // without a GUI nobody is told
    window.warned.clear();
    // The file is still broken and was not kept, so it fails a second time; only the warning is
    // missing.
    EXPECT_EQ(import(path), ScoreFileError::BadFormat);
    EXPECT_TRUE(window.warned.isEmpty());
    // Events are processed first, so that a box waiting in the event queue would have its turn
    // before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
}

}  // namespace

namespace {

using MidiTupletImport = MidiImportFixture;

// The denominator is given as a power of two, as the file stores it: (6, 3) is 6/8.
QByteArray tupletTimeSig(int numerator, int denominatorPower)
{
    return QByteArray().append(char(numerator)).append(char(denominatorPower)).append(char(24)).append(char(8));
}

// Notes of one pitch, each given as (delta before it, length), all in ticks.
TrackBytes melodyNotes(std::initializer_list<std::pair<int, int> > deltaLens, TrackBytes t = TrackBytes(),
                       int channel = 0)
{
    // Neighbouring notes get different pitches, 60, 62 and so on up to 72 and then 60 again, so
    // two notes in a row are never a repeat of one key.
    int pitch = 60;
    for (const auto& dl : deltaLens) {
        // The delta counts from the end of the note before, so a delta above 0 leaves a gap: { 0,
        // 160 }, { 160, 160 } puts the second note at tick 320.
        t.note(quint32(dl.first), channel, pitch, quint32(dl.second));
        pitch = pitch == 72 ? 60 : pitch + 2;
    }
    return t;
}

// "ratio@tick:member count" of every tuplet of staff 0, in score order.
QString scoreTuplets(const Score* score)
{
    QStringList list;
    // A tuplet is met again at each of its members. Comparing with the last one lists it at its
    // first member only, provided its members follow one another in this walk.
    const Tuplet* last = nullptr;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        // The first VOICES tracks are the voices of staff 0; other staves are not looked at.
        for (int track = 0; track < VOICES; ++track) {
            const Element* e = s->element(track);
            if (!e) {
                continue;
            }
            // Segments of type ChordRest hold chords and rests, which makes the cast valid for any
            // element found here.
            const Tuplet* t = static_cast<const ChordRest*>(e)->tuplet();
            if (t && t != last) {
                // The tick is printed as a fraction of a whole note: "5/4@1/4:5" is a quintuplet
                // of five members that starts after one quarter.
                list << QString("%1@%2:%3").arg(t->ratio().toString(), t->tick().toString())
                        .arg(t->elements().size());
                last = t;
            }
        }
    }
    return list.join(' ');
}

// Exact and slightly shifted versions of a rhythm must give the same tuplets. The shifts stay
// within 1/256 of a whole note: 1920 / 256 = 7.5 ticks at 480 a quarter, so they are 7, and 3360 /
// 256 = 13.125 at 840 a quarter, so they are 13. The shifted triplet, for example, starts its
// notes at 0, 160, 327 and 487 instead of 0, 160, 320 and 480.
TEST_F(MidiTupletImport, TupletsOfPlayedAndExactFilesReachTheScore)
{
    // ticks: 480 a quarter, 840 a quarter for the septuplets
    const struct {
        const char* name;
        QByteArray file;
        // The expected result of scoreTuplets. In the row of tied notes, the one from 1440 lasts
        // 640 ticks and ends at 2080, 160 past the bar line at 1920. Those 160 ticks are the first
        // third of a triplet, hence "3/2@4/4:3".
        const char* tuplets;
    } rows[] = {
        { "triplet eighths", smf(480, { melodyNotes({ { 0, 160 }, { 0, 160 }, { 0, 160 }, { 0, 480 }, { 0, 960 } }) }),
          "3/2@0/1:3" },
        { "a rest inside a triplet joins it",
          smf(480, { melodyNotes({ { 0, 160 }, { 160, 160 }, { 0, 480 }, { 0, 960 } }) }), "3/2@0/1:3" },
        { "a rest touching a triplet stays out",
          smf(480, { melodyNotes({ { 0, 160 }, { 0, 160 }, { 0, 160 }, { 480, 960 } }) }), "3/2@0/1:3" },
        // long notes ring into the first grid point of the next triplet, bar after bar
        { "notes tied into triplets bar after bar",
          smf(480, { melodyNotes({ { 0, 1440 }, { 0, 640 }, { 0, 160 }, { 0, 160 }, { 0, 480 }, { 0, 640 },
                                   { 0, 160 }, { 0, 160 }, { 0, 480 }, { 0, 640 }, { 0, 160 }, { 0, 160 },
                                   { 0, 480 }, { 0, 1440 } }) }),
          "3/2@4/4:3 3/2@7/4:3 3/2@10/4:3" },
        { "triplet eighths on a drum track",
          smf(480, { melodyNotes({ { 0, 160 }, { 0, 160 }, { 0, 160 }, { 0, 480 }, { 0, 960 } }, TrackBytes(), 9) }),
          "3/2@0/1:3" },
        { "triplet eighths up to 1/256 off",
          smf(480, { melodyNotes({ { 0, 153 }, { 7, 167 }, { 0, 153 }, { 7, 473 }, { 0, 960 } }) }), "3/2@0/1:3" },
        { "quintuplet sixteenths after a quarter",
          smf(480, { melodyNotes({ { 0, 480 }, { 0, 96 }, { 0, 96 }, { 0, 96 }, { 0, 96 }, { 0, 96 }, { 0, 960 } }) }),
          "5/4@1/4:5" },
        { "quintuplet sixteenths up to 1/256 off",
          smf(480, { melodyNotes({ { 0, 487 }, { 0, 89 }, { 7, 96 }, { 0, 96 }, { 0, 89 }, { 7, 96 }, { 0, 960 } }) }),
          "5/4@1/4:5" },
        { "duplets in 6/8",
          smf(480, { melodyNotes({ { 0, 360 }, { 0, 360 }, { 0, 720 } },
                           TrackBytes().meta(0, 0x58, tupletTimeSig(6, 3))) }),
          "2/3@0/1:2" },
        { "duplets in 6/8 up to 1/256 off",
          smf(480, { melodyNotes({ { 0, 367 }, { 0, 353 }, { 0, 720 } },
                           TrackBytes().meta(0, 0x58, tupletTimeSig(6, 3))) }),
          "2/3@0/1:2" },
        { "septuplet over a half",
          smf(840, { melodyNotes({ { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 },
                             { 0, 1680 } }) }),
          "7/8@0/1:7" },
        { "septuplet up to 1/256 off",
          smf(840, { melodyNotes({ { 0, 227 }, { 13, 240 }, { 0, 253 }, { 0, 240 }, { 0, 227 }, { 13, 240 },
                             { 0, 240 }, { 0, 1680 } }) }),
          "7/8@0/1:7" },
    };
    // after every pass each tuplet link of a track points into its own tuplets
    QStringList unsound;
    // Stays installed for all rows and writes to the local list by reference, so it is removed
    // after the loop.
    setMidiImportTrackObserver([&unsound](const char* name, const std::multimap<int, MTrack>& tracks) {
        for (const auto& t : tracks) {
            if (!MidiTuplet::areTupletLinksSound(t.second)) {
                // Recording the pass by name lets a failed check show where the links first went
                // wrong.
                unsound << name;
            }
        }
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, or a pass that failed in an earlier file would be reported again
        // for this one.
        unsound.clear();
        const QString path = write("tuplets.mid", row.file);
        // duplets are searched only on request
        midiImportOperations.addNewMidiFile(path);
        // The option has to be in place before the import, so the entry is added by hand first. It
        // is set for all rows, which also checks that the search for duplets doesn't take over the
        // triplets, quintuplets and septuplets.
        fileData(path)->trackOpers.search2plets.setDefaultValue(true, false);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(scoreTuplets(again.get()), QString(row.tuplets));
        EXPECT_EQ(unsound.join(' '), QString());
        // every voice fills its measures
        EXPECT_TRUE(again->sanityCheck());
        excludeFile(path);
    }
    setMidiImportTrackObserver(nullptr);
}

}  // namespace

namespace {

using MidiValidFiles = MidiImportFixture;

// Every note of the score as "pitch tick length", tied notes as one, in
// ticks of 480 a quarter; sorted by tick, then pitch.
QStringList scoreNotes(const Score* score)
{
    // The tuple begins with the tick, then the pitch, so that plain sorting gives the wanted
    // order. The text form puts the pitch first, which is why the list is sorted before it is
    // turned into strings.
    QList<std::tuple<int, int, int>> notes;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            const Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                // A note with a tie behind it continues an earlier one; its length is added there,
                // and listing it too would count it twice.
                if (n->tieBack()) {
                    continue;
                }
                int len = 0;
                // Follows the ties to the end of the chain. A note of 3360 ticks that starts at
                // 480 in 4/4 is written as at least 1440 and 1920 ticks on the two sides of the
                // bar line, and is listed once with 3360.
                for (const Note* t = n; t; t = t->tieFor() ? t->tieFor()->endNote() : nullptr) {
                    len += t->chord()->actualTicks().ticks();
                }
                notes.append({ s->tick().ticks(), n->pitch(), len });
            }
        }
    }
    std::sort(notes.begin(), notes.end());
    QStringList l;
    for (const auto& [tick, pitch, len] : notes) {
        l << QString("%1 %2 %3").arg(pitch).arg(tick).arg(len);
    }
    return l;
}

// The notes the peer (mido) reads, in the same form; its division is 480.
QStringList peerNotes(const QString& text)
{
    QList<std::tuple<int, int, int>> notes;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        // Lines of notes have five fields, of which the third to fifth are used: pitch, start and
        // length. The line that begins with "format" and lines of another size are passed over.
        if (f.size() != 5 || line.startsWith("format")) {
            continue;
        }
        const auto ticks = [](const QString& quarters) {
            const QStringList p = quarters.split('/');
            // Times come in quarters, whole or as a fraction. Multiplying before dividing keeps
            // the result exact in integers: "1/3" gives 480 * 1 / 3 = 160, while 1 / 3 taken first
            // would be 0.
            return p.size() == 2 ? 480 * p[0].toInt() / p[1].toInt() : 480 * quarters.toInt();
        };
        notes.append({ ticks(f[3]), f[2].toInt(), ticks(f[4]) });
    }
    // The same order as in scoreNotes, as the two lists are compared element by element.
    std::sort(notes.begin(), notes.end());
    QStringList l;
    for (const auto& [tick, pitch, len] : notes) {
        l << QString("%1 %2 %3").arg(pitch).arg(tick).arg(len);
    }
    return l;
}

// Four quarters, C D E F, with the bytes of a system message between the
// start and the end of the first two; after it either a status byte or,
// with runningStatus, the data bytes alone.
TrackBytes scaleAroundSystemBytes(const QByteArray& system, bool runningStatus)
{
    TrackBytes t;
    // The system bytes come 240 ticks into the first note and its end another 240 later, so the
    // note still lasts 480 ticks if the reader counts the delta before the system message.
    t.noteOn(0, 0, 60).raw(240, system);
    if (runningStatus) {
        // No status byte appears here: the note-on status of the first note must still hold after
        // the system bytes. A velocity of 0 ends a note, so { 60, 0 } stops the first, { 62, 100 }
        // starts the second and { 62, 0 } stops it 480 ticks later.
        t.raw(240, { 60, 0 }).raw(0, { 62, 100 }).raw(0, system).raw(480, { 62, 0 });
    } else {
        // The same timing with a status byte on each event, so nothing depends on the status in
        // force before the system message.
        t.noteOff(240, 0, 60).noteOn(0, 0, 62).raw(0, system).noteOff(480, 0, 62);
    }
    return t.note(0, 0, 64, 480).note(0, 0, 65, 480);
}

// Valid files that hold more than notes, or whose tracks follow each other,
// read note for note as written, and no measure follows the last note.
TEST_F(MidiValidFiles, ReadNoteForNoteAsWritten)
{
    // The expected notes of scaleAroundSystemBytes, in the form of scoreNotes: pitch, tick,
    // length. Together they fill one 4/4 measure.
    const QStringList scale { "60 0 480", "62 480 480", "64 960 480", "65 1440 480" };
    struct Row {
        QString name;
        QByteArray bytes;
        QStringList notes;
        int measures;
        bool peerReads;   // the peer reads the file as the standard has it
        int parts = 1;
        bool brace = false; // its first part a grand staff under a brace
    };
    QList<Row> rows;
    const std::pair<const char*, const char*> system[] {
        { "song position", "f2 01 02" }, { "song select", "f3 05" }, { "time code", "f1 12" },
        { "tune request", "f6" },        { "clock", "f8" },          { "start", "fa" },
        { "continue", "fb" },            { "stop", "fc" },           { "active sensing", "fe" },
    };
    for (const auto& [name, hex] : system) {
        // fromHex skips the spaces between the pairs of digits.
        const QByteArray bytes = QByteArray::fromHex(hex);
        rows.append({ QString(name), smf(480, { scaleAroundSystemBytes(bytes, false) }), scale, 1, true });
        // running status goes on across them
        rows.append({ QString(name) + " under running status", smf(480, { scaleAroundSystemBytes(bytes, true) }),
                      scale, 1, false });
    }
    // the patterns of format 2 play one after another
    rows.append({ "format 2",
                  smf(480, { TrackBytes().note(0, 0, 60, 960).note(0, 0, 62, 960),
                             TrackBytes().note(0, 1, 67, 480).note(0, 1, 69, 480) }, 2),
                  { "60 0 960", "62 960 960", "67 1920 480", "69 2400 480" }, 2, false, 2 });
    // The last note ends at 480 + 3360 = 3840 ticks, exactly at the end of the second measure, and
    // must not open a third.
    rows.append({ "ending with a long note", smf(480, { TrackBytes().note(0, 0, 60, 480).note(0, 0, 62, 3360) }),
                  { "60 0 480", "62 480 3360" }, 2, true });
    // Here the end is at 480 + 2400 = 2880, halfway through the second measure, which still counts
    // as a full one.
    rows.append({ "ending with a long note inside a bar",
                  smf(480, { TrackBytes().note(0, 0, 60, 480).note(0, 0, 62, 2400) }),
                  { "60 0 480", "62 480 2400" }, 2, true });
    // a played last note let go a little after the bar line
    rows.append({ "last note held past the bar line",
                  smf(480, { TrackBytes().note(0, 0, 60, 470).note(10, 0, 62, 470).note(10, 0, 64, 470)
                                 .note(10, 0, 65, 490) }),
                  scale, 1, false });
    // The text stands at tick 2400, after the last note has ended at 1920. It must not lengthen a
    // score that has notes, so one measure is expected.
    rows.append({ "a text after the last note",
                  smf(480, { TrackBytes().meta(2400, 0x01, "end"),
                             TrackBytes().note(0, 0, 60, 480).note(0, 0, 62, 480).note(0, 0, 64, 480)
                                 .note(0, 0, 65, 480) }),
                  scale, 1, true });
    // a piano in two tracks of one channel is one part on a grand staff;
    // on two channels the tracks stay two parts
    const auto hands = [](int leftChannel) {
        // Both hands use program 0; only the channel of the left one varies, so it alone decides
        // between one part and two.
        TrackBytes right = TrackBytes().program(0, 0, 0);
        TrackBytes left = TrackBytes().program(0, leftChannel, 0);
        for (int i = 0; i < 4; ++i) {
            // The right hand climbs 72, 74, 76, 78 while the left falls 48, 43, 38, 33, so the
            // hands never cross.
            right.note(0, 0, 72 + 2 * i, 480);
            left.note(0, leftChannel, 48 - 5 * i, 480);
        }
        return smf(480, { right, left });
    };
    // At each tick the lower note comes first, as scoreNotes sorts by tick and then by pitch.
    const QStringList piano { "48 0 480", "72 0 480", "43 480 480", "74 480 480",
                              "38 960 480", "76 960 480", "33 1440 480", "78 1440 480" };
    rows.append({ "two-track piano", hands(0), piano, 1, true, 1, true });
    rows.append({ "two-track piano on two channels", hands(1), piano, 1, true, 2, false });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        const QString path = write("valid.mid", r.bytes);
        ASSERT_EQ(import(path), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(scoreNotes(again.get()), r.notes);
        EXPECT_EQ(again->nmeasures(), r.measures);
        EXPECT_EQ(again->parts().size(), r.parts);
        // A brace alone is not enough: it must span two staves. The whole condition is compared
        // with the row's flag, so rows without a brace also check that none appears.
        EXPECT_EQ(again->staff(0)->bracketType(0) == BracketType::BRACE && again->staff(0)->bracketSpan(0) == 2,
                  r.brace);
        // An independent reader confirms the expected notes themselves, in the rows where it can
        // serve as a measure.
        if (r.peerReads) {
            EXPECT_EQ(peerNotes(midiFixtures({ "notes", path })), r.notes);
        }
        excludeFile(path);
    }
}

// Files without a note: their tracks that play on a channel (or the first
// one) become parts, resting as many measures as the file lasts, at least one.
TEST_F(MidiValidFiles, FilesWithoutNotesRestAsLongAsTheyLast)
{
    // Three beats and 2^2 as the denominator. At 480 ticks a quarter such a measure lasts 1440
    // ticks, so an event at 2881 is just inside the third.
    const QByteArray threeFour("\x03\x02\x18\x08", 4);
    const struct {
        const char* name;
        QByteArray bytes;
        // One entry for each expected part, so the length of the list is the expected number of
        // staves too.
        QStringList parts;   // their programs
        // A bar that has been entered counts in full, and a file without length still gets one. A
        // tempo track that ends at 3840 ticks gives two bars of 4/4, and so do two format 2 tracks
        // of 1920 ticks, because they play in turn.
        QStringList bars;    // time signature of each measure
    } rows[] = {
        { "no tracks", smfHeader(1, 0, 480), { "0" }, { "4/4" } },
        { "an empty track", smf(480, { TrackBytes() }), { "0" }, { "4/4" } },
        { "meta events only", smf(480, { TrackBytes().meta(0, 0x03, "name").meta(0, 0x58, threeFour) }), { "0" },
          { "3/4" } },
        // the end of the track one tick into the third bar
        { "a text at the end", smf(480, { TrackBytes().meta(0, 0x58, threeFour).meta(2881, 0x01, "end") }), { "0" },
          { "3/4", "3/4", "3/4" } },
        { "a tempo track and two tracks of programs",
          smf(480, { TrackBytes().meta(0, 0x51, QByteArray("\x07\xa1\x20", 3)).meta(3840, 0x01, "end"),
                     TrackBytes().program(0, 0, 40), TrackBytes().program(0, 1, 56) }),
          { "40", "56" }, { "4/4", "4/4" } },
        { "a system exclusive message", smf(480, { TrackBytes().raw(960, QByteArray::fromHex("f0057e7f0901f7")) }),
          { "0" }, { "4/4" } },
        { "format 2 patterns one after another",
          smf(480, { TrackBytes().raw(1920, { 0xb0, 7, 100 }), TrackBytes().raw(1920, { 0xb1, 7, 100 }) }, 2),
          { "0", "0" }, { "4/4", "4/4" } },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("silent.mid", r.bytes);
        ASSERT_EQ(import(path), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        const std::unique_ptr<MasterScore> again = reread();
        QStringList programs;
        for (Part* p : again->parts()) {
            programs << QString::number(p->instrument()->channel(0)->program());
        }
        EXPECT_EQ(programs, r.parts);
        EXPECT_EQ(again->nstaves(), r.parts.size());
        QStringList bars;
        for (Measure* m = again->firstMeasure(); m; m = m->nextMeasure()) {
            bars << m->timesig().toString();
            for (int staff = 0; staff < again->nstaves(); ++staff) {
                // The first chord or rest segment of the measure, where a rest for the whole
                // measure has to stand.
                const Segment* seg = m->first(SegmentType::ChordRest);
                // staff * VOICES is the track of a staff's first voice. The check stops the test
                // before the lines below use a missing element.
                ASSERT_TRUE(seg && seg->element(staff * VOICES));
                EXPECT_EQ(seg->element(staff * VOICES)->type(), ElementType::REST);
                // A rest as long as its measure leaves no room for anything else in that voice.
                EXPECT_EQ(static_cast<ChordRest*>(seg->element(staff * VOICES))->actualTicks(), m->ticks());
            }
        }
        EXPECT_EQ(bars, r.bars);
        excludeFile(path);
    }
}

// A program change after a track's first note becomes an instrument change at
// the first note played from it on, sounding its program; the ones before the
// first note give the instrument the part starts with.
TEST_F(MidiValidFiles, ProgramChangesAfterTheFirstNoteChangeTheInstrument)
{
    // Takes the track by value, so a row can put events in front of the three notes and append
    // more to the returned track.
    const auto notes = [](TrackBytes t) { return t.note(0, 0, 60, 960).note(0, 0, 62, 960).note(0, 0, 64, 960); };
    const struct {
        const char* name;
        QByteArray bytes;
        // The tick is that of the note which first sounds the program, not that of the program
        // event: a change at 950, 10 ticks ahead of the note at 960, is expected as "960 56".
        QStringList programs;   // "TICK PROGRAM" of each instrument of the part
        // The instrument the part starts with is not a change, so this is one less than the number
        // of programs listed.
        int changes;            // instrument changes in the score
    } rows[] = {
        { "none", smf(480, { notes(TrackBytes().program(0, 0, 40)) }), { "0 40" }, 0 },
        { "two before the first note", smf(480, { notes(TrackBytes().program(0, 0, 40).program(0, 0, 41)) }),
          { "0 41" }, 0 },
        { "one between notes",
          smf(480, { TrackBytes().program(0, 0, 0).note(0, 0, 60, 960).program(0, 0, 56).note(0, 0, 62, 960) }),
          { "0 0", "960 56" }, 1 },
        // the change a little before the note, after the last one, and two changes between two notes
        { "ahead of its note",
          smf(480, { TrackBytes().program(0, 0, 0).note(0, 0, 60, 950).program(0, 0, 56).note(10, 0, 62, 960) }),
          { "0 0", "960 56" }, 1 },
        { "after the last note", smf(480, { notes(TrackBytes().program(0, 0, 40)).program(0, 0, 41) }), { "0 40" }, 0 },
        { "the last of two",
          smf(480, { TrackBytes().program(0, 0, 0).note(0, 0, 60, 960).program(0, 0, 40).program(0, 0, 73)
                         .note(0, 0, 62, 960) }),
          { "0 0", "960 73" }, 1 },
        { "to the program it has", smf(480, { TrackBytes().program(0, 0, 40).note(0, 0, 60, 960).program(0, 0, 40)
                                                  .note(0, 0, 62, 960) }),
          { "0 40" }, 0 },
        { "back and forth",
          smf(480, { TrackBytes().program(0, 0, 0).note(0, 0, 60, 960).program(0, 0, 56).note(0, 0, 62, 960)
                         .program(0, 0, 0).note(0, 0, 64, 960) }),
          { "0 0", "960 56", "1920 0" }, 2 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("programs.mid", r.bytes);
        ASSERT_EQ(import(path), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        const std::unique_ptr<MasterScore> again = reread();
        ASSERT_EQ(again->parts().size(), 1);
        const Part* part = again->parts().front();
        QStringList programs;
        for (const auto& i : part->instruments()) {
            // A key below 0 is printed as 0, which puts the starting instrument at tick 0 in the
            // list.
            programs << QString("%1 %2").arg(std::max(0, i.first)).arg(i.second->channel(0)->program());
        }
        EXPECT_EQ(programs, r.programs);
        // The changes are counted in the score itself as well, so that the part's list of
        // instruments and the elements written in the measures have to agree.
        int changes = 0;
        for (Segment* seg = again->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (const Element* e : seg->annotations()) {
                changes += e->type() == ElementType::INSTRUMENT_CHANGE ? 1 : 0;
            }
        }
        EXPECT_EQ(changes, r.changes);
        excludeFile(path);
    }
}

}  // namespace

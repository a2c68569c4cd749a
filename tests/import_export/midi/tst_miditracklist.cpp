/*
 * Builds small MIDI files byte by byte, imports them and compares the resulting score, track
 * records and kept file data with the expected values. A test writes its file with write() and
 * smf(), runs import() on the path and then reads the fixture's score and fileData(path). The
 * global midiImportOperations keeps data for a path between imports. A test therefore has to
 * exclude a path before reusing it for another file, and one test relies on that data surviving a
 * second import.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "frames/box.h"
#include "signatures/keylist.h"
#include "midi/midifile.h"
#include "midiimportfixture.h"
#include "miditracklist.h"
#include "model/part.h"
#include "model/staff.h"
#include "text/text.h"
#include "maps/timesigmap.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MidiTrackList = MidiImportFixture;

// Uses EXPECT rather than ASSERT because a gtest ASSERT returns without a value, which a function
// returning a reference cannot do. The reference points into the data kept for the path.
const MTrack& onlyTrack(const QString& path)
{
    const MidiOperations::FileData* d = MidiImportFixture::fileData(path);
    EXPECT_EQ(d->tracks.size(), 1);
    return d->tracks.first();
}

// At 480 ticks per quarter a 4/4 bar has 1920 ticks. Times in TrackBytes count from the previous
// event, so the 3/4 event comes at 1920 + 480 = 2400, inside the second bar, and is expected at
// that bar's start, 1920. In the last row a 6/8 bar has 1440 ticks, the event comes at 1440 + 1500
// = 2940, and its bar starts at 2880.
TEST_F(MidiTrackList, TimeSignaturesTakeEffectAtTheirBarStart)
{
    const struct {
        const char* name;
        TrackBytes track;
        std::vector<std::pair<int, Fraction>> sigs;   // tick, signature
    } rows[] = {
        { "none", TrackBytes().note(0, 0, 60, 480), { { 0, Fraction(4, 4) } } },
        { "mid-bar", TrackBytes().note(0, 0, 60, 1920).meta(480, 0x58, QByteArray("\x03\x02\x18\x08", 4))
                     .note(0, 0, 62, 480), { { 0, Fraction(4, 4) }, { 1920, Fraction(3, 4) } } },
        { "6/8 then mid-bar 2/4", TrackBytes().meta(0, 0x58, QByteArray("\x06\x03\x18\x08", 4))
                                  .note(0, 0, 60, 1440).meta(1500, 0x58, QByteArray("\x02\x02\x18\x08", 4))
                                  .note(0, 0, 62, 480),
          { { 0, Fraction(6, 8) }, { 2880, Fraction(2, 4) } } },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(import(write("sig.mid", smf(480, { r.track }))), ScoreFileError::NoError);
        const TimeSigMap* sigmap = score->sigmap();
        // Together with the lookups below, the equal size proves that the map holds no further
        // signature.
        ASSERT_EQ(sigmap->size(), r.sigs.size());
        for (const auto& s : r.sigs) {
            const auto it = sigmap->find(s.first);
            ASSERT_NE(it, sigmap->end()) << s.first;
            EXPECT_EQ(it->second.timesig().numerator(), s.second.numerator());
            EXPECT_EQ(it->second.timesig().denominator(), s.second.denominator());
        }
        // The rows share one file name, so the data kept for it is dropped before the next row is
        // imported.
        midiImportOperations.excludeMidiFile(dir.filePath("sig.mid"));
    }
}

TEST_F(MidiTrackList, TrackRecordsOfTheFile)
{
    // The explicit length 2 keeps the zero byte of the key data, and the first byte, 0xf9, is -7
    // as a signed number. The second note starts at tick 1 + 479 = 480, a quarter. Of the two
    // programs set at tick 0 the later one, 41, is expected.
    const QString path = write("tracks.mid", smf(480, {
        TrackBytes().meta(0, 0x03, "conductor").meta(0, 0x59, QByteArray("\xf9\x00", 2)),
        TrackBytes().program(0, 0, 40).program(0, 0, 41).note(0, 0, 60, 1).note(479, 0, 62, 480),
    }));
    // simplification would lengthen the short note on to the next chord
    midiImportOperations.addNewMidiFile(path);
    // The option has to be changed between adding the file and importing it: before that there is
    // no entry to change, afterwards the durations are already settled.
    fileData(path)->trackOpers.simplifyDurations.setDefaultValue(false, false);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const MTrack& t = onlyTrack(path);
    EXPECT_EQ(t.program, 41);
    EXPECT_EQ(t.indexOfOperation, 0);
    ASSERT_EQ(t.chords.size(), 2u);
    // a 1-tick note is lengthened to 1/128
    const auto& first = *t.chords.begin();
    EXPECT_EQ(first.first, ReducedFraction(0, 1));
    EXPECT_EQ(first.second.notes[0].offTime, ReducedFraction(1, 128));
    EXPECT_EQ(std::next(t.chords.begin())->first, ReducedFraction(1, 4));
    // the meta-only track made no staff; its key is the staff's
    EXPECT_EQ(score->nstaves(), 1);
    EXPECT_EQ(fileData(path)->trackCount, 1);
    EXPECT_EQ(score->staff(0)->keyList().key(0).key(), Key(-7));
    EXPECT_EQ(score->staff(0)->part()->midiProgram(), 41);

    // the list before analysis: tracks without notes under -1
    MidiFile mf = *midiImportOperations.midiFile(path);
    TimeSigMap sigmap;
    // Runs on a copy of the kept file and on an empty signature map, so the data of the import
    // above is not touched.
    const auto tracks = createMTrackList(&sigmap, &mf);
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks.begin()->first, -1);
    EXPECT_FALSE(tracks.begin()->second.hadInitialNotes);
    EXPECT_EQ(std::next(tracks.begin())->first, 0);
}

TEST_F(MidiTrackList, MetaEventsOfANoteTrack)
{
    const QString path = write("meta.mid", smf(480, {
        TrackBytes().meta(0, 0x10, "Fish & Chips").meta(0, 0x12, "Anon").meta(0, 0x59, QByteArray("\xf9\x00", 2))
                    .meta(0, 0x03, QByteArray("Fl\xf6te", 5)).meta(0, 0x02, "(c) nobody").note(0, 0, 72, 480),
    }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(score->metaTag("copyright"), "(c) nobody");
    Staff* staff = score->staff(0);
    ASSERT_NE(staff, nullptr);
    // The key event is on the note track itself here, unlike the test above where it comes from a
    // track without notes.
    EXPECT_EQ(int(staff->keySigEvent(Fraction(0, 1)).key()), -7);
    EXPECT_TRUE(onlyTrack(path).hasKey);
    // the raw name, undecoded; the part name decoded (not UTF-8: replaced)
    EXPECT_EQ(fileData(path)->trackOpers.staffName.value(0), QByteArray("Fl\xf6te", 5));

    // one new frame holds both title texts, and it comes back from the file
    std::unique_ptr<MasterScore> back = reread();
    for (Score* s : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
        ASSERT_NE(s->first(), nullptr);
        EXPECT_EQ(s->first()->type(), ElementType::VBOX);
        EXPECT_EQ(s->measures()->size(), 2);   // the frame and the note's measure
        const auto& texts = static_cast<Box*>(s->first())->el();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(static_cast<Text*>(texts[0])->tid(), Tid::TITLE);
        // xmlText() returns markup, so the ampersand of the file appears escaped.
        EXPECT_EQ(static_cast<Text*>(texts[0])->xmlText(), "Fish &amp; Chips");
        EXPECT_EQ(static_cast<Text*>(texts[1])->tid(), Tid::COMPOSER);
    }

    // the name the file gave is kept for the panel on the first import only
    fileData(path)->trackOpers.staffName.setValue(0, "user");
    // The path was not excluded, so this import finds the record of the first one. Taking the name
    // from the file again would bring the old bytes back.
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(fileData(path)->trackOpers.staffName.value(0), QByteArray("user"));
}

}  // namespace

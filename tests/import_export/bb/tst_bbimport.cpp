// Band-in-a-Box songs written byte by byte: what the reader finds in them
// and the lead sheet the importer makes of them.

#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "bbbytes.h"
#include "bbfile.h"
#include "bbtrack.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "import_export/corpusout.h"
#include "text/harmony.h"
#include "importbb.h"
#include "signatures/keysigevent.h"
#include "marks/layoutbreak.h"
#include "midi/midicoreevent.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/text.h"
#include "spanners/tie.h"

// inside the engine's namespace: its Event must not meet the beat tracker's
namespace Cv {
namespace {

using namespace CvTest;

// Gives each test its own folder and holds the score imported last. Tests of the reader go through
// readOk() and need no score; tests of the conversion go through importOk() and look at the score
// that results.
class BBFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
    }

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A second write under the same name replaces the file, so a test can import many variants in
    // turn. The file is closed before keepForCorpus() sees it, so that its bytes are complete on
    // disk.
    QString write(const QByteArray& bytes, const QString& name = "song.mgu")
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        CvTest::keepForCorpus(path);
        return path;
    }

    // Stops at the reader, without making a score. A failed read is reported but does not end the
    // test, and the object is returned all the same.
    std::unique_ptr<BBFile> readOk(const BBSong& song)
    {
        std::unique_ptr<BBFile> bb(new BBFile);
        EXPECT_TRUE(bb->read(write(song.encode()))) << qPrintable(Canzo::lastError);
        return bb;
    }

    // Replaces the score of the previous import, so pointers into that one are no longer valid.
    // The last error is cleared first, so a message found afterwards comes from this import.
    ScoreFileError import(const QByteArray& bytes, const QString& name = "song.mgu")
    {
        score.reset(new MasterScore);
        Canzo::lastError.clear();
        return importBB(score.get(), write(bytes, name));
    }

    // The fixture keeps ownership: the pointer is good until the next import or the end of the
    // test.
    MasterScore* importOk(const BBSong& song)
    {
        EXPECT_EQ(import(song.encode()), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        return score.get();
    }

    static QByteArray saved(MasterScore* s)
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(s->saveFile(&out, false));
        return bytes;
    }

    // Counts from 0 and gives null when the score has too few measures.
    static Measure* measure(Score* s, int n)
    {
        Measure* m = s->firstMeasure();
        for (int i = 0; m && i < n; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }

    // Lists the chords and rests of one track in score order, over all measures. Segments where
    // the track has no element are left out, so an index in the list is not a beat.
    static std::vector<ChordRest*> chordRests(Score* s, int track)
    {
        std::vector<ChordRest*> l;
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            if (Element* e = seg->element(track)) {
                l.push_back(static_cast<ChordRest*>(e));
            }
        }
        return l;
    }

    // Chord symbols hang on segments as annotations, among other kinds, hence the filter by type.
    static std::vector<Harmony*> harmonies(Score* s)
    {
        std::vector<Harmony*> l;
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (Element* e : seg->annotations()) {
                if (e->type() == ElementType::HARMONY) {
                    l.push_back(static_cast<Harmony*>(e));
                }
            }
        }
        return l;
    }

    QTemporaryDir dir;
    std::unique_ptr<MasterScore> score;
};

using BBReader = BBFixture;
using BBConversion = BBFixture;

// A 4/4 song with chords in its first measures: slot = beat.
BBSong songOfMeasures(int n)
{
    BBSong song;
    song.chords.clear();
    for (int i = 0; i < n; ++i) {
        // Slots count beats, so measure i starts at slot 4 * i: three measures put chords at slots
        // 0, 4 and 8. The default chord was cleared above, so n = 0 gives a song without chords.
        song.chords[4 * i] = { 1, 1 };
    }
    return song;
}

TEST_F(BBReader, HeaderFields)
{
    BBSong song;
    song.title = "";
    song.style = 8;
    song.key = 7;
    song.bpm = 0x1234;
    auto bb = readOk(song);
    const QByteArray bytes = song.encode();
    // With an empty title the style byte sits at index 4, after the version, the title length and
    // two zero bytes. The file counts styles from 1 and the reader from 0, so 8 is read as 7.
    EXPECT_EQ(bytes[4], char(8));
    EXPECT_EQ(bb->style(), 7);
    EXPECT_EQ(bb->key(), -6);
    // The two bytes differ (0x34, then 0x12), so a reader that swapped them or dropped one would
    // fail here.
    EXPECT_EQ(bb->bpm(), 0x1234);
    EXPECT_EQ(bb->title(), QByteArray());
    EXPECT_EQ(bb->styleName(), QByteArray("ZZJAZZ.STY"));
    // bar codes before the chord types are read and passed over
    song.barCodes = QByteArray::fromHex("fd0001") + QByteArray(1, char(0));
    song.barCodes = QByteArray(1, char(253)) + QByteArray::fromHex("0501");
    song.title = "T";
    bb = readOk(song);
    // The chord lists start right after the bar codes, so finding exactly the one default chord
    // shows that the reader got past all three bytes.
    ASSERT_EQ(bb->chords().size(), 1);
    EXPECT_EQ(bb->title(), QByteArray("T"));
}

TEST_F(BBReader, ChordProgression)
{
    BBSong song;
    // Type 1 at slot 0, three empty slots, type 2 at slot 4, then 3 * 255 + 250 = 1015 empty
    // slots, which makes 1020 in all.
    song.rawTypes = QByteArray::fromHex("01000302") + QByteArray::fromHex("00ff00ff00ff00fa");
    // roots: 19 at slot 0 (root 1 over 2), 1 at slot 4
    song.rawRoots = QByteArray::fromHex("13000301") + QByteArray::fromHex("00ff00ff00ff00fa");
    auto bb = readOk(song);
    ASSERT_EQ(bb->chords().size(), 2);
    EXPECT_EQ(bb->chords()[0].beat, 0);
    EXPECT_EQ(bb->chords()[0].type, 1);
    EXPECT_EQ(bb->chords()[0].root, 1);
    EXPECT_EQ(bb->chords()[0].bass, 2);
    EXPECT_EQ(bb->chords()[1].beat, 4);
    EXPECT_EQ(bb->chords()[1].type, 2);
    EXPECT_EQ(bb->chords()[1].root, 1);
    EXPECT_EQ(bb->chords()[1].bass, 0);
    // The last chord is on beat 4, the first beat of the second measure.
    EXPECT_EQ(bb->measures(), 2);
}

TEST_F(BBReader, Chorus)
{
    const struct {
        const char* bytes;
        // The three bytes are start, end and repeats. In the second case the end equals the start,
        // and the reader is expected to give 0, 0 and 1 in place of the file's values.
        int start, end, repeats;
    } cases[] = { { "01030a02", 3, 10, 2 }, { "050502", 0, 0, 1 }, { "020403", 2, 4, 3 } };
    for (const auto& c : cases) {
        BBSong song;
        song.chorus = QByteArray::fromHex(c.bytes);
        auto bb = readOk(song);
        EXPECT_EQ(bb->startChorus(), c.start) << c.bytes;
        EXPECT_EQ(bb->endChorus(), c.end) << c.bytes;
        EXPECT_EQ(bb->repeats(), c.repeats) << c.bytes;
    }
}

TEST_F(BBReader, NoteRecords)
{
    BBSong song = songOfMeasures(4);
    // File ticks begin at 480 and are a quarter as fine as engine ticks: tick 600 becomes (600 -
    // 480) * 4 = 480, and length 60 becomes 240. A note of length 0 takes the length of the note
    // before it.
    song.records = {
        { 300, 0x90, 61, 100, 2, 0 },    // no length yet: skipped, but the channel has a track
        { 600, 0x90, 60, 100, 1, 60 },   // on 480, 240 long
        { 700, 0xB0, 7, 100, 1, 0 },     // controller: skipped
        { 720, 0x90, 62, 100, 1, 120 },
        { 840, 0x90, 64, 100, 1, 0 },    // takes 120
        { 960, 0xE0, 0, 0, 1, 0 },       // ends the records
        { 1080, 0x90, 65, 100, 1, 120 },
    };
    auto bb = readOk(song);
    // Tracks come in the order in which their channels first appear, so channel 2 is first
    // although it ends up without notes.
    ASSERT_EQ(bb->tracks().size(), 2);
    EXPECT_EQ(bb->tracks()[0]->outChannel(), 2);
    EXPECT_TRUE(bb->tracks()[0]->events().isEmpty());
    const EventList& ev = bb->tracks()[1]->events();
    // The note at file tick 1080 is missing from the count because it stands after the record that
    // ends the list.
    ASSERT_EQ(ev.size(), 3);
    EXPECT_EQ(ev[0].ontime(), 480);
    EXPECT_EQ(ev[0].duration(), 240);
    EXPECT_EQ(ev[1].pitch(), 62);
    EXPECT_EQ(ev[2].pitch(), 64);
    EXPECT_EQ(ev[2].ontime(), 1440);
    EXPECT_EQ(ev[2].duration(), 480);
}

TEST_F(BBReader, QuantisingMovesNotesToTheRaster)
{
    // (file tick, length) -> (on-time, duration) in engine ticks after cleanup
    const struct {
        // In the first case 130 / 4 is 32 in integers, so the note runs from engine tick 128 to
        // 228 and is expected at 120 to 240. In the second the first note lasts 400 ticks and is
        // stretched to 480, where the next one starts.
        std::vector<std::pair<int, int>> notes;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        // shortest note 100 ticks: raster 120, 130 moves to 120 and ends at a raster step
        { { { 480 + 130 / 4, 100 / 4 } }, { { 120, 120 } } },
        // a gap of 40 ticks (within one raster step of 480) is closed
        { { { 480, 100 }, { 600, 120 } }, { { 0, 480 }, { 480, 480 } } },
        // a gap of two quarters is kept
        { { { 480, 120 }, { 840, 120 } }, { { 0, 480 }, { 1440, 480 } } },
    };
    for (const auto& c : cases) {
        BBSong song = songOfMeasures(2);
        for (const auto& n : c.notes) {
            song.records.push_back({ n.first, 0x90, 60, 100, 1, n.second });
        }
        auto bb = readOk(song);
        ASSERT_EQ(bb->tracks().size(), 1);
        BBTrack* t = bb->tracks()[0];
        // Called on the track itself, so the moved times can be seen without making a score.
        t->cleanup();
        std::vector<std::pair<int, int>> got;
        for (const Event& e : t->events()) {
            got.emplace_back(e.ontime(), e.duration());
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(BBReader, BrokenFilesGiveOpenErrorWithAReason)
{
    BBSong good = songOfMeasures(1);
    const struct {
        // A word that must occur in the error message, so a file refused for a different reason
        // fails the test. The two root cases differ from the default types, which have one chord
        // at slot 0: one moves the root to slot 1, the other adds a second root at slot 4.
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "version", [] { BBSong s; s.version = 0x42; return s.encode(); }() },
        { "style", [] { BBSong s; s.style = 0; return s.encode(); }() },
        { "style", [] { BBSong s; s.style = 25; return s.encode(); }() },
        { "key", [] { BBSong s; s.key = 35; return s.encode(); }() },
        { "roots", [] { BBSong s; s.rawRoots = BBSong::runLength({ { 1, 1 } }); return s.encode(); }() },
        { "roots", [] { BBSong s; s.rawRoots = BBSong::runLength({ { 0, 1 }, { 4, 1 } }); return s.encode(); }() },
        { "style name", [] { BBSong s; s.styleName = "JAZZ.MID"; return s.encode(); }() },
        { "ends", [] { BBSong s; QByteArray b = s.encode(); b[1] = char(255); return b.left(20); }() },
        { "ends", [] { BBSong s; s.records = { BBRecord() }; QByteArray b = s.encode(); b[b.size() - 2] = char(50); return b; }() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(c.bytes), ScoreFileError::OpenError) << c.what;
        EXPECT_TRUE(Canzo::lastError.contains(c.what)) << c.what << ": " << qPrintable(Canzo::lastError);
    }
    // The unaltered song must load, which ties the errors above to the bytes that were changed.
    EXPECT_EQ(import(good.encode()), ScoreFileError::NoError);
    score.reset(new MasterScore);
    EXPECT_EQ(importBB(score.get(), dir.filePath("missing.sgu")), ScoreFileError::NotFound);
}

TEST_F(BBReader, FilesCutAtEveryByteEndWithACode)
{
    BBSong song = songOfMeasures(3);
    song.chorus = QByteArray::fromHex("01010302");
    song.records = { { 480, 0x90, 60, 100, 1, 120 }, { 600, 0x90, 64, 100, 2, 240 } };
    const QByteArray whole = song.encode();
    for (int n = 0; n < whole.size(); ++n) {
        const ScoreFileError rv = import(whole.left(n));
        // Either code will do for a cut file; what counts is that the import comes back with one
        // of them at every length, from an empty file to one byte short.
        EXPECT_TRUE(rv == ScoreFileError::NoError || rv == ScoreFileError::OpenError) << n;
    }
    EXPECT_EQ(import(whole), ScoreFileError::NoError);
}

TEST_F(BBReader, HostileCounts)
{
    // a record area reaching past the end
    BBSong song;
    song.records = { BBRecord() };
    QByteArray b = song.encode();
    // The fourth byte from the end is the low byte of the record offset. The file has 62 bytes and
    // its records start at 46; 0xf0 moves the start to 240, past the end.
    b[b.size() - 4] = char(0xf0);
    EXPECT_EQ(import(b), ScoreFileError::OpenError);
    // run-length skips past the end of the file
    song = BBSong();
    song.rawTypes = QByteArray::fromHex("0100");
    // The first 15 bytes are 12 of header, one bar code and 01 00, so the file ends just where the
    // count of the skip would follow.
    EXPECT_EQ(import(song.encode().left(15)), ScoreFileError::OpenError);
    // record ticks whose engine ticks would pass 2^31
    song = songOfMeasures(1);
    // The length alone would be 4 * 0x7fffff00 engine ticks, about four times 2^31.
    song.records = { { 480, 0x90, 60, 100, 1, 0x7fffff00 } };
    EXPECT_EQ(import(song.encode()), ScoreFileError::OpenError);
    // Negative as an int; put32() writes the bit pattern 00 00 00 80 unchanged.
    song.records = { { int(0x80000000), 0x90, 60, 100, 1, 120 } };
    EXPECT_EQ(import(song.encode()), ScoreFileError::OpenError);
    EXPECT_FALSE(Canzo::lastError.isEmpty());
}

TEST_F(BBConversion, LeadSheetWithoutNotes)
{
    BBSong song = songOfMeasures(5);
    song.title = "Blue Tune";
    song.key = 3;
    // Bars 2 to 4 played three times. The file counts bars from 1, so the repeat signs are
    // expected on measures 1 and 3 of the loop below, which counts from 0.
    song.chorus = QByteArray::fromHex("020403");
    MasterScore* s = importOk(song);
    ASSERT_EQ(s->parts().size(), 1);
    int n = 0;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure(), ++n) {
        const auto crs = chordRests(s, 0);
        Segment* seg = m->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        ASSERT_TRUE(seg && seg->element(0)) << n;
        EXPECT_EQ(seg->element(0)->type(), ElementType::REST);
        // An empty bar holds a single measure rest, not rests for its beats.
        EXPECT_EQ(static_cast<Rest*>(seg->element(0))->durationType().type(), TDuration::DurationType::V_MEASURE);
        EXPECT_EQ(m->lineBreak(), n == 4) << n;
        EXPECT_EQ(m->repeatStart(), n == 1) << n;
        EXPECT_EQ(m->repeatEnd(), n == 3) << n;
        if (n == 3) {
            EXPECT_EQ(m->repeatCount(), 3);
        }
    }
    EXPECT_EQ(n, 5);
    EXPECT_EQ(harmonies(s).size(), 5u);
    EXPECT_EQ(s->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key(2));
    // The title frame comes before the first measure, so it is looked up through the list that
    // also holds frames; firstMeasure() would pass over it.
    MeasureBase* frame = s->measures()->first();
    ASSERT_EQ(frame->type(), ElementType::VBOX);
    bool title = false;
    for (Element* e : frame->el()) {
        title |= e->type() == ElementType::TEXT && static_cast<Text*>(e)->plainText() == "Blue Tune";
    }
    EXPECT_TRUE(title);
    // saved and reopened (which gives the chord symbols their channel), then
    // saved and reopened again: the same bytes
    auto reread = [this](const QByteArray& bytes) {
        QByteArray copy = bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        std::unique_ptr<MasterScore> r(new MasterScore);
        EXPECT_EQ(r->loadCvc("reread.cvcx", &in, true), ScoreFileError::NoError);
        return r;
    };
    auto once = reread(saved(s));
    const QByteArray first = saved(once.get());
    auto twice = reread(first);
    // Compared from the second save on, since the first reading adds to the score and the very
    // first save would differ.
    EXPECT_EQ(saved(twice.get()), first);
    EXPECT_EQ(harmonies(twice.get()).size(), 5u);
    EXPECT_TRUE(measure(twice.get(), 3)->repeatEnd());
    EXPECT_EQ(measure(twice.get(), 3)->repeatCount(), 3);
}

TEST_F(BBConversion, ChordSymbolsOnTheirBeats)
{
    BBSong song;
    // Slots are quarter notes, so slot 6 is at 6/4. Root byte 8 + 18 stands for root 8 over a bass
    // one semitone higher. Five chords are written and four symbols expected: the one with root
    // byte 36 gives none.
    song.chords = { { 0, { 1, 1 } }, { 2, { 1, 6 } }, { 4, { 1, 8 + 18 } }, { 6, { 200, 10 } }, { 7, { 1, 36 } } };
    MasterScore* s = importOk(song);
    const auto h = harmonies(s);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0]->tick(), Fraction(0, 1));
    EXPECT_EQ(h[0]->rootTpc(), 14);
    EXPECT_EQ(h[1]->tick(), Fraction(2, 4));
    EXPECT_EQ(h[1]->rootTpc(), 13);
    EXPECT_EQ(h[2]->tick(), Fraction(1, 1));
    EXPECT_EQ(h[2]->rootTpc(), 15);
    EXPECT_EQ(h[2]->bassTpc(), 10);
    // a type the chord list lacks gives the root alone
    EXPECT_EQ(h[3]->tick(), Fraction(6, 4));
    EXPECT_EQ(h[3]->harmonyName(), "A");
    EXPECT_NE(h[0]->harmonyName(), "");
}

TEST_F(BBConversion, MelodyTiesChordsAndRests)
{
    BBSong song = songOfMeasures(3);
    // The first note starts at 360 * 4 = 1440 engine ticks, three quarters into the bar, and lasts
    // 960, so half of it falls behind the bar line at 1920. The other two start at 840 * 4 = 3360,
    // which is 7/4.
    song.records = {
        // a half note from quarter 3 of bar 1 over the bar line
        { 480 + 360, 0x90, 67, 100, 1, 240 },
        // two notes of bar 2 together
        { 480 + 480 + 360, 0x90, 60, 100, 1, 120 },
        { 480 + 480 + 360, 0x90, 64, 100, 1, 120 },
    };
    MasterScore* s = importOk(song);
    const auto crs = chordRests(s, 0);
    ASSERT_GE(crs.size(), 4u);
    // a rest for three quarters, then the tied quarters
    EXPECT_EQ(crs[0]->type(), ElementType::REST);
    EXPECT_EQ(crs[0]->ticks(), Fraction(3, 4));
    ASSERT_EQ(crs[1]->type(), ElementType::CHORD);
    ASSERT_EQ(crs[2]->type(), ElementType::CHORD);
    EXPECT_EQ(crs[1]->tick(), Fraction(3, 4));
    EXPECT_EQ(crs[1]->ticks(), Fraction(1, 4));
    EXPECT_EQ(crs[2]->tick(), Fraction(1, 1));
    EXPECT_EQ(crs[2]->ticks(), Fraction(1, 4));
    Note* a = static_cast<Chord*>(crs[1])->notes()[0];
    Note* b = static_cast<Chord*>(crs[2])->notes()[0];
    // The note cut at the bar line must be one tie shared by both halves, so it is checked from
    // either end.
    ASSERT_TRUE(a->tieFor());
    EXPECT_EQ(a->tieFor()->endNote(), b);
    EXPECT_EQ(b->tieBack(), a->tieFor());
    // the chord of two notes in bar 2
    ChordRest* chord = nullptr;
    // Found by its tick and not by index, which leaves open how many rests fill the gap before it.
    for (ChordRest* cr : crs) {
        if (cr->tick() == Fraction(7, 4) && cr->type() == ElementType::CHORD) {
            chord = cr;
        }
    }
    ASSERT_TRUE(chord);
    EXPECT_EQ(static_cast<Chord*>(chord)->notes().size(), 2u);
}

TEST_F(BBConversion, NotesCloseTogetherFormChords)
{
    // notes ending together, starting some engine ticks apart
    const struct {
        int apart;
        size_t chords;
    } cases[] = { { 2, 1 }, { 5, 2 } };
    for (const auto& c : cases) {
        BBSong song = songOfMeasures(1);
        auto bb = readOk(song);
        // A song without records has no tracks, so the test builds its own and can place events at
        // exact engine ticks.
        ASSERT_TRUE(bb->tracks().isEmpty());
        BBTrack t(bb.get());
        for (int on : { 0, c.apart }) {
            Event e(ME_NOTE);
            e.setDataA(static_cast<unsigned char>(60 + on));
            e.setOntime(on);
            // Both notes end at 480 whatever their start, so the distance between the starts is
            // the one thing that decides.
            e.setDuration(480 - on);
            t.events().append(e);
        }
        t.findChords();
        // Notes that form a chord are merged into one event: starts 2 ticks apart leave one event,
        // 5 ticks apart leave two.
        EXPECT_EQ(size_t(t.events().size()), c.chords) << c.apart;
    }
}

TEST_F(BBConversion, EventsOutOfOrderEndTheImport)
{
    BBSong song = songOfMeasures(1);
    auto bb = readOk(song);
    MasterScore s;
    BBTrack t(bb.get());
    // The later note is appended first, so the conversion meets an on-time that lies behind the
    // tick it has reached.
    for (int on : { 480, 0 }) {
        Event e(ME_NOTE);
        e.setDataA(60);
        e.setOntime(on);
        e.setDuration(240);
        t.events().append(e);
    }
    // convertTrack() is called without importBB(), so the test itself must supply a part, its
    // staff and a measure of four quarters to write into.
    Part* part = new Part(&s);
    Staff* staff = new Staff(&s);
    staff->setPart(part);
    part->insertStaff(staff, 0);
    s.staves().push_back(staff);
    s.appendPart(part);
    Measure* m = new Measure(&s);
    m->setTicks(Fraction(1, 1));
    m->setTimesig(Fraction(1, 1));
    s.measures()->add(m);
    Canzo::lastError.clear();
    EXPECT_FALSE(bb->convertTrack(&s, &t, 0));
    // The message names the on-time of the second event and the tick reached by then.
    EXPECT_EQ(Canzo::lastError, "bad restlen ontime 0 - ctick 480");
}

}  // namespace
}  // namespace Cv

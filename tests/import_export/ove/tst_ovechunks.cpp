// The song-level chunks and the records of the bar group, read from files
// written record by record: tracks, lines and staves, titles, lyrics,
// measures, conductor and bar-data elements.

#include <gtest/gtest.h>

#include "ovebarsparse.h"
#include "ovefilewriter.h"
#include "oveloadfixture.h"
#include "ovesamplesong.h"

namespace tst_ovechunks {

using namespace OVE;
using CvTest::OveBytes;
using CvTest::OveFileWriter;
using CvTest::OveLoad;
using CvTest::oveRecord;
using CvTest::OveStaffRecord;
using CvTest::OveTrackRecord;

// A file of trackCount tracks whose bars have the given conductor and
// bar-data chunks (the bar data track by track).
QByteArray songWithBars(int version, int trackCount, const QList<QByteArray>& conds, const QList<QByteArray>& bdats,
                        const QList<QByteArray>& measures = {})
{
    // The counts in the arguments have to agree: bdats needs trackCount × conds.size() chunks,
    // with the bars of track 0 first, then those of track 1. Two tracks of three bars need six,
    // and chunk 4 is then bar 1 of track 1, since 4 = 1 × 3 + 1.
    OveFileWriter w(version);
    QList<OveTrackRecord> tracks;
    for (int i = 0; i < trackCount; ++i) {
        tracks << OveTrackRecord();
    }
    QList<OveStaffRecord> staves;
    for (int i = 0; i < trackCount; ++i) {
        staves << OveStaffRecord();
    }
    // There is one staff per track, all in a single line, so the staves of that line and the
    // tracks correspond one to one.
    w.header().tracks(tracks).pages().lines({ staves });
    QList<QByteArray> meas = measures;
    // Bars for which the caller gave no measure record get the default one, so that every
    // conductor chunk has its measure. Tests that don't care about tempo, barlines or length can
    // leave the list out.
    while (meas.size() < conds.size()) {
        meas << OveFileWriter::measureRecord();
    }
    return w.bars(meas, conds, bdats).end().bytes();
}

// One bar of 4/4 on one track holding records.
QByteArray oneBar(int version, const QList<QByteArray>& records)
{
    // One track times one bar makes one conductor chunk and one bar-data chunk. A failing record
    // in this song is therefore reported with index 0.
    return songWithBars(version, 1, { OveFileWriter::condChunk(4, 4) }, { OveFileWriter::bdatChunk(records) });
}

// A chord record: the first word, the stem byte, one record per pitch
// (its length field too), articulation records after them.
QByteArray chordRecord(const OveFileWriter& w, int first, int stem, const QList<QPair<int, int>>& pitchLengths,
                       const QByteArray& articulations = {}, int sizeFix = 7)
{
    // The pitch count must equal the number of 16-byte pitch records that follow it. sizeFix is
    // added to the body's size to form the size the record declares, so a test can make the
    // declared size differ from the bytes really written.
    OveBytes b;
    b.u16(first).u8(0x01).raw(w.common(0, 0)).u8(0).u8(0).u8(0x01).u8(3).u8(stem).zeros(2).u8(pitchLengths.size());
    for (const auto& p : pitchLengths) {
        b.u8(0).u8(0).u8(0).u8(0).zeros(1).u8(0).zeros(1).u8(p.first).u8(80).u8(64).zeros(2).u16(p.second).u16(0);
    }
    b.raw(articulations);
    return oveRecord(0x90, b.bytes(), sizeFix);
}

// Gives the data of bar 0 on the first staff. The callers check first that the load succeeded and
// keep load in scope for as long as they use the result.
MeasureData* firstData(const OveLoad& load)
{
    return load.song->getMeasureData(0, 0);
}

// Cutting the TRAK chunk to 100 bytes leaves both names in place and drops the fields behind them.
// The load has to succeed all the same: what was read is kept, and the voices and the drum kit
// stay empty.
TEST(OveChunks, ShortTrackKeepsWhatWasRead)
{
    OveTrackRecord record;
    record.name = "Cello";
    record.briefName = "Vc.";
    OveFileWriter w(4);
    w.header().name("TRKL").count(1).chunk("TRAK", record.bytes().left(100)).end();
    OveLoad load;
    ASSERT_TRUE(load.load(w.bytes()));
    ASSERT_EQ(load.song->getTrackCount(), 1);
    const Track* track = load.song->getTracks().first();
    EXPECT_EQ(track->getName(), "Cello");
    EXPECT_EQ(track->getBriefName(), "Vc.");
    // The test sets no patch, so 73 is a default value and not something taken from the names
    // above.
    EXPECT_EQ(track->getPatch(), 73u);
    EXPECT_TRUE(track->getVoices().isEmpty());
    EXPECT_TRUE(track->getDrumKit().isEmpty());
}

// The number of staves per line is the number of STAF chunks divided by the number of LINE chunks,
// not the count that each LINE declares. The files differ in the declared counts to show this.
TEST(OveChunks, StavesAreSharedEvenlyAmongLines)
{
    const auto lineGroup = [](const OveFileWriter& base, const QList<int>& declared, int staffChunks) {
        // Working on a copy leaves base with just its header, so each call starts from the same
        // bytes.
        OveFileWriter w = base;
        w.name("LINL").count(declared.size());
        int written = 0;
        for (int i = 0; i < declared.size(); ++i) {
            w.chunk("LINE", OveFileWriter::lineRecord(declared.at(i)));
            for (int k = 0; k < declared.at(i) && written < staffChunks; ++k, ++written) {
                OveStaffRecord s;
                // The clef holds the running number of the staff in the file, which later tells
                // which staves ended up in which line.
                s.clef = written;
                w.chunk("STAF", w.staffRecord(s));
            }
        }
        return w.end().bytes();
    };
    OveFileWriter base(4);
    base.header();

    // The declared 2 + 3 matches the five STAF chunks, yet the load fails with one error, because
    // five staves can't be split evenly between two lines.
    OveLoad uneven;
    EXPECT_FALSE(uneven.load(lineGroup(base, { 2, 3 }, 5)));
    EXPECT_EQ(uneven.errors, 1);

    OveLoad even;
    ASSERT_TRUE(even.load(lineGroup(base, { 1, 3 }, 4)));
    ASSERT_EQ(even.song->getLineCount(), 2);
    EXPECT_EQ(even.song->getLine(0)->getStaffCount(), 2);
    EXPECT_EQ(even.song->getLine(1)->getStaffCount(), 2);
    EXPECT_EQ(even.song->getLine(0)->getStaff(1)->getClefType(), ClefType::Bass);
    EXPECT_EQ(even.song->getLine(1)->getStaff(0)->getClefType(), ClefType::Alto);

    OveFileWriter v3(3);
    v3.header();
    OveStaffRecord bracket;
    bracket.groupType = 2;
    bracket.groupStaffCount = 1;
    // The key byte is converted, not passed on: 10 has to come out as key type 3.
    bracket.key = 10;
    v3.lines({ { bracket, OveStaffRecord() } }).end();
    OveLoad three;
    ASSERT_TRUE(three.load(v3.bytes()));
    const Staff* staff = three.song->getLine(0)->getStaff(0);
    EXPECT_EQ(staff->getGroupType(), GroupType::Bracket);
    EXPECT_EQ(staff->getGroupStaffCount(), 1);
    EXPECT_EQ(staff->getKeyType(), 3);
}

TEST(OveChunks, TitlesAddTheirNonEmptyItems)
{
    OveFileWriter w(4);
    // Two of the four items count as empty: the one of length zero and the one made up of three
    // NUL bytes. The remaining two keep their order.
    w.header().title(0x00000001, { "First", "", "Third", QByteArray(3, '\0') });
    // a footer of no text
    w.chunk("TITL", OveBytes().u32(0x00050002).zeros(10).u16(0).zeros(6).bytes());
    // With 0 or 2 in the low half, the chunk holds a single text after its own 16-bit length, here
    // 4 for "Head". The chunks written by title() have 1 there and take a list of items.
    w.chunk("TITL", OveBytes().u32(0x00040000).zeros(10).u16(4).raw("Head").zeros(6).bytes());
    w.title(0x00030001, { "(c) 2026" }).end();
    OveLoad load;
    ASSERT_TRUE(load.load(w.bytes()));
    EXPECT_EQ(load.song->getTitles(), QList<QString>({ "First", "Third" }));
    EXPECT_TRUE(load.song->getFooters().isEmpty());
    EXPECT_EQ(load.song->getHeaders(), QList<QString>({ "Head" }));
    EXPECT_EQ(load.song->getCopyrights(), QList<QString>({ "(c) 2026" }));
}

// The bar holds three chords, each with a lyric record at the same tick and offset but without a
// word. The words come from a LYRC chunk behind the bars and are dealt out to these records in
// order.
TEST(OveChunks, LyricWordsGoToTheMatchingSyllables)
{
    OveFileWriter w(4);
    QList<QByteArray> records;
    for (int i = 0; i < 3; ++i) {
        OveBytes chord;
        // The chord has no pitches, its count being 0. What matters for the lyrics is its
        // position: ticks 0, 480 and 960, offsets 0, 256 and 512.
        chord.u16(0).u8(0).raw(w.common(i * 480, i * 256)).u8(0).u8(0).u8(0).u8(3).u8(0x85).zeros(2).u8(0);
        records << oveRecord(0x90, chord.bytes());
        OveBytes lyric;
        lyric.zeros(3).raw(w.common(i * 480, i * 256)).zeros(2).u16(0).u16(0).zeros(7).u8(0).zeros(6);
        records << oveRecord(0x18, lyric.bytes());
    }
    const auto lyricChunk = [](const QByteArray& text, int measure) {
        OveBytes b;
        b.zeros(4).u16(1).u16(0).zeros(2).u8(0).u8(0).u8(0).zeros(1).u16(measure).u16(0).u16(text.size()).zeros(6)
            .zeros(32).raw(text).zeros(4).u16(0).zeros(1).u8(12).u8(0).zeros(1);
        return b.bytes();
    };
    const QByteArray bars = songWithBars(4, 1, { OveFileWriter::condChunk(4, 4) }, { OveFileWriter::bdatChunk(records) });
    // The last 8 bytes are what end() wrote. They are cut off so that the LYRC chunk can follow
    // the bars, and the second writer, which writes no header, closes the file again.
    const QByteArray body = bars.left(bars.size() - 8);

    // The text has two spaces after "la". A run of spaces must count as one separator, or an empty
    // word would use up the second syllable and push "le" to the third.
    OveLoad load;
    ASSERT_TRUE(load.load(body + OveFileWriter(4).chunk("LYRC", lyricChunk("la  le li", 0)).end().bytes()));
    QStringList words;
    for (MusicData* d : firstData(load)->getMusicDatas(MusicDataType::Lyric)) {
        words << static_cast<Lyric*>(d)->getLyric();
    }
    EXPECT_EQ(words, QStringList({ "la", "le", "li" }));

    // The same words now start at measure 1, but the song has just measure 0. The load still
    // succeeds and no syllable receives a word.
    OveLoad late;
    ASSERT_TRUE(late.load(body + OveFileWriter(4).chunk("LYRC", lyricChunk("la le li", 1)).end().bytes()));
    for (MusicData* d : firstData(late)->getMusicDatas(MusicDataType::Lyric)) {
        EXPECT_TRUE(static_cast<Lyric*>(d)->getLyric().isEmpty());
    }
}

TEST(OveChunks, MeasureTempoAndLength)
{
    for (int version : { 3, 4 }) {
        OveLoad load;
        // Version 4 stores the tempo in hundredths, version 3 in whole beats: 12000 / 100 and 120
        // both have to give 120.0.
        const int tempo = version == 4 ? 12000 : 120;
        ASSERT_TRUE(load.load(songWithBars(version, 1, { OveFileWriter::condChunk(3, 8) },
                                           { OveFileWriter::bdatChunk() },
                                           { OveFileWriter::measureRecord(0, 3, tempo, 768) })));
        // Tempo, length and right barline come from the measure record, the 3/8 from the conductor
        // chunk. Both have to reach the same Measure.
        const Measure* m = load.song->getMeasure(0);
        EXPECT_DOUBLE_EQ(m->getTypeTempo(), 120.0) << version;
        EXPECT_EQ(m->getLength(), 768);
        EXPECT_EQ(m->getRightBarline(), BarLineType::RepeatRight);
        EXPECT_EQ(m->getTime()->getNumerator(), 3);
        EXPECT_EQ(m->getTime()->getDenominator(), 8);
    }
}

TEST(OveChunks, ConductorRecords)
{
    // Writes 11 bytes and then 8 for each beat: position, length, two zero bytes and tick. The
    // number of beats declared is separate from the number written, so that the two can disagree.
    const auto timeParams = [](int beats, int declared) {
        OveBytes b;
        b.zeros(10).u8(declared);
        for (int i = 0; i < beats; ++i) {
            b.u16(i * 256).u16(256).zeros(2).u16(i * 480);
        }
        return oveRecord(0x09, b.bytes());
    };
    // The word 0xFFF0 is a signed vertical offset and reads as -16. The code byte at the end
    // decides what kind of object the record becomes.
    const auto decorator = [](int code) {
        OveBytes b;
        b.zeros(3).u16(0).u16(0).u8(0).u8(0).zeros(2).u16(0xFFF0).zeros(2).u8(code);
        return oveRecord(0x16, b.bytes());
    };
    const QString cond0 = "failed in parse COND 0\n";
    // Two beats take 11 + 2 × 8 = 27 bytes, which agrees with a declared count of 2. With 1
    // declared, 19 bytes are accounted for and 8 are left over, so the chunk is refused. A zero in
    // either half of the time signature is refused as well.
    const struct {
        const char* what;
        QByteArray cond;
        bool loads;
    } cases[] = {
        { "two beats of 27", OveFileWriter::condChunk(4, 4, { timeParams(2, 2) }), true },
        { "one beat declared, two there", OveFileWriter::condChunk(4, 4, { timeParams(2, 1) }), false },
        { "numerator 0", OveFileWriter::condChunk(0, 4), false },
        { "denominator 0", OveFileWriter::condChunk(4, 0), false },
        { "decorators", OveFileWriter::condChunk(4, 4, { decorator(141), decorator(142), decorator(0), decorator(199) }),
          true },
        { "unknown code", OveFileWriter::condChunk(4, 4, { oveRecord(0x33, QByteArray(4, '\0')) }), false },
    };
    for (const auto& c : cases) {
        OveLoad load;
        EXPECT_EQ(load.load(songWithBars(4, 1, { c.cond }, { OveFileWriter::bdatChunk() })), c.loads) << c.what;
        // A refused conductor chunk has to give exactly one reason, and a file that loads gives
        // none.
        EXPECT_EQ(load.reasons(), c.loads ? QStringList() : QStringList({ cond0 })) << c.what;
    }

    OveLoad beats;
    ASSERT_TRUE(beats.load(songWithBars(4, 1, { OveFileWriter::condChunk(4, 4, { timeParams(2, 2) }) },
                                        { OveFileWriter::bdatChunk() })));
    // The units are the sum of the beat lengths, 256 + 256 = 512, so the beats of the record take
    // precedence over the 4/4 of the chunk.
    EXPECT_EQ(beats.song->getMeasure(0)->getTime()->getUnits(), 512);

    OveLoad marks;
    ASSERT_TRUE(marks.load(songWithBars(
        4, 1, { OveFileWriter::condChunk(4, 4, { decorator(141), decorator(142), decorator(0), decorator(199) }) },
        { OveFileWriter::bdatChunk() })));
    // Codes 141 and 142 turn into measure repeats, single and not single, which are found among
    // the cross-measure elements. Codes 0 and 199 stay decorators, so the four records are split
    // two and two.
    const QList<MusicData*> repeats =
        firstData(marks)->getCrossMeasureElements(MusicDataType::MeasureRepeat, MeasureData::PairType::Start);
    ASSERT_EQ(repeats.size(), 2);
    EXPECT_TRUE(static_cast<MeasureRepeat*>(repeats.at(0))->getSingleRepeat());
    EXPECT_FALSE(static_cast<MeasureRepeat*>(repeats.at(1))->getSingleRepeat());
    EXPECT_EQ(repeats.at(1)->getYOffset(), -16);
    const QList<MusicData*> decorators = firstData(marks)->getMusicDatas(MusicDataType::Decorator);
    ASSERT_EQ(decorators.size(), 2);
    EXPECT_EQ(static_cast<Decorator*>(decorators.at(0))->getDecoratorType(), Decorator::Type::Other);
    EXPECT_EQ(static_cast<Decorator*>(decorators.at(1))->getArticulationType(), ArticulationType::Staccato);
}

TEST(OveChunks, BarDataFramingAndProgress)
{
    // Code 0x20 is not a known bar-data record and fails the chunk, whereas 0x21, used below, is
    // stepped over by its size.
    OveLoad unknown;
    EXPECT_FALSE(unknown.load(oneBar(4, { oveRecord(0x20, QByteArray(4, '\0')) })));
    EXPECT_EQ(unknown.reasons(), QStringList({ "failed in parse BDAT 0\n" }));

    QList<QByteArray> conds;
    QList<QByteArray> bdats;
    for (int i = 0; i < 3; ++i) {
        conds << OveFileWriter::condChunk(4, 4);
    }
    for (int i = 0; i < 6; ++i) {
        // chunk 4 holds one skipped record, the others none
        bdats << OveFileWriter::bdatChunk(i == 4 ? QList<QByteArray>({ oveRecord(0x21, QByteArray(5, 'x')) })
                                                 : QList<QByteArray>());
    }
    OveLoad load;
    ASSERT_TRUE(load.load(songWithBars(4, 2, conds, bdats)));
    // An ASSERT is needed here because the next check indexes the list, and at(4) on a shorter one
    // would stop the whole test program.
    ASSERT_EQ(load.positions.size(), 6);
    // The position reads as bar 1 of 3, then track 1 of 2, both counted from zero.
    EXPECT_EQ(load.positions.at(4), QList<int>({ 1, 3, 1, 2 }));

    // the same chunk whose record claims more bytes than there are
    bdats[4] = OveFileWriter::bdatChunk({ oveRecord(0x21, QByteArray(5, 'x')).left(6) });
    OveLoad cut;
    EXPECT_FALSE(cut.load(songWithBars(4, 2, conds, bdats)));
    // The number in the message is the running index over the chunks of all tracks, not the bar
    // number, which would be 1 here.
    EXPECT_EQ(cut.reasons(), QStringList({ "failed in parse BDAT 4\n" }));
}

TEST(OveChunks, NoteContainers)
{
    const OveFileWriter w(4);
    // The four records differ in their first word alone, so that word decides between grace, cue
    // and ordinary notes.
    const struct {
        int first;
        bool grace;
        bool cue;
    } kinds[] = { { 0x3C00, true, false }, { 0x4B40, false, true }, { 0x3240, false, true }, { 0x1234, false, false } };
    for (const auto& k : kinds) {
        OveLoad load;
        ASSERT_TRUE(load.load(oneBar(4, { chordRecord(w, k.first, 0x85, { { 60, 480 } }) })));
        const NoteContainer* c = firstData(load)->getNoteContainers().first();
        EXPECT_EQ(c->getIsGrace(), k.grace) << k.first;
        EXPECT_EQ(c->getIsCue(), k.cue) << k.first;
    }

    // The top bit of the stem byte means up. The other seven bits are a signed number to which 7
    // is added: 0x85 gives 5 + 7 = 12, 0x7E gives -2 + 7 = 5, and 0x40 gives -64 + 7 = -57.
    const struct {
        int stem;
        bool up;
        int length;
        bool shown;
    } stems[] = { { 0x85, true, 12, true }, { 0x7E, false, 5, true }, { 0x40, false, -57, false } };
    for (const auto& s : stems) {
        OveLoad load;
        ASSERT_TRUE(load.load(oneBar(4, { chordRecord(w, 0, s.stem, { { 60, 480 }, { 64, 240 } }) })));
        const NoteContainer* c = firstData(load)->getNoteContainers().first();
        EXPECT_EQ(c->getStemUp(), s.up) << s.stem;
        EXPECT_EQ(c->getStemLength(), s.length) << s.stem;
        EXPECT_EQ(c->getShowStem(), s.shown) << s.stem;
        // The pitches are 480 and 240 long, and the container reports 240 rather than the length
        // of its first note.
        EXPECT_EQ(c->getLength(), 240);
        ASSERT_EQ(c->getNotesRests().size(), 2);
        EXPECT_EQ(c->getNotesRests().at(1)->getNote(), 64u);
        EXPECT_EQ(c->getVoice(), 0u);
        EXPECT_EQ(c->getNoteType(), NoteType::Quarter);
        EXPECT_EQ(c->getDot(), 1);
    }

    // a trill reads 54 bytes whatever its size says, an accent 40 and skips the rest
    OveBytes trill;
    // This record claims 60 bytes but has 54. If the reader moved on by the claimed size, it would
    // start the accent 6 bytes too late.
    trill.u16(60).u8(0).u8(1).u16(0).u16(0).u8(0x02).zeros(8).u8(0).zeros(14).u16(0).u16(0).zeros(1).u8(80).u16(0)
        .zeros(8).u8(30).u8(0x21).zeros(1).u8(1).zeros(1).u8(2);
    OveBytes accent;
    accent.u16(48).u8(15).u8(0).u16(0).u16(0).u8(0).zeros(8).u8(0).zeros(14).u16(0).u16(0).zeros(1).u8(0).u16(0)
        .zeros(8);
    const QByteArray articulations = trill.bytes() + accent.bytes();
    // The fix takes the 54 + 48 articulation bytes out of the size and puts 61 in. That is one
    // more than the 60 the trill claims, so a second articulation is still due, but less than 60 +
    // 48 = 108, so no third one is looked for.
    OveLoad load;
    // the length argument reaches into the second record, not past it
    ASSERT_TRUE(load.load(oneBar(4, { chordRecord(w, 0, 0x85, { { 60, 480 } }, articulations, 7 - 54 - 48 + 60 + 1),
                                      chordRecord(w, 0, 0x85, { { 67, 480 } }) })));
    const QList<NoteContainer*> containers = firstData(load)->getNoteContainers();
    ASSERT_EQ(containers.size(), 2);
    const QList<Articulation*> arts = containers.first()->getArticulations();
    ASSERT_EQ(arts.size(), 2);
    EXPECT_EQ(arts.at(0)->getArtType(), ArticulationType::Trill);
    EXPECT_EQ(arts.at(0)->getTrillNoteLength(), 30);
    EXPECT_EQ(arts.at(0)->getTrillRate(), NoteType::ThirtySecond);
    EXPECT_TRUE(arts.at(0)->getAuxiliaryFirst());
    EXPECT_EQ(arts.at(0)->getTrillInterval(), 2);
    EXPECT_TRUE(arts.at(0)->getChangeLength());
    EXPECT_EQ(arts.at(0)->getLengthPercentage(), 80);
    EXPECT_EQ(arts.at(1)->getArtType(), ArticulationType::Accent);
    // Finding pitch 67 shows that reading went on at the right byte after the two articulations,
    // in spite of the sizes that don't match.
    EXPECT_EQ(containers.at(1)->getNotesRests().first()->getNote(), 67u);
}

TEST(OveChunks, RestsReadArticulationsOnlyWhenTheLengthReachesThem)
{
    const OveFileWriter w(4);
    // Subtracting b.size() cancels the real size of the body, so the record declares 7 +
    // lengthArgument whatever it holds. The line -3 is stored as one signed byte.
    const auto rest = [&w](int lengthArgument, const QByteArray& articulation) {
        OveBytes b;
        b.u16(0).u8(0x02).raw(w.common(0, 0)).u8(0).u8(0).u8(0).u8(2).u8(static_cast<unsigned char>(-3)).zeros(1);
        b.raw(articulation);
        return oveRecord(0x80, b.bytes(), 7 + lengthArgument - b.size());
    };
    OveBytes fermata;
    fermata.u16(40).u8(38).u8(1).u16(0).u16(0).u8(0).zeros(8).u8(0).zeros(14).u16(0).u16(0).zeros(1).u8(0).u16(0);
    OveLoad none;
    ASSERT_TRUE(none.load(oneBar(4, { rest(15, {}) })));
    const NoteContainer* c = firstData(none)->getNoteContainers().first();
    EXPECT_TRUE(c->getIsRest());
    EXPECT_EQ(c->getNotesRests().first()->getLine(), -3);
    EXPECT_TRUE(c->getArticulations().isEmpty());
    EXPECT_EQ(c->getVoice(), 0u);   // voice 2 alone in its bar becomes 0

    // One step further, from 15 to 16, is enough to make the reader take an articulation. It then
    // reads the whole 40-byte fermata, although the declared length covers just its first byte.
    OveLoad one;
    ASSERT_TRUE(one.load(oneBar(4, { rest(16, fermata.bytes()) })));
    ASSERT_EQ(firstData(one)->getNoteContainers().first()->getArticulations().size(), 1);
}

TEST(OveChunks, LineAndMarkRecords)
{
    const OveFileWriter w(4);
    // A length argument above 69 announces ten more bytes, which hold the handle offset 33 and
    // make this a half pedal. At 69 the record ends before them and the pedal is a full one.
    const auto pedal = [&w](int lengthArgument) {
        OveBytes b;
        b.zeros(1).u8(0).zeros(1).raw(w.common(0, 0)).zeros(2).u16(0).u16(0).u16(1).u16(100).zeros(8).zeros(42);
        if (lengthArgument > 69) {
            b.zeros(2).u16(33).zeros(6);
        }
        return oveRecord(0x23, b.bytes(), 7 + lengthArgument - b.size());
    };
    const auto octave = [&w](int nibble) {
        OveBytes b;
        b.zeros(3).raw(w.common(0, 100)).u8(nibble).zeros(1).u16(0).zeros(4).u16(200).u16(960);
        return oveRecord(0x19, b.bytes());
    };
    const auto harmony = [&w](int code) {
        OveBytes b;
        b.zeros(3).raw(w.common(0, 0)).u8(0x88).zeros(1).u16(0).u16(code).u8(2).u8(4).u16(0).u16(0).zeros(4);
        return oveRecord(0x11, b.bytes());
    };
    const auto wedge = [&w](int flags) {
        OveBytes b;
        b.zeros(3).raw(w.common(0, 0)).u8(flags).zeros(1).u16(0).zeros(2).u16(24).u16(1).u16(256);
        return oveRecord(0x13, b.bytes(), 7 + 21 - b.size());
    };
    // All the records share one bar, so each check below has to pick its own type and also shows
    // that the records before it were read to the right byte.
    OveLoad load;
    ASSERT_TRUE(load.load(oneBar(4, { pedal(70), pedal(69), octave(13), octave(6), harmony(0x091), harmony(0x491),
                                      harmony(0x889), harmony(0x001), wedge(0x48), wedge(0x40) })));
    const MeasureData* data = firstData(load);

    const QList<MusicData*> pedals = data->getCrossMeasureElements(MusicDataType::Pedal, MeasureData::PairType::Start);
    ASSERT_EQ(pedals.size(), 2);
    EXPECT_TRUE(static_cast<Pedal*>(pedals.at(0))->getHalf());
    EXPECT_EQ(static_cast<Pedal*>(pedals.at(0))->getPedalHandle()->getXOffset(), 33);
    EXPECT_FALSE(static_cast<Pedal*>(pedals.at(1))->getHalf());
    // The stop position is stored relative to the start: one bar on, at offset 100.
    EXPECT_EQ(pedals.at(1)->stop()->getMeasure(), 1);

    const QList<MusicData*> shifts =
        data->getCrossMeasureElements(MusicDataType::OctaveShift, MeasureData::PairType::Start);
    ASSERT_EQ(shifts.size(), 2);
    EXPECT_EQ(static_cast<OctaveShift*>(shifts.at(0))->getOctaveShiftType(), OctaveShiftType::Down8);
    EXPECT_EQ(static_cast<OctaveShift*>(shifts.at(1))->getOctaveShiftType(), OctaveShiftType::Up15);
    // Nibble 13 is both start and stop and yields two end points, at offset 100 and at 100 + 200 =
    // 300. Nibble 6 is a stop alone and adds one more at 300. As integers, Start is 0 and Stop is
    // 2.
    QList<int> positions;
    QList<int> offsets;
    for (MusicData* d : data->getMusicDatas(MusicDataType::OctaveShiftEndPoint)) {
        positions << static_cast<int>(static_cast<OctaveShiftEndPoint*>(d)->getOctaveShiftPosition());
        offsets << d->start()->getOffset();
    }
    EXPECT_EQ(positions, QList<int>({ 0, 2, 2 }));
    EXPECT_EQ(offsets, QList<int>({ 100, 300, 300 }));

    // Each set bit of the code is a semitone above the root. 0x491 has bits 0, 4, 7 and 10, a
    // dominant seventh, and 0x889 has 0, 3, 7 and 11, a minor chord with a major seventh. The
    // plain major triad 0x091 has an empty suffix.
    QStringList suffixes;
    for (MusicData* d : data->getMusicDatas(MusicDataType::Harmony)) {
        suffixes << static_cast<Harmony*>(d)->getHarmonyType();
        EXPECT_EQ(static_cast<Harmony*>(d)->getBass(), 4);
        EXPECT_EQ(static_cast<Harmony*>(d)->getAlterRoot(), 1);
    }
    EXPECT_EQ(suffixes, QStringList({ "", "7", QString("min(") + QChar(0x266E) + "7)", "" }));

    // Bit 0x40 means decrescendo, but where 0x08 is set too, as in 0x48, the result is a double
    // line.
    const QList<MusicData*> wedges = data->getCrossMeasureElements(MusicDataType::Wedge, MeasureData::PairType::Start);
    ASSERT_EQ(wedges.size(), 2);
    EXPECT_EQ(static_cast<Wedge*>(wedges.at(0))->getWedgeType(), WedgeType::DoubleLine);
    EXPECT_EQ(static_cast<Wedge*>(wedges.at(1))->getWedgeType(), WedgeType::DecresLine);
    EXPECT_EQ(wedges.at(1)->stop()->getOffset(), 256);

    // the text forms of version 3
    const OveFileWriter w3(3);
    const auto textWedge = [&w3](int flags) {
        OveBytes b;
        b.zeros(3).raw(w3.common(0, 0)).u8(flags).zeros(1).u16(0).zeros(4).u16(0).u16(0).zeros(8);
        return oveRecord(0x13, b.bytes());
    };
    // In version 3, flag 0x20 makes the wedge record a word instead of a wedge, so the results are
    // found among the expressions. Adding 0x40 turns "cresc" into "decresc".
    OveLoad three;
    ASSERT_TRUE(three.load(oneBar(3, { textWedge(0x20), textWedge(0x60) })));
    QStringList texts;
    for (MusicData* d : firstData(three)->getMusicDatas(MusicDataType::Expressions)) {
        texts << static_cast<Expressions*>(d)->getText();
    }
    EXPECT_EQ(texts, QStringList({ "cresc", "decresc" }));
}

TEST(OveChunks, OctaveNibblesAndChordCodes)
{
    // The low two bits choose the type: 0 Up8, 1 Down8, 2 Up15, 3 Down15. Of the upper two, 8
    // means start and 4 means stop, and with neither the shift continues. So 13 = 8 + 4 + 1 is a
    // Down8 that starts and stops. 16 lies outside a nibble and gives no position.
    const struct {
        unsigned nibble;
        OctaveShiftType type;
        QList<OctaveShiftPosition> positions;
    } cases[] = {
        { 13, OctaveShiftType::Down8, { OctaveShiftPosition::Start, OctaveShiftPosition::Stop } },
        { 6, OctaveShiftType::Up15, { OctaveShiftPosition::Stop } },
        { 3, OctaveShiftType::Down15, { OctaveShiftPosition::Continue } },
        { 8, OctaveShiftType::Up8, { OctaveShiftPosition::Start } },
        { 16, OctaveShiftType::Up8, {} },
    };
    for (const auto& c : cases) {
        // The outputs start with values that differ from the expected ones in each case but nibble
        // 3. A call that left them alone or merely appended to the list would show up, above all
        // for 16, where the list must end up empty.
        OctaveShiftType type = OctaveShiftType::Down15;
        QList<OctaveShiftPosition> positions { OctaveShiftPosition::Continue };
        extractOctave(c.nibble, type, positions);
        EXPECT_EQ(type, c.type) << c.nibble;
        EXPECT_EQ(positions, c.positions) << c.nibble;
    }
    EXPECT_EQ(binaryToHarmonyType(0xB45), "maj13#5#11(no4)");
    EXPECT_EQ(binaryToHarmonyType(0x22D), "min69 11");
    // A combination of notes without a name gives an empty string, the same result as for the
    // major triad.
    EXPECT_EQ(binaryToHarmonyType(0x123), "");
}

// The sample song is loaded in both versions and must give the same content, apart from one
// expression. On a failed load the reasons are printed, which name the chunk that was refused.
TEST(OveChunks, EveryRecordKindIsReadToItsLastByte)
{
    for (int version : { 3, 4 }) {
        OveLoad load;
        ASSERT_TRUE(load.load(CvTest::oveSampleSong(version))) << version << qPrintable(load.reasons().join(""));
        const MeasureData* data = load.song->getMeasureData(0, 0);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getNoteContainers().size(), 2) << version;
        EXPECT_EQ(data->getNoteContainers().first()->getArticulations().size(), 1) << version;
        // None as the type means no filter here and in the next check, so these totals count
        // elements of every kind. A record added to the sample song changes them.
        EXPECT_EQ(data->getMidiDatas(MidiType::None).size(), 4) << version;
        EXPECT_EQ(data->getCrossMeasureElements(MusicDataType::None, MeasureData::PairType::Start).size(), 10)
            << version;
        const QList<MusicData*> texts = data->getMusicDatas(MusicDataType::Text);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(static_cast<Text*>(texts.first())->getText(), "A");
        EXPECT_EQ(static_cast<Text*>(texts.first())->getTextType(), Text::Type::Rehearsal);
        const QList<MusicData*> tempi = data->getMusicDatas(MusicDataType::Tempo);
        ASSERT_EQ(tempi.size(), 1);
        EXPECT_DOUBLE_EQ(static_cast<Tempo*>(tempi.first())->getTypeTempo(), 90.0);
        EXPECT_EQ(static_cast<Tempo*>(tempi.first())->getLeftText(), "Allegro");
        QStringList expressions;
        for (MusicData* d : data->getMusicDatas(MusicDataType::Expressions)) {
            expressions << static_cast<Expressions*>(d)->getText();
        }
        // Version 3 has the fixed word "cresc" without a dot, the same one that flag 0x20 gave in
        // the wedge test. Version 4 has "cresc." with a dot.
        EXPECT_EQ(expressions, QStringList({ "dolce", version == 4 ? "cresc." : "cresc" }));
        const QList<MusicData*> repeats = data->getMusicDatas(MusicDataType::RepeatSymbol);
        ASSERT_EQ(repeats.size(), 1);
        EXPECT_EQ(static_cast<RepeatSymbol*>(repeats.first())->getText(), "Coda");
        const QList<MusicData*> endings =
            data->getCrossMeasureElements(MusicDataType::NumericEnding, MeasureData::PairType::Start);
        ASSERT_EQ(endings.size(), 1);
        EXPECT_EQ(static_cast<NumericEnding*>(endings.first())->getNumbers(), QList<int>({ 1, 2 }));
        // the ending and the tie, slur, pedal run into the second bar
        EXPECT_EQ(load.song->getMeasureData(0, 1)
                      ->getCrossMeasureElements(MusicDataType::NumericEnding, MeasureData::PairType::Stop)
                      .size(),
                  1);
        const QList<MusicData*> lyrics = data->getMusicDatas(MusicDataType::Lyric);
        ASSERT_EQ(lyrics.size(), 1);
        EXPECT_EQ(static_cast<Lyric*>(lyrics.first())->getLyric(), "lo");
        EXPECT_EQ(data->getKey()->getSymbolCount(), 2);
        // The second bar must have its own clef, the bass clef, which shows that the bars are
        // filled separately.
        EXPECT_EQ(load.song->getMeasureData(0, 1)->getClef()->getClefType(), ClefType::Bass);
        const Measure* first = load.song->getMeasure(0);
        EXPECT_EQ(first->getTime()->getUnits(), 1024);
        EXPECT_EQ(first->getBackwardRepeatCount(), 2);
        EXPECT_TRUE(first->getBarNumber()->getShowOnParagraphStart());
        EXPECT_EQ(load.song->getMeasure(1)->getRightBarline(), BarLineType::Dashed);
        EXPECT_EQ(load.song->getFooters(), QList<QString>({ "Page 1" }));
        EXPECT_EQ(load.song->getPageCount(), 2);
        EXPECT_EQ(load.song->getPartCount(), 1);
    }
}

}  // namespace tst_ovechunks

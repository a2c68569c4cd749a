// Broken and hostile PowerTab files: each is refused as bad format with a
// reason before a count the file cannot hold allocates anything, or read
// without reaching outside what it holds.

#include "ptbimportfixture.h"

using namespace Cv;
using namespace CvTest;

namespace tst_ptbhostile {

PtbSong smallSong()
{
    PtbSong song;
    song.guitars = guitarBlock({ ptbBeat(0, 2, { ptbNote(3, 0, 8) }), ptbBeat(1, 2, { ptbNote(5, 0) }) });
    song.guitars.chords.push_back({ 1, 0, 1, { 0, 1, 2, 2, 0, 0 } });
    song.guitars.guitarIns.push_back({ 0, 0, 0x01 });
    song.guitars.tempos.push_back({ 0, 100 });
    song.guitars.symbols.push_back({ 0, 0, 1 });
    song.guitars.floatingTexts = 1;
    song.guitars.dynamics = 1;
    song.guitars.sections[0].chordTexts.push_back({ 0, 1, 0, 1 });
    song.guitars.sections[0].slashes.push_back(PtbSlash());
    song.guitars.sections[0].bars.push_back(PtbBar());
    song.basses = guitarBlock({ ptbBeat(0, 1, { ptbNote(1, 1) }) });
    return song;
}

// The bytes of a list head of count items with a class declaration.
QByteArray listHead(int count)
{
    PtbOut o;
    o.int16(count).int16(0xffff).int16(1).int16(5).raw("CItem");
    return o.bytes;
}

// A song head, a track information record, empty lists up to the sections,
// one section up to its staves and one staff up to its first position list.
QByteArray upToPositions()
{
    PtbSong song;
    PtbOut o;
    o.raw(song.head());
    o.list<PtbTrackInfo>({ PtbTrackInfo() }, [](PtbOut& w, const PtbTrackInfo& t) {
        w.byte(0).string(t.name).byte(t.patch).raw(QByteArray(7, '\0')).string("").byte(0).byte(6);
        for (int p : t.tuning) {
            w.byte(p);
        }
    });
    for (int i = 0; i < 6; ++i) {
        o.int16(0);
    }
    o.raw(listHead(1));
    o.int32(0).int32(0).int32(0).int32(0).byte(0).int32(0);
    writeBar(o, PtbBar());
    o.int16(0).int16(0).int16(0);
    return o.bytes;
}


class PtbHostile : public PtbImportFixture
{
};

TEST_F(PtbHostile, RefusedWithAReason)
{
    const PtbSong good = smallSong();
    PtbSong lesson = good;
    lesson.classification = 2;
    PtbSong strings = good;
    strings.guitars.infos[0].tuning = std::vector<int>(200, 40);
    PtbSong pitch = good;
    pitch.basses.infos[0].tuning[3] = 200;
    // rests of 255 bars each: more measures than a score may hold
    std::vector<PtbPosition> rests;
    for (int i = 0; i < 40; ++i) {
        rests.push_back(ptbBeat(i, 1));
        rests.back().flagsA = 4;
        rests.back().symbols = { 0x6a0000ffu };
    }
    PtbSong longRests = good;
    longRests.guitars = guitarBlock(rests);
    QByteArray schema = good.encode();
    // the first list of the first block declares its class with schema 2
    const int firstList = good.head().size();
    schema[firstList + 4] = 2;

    PtbSong empty;
    const QByteArray head = empty.head();
    auto hugeList = [&](int emptyBefore, bool declared) {
        QByteArray b = head + QByteArray(2 * emptyBefore, '\0');
        if (declared) {
            return b + listHead(0xffff);
        }
        PtbOut o;
        o.int16(0xffff).int16(0x8001);
        return b + o.bytes;
    };
    PtbOut staffCount;
    staffCount.raw(listHead(0xffff));
    // bars and beats, but no track to give them a staff
    PtbSong trackless = good;
    trackless.guitars.infos.clear();
    trackless.guitars.guitarIns.clear();
    trackless.basses.infos.clear();

    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        { "classification 2", lesson.encode(), "unknown song classification 2" },
        { "class schema 2", schema, "unknown class schema 2" },
        { "200 strings", strings.encode(), "track 1: 200 strings" },
        { "tuning pitch 200", pitch.encode(), "track 2: tuning pitch 200" },
        { "40 rests of 255 bars", longRests.encode(), "more measures than the limit of 10000" },
        { "65535 track records", hugeList(0, true), "unexpected end of file: 65535 items" },
        { "65535 chord diagrams", hugeList(1, true), "unexpected end of file: 65535 items" },
        { "65535 floating texts", hugeList(2, false), "unexpected end of file: 65535 items" },
        { "65535 guitar-in records", hugeList(3, true), "unexpected end of file: 65535 items" },
        { "65535 tempo markers", hugeList(4, true), "unexpected end of file: 65535 items" },
        { "65535 dynamics", hugeList(5, true), "unexpected end of file: 65535 items" },
        { "65535 section symbols", hugeList(6, true), "unexpected end of file: 65535 items" },
        { "65535 sections", hugeList(7, true), "unexpected end of file: 65535 items" },
        { "65535 staves", upToPositions() + listHead(0xffff), "unexpected end of file: 65535 items" },
        { "65535 positions", upToPositions() + listHead(1) + QByteArray(5, '\0') + listHead(0xffff),
          "unexpected end of file: 65535 items" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(import(write("hostile.ptb", c.bytes)), ScoreFileError::BadFormat) << c.what;
        EXPECT_EQ(Canzo::lastError, c.reason) << c.what;
        EXPECT_EQ(score->nstaves(), 0) << c.what;
    }
    // bars without a staff to stand on leave their bar lines unmade (the
    // leak checks of the sanitizer builds find none left behind)
    EXPECT_EQ(import(write("trackless.ptb", trackless.encode())), ScoreFileError::NoError);
    EXPECT_EQ(score->nstaves(), 0);
}

TEST_F(PtbHostile, CutAnywhereIsRefused)
{
    // every prefix of a small file is refused, never read past its end
    const QByteArray good = smallSong().encode();
    for (int n = 0; n < good.size(); ++n) {
        EXPECT_EQ(import(write("cut.ptb", good.left(n))), ScoreFileError::BadFormat) << n;
        EXPECT_TRUE(Canzo::lastError.startsWith("unexpected end of file") || n < 6)
            << n << ": " << qPrintable(Canzo::lastError);
        EXPECT_EQ(score->nstaves(), 0) << n;
    }
    importBytes(good);
    EXPECT_EQ(score->nstaves(), 2);
}

TEST_F(PtbHostile, MarkersOfMissingSectionsAreIgnored)
{
    for (int section : { 0xffff, 2, 5 }) {
        PtbSong song = smallSong();
        song.guitars.sections.push_back(song.guitars.sections[0]);
        song.guitars.tempos = { { section, 200 } };
        song.guitars.symbols = { { section, 3, 7 } };
        song.basses.tempos = { { section, 200 } };
        importSong(song);
        EXPECT_EQ(measureCount(score.get()), 2) << section;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            EXPECT_TRUE(elementsIn(m, ElementType::TEMPO).empty()) << section;
        }
    }
    // a marker of a section that is there still counts
    PtbSong song = smallSong();
    song.guitars.sections.push_back(song.guitars.sections[0]);
    song.guitars.tempos = { { 1, 200 } };
    importSong(song);
    EXPECT_EQ(elementsIn(measure(score.get(), 1), ElementType::TEMPO).size(), 1u);
}

}  // namespace tst_ptbhostile

// Broken and hostile Guitar Pro files: each is refused as bad format with a
// reason, before a count the file cannot hold allocates anything. Without
// the sanitizers the imports run under an address-space limit.

#include "addressspacelimit.h"
#include "gpimportfixture.h"

using namespace Cv;
using namespace CvTest;

namespace {

// The largest 32-bit signed int. It is positive, so a test for negative counts lets it through,
// and only a comparison with the bytes left in the file can refuse it.
constexpr int BIG = 0x7fffffff;

// Offsets into a Guitar Pro 3 file of the writer's default song.
constexpr int VERSION_BLOCK = 31;
// six Delphi strings of the header, two more, the notice count, a byte,
// tempo and key
int headerEnd(const GpSong& s)
{
    int n = VERSION_BLOCK;
    // A Delphi string takes an int, a length byte and its characters, so an empty one still has 5
    // bytes. With all six empty the header ends at 31 + 30 + 23 = 84.
    for (const QByteArray& t : { s.title, s.subtitle, s.artist, s.album, s.composer, s.copyright }) {
        n += 5 + t.size();
    }
    return n + 10 + 4 + 1 + 4 + 4;
}

// One track and one bar of four beats with a note on the first. The offsets in the tests below
// count on this shape, so another bar or track here would shift them.
GpSong song()
{
    GpSong s;
    s.tracks.push_back(GpTrack());
    GpNote n = fretNote(3);
    n.flags |= 0x10;
    s.addBar({ { noteBeat(0, n), rest(), rest(), rest() } });
    return s;
}

// The bytes of s with the int at offset replaced.
QByteArray patchInt(QByteArray b, int offset, int v)
{
    // Lowest byte first: 0x7fffffff is stored as ff ff ff 7f. The array is taken by value, so the
    // caller's bytes stay as they are and one good file can serve several cases.
    for (int i = 0; i < 4; ++i) {
        b[offset + i] = char((unsigned(v) >> (8 * i)) & 0xff);
    }
    return b;
}

// Version 1.03: a key, 8 tracks, each with a string count.
QByteArray gp1WithStrings(int strings, int pitch = 40)
{
    GpOut o;
    o.raw(gpVersionBlock("FICHIER GUITAR PRO v1.03"));
    o.delphi("t").delphi("a").delphi("").int32(120).byte(0).int32(0);
    o.int32(strings);
    // The loop is bounded apart from the stored count: -1 writes no pitches and 8 writes seven.
    for (int i = 0; i < qBound(0, strings, 7); ++i) {
        o.int32(pitch);
    }
    // Padding, so that a bad string count or pitch is refused for its value and not because the
    // file ends there.
    o.raw(QByteArray(400, '\0'));
    return o.bytes;
}

}  // namespace

class GpHostileFiles : public GpImportFixture
{
};

TEST_F(GpHostileFiles, RefusedWithAReason)
{
    const GpSong s = song();
    const QByteArray good = s.encode();
    // The last 13 bytes of the header are the notice count, a byte, tempo and key, which puts the
    // notice count at channels - 13.
    const int channels = headerEnd(s);
    // 64 channels of 12 bytes make 768, followed by two ints: the bar count at barHeaders - 8 and
    // the track count at barHeaders - 4.
    const int barHeaders = channels + 64 * 12 + 8;
    // The only bar has a header of one byte, and the only track header after it takes 98. Both
    // numbers hold just for the default song.
    const int trackHeaders = barHeaders + 1;
    // the first beat count
    const int beats = trackHeaders + 98;
    // A version 3 bar is refused for 201 beats by a limit on the count. The version 2 file shows
    // the other check, where the count is compared with what the file can still hold. Its beat
    // count sits at the same offset.
    GpSong v2 = s;
    v2.version = "FICHIER GUITAR PRO v2.21";
    // A header of three bytes, so that a cut one byte in falls inside it. In the default song the
    // header would be complete there.
    GpSong sigSong = s;
    sigSong.barHeaders[0] = QByteArray("\x03\x03\x04", 3);

    GpSong tuplet = s;
    tuplet.beats[0][0][1].tuplet = 4;
    // The first byte says which parts follow: 1 the numerator, 2 the denominator. The part left
    // out counts as 4, hence 0/4 here and 4/0 in the next song.
    GpSong zeroSig = s;
    zeroSig.barHeaders[0] = QByteArray("\x01\x00", 2);
    GpSong badDenominator = s;
    badDenominator.barHeaders[0] = QByteArray("\x02\x00", 2);
    // The beats are really in the file, so the refusal comes from their number and not from the
    // end of the data.
    GpSong manyBeats = s;
    manyBeats.beats[0][0] = std::vector<GpBeat>(201, rest(5));
    GpSong bend = s;
    {
        GpOut b;
        // The last int is the number of bend points, and no points follow it.
        b.byte(0x01).byte(0).int32(0).int32(BIG);
        GpNote n = fretNote(1);
        n.flags |= 0x08;
        n.effects = b.bytes;
        bend.beats[0][0][1] = noteBeat(0, n);
    }
    // Each call changes its own copy of the song, so the cases do not add up. The parameter is a
    // plain function pointer, which takes only lambdas without captures.
    auto trackWith = [&](void (*change)(GpTrack&)) {
        GpSong t = s;
        change(t.tracks[0]);
        return t.encode();
    };
    GpOut badDelphi;
    // The word should be one more than the length byte, 6 for "abcde", but is 300. The good file
    // follows from 5 bytes after its version block, the size of an empty string.
    badDelphi.raw(gpVersionBlock("FICHIER GUITAR PRO v3.00")).int32(300).byte(5).raw("abcde");
    badDelphi.raw(good.mid(VERSION_BLOCK + 5));

    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        { "cut after the version block", good.left(VERSION_BLOCK), "unexpected end of file" },
        { "cut in the channel table", good.left(channels + 100), "unexpected end of file" },
        { "cut in a bar header", sigSong.encode().left(barHeaders + 1), "unexpected end of file" },
        { "cut in a track header", good.left(trackHeaders + 50), "unexpected end of file" },
        { "cut in a beat", good.left(beats + 5), "unexpected end of file" },
        { "cut in a note", good.left(beats + 4 + 3 + 2), "unexpected end of file" },
        { "Delphi string", badDelphi.bytes, "readDelphiString: first word doesn't match second byte" },
        { "tuplet of 4", tuplet.encode(), "unsupported tuplet 4" },
        { "time signature 0", zeroSig.encode(), "bar 1: time signature 0/4" },
        { "time signature 4/0", badDenominator.encode(), "bar 1: time signature 4/0" },
        { "201 beats", manyBeats.encode(), "bar 1: 201 beats" },
        { "version 1 strings -1", gp1WithStrings(-1), "track 1: -1 strings" },
        { "version 1 strings 8", gp1WithStrings(8), "track 1: 8 strings" },
        { "version 1 tuning -5", gp1WithStrings(6, -5), "track 1: tuning pitch -5" },
        { "strings 0", trackWith([](GpTrack& t) { t.strings = 0; }), "track 1: 0 strings" },
        { "strings 8", trackWith([](GpTrack& t) { t.strings = 8; }), "track 1: 8 strings" },
        { "tuning 300", trackWith([](GpTrack& t) { t.tuning[2] = 300; }), "track 1: tuning pitch 300" },
        { "tuning -5", trackWith([](GpTrack& t) { t.tuning[0] = -5; }), "track 1: tuning pitch -5" },
        { "channel 0", trackWith([](GpTrack& t) { t.channel = 0; }), "track 1: MIDI channel 0" },
        { "channel 100", trackWith([](GpTrack& t) { t.channel = 100; }), "track 1: MIDI channel 100" },
        { "port 0", trackWith([](GpTrack& t) { t.port = 0; }), "track 1: MIDI port 0" },
        { "port 5", trackWith([](GpTrack& t) { t.port = 5; }), "track 1: MIDI port 5" },
        { "bar count", patchInt(good, barHeaders - 8, BIG),
          QString("unexpected end of file: bars %1").arg(BIG) },
        { "track count", patchInt(good, barHeaders - 4, BIG),
          QString("unexpected end of file: tracks %1").arg(BIG) },
        { "notice count", patchInt(good, channels - 13, BIG),
          QString("unexpected end of file: notice lines %1").arg(BIG) },
        { "beat count", patchInt(v2.encode(), beats, BIG), QString("unexpected end of file: bar 1: beats %1").arg(BIG) },
        { "bend points", bend.encode(), QString("unexpected end of file: bend points %1").arg(BIG) },
    };
    AddressSpaceLimit limit;
    for (const auto& c : cases) {
        EXPECT_EQ(import(write("hostile.gp3", c.bytes)), ScoreFileError::BadFormat) << c.what;
        // The bare reason is a prefix, since the reader may add what it was reading. Reasons that
        // already name the count, such as "unexpected end of file: bars 2147483647", are compared
        // whole.
        if (c.reason == "unexpected end of file") {
            EXPECT_TRUE(Canzo::lastError.startsWith(c.reason)) << c.what << ": " << qPrintable(Canzo::lastError);
        } else {
            EXPECT_EQ(Canzo::lastError, c.reason) << c.what;
        }
    }
}

TEST_F(GpHostileFiles, CutAnywhereIsRefused)
{
    // every prefix of a small file is refused, never read past its end
    const QByteArray good = song().encode();
    AddressSpaceLimit limit;
    // Lengths run 31, 34, 37 and so on and stay below the full size. 31 is the version block
    // alone; with less than that the version could not be read.
    for (int n = 31; n < good.size(); n += 3) {
        EXPECT_EQ(import(write("cut.gp3", good.left(n))), ScoreFileError::BadFormat) << n;
        EXPECT_TRUE(Canzo::lastError.startsWith("unexpected end of file")) << n << ": " << qPrintable(Canzo::lastError);
    }
    // The uncut file has to import, which ties the refusals above to the cuts and not to the song.
    importBytes(good);
}

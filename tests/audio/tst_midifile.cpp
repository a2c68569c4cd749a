// Reading, writing, splitting and merging of standard MIDI files, on byte
// fixtures built here.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "midi/midifile.h"
#include "midifiletest.h"
#include "testutil.h"

namespace tst_midifile {

using namespace Cv;

QByteArray be32(int v)
{
    QByteArray b(4, 0);
    b[0] = char(v >> 24);
    b[1] = char(v >> 16);
    b[2] = char(v >> 8);
    b[3] = char(v);
    return b;
}

// A track chunk around the body given in hex.
QByteArray mtrk(const char* hex)
{
    const QByteArray body = QByteArray::fromHex(hex);
    return "MTrk" + be32(body.size()) + body;
}

QByteArray smf(int format, int ntracks, std::initializer_list<const char*> tracks, const char* division = "01e0")
{
    QByteArray b = "MThd" + be32(6) + QByteArray::fromHex(QByteArray::number(format, 16).rightJustified(4, '0'))
                   + QByteArray::fromHex(QByteArray::number(ntracks, 16).rightJustified(4, '0'))
                   + QByteArray::fromHex(division);
    for (const char* t : tracks) {
        b += mtrk(t);
    }
    return b;
}

struct ReadResult {
    bool ok = false;
    QString error;   // the text thrown
    MidiFile mf;
};

ReadResult readMidi(const QByteArray& data)
{
    ReadResult r;
    QBuffer b;
    b.setData(data);
    b.open(QIODevice::ReadOnly);
    try {
        r.ok = r.mf.read(&b);
    } catch (const QString& s) {
        r.error = s;
    }
    return r;
}

using CvTest::describeMidiTrack;

// ---------------------------------------------------------------------------
// reading
// ---------------------------------------------------------------------------

TEST(MidiFileRead, StructuralErrorsThrowTheirText)
{
    const QByteArray track = mtrk("00 ff 2f 00");
    const struct {
        QByteArray data;
        const char* error;
    } cases[] = {
        { "MThd" + be32(8) + QByteArray(8, 0) + track, "unsupported MIDI header data size: 8 instead of 6" },
        { "MThd" + be32(4) + QByteArray(4, 0) + track, "bad midifile: MThd expected" },
        { "MThx" + be32(6) + QByteArray::fromHex("0000 0001 01e0") + track, "bad midifile: MThd expected" },
        { smf(3, 1, { "00 ff 2f 00" }), "midi file format 3 not implemented" },
        // bytes that cannot start a chunk; a chunk of another kind in place of the only track
        { "MThd" + be32(6) + QByteArray::fromHex("0001 0001 01e0") + QByteArray::fromHex("00ff2f00") + be32(0),
          "bad midifile: MTrk expected" },
        { "MThd" + be32(6) + QByteArray::fromHex("0001 0001 01e0") + "MTrx" + be32(0), "bad midifile: unexpected EOF" },
        // cut in the header, in a track, and a track missing
        { "MThd" + be32(6) + QByteArray::fromHex("0001"), "bad midifile: unexpected EOF" },
        { smf(1, 1, { "00 90 3c" }), "bad midifile: unexpected EOF" },
        { smf(1, 2, { "00 ff 2f 00" }), "bad midifile: unexpected EOF" },
        // a division that tick counts would be divided by: none, or SMPTE
        // frames of no or a negative number of ticks
        { smf(1, 1, { "00 ff 2f 00" }, "0000"), "bad midifile: time division 0 is not positive" },
        { smf(1, 1, { "00 ff 2f 00" }, "e700"), "bad midifile: time division 0 is not positive" },
        { smf(1, 1, { "00 ff 2f 00" }, "e7ff"), "bad midifile: time division -25 is not positive" },
        { smf(0, 1, { "00 ff 2f 00" }, "e380"), "bad midifile: time division -3836 is not positive" },
    };
    for (const auto& c : cases) {
        const ReadResult r = readMidi(c.data);
        EXPECT_EQ(r.error, c.error) << c.data.toHex().constData();
    }
}

TEST(MidiFileRead, TrackCountAndDivision)
{
    // format 0 reads every track chunk there is, whatever the header counts
    ReadResult r = readMidi(smf(0, 3, { "00 90 3c 40 00 ff 2f 00" }) + mtrk("00 91 3c 40 00 ff 2f 00"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mf.format(), 0);
    ASSERT_EQ(r.mf.tracks().size(), 2);
    EXPECT_EQ(describeMidiTrack(r.mf.tracks()[1]), "0:90/1 60 64");
    r = readMidi(smf(0, 1, { "00 90 3c 40 00 ff 2f 00" }) + mtrk("00 91 3c 40 00 ff 2f 00"));
    EXPECT_EQ(r.mf.tracks().size(), 2);
    // chunks of other kinds are skipped wherever they stand, garbage after the last track ends the file
    {
        CvTest::MessageCatcher log(QtWarningMsg);
        r = readMidi(smf(1, 2, {}) + "XFIH" + be32(3) + "abc" + mtrk("00 90 3c 40 00 ff 2f 00") + "MTxx" + be32(0)
                     + mtrk("00 91 3c 40 00 ff 2f 00") + QByteArray::fromHex("0000ff"));
        EXPECT_TRUE(r.ok) << qPrintable(r.error);
        EXPECT_EQ(r.mf.tracks().size(), 2);
        EXPECT_EQ(log.messages(), QStringList({ "skipped a chunk of kind XFIH, 3 bytes", "skipped a chunk of kind MTxx, 0 bytes" }));
    }
    r = readMidi(smf(0, 3, { "00 90 3c 40 00 ff 2f 00" }));
    ASSERT_EQ(r.mf.tracks().size(), 1);
    const MidiTrack& t = r.mf.tracks().front();
    EXPECT_EQ(t.outChannel(), -1);
    EXPECT_EQ(t.outPort(), 0);
    EXPECT_FALSE(t.drumTrack());
    // format 1 with no tracks
    r = readMidi(smf(1, 0, {}));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.mf.tracks().isEmpty());

    const struct {
        const char* division;
        int ticks;
        bool tps;
    } divisions[] = {
        { "01e0", 480, false },
        { "0001", 1, false },
        { "7fff", 32767, false },
        { "e728", 1000, true },   // 25 frames of 40 ticks
        { "e302", 60, true },     // 29.97 drop-frame × 2
    };
    for (const auto& d : divisions) {
        r = readMidi(smf(1, 1, { "00 ff 2f 00" }, d.division));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.mf.division(), d.ticks) << d.division;
        EXPECT_EQ(r.mf.isDivisionInTps(), d.tps) << d.division;
    }
}

TEST(MidiFileRead, EventForms)
{
    const ReadResult r = readMidi(smf(1, 1, {
        "00 92 3c 40"          // note-on, channel 2
        "10 ff 01 02 6869"     // text meta between
        "00 3e 41"             // data bytes: the note-on status from before the meta
        "05 f8 00 3e 00"       // a clock byte is dropped, its delta counts
        "00 f0 05 7e7f0901 f7" // system exclusive: the closing f7 is not counted
        "00 40 00"             // running status survives a system-exclusive message too
        "00 a3 3c 22"          // polyphonic pressure as controller 0x84, key lost
        "00 d3 11"             // channel pressure as controller 0x83
        "00 c3 05"             // program change
        "00 e3 00 40"          // pitch bend
        "00 b3 07 64 00 08 50" // controller, and one more under running status
        "00 ff 2f 00" }));
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.mf.tracks().size(), 1);
    EXPECT_EQ(describeMidiTrack(r.mf.tracks().front()),
              "0:90/2 60 64, 16:ff01 6869, 16:90/2 62 65, 21:90/2 62 0, 21:f0 7e7f0901, 21:90/2 64 0, "
              "21:b0/3 132 34, 21:b0/3 131 17, 21:c0/3 0 5, 21:e0/3 0 64, 21:b0/3 7 100, 21:b0/3 8 80");
    const MidiEvent& sysex = std::next(r.mf.tracks().front().events().begin(), 4)->second;
    EXPECT_EQ(sysex.dataLength(), 4);
    // the payload keeps the f7, then a zero byte
    EXPECT_EQ(sysex.edata()[4], 0xf7);
    EXPECT_EQ(sysex.edata()[5], 0);
}

// System common and real-time messages are skipped with their data bytes;
// each has its delta time, and running status goes on across them.
TEST(MidiFileRead, SystemMessagesAreSkippedWithTheirData)
{
    const struct {
        const char* system;
    } cases[] = {
        { "f1 12" }, { "f2 01 02" }, { "f3 05" }, { "f6" }, { "f8" }, { "fa" }, { "fb" }, { "fc" }, { "fe" },
    };
    for (const auto& c : cases) {
        const QByteArray body = QByteArray("00 90 3c 40 10 ") + c.system + " 20 3c 00 00 " + c.system
                                + " 00 ff 01 01 41 00 " + c.system + " 08 3e 41 00 ff 2f 00";
        const ReadResult r = readMidi(smf(1, 1, { body.constData() }));
        EXPECT_TRUE(r.ok) << c.system;
        ASSERT_EQ(r.mf.tracks().size(), 1);
        EXPECT_EQ(describeMidiTrack(r.mf.tracks().front()), "0:90/0 60 64, 48:90/0 60 0, 48:ff01 41, 56:90/0 62 65")
            << c.system;
    }
}

// The patterns of format 2 follow each other: each track starts at the end
// of the one before it, its end-of-track event included.
TEST(MidiFileRead, Format2PatternsFollowEachOther)
{
    const ReadResult r = readMidi(smf(2, 3, { "00 90 3c 40 83 60 3c 00 10 ff 2f 00", "00 ff 2f 00",
                                              "00 91 40 40 60 40 00 00 ff 2f 00" }));
    EXPECT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.mf.format(), 2);
    ASSERT_EQ(r.mf.tracks().size(), 3);
    EXPECT_EQ(describeMidiTrack(r.mf.tracks()[0]), "0:90/0 60 64, 480:90/0 60 0");
    EXPECT_EQ(describeMidiTrack(r.mf.tracks()[1]), "");
    EXPECT_EQ(describeMidiTrack(r.mf.tracks()[2]), "496:90/1 64 64, 592:90/1 64 0");
}

// Events that cannot be read fail the track; what came before stays. A
// status byte where the second data byte should be is taken as the next
// status.
TEST(MidiFileRead, UnreadableEventsFailTheTrack)
{
    // ticks add up to 8 × (2^28 - 1), then the ninth delta passes 2^31 - 1
    QByteArray overflow = "00 90 3c 40" + QByteArray(" ffffff7f 3c 00").repeated(9);
    QString overflowEvents = "0:90/0 60 64";
    for (int k = 1; k <= 8; ++k) {
        overflowEvents += QString(", %1:90/0 60 0").arg(268435455 * k);
    }
    const struct {
        QByteArray body;
        QString events;
    } cases[] = {
        { "00 3c 40", "" },                                  // data byte without any status
        { "00 90 3c 40 00 b0 bc 40", "0:90/0 60 64" },       // data byte A with bit 7 set
        { "00 90 3c 40 80808080 00 3c 00", "0:90/0 60 64" },  // five-byte delta time
        { overflow, overflowEvents },
        { "00 ff 01 ffffff7f 00", "" },                      // payloads longer than the track
        { "00 f0 10 01 02", "" },
        { "00 90 3c f8 00 00", "0:90/0 60 120" },            // f8 becomes the status, which has no kind
    };
    for (const auto& c : cases) {
        const ReadResult r = readMidi(smf(1, 1, { c.body.constData() }));
        EXPECT_FALSE(r.ok) << c.body.constData();
        EXPECT_TRUE(r.error.isEmpty()) << c.body.constData();
        ASSERT_EQ(r.mf.tracks().size(), 1) << c.body.constData();
        EXPECT_EQ(describeMidiTrack(r.mf.tracks().front()), c.events) << c.body.constData();
    }

    // a second data byte with bit 7 set starts the next status
    const ReadResult r = readMidi(smf(1, 1, { "00 90 3c b0 00 07 64 00 ff 2f 00" }));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(describeMidiTrack(r.mf.tracks().front()), "0:90/0 60 48, 0:b0/0 7 100");
}

TEST(MidiFileRead, TrackLengthMismatchIsLoggedAndSkipped)
{
    // the first track claims two bytes more than its events
    QByteArray data = "MThd" + be32(6) + QByteArray::fromHex("0001 0002 01e0") + "MTrk" + be32(10)
                      + QByteArray::fromHex("00 90 3c 40 00 ff 2f 00 aa bb") + mtrk("00 91 3c 40 00 ff 2f 00");
    CvTest::MessageCatcher log(QtWarningMsg);
    ReadResult r = readMidi(data);
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.mf.tracks().size(), 2);
    EXPECT_EQ(describeMidiTrack(r.mf.tracks()[1]), "0:90/1 60 64");
    EXPECT_EQ(log.messages(), (QStringList { "bad track len: 32 != 30, -2 bytes too much", "  skip 2" }));

    // one that claims less goes on from where its events end
    log.messages().clear();
    data = "MThd" + be32(6) + QByteArray::fromHex("0001 0002 01e0") + "MTrk" + be32(4)
           + QByteArray::fromHex("00 90 3c 40 00 ff 2f 00") + mtrk("00 91 3c 40 00 ff 2f 00");
    r = readMidi(data);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mf.tracks().size(), 2);
    EXPECT_EQ(log.messages(), QStringList { "bad track len: 26 != 30, 4 bytes too much" });
}

// Every cut and many damaged bytes of a file must end in a thrown text or
// false, never in a crash (the sanitizer build runs this too).
TEST(MidiFileRead, CutAndDamagedFilesNeverCrash)
{
    const QByteArray good = smf(1, 2, { "00 ff 03 04 50617274 00 ff 51 03 07a120 00 c0 05 00 90 3c 40 "
                                        "8360 3c 00 00 f0 03 01 02 f7 00 e0 00 40 00 ff 2f 00",
                                        "00 b1 07 64 00 40 7f 81 00 91 30 40 00 ff 2f 00" });
    ASSERT_TRUE(readMidi(good).ok);
    CvTest::MessageCatcher quiet(QtWarningMsg);   // the track length warnings
    for (int n = 0; n < good.size(); ++n) {
        const ReadResult r = readMidi(good.left(n));
        EXPECT_TRUE(!r.ok || !r.error.isEmpty()) << n;
    }
    for (int i = 0; i < good.size(); ++i) {
        for (char v : { char(0x00), char(0x7f), char(0x80), char(0xf7), char(0xff) }) {
            QByteArray bad = good;
            bad[i] = v;
            readMidi(bad);
        }
    }
}

// ---------------------------------------------------------------------------
// merging notes and finding the MIDI type
// ---------------------------------------------------------------------------

TEST(MidiTrackMerge, NotesFromOnsAndEnds)
{
    ReadResult r = readMidi(smf(1, 1, {
        "00 90 3c 40  60 3c 50  60 80 3c 00"   // two strikes, one end
        "00 90 40 40  00 40 00"                // end at the same tick
        "10 80 45 00"                          // end of nothing
        "00 90 47 40  00 ff 2f 00" }));        // no end
    ASSERT_TRUE(r.ok);
    MidiType type = MidiType::UNKNOWN;
    MidiTrack& t = r.mf.tracks().front();
    t.mergeNoteOnOffAndFindMidiType(&type);
    EXPECT_EQ(describeMidiTrack(t), "0:01/0 60 64 len 192, 96:01/0 60 80 len 1, 192:01/0 64 64 len 1, 208:01/0 71 64 len 1");
    EXPECT_EQ(type, MidiType::UNKNOWN);
}

TEST(MidiTrackMerge, ParameterNumbersFoldIntoTheirData)
{
    ReadResult r = readMidi(smf(1, 1, {
        "00 b0 00 01  00 20 02"              // bank select: dropped
        "00 06 05"                           // data entry before any parameter number: dropped
        "00 65 00  00 64 07  00 06 0c"       // RPN 0/7, data high alone: controller 7
        "00 06 01  00 26 7f"                 // data high then low: one event, low 8 bits of 1*128+127
        "00 63 01  00 62 20  00 07 64"       // NRPN numbers share the registers; other controllers pass
        "00 ff 2f 00" }));
    ASSERT_TRUE(r.ok);
    MidiType type = MidiType::UNKNOWN;
    MidiTrack& t = r.mf.tracks().front();
    t.mergeNoteOnOffAndFindMidiType(&type);
    EXPECT_EQ(describeMidiTrack(t), "0:b0/0 7 12, 0:b0/0 7 255, 0:b0/0 7 100");
}

TEST(MidiTrackMerge, ResetMessagesSetTheType)
{
    const struct {
        const char* body;
        MidiType type;
        const char* events;
        bool drum;
    } cases[] = {
        { "00 f0 05 7e7f0901 f7", MidiType::GM, "", false },
        { "00 f0 0a 41104212 40007f00 41 f7", MidiType::GS, "", false },
        { "00 f0 08 43104c00 007e00 f7", MidiType::XG, "", false },
        // XG part mode: part 0 (the event's channel field) to drums
        { "00 f0 08 43104c08 000701 f7", MidiType::XG, "", true },
        { "00 f0 08 43104c08 050701 f7", MidiType::XG, "", false },
        // other Yamaha messages are kept, still XG
        { "00 f0 04 43104c f7", MidiType::XG, "0:f0 43104c", false },
        // others leave the type alone
        { "00 f0 04 7e7f09 f7", MidiType::UNKNOWN, "0:f0 7e7f09", false },
    };
    for (const auto& c : cases) {
        ReadResult r = readMidi(smf(1, 1, { (QByteArray(c.body) + " 00 ff 2f 00").constData() }));
        ASSERT_TRUE(r.ok) << c.body;
        MidiType type = MidiType::UNKNOWN;
        MidiTrack& t = r.mf.tracks().front();
        t.mergeNoteOnOffAndFindMidiType(&type);
        EXPECT_EQ(type, c.type) << c.body;
        EXPECT_EQ(describeMidiTrack(t), c.events) << c.body;
        EXPECT_EQ(t.drumTrack(), c.drum) << c.body;
    }
    // the type is shared: the last reset found decides
    MidiType type = MidiType::GS;
    MidiTrack empty;
    empty.mergeNoteOnOffAndFindMidiType(&type);
    EXPECT_EQ(type, MidiType::GS);
}

// ---------------------------------------------------------------------------
// splitting by channel
// ---------------------------------------------------------------------------

TEST(MidiFileSeparate, OneTrackPerChannel)
{
    ReadResult r = readMidi(smf(1, 3, {
        "00 ff 03 01 41  00 93 3c 40  00 91 30 40  10 83 3c 00  00 81 30 00  00 ff 2f 00",
        "00 ff 01 01 42  00 ff 2f 00",
        "00 99 24 40  00 90 30 40  00 ff 2f 00" }));
    ASSERT_TRUE(r.ok);
    r.mf.separateChannel();
    const QList<MidiTrack>& t = r.mf.tracks();
    ASSERT_EQ(t.size(), 5);
    const struct {
        int channel;
        int port;
        bool drum;
        const char* events;
    } expected[] = {
        { 1, 0, false, "0:ff03 41, 0:90/1 48 64, 16:80/1 48 0" },
        { 3, -1, false, "0:90/3 60 64, 16:80/3 60 0" },
        { 0, 0, false, "0:ff01 42" },
        { 0, 0, false, "0:90/0 48 64" },
        { 9, -1, true, "0:90/9 36 64" },
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t[i].outChannel(), expected[i].channel) << i;
        EXPECT_EQ(t[i].outPort(), expected[i].port) << i;
        EXPECT_EQ(t[i].drumTrack(), expected[i].drum) << i;
        EXPECT_EQ(describeMidiTrack(t[i]), expected[i].events) << i;
    }
}

// ---------------------------------------------------------------------------
// writing
// ---------------------------------------------------------------------------

MidiEvent sysexEvent(const QByteArray& payload)
{
    MidiEvent e(ME_SYSEX, 0, 0, 0);
    e.setEData(payload);
    return e;
}

MidiFile oneTrackFile(std::initializer_list<std::pair<int, MidiEvent>> events)
{
    MidiFile mf;
    mf.setDivision(480);
    MidiTrack t;
    t.setOutChannel(0);
    for (const auto& e : events) {
        t.insert(e.first, e.second);
    }
    mf.tracks().append(t);
    return mf;
}

TEST(MidiFileWrite, Bytes)
{
    MidiFile mf = oneTrackFile({
        { 0, MidiEvent::meta(META_TRACK_NAME, "Ab") },
        { 0, MidiEvent(ME_CONTROLLER, 1, CTRL_PROGRAM, 0x85) },   // program change, value masked
        { 0, MidiEvent(ME_CONTROLLER, 1, CTRL_PRESS, 9) },        // channel pressure
        { 0, MidiEvent(ME_NOTEON, 1, 60, 64) },
        { 0, MidiEvent(ME_NOTEON, 1, 64, 64) },                   // running status
        { 0, sysexEvent(QByteArray::fromHex("7e7f0901")) },
        { 240, MidiEvent(ME_NOTEON, 1, 60, 0) },                  // status again after the sysex
        { 480, MidiEvent(ME_NOTEON, 1, 64, 0) },
    });
    EXPECT_EQ(CvTest::writeMidiFile(mf).toHex(' '),
              QByteArray::fromHex("4d546864 00000006 0001 0001 01e0 4d54726b 00000028"
                                  "00 ff 03 02 4162  00 c1 05  00 d1 09  00 91 3c 40  00 40 40"
                                  "00 f0 05 7e7f0901 f7  8170 91 3c 00  8170 40 00"
                                  "01 ff 2f 00").toHex(' '));
}

// Data bytes above seven bits would break the track: they are written as 0.
// Events of kinds without a file form are left out; events before tick 0
// go at tick 0.
TEST(MidiFileWrite, OnlyValidBytesReachTheFile)
{
    MidiFile mf = oneTrackFile({
        { -1, MidiEvent(ME_CONTROLLER, 0, CTRL_PROGRAM, 3) },
        { 0, MidiEvent(ME_NOTEON, 0, 200, 130) },
        { 0, MidiEvent(ME_PITCHBEND, 0, 0x80, 0x40) },
        { 0, MidiEvent(ME_CONTROLLER, 0, CTRL_POLYAFTER, 0x85) },
        { 10, MidiEvent(ME_NOTE, 0, 60, 64) },
        { 20, MidiEvent(ME_NOTEON, 0, 61, 64) },
    });
    const QByteArray data = CvTest::writeMidiFile(mf);
    EXPECT_EQ(data.mid(22).toHex(' '),
              QByteArray::fromHex("00 c0 03  00 90 00 00  00 e0 00 40  00 b0 00 05  14 90 3d 40  01 ff 2f 00").toHex(' '));
    const ReadResult r = readMidi(data);
    EXPECT_TRUE(r.ok);
}

// A device that takes n bytes and then refuses.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 n) : _left(n) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        if (len > _left) {
            return -1;
        }
        _left -= len;
        return len;
    }

private:
    qint64 _left;
};

TEST(MidiFileWrite, EveryFailedWriteIsReported)
{
    MidiFile mf = oneTrackFile({ { 0, MidiEvent::meta(META_TRACK_NAME, "Name") },
                                 { 0, MidiEvent(ME_NOTEON, 0, 60, 64) },
                                 { 480, MidiEvent(ME_NOTEON, 0, 60, 0) } });
    mf.tracks().append(mf.tracks().front());
    const QByteArray data = CvTest::writeMidiFile(mf);
    for (int n = 0; n < data.size(); ++n) {
        FailingDevice d(n);
        EXPECT_TRUE(mf.write(&d)) << n;
    }
    FailingDevice enough(data.size());
    EXPECT_FALSE(mf.write(&enough));

    // a file whose buffered bytes cannot be stored
    QFile full("/dev/full");
    if (full.open(QIODevice::WriteOnly)) {
        EXPECT_TRUE(mf.write(&full));
    }
}

}  // namespace tst_midifile

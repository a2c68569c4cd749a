// MIDI export of hand-built scores, read back with our reader and with the
// peer (mido).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "marks/breath.h"
#include "libcanzo/playbackfixture.h"
#include "midi/exportmidi.h"
#include "midifiletest.h"
#include "text/instrumentchange.h"
#include "text/stafftext.h"
#include "text/tempotext.h"
#include "marks/fermata.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"

namespace tst_exportmidi {

using namespace Cv;
using CvTest::describeMidiTrack;

class ExportMidiTest : public CvTest::PlaybackFixture
{
protected:
    // The exported file, read back.
    MidiFile exported(bool expandRepeats = false, bool exportRPNs = false)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        EXPECT_TRUE(ExportMidi(score.get()).write(&b, expandRepeats, exportRPNs));
        MidiFile mf;
        b.close();
        b.open(QIODevice::ReadOnly);
        EXPECT_TRUE(mf.read(&b));
        return mf;
    }

    // The events of track i at tick.
    static QStringList eventsAt(const MidiFile& mf, int track, int tick)
    {
        QStringList l;
        const auto range = mf.tracks()[track].events().equal_range(tick);
        for (auto i = range.first; i != range.second; ++i) {
            MidiTrack t;
            t.insert(i->first, i->second);
            l << describeMidiTrack(t);
        }
        return l;
    }

    static QStringList metaEvents(const MidiFile& mf, int track, int metaType)
    {
        QStringList l;
        for (const auto& [tick, e] : mf.tracks()[track].events()) {
            if (e.type() == ME_META && e.metaType() == metaType) {
                l << QString("%1 %2").arg(tick).arg(QString(e.payload().toHex()));
            }
        }
        return l;
    }

    StaffText* staffText(int tick, int track = 0)
    {
        const Fraction t = Fraction::fromTicks(tick);
        Segment* s = score->tick2measure(t)->getSegment(SegmentType::ChordRest, t);
        StaffText* text = new StaffText(score.get());
        text->setTrack(track);
        s->add(text);
        return text;
    }
};

TEST_F(ExportMidiTest, OneStaffSetUpAtTickZero)
{
    Part* part = playingPart();
    part->setPartName("Flute");
    // the settings that sound are the playback channel's
    Channel* c = score->midiMapping()[0].playbackChannel();
    c->setProgram(73);
    c->setVolume(90);
    c->setPan(40);
    c->setReverb(30);
    c->setChorus(20);
    measures(1);
    chord(0);
    score->fixTicks();

    const MidiFile mf = exported();
    EXPECT_EQ(mf.format(), 1);
    EXPECT_EQ(mf.division(), 480);
    ASSERT_EQ(mf.tracks().size(), 1);
    // the set-up, then what the renderer made for tick 0
    const QStringList at0 = eventsAt(mf, 0, 0);
    EXPECT_EQ(at0.mid(0, 12), (QStringList { "0:ff03 466c757465",     // "Flute", no terminator
                                             "0:ff58 04021808", "0:ff59 0000", "0:ff51 07a120",
                                             "0:b0/0 121 0", "0:c0/0 0 73", "0:b0/0 7 90", "0:b0/0 10 40",
                                             "0:b0/0 91 30", "0:b0/0 93 20", "0:ff21 00", "0:90/0 60 80" }));
    EXPECT_EQ(eventsAt(mf, 0, 479), QStringList { "479:90/0 60 0" });
    // the instrument channel takes the playback channel's settings
    EXPECT_EQ(part->instrument()->channel(0)->program(), 73);
}

// Pitch-bend range set-up only with parameter numbers on and never on the
// percussion channel; portamento controllers only with them on.
TEST_F(ExportMidiTest, ParameterNumbersAndPortamento)
{
    Part* part = playingPart();
    part->instrument()->midiActions().push_back(
        { "porta", "", { MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PORTAMENTO_CONTROL, 60),
                         MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PORTAMENTO, 127),
                         MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PORTAMENTO_TIME_MSB, 3),
                         MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PORTAMENTO_TIME_LSB, 4),
                         MidiCoreEvent(ME_CONTROLLER, 0, CTRL_EXPRESSION, 70) } });
    measures(1);
    staffText(480)->channelActions().push_back({ 0, { "porta" } });
    score->fixTicks();

    const QStringList rpns { "0:b0/0 100 0", "0:b0/0 101 0", "0:b0/0 6 12", "0:b0/0 100 127", "0:b0/0 101 127" };
    const struct {
        int channel;
        bool exportRPNs;
        bool setUp;
        QStringList at480;
    } cases[] = {
        { 0, false, false, { "480:b0/0 11 70" } },
        { 0, true, true, { "480:b0/0 84 60", "480:b0/0 65 127", "480:b0/0 5 3", "480:b0/0 37 4", "480:b0/0 11 70" } },
        { 9, true, false, { "480:b0/9 84 60", "480:b0/9 65 127", "480:b0/9 5 3", "480:b0/9 37 4", "480:b0/9 11 70" } },
    };
    for (const auto& c : cases) {
        score->midiMapping()[0].setChannel(c.channel);
        const MidiFile mf = exported(false, c.exportRPNs);
        const QStringList at0 = eventsAt(mf, 0, 0);
        QStringList expectedRpns = rpns;
        expectedRpns.replaceInStrings("b0/0", QString("b0/%1").arg(c.channel));
        EXPECT_EQ(at0.mid(5, 5) == expectedRpns, c.setUp) << c.channel << c.exportRPNs;
        EXPECT_EQ(at0.mid(4, 1), QStringList { QString("0:b0/%1 121 0").arg(c.channel) });
        EXPECT_EQ(eventsAt(mf, 0, 480), c.at480) << c.channel << c.exportRPNs;
    }
}

TEST_F(ExportMidiTest, TimeSignatures)
{
    playingPart();
    appendMeasure(Fraction(6, 8));
    appendMeasure(Fraction(5, 12));
    appendMeasure(Fraction(3, 4));
    appendMeasure(Fraction(3, 4));
    appendMeasure(Fraction(3, 4));
    score->measure(2)->setRepeatStart(true);
    score->measure(4)->setRepeatEnd(true);
    score->fixTicks();

    // a signature at the start of a repeated passage comes again at its second playing
    const QStringList once { "0 06031808", "1440 05021808", "2240 03021808" };
    EXPECT_EQ(metaEvents(exported(false), 0, META_TIME_SIGNATURE), once);
    EXPECT_EQ(metaEvents(exported(true), 0, META_TIME_SIGNATURE), once + QStringList { "6560 03021808" });
}

// Measures of 4/4 a 65/64 and a 195/32 play: 65/64 is written as it is;
// 195/32, more beats than a signature holds, as 98/32 and 97/32 in each of
// its measures, the one a repeat plays again (under the signature of the
// measure before it) at each pass too.
TEST_F(ExportMidiTest, SignaturesMidiHoldsOnlySplitAreWrittenInEveryMeasure)
{
    playingPart();
    appendMeasure(Fraction(65, 64), Fraction(4, 4));
    appendMeasure(Fraction(195, 32), Fraction(7, 8));
    appendMeasure(Fraction(195, 32), Fraction(7, 8));
    appendMeasure(Fraction(3, 4));
    score->measure(2)->setRepeatStart(true);
    score->measure(2)->setRepeatEnd(true);
    score->fixTicks();

    const QStringList once { "0 41061808", "1950 62051808", "7830 61051808", "13650 62051808",
                             "19530 61051808", "25350 03021808" };
    EXPECT_EQ(metaEvents(exported(false), 0, META_TIME_SIGNATURE), once);
    const QStringList twice { "0 41061808", "1950 62051808", "7830 61051808", "13650 62051808",
                              "19530 61051808", "25350 62051808", "31230 61051808", "37050 03021808" };
    EXPECT_EQ(metaEvents(exported(true), 0, META_TIME_SIGNATURE), twice);
}

// A pause of 1.5 s in 3/4 becomes one measure of 1440 ticks at 2 quarters a
// second; then the score's tempo returns.
TEST_F(ExportMidiTest, PausesBecomeTime)
{
    playingPart();
    appendMeasure(Fraction(3, 4));
    appendMeasure(Fraction(3, 4));
    chord(0);
    chord(1440);
    Breath* b = new Breath(score.get());
    b->setTrack(0);
    b->setPause(1.5);
    score->firstMeasure()->getSegment(SegmentType::Breath, Fraction(3, 4))->add(b);
    score->fixTicks();
    score->tempomap()->setTempo(0, 1.0);

    ExportMidi::PauseMap pauses;
    pauses.calculate(score.get());
    EXPECT_EQ(pauses, (std::map<int, int> { { 0, 0 }, { 1440, 1440 } }));
    EXPECT_EQ(pauses.offsetAtUTick(-5), 0);
    EXPECT_EQ(pauses.offsetAtUTick(1439), 0);
    EXPECT_EQ(pauses.offsetAtUTick(1440), 1440);

    const MidiFile mf = exported();
    EXPECT_EQ(metaEvents(mf, 0, META_TEMPO), (QStringList { "0 0f4240", "1440 07a120", "2880 0f4240" }));
    EXPECT_EQ(eventsAt(mf, 0, 2880).last(), "2880:90/0 60 80");
    EXPECT_EQ(eventsAt(mf, 0, 3359), QStringList { "3359:90/0 60 0" });
}

TEST_F(ExportMidiTest, PianoStaves)
{
    Part* piano = addPart(2);
    piano->setPartName("Piano");
    piano->instrument()->appendChannel(new Channel);
    score->rebuildMidiMapping();
    measures(1);
    KeySigEvent d;
    d.setKey(Key::D);
    score->staff(0)->keyList().setKey(0, d);
    score->staff(1)->keyList().setKey(0, d);
    // staff 0 holds C4 from 0 to 960, staff 1 strikes it from 480 to 1440
    chord(0, { 60 }, TDuration::DurationType::V_HALF, 0);
    chord(480, { 60 }, TDuration::DurationType::V_HALF, 4);
    score->fixTicks();

    const MidiFile mf = exported();
    ASSERT_EQ(mf.tracks().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(metaEvents(mf, i, META_TRACK_NAME), QStringList { "0 5069616e6f" }) << i;
        EXPECT_EQ(metaEvents(mf, i, META_KEY_SIGNATURE), QStringList { "0 0200" }) << i;
    }
    const QStringList set0 = eventsAt(mf, 0, 0);
    EXPECT_TRUE(set0.contains("0:b0/0 121 0"));
    EXPECT_EQ(eventsAt(mf, 1, 0), (QStringList { "0:ff03 5069616e6f", "0:ff59 0200", "0:ff21 00" }));

    QStringList notes[2];
    for (int i = 0; i < 2; ++i) {
        for (const auto& [tick, e] : mf.tracks()[i].events()) {
            if (e.type() == ME_NOTEON) {
                notes[i] << QString("%1 %2 %3").arg(tick).arg(e.pitch()).arg(e.velo());
            }
        }
    }
    EXPECT_EQ(notes[0], (QStringList { "0 60 80", "480 60 0" }));
    EXPECT_EQ(notes[1], (QStringList { "480 60 80", "1439 60 0" }));
}

// A B-flat clarinet: its track sounds at concert pitch, so its key
// signature is the sounding key whether the score shows concert pitch or
// not; its name is the part name in UTF-8 without a terminator. The tempo
// that a fermata right before a repeat stretches comes back where the
// fermata's note ends, and the second playing of the passage starts at the
// tempo in force there.
TEST_F(ExportMidiTest, TransposingPartAndTempoAroundARepeat)
{
    const struct {
        bool concertPitch;
        Key shownKey;
    } rows[] = { { true, Key::D }, { false, Key::E } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.concertPitch ? "concert pitch" : "written pitch");
        score.reset(new MasterScore);
        Part* clarinet = playingPart();
        clarinet->setPartName(QString::fromUtf8("B\u266d Clarinet"));
        clarinet->instrument()->setTranspose(Interval(-1, -2));
        score->style().set(Sid::concertPitch, r.concertPitch);
        measures(4);
        KeySigEvent key;
        key.setKey(r.shownKey);
        score->staff(0)->keyList().setKey(0, key);
        // D major at concert pitch
        const int scale[] = { 62, 64, 66, 67, 69, 71, 73 };
        for (int tick = 0; tick < 4 * 1920; tick += 480) {
            chord(tick, { scale[(tick / 480) % 7] });
        }
        score->measure(2)->setRepeatStart(true);
        score->measure(3)->setRepeatEnd(true);
        const auto annotate = [this](int tick, Element* e) {
            const Fraction at = Fraction::fromTicks(tick);
            e->setTrack(0);
            score->tick2measure(at)->getSegment(SegmentType::ChordRest, at)->add(e);
        };
        // on the last beat before the repeated passage a slower tempo and a
        // fermata twice as long; a faster tempo inside the passage
        TempoText* andante = new TempoText(score.get());
        andante->setTempo(1.5);
        andante->setXmlText("Andante");
        annotate(3360, andante);
        Fermata* fermata = new Fermata(score.get());
        fermata->setTimeStretch(2.0);
        annotate(3360, fermata);
        TempoText* allegro = new TempoText(score.get());
        allegro->setTempo(2.5);
        allegro->setXmlText("Allegro");
        annotate(5760, allegro);
        score->fixTicks();
        score->doLayout();

        for (bool expand : { false, true }) {
            SCOPED_TRACE(expand ? "repeats played out" : "repeats as written");
            QTemporaryDir dir;
            const QString path = dir.filePath("clarinet.mid");
            ASSERT_TRUE(ExportMidi(score.get()).write(path, expand, false));
            MidiFile mf;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            ASSERT_TRUE(mf.read(&f));
            EXPECT_EQ(CvTest::runMidiPeer({ "dump", path }), CvTest::midiPeerText(mf));

            EXPECT_EQ(metaEvents(mf, 0, META_TRACK_NAME),
                      QStringList { "0 " + QString(QString::fromUtf8("B\u266d Clarinet").toUtf8().toHex()) });
            // D major, two sharps, and every note in it
            EXPECT_EQ(metaEvents(mf, 0, META_KEY_SIGNATURE), QStringList { "0 0200" });
            const QSet<int> dMajor { 2, 4, 6, 7, 9, 11, 1 };
            int notes = 0;
            for (const auto& [tick, e] : mf.tracks()[0].events()) {
                if (e.type() == ME_NOTEON && e.velo() > 0) {
                    ++notes;
                    EXPECT_TRUE(dMajor.contains(e.pitch() % 12)) << e.pitch() << " at " << tick;
                }
            }
            EXPECT_EQ(notes, expand ? 24 : 16);
            // 2, 1.5, 0.75 (the fermata), 1.5 and 2.5 quarters a second
            QStringList tempos { "0 07a120", "3360 145855", "3840 0a2c2b", "5760 061a80" };
            if (expand) {
                tempos << "7680 0a2c2b" << "9600 061a80";
            }
            EXPECT_EQ(metaEvents(mf, 0, META_TEMPO), tempos);
        }
    }
}

// The peer reads the export as we do; a program change the renderer puts
// before tick 0 is written at tick 0.
TEST_F(ExportMidiTest, PeerReadsTheExport)
{
    Part* a = playingPart();
    a->setPartName("Oboe");
    a->instrument()->midiActions().push_back({ "pizz", "", { MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PROGRAM, 45) } });
    Part* b = playingPart();
    b->setPartName("Horn");
    appendMeasure(Fraction(4, 4));
    appendMeasure(Fraction(2, 4));
    chord(0, { 67, 71 });
    chord(1920, { 60 }, TDuration::DurationType::V_QUARTER, 4);
    staffText(0)->channelActions().push_back({ 0, { "pizz" } });
    KeySigEvent bflat;
    bflat.setKey(Key::F);
    score->staff(1)->keyList().setKey(1920, bflat);
    score->fixTicks();
    score->tempomap()->setTempo(1920, 3.0);

    QTemporaryDir dir;
    const QString path = dir.filePath("export.mid");
    ASSERT_TRUE(ExportMidi(score.get()).write(path, false, false));
    MidiFile mf;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(mf.read(&f));
    EXPECT_EQ(CvTest::runMidiPeer({ "dump", path }), CvTest::midiPeerText(mf));
    EXPECT_TRUE(eventsAt(mf, 0, 0).contains("0:c0/0 0 45"));
    EXPECT_EQ(metaEvents(mf, 0, META_TEMPO), (QStringList { "0 07a120", "1920 051615" }));
    EXPECT_EQ(metaEvents(mf, 1, META_KEY_SIGNATURE), (QStringList { "0 0000", "1920 ff00" }));
}

// An instrument change whose channel sounds on the MIDI channel of the
// part's first instrument: the channel is set up once at the start, with the
// first program; the first note after the change brings the second program
// (the set-up came twice, the last program first, and the first note had to
// send the first program again).
TEST_F(ExportMidiTest, ASharedChannelIsSetUpOnce)
{
    Part* part = playingPart();
    // the settings that sound are the playback channel's
    part->instrument()->channel(0)->setProgram(73);
    score->midiMapping()[0].playbackChannel()->setProgram(73);
    measures(2);
    Instrument oboe(*part->instrument());
    oboe.channel(0)->setProgram(68);
    Segment* s = score->tick2measure(Fraction(1, 1))->getSegment(SegmentType::ChordRest, Fraction(1, 1));
    InstrumentChange* ic = new InstrumentChange(oboe, score.get());
    ic->setTrack(0);
    s->add(ic);
    part->setMidiChannel(0, 0, Fraction(-1, 1));
    part->setMidiChannel(0, 0, Fraction(1, 1));
    score->rebuildMidiMapping();
    chord(0);
    chord(1920);
    score->fixTicks();

    const MidiFile mf = exported();
    QStringList programs;
    for (const auto& [tick, e] : mf.tracks()[0].events()) {
        MidiTrack t;
        t.insert(tick, e);
        const QString text = describeMidiTrack(t);
        if (text.contains(":c")) {
            programs << text;
        }
    }
    EXPECT_EQ(programs.join(", ").toStdString(), "0:c0/0 0 73, 1920:c0/0 0 68");
}

TEST_F(ExportMidiTest, FailuresAreReported)
{
    playingPart();
    measures(1);
    chord(0);
    score->fixTicks();
    QTemporaryDir dir;
    EXPECT_FALSE(ExportMidi(score.get()).write(dir.filePath("missing/x.mid"), false, false));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/x.mid")));

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(ExportMidi(score.get()).write(&readOnly, false, false));
}

// An existing file is replaced whole, and no temporary file stays behind.
TEST_F(ExportMidiTest, PathFormReplacesTheFile)
{
    playingPart();
    measures(1);
    chord(0);
    score->fixTicks();
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ExportMidi(score.get()).write(&expected, false, false));

    QTemporaryDir dir;
    const QString path = dir.filePath("old.mid");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'x'));
    old.close();
    ASSERT_TRUE(ExportMidi(score.get()).write(path, false, false));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), expected.data());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "old.mid" });
}

}  // namespace tst_exportmidi

// Every file of the shared folder of crafted and damaged inputs, read in
// place (new ones count as they appear), converted by the built program:
// each ends by itself within 300 MB, either refused with a reason that
// names what is wrong, or as a score holding music that opens again with
// the same notes. The peak is the program's own (bench/childprocess.h).

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "bench/childprocess.h"
#include "canzo/apprun.h"
#include "canzo/midipeernotes.h"
#include "canzo/scorefiles.h"
#include "canzo/soundfiles.h"
#include "limitedchild.h"

namespace tst_hostilefolder {

// the most any of these files may take, in the program's resident memory
constexpr double boundMegabytes = 300.0;

struct Conversion {
    CvBench::ChildExit exit;
    QString log;
};

class HostileFolder : public ::testing::Test
{
protected:
    // One run of the converter, its standard output and error in the log;
    // the processor-time limit only ends a runaway.
    Conversion convert(const QString& in, const QString& out) const
    {
        const QString log = home.path("log.txt");
        Conversion r;
        r.exit = CvBench::runChildProcess(CANTOVIA_BINARY, { "-o", out, in }, home.environment(), log, 300);
        r.log = QString::fromUtf8(CvTest::readBytes(log));
        return r;
    }

    // What every run must show: an end of its own, no sanitizer finding, the bound.
    static void expectEndedWell(const Conversion& r)
    {
        EXPECT_EQ(r.exit.signal, 0) << qPrintable(r.log);
        EXPECT_TRUE(r.exit.status == 0 || r.exit.status == 1) << r.exit.status << qPrintable(r.log);
        EXPECT_FALSE(r.log.contains("runtime error") || r.log.contains("Sanitizer")) << qPrintable(r.log);
        // the sanitizers' own memory is no measure of the program's
        if (!CvTest::underAddressSanitizer) {
            EXPECT_LT(r.exit.peakMegabytes, boundMegabytes);
        }
    }

    CvTest::AppHome home;
};

// The reason after "Cannot read file <in>:": the lines that follow, without
// the bare kind of failure, which names nothing.
QString reasonGiven(const QString& log, const QString& in)
{
    const QString head = "Cannot read file " + in + ":";
    const int at = log.indexOf(head);
    if (at < 0) {
        return QString();
    }
    QStringList lines = log.mid(at + head.size()).split('\n', Qt::SkipEmptyParts);
    lines.removeAll("bad format");
    lines.removeAll("unknown type");
    return lines.join('\n').trimmed();
}

// The measures of a written score.
int measures(const QByteArray& score)
{
    return score.count("<Measure>") + score.count("<Measure ");
}

TEST_F(HostileFolder, EachFileOpensAgainOrIsRefusedWithItsReason)
{
    const QDir folder(CANTOVIA_HOSTILE_DIR);
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << CANTOVIA_HOSTILE_DIR;
    const QString once = home.path("once.cvcx");
    const QString again = home.path("again.cvcx");
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        const QString in = folder.filePath(name);
        QFile::remove(once);
        QFile::remove(again);
        // a SoundFont (or a file named as one) given to the converter is not
        // read as a score, and the converter says so: that is this road; how
        // a broken font sounds when the synthesizer loads it is another's
        const Conversion first = convert(in, once);
        expectEndedWell(first);
        if (first.exit.status != 0) {
            EXPECT_FALSE(reasonGiven(first.log, in).isEmpty()) << qPrintable(first.log);
            EXPECT_FALSE(first.log.contains("success")) << qPrintable(first.log);
            EXPECT_FALSE(QFile::exists(once));
            continue;
        }
        // a score that opens holds music, and the same music when opened again
        const QByteArray written = CvTest::readBytes(once);
        EXPECT_GT(measures(written), 0) << qPrintable(first.log);
        const Conversion second = convert(once, again);
        expectEndedWell(second);
        EXPECT_EQ(second.exit.status, 0) << qPrintable(second.log);
        const QByteArray reopened = CvTest::readBytes(again);
        EXPECT_EQ(reopened.count("<Note>"), written.count("<Note>"));
        EXPECT_EQ(measures(reopened), measures(written));
    }
}

// The pitches of each voice of the first measure of a written score, in
// the order the file gives them.
std::vector<std::vector<int>> voicePitches(const QByteArray& score)
{
    const QString text = QString::fromUtf8(score);
    const int from = text.indexOf("<Measure");
    const int to = text.indexOf("</Measure>", from);
    std::vector<std::vector<int>> voices;
    const QStringList parts = text.mid(from, to - from).split("<voice>");
    for (int i = 1; i < parts.size(); ++i) {
        std::vector<int> pitches;
        QRegularExpressionMatchIterator m = QRegularExpression("<pitch>(\\d+)</pitch>").globalMatch(parts[i]);
        while (m.hasNext()) {
            pitches.push_back(m.next().captured(1).toInt());
        }
        voices.push_back(pitches);
    }
    return voices;
}

// A musician's score that a hand edit or another program left with a second
// chord where the first stands opens with every note, the chord moved to a
// voice free for it over the whole measure as the file gives it (the voices
// read after it too), and says so; a voice the file holds whole stays.
TEST_F(HostileFolder, AScoreWithAPlaceHeldTwiceOpensWithEveryNote)
{
    const struct {
        const char* name;
        const char* repair;
        std::vector<std::vector<int>> voices;
    } cases[] = {
        { "damaged-two-chords-one-place.cvcx", "a chord at a place voice 1 holds moved to voice 2", {} },
        // voice 2 holds a whole note: the second half note on beat 1 goes to voice 3
        { "damaged-voice-filled-later.cvcx", "a chord at a place voice 1 holds moved to voice 3",
          { { 72, 79 }, { 60 }, { 76 } } },
    };
    const QString once = home.path("once.cvcx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = QDir(CANTOVIA_HOSTILE_DIR).filePath(c.name);
        QFile::remove(once);
        const Conversion r = convert(in, once);
        expectEndedWell(r);
        ASSERT_EQ(r.exit.status, 0) << qPrintable(r.log);
        const QString line = QString("Measure 1, staff 1 repaired: ") + c.repair;
        EXPECT_TRUE(r.log.contains(line + "\n")) << qPrintable(r.log);
        const QByteArray written = CvTest::readBytes(once);
        EXPECT_EQ(written.count("<Note>"), CvTest::readBytes(in).count("<Note>"));
        if (!c.voices.empty()) {
            EXPECT_EQ(voicePitches(written), c.voices);
        }
    }
}

// The time signatures of a MIDI file as a peer (mido) reads them: tick,
// numerator and denominator.
struct PeerSignature {
    int tick;
    int numerator;
    int denominator;
    bool operator==(const PeerSignature& o) const
    {
        return tick == o.tick && numerator == o.numerator && denominator == o.denominator;
    }
};

std::vector<PeerSignature> midiPeerSignatures(const QString& file)
{
    const QString out = CvTest::toolOutput(
        "/usr/bin/python3",
        { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n  tick=0\n  for m in t:\n"
                "    tick+=m.time\n    if m.type=='time_signature':\n"
                "      print(tick,m.numerator,m.denominator)",
          file });
    std::vector<PeerSignature> sigs;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        sigs.push_back({ f[0].toInt(), f[1].toInt(), f[2].toInt() });
    }
    return sigs;
}

// (tick, pitch) of each struck note of a MIDI file, in order.
std::vector<std::pair<int, int>> struckNotes(const QString& file)
{
    std::vector<std::pair<int, int>> notes;
    for (const auto& [channel, tick, pitch, struck] : CvTest::midiPeerNotes(file)) {
        if (struck) {
            notes.push_back({ tick, pitch });
        }
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A number a reader cannot take (a time signature's beats, an octave, a
// voice inside a triplet, each "abc") is read as the rest of the file
// implies, with a warning naming it: the signature the bar holds, the
// octave nearest the default pitch, the voice of a note without one. The
// score plays so, exported at once and from its score file opened again.
TEST_F(HostileFolder, ANumberNotReadIsWhatTheFileImpliesAndPlaysSoWhenSaved)
{
    const struct {
        const char* file;
        const char* warning;
        std::vector<std::pair<int, int>> struck;  // among the notes played
    } cases[] = {
        // three quarters a bar: the F of bar 2 a bar of 3/4 after the start
        { "beats-not-a-number.musicxml", "time signature beats 'abc' beat-type '4' not recognized, read as 3/4",
          { { 0, 60 }, { 1440, 65 } } },
        { "octave-not-a-number.musicxml", "invalid octave 'abc', read as 4", { { 0, 61 } } },
        // the triplet of voice 1 whole: the chord after it on beat 3
        { "voice-not-a-number-in-triplet.musicxml", "invalid voice 'abc', read as 1",
          { { 640, 76 }, { 800, 77 }, { 960, 67 }, { 960, 71 } } },
    };
    const QString direct = home.path("direct.mid");
    const QString saved = home.path("saved.cvcx");
    const QString again = home.path("again.mid");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString in = QDir(CANTOVIA_HOSTILE_DIR).filePath(c.file);
        QFile::remove(direct);
        QFile::remove(saved);
        QFile::remove(again);
        const Conversion played = convert(in, direct);
        expectEndedWell(played);
        ASSERT_EQ(played.exit.status, 0) << qPrintable(played.log);
        EXPECT_TRUE(played.log.contains(c.warning)) << qPrintable(played.log);
        const std::vector<std::pair<int, int>> notes = struckNotes(direct);
        for (const auto& n : c.struck) {
            EXPECT_NE(std::find(notes.begin(), notes.end(), n), notes.end()) << n.first << " " << n.second;
        }
        const Conversion written = convert(in, saved);
        expectEndedWell(written);
        ASSERT_EQ(written.exit.status, 0) << qPrintable(written.log);
        const Conversion reopened = convert(saved, again);
        expectEndedWell(reopened);
        ASSERT_EQ(reopened.exit.status, 0) << qPrintable(reopened.log);
        EXPECT_EQ(CvTest::midiPeerNotes(again), CvTest::midiPeerNotes(direct));
        EXPECT_EQ(midiPeerSignatures(again), midiPeerSignatures(direct));
    }
}

// A repeat a file asks to be played 2147483647 times is played as often as
// the measure properties allow (9999), with a warning: the score saved
// holds that count, and its MIDI file, written within the bound, plays the
// measure 9999 times (its time signature at each pass) with every note.
TEST_F(HostileFolder, ARepeatPlayedBeyondCountIsPlayedAsOftenAsTheEditorAllows)
{
    struct Case {
        const char* file;
        const char* warning;
        int notesPerPass;
    };
    const Case cases[] = {
        // its one part has no sound channel: it gets its default one
        { "repeat-count-max.cvcx", "Measure endRepeat 2147483647 out of bounds, clamped to 9999", 1 },
        { "repeat-times-max.musicxml", "invalid repeat times '2147483647', clamped to 9999", 4 },
        { "gp7-repeat-count-max.gp", "master bar 1: repeat count 2147483647 out of range, played 9999 times", 4 },
    };
    const QString saved = home.path("saved.cvcx");
    const QString midi = home.path("played.mid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString in = QDir(CANTOVIA_HOSTILE_DIR).filePath(c.file);
        QFile::remove(saved);
        QFile::remove(midi);
        const Conversion score = convert(in, saved);
        expectEndedWell(score);
        ASSERT_EQ(score.exit.status, 0) << qPrintable(score.log);
        EXPECT_TRUE(score.log.contains(c.warning)) << qPrintable(score.log);
        const QByteArray written = CvTest::readBytes(saved);
        EXPECT_GT(written.count("<endRepeat>9999</endRepeat>"), 0);
        EXPECT_EQ(written.count("<endRepeat>"), written.count("<endRepeat>9999</endRepeat>"));

        const Conversion played = convert(in, midi);
        expectEndedWell(played);
        ASSERT_EQ(played.exit.status, 0) << qPrintable(played.log);
        const std::vector<PeerSignature> sigs = midiPeerSignatures(midi);
        ASSERT_EQ(sigs.size(), 9999u);
        EXPECT_EQ(sigs.back(), (PeerSignature { 9998 * 1920, 4, 4 }));
        EXPECT_EQ(struckNotes(midi).size(), size_t(9999 * c.notesPerPass));
    }
}

// A part whose instrument has no sound channel gets its default one, with a
// warning: its note is in the MIDI file (read by mido) and sounds in the WAV.
TEST_F(HostileFolder, AnInstrumentWithoutAChannelPlaysOnItsDefaultOne)
{
    const QString in = QDir(CANTOVIA_HOSTILE_DIR).filePath("part-without-channel.cvcx");
    const QString midi = home.path("played.mid");
    const QString wav = home.path("played.wav");
    for (const QString& out : { midi, wav }) {
        SCOPED_TRACE(qPrintable(out));
        const Conversion r = convert(in, out);
        expectEndedWell(r);
        ASSERT_EQ(r.exit.status, 0) << qPrintable(r.log);
        EXPECT_TRUE(r.log.contains("Instrument without a Channel, given its default channel")) << qPrintable(r.log);
    }
    EXPECT_EQ(struckNotes(midi), (std::vector<std::pair<int, int>> { { 0, 60 } }));
    const CvTest::SoundFile sound = CvTest::readSoundFile(wav);
    ASSERT_TRUE(sound.ok);
    EXPECT_GT(sound.peak(), 0.05f);
}

// A measure whose length no MIDI time signature of its own numbers holds
// (65/64 has no denominator the file wrote before; 195/32 more than 128
// beats) is written in signatures MIDI holds that together last the
// measure: the notes fall at the same ticks and the program opens its own
// file again, with those bars and every note where it was.
TEST_F(HostileFolder, AMeasureOfALengthNoSignatureHoldsIsWrittenInSignaturesThatDo)
{
    struct Case {
        const char* file;
        int measureTicks;   // of the first measure; the second follows it
        std::vector<PeerSignature> signatures;
    };
    const Case cases[] = {
        { "measure-65-64-to-midi.musicxml", 1950, { { 0, 65, 64 }, { 1950, 4, 4 } } },
        { "measure-195-32-to-midi.musicxml", 11700, { { 0, 98, 32 }, { 5880, 97, 32 }, { 11700, 7, 8 } } },
    };
    const QString midi = home.path("measures.mid");
    const QString reopened = home.path("reopened.cvcx");
    const QString again = home.path("again.mid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile::remove(midi);
        QFile::remove(reopened);
        QFile::remove(again);
        const Conversion written = convert(QDir(CANTOVIA_HOSTILE_DIR).filePath(c.file), midi);
        expectEndedWell(written);
        ASSERT_EQ(written.exit.status, 0) << qPrintable(written.log);
        const std::vector<PeerSignature> sigs = midiPeerSignatures(midi);
        EXPECT_EQ(sigs, c.signatures);
        // each lasts up to the next: the bars meet the measures
        for (size_t i = 0; i < sigs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(sigs[i].numerator, 1);
            EXPECT_LE(sigs[i].numerator, 128);
            EXPECT_TRUE(sigs[i].denominator <= 128 && (sigs[i].denominator & (sigs[i].denominator - 1)) == 0);
            if (i + 1 < sigs.size()) {
                EXPECT_EQ(sigs[i + 1].tick - sigs[i].tick, 1920 * sigs[i].numerator / sigs[i].denominator);
            }
        }
        const std::vector<std::pair<int, int>> notes { { 0, 60 }, { c.measureTicks, 62 } };
        EXPECT_EQ(struckNotes(midi), notes);

        const Conversion read = convert(midi, reopened);
        expectEndedWell(read);
        ASSERT_EQ(read.exit.status, 0) << qPrintable(read.log);
        EXPECT_EQ(measures(CvTest::readBytes(reopened)), int(c.signatures.size()));
        const Conversion rewritten = convert(reopened, again);
        expectEndedWell(rewritten);
        ASSERT_EQ(rewritten.exit.status, 0) << qPrintable(rewritten.log);
        EXPECT_EQ(midiPeerSignatures(again), c.signatures);
        // the import's grid counts from each bar's start: a bar starting off
        // the grid of those before it keeps its first note where it was
        EXPECT_EQ(struckNotes(again), notes);
        EXPECT_EQ(CvTest::midiPeerNotes(again), CvTest::midiPeerNotes(midi));
    }
}

}  // namespace tst_hostilefolder

// Articulations as a listener meets them through the converter: in the MIDI
// file a peer (mido) reads a staccato lasts half the note and an accent
// strikes harder, and so they sound in the WAV file, where each note is
// measured by its envelope. Every imported score's instruments play the
// instrument list's articulations; a score file that has its own keeps them.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "canzo/apprun.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "canzo/soundfiles.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/segment.h"

namespace tst_converterarticulations {

using CvTest::AppHome;
using CvTest::AppResult;

const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// One struck note of a MIDI file: onset and length in ticks, velocity.
struct PeerNote {
    int on;
    int length;
    int velocity;
};

// The notes of the first channel that sounds, as mido reads them.
std::vector<PeerNote> peerNotes(const QString& file)
{
    const QString out = CvTest::toolOutput(
        "/usr/bin/python3",
        { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n  tick=0\n  on={}\n  for m in t:\n"
                "    tick+=m.time\n    if m.type=='note_on' and m.velocity>0: on[m.note]=(tick,m.velocity)\n"
                "    elif m.type in ('note_on','note_off') and m.note in on:\n"
                "      s=on.pop(m.note)\n      print(s[0],tick-s[0],s[1])",
          file });
    std::vector<PeerNote> notes;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        notes.push_back({ f[0].toInt(), f[1].toInt(), f[2].toInt() });
    }
    std::sort(notes.begin(), notes.end(), [](const PeerNote& a, const PeerNote& b) { return a.on < b.on; });
    return notes;
}

// How loud and how long a note sounds in a sound file: the loudest 5 ms of
// the left channel within [from, from + span) seconds, and the time from
// the first to the last 5 ms at half that loudness or more.
struct Envelope {
    double peak = 0.0;
    double length = 0.0;
};

Envelope envelope(const CvTest::SoundFile& f, double from, double span)
{
    const size_t window = size_t(f.rate / 200);
    std::vector<double> rms;
    for (size_t start = size_t(from * f.rate); start + window <= size_t((from + span) * f.rate)
                                               && start + window <= size_t(f.frames());
         start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            const double v = f.samples[i * size_t(f.channels)];
            sum += v * v;
        }
        rms.push_back(std::sqrt(sum / double(window)));
    }
    Envelope e;
    if (rms.empty()) {
        return e;
    }
    e.peak = *std::max_element(rms.begin(), rms.end());
    size_t first = rms.size();
    size_t last = 0;
    for (size_t i = 0; i < rms.size(); ++i) {
        if (rms[i] >= e.peak / 2) {
            first = std::min(first, i);
            last = i;
        }
    }
    e.length = first < rms.size() ? double(last - first + 1) / 200.0 : 0.0;
    return e;
}

// An organ part of a quarter note C5 with each list of MusicXML marks, each
// followed by a quarter rest: at the default tempo a note starts a second
// after the one before.
QString musicXml(const std::vector<QStringList>& notes)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                "<score-part id=\"P1\"><part-name>Organ</part-name><score-instrument id=\"P1-I1\">"
                "<instrument-name>Organ</instrument-name></score-instrument><midi-instrument id=\"P1-I1\">"
                "<midi-channel>1</midi-channel><midi-program>17</midi-program></midi-instrument></score-part>"
                "</part-list><part id=\"P1\">";
    for (size_t i = 0; i < notes.size(); ++i) {
        if (i % 2 == 0) {
            s += i ? "</measure>" : "";
            s += QString("<measure number=\"%1\">").arg(i / 2 + 1);
            if (i == 0) {
                s += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                     "<clef><sign>G</sign><line>2</line></clef></attributes>";
            }
        }
        s += "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type>";
        if (!notes[i].isEmpty()) {
            s += "<notations><articulations>";
            for (const QString& m : notes[i]) {
                s += "<" + m + "/>";
            }
            s += "</articulations></notations>";
        }
        s += "</note><note><rest/><duration>1</duration><type>quarter</type></note>";
    }
    if (notes.size() % 2) {
        s += "<note><rest/><duration>2</duration><type>half</type></note>";
    }
    return s + "</measure></part></score-partwise>\n";
}

// A score file of one organ part playing a quarter note C5 with each
// articulation symbol given (none for an empty one), then a quarter rest;
// the instrument holds the articulations given, none when that is empty.
// From the second measure a flute plays, by an instrument change whose
// instrument holds the same articulations.
QString scoreFile(const QStringList& symbols, const QString& articulations)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name>"
                "</StaffType></Staff><trackName>Organ</trackName><Instrument><longName>Organ</longName>"
                "<trackName>Organ</trackName>"
                + articulations + "<Channel><program value=\"16\"/></Channel></Instrument></Part>\n<Staff id=\"1\">\n";
    for (int i = 0; i < symbols.size(); i += 2) {
        s += "<Measure><voice>";
        if (i == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        } else if (i == 2) {
            s += "<InstrumentChange><Instrument><longName>Flute</longName><trackName>Flute</trackName>" + articulations
                 + "<Channel><program value=\"73\"/></Channel></Instrument><text>To Flute</text></InstrumentChange>";
        }
        for (int j = i; j < i + 2; ++j) {
            if (j < symbols.size()) {
                s += "<Chord><durationType>quarter</durationType>";
                if (!symbols[j].isEmpty()) {
                    s += "<Articulation><subtype>" + symbols[j] + "</subtype></Articulation>";
                }
                s += "<Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
            } else {
                s += "<Rest><durationType>quarter</durationType></Rest>";
            }
            s += "<Rest><durationType>quarter</durationType></Rest>";
        }
        s += "</voice></Measure>\n";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

class ConverterArticulations : public ::testing::Test
{
protected:
    // Converts in to every output in one run of the program.
    void convert(const QString& in, const QStringList& outs)
    {
        const QJsonArray jobs { QJsonObject { { "in", in }, { "out", QJsonArray::fromStringList(outs) } } };
        const QString job = home.path("job.json");
        ASSERT_TRUE(CvTest::writeText(job, QString::fromUtf8(QJsonDocument(jobs).toJson())));
        const AppResult r = home.run({ "-j", job }, 180000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(in) << qPrintable(r.err);
    }
    bool useGeneralMidiFont()
    {
        if (!QFileInfo::exists(generalMidiFont)) {
            return false;
        }
        QDir(home.path()).mkpath("sounds");
        QFile::link(generalMidiFont, home.path("sounds/FluidR3_GM.sf2"));
        home.writeSetting("application/paths/mySoundfonts", home.path("sounds"));
        return true;
    }

    AppHome home;
};

// The marks of a MusicXML file, the first four those of a plain quarter, a
// staccato, an accent and a staccatissimo; marks given together sound as
// both. Lengths in ticks (480 to the quarter) and velocities at mf (80).
TEST_F(ConverterArticulations, MusicXmlMarksSoundInTheMidiAndTheWavFile)
{
    if (!useGeneralMidiFont()) {
        GTEST_SKIP() << "fluid-soundfont-gm is not installed";
    }
    const struct {
        const char* name;
        QStringList marks;
        int length;
        int velocity;
    } cases[] = {
        { "plain", {}, 480, 80 },
        { "staccato", { "staccato" }, 240, 80 },
        { "accent", { "accent" }, 480, 96 },
        { "staccatissimo", { "staccatissimo" }, 144, 80 },
        { "tenuto", { "tenuto" }, 480, 80 },
        { "portato", { "detached-legato" }, 360, 80 },
        { "marcato", { "strong-accent" }, 384, 112 },
        { "accent and staccato", { "accent", "staccato" }, 240, 96 },
        { "marcato and staccato", { "strong-accent", "staccato" }, 240, 112 },
        { "marcato and staccatissimo", { "strong-accent", "staccatissimo" }, 144, 112 },
        // a mark without a sound of its own plays the note as written
        { "stress", { "stress" }, 480, 80 },
    };
    std::vector<QStringList> notes;
    for (const auto& c : cases) {
        notes.push_back(c.marks);
    }
    const QString in = home.path("marks.musicxml");
    ASSERT_TRUE(CvTest::writeText(in, musicXml(notes)));
    convert(in, { home.path("marks.mid"), home.path("marks.wav") });

    const std::vector<PeerNote> midi = peerNotes(home.path("marks.mid"));
    ASSERT_EQ(midi.size(), std::size(cases));
    const CvTest::SoundFile wav = CvTest::readSoundFile(home.path("marks.wav"));
    ASSERT_TRUE(wav.ok);
    std::vector<Envelope> sound;
    for (size_t i = 0; i < std::size(cases); ++i) {
        sound.push_back(envelope(wav, double(i), 1.0));
    }
    const Envelope& plain = sound[0];
    ASSERT_GT(plain.length, 0.4);
    ASSERT_LT(plain.length, 0.6);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(midi[i].on, int(i) * 960);
        // a note ends a tick before its length
        EXPECT_EQ(midi[i].length + 1, c.length);
        EXPECT_EQ(midi[i].velocity, c.velocity);
        // the sound as much shorter than the plain note's (a quarter lasts 0.5 s)
        EXPECT_NEAR(sound[i].length, plain.length - 0.5 * (480 - c.length) / 480.0, 0.04)
            << sound[i].length << " s against " << plain.length << " s unmarked";
        if (c.velocity > 80) {
            EXPECT_GT(sound[i].peak, plain.peak * 1.25) << sound[i].peak << " against " << plain.peak;
        } else {
            EXPECT_NEAR(sound[i].peak, plain.peak, plain.peak * 0.1) << sound[i].peak << " against " << plain.peak;
        }
    }
    // a marcato sounds louder than an accent
    EXPECT_GT(sound[6].peak, sound[2].peak * 1.15);
}

// Every articulation of the palette with a sound, in a score file whose
// instruments have none of their own; the same score with one articulation
// of its own keeps that one alone.
TEST_F(ConverterArticulations, PaletteMarksOfAScoreFileSoundUnlessItHasItsOwn)
{
    const struct {
        const char* symbol;
        int length;
        int velocity;
        int ownLength;   // with the score's own staccato alone
    } cases[] = {
        { "", 480, 80, 480 },
        { "articAccentAbove", 480, 96, 480 },
        { "articStaccatoAbove", 240, 80, 384 },
        { "articStaccatissimoAbove", 144, 80, 480 },
        { "articTenutoAbove", 480, 80, 480 },
        { "articTenutoStaccatoAbove", 360, 80, 480 },
        { "articMarcatoAbove", 384, 112, 480 },
        { "articAccentStaccatoAbove", 240, 96, 480 },
        { "articMarcatoStaccatoAbove", 240, 112, 480 },
        { "articMarcatoTenutoAbove", 480, 112, 480 },
        { "articStaccatissimoStrokeAbove", 144, 80, 480 },
        { "articStaccatissimoWedgeAbove", 144, 80, 480 },
        { "articStaccatoBelow", 240, 80, 384 },
        { "articMarcatoBelow", 384, 112, 480 },
        // marks without a sound of their own
        { "articStressAbove", 480, 80, 480 },
        { "articUnstressAbove", 480, 80, 480 },
        { "articSoftAccentAbove", 480, 80, 480 },
        { "articLaissezVibrerAbove", 480, 80, 480 },
    };
    QStringList symbols;
    for (const auto& c : cases) {
        symbols.append(c.symbol);
    }
    const QString own = "<Articulation name=\"staccato\"><velocity>100</velocity><gateTime>80</gateTime></Articulation>";
    ASSERT_TRUE(CvTest::writeText(home.path("none.cvcx"), scoreFile(symbols, QString())));
    ASSERT_TRUE(CvTest::writeText(home.path("own.cvcx"), scoreFile(symbols, own)));
    convert(home.path("none.cvcx"), { home.path("none.mid"), home.path("none-saved.cvcx") });
    convert(home.path("own.cvcx"), { home.path("own.mid"), home.path("own-saved.cvcx") });

    const std::vector<PeerNote> none = peerNotes(home.path("none.mid"));
    const std::vector<PeerNote> ownNotes = peerNotes(home.path("own.mid"));
    ASSERT_EQ(none.size(), std::size(cases));
    ASSERT_EQ(ownNotes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(none[i].length + 1, c.length);
        EXPECT_EQ(none[i].velocity, c.velocity);
        EXPECT_EQ(ownNotes[i].length + 1, c.ownLength);
        EXPECT_EQ(ownNotes[i].velocity, 80);
    }

    // the scores saved hold what they played with
    Cv::MasterScore saved;
    ASSERT_EQ(saved.loadCvc(home.path("own-saved.cvcx"), false), Cv::ScoreFileError::NoError);
    ASSERT_EQ(saved.parts().size(), 1);
    ASSERT_EQ(saved.parts()[0]->instrument()->articulation().size(), 1u);
    EXPECT_TRUE(saved.parts()[0]->instrument()->articulation()[0] == (Cv::MidiArticulation { "staccato", "", 100, 80 }));
    Cv::MasterScore given;
    ASSERT_EQ(given.loadCvc(home.path("none-saved.cvcx"), false), Cv::ScoreFileError::NoError);
    ASSERT_EQ(given.parts().size(), 1);
    ASSERT_EQ(given.parts()[0]->instruments().size(), 2u);
    for (const auto& i : given.parts()[0]->instruments()) {
        EXPECT_EQ(i.second->articulation().size(), 10u) << i.first;
    }
    const Cv::InstrumentChange* change = nullptr;
    for (Cv::Segment* seg = given.firstSegment(Cv::SegmentType::ChordRest); seg && !change;
         seg = seg->next1(Cv::SegmentType::ChordRest)) {
        for (Cv::Element* e : seg->annotations()) {
            if (e->type() == Cv::ElementType::INSTRUMENT_CHANGE) {
                change = static_cast<Cv::InstrumentChange*>(e);
            }
        }
    }
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->instrument()->articulation().size(), 10u);
}

// Per cents no note can take are skipped, keeping the articulation's
// velocity and length as they were: the note sounds as written.
TEST_F(ConverterArticulations, ArticulationValuesOutOfBoundsAreSkipped)
{
    const QString wild = "<Articulation name=\"staccato\"><velocity>2147483647</velocity>"
                         "<gateTime>2147483647</gateTime></Articulation>"
                         "<Articulation name=\"sforzato\"><velocity>-5</velocity><gateTime>-20</gateTime></Articulation>"
                         "<Articulation name=\"tenuto\"><velocity>1001</velocity><gateTime>1001</gateTime></Articulation>";
    ASSERT_TRUE(CvTest::writeText(home.path("wild.cvcx"),
                                  scoreFile({ "", "articStaccatoAbove", "articAccentAbove", "articTenutoAbove" }, wild)));
    const QString mid = home.path("wild.mid");
    const AppResult r = home.run({ "-o", mid, home.path("wild.cvcx") });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("Articulation gateTime 2147483647 out of bounds, skipped")) << qPrintable(r.err);
    const std::vector<PeerNote> notes = peerNotes(mid);
    ASSERT_EQ(notes.size(), 4u);
    for (const PeerNote& n : notes) {
        EXPECT_EQ(n.length + 1, 480) << n.on;
        EXPECT_EQ(n.velocity, 80) << n.on;
    }
}

// Parts of one measure each: a dynamic of its own, then eighths C5 of which
// the part's own few are accented; the accents of different parts meet at
// one tick.
QString accentedParts(const std::vector<int>& parts)
{
    static const char* const dynamics[] = { "p", "mf", "f", "ff", "pp", "mp", "sf", "fff" };
    QString list;
    QString music;
    for (int k : parts) {
        list += QString("<score-part id=\"P%1\"><part-name>P%1</part-name></score-part>").arg(k);
        music += QString("<part id=\"P%1\"><measure number=\"1\"><attributes><divisions>2</divisions><time><beats>4"
                         "</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
                         "<direction><direction-type><dynamics><%2/></dynamics></direction-type></direction>")
                 .arg(k)
                 .arg(dynamics[k % 8]);
        for (int i = 0; i < 8; ++i) {
            const bool accent = i == 0 || i == 1 + k % 7;
            music += QString("<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration>"
                             "<type>eighth</type>%1</note>")
                     .arg(accent ? "<notations><articulations><accent/></articulations></notations>" : "");
        }
        music += "</measure></part>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" + list
           + "</part-list>" + music + "</score-partwise>\n";
}

// The controller events of each track of a MIDI file as mido reads them:
// "tick:controller=value" each, in file order.
std::vector<QStringList> peerControllers(const QString& file)
{
    const QString out = CvTest::toolOutput(
        "/usr/bin/python3",
        { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n  tick=0\n  e=[]\n  for m in t:\n"
                "    tick+=m.time\n    if m.type=='control_change': e.append('%d:%d=%d'%(tick,m.control,m.value))\n"
                "  print(' '.join(e))",
          file });
    std::vector<QStringList> tracks;
    for (const QString& line : out.split('\n')) {
        tracks.push_back(line.split(' ', Qt::SkipEmptyParts));
    }
    tracks.pop_back();
    return tracks;
}

// An accent plays through its channel's dynamics controller: each part's
// channel gets the values of its own dynamic and accents, as the part alone
// gives them, each value once, however many parts accent the same tick.
TEST_F(ConverterArticulations, EachPartsControllerFollowsItsOwnDynamicsOnce)
{
    const int most = 8;
    QJsonArray jobs;
    auto job = [&](const QString& name, const QString& xml) {
        const QString in = home.path(name + ".musicxml");
        EXPECT_TRUE(CvTest::writeText(in, xml));
        jobs.append(QJsonObject { { "in", in }, { "out", home.path(name + ".mid") } });
    };
    for (int k = 1; k <= most; ++k) {
        job(QString("alone%1").arg(k), accentedParts({ k }));
    }
    for (int n : { 2, 4, most }) {
        std::vector<int> parts;
        for (int k = 1; k <= n; ++k) {
            parts.push_back(k);
        }
        job(QString("parts%1").arg(n), accentedParts(parts));
    }
    jobs.append(QJsonObject { { "in", QString(SHARED_CASES_DIR) + "/musicxml/accents-two-parts.musicxml" },
                              { "out", home.path("shared.mid") } });
    const QString jobFile = home.path("job.json");
    ASSERT_TRUE(CvTest::writeText(jobFile, QString::fromUtf8(QJsonDocument(jobs).toJson())));
    const AppResult r = home.run({ "-j", jobFile }, 180000);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);

    // the dynamics controller's values of a track, with their ticks
    auto breath = [](const QStringList& events) {
        QStringList values;
        for (const QString& e : events) {
            if (e.section(':', 1).startsWith("2=")) {
                values << e;
            }
        }
        return values;
    };
    auto expectEachOnce = [](const QStringList& values) {
        for (int i = 1; i < values.size(); ++i) {
            EXPECT_NE(values[i].section('=', 1).toStdString(), values[i - 1].section('=', 1).toStdString())
                << qPrintable(values.join(' '));
        }
    };
    std::vector<QStringList> alone;
    for (int k = 1; k <= most; ++k) {
        const std::vector<QStringList> tracks = peerControllers(home.path(QString("alone%1.mid").arg(k)));
        ASSERT_EQ(tracks.size(), 1u) << k;
        alone.push_back(breath(tracks[0]));
        // the dynamic's value, then each accent's strike and decay
        ASSERT_GT(alone.back().size(), 2) << k;
        expectEachOnce(alone.back());
    }
    for (int n : { 2, 4, most }) {
        SCOPED_TRACE(n);
        const std::vector<QStringList> tracks = peerControllers(home.path(QString("parts%1.mid").arg(n)));
        ASSERT_EQ(tracks.size(), size_t(n));
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(breath(tracks[size_t(k)]).join(' ').toStdString(), alone[size_t(k)].join(' ').toStdString()) << "part " << k + 1;
        }
    }
    // the shared file: one accented eighth in each of two parts at one tick
    const std::vector<QStringList> shared = peerControllers(home.path("shared.mid"));
    ASSERT_EQ(shared.size(), 2u);
    const QStringList first = breath(shared[0]);
    EXPECT_GT(first.size(), 2);
    EXPECT_LT(first.size(), 30);
    expectEachOnce(first);
    EXPECT_EQ(breath(shared[1]).join(' ').toStdString(), first.join(' ').toStdString());
}

// The scores of every format the program reads give each instrument the
// articulations of the instrument list, whether the reader made it from a
// template or built it itself.
TEST_F(ConverterArticulations, ImportedScoresOfEveryFormatCarryTheListsArticulations)
{
    Cv::clearInstrumentTemplates();
    ASSERT_TRUE(Cv::loadInstrumentTemplates(":/data/instruments.xml"));
    const std::vector<Cv::MidiArticulation> list(Cv::instrumentArticulations().begin(),
                                                 Cv::instrumentArticulations().end());
    Cv::clearInstrumentTemplates();
    ASSERT_EQ(list.size(), 10u);
    const QString shared = QString(SHARED_CASES_DIR) + "/..";
    const QString inputs[] = {
        QString(MIDI_CORPUS_DIR) + "/test-all-gm-sounds.mid",
        QString(GUITARPRO_CORPUS_DIR) + "/guitarpro3/accentuations.gp3",
        QString(GUITARPRO_CORPUS_DIR) + "/guitarpro4/accentuations.gp4",
        QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/accentuations.gp5",
        QString(SHARED_CASES_DIR) + "/guitarpro/capo2.gp",
        QString(POWERTAB_CORPUS_DIR) + "/guitars.ptb",
        QString(MUSEDATA_CORPUS_DIR) + "/test01-01.md",
        shared + "/bww/bww_parser__all_melody_notes.bww",
        QString(MUSICXML_TESTSUITE_DIR) + "/41a-MultiParts-Partorder.xml",
        QString(MUSICXML_TESTSUITE_DIR) + "/52a-PageLayout.xml",
    };
    for (const QString& in : inputs) {
        SCOPED_TRACE(qPrintable(QFileInfo(in).fileName()));
        ASSERT_TRUE(QFileInfo::exists(in));
        const QString out = home.path(QFileInfo(in).fileName() + ".cvcx");
        const AppResult r = home.run({ "-o", out, in }, 180000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out, false), Cv::ScoreFileError::NoError);
        ASSERT_FALSE(score.parts().isEmpty());
        int instruments = 0;
        for (Cv::Score* s : score.scoreList()) {
            for (Cv::Part* p : s->parts()) {
                for (const auto& i : p->instruments()) {
                    EXPECT_EQ(i.second->articulation(), list) << qPrintable(p->partName());
                    ++instruments;
                }
            }
        }
        EXPECT_GE(instruments, score.parts().size());
    }
}

}  // namespace tst_converterarticulations

// Offline audio export: WAV, FLAC and Ogg Vorbis files read back with
// libsndfile, the frames at which a logging synthesizer receives events,
// the progress dialog, and the converter's audio outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include "canzo/apprun.h"
#include "sfwriter.h"
#include "testutil.h"
#include "core/canzo.h"
#include "midi/playevent.h"
#include "export/offlinerenderer.h"
#include "canzo/soundfiles.h"
#include "playback/synthesizer.h"
#include "canzo/windowtest.h"

namespace tst_audioexport {

using namespace Cv;

const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// One call the synthesizer received: 'p' play, 'r' render n frames, 's' all
// sounds off, 'n' all notes off; frame counts the frames rendered before.
struct SynthCall {
    char what;
    long frame;
    PlayEvent event;
    unsigned n;
};

std::vector<SynthCall> synthCalls;
SynthesizerGroup appliedState(QString(), {});

// Adds 0.1 to the left and -0.05 to the right channel for each sounding
// (channel, pitch), so that rendered samples are known exactly.
class FrameLogSynth : public Synthesizer
{
public:
    const char* name() const override { return "Fluid"; }
    bool loadSoundFonts(const QStringList&) override { return true; }
    bool addSoundFont(const QString&) override { return true; }
    bool removeSoundFont(const QString&) override { return true; }
    std::vector<SoundFontInfo> soundFontsInfo() const override { return { SoundFontInfo("log.sf2") }; }
    const std::list<MidiPatch*>& getPatchInfo() const override { return _patches; }
    SynthesizerGroup state() const override { return SynthesizerGroup("Fluid", {}); }
    bool setState(const SynthesizerGroup& g) override
    {
        appliedState = g;
        return true;
    }
    void play(const PlayEvent& e) override
    {
        synthCalls.push_back({ 'p', _frame, e, 0 });
        if (e.type() == ME_NOTEON && e.velo() > 0) {
            _sounding.insert({ e.channel(), e.pitch() });
        } else if (e.type() == ME_NOTEON || e.type() == ME_NOTEOFF) {
            _sounding.erase({ e.channel(), e.pitch() });
        }
    }
    void process(unsigned n, float* out, float*, float*) override
    {
        synthCalls.push_back({ 'r', _frame, PlayEvent(), n });
        const float notes = float(_sounding.size());
        for (unsigned i = 0; i < n; ++i) {
            out[2 * i] += 0.1f * notes;
            out[2 * i + 1] += -0.05f * notes;
        }
        _frame += n;
    }
    void allSoundsOff(int channel) override
    {
        synthCalls.push_back({ 's', _frame, PlayEvent(ME_CONTROLLER, 0, 0, (unsigned char)(channel)), 0 });
        _sounding.clear();
    }
    void allNotesOff(int channel) override
    {
        synthCalls.push_back({ 'n', _frame, PlayEvent(ME_CONTROLLER, 0, 0, (unsigned char)(channel)), 0 });
        _sounding.clear();
    }

private:
    long _frame = 0;
    std::set<std::pair<int, int>> _sounding;
    std::list<MidiPatch*> _patches;
};

MasterSynthesizer* makeLoggingSynthesizer()
{
    auto ms = new MasterSynthesizer;
    ms->registerSynthesizer(new FrameLogSynth);
    return ms;
}

// A part with one staff; its instrument channel muted on request.
QString audioPartXml(const QString& name, bool mute)
{
    return QString("<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                   "<trackName>%1</trackName><Instrument><longName>%1</longName><trackName>%1</trackName>"
                   "<Channel><program value=\"73\"/>%2</Channel></Instrument></Part>\n")
        .arg(name, mute ? "<mute>1</mute>" : "");
}

QString chordXml(const QString& duration, const QList<int>& pitches)
{
    QString s = "<Chord><durationType>" + duration + "</durationType>";
    for (int p : pitches) {
        s += QString("<Note><pitch>%1</pitch><tpc>%2</tpc></Note>").arg(p).arg(p == 73 ? 21 : 17);
    }
    return s + "</Chord>";
}

// One part per entry of measures: its measures, each a list of voices'
// contents; muted names the muted parts; synth is a stored synthesizer
// state. At the default tempo a 4/4 measure lasts 2 s.
QString audioScoreXml(const QList<QList<QStringList>>& staves, const QList<bool>& muted = {},
                      const QString& synth = QString())
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
        + synth;
    for (int i = 0; i < staves.size(); ++i) {
        s += audioPartXml(QString("Part%1").arg(i + 1), muted.value(i));
    }
    for (int i = 0; i < staves.size(); ++i) {
        s += QString("<Staff id=\"%1\">\n").arg(i + 1);
        for (int m = 0; m < staves[i].size(); ++m) {
            s += "<Measure>";
            for (int v = 0; v < staves[i][m].size(); ++v) {
                s += "<voice>";
                if (m == 0 && v == 0) {
                    s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
                }
                s += staves[i][m][v] + "</voice>";
            }
            s += "</Measure>\n";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

// One part playing an A4 whole note for each measure.
QString wholeNotesXml(int measures, bool mute = false, const QString& synth = QString())
{
    QList<QStringList> ms;
    for (int m = 0; m < measures; ++m) {
        ms.append(QStringList { chordXml("whole", { 69 }) });
    }
    return audioScoreXml({ ms }, { mute }, synth);
}

using CvTest::readSoundFile;
using CvTest::SoundFile;

std::vector<float> floatsOf(const QByteArray& bytes)
{
    std::vector<float> v(size_t(bytes.size()) / sizeof(float));
    memcpy(v.data(), bytes.constData(), v.size() * sizeof(float));
    return v;
}

class AudioExport : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        synthCalls.clear();
        appliedState = SynthesizerGroup(QString(), {});
        OfflineRenderer::setSynthesizerMaker(makeLoggingSynthesizer);
    }
    void TearDown() override
    {
        OfflineRenderer::setSynthesizerMaker(nullptr);
        OfflineRenderer::setMemoryBytes(0);
        Canzo::noGui = false;
        WindowTest::TearDown();
    }
    // The device form into memory; the floats written.
    std::vector<float> render(MasterScore* s, std::function<bool(float)> progress = nullptr, bool* ok = nullptr)
    {
        QBuffer buffer;
        const bool rv = window->saveAudio(s, &buffer, progress);
        if (ok) {
            *ok = rv;
        }
        EXPECT_FALSE(buffer.isOpen());
        return floatsOf(buffer.data());
    }
    // The notes struck so far.
    static int strikes()
    {
        return int(std::count_if(synthCalls.begin(), synthCalls.end(), [](const SynthCall& c) {
            return c.what == 'p' && c.event.type() == ME_NOTEON && c.event.velo() > 0;
        }));
    }
};

// ---------------------------------------------------------------------------
// formats
// ---------------------------------------------------------------------------

TEST_F(AudioExport, FormatsBySuffixDepthAndRate)
{
    MasterScore* s = readWritten("one.cvcx", wholeNotesXml(1));
    const struct {
        const char* suffix;
        int depth;
        int rate;
        const char* magic;
        int format;
    } cases[] = {
        { ".wav", 16, 44100, "RIFF", SF_FORMAT_WAV | SF_FORMAT_PCM_16 },
        { ".wav", 24, 48000, "RIFF", SF_FORMAT_WAV | SF_FORMAT_PCM_24 },
        { ".wav", 32, 44100, "RIFF", SF_FORMAT_WAV | SF_FORMAT_PCM_32 },
        { ".wav", 12, 48000, "RIFF", SF_FORMAT_WAV | SF_FORMAT_PCM_16 },
        { ".flac", 8, 44100, "fLaC", SF_FORMAT_FLAC | SF_FORMAT_PCM_S8 },
        { ".flac", 16, 48000, "fLaC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16 },
        { ".flac", 24, 44100, "fLaC", SF_FORMAT_FLAC | SF_FORMAT_PCM_24 },
        { ".ogg", 8, 44100, "OggS", SF_FORMAT_OGG | SF_FORMAT_VORBIS },
        { ".ogg", 32, 48000, "OggS", SF_FORMAT_OGG | SF_FORMAT_VORBIS },
    };
    int k = 0;
    for (const auto& c : cases) {
        preferences.setPreference("export/audio/PCMRate", c.depth);
        preferences.setPreference("export/audio/sampleRate", c.rate);
        const QString name = path(QString("out%1%2").arg(k++).arg(c.suffix));
        ASSERT_TRUE(window->saveAudio(s, name)) << c.suffix << " " << c.depth;
        const SoundFile f = readSoundFile(name);
        ASSERT_TRUE(f.ok) << qPrintable(name);
        EXPECT_EQ(f.head.left(4), c.magic) << qPrintable(name);
        if ((c.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV) {
            EXPECT_EQ(f.head.mid(8, 4), "WAVE");
        }
        EXPECT_EQ(f.format, c.format) << qPrintable(name);
        EXPECT_EQ(f.channels, 2);
        EXPECT_EQ(f.rate, c.rate);
        // one second after the note's end, in whole blocks
        EXPECT_EQ(f.frames() % 512, 0) << qPrintable(name);
        EXPECT_GE(f.frames(), 3 * c.rate) << qPrintable(name);
        if ((c.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG) {
            EXPECT_NEAR(f.samples[0], 0.99f, 0.01f) << qPrintable(name);
            EXPECT_NEAR(f.samples[1], -0.495f, 0.01f) << qPrintable(name);
        }
    }
}

TEST_F(AudioExport, RefusedNamesFormatsAndEmptyScoresLeaveNoFile)
{
    MasterScore* s = readWritten("one.cvcx", wholeNotesXml(1));
    MasterScore* empty = readWritten("empty.cvcx", audioScoreXml({ {} }));
    const struct {
        MasterScore* score;
        const char* name;
        int depth;
    } cases[] = {
        { s, "upper.WAV", 16 },
        { s, "other.aiff", 16 },
        { s, "eight.wav", 8 },
        { s, "wide.flac", 32 },
        { empty, "empty.wav", 16 },
    };
    for (const auto& c : cases) {
        preferences.setPreference("export/audio/PCMRate", c.depth);
        synthCalls.clear();
        EXPECT_FALSE(window->saveAudio(c.score, path(c.name))) << c.name;
        EXPECT_FALSE(QFile::exists(path(c.name))) << c.name;
        EXPECT_TRUE(synthCalls.empty()) << c.name;
    }
    // the same through the export by suffix
    preferences.setPreference("export/audio/PCMRate", 32);
    CvTest::BoxSeen box;
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &box) });
    EXPECT_FALSE(window->saveAs(s, true, path("x.flac"), "flac"));
    EXPECT_FALSE(QFile::exists(path("x.flac")));
    EXPECT_EQ(box.text, "Cannot write into " + path("x.flac"));
    preferences.setPreference("export/audio/PCMRate", 24);
    EXPECT_TRUE(window->saveAs(s, true, path("x"), "flac"));
    EXPECT_EQ(readSoundFile(path("x.flac")).format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
}

// ---------------------------------------------------------------------------
// length and rendering
// ---------------------------------------------------------------------------

TEST_F(AudioExport, LengthInBlocksAfterTheLastEvent)
{
    preferences.setPreference("export/audio/normalize", false);
    // the note ends at 2.0 s: one second more is 132300 frames, 259 blocks
    MasterScore* s = readWritten("one.cvcx", wholeNotesXml(1));
    const std::vector<float> sound = render(s);
    EXPECT_EQ(sound.size() / 2, 132608u);
    EXPECT_EQ(sound.size() % 1024, 0u);

    // nothing sounds: exactly up to the first block past the end, all zero
    MasterScore* muted = readWritten("muted.cvcx", wholeNotesXml(1, true));
    const std::vector<float> silence = render(muted);
    EXPECT_EQ(silence.size() / 2, 132608u);
    EXPECT_EQ(std::count(silence.begin(), silence.end(), 0.0f), long(silence.size()));
}

TEST_F(AudioExport, EventsActAtTheirOwnFrames)
{
    preferences.setPreference("export/audio/normalize", false);
    preferences.setPreference("export/audio/sampleRate", 48000);
    // voice 1 holds an A4 and C#5 for the measure, voice 2 strikes A4 twice;
    // the second part is muted
    MasterScore* s = readWritten("voices.cvcx",
                           audioScoreXml({ { { chordXml("whole", { 69, 73 }),
                                               chordXml("half", { 69 }) + chordXml("half", { 69 }) } },
                                           { { chordXml("whole", { 64 }) } } },
                                         { false, true }));
    render(s);
    ASSERT_FALSE(synthCalls.empty());
    EXPECT_EQ(synthCalls.front().what, 's');
    EXPECT_EQ(synthCalls.front().event.dataB(), 255);   // every channel

    // (frame, channel, pitch, strike) of every note event sent
    std::vector<std::tuple<long, int, int, bool>> notes;
    size_t firstRender = synthCalls.size();
    for (size_t i = 0; i < synthCalls.size(); ++i) {
        const SynthCall& c = synthCalls[i];
        if (c.what == 'r' && firstRender == synthCalls.size()) {
            firstRender = i;
        }
        if (c.what != 'p') {
            continue;
        }
        EXPECT_TRUE(c.event.isChannelEvent()) << int(c.event.type());
        if (c.event.type() == ME_NOTEON) {
            notes.emplace_back(c.frame, c.event.channel(), c.event.pitch(), c.event.velo() > 0);
        }
        // nothing is rendered between two plays at one frame
        if (i > 0 && synthCalls[i - 1].what == 'r') {
            EXPECT_GT(synthCalls[i - 1].n, 0u);
        }
    }
    // the initial channel settings of both parts come before any frame
    std::set<int> initChannels;
    for (size_t i = 1; i < firstRender; ++i) {
        if (synthCalls[i].event.type() == ME_NOTEON) {
            break;
        }
        EXPECT_EQ(synthCalls[i].what, 'p');
        EXPECT_EQ(synthCalls[i].event.type(), ME_CONTROLLER);
        initChannels.insert(synthCalls[i].event.channel());
    }
    EXPECT_EQ(initChannels, (std::set<int> { 0, 1 }));

    // strikes at 0 and 1 s, the second A4 at 0 doubling the first and not
    // sent; the end at 1 s and one of the three at the measure's end (one
    // tick before it) would cut a note still struck and are not sent
    std::sort(notes.begin(), notes.end());
    const long end = long(s->utick2utime(1919) * 48000);
    EXPECT_EQ(end, 95950);
    const std::vector<std::tuple<long, int, int, bool>> expected = {
        { 0, 0, 69, true },    { 0, 0, 73, true },
        { 48000, 0, 69, true }, { end, 0, 69, false }, { end, 0, 73, false },
    };
    EXPECT_EQ(notes, expected);
    // the frames rendered between the strikes at 0 and 1 s add up exactly
    long rendered = 0;
    bool counting = false;
    for (const SynthCall& c : synthCalls) {
        if (c.what == 'p' && c.event.type() == ME_NOTEON && c.frame == 0) {
            counting = true;
        } else if (c.what == 'p' && c.frame == 48000) {
            break;
        } else if (counting && c.what == 'r') {
            rendered += c.n;
        }
    }
    EXPECT_EQ(rendered, 48000);
}

TEST_F(AudioExport, SamplesAsRenderedOrNormalised)
{
    MasterScore* s = readWritten("one.cvcx", wholeNotesXml(1));
    const struct {
        bool normalize;
        float left, right;
    } cases[] = { { false, 0.1f, -0.05f }, { true, float(0.1f * (0.99 / double(0.1f))), float(-0.05f * (0.99 / double(0.1f))) } };
    for (const auto& c : cases) {
        preferences.setPreference("export/audio/normalize", c.normalize);
        const std::vector<float> sound = render(s);
        ASSERT_EQ(sound.size() / 2, 132608u);
        // the note sounds up to the tick before the measure's end
        const size_t end = size_t(s->utick2utime(1919) * 44100);
        for (size_t f = 0; f < end; f += 997) {
            ASSERT_EQ(sound[2 * f], c.left) << f;
            ASSERT_EQ(sound[2 * f + 1], c.right) << f;
        }
        EXPECT_EQ(sound[2 * (end - 1)], c.left);
        EXPECT_EQ(sound[2 * end], 0.0f);
        EXPECT_EQ(*std::max_element(sound.begin(), sound.end()), c.left);
    }
}

// Chord symbols that fretboard diagrams hold sound in the exported audio,
// at the frames and pitches of the same chords as plain chord symbols; a
// score whose only sound they are is not empty.
TEST_F(AudioExport, ChordSymbolsOfDiagramsSound)
{
    preferences.setPreference("export/audio/normalize", false);
    const QString rest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    const auto chords = [&](bool inDiagrams) {
        QList<QStringList> ms;
        for (const QString& c : { QString("<root>14</root><name></name>"), QString("<root>17</root><name>m</name>") }) {
            const QString h = "<Harmony>" + c + "</Harmony>";
            ms.append(QStringList { (inDiagrams ? "<FretDiagram>" + h + "</FretDiagram>" : h) + rest });
        }
        return audioScoreXml({ ms });
    };
    // (frame, channel, pitch, struck) of every note event the synthesizer got
    std::vector<std::tuple<long, int, int, bool>> notes[2];
    for (bool inDiagrams : { false, true }) {
        synthCalls.clear();
        bool ok = false;
        const std::vector<float> sound = render(readWritten(inDiagrams ? "diagrams.cvcx" : "plain.cvcx",
                                                            chords(inDiagrams)), nullptr, &ok);
        EXPECT_TRUE(ok) << inDiagrams;
        EXPECT_GT(*std::max_element(sound.begin(), sound.end()), 0.0f) << inDiagrams;
        for (const SynthCall& c : synthCalls) {
            if (c.what == 'p' && c.event.type() == ME_NOTEON) {
                notes[inDiagrams].emplace_back(c.frame, c.event.channel(), c.event.pitch(), c.event.velo() > 0);
            }
        }
        std::sort(notes[inDiagrams].begin(), notes[inDiagrams].end());
    }
    // C and A minor, each a triad over its root, from 0 and 2 s
    const auto struck = std::count_if(notes[0].begin(), notes[0].end(), [](const auto& n) { return std::get<3>(n); });
    EXPECT_EQ(struck, 8);
    EXPECT_TRUE(std::any_of(notes[0].begin(), notes[0].end(),
                            [](const auto& n) { return std::get<0>(n) == 88200 && std::get<3>(n); }));
    EXPECT_EQ(notes[1], notes[0]);
}

TEST_F(AudioExport, ProgressAndCancel)
{
    MasterScore* s = readWritten("one.cvcx", wholeNotesXml(1));
    const int oldRate = Canzo::sampleRate;
    preferences.setPreference("export/audio/sampleRate", 48000);
    for (bool normalize : { false, true }) {
        preferences.setPreference("export/audio/normalize", normalize);
        synthCalls.clear();
        std::vector<std::pair<int, float>> seen;   // (notes struck, fraction)
        bool rateDuringRender = true;
        bool ok = false;
        render(
            s,
            [&](float done) {
                rateDuringRender = rateDuringRender && Canzo::sampleRate == 48000;
                seen.push_back({ strikes(),
                                 done });
                return true;
            },
            &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(rateDuringRender);
        EXPECT_EQ(Canzo::sampleRate, oldRate);
        ASSERT_FALSE(seen.empty());
        // one pass, the progress running once from 0 to 1
        EXPECT_EQ(strikes(), 1) << normalize;
        EXPECT_EQ(seen.back().first, 1) << normalize;
        EXPECT_LT(seen.front().second, 0.01f) << normalize;
        EXPECT_FLOAT_EQ(seen.back().second, 1.0f) << normalize;
        for (size_t i = 1; i < seen.size(); ++i) {
            ASSERT_GE(seen[i].second, seen[i - 1].second) << normalize << " " << i;
        }
        if (normalize) {
            // the kept samples are written after the rendering
            const size_t rendered = size_t(std::count_if(seen.begin(), seen.end(),
                                                         [](const auto& p) { return p.second <= 0.9f; }));
            EXPECT_NEAR(double(rendered), double(seen.size()) / 2.0, 2.0);
        }
    }

    // a false answer while rendering or while writing the kept samples
    // stops at once
    for (float stopAt : { 0.5f, 0.95f }) {
        synthCalls.clear();
        int callsAfterNo = 0;
        bool saidNo = false;
        bool ok = true;
        const std::vector<float> cut = render(
            s,
            [&](float done) {
                callsAfterNo += saidNo;
                saidNo = saidNo || done >= stopAt;
                return !saidNo;
            },
            &ok);
        EXPECT_FALSE(ok) << stopAt;
        EXPECT_TRUE(saidNo) << stopAt;
        EXPECT_EQ(callsAfterNo, 0) << stopAt;
        if (stopAt < 0.9f) {
            EXPECT_EQ(synthCalls.back().what, 'r') << stopAt;
        }
        EXPECT_EQ(Canzo::sampleRate, oldRate);
        // nothing is written before the whole score is rendered
        EXPECT_EQ(cut.empty(), stopAt < 0.9f) << stopAt;
        EXPECT_LT(cut.size(), 2u * 132608u) << stopAt;
    }
}

TEST_F(AudioExport, KeptSamplesBeyondTheMemoryBoundGoToATemporaryFileRemovedAfter)
{
    preferences.setPreference("export/audio/normalize", true);
    // two A4s, then the two with a C#5: the peak comes late
    MasterScore* s = readWritten("late.cvcx", audioScoreXml({ { { chordXml("whole", { 69 }) },
                                                                { chordXml("whole", { 69, 73 }) } } }));
    const std::vector<float> inMemory = render(s);
    ASSERT_EQ(inMemory.size() / 2, 220672u);
    EXPECT_EQ(inMemory[0], float(0.1f * (0.99 / double(0.2f))));
    EXPECT_EQ(inMemory[2 * 100000], float(0.2f * (0.99 / double(0.2f))));

    // the files of the system's temporary folder this process has open,
    // named or not
    const QString temp = QDir::tempPath() + "/";
    const auto openTemporaryFiles = [&temp]() {
        QStringList open;
        for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
            if (fd.symLinkTarget().startsWith(temp)) {
                open.append(fd.symLinkTarget());
            }
        }
        return open;
    };
    const QStringList before = openTemporaryFiles();
    // 100 blocks in memory, the other 331 in the file
    OfflineRenderer::setMemoryBytes(100 * 1024 * qint64(sizeof(float)));
    for (float stopAt : { 2.0f, 0.95f }) {
        QStringList seen;
        bool ok = false;
        const std::vector<float> sound = render(
            s,
            [&](float done) {
                for (const QString& name : openTemporaryFiles()) {
                    if (!before.contains(name) && !seen.contains(name)) {
                        seen.append(name);
                    }
                }
                return done < stopAt;
            },
            &ok);
        EXPECT_EQ(ok, stopAt > 1.0f);
        ASSERT_FALSE(seen.isEmpty()) << stopAt;
        for (const QString& name : seen) {
            EXPECT_FALSE(openTemporaryFiles().contains(name)) << qPrintable(name);
            EXPECT_FALSE(QFileInfo::exists(name)) << qPrintable(name);
        }
        if (ok) {
            EXPECT_EQ(sound, inMemory);
        }
    }
}

// ---------------------------------------------------------------------------
// the progress dialog, and without it
// ---------------------------------------------------------------------------

TEST_F(AudioExport, ProgressDialogAndCancelWhileWriting)
{
    MasterScore* s = readWritten("one.cvcx", wholeNotesXml(1));
    QString label;
    QString button;
    int maximum = -1;
    Qt::WindowModality modality = Qt::NonModal;
    int cancelledAt = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        auto d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!d || cancelledAt >= 0) {
            return;
        }
        label = d->labelText();
        auto b = d->findChild<QPushButton*>();
        button = b ? b->text() : QString();
        maximum = d->maximum();
        modality = d->windowModality();
        if (d->value() > 950) {
            cancelledAt = d->value();
            d->cancel();
        }
    });
    watcher.start(0);
    EXPECT_FALSE(window->saveAudio(s, path("cut.wav")));
    watcher.stop();
    EXPECT_FALSE(QFile::exists(path("cut.wav")));
    EXPECT_EQ(label, QString("Exporting\u2026"));
    EXPECT_EQ(button, "Cancel");
    EXPECT_EQ(maximum, 1000);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_GT(cancelledAt, 950);
    EXPECT_LT(cancelledAt, 1000);
    // rendered once, cancelled while the kept samples were written
    EXPECT_EQ(strikes(), 1);
}

TEST_F(AudioExport, WithoutGuiNoDialogAndTheScoresState)
{
    const QString state = "<Synthesizer><Fluid><val id=\"0\">stored.sf2</val></Fluid></Synthesizer>\n";
    MasterScore* s = readWritten("stored.cvcx", wholeNotesXml(1, false, state));
    Canzo::noGui = true;
    bool dialogSeen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            dialogSeen = dialogSeen || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
        }
    });
    watcher.start(0);
    ASSERT_TRUE(window->saveAudio(s, path("quiet.wav")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogSeen);
    ASSERT_EQ(appliedState.size(), 1u);
    EXPECT_EQ(appliedState.front().data, "stored.sf2");

    // silence normalised is written as silence, whole
    MasterScore* muted = readWritten("muted.cvcx", wholeNotesXml(1, true, state));
    ASSERT_TRUE(window->saveAudio(muted, path("muted.wav")));
    const SoundFile f = readSoundFile(path("muted.wav"));
    EXPECT_EQ(f.frames(), 132608);
    EXPECT_EQ(f.peak(), 0.0f);
}

// ---------------------------------------------------------------------------
// the converter
// ---------------------------------------------------------------------------

class AudioConverter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(generalMidiFont)) {
            GTEST_SKIP() << "fluid-soundfont-gm is not installed";
        }
        QDir(home.path()).mkpath("sounds");
        QFile::link(generalMidiFont, home.path("sounds/FluidR3_GM.sf2"));
        home.writeSetting("application/paths/mySoundfonts", home.path("sounds"));
    }

    CvTest::AppHome home;
};

TEST_F(AudioConverter, FilesBySuffixWithTheScoresState)
{
    // an octave up, or a sound font that does not load, which brings back
    // the default set-up at 440 Hz
    const QString tuned = "<Synthesizer><master><val id=\"0\">Zita1</val><val id=\"2\">0.1</val>"
                          "<val id=\"3\">880</val><val id=\"4\">1</val><val id=\"5\">1</val></master>"
                          "<Fluid><val id=\"0\">FluidR3_GM.sf2</val></Fluid></Synthesizer>\n";
    const QString missing = "<Synthesizer><master><val id=\"0\">Zita1</val><val id=\"2\">0.1</val>"
                            "<val id=\"3\">880</val><val id=\"4\">1</val><val id=\"5\">1</val></master>"
                            "<Fluid><val id=\"0\">none.sf2</val></Fluid></Synthesizer>\n";
    ASSERT_TRUE(CvTest::writeText(home.path("tuned.cvcx"), wholeNotesXml(2, false, tuned)));
    ASSERT_TRUE(CvTest::writeText(home.path("missing.cvcx"), wholeNotesXml(2, false, missing)));
    const struct {
        const char* in;
        const char* out;
        int format;
        int period;
    } cases[] = {
        { "tuned.cvcx", "out.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 50 },
        { "missing.cvcx", "out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 100 },
        { "tuned.cvcx", "out.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 50 },
    };
    for (const auto& c : cases) {
        const QString out = home.path(c.out);
        const CvTest::AppResult r = home.run({ "-o", out, home.path(c.in) }, 120000);
        EXPECT_EQ(r.exitCode, 0) << c.out << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        const SoundFile f = readSoundFile(out);
        ASSERT_TRUE(f.ok) << c.out;
        EXPECT_EQ(f.format, c.format) << c.out;
        EXPECT_EQ(f.rate, 44100);
        EXPECT_EQ(f.frames() % 512, 0) << c.out;
        EXPECT_GE(f.frames(), 5 * 44100) << c.out;
        EXPECT_NEAR(f.peak(), 0.99f, 0.03f) << c.out;
        EXPECT_NEAR(CvTest::periodOf(f, 1.0), c.period, 2) << c.out;
    }
}

TEST_F(AudioConverter, NormalisedFileIsTheRenderingScaledToItsPeak)
{
    // a chord over an arpeggio, with the reverb's tail
    QList<QStringList> ms;
    ms.append(QStringList { chordXml("quarter", { 57 }) + chordXml("quarter", { 61 }) + chordXml("quarter", { 64 })
                            + chordXml("quarter", { 69 }) });
    ms.append(QStringList { chordXml("whole", { 57, 61, 64, 69 }) });
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), audioScoreXml({ ms })));
    home.writeSetting("export/audio/PCMRate", 32);
    SoundFile files[2];
    for (bool normalize : { false, true }) {
        home.writeSetting("export/audio/normalize", normalize);
        const QString out = home.path(normalize ? "normal.wav" : "raw.wav");
        const CvTest::AppResult r = home.run({ "-o", out, home.path("in.cvcx") }, 120000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        files[normalize] = readSoundFile(out);
        ASSERT_TRUE(files[normalize].ok);
    }
    const SoundFile& raw = files[0];
    const SoundFile& normal = files[1];
    ASSERT_EQ(normal.frames(), raw.frames());
    ASSERT_GT(raw.peak(), 0.01f);
    EXPECT_NEAR(normal.peak(), 0.99f, 1e-6f);
    const double gain = 0.99 / double(raw.peak());
    double worst = 0.0;
    // the unnormalised rendering starts from a fresh synthesizer, whose
    // channel settings take the first blocks to settle
    for (size_t i = 2 * 4 * 512; i < raw.samples.size(); ++i) {
        worst = std::max(worst, std::fabs(double(normal.samples[i]) - double(raw.samples[i]) * gain));
    }
    // within one step of 16 bits
    EXPECT_LE(worst, 1.0 / 32768.0);
}

TEST_F(AudioConverter, SoundFilesAloneSoundAsTheLaidOutScore)
{
    // a fermata that holds its chord three times as long, a breath's pause,
    // a tempo text
    QList<QStringList> held;
    held.append(QStringList { "<Tempo><tempo>2</tempo><followText>1</followText><text>q = 120</text></Tempo>"
                              + chordXml("quarter", { 69 })
                              + "<Fermata><subtype>fermataAbove</subtype><timeStretch>3</timeStretch></Fermata>"
                              + chordXml("quarter", { 71 }) + chordXml("half", { 73 })
                              + "<Breath><symbol>breathMarkComma</symbol><pause>0.75</pause></Breath>" });
    held.append(QStringList { chordXml("whole", { 69 }) });
    ASSERT_TRUE(CvTest::writeText(home.path("held.cvcx"), audioScoreXml({ held })));
    // repeats with voltas, a tempo inside the first, D.C. al Fine, ties,
    // grace notes, arpeggios, ornaments, dynamics and a hairpin
    const QString inputs[] = { home.path("held.cvcx"), CvTest::dataPath("playback.musicxml"),
                               CvTest::dataPath("engraving/quartet.cvcx") };
    for (const QString& in : inputs) {
        // the sound file alone, and beside a MIDI file, which needs the
        // score's pages
        const QString alone = home.path("alone.wav");
        const QString laidOut = home.path("laidout.wav");
        const CvTest::AppResult r = home.run({ "-o", alone, in }, 120000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(in) << qPrintable(r.err);
        const QString job = home.path("job.json");
        const QJsonArray outputs { laidOut, home.path("laidout.mid") };
        const QJsonArray jobs { QJsonObject { { "in", in }, { "out", outputs } } };
        ASSERT_TRUE(CvTest::writeText(job, QString::fromUtf8(QJsonDocument(jobs).toJson())));
        const CvTest::AppResult j = home.run({ "-j", job }, 120000);
        ASSERT_EQ(j.exitCode, 0) << qPrintable(in) << qPrintable(j.err);
        const SoundFile a = readSoundFile(alone);
        const SoundFile b = readSoundFile(laidOut);
        ASSERT_TRUE(a.ok && b.ok) << qPrintable(in);
        EXPECT_GT(a.frames(), 4 * 44100) << qPrintable(in);
        EXPECT_NEAR(a.peak(), 0.99f, 1e-4f) << qPrintable(in);
        ASSERT_EQ(a.frames(), b.frames()) << qPrintable(in);
        size_t first = 0;
        while (first < a.samples.size() && a.samples[first] == b.samples[first]) {
            ++first;
        }
        EXPECT_EQ(first, a.samples.size()) << qPrintable(in) << ": the first different frame is " << first / 2;
    }
}

TEST_F(AudioConverter, ScoreWithoutEventsFailsAndLeavesNoFile)
{
    ASSERT_TRUE(CvTest::writeText(home.path("empty.cvcx"), audioScoreXml({ {} })));
    for (const char* name : { "empty.wav", "empty.flac", "empty.ogg" }) {
        const CvTest::AppResult r = home.run({ "-o", home.path(name), home.path("empty.cvcx") }, 120000);
        EXPECT_EQ(r.exitCode, 1) << name << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("\tThe score has no notes to play\n... failed!\n")) << qPrintable(r.err);
        EXPECT_EQ(QDir(home.path()).entryList({ "empty.*" }, QDir::Files), QStringList { "empty.cvcx" }) << name;
    }
}

// A score playing longer than the frames of an audio file count (a measure
// at 20 quarters a minute played 9999 times, 33 hours) is refused with how
// long it plays, and no file is left: its frame count wrapped round to a
// file of one block, and success.
TEST_F(AudioConverter, ScoreLongerThanAnAudioFileHoldsFailsAndLeavesNoFile)
{
    const QString note = "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                         "<type>quarter</type></note>";
    const QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"4.0\"><part-list>"
                        "<score-part id=\"P1\"><part-name>P</part-name></score-part></part-list><part id=\"P1\">"
                        "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
                        "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
                        "<direction><direction-type><words>slow</words></direction-type><sound tempo=\"20\"/>"
                        "</direction>"
                        + note + note + note + note
                        + "<barline location=\"right\"><repeat direction=\"backward\" times=\"9999\"/></barline>"
                          "</measure></part></score-partwise>";
    ASSERT_TRUE(CvTest::writeText(home.path("long.musicxml"), xml));
    const CvTest::AppResult r = home.run({ "-o", home.path("long.wav"), home.path("long.musicxml") }, 120000);
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("\tThe score plays for 33.3 hours, longer than the 13 hours an audio file holds at "
                               "44100 Hz\n... failed!\n")) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(home.path("long.wav")));
}

// A conversion to sound or MIDI with nothing wrong says only what it does.
TEST_F(AudioConverter, NothingIsSaidWhenNothingIsWrong)
{
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), wholeNotesXml(2)));
    for (const char* name : { "out.mid", "out.wav" }) {
        SCOPED_TRACE(name);
        const CvTest::AppResult r = home.run({ "-o", home.path(name), home.path("in.cvcx") }, 120000);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(r.err, QString("convert <%1>...\n\tto <%2>\n... success!\n").arg(home.path("in.cvcx"), home.path(name)));
    }
}

// The loudness of a rendering, mono, in windows of 50 ms.
std::vector<double> loudness(const SoundFile& f)
{
    std::vector<double> windows;
    const sf_count_t window = f.rate / 20;
    for (sf_count_t start = 0; window > 0 && start + window <= f.frames(); start += window) {
        double sum = 0.0;
        for (sf_count_t i = start; i < start + window; ++i) {
            double v = 0.0;
            for (int c = 0; c < f.channels; ++c) {
                v += f.samples[size_t(i * f.channels + c)];
            }
            sum += v * v;
        }
        windows.push_back(std::sqrt(sum / double(window)));
    }
    return windows;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t n = std::min(a.size(), b.size());
    double ma = 0.0;
    double mb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i] / double(n);
        mb += b[i] / double(n);
    }
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// The shared file that plays each General MIDI sound in turn on one track,
// a program change before each: rendered from the file it rises and falls as
// FluidSynth renders it with the same SoundFont. As one instrument (every
// sound the last program's) the two correlated 0.05.
TEST_F(AudioConverter, ProgramChangesOfATrackSoundAsAPeerPlaysThem)
{
    if (QStandardPaths::findExecutable("fluidsynth").isEmpty()) {
        GTEST_SKIP() << "fluidsynth is not installed";
    }
    const QString in = QString(MIDI_CORPUS_DIR) + "/test-all-gm-sounds.mid";
    home.writeSetting("export/audio/sampleRate", 22050);
    const QString ours = home.path("ours.wav");
    const CvTest::AppResult r = home.run({ "-o", ours, in }, 300000);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QString theirs = home.path("theirs.wav");
    QProcess peer;
    peer.start("fluidsynth", { "-ni", "-q", "-F", theirs, "-r", "22050", generalMidiFont, in });
    ASSERT_TRUE(peer.waitForFinished(300000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().constData();
    const SoundFile a = readSoundFile(ours);
    const SoundFile b = readSoundFile(theirs);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.rate, 22050);
    // six minutes, the last sound's release aside
    EXPECT_NEAR(double(a.frames()), double(b.frames()), 5.0 * 22050);
    EXPECT_GT(correlation(loudness(a), loudness(b)), 0.85);
}

TEST_F(AudioConverter, FileSizeLimitEndsWithOneAndNoFile)
{
    const QString input = home.path("in.cvcx");
    ASSERT_TRUE(CvTest::writeText(input, wholeNotesXml(2)));
    for (const char* name : { "big.wav", "big.flac" }) {
        const QString out = home.path(name);
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        p.start("/bin/bash", { "-c", "trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\"", CANTOVIA_BINARY, "-o", out,
                               input });
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(p.exitCode(), 1) << name << qPrintable(err);
        EXPECT_TRUE(err.endsWith("... failed!\n")) << qPrintable(err);
        EXPECT_FALSE(QFile::exists(out)) << name;
    }
}

// A SoundFont that does not load, in the user's folder under the name of
// the default one: it is said, and the next file of that name plays.
class BrokenSoundFonts : public AudioConverter
{
protected:
    // A little SoundFont of one sine with the chunk id changed to newId, or
    // its size to newSize, or cut to its first cut bytes.
    static QByteArray damagedFont(const char* id, const char* newId, int newSize = -1, int cut = -1)
    {
        QByteArray font = sfwriter::build(sfwriter::simpleFont(sfwriter::sine(2000, 100.0), 100, 1900));
        // the chunks of the RIFF form and of its lists
        for (int at = 12; id && at + 8 <= font.size();) {
            const int size = qFromLittleEndian<qint32>(font.constData() + at + 4);
            if (font.mid(at, 4) == id) {
                if (newId) {
                    font.replace(at, 4, newId, 4);
                }
                if (newSize >= 0) {
                    qToLittleEndian<qint32>(newSize, font.data() + at + 4);
                }
                break;
            }
            at += font.mid(at, 4) == "LIST" ? 12 : 8 + size;
        }
        return cut < 0 ? font : font.left(cut);
    }

    // Where the user's folder keeps the default SoundFont.
    QString userFont() const { return home.path("sounds/FluidR3_GM.sf2"); }
};

TEST_F(BrokenSoundFonts, TheNextOfTheNameSoundsAndTheBrokenFileIsSaid)
{
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), wholeNotesXml(2)));
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        { "text", CvTest::readBytes(HOSTILE_DIR "/text-as-soundfont.sf2"), "Not a RIFF file" },
        { "preset headers renamed", damagedFont("phdr", "phdX"),
          "Expected PDTA sub-chunk phdr found invalid id instead" },
        { "no sample data", damagedFont("smpl", nullptr, 0), "none of its samples can be played" },
        { "cut short", damagedFont(nullptr, nullptr, -1, 300), "Sound font file size mismatch" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        QFile::remove(userFont());
        ASSERT_TRUE(CvTest::writeBytes(userFont(), c.bytes));
        const QString out = home.path("out.wav");
        const CvTest::AppResult r = home.run({ "-o", out, home.path("in.cvcx") }, 120000);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        const QString said = QString("SoundFont \"%1\" cannot be read (%2").arg(userFont(), c.reason);
        EXPECT_TRUE(r.err.contains(said)) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(QString("); \"%1\" plays in its place\n").arg(generalMidiFont)))
            << qPrintable(r.err);
        EXPECT_EQ(r.err.count("cannot be read"), 1) << qPrintable(r.err);
        // the A of the score, from the Debian font
        const SoundFile f = readSoundFile(out);
        ASSERT_TRUE(f.ok);
        EXPECT_NEAR(f.peak(), 0.99f, 0.03f);
        EXPECT_NEAR(CvTest::periodOf(f, 1.0), 100, 2);
    }
}

// The SoundFont a score chooses that cannot be read, or that has no sound
// for the score's program: the synthesizer's own SoundFont plays, and the
// converter says so as it is.
TEST_F(BrokenSoundFonts, WhatTheScoresSoundFontLacksTheSynthesizersOwnPlays)
{
    sfwriter::SoundFontDef otherBank = sfwriter::simpleFont(sfwriter::sine(2000, 100.0), 100, 1900);
    otherBank.presets.front().bank = 1;
    const struct {
        const char* what;
        QByteArray bytes;
        QString said;
    } cases[] = {
        { "broken", CvTest::readBytes(HOSTILE_DIR "/text-as-soundfont.sf2"),
          QString("SoundFont \"%1\" cannot be read (Not a RIFF file); the synthesizer's SoundFont \"FluidR3_GM.sf2\" "
                  "plays in its place\n").arg(home.path("sounds/chosen.sf2")) },
        { "no preset of bank 0", sfwriter::build(otherBank),
          "No SoundFont of the score sounds program 73 of bank 0 (Part1); the synthesizer's SoundFont "
          "\"FluidR3_GM.sf2\" plays it\n" },
    };
    const QString state = "<Synthesizer><Fluid><val id=\"0\">chosen.sf2</val></Fluid></Synthesizer>\n";
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), wholeNotesXml(2, false, state)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(home.path("sounds/chosen.sf2"));
        ASSERT_TRUE(CvTest::writeBytes(home.path("sounds/chosen.sf2"), c.bytes));
        const QString out = home.path("out.wav");
        const CvTest::AppResult r = home.run({ "-o", out, home.path("in.cvcx") }, 120000);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.said)) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("silent")) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("Had to fall back")) << qPrintable(r.err);
        // the A of the score, from the Debian font
        const SoundFile f = readSoundFile(out);
        ASSERT_TRUE(f.ok);
        EXPECT_NEAR(f.peak(), 0.99f, 0.03f);
    }
}

// A SoundFont of many samples whose positions are all wrong is said once.
TEST_F(BrokenSoundFonts, SamplesOfWrongPositionsAreSaidOnce)
{
    sfwriter::SoundFontDef font = sfwriter::simpleFont(sfwriter::sine(2000, 100.0), 100, 1900);
    for (int i = 0; i < 40; ++i) {
        font.samples.push_back(font.samples.front());
    }
    for (sfwriter::SampleDef& s : font.samples) {
        s.endOverride = 1u << 30;
    }
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), wholeNotesXml(1)));
    QFile::remove(userFont());
    ASSERT_TRUE(CvTest::writeBytes(userFont(), sfwriter::build(font)));
    const CvTest::AppResult r = home.run({ "-o", home.path("out.wav"), home.path("in.cvcx") }, 120000);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.err.count("41 of 41 samples have invalid start/end file positions; they are disabled"), 1)
        << qPrintable(r.err);
    EXPECT_EQ(r.err.count("file positions"), 1) << qPrintable(r.err);
}

// No file of the name loads, not even the system's: the converter says so
// and writes no silent file.
TEST_F(BrokenSoundFonts, NoneLoadsEndsWithOneAndNoFile)
{
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), wholeNotesXml(2)));
    QFile::remove(userFont());
    ASSERT_TRUE(CvTest::writeBytes(userFont(), damagedFont("phdr", "phdX")));
    ASSERT_TRUE(QDir().mkpath(home.path("system")));
    ASSERT_TRUE(CvTest::writeText(home.path("system/FluidR3_GM.sf2"), "garbage\n"));
    // the system's folder replaced by one holding a broken file, in a mount
    // namespace of the run's own
    const char* script = "mount --bind \"$1\" /usr/share/sounds/sf2 || exit 77\nshift; exec \"$@\"\n";
    for (const char* name : { "out.wav", "out.mp3" }) {
        SCOPED_TRACE(name);
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        p.start("unshare", { "-m", "sh", "-c", script, "sh", home.path("system"), CANTOVIA_BINARY, "-o",
                             home.path(name), home.path("in.cvcx") });
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 77 || (p.exitCode() != 0 && err.contains("unshare"))) {
            GTEST_SKIP() << "no mount namespace here: " << qPrintable(err);
        }
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.endsWith("\tNo SoundFont could be loaded, so nothing would sound\n... failed!\n"))
            << qPrintable(err);
        for (const QString& file : { userFont(), QString(generalMidiFont) }) {
            EXPECT_TRUE(err.contains(QString("SoundFont \"%1\" cannot be read (").arg(file))) << qPrintable(err);
        }
        EXPECT_EQ(err.count("; its sounds are silent\n"), 2) << qPrintable(err);
        EXPECT_FALSE(QFile::exists(home.path(name)));
    }
}

}  // namespace tst_audioexport

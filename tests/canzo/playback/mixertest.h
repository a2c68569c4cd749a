#ifndef CV_TEST_MIXERTEST_H
#define CV_TEST_MIXERTEST_H

// The real window with the sequencer on a driver without sound, the test
// calling Seq::process itself, and a master synthesizer of the test's
// choice: one that records what it plays, or the program's SoundFont
// synthesizer and SFZ sampler on tiny sound files written for the test.
// Scores of three parts: a part of two instruments with two channels each
// (an instrument change in measure 3), a flute, and a piano of two staves.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "appglobals.h"
#include "audio/seqdoubles.h"
#include "audio/sfwriter.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "export/offlinerenderer.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "midi/nplayevent.h"
#include "instruments/midimapping.h"
#include "model/part.h"
#include "playback/cantoviaplaybackhost.h"
#include "playback/mixer.h"
#include "prefs/preferences.h"
#include "seq.h"
#include "seqmsg.h"
#include "shortcut.h"
#include "startup.h"
#include "playback/synthesizer.h"
#include "canzo/windowtest.h"

namespace CvTest {

// A driver that records the MIDI output port counts it is told.
class PortCountDriver : public FakeDriver
{
public:
    using FakeDriver::FakeDriver;
    void updateOutPortCount(int count) override { portCounts.push_back(count); }
    std::vector<int> portCounts;
};

// One event of the sequencer's queue or of what a synthesizer played:
// controllers (c), note-ons (n) and note-offs (f), by mapping index.
struct Heard {
    char kind;
    int index;
    int a;
    int b;
    bool operator==(const Heard& o) const { return kind == o.kind && index == o.index && a == o.a && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& os, const Heard& h)
{
    return os << h.kind << ' ' << h.index << ' ' << h.a << ' ' << h.b;
}

inline bool heardAs(const Cv::NPlayEvent& e, Heard* h)
{
    if (e.type() == Cv::ME_NOTEOFF || (e.type() == Cv::ME_NOTEON && e.velo() == 0)) {
        *h = { 'f', e.channel(), e.pitch(), 0 };
    } else if (e.type() == Cv::ME_NOTEON) {
        *h = { 'n', e.channel(), e.pitch(), e.velo() };
    } else if (e.type() == Cv::ME_CONTROLLER && e.dataA() != Cv::CTRL_SUSTAIN) {
        *h = { 'c', e.channel(), e.dataA(), e.dataB() };
    } else {
        return false;
    }
    return true;
}

inline int countOf(const std::vector<Heard>& g, const Heard& one)
{
    return int(std::count(g.begin(), g.end(), one));
}

inline int countKind(const std::vector<Heard>& g, char kind, int index, int a = -1)
{
    return int(std::count_if(g.begin(), g.end(), [=](const Heard& h) {
        return h.kind == kind && h.index == index && (a < 0 || h.a == a);
    }));
}

// The channel was silenced: all 128 note-offs and controller 123.
inline bool silenced(const std::vector<Heard>& g, int index)
{
    return countKind(g, 'f', index) == 128 && countOf(g, { 'c', index, 123, 0 }) == 1;
}

// A quarter a beat: the first part at 60 upward, the flute at 79, the
// piano at 48 and 36; measures of 4/4. More parts on request: a guitar of
// one instrument with two channels and a horn whose instrument change in
// measure 3 has one channel, as has its first instrument.
inline QString mixerScoreXml(int measures, bool moreParts = false)
{
    auto channel = [](int program, const char* name) {
        return QString("<Channel name=\"%1\"><program value=\"%2\"/></Channel>").arg(name).arg(program);
    };
    auto staff = [](int id, const char* clef = nullptr) {
        return QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>%2</Staff>")
            .arg(id)
            .arg(clef ? QString("<defaultClef>%1</defaultClef>").arg(clef) : QString());
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Mix</metaTag>\n";
    x += "<Part>" + staff(1)
         + "<trackName>Violin</trackName><Instrument><longName>Violin &amp; Fiddle</longName>"
           "<shortName>Vln.</shortName><trackName>Violin</trackName>"
         + channel(40, "normal") + channel(45, "pizzicato") + "</Instrument></Part>\n";
    x += "<Part>" + staff(2)
         + "<trackName>Flute</trackName><Instrument><longName>Flute</longName><trackName>Flute</trackName>"
         + channel(73, "normal") + "</Instrument></Part>\n";
    x += "<Part>" + staff(3) + staff(4, "F")
         + "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
         + channel(0, "normal") + "</Instrument></Part>\n";
    if (moreParts) {
        x += "<Part>" + staff(5)
             + "<trackName>Guitar</trackName><Instrument><longName>Guitar</longName><trackName>Guitar</trackName>"
             + channel(24, "open") + channel(28, "mute") + "</Instrument></Part>\n";
        x += "<Part>" + staff(6)
             + "<trackName>Horn</trackName><Instrument><longName>Horn</longName><trackName>Horn</trackName>"
             + channel(60, "normal") + "</Instrument></Part>\n";
    }
    const int base[] = { 60, 79, 48, 36, 55, 53 };
    const int staves = moreParts ? 6 : 4;
    for (int st = 0; st < staves; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 1; m <= measures; ++m) {
            x += "<Measure><voice>";
            if (m == 1) {
                x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            if (st == 5 && m == 3) {
                x += "<InstrumentChange><Instrument><longName>Tuba</longName><trackName>Tuba</trackName>"
                     + channel(58, "normal") + "</Instrument><text>To Tuba</text></InstrumentChange>";
            }
            if (st == 0 && m == 3) {
                x += "<InstrumentChange><Instrument><longName>Viola</longName><shortName>Vla.</shortName>"
                     "<trackName>Viola</trackName>"
                     + channel(41, "normal") + channel(44, "tremolo")
                     + "</Instrument><text>To Viola</text></InstrumentChange>";
            }
            for (int b = 0; b < 4; ++b) {
                x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch></Note></Chord>")
                         .arg(st == 0 ? base[st] + (m + b) % 5 : base[st]);
            }
            x += "</voice></Measure>";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// One preset on a looped sine of 441 Hz at key 60, following the key.
inline sfwriter::SoundFontDef sineFont(const std::string& name, uint16_t bank = 0, uint16_t program = 0)
{
    sfwriter::SoundFontDef def = sfwriter::simpleFont(sfwriter::sine(2000, 100.0, 12000.0), 100, 1900);
    def.presets[0].name = name;
    def.presets[0].bank = bank;
    def.presets[0].num = program;
    return def;
}

// Amplitude of one frequency in one channel of interleaved stereo frames.
inline double amplitude(const std::vector<float>& frames, int channel, double hz)
{
    const double coeff = 2.0 * std::cos(2.0 * M_PI * hz / 44100.0);
    double s1 = 0.0;
    double s2 = 0.0;
    const size_t n = frames.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        const double s = frames[2 * i + size_t(channel)] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2)) * 2.0 / double(n);
}

// A press at from, a drag by dy pixels and a release, as a user drags.
inline void dragBy(QWidget* w, QPoint from, int dy)
{
    const QPoint to(from.x(), from.y() + dy);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// Replaces a box's text by typing and Return.
inline void typeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

class MixerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* key : { "io/pulseAudio/usePulseAudio", "io/portAudio/usePortAudio", "io/alsa/useAlsaAudio",
                                 "io/jack/useJackAudio", "io/jack/useJackMIDI" }) {
            Cv::preferences.setPreference(key, false);
        }
        Cv::Canzo::sampleRate = 44100;
        previousHost = Cv::playbackHost;
        Cv::playbackHost = &host;
        sequencer = std::make_unique<Cv::Seq>();
        driver = new PortCountDriver(sequencer.get());
        sequencer->setDriver(driver);
        ASSERT_TRUE(sequencer->init());
        Cv::seq = sequencer.get();
        Cv::Canzo::seq = sequencer.get();
    }
    void TearDown() override
    {
        if (QAction* play = Cv::getAction("play")) {
            play->setChecked(false);
        }
        sequencer->setMasterSynthesizer(nullptr);
        WindowTest::TearDown();
        Cv::seq = nullptr;
        Cv::Canzo::seq = nullptr;
        sequencer.reset();
        Cv::synti = nullptr;
        Cv::playbackHost = previousHost;
    }

    // A synthesizer named as the SoundFont one that records what it plays.
    void useRecorder()
    {
        auto synth = new Cv::MasterSynthesizer();
        recorder = new SineSynth("Fluid");
        synth->registerSynthesizer(recorder);
        install(synth);
    }
    // The program's SoundFont synthesizer and SFZ sampler with the fonts
    // and instruments written into the user's sound folder.
    void useRealSynthesizers(const std::vector<std::pair<QString, sfwriter::SoundFontDef>>& fonts,
                             const QStringList& sfzInstruments = {})
    {
        const QString folder = path("sounds");
        QDir().mkpath(folder);
        Cv::preferences.setPreference("application/paths/mySoundfonts", folder);
        // the program's own, its reverb switched off so the mix is measured alone
        Cv::MasterSynthesizer* synth = Cv::synthesizerFactory();
        synth->setEffect(0, 0);
        fluid = synth->synthesizer("Fluid");
        sampler = synth->synthesizer("Ziraduvu");
        install(synth);
        for (const auto& f : fonts) {
            const QString p = folder + "/" + f.first;
            ASSERT_TRUE(sfwriter::writeFile(p, sfwriter::build(f.second)));
            ASSERT_TRUE(fluid->addSoundFont(p)) << qPrintable(p);
        }
        if (!sfzInstruments.isEmpty()) {
            const QString wav = folder + "/tone.wav";
            ASSERT_TRUE(sfwriter::writeFile(wav, sfwriter::encodeWav16(sfwriter::sine(2000, 100.0), 44100, true, 100, 1900)));
            for (const QString& name : sfzInstruments) {
                const QString p = folder + "/" + name + ".sfz";
                ASSERT_TRUE(sfwriter::writeFile(p, QString("<region> sample=tone.wav\n").toUtf8()));
                ASSERT_TRUE(sampler->addSoundFont(p)) << qPrintable(p);
            }
        }
    }
    void install(Cv::MasterSynthesizer* synth)
    {
        synth->setSampleRate(44100.0f);
        // the window deletes the program's synthesizer
        Cv::synti = synth;
        sequencer->setMasterSynthesizer(synth);
    }

    Cv::MasterScore* openMixerScore(int measures = 8, bool moreParts = false)
    {
        Cv::MasterScore* s = openWritten("mix.cvcx", mixerScoreXml(measures, moreParts));
        if (s) {
            sequencer->initInstruments();
            drain();
        }
        return s;
    }
    // Opens View > Mixer as a user does.
    Cv::Mixer* openMixer()
    {
        QAction* entry = Cv::getAction("toggle-mixer");
        EXPECT_TRUE(entry && entry->isEnabled());
        if (!entry || !entry->isEnabled()) {
            return nullptr;
        }
        entry->trigger();
        QApplication::processEvents();
        return window->mixer();
    }

    // Seconds 1 to 3 of the score as the audio export renders it, through
    // a synthesizer of the program's own kind in the window's state.
    std::vector<float> renderSeconds1To3(Cv::Score* s)
    {
        Cv::OfflineRenderer renderer(s);
        const Cv::SynthesizerState state = window->synthesizerState();
        EXPECT_TRUE(renderer.renderEvents(state));
        EXPECT_TRUE(renderer.setUp(44100, state));
        std::vector<float> kept;
        renderer.renderPass(1, 1.0, 0, [&kept](float* block, int done) {
            if (done > 44100) {
                kept.insert(kept.end(), block, block + 2 * Cv::OfflineRenderer::blockFrames);
            }
            return done < 3 * 44100;
        });
        return kept;
    }

    // The events queued to the audio thread since the last call.
    std::vector<Heard> drain()
    {
        std::vector<Heard> out;
        while (!sequencer->toSeqFifo().isEmpty()) {
            const Cv::SeqMsg m = sequencer->toSeqFifo().dequeue();
            Heard h;
            if (m.id == Cv::SeqMsgId::PLAY && heardAs(m.event, &h)) {
                out.push_back(h);
            }
        }
        return out;
    }
    // What the recording synthesizer played since the last call, once the
    // sequencer ran one block.
    std::vector<Heard> played()
    {
        std::vector<float> buffer(2 * 64);
        sequencer->process(64, buffer.data());
        std::vector<Heard> out;
        for (const Cv::PlayEvent& e : recorder->played) {
            Heard h;
            if (heardAs(Cv::NPlayEvent(e.type(), e.channel(), e.dataA(), e.dataB()), &h)) {
                out.push_back(h);
            }
        }
        recorder->played.clear();
        return out;
    }

    // Plays from the start for that long, as the play command does; the
    // note-ons the recording synthesizer got.
    std::vector<Heard> play(double seconds)
    {
        played();
        QAction* playAction = Cv::getAction("play");
        playAction->trigger();
        EXPECT_EQ(driver->transport, Cv::TransportState::Playing);
        std::vector<float> buffer(2 * 1024);
        int blocks = 0;
        for (int f = 0; f < int(seconds * 44100); f += 1024, ++blocks) {
            sequencer->process(1024, buffer.data());
            if (blocks % 8 == 0) {
                QApplication::processEvents();
                sequencer->heartBeatTimeout();
            }
        }
        std::vector<Heard> notes;
        for (const Heard& h : played()) {
            if (h.kind == 'n') {
                notes.push_back(h);
            }
        }
        playAction->trigger();
        for (int i = 0; i < 3; ++i) {
            sequencer->process(64, buffer.data());
            QApplication::processEvents();
        }
        played();
        return notes;
    }

    Cv::CantoviaPlaybackHost host;
    Cv::PlaybackHost* previousHost = nullptr;
    std::unique_ptr<Cv::Seq> sequencer;
    PortCountDriver* driver = nullptr;
    SineSynth* recorder = nullptr;
    Cv::Synthesizer* fluid = nullptr;
    Cv::Synthesizer* sampler = nullptr;
};

}  // namespace CvTest

#endif

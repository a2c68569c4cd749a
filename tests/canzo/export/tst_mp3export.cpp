// MP3 export: the encoder library wrapper, offline rendering through a
// private synthesizer, and the converter's MP3 output. Written files are
// decoded again with libsndfile.

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <sndfile.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "canzo/apprun.h"
#include "core/canzo.h"
#include "export/mp3exporter.h"
#include "canzo/soundfiles.h"
#include "canzo/windowtest.h"
#include "settingsfolder.h"

namespace tst_mp3export {

using namespace Cv;

// Checks MP3 output at three levels: the encoder wrapper called directly, the window's export to a
// file, and the converter run with command-line arguments. The rendering tests build a small score
// as text, export it and decode the result, so they judge length, peak and pitch instead of raw
// bytes. FAKE_LAME_LIBRARY takes the encoder's place where a test needs a log of the calls or a
// forced failure, chosen through the remembered library path and the FAKELAME_FAIL variable. That
// variable and Canzo::noGui are shared by the whole process, so the fixtures that touch them reset
// them in TearDown. Tests that need the General MIDI font skip when it is absent.
const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// A flute part playing the pitch in whole notes for the given measures at
// the default tempo (2 s a measure); synth is an optional stored
// synthesizer state.
QString noteScoreXml(int measures, bool mute = false, const QString& synth = QString())
{
    // The optional synthesizer state goes in ahead of the part. Muting is a property of the part's
    // channel, so a muted score still has all its notes and its full length.
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
        + synth
        + "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
          "<trackName>Flute</trackName><Instrument><longName>Flute</longName><trackName>Flute</trackName>"
          "<Channel><program value=\"73\"/>"
        + QString(mute ? "<mute>1</mute>" : "") + "</Channel></Instrument></Part>\n<Staff id=\"1\">\n";
    for (int m = 0; m < measures; ++m) {
        s += "<Measure><voice>";
        // The time signature stands only in the first measure and holds for the rest. A 4/4
        // measure with one whole note lasts 2 s, so noteScoreXml(5) ends at 10 s.
        if (m == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += "<Chord><durationType>whole</durationType><Note><pitch>69</pitch><tpc>17</tpc></Note></Chord>"
             "</voice></Measure>\n";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

using Decoded = CvTest::SoundFile;
using CvTest::periodOf;

// Only an MP3 stream counts as decoded.
Decoded decodeMp3(const QString& path)
{
    Decoded d = CvTest::readSoundFile(path);
    // The mask drops the subtype and byte order bits, leaving the container type to compare.
    // Without this check a WAV written under an .mp3 name would pass.
    d.ok = d.ok && (d.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    return d;
}

// The bit rates (kbit/s) of the MPEG-1 layer III frame headers in order.
std::vector<int> mp3FrameBitrates(const QByteArray& data)
{
    // Indexed by the upper four bits of the third header byte. The zeros at both ends mark indexes
    // without a fixed rate and stop the scan.
    static const int rates[] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0 };
    static const int sampleRates[] = { 44100, 48000, 32000, 0 };
    std::vector<int> found;
    int pos = 0;
    // Hops from header to header and returns what it found up to the first place that is not a
    // frame. Data that starts with something else gives an empty list, so callers must check the
    // count before they trust the rates.
    while (pos + 4 <= data.size()) {
        const auto b = reinterpret_cast<const unsigned char*>(data.constData() + pos);
        // The mask ignores the lowest bit of the second byte, which only tells whether a checksum
        // follows, so both 0xfa and 0xfb are taken.
        if (b[0] != 0xff || (b[1] & 0xfe) != 0xfa) {
            break;
        }
        const int rate = rates[b[2] >> 4];
        const int sampleRate = sampleRates[(b[2] >> 2) & 3];
        // Also keeps the division below from dividing by zero.
        if (!rate || !sampleRate) {
            break;
        }
        found.push_back(rate);
        // A frame holds 1152 samples, which makes 144 * bit rate / sample rate bytes, rounded
        // down, plus one if the padding bit is set. At 192 kbit/s and 44100 Hz that is 626 bytes,
        // or 627 with padding. An error of one byte here would miss the next header and end the
        // scan.
        pos += 144000 * rate / sampleRate + ((b[2] >> 1) & 1);
    }
    return found;
}

// ---------------------------------------------------------------------------
// the wrapper over the real library and over a stand-in
// ---------------------------------------------------------------------------

class Mp3Library : public ::testing::Test
{
protected:
    // Points the default QSettings at INI files in the temporary folder before the preferences are
    // initialised, so a library path stored by a test does not end up in the user's own settings.
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        Cv::preferences.init(false);
        Canzo::noGui = true;
    }
    void TearDown() override
    {
        Canzo::noGui = false;
        qunsetenv("FAKELAME_FAIL");
    }
    static QString fakeLog()
    {
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so this reads
        // the log of the very copy the exporter uses and never loads a fresh one. The handle still
        // counts as a reference, which the dlclose below gives back, after the text has been
        // copied into a QString.
        void* h = dlopen(FAKE_LAME_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        auto fn = h ? reinterpret_cast<const char* (*)()>(dlsym(h, "fakelame_log")) : nullptr;
        const QString log = fn ? QString::fromLatin1(fn()) : QString("<not loaded>");
        if (h) {
            dlclose(h);
        }
        return log;
    }

    CvTest::SettingsFolder dir;
};

TEST_F(Mp3Library, RealLibraryEncodesAfterAStaleRememberedPath)
{
    // The remembered file does not exist, so loading has to go on to find the library by itself,
    // and DontAsk keeps it from asking the user.
    QSettings().setValue(MP3Exporter::libraryPathKey, dir.filePath("gone/libmp3lame.so.0"));
    MP3Exporter e;
    ASSERT_TRUE(e.loadLibrary(MP3Exporter::DontAsk));
    EXPECT_TRUE(e.getLibraryVersion().startsWith("LAME 3."));
    // nothing before a stream is open
    std::vector<unsigned char> out(MP3Exporter::outBufferSize);
    float l[4] = {};
    float r[4] = {};
    EXPECT_EQ(e.getOutBufferSize(), -1);
    EXPECT_EQ(e.encodeRemainder(l, r, 4, out.data()), -1);
    EXPECT_EQ(e.finishStream(out.data()), -1);
    // Three channels are refused, and the refusal must not leave a half-open stream: the buffer
    // size stays at -1.
    EXPECT_EQ(e.initializeStream(3, 44100), -1);
    EXPECT_EQ(e.getOutBufferSize(), -1);

    ASSERT_EQ(e.initializeStream(2, 44100), 220500);
    EXPECT_EQ(e.getOutBufferSize(), 1126052);
    // the caller's buffers come back scaled
    float left[1152];
    float right[1152];
    int bytes = 0;
    // The encoder call scales its input in place by 32768, so the buffers are filled anew for each
    // block; otherwise the second block would go in already scaled. After the last call 0.5 has
    // become 16384 and -0.25 has become -8192.
    for (int block = 0; block < 20; ++block) {
        std::fill(left, left + 1152, 0.5f);
        std::fill(right, right + 1152, -0.25f);
        const int n = e.encodeRemainder(left, right, 1152, out.data());
        // Zero is a valid result, since the encoder may hold samples back until it has enough for
        // a frame. That is why only the sum with the flushed bytes has to be positive.
        ASSERT_GE(n, 0);
        bytes += n;
    }
    EXPECT_EQ(left[0], 16384.0f);
    EXPECT_EQ(right[1151], -8192.0f);
    const int flushed = e.finishStream(out.data());
    EXPECT_GT(bytes + flushed, 0);
    // Finishing closes the stream, so a second call is answered like one before any stream was
    // opened.
    EXPECT_EQ(e.finishStream(out.data()), -1);
    // the search did not store the name it found
    EXPECT_EQ(QSettings().value(MP3Exporter::libraryPathKey).toString(), dir.filePath("gone/libmp3lame.so.0"));
}

TEST_F(Mp3Library, StreamSettingsByMode)
{
    // Neighbouring rows mostly differ in one input, which shows what that input does. In the first
    // three rows channel 1 turns mode=1 into mode=0, and a single input channel gives mode=3
    // although channel is 0. In mode 0 the routine picks another preset for the same quality: 1007
    // against 1006 for quality 5.
    const struct {
        int mode, quality, routine, channel, channels;
        const char* expected;   // the calls after the common ones
    } cases[] = {
        { 3, 2, 0, 0, 2, "VBR=0;brate=128;mode=1;" },
        { 3, 2, 0, 1, 2, "VBR=0;brate=128;mode=0;" },
        { 7, 2, 0, 0, 1, "VBR=0;brate=128;mode=3;" },
        { 0, 5, 0, 0, 2, "preset=1007;mode=1;" },
        { 0, 5, 1, 0, 2, "preset=1006;mode=1;" },
        { 0, 1, 0, 0, 2, "preset=1005;mode=1;" },
        { 0, 1, 1, 0, 2, "preset=1002;mode=1;" },
        { 0, 0, 1, 0, 2, "preset=1003;mode=1;" },
        { 1, 4, 1, 0, 2, "VBR=2;VBR_q=4;mode=1;" },
        { 1, 4, 0, 0, 2, "VBR=4;VBR_q=4;mode=1;" },
        { 2, 2, 0, 0, 2, "preset=128;mode=1;" },
    };
    QSettings().setValue(MP3Exporter::libraryPathKey, FAKE_LAME_LIBRARY);
    for (const auto& c : cases) {
        // Each case gets its own exporter, so no mode, quality or channel setting carries over.
        // The setters come before initializeStream, which is where the settings reach the library.
        MP3Exporter e;
        ASSERT_TRUE(e.loadLibrary(MP3Exporter::DontAsk));
        EXPECT_EQ(e.getLibraryVersion(), "LAME 0.fake");
        e.setMode(c.mode);
        e.setQuality(c.quality, c.routine);
        e.setChannel(c.channel);
        EXPECT_EQ(e.initializeStream(c.channels, 22050), 220500);
        const QString common = QString("error_protection=0;num_channels=%1;in_samplerate=22050;"
                                       "out_samplerate=22050;disable_reservoir=1;padding_type=0;bWriteVbrTag=1;")
                                   .arg(c.channels);
        // The whole log is compared, so an extra, missing or reordered call fails as well as a
        // wrong value. It is read while the exporter is alive and the library still loaded.
        EXPECT_EQ(fakeLog(), common + c.expected) << c.mode << " " << c.quality << " " << c.routine;
    }
}

TEST_F(Mp3Library, RejectedLibraryFallsBackToTheSystemOne)
{
    qputenv("FAKELAME_FAIL", "init");
    QSettings().setValue(MP3Exporter::libraryPathKey, FAKE_LAME_LIBRARY);
    MP3Exporter e;
    ASSERT_TRUE(e.loadLibrary(MP3Exporter::DontAsk));
    EXPECT_TRUE(e.getLibraryVersion().startsWith("LAME 3."));
}

// ---------------------------------------------------------------------------
// rendering a score
// ---------------------------------------------------------------------------

class Mp3Export : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        // Skips before the base class has set anything up, so the window does not exist then.
        if (!QFileInfo::exists(generalMidiFont)) {
            GTEST_SKIP() << "fluid-soundfont-gm is not installed";
        }
        WindowTest::SetUp();
        QDir(dir.path()).mkpath("sounds");
        QFile::link(generalMidiFont, path("sounds/FluidR3_GM.sf2"));
        preferences.setPreference("application/paths/mySoundfonts", path("sounds"));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, and the base class may only clean
        // up a window that was made.
        if (window) {
            WindowTest::TearDown();
        }
        Canzo::noGui = false;
        qunsetenv("FAKELAME_FAIL");
    }
};

TEST_F(Mp3Export, NormalisedToTheFirstPassPeakAndEndsAfterTheLastEvent)
{
    // five measures: the last note ends at 10 s
    MasterScore* s = readWritten("ten.cvcx", noteScoreXml(5));
    // The score's loudness is not known beforehand; a peak close to 0.99 shows that the samples
    // were scaled by the peak measured in the first pass.
    ASSERT_TRUE(window->saveMp3(s, path("ten.mp3")));
    const Decoded d = decodeMp3(path("ten.mp3"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    EXPECT_NEAR(d.peak(), 0.99f, 0.04f);
    // 11 s at least, the block after 13 s at most, and the encoder's padding
    const double seconds = double(d.frames()) / d.rate;
    EXPECT_GE(seconds, 11.0);
    EXPECT_LE(seconds, 13.0 + (512.0 + 2 * 1152.0) / 44100);
    // the note sounds at 440 Hz
    EXPECT_NEAR(periodOf(d, 3.0), 100, 2);
}

TEST_F(Mp3Export, SilentScoreIsSilenceAsLongAsTheScore)
{
    // two muted measures: the last event at 4 s
    MasterScore* s = readWritten("muted.cvcx", noteScoreXml(2, true));
    ASSERT_TRUE(window->saveMp3(s, path("muted.mp3")));
    const Decoded d = decodeMp3(path("muted.mp3"));
    ASSERT_TRUE(d.ok);
    const double seconds = double(d.frames()) / d.rate;
    // the block past the end and the encoder's delay and padding
    EXPECT_GE(seconds, 5.0);
    // With no sound to fade out, the file ends about 1 s after the last event: 4 s + 1 s, plus at
    // most (512 + 3456) / 44100 = 0.09 s.
    EXPECT_LE(seconds, 5.0 + (512.0 + 3 * 1152.0) / 44100);
    // The first pass finds a peak of zero here, and normalising by it must not turn the silence
    // into noise or invalid samples.
    EXPECT_LT(d.peak(), 1e-6f);
}

TEST_F(Mp3Export, CancelInTheSecondPassLeavesNoFile)
{
    MasterScore* s = readWritten("ten.cvcx", noteScoreXml(5));
    int cancelledAt = -1;
    int maximum = 0;
    QTimer watcher;
    // the first pass shows at most (13 s of 11 s) / 2 of the range
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        auto d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // The first pass reaches at most 13 / 11 / 2 = 59 % of the range, so a value above 75 %
        // can only come from the second. The test on cancelledAt makes this happen once.
        if (d && cancelledAt < 0 && d->value() > d->maximum() * 3 / 4) {
            cancelledAt = d->value();
            // Kept now, because the dialog may be gone when the values are compared.
            maximum = d->maximum();
            d->cancel();
        }
    });
    // An interval of zero fires on every turn of the event loop, including those the export runs
    // while its dialog is up.
    watcher.start(0);
    // Cancelling is not an error, so the call still returns true; only the absent file tells that
    // nothing was exported.
    EXPECT_TRUE(window->saveMp3(s, path("ten.mp3")));
    // Shows that the watcher did cancel; otherwise a dialog that never got that far would go
    // unnoticed.
    EXPECT_GT(cancelledAt, 0);
    EXPECT_LT(cancelledAt, maximum);
    EXPECT_FALSE(QFile::exists(path("ten.mp3")));
}

TEST_F(Mp3Export, WithoutGuiTheScoresOwnSynthesizerStateIsUsed)
{
    // the stored state tunes an octave up
    const QString state = "<Synthesizer><master><val id=\"0\">Zita1</val><val id=\"2\">0.1</val>"
                          "<val id=\"3\">880</val><val id=\"4\">1</val><val id=\"5\">1</val></master>"
                          "<Fluid><val id=\"0\">FluidR3_GM.sf2</val></Fluid></Synthesizer>\n";
    MasterScore* s = readWritten("tuned.cvcx", noteScoreXml(3, false, state));
    // The same score is exported twice and only noGui differs. With a GUI the running
    // synthesizer's tuning counts and the stored state is ignored.
    ASSERT_TRUE(window->saveMp3(s, path("live.mp3")));
    Canzo::noGui = true;
    ASSERT_TRUE(window->saveMp3(s, path("stored.mp3")));
    EXPECT_NEAR(periodOf(decodeMp3(path("live.mp3")), 3.0), 100, 2);
    // 44100 / 880 = 50.1 samples, half the period of the first file.
    EXPECT_NEAR(periodOf(decodeMp3(path("stored.mp3")), 3.0), 50, 1);
}

TEST_F(Mp3Export, FailuresLeaveNoFile)
{
    MasterScore* s = readWritten("one.cvcx", noteScoreXml(1));
    // Keeps the failures below from opening message boxes that nobody would close.
    Canzo::noGui = true;
    // an encoder error
    qputenv("FAKELAME_FAIL", "encode");
    QSettings().setValue(MP3Exporter::libraryPathKey, FAKE_LAME_LIBRARY);
    EXPECT_FALSE(window->saveMp3(s, path("enc.mp3")));
    EXPECT_FALSE(QFile::exists(path("enc.mp3")));
    // Cleared so that the next failures come from the target and not from the encoder.
    qunsetenv("FAKELAME_FAIL");
    // a device in the target's place is neither written nor replaced
    ASSERT_TRUE(QFile::link("/dev/full", path("full.mp3")));
    // Opening /dev/full works but writing to it fails with "no space left", so this reaches the
    // error path of the write itself. The link must survive, which rules out cleaning up by
    // deleting the target or renaming a new file over it.
    EXPECT_FALSE(window->saveMp3(s, path("full.mp3")));
    EXPECT_EQ(QFileInfo(path("full.mp3")).symLinkTarget(), "/dev/full");
    // a folder that does not exist
    EXPECT_FALSE(window->saveMp3(s, path("none/x.mp3")));
}

TEST_F(Mp3Export, UnloadableLibraryForgetsItsPath)
{
    MasterScore* s = readWritten("one.cvcx", noteScoreXml(1));
    qputenv("FAKELAME_FAIL", "init");
    // Closes the second way to an encoder: the remembered one fails to initialise, and the search
    // now looks for a name that does not exist. The name is static, so it is put back before the
    // results are checked.
    MP3Exporter::setLibraryName("libcanzo-no-such-encoder.so.0");
    // without a GUI nothing is asked
    Canzo::noGui = true;
    QSettings().setValue(MP3Exporter::libraryPathKey, FAKE_LAME_LIBRARY);
    const bool quiet = window->saveMp3(s, path("x.mp3"));
    const QVariant forgotten = QSettings().value(MP3Exporter::libraryPathKey);
    const bool can = window->canSaveMp3();
    // with one the user is asked where the library is, then told
    Canzo::noGui = false;
    // Stored again, because the quiet attempt has just cleared it.
    QSettings().setValue(MP3Exporter::libraryPathKey, FAKE_LAME_LIBRARY);
    CvTest::BoxSeen question;
    CvTest::BoxSeen warning;
    // The steps answer the dialogs in the order they appear: No to the question, then the warning
    // is read and closed. They must be in place before saveMp3, which blocks while a dialog is
    // open.
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::No, &question), [&warning](QWidget* w) {
                                     auto box = qobject_cast<QMessageBox*>(w);
                                     ASSERT_NE(box, nullptr);
                                     warning.title = box->windowTitle();
                                     warning.text = box->text();
                                     box->done(0);
                                 } });
    const bool asked = window->saveMp3(s, path("y.mp3"));
    MP3Exporter::setLibraryName(QString());

    EXPECT_FALSE(quiet);
    EXPECT_FALSE(QFile::exists(path("x.mp3")));
    EXPECT_EQ(forgotten, QVariant(QString()));
    EXPECT_FALSE(can);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(QFile::exists(path("y.mp3")));
    EXPECT_EQ(question.title, "Save as MP3");
    EXPECT_TRUE(question.text.contains("You must obtain libcanzo-no-such-encoder.so.0 separately"));
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(warning.title, "Error Opening LAME library");
    EXPECT_EQ(warning.text, "Could not open MP3 encoding library!");
    EXPECT_EQ(script.unexpected(), 0);
    // Refusing to name a library leaves the path cleared too, so the failing one is not tried
    // again.
    EXPECT_EQ(QSettings().value(MP3Exporter::libraryPathKey).toString(), QString());
    qunsetenv("FAKELAME_FAIL");
    // With the default name back and the failure switched off, the system library is found again
    // without a remembered path.
    EXPECT_TRUE(window->canSaveMp3());
}

// ---------------------------------------------------------------------------
// the converter
// ---------------------------------------------------------------------------

class Mp3Converter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(generalMidiFont)) {
            GTEST_SKIP() << "fluid-soundfont-gm is not installed";
        }
        input = home.path("in.cvcx");
        ASSERT_TRUE(CvTest::writeText(input, noteScoreXml(2)));
        QDir(home.path()).mkpath("sounds");
        QFile::link(generalMidiFont, home.path("sounds/FluidR3_GM.sf2"));
        home.writeSetting("application/paths/mySoundfonts", home.path("sounds"));
        // Differs from the rate given on the command line, so a run that ignored the option would
        // show up in the frames.
        home.writeSetting("export/mp3/bitRate", 128);
    }

    CvTest::AppHome home;
    QString input;
};

TEST_F(Mp3Converter, BitRateOfTheCommandLine)
{
    const QString out = home.path("out.mp3");
    const CvTest::AppResult r = home.run({ "-o", out, "-b", "192", input }, 120000);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
    const std::vector<int> rates = mp3FrameBitrates(CvTest::readBytes(out));
    // A frame lasts 1152 / 44100 s = 26 ms, so the 4 s score gives well over 100. This guards the
    // next check, which an empty list would pass.
    ASSERT_GT(rates.size(), 100u);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), 192), long(rates.size()));
    // The option holds for one run and does not overwrite the stored preference.
    EXPECT_EQ(home.readSetting("export/mp3/bitRate").toInt(), 128);
    const Decoded d = decodeMp3(out);
    EXPECT_NEAR(d.peak(), 0.99f, 0.04f);
}

// Four measures of rests, and of notes: the MP3 of each lasts as long as
// its WAV and Ogg, up to the encoder's own delay and padding (three of its
// frames at most).
TEST_F(Mp3Converter, LastsAsLongAsTheOtherAudioFiles)
{
    // The same score frame as noteScoreXml, but with measure rests, so there is no note whose end
    // could set the length.
    QString rests = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                    "<Division>480</Division>\n"
                    "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                    "<trackName>Flute</trackName><Instrument><longName>Flute</longName><trackName>Flute</trackName>"
                    "<Channel><program value=\"73\"/></Channel></Instrument></Part>\n<Staff id=\"1\">\n";
    for (int m = 0; m < 4; ++m) {
        rests += QString(m == 0 ? "<Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" : "<Measure><voice>")
                 + "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>\n";
    }
    rests += "</Staff>\n</Score>\n</cantoVia>\n";
    const struct {
        const char* name;
        QString xml;
    } scores[] = { { "rests", rests }, { "notes", noteScoreXml(4) } };
    for (const auto& sc : scores) {
        const QString in = home.path(QString("%1.cvcx").arg(sc.name));
        ASSERT_TRUE(CvTest::writeText(in, sc.xml));
        std::vector<double> seconds;
        // The order fixes the indexes used below: 0 is WAV, 1 Ogg, 2 MP3. The fatal checks inside
        // the loop make sure that all three exist by then.
        for (const char* suffix : { "wav", "ogg", "mp3" }) {
            const QString out = home.path(QString("%1.%2").arg(sc.name, suffix));
            const CvTest::AppResult r = home.run({ "-o", out, in }, 120000);
            ASSERT_EQ(r.exitCode, 0) << sc.name << " " << suffix << qPrintable(r.err);
            const Decoded d = CvTest::readSoundFile(out);
            ASSERT_TRUE(d.ok) << sc.name << " " << suffix;
            seconds.push_back(double(d.frames()) / d.rate);
        }
        // four measures of 2 s
        EXPECT_GE(seconds[0], 8.0) << sc.name;
        EXPECT_NEAR(seconds[1], seconds[0], 0.02) << sc.name;
        // The MP3 may be longer by up to 3 * 1152 / 44100 = 0.078 s but never shorter, which would
        // mean that the end was cut off.
        EXPECT_GE(seconds[2], seconds[0]) << sc.name;
        EXPECT_LE(seconds[2], seconds[0] + 3 * 1152.0 / 44100) << sc.name;
    }
}

TEST_F(Mp3Converter, WriteErrorEndsWithOne)
{
    const QString out = home.path("full.mp3");
    // The output name leads to a device that refuses every write, so the converter has to report
    // the failure in its exit code and leave the link as it was.
    ASSERT_TRUE(QFile::link("/dev/full", out));
    const CvTest::AppResult r = home.run({ "-o", out, input }, 120000);
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    EXPECT_TRUE(r.err.endsWith("... failed!\n")) << qPrintable(r.err);
    EXPECT_EQ(QFileInfo(out).symLinkTarget(), "/dev/full");
}

TEST_F(Mp3Converter, ScoreMp3AsJson)
{
    const CvTest::AppResult r = home.run({ "--score-mp3", input }, 120000);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // Compares the raw text as well, since the JSON parser would accept other spacing and line
    // breaks.
    ASSERT_TRUE(r.out.startsWith("{\n\"mp3\": \"")) << qPrintable(r.out.left(20));
    ASSERT_TRUE(r.out.endsWith("\"\n}\n"));
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QString out = home.path("decoded.mp3");
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromBase64(doc["mp3"].toString().toLatin1()));
    // Closing flushes the buffered bytes, which must be on disk before the file is decoded by its
    // path.
    f.close();
    const Decoded d = decodeMp3(out);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2);
    EXPECT_NEAR(d.peak(), 0.99f, 0.04f);
}

}  // namespace tst_mp3export

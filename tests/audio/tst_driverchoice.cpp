// Choosing the audio driver from the command line and the preferences, and
// starting the audio engine with it or without one.

#include <gtest/gtest.h>

#include <string>

#include "core/canzo.h"
#include "mastersynthesizer.h"
#include "seq.h"
#include "seqdoubles.h"

namespace tst_driverchoice {

using namespace Cv;

// Which drivers the factory tried, and which of them initialise.
struct DriverTrial {
    // Letters of the makers called, in call order. It is static because the makers are plain
    // functions with no object to write to.
    static std::string& tried()
    {
        static std::string s;
        return s;
    }
    static std::string& working()
    {
        static std::string s;
        return s;
    }
    // The letter is a template argument, so each instance is a separate function that fits the
    // maker table and still knows which driver it stands for. The driver is told to initialise
    // only if its letter is in working().
    template<char C> static Driver* make(Seq* seq)
    {
        tried() += C;
        return new CvTest::FakeDriver(seq, working().find(C) != std::string::npos);
    }
};

// Swaps the global maker table for the trial makers and puts the old one back after each test, so
// that other tests don't get fake drivers.
class DriverChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = driverMakers();
        driverMakers() = { DriverTrial::make<'P'>, DriverTrial::make<'A'>, DriverTrial::make<'L'>, nullptr };
        DriverTrial::tried().clear();
    }
    void TearDown() override { driverMakers() = saved; }

    // "PALJ" letters of the flags that are set
    static std::string flags()
    {
        std::string s;
        s += pulseAudioIsUsed ? "P" : "";
        s += portAudioIsUsed ? "A" : "";
        s += alsaIsUsed ? "L" : "";
        s += jackIsUsed ? "J" : "";
        return s;
    }

    DriverMakers saved {};
    CvTest::FakeHost host;
    Seq seq;
};

// JACK ('J') has no server here: its maker is missing.
TEST_F(DriverChoice, NamesAndPreferences)
{
    // A name on the command line goes before the preferences: "portaudio" is tried even when its
    // preference is off, and a failure doesn't fall back to another driver. An unknown name such
    // as "oss" tries none. In the last row a working P doesn't end the search: A is tried and
    // fails, then L is taken.
    const struct {
        const char* name;
        QHash<QString, QVariant> prefs;
        const char* working;
        const char* tried;
        bool driver;
        const char* flags;
    } cases[] = {
        { "", {}, "P", "P", true, "P" },
        { "ALSA", {}, "L", "L", true, "L" },
        { "oss", {}, "PAL", "", false, "" },
        { "pulse", {}, "", "P", false, "" },
        { "portaudio", { { "io/portAudio/usePortAudio", false } }, "PL", "A", false, "" },
        { "", { { "io/jack/useJackAudio", true } }, "P", "P", false, "" },
        { "", { { "io/jack/useJackMIDI", true } }, "P", "P", false, "" },
        { "", { { "io/alsa/useAlsaAudio", true } }, "PL", "P", true, "P" },
        { "", { { "io/alsa/useAlsaAudio", true } }, "L", "PL", true, "L" },
        { "", { { "io/portAudio/usePortAudio", true }, { "io/alsa/useAlsaAudio", true } }, "PL", "PAL", true, "L" },
    };
    for (const auto& c : cases) {
        host.prefs = c.prefs;
        DriverTrial::working() = c.working;
        DriverTrial::tried().clear();
        // All flags start set, so the factory has to clear those of the drivers it didn't choose.
        alsaIsUsed = jackIsUsed = portAudioIsUsed = pulseAudioIsUsed = true;
        std::unique_ptr<Driver> d(driverFactory(&seq, c.name));
        const std::string what = std::string(c.name) + " " + c.working;
        EXPECT_EQ(d != nullptr, c.driver) << what;
        EXPECT_EQ(DriverTrial::tried(), c.tried) << what;
        EXPECT_EQ(flags(), c.flags) << what;
    }
}

TEST_F(DriverChoice, WithoutADriverTheRateIs44100AndNothingStarts)
{
    DriverTrial::working() = "";
    MasterSynthesizer ms;
    // A rate other than 44100, so that the value checked below must come from startAudio().
    Canzo::sampleRate = 48000;
    EXPECT_FALSE(startAudio(&seq, &ms, ""));
    EXPECT_EQ(Canzo::sampleRate, 44100);
    EXPECT_FLOAT_EQ(ms.sampleRate(), 44100.0f);
    EXPECT_EQ(seq.driver(), nullptr);
    EXPECT_FALSE(seq.isRunning());
    // Without a driver, start() must neither queue a message nor change the state.
    seq.start();
    EXPECT_TRUE(seq.toSeqFifo().isEmpty());
    EXPECT_TRUE(seq.isStopped());
    EXPECT_FALSE(seq.canStart());

    // The same sequencer and synthesizer can be started after a failed attempt.
    DriverTrial::working() = "P";
    EXPECT_TRUE(startAudio(&seq, &ms, ""));
    EXPECT_TRUE(seq.isRunning());
}

}  // namespace tst_driverchoice

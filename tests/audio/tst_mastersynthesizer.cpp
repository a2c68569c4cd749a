// The master synthesizer: rendering through the synthesizers, the effect
// slots and the gain, its state, and the settings file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "mastersynthesizer.h"
#include "seqdoubles.h"

namespace tst_mastersynthesizer {

using namespace Cv;
using CvTest::GainEffect;
using CvTest::SineSynth;

// The program's set-up: "Fluid" and "Ziraduvu", three effects per slot,
// slot A on "Zita1" and slot B on "NoEffect".
class MasterSynthHost : public ::testing::Test
{
protected:
    // Registration order gives the indexes the tests rely on: Fluid is synthesizer 0 and Ziraduvu
    // 1, while in each slot NoEffect is 0, Zita1 is 1 and SC4 is 2. Each slot gets effect objects
    // of its own, so a changed factor in one does not show in the other.
    void SetUp() override
    {
        fluid = new SineSynth("Fluid");
        ziraduvu = new SineSynth("Ziraduvu");
        ms.registerSynthesizer(fluid);
        ms.registerSynthesizer(ziraduvu);
        for (int slot = 0; slot < 2; ++slot) {
            ms.registerEffect(slot, new GainEffect("NoEffect", 1.0f));
            ms.registerEffect(slot, new GainEffect("Zita1", 0.5f));
            ms.registerEffect(slot, new GainEffect("SC4", 2.0f));
        }
        ms.setEffect(0, 1);
        ms.setEffect(1, 0);
    }

    // Drops the ids and keeps the group's order, so comparisons with the result also check the
    // order of the values.
    static std::vector<QString> values(const SynthesizerGroup& g)
    {
        std::vector<QString> v;
        for (const IdValue& iv : g) {
            v.push_back(iv.data);
        }
        return v;
    }

    MasterSynthesizer ms;
    // Plain pointers for looking into the synthesizers registered with ms; the fixture itself
    // never deletes them.
    SineSynth* fluid = nullptr;
    SineSynth* ziraduvu = nullptr;
};

TEST_F(MasterSynthHost, RendersOnlyOnceTheRateIsSet)
{
    // 256 stereo frames, interleaved. The value 0.25 tells an untouched buffer from one that was
    // cleared to silence.
    std::vector<float> buffer(512, 0.25f);
    // The note and the active flag go straight to the synthesizer, past ms.play(), so that only
    // the missing sample rate can keep process() from rendering.
    fluid->play(PlayEvent(ME_NOTEON, 0, 69, 100));
    fluid->setActive(true);
    ms.process(256, buffer.data());
    EXPECT_TRUE(fluid->blocks.empty());
    EXPECT_EQ(buffer, std::vector<float>(512, 0.25f));

    ms.setSampleRate(44100.0f);
    ms.process(256, buffer.data());
    EXPECT_EQ(fluid->blocks, std::vector<unsigned> { 256 });
    EXPECT_NE(buffer, std::vector<float>(512, 0.25f));
}

// Both slots and the gain scale the synthesizer's output; a block above
// 4096 frames is rendered in pieces instead of being dropped.
TEST_F(MasterSynthHost, EffectsGainAndLongBlocks)
{
    ms.setSampleRate(44100.0f);
    ms.setEffect(1, 2);  // Zita1 × 0.5, then SC4 × 2
    ms.setGain(0.2f);    // × 0.2 × boost 10
    // Index 0 is Fluid, and playing on it is what makes it active. Pitch 69 is A4, the 440 Hz used
    // in the formula below.
    ms.play(PlayEvent(ME_NOTEON, 0, 69, 100), 0);
    ASSERT_TRUE(fluid->active());
    ASSERT_FALSE(ziraduvu->active());

    std::vector<float> buffer(2 * 8192, 0.0f);
    ms.process(8192, buffer.data());
    EXPECT_EQ(fluid->blocks, (std::vector<unsigned> { 4096, 4096 }));
    EXPECT_TRUE(ziraduvu->blocks.empty());

    // sample k of the sine is 0.1 sin(2π 440 k / 44100), scaled by 0.5 × 2 × 2
    const double twoPi = 2.0 * std::acos(-1.0);
    // Frames 4095 and 4096 lie on either side of the join between the two pieces, where a
    // restarted phase or a wrong write offset would show.
    for (int k : { 10, 4095, 4096, 8191 }) {
        const double expected = 0.2 * std::sin(twoPi * 440.0 * k / 44100.0);
        EXPECT_NEAR(buffer[size_t(2 * k)], expected, 1e-5) << k;
        EXPECT_EQ(buffer[size_t(2 * k)], buffer[size_t(2 * k + 1)]);
    }

    ms.reset();
    EXPECT_FALSE(fluid->active());
}

TEST_F(MasterSynthHost, GainInDecibels)
{
    int changes = 0;
    QObject::connect(&ms, &MasterSynthesizer::gainChanged, [&changes](float) { ++changes; });
    // Gain is 10 × 10^(dB / 20): -20 dB gives 10 × 0.1 = 1. The lowest case is a floor, since the
    // formula would give 0.001 at -80 dB but 0 is expected, and 0 reads back as -80. Each gain
    // differs from the one before it, starting from the default 0.1, so each step emits one
    // signal.
    const struct {
        float db;
        float gain;
    } cases[] = { { -80.0f, 0.0f }, { -40.0f, 0.1f }, { 0.0f, 10.0f }, { -20.0f, 1.0f } };
    for (const auto& c : cases) {
        ms.setGainAsDecibels(c.db);
        EXPECT_FLOAT_EQ(ms.gain(), c.gain) << c.db;
        EXPECT_FLOAT_EQ(ms.gainAsDecibels(), c.db) << c.db;
    }
    EXPECT_EQ(changes, 4);
    // The last case left the gain at 1.0 already, so setting it again must not emit.
    ms.setGain(1.0f);
    EXPECT_EQ(changes, 4);
}

TEST_F(MasterSynthHost, DefaultState)
{
    const SynthesizerState s = ms.state();
    EXPECT_TRUE(s.isDefault());
    std::vector<QString> names;
    for (const SynthesizerGroup& g : s) {
        names.push_back(g.name());
    }
    // slot B's "NoEffect" gives an anonymous group, which is never written
    EXPECT_EQ(names, (std::vector<QString> { "master", "Fluid", "Ziraduvu", "Zita1", "" }));
    // The order is slot A, slot B, gain, master tuning, dynamics method and controller index, the
    // same as ids 0 to 5 in the state applied by the next test.
    EXPECT_EQ(values(s.front()), (std::vector<QString> { "Zita1", "NoEffect", "0.1", "440", "1", "1" }));
}

TEST_F(MasterSynthHost, SetStateAppliesEveryGroupAndReportsARejection)
{
    // out-of-range effect indexes change nothing
    ms.setEffect(0, 3);
    // -1 is also what indexOfEffect() returns for an unknown name, so passing on a failed lookup
    // leaves the slot as it is.
    ms.setEffect(1, -1);
    EXPECT_EQ(ms.indexOfEffect(0), 1);
    EXPECT_EQ(ms.indexOfEffect(1), 0);

    SineSynth* picky = new SineSynth("Picky", false);
    ms.registerSynthesizer(picky);
    // Picky stands ahead of Fluid and SC4 so that stopping at its rejection would leave their
    // values unapplied. Id 9 and the group "Unknown" match nothing registered here.
    const SynthesizerState s {
        SynthesizerGroup("master", { { 0, "SC4" }, { 1, "Reverb9" }, { 2, "0.5" }, { 3, "432" }, { 4, "2" },
                                     { 5, "3" }, { 9, "x" } }),
        SynthesizerGroup("Picky", { { 0, "a.sf2" } }),
        SynthesizerGroup("Fluid", { { 0, "7" } }),
        SynthesizerGroup("SC4", { { 0, "4" } }),
        SynthesizerGroup("Unknown", { { 0, "1" } }),
    };
    EXPECT_FALSE(ms.setState(s));
    EXPECT_EQ(ms.indexOfEffect(0), 2);
    EXPECT_EQ(ms.indexOfEffect(1), 0);  // an unknown name keeps the slot
    EXPECT_FLOAT_EQ(ms.gain(), 0.5f);
    EXPECT_DOUBLE_EQ(ms.masterTuning(), 432.0);
    EXPECT_EQ(ms.dynamicsMethod(), 2);
    EXPECT_EQ(ms.ccToUseIndex(), 3);
    // the groups after the rejected one still apply
    EXPECT_EQ(values(fluid->state()), std::vector<QString> { "7" });
    // Slot A holds SC4 by now, and the cast holds because the fixture registers only GainEffect
    // objects. The factor was 2 before the state was applied.
    EXPECT_FLOAT_EQ(static_cast<GainEffect*>(ms.effect(0))->factor, 4.0f);
}

TEST_F(MasterSynthHost, IndexAndLookup)
{
    EXPECT_EQ(ms.index("Ziraduvu"), 1);
    // An unknown name gives 0, the same as Fluid; only synthesizer() tells the two apart, by
    // returning null.
    EXPECT_EQ(ms.index("Nothing"), 0);
    EXPECT_EQ(ms.name(1), "Ziraduvu");
    EXPECT_EQ(ms.name(2), "");
    EXPECT_EQ(ms.synthesizer("Fluid"), fluid);
    EXPECT_EQ(ms.synthesizer("Nothing"), nullptr);
    EXPECT_EQ(ms.indexOfEffect(1, "SC4"), 2);
    EXPECT_EQ(ms.indexOfEffect(1, "Zita2"), -1);
    // With two synthesizers, index 5 is out of range: the event is dropped, not sent to the first
    // one.
    ms.play(PlayEvent(ME_NOTEON, 0, 60, 100), 5);
    EXPECT_TRUE(fluid->played.empty());
    EXPECT_TRUE(ziraduvu->played.empty());
}

// ---------------------------------------------------------------------------
// the settings file
// ---------------------------------------------------------------------------

class MasterSynthSettings : public MasterSynthHost
{
protected:
    void SetUp() override
    {
        MasterSynthHost::SetUp();
        ASSERT_TRUE(dir.isValid());
        dataPath = dir.path();
    }
    // Runs before the member dir is destroyed and its folder removed, so dataPath does not go on
    // naming a deleted folder.
    void TearDown() override { dataPath.clear(); }

    // A failed ASSERT leaves only this helper, not the calling test. The text is flushed when f is
    // destroyed on return, so the file is complete for the next reader.
    static void writeFile(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // A missing file and an empty one both give an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(MasterSynthSettings, StoreAndInitRoundTrip)
{
    ms.setGain(0.5f);
    ms.setEffect(1, 2);
    ASSERT_TRUE(ms.storeState());
    const QByteArray text = readFile(MasterSynthesizer::settingsFile());
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_EQ(text.count("<Synthesizer>"), 1);
    // The settings file must be the only one in the folder, so a temporary file left behind by
    // storing would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "synthesizer.xml" });

    // Both values now differ from the stored ones, and so do the defaults (0.1 and 0); the checks
    // pass only if init() reads the file.
    ms.setGain(2.0f);
    ms.setEffect(1, 0);
    ms.init();
    EXPECT_FLOAT_EQ(ms.gain(), 0.5f);
    EXPECT_EQ(ms.indexOfEffect(1), 2);
}

// A folder that refuses new files: the old file stays as it was.
TEST_F(MasterSynthSettings, StoreFailureKeepsTheOldFile)
{
    writeFile(MasterSynthesizer::settingsFile(), "old");
    const bool root = geteuid() == 0;
    // Root is not held back by permission bits, so the folder gets the immutable flag instead,
    // which not every file system supports. Returns whether the change was made.
    auto lock = [this, root](bool on) {
        if (root) {
            return QProcess::execute("chattr", { on ? "+i" : "-i", dir.path() }) == 0;
        }
        return QFile::setPermissions(dir.path(), on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner);
    };
    if (!lock(true)) {
        GTEST_SKIP() << "the folder cannot be made read-only here";
    }
    const bool stored = ms.storeState();
    // Unlocked before the checks, so that the temporary folder can be removed whatever their
    // outcome.
    lock(false);
    EXPECT_FALSE(stored);
    EXPECT_EQ(readFile(MasterSynthesizer::settingsFile()), "old");
}

TEST_F(MasterSynthSettings, InitCases)
{
    const QString file = MasterSynthesizer::settingsFile();

    // no file: the defaults
    ms.setGain(3.0f);
    ms.init();
    EXPECT_FLOAT_EQ(ms.gain(), 0.1f);

    // no Synthesizer element: nothing applies and the file stays
    writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Other><a/></Other>\n");
    // A gain of 3 is neither the default nor in a file, so it shows whether init() changed
    // anything.
    ms.setGain(3.0f);
    ms.init();
    EXPECT_FLOAT_EQ(ms.gain(), 3.0f);
    EXPECT_TRUE(QFile::exists(file));

    writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<Synthesizer><master><val id=\"2\">0.4</val></master></Synthesizer>\n");
    ms.init();
    EXPECT_FLOAT_EQ(ms.gain(), 0.4f);

    // a group a synthesizer rejects: the file is moved aside, the defaults apply
    ms.registerSynthesizer(new SineSynth("Picky", false));
    // The gain of 0.7 comes before the rejected group; ending at 0.1 shows that no part of a
    // rejected file stays in force.
    const QByteArray rejected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Synthesizer><master><val id=\"2\">0.7</val></master>"
                                "<Picky><val id=\"0\">/unmounted/a.sf2</val></Picky></Synthesizer>\n";
    writeFile(file, rejected);
    ms.init();
    EXPECT_FLOAT_EQ(ms.gain(), 0.1f);
    // With the file gone from its place, the next init() would take the no-file path, while the
    // content is kept under the other name.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(readFile(file + ".rejected"), rejected);
}

}  // namespace tst_mastersynthesizer

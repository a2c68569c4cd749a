/*
 * Checks how SFZ text becomes the zones of a ZInstrument. The tests write sound and text files
 * into a temporary folder through Reader, load an SFZ file from there, and compare the resulting
 * zones, in file order, with expected values. Sample lengths serve as fingerprints, so a frame
 * count tells which file a zone really got. Where a rule can be tested without files, SfzControl
 * and SfzRegion are driven directly. Loads that print to stdout are wrapped in a capture, which
 * has to be fetched before the next one starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sfzsampler.h"
#include "ziraduvu/sample.h"
#include "ziraduvu/sfzcontrol.h"
#include "ziraduvu/sfzregion.h"
#include "ziraduvu/zinstrument.h"
#include "ziraduvu/zone.h"

namespace tst_sfzreader {

using sfzsampler::constantFrames;

// Instruments read straight from SFZ texts written into a fresh folder, which is
// also the folder they may read from.
class Reader : public sfzsampler::Folder
{
public:
    Reader()
    {
        // Sample files are told apart by their lengths.
        wav("a.wav", constantFrames(100, 1000));
        wav("b.wav", constantFrames(200, 2000));
    }

    // Writes the text first, then loads it into a newly built instrument, so nothing carries over
    // from an earlier load. The old instrument is destroyed here, which leaves the returned
    // reference and the pointers from zones() dangling after the next call. An empty searchFolder
    // means the fixture's root folder. The outcome is kept in loaded, because the return value is
    // the instrument even when loading failed.
    ZInstrument& load(const QString& name, const QString& content, const QString& searchFolder = QString())
    {
        text(name, content);
        instrument = std::make_unique<ZInstrument>(nullptr);
        loaded = instrument->load(path(name), searchFolder.isEmpty() ? dir.path() : searchFolder);
        return *instrument;
    }
    // Copies the zone pointers into a vector so that tests can index them. The instrument keeps
    // ownership, and load must have run before, since instrument is null until then.
    std::vector<const Zone*> zones() const
    {
        return std::vector<const Zone*>(instrument->zones().begin(), instrument->zones().end());
    }

    std::unique_ptr<ZInstrument> instrument;
    bool loaded = false;
};

TEST(SfzReader, DefinesReplaceTextAndTheFirstDefinitionWins)
{
    Reader r;
    r.wav("a b.wav", constantFrames(33, 5));
    // $LO stands for an opcode name and $KEY and $NAME for values, so replacement works on both
    // sides of the equals sign. The second $KEY line comes too late to change anything: the last
    // region still gets key 60, not 70.
    r.load("defines.sfz", "#define $KEY 60\n"
                          "#define $NAME \"a b.wav\"\n"
                          "#define $LO lovel\n"
                          "<region> sample=a.wav key=$KEY $LO=20\n"
                          "#define $KEY 70\n"
                          "<region> sample=$NAME key=$KEY\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 2u);
    // A single key opcode sets the low key, the high key and the base key together.
    EXPECT_EQ(z[0]->keyLo, 60);
    EXPECT_EQ(z[0]->keyHi, 60);
    EXPECT_EQ(z[0]->keyBase, 60);
    EXPECT_EQ(z[0]->veloLo, 20);
    EXPECT_EQ(z[1]->keyBase, 60);
    // 33 frames prove that the quoted define led to "a b.wav", with its space intact.
    EXPECT_EQ(z[1]->sample->frames(), 33);
}

// Each define's value naming the next one twice: the text would double with
// each; it is left as written once it would pass the bound.
TEST(SfzReader, DefinesStopExpandingPastTheirBound)
{
    QString text;
    // The first line reads "#define $D00 $D01$D01" and the last "#define $D39 $D40$D40". Expanding
    // $D00 in full would take 40 doublings, or 2^40 copies of $D40.
    for (int i = 0; i < 40; ++i) {
        text += QString("#define $D%1 $D%2$D%2\n").arg(i, 2, 10, QChar('0')).arg(i + 1, 2, 10, QChar('0'));
    }
    // lokey gets text that is no key and so reads as 0. hikey=$K on the same line must still
    // become 70, which shows that giving up on one define does not disable the others.
    text += "#define $K 70\n<region> sample=a.wav lokey=$D00 hikey=$K\n";
    Reader r;
    r.load("doubling.sfz", text);
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0]->keyLo, 0);
    EXPECT_EQ(z[0]->keyHi, 70);
    EXPECT_EQ(z[0]->sample->frames(), 100);

    SfzControl control;
    control.defines.insert("$A", QString(1000, 'a'));
    // Each $A grows to 1000 characters, and the integer division gives the largest number of whole
    // copies that stays within the bound.
    const QString fits = QString("$A").repeated(SfzControl::maxExpandedLength / 1000);
    EXPECT_EQ(control.applyDefines(fits).size(), SfzControl::maxExpandedLength / 1000 * 1000);
    // One more copy would pass the bound, and the text then comes back exactly as it went in, with
    // none of its defines replaced.
    EXPECT_EQ(control.applyDefines(fits + "$A"), fits + "$A");
}

TEST(SfzReader, CommentsAreCutAcrossLines)
{
    Reader r;
    // The block comment swallows lokey=1 and hikey=2 over three lines, yet lovel=5 after its end
    // still belongs to the first region. A "//" comment stops at the end of its line, so the third
    // region is read normally.
    r.load("comments.sfz", "<region> sample=a.wav /* lokey=1\n"
                           "hikey=2\n"
                           "still inside */ lovel=5\n"
                           "<region> sample=a.wav // hivel=1\n"
                           "<region> sample=a.wav lokey=7 /*/ hikey=3 */ hivel=9\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0]->keyLo, 0);
    EXPECT_EQ(z[0]->keyHi, 127);
    EXPECT_EQ(z[0]->veloLo, 5);
    EXPECT_EQ(z[1]->veloHi, 127);
    // "/*/" opens a comment that only the later "*/" closes.
    EXPECT_EQ(z[2]->keyLo, 7);
    EXPECT_EQ(z[2]->keyHi, 127);
    EXPECT_EQ(z[2]->veloHi, 9);
}

TEST(SfzReader, RegionsInheritTheirGroupAndGlobalValues)
{
    Reader r;
    // The second group's volume of -3 takes the place of the global -6, and hivel=100 stays with
    // the one region that sets it. The region with lokey=5 has no sample from itself, its group or
    // the global header.
    r.load("inherit.sfz", "<global> volume=-6\n"
                          "<group> lovel=64\n"
                          "<region> sample=a.wav\n"
                          "<region> sample=b.wav hivel=100\n"
                          "<group> lovel=10 volume=-3\n"
                          "<region> sample=a.wav\n"
                          "<region> lokey=5\n"
                          "<region> sample=b.wav\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 4u);
    struct Expected {
        int frames;
        int lovel;
        int hivel;
        int lokey;
        double volumeDb;
    };
    const Expected expected[] = {
        { 100, 64, 127, 0, -6 },
        { 200, 64, 100, 0, -6 },
        { 100, 10, 127, 0, -3 },
        { 200, 10, 127, 0, -3 },  // the region without a sample made no zone and left nothing behind
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(z[i]->sample->frames(), expected[i].frames) << i;
        EXPECT_EQ(z[i]->veloLo, expected[i].lovel) << i;
        EXPECT_EQ(z[i]->veloHi, expected[i].hivel) << i;
        EXPECT_EQ(z[i]->keyLo, expected[i].lokey) << i;
        // Zones hold volume as a linear factor, while the table is in decibels: -6 dB is
        // 10^(-6/20), about 0.501, and -3 dB about 0.708.
        EXPECT_NEAR(z[i]->volume, std::pow(10.0, expected[i].volumeDb / 20.0), 1e-6) << i;
    }
}

TEST(SfzReader, HeadersCloseTheRegionsBeforeThem)
{
    struct Case {
        const char* text;
        std::vector<int> frames;  // of the zones' samples, in order
    };
    // Opcodes ahead of any header already form a region, as the first case shows. A group's sample
    // is a default for its regions, so "lokey=4" alone makes a zone with a.wav, while a sample
    // under a global header with no region after it makes none.
    const Case cases[] = {
        { "sample=a.wav lokey=3\n", { 100 } },
        { "sample=a.wav\n<region> sample=b.wav\n", { 100, 200 } },
        { "sample=a.wav\n<group>\n<region> sample=b.wav\n", { 100, 200 } },
        { "<region> sample=a.wav\n<group> lokey=1\n", { 100 } },
        { "<region> sample=a.wav\n<global>\n<region> sample=b.wav\n", { 100, 200 } },
        { "<group> sample=a.wav\n<region> lokey=4\n<region> sample=b.wav\n", { 100, 200 } },
        { "<global> sample=a.wav\n", {} },
    };
    for (const Case& c : cases) {
        Reader r;
        r.load("headers.sfz", c.text);
        ASSERT_TRUE(r.loaded) << c.text;
        std::vector<int> frames;
        for (const Zone* z : r.zones()) {
            frames.push_back(int(z->sample->frames()));
        }
        EXPECT_EQ(frames, c.frames) << c.text;
    }
}

TEST(SfzReader, SamplePathsJoinTheFileFolderAndTheDefaultPath)
{
    Reader r;
    r.wav("Piano C4.wav", constantFrames(123, 7));
    r.wav("samples/x.wav", constantFrames(77, 7));
    // The sample name contains a space, so its value has to run on until the next opcode begins.
    // default_path affects the region after it, not the one before, and its backslash works as a
    // folder separator.
    r.load("paths.sfz", "<region> sample=Piano C4.wav pitch_keycenter=c4\n"
                        "<control> default_path=samples\\\n"
                        "<region> sample=x.wav\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0]->sample->frames(), 123);
    EXPECT_EQ(z[0]->keyBase, 60);
    EXPECT_EQ(z[1]->sample->frames(), 77);

    SfzControl control;
    control.init();
    SfzRegion region;
    region.init("/f");
    region.readOp("default_path", "samples\\", control);
    region.readOp("sample", "sub\\x y.wav ", control);
    // Backslashes have become slashes and the trailing blank is gone, while the blank inside the
    // name stays. The doubled slash is the default path's own ending followed by the one added
    // when the parts are joined.
    EXPECT_EQ(region.sample, "/f/samples//sub/x y.wav");
}

TEST(SfzReader, KeyNamesAndOffsets)
{
    struct Case {
        const char* text;
        int octaveOffset;
        int noteOffset;
        int key;
    };
    // Offsets apply to plain numbers as well as names: "60" with one octave up is 60 + 12 = 72,
    // and "g9" is 127 - 12 + 3 = 118. Octaves count from c-1 as key 0, which puts c4 at 60. Text
    // that is no complete key, such as "c" without an octave, gives 0.
    const Case cases[] = {
        { "60", 0, 0, 60 },   { "60", 1, 0, 72 },  { "c4", 0, -2, 58 }, { "c#4", 0, 0, 61 }, { "Db4", 0, 0, 61 },
        { "db4", 0, 0, 61 },  { "x4", 0, 0, 0 },   { "a4", 0, 0, 69 },  { "B3", 0, 0, 59 },  { "c-1", 0, 0, 0 },
        { "c", 0, 0, 0 },     { "c#x", 0, 0, 0 },  { "", 0, 0, 0 },     { "g9", -1, 3, 118 },
        // held to the range of a number
        { "60", 999999999, 0, INT_MAX }, { "60", -999999999, 0, INT_MIN }, { "c999999999", 0, 0, INT_MAX },
    };
    for (const Case& c : cases) {
        SfzControl control;
        control.init();
        control.octaveOffset = c.octaveOffset;
        control.noteOffset = c.noteOffset;
        EXPECT_EQ(SfzRegion::readKey(c.text, control), c.key) << c.text;
    }

    // Offsets apply to the keys read after them; a control header resets them.
    Reader r;
    // The second control header drops the octave offset before note_offset is read. So c4 becomes
    // 60 - 2 = 58 and c#4 becomes 59; with the octave still in force they would be 70 and 71.
    r.load("offsets.sfz", "<control> octave_offset=1\n"
                          "<region> sample=a.wav key=60\n"
                          "<control> note_offset=-2\n"
                          "<region> sample=a.wav key=c4 lokey=c#4\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0]->keyBase, 72);
    EXPECT_EQ(z[1]->keyBase, 58);
    EXPECT_EQ(z[1]->keyLo, 59);
}

TEST(SfzReader, ControllerOpcodes)
{
    struct Case {
        const char* opcodes;
        bool useCC;
        int locc1;
        int hicc1;
        Trigger trigger;
        std::map<int, double> gains;
    };
    // useCC turns on when a range differs from the full 0 to 127, so hicc1=127 leaves it off.
    // Controller 200 has no slot among the 128 ranges, but naming it still sets useCC. For
    // controller 7 the gain_cc value of -6 stands against the later gain_oncc value, and a gain
    // that is no number is recorded as 0. A controller trigger is not undone by a later
    // trigger=attack.
    const Case cases[] = {
        { "locc1=64", true, 64, 127, Trigger::ATTACK, {} },
        { "hicc1=127", false, 0, 127, Trigger::ATTACK, {} },
        { "hicc1=100", true, 0, 100, Trigger::ATTACK, {} },
        { "locc200=5", true, 0, 127, Trigger::ATTACK, {} },
        { "gain_cc7=-6 gain_oncc7=-12 gain_oncc10=3 gain_cc11=loud", false, 0, 127, Trigger::ATTACK,
          { { 7, -6.0 }, { 10, 3.0 }, { 11, 0.0 } } },
        { "on_locc64=64 on_hicc64=127 trigger=attack", false, 0, 127, Trigger::CC, {} },
        { "trigger=release", false, 0, 127, Trigger::RELEASE, {} },
    };
    for (const Case& c : cases) {
        Reader r;
        r.load("cc.sfz", QString("<region> sample=a.wav %1\n").arg(c.opcodes));
        ASSERT_EQ(r.zones().size(), 1u) << c.opcodes;
        const Zone* z = r.zones()[0];
        EXPECT_EQ(z->useCC, c.useCC) << c.opcodes;
        EXPECT_EQ(z->locc[1], c.locc1) << c.opcodes;
        EXPECT_EQ(z->hicc[1], c.hicc1) << c.opcodes;
        // Counts deviations over all 128 controllers, so a value written to a wrong slot is
        // noticed too. For locc1=64 exactly one bound may differ from its default.
        int changed = 0;
        for (int j = 0; j < 128; ++j) {
            changed += (z->locc[j] != 0) + (z->hicc[j] != 127);
        }
        EXPECT_EQ(changed, (c.locc1 != 0) + (c.hicc1 != 127)) << c.opcodes;
        EXPECT_EQ(z->trigger, c.trigger) << c.opcodes;
        EXPECT_EQ(z->gainOnCC, c.gains) << c.opcodes;
    }

    Reader r;
    r.load("setcc.sfz", "<control> set_cc7=100 set_cc300=5\n<region> sample=a.wav\n");
    // A controller that no set_cc opcode named answers -1, which keeps "not set" apart from a real
    // value of 0.
    EXPECT_EQ(r.instrument->setcc(7), 100);
    EXPECT_EQ(r.instrument->setcc(8), -1);
}

TEST(SfzReader, IncludesAreFoundFromTheTopFileAndCyclesFail)
{
    Reader r;
    // The nested include says "inc/more.sfz" although part.sfz already lies in inc. Paths start
    // from the top file's folder; taken from the including file, this one would point to
    // inc/inc/more.sfz.
    r.text("inc/part.sfz", "<region> sample=a.wav lokey=1\n#include \"inc/more.sfz\"\n");
    r.text("inc/more.sfz", "<region> sample=b.wav lokey=2\n");
    r.load("top.sfz", "#define $P part\n"
                      "#include \"inc/$P.sfz\"\n"
                      "#include inc/more.sfz\n"
                      "<region> sample=a.wav lokey=3\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    // There are three zones, not four: more.sfz enters once, through the quoted include inside
    // part.sfz, and the include line without quotes adds nothing.
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0]->keyLo, 1);
    EXPECT_EQ(z[1]->keyLo, 2);
    EXPECT_EQ(z[2]->keyLo, 3);

    struct Case {
        const char* name;
        const char* content;
    };
    r.text("loop1.sfz", "#include \"loop2.sfz\"\n<region> sample=a.wav\n");
    r.text("loop2.sfz", "<region> sample=b.wav\n#include \"loop1.sfz\"\n");
    // A failed include fails the whole load, even when a good region was read before it. ring.sfz
    // is not part of the loop itself but leads into loop1 and loop2, so a check against the top
    // file alone would not find this cycle. An empty file also counts as a failure.
    const Case failing[] = {
        { "self.sfz", "<region> sample=a.wav\n#include \"self.sfz\"\n" },
        { "ring.sfz", "#include \"loop1.sfz\"\n" },
        { "missing.sfz", "<region> sample=a.wav\n#include \"nothere.sfz\"\n" },
        { "empty.sfz", "" },
    };
    for (const Case& c : failing) {
        // Keeps the messages of the failed loads out of the test log. gtest allows one stdout
        // capture at a time, so each must be fetched before the loop goes round.
        testing::internal::CaptureStdout();
        r.load(c.name, c.content);
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(r.loaded) << c.name;
    }

    // Including the same file twice, not inside itself, is no cycle.
    r.load("twice.sfz", "#include \"inc/more.sfz\"\n#include \"inc/more.sfz\"\n");
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.zones().size(), 2u);
    // Comments and defines alone make an instrument without zones.
    r.load("quiet.sfz", "// nothing\n#define $X 1\n/* at all */\n");
    EXPECT_TRUE(r.loaded);
    EXPECT_TRUE(r.zones().empty());
}

TEST(SfzReader, FilesOutsideTheSearchFolderAreNotRead)
{
    QTemporaryDir outside;
    // Both outside files exist and are well formed, so it is their place, not their content, that
    // keeps them from being read.
    sfwriter::writeFile(outside.filePath("x.wav"), sfwriter::encodeWav16(constantFrames(50, 9), 44100, false, 0, 0));
    sfwriter::writeFile(outside.filePath("x.sfz"), "<region> sample=a.wav\n");

    Reader r;
    r.wav("Samples/s.wav", constantFrames(60, 9));
    // Climbs out of the reader's folder into the other one, which relies on both temporary folders
    // having the same parent. The extension is left off so that the path serves for the sample and
    // for the include.
    const QString up = "../" + QFileInfo(outside.path()).fileName() + "/x";
    // The link's own path lies inside the search folder, but its target does not. The second link
    // leads to a device that never ends, so reading it as a file would not finish.
    ASSERT_TRUE(QFile::link(outside.filePath("x.wav"), r.path("link.wav")));
    ASSERT_TRUE(QFile::link("/dev/zero", r.path("zero.wav")));

    testing::internal::CaptureStdout();
    // inst.sfz lies one level down in sub, hence the extra "../" before each path. The first
    // sample also leaves sub but stays within the search folder, so climbing up is not refused in
    // itself.
    r.load("sub/inst.sfz",
           QString("<region> sample=../Samples/s.wav\n"
                   "<region> sample=%1.wav\n"
                   "<region> sample=../link.wav\n"
                   "<region> sample=../zero.wav\n"
                   "<region> sample=../\n")
               .arg("../" + up),
           r.dir.path());
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    ASSERT_TRUE(r.loaded);
    // Only the sample inside the search folder made a zone.
    ASSERT_EQ(r.zones().size(), 1u);
    EXPECT_EQ(r.zones()[0]->sample->frames(), 60);
    // Four of the five regions are turned away, each with its own message: the outside path, the
    // two links and the bare folder.
    EXPECT_EQ(out.count("Sample::read: open <"), 4) << qPrintable(out);

    // Without a search folder of its own the file's folder is the limit.
    testing::internal::CaptureStdout();
    // With sub as the limit, ../a.wav is out of reach although it exists, and b.wav is looked for
    // in sub, where there is none.
    r.load("sub/inst2.sfz", "<region> sample=../a.wav\n<region> sample=b.wav\n", r.path("sub"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r.zones().empty());

    testing::internal::CaptureStdout();
    // An include beyond the folder fails the load as a whole, unlike a sample, which costs just
    // its region.
    r.load("reach.sfz", QString("#include \"%1.sfz\"\n").arg(up));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(r.loaded);
}

TEST(SfzZones, RegionsBecomeZonesInTheirOwnUnits)
{
    // The function picks what to compare and returns it as a double, so that integers, flags and
    // fractions share one table. Where two fields are checked at once, the first is multiplied by
    // 10 and the second added.
    struct Case {
        const char* opcodes;
        std::function<double(const Zone&)> field;
        double expected;
    };
    // Times in seconds become milliseconds, percentages become fractions, and transpose joins tune
    // in cents: 1 * 100 - 20 = 80. Sequence values are stored one lower than written, so length 3
    // and position 2 give 2 * 10 + 1 = 21. Results too large for an int are held at its limits
    // instead of wrapping. The empty cases pin the defaults, such as +1 dB of volume.
    const Case cases[] = {
        { "volume=-6", [](const Zone& z) { return z.volume; }, 0.501187 },
        { "", [](const Zone& z) { return z.volume; }, 1.122018 },
        { "transpose=1 tune=-20", [](const Zone& z) { return z.tune; }, 80 },
        { "ampeg_release=0.5", [](const Zone& z) { return z.ampegRelease; }, 500 },
        { "", [](const Zone& z) { return z.ampegAttack; }, 1 },
        { "ampeg_sustain=50", [](const Zone& z) { return z.ampegSustain; }, 0.5 },
        { "ampeg_vel2sustain=20", [](const Zone& z) { return z.ampegVel2Sustain; }, 0.2 },
        { "pitch_keytrack=50", [](const Zone& z) { return z.pitchKeytrack; }, 0.5 },
        { "delay=0.25", [](const Zone& z) { return z.delay; }, 250 },
        { "group_volume=-20", [](const Zone& z) { return z.groupVolume; }, 0.1 },
        { "seq_length=3 seq_position=2", [](const Zone& z) { return z.seqLen * 10 + z.seq; }, 21 },
        { "seq_length=-2147483648 seq_position=-2147483648", [](const Zone& z) { return z.seq; }, INT_MIN },
        { "transpose=99999999 tune=5", [](const Zone& z) { return z.tune; }, INT_MAX },
        { "transpose=-99999999", [](const Zone& z) { return z.tune; }, INT_MIN },
        { "lovel=200", [](const Zone& z) { return z.veloLo; }, -56 },
        { "fil_type=hpf_1p cutoff=x", [](const Zone& z) { return z.filType * 10 + z.isCutoffDefined; }, 31 },
        { "fil_type=hpf_1p fil_type=nonsense", [](const Zone& z) { return z.filType; }, 3 },
        { "loop_mode=one_shot off_mode=normal", [](const Zone& z) { return z.loopMode * 10 + z.offMode; }, 11 },
        { "offset=x", [](const Zone& z) { return double(z.offset); }, 0 },
        { "pan=-40 rt_decay=6", [](const Zone& z) { return z.pan * 10 + z.rtDecay; }, -394 },
        { "lorand=0.25 hirand=0.5", [](const Zone& z) { return z.loRand * 10 + z.hiRand; }, 3 },
    };
    for (const Case& c : cases) {
        Reader r;
        r.load("units.sfz", QString("<region> sample=a.wav %1\n").arg(c.opcodes));
        ASSERT_EQ(r.zones().size(), 1u) << c.opcodes;
        EXPECT_NEAR(c.field(*r.zones()[0]), c.expected, 1e-4) << c.opcodes;
    }
}

TEST(SfzZones, UnreadableSamplesLoseOnlyTheirRegion)
{
    Reader r;
    // Wave data under an SFZ name with an upper-case extension, used further down for a load that
    // must be refused.
    r.wav("Piano.SFZ", constantFrames(10, 1));
    testing::internal::CaptureStdout();
    r.load("missing.sfz", "<region> sample=missing.wav\n<region> sample=b.wav\n");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(r.loaded);
    ASSERT_EQ(r.zones().size(), 1u);
    EXPECT_EQ(r.zones()[0]->sample->frames(), 200);
    EXPECT_NE(out.find("Sample::read: open <" + r.dir.path().toStdString() + "//missing.wav> failed\n"), std::string::npos)
        << out;

    testing::internal::CaptureStdout();
    ZInstrument upper(nullptr);
    EXPECT_FALSE(upper.load(r.path("Piano.SFZ")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "<" + r.path("Piano.SFZ").toStdString() + "> not a orchestra file\n");
    // The name is taken from the path even though the load was refused.
    EXPECT_EQ(upper.name(), "Piano");

    ZInstrument none(nullptr);
    EXPECT_FALSE(none.load(QString()));
    EXPECT_FALSE(none.load(r.path("nothere.sfz")));
}

TEST(SfzZones, LoopsComeFromTheSampleUnlessTheRegionSetsThem)
{
    Reader r;
    r.wav("looped.wav", sfwriter::sine(8000, 100.0), 44100, 1000, 5000);
    // The two loop points are filled in separately: the second region sets its start and still
    // takes the end from the sample. Without a loop from either source both stay at -1.
    r.load("loops.sfz", "<region> sample=looped.wav\n"
                        "<region> sample=looped.wav loop_start=2000\n"
                        "<region> sample=a.wav\n");
    ASSERT_TRUE(r.loaded);
    const auto z = r.zones();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0]->loopStart, 1000);
    EXPECT_EQ(z[0]->loopEnd, 5000);
    EXPECT_EQ(z[1]->loopStart, 2000);
    EXPECT_EQ(z[1]->loopEnd, 5000);
    EXPECT_EQ(z[2]->loopStart, -1);
    EXPECT_EQ(z[2]->loopEnd, -1);
}

TEST(SfzZones, OffsetAndLoopPointsStayInsideTheSample)
{
    struct Case {
        const char* opcodes;
        int64_t offset;
        int64_t loopStart;
        int64_t loopEnd;
    };
    // a.wav has 100 frames, so 99 is the last valid position and each larger value is pulled back
    // to it. Loop points of -1 mean "none" and are not raised to 0.
    const Case cases[] = {
        { "offset=-5", 0, -1, -1 },
        { "offset=1000 loop_start=500 loop_end=900", 99, 99, 99 },
        { "offset=10 loop_start=20 loop_end=80", 10, 20, 80 },
    };
    for (const Case& c : cases) {
        Reader r;
        r.load("clamp.sfz", QString("<region> sample=a.wav %1\n").arg(c.opcodes));
        ASSERT_EQ(r.zones().size(), 1u) << c.opcodes;
        const Zone* z = r.zones()[0];
        EXPECT_EQ(z->offset, c.offset) << c.opcodes;
        EXPECT_EQ(z->loopStart, c.loopStart) << c.opcodes;
        EXPECT_EQ(z->loopEnd, c.loopEnd) << c.opcodes;
    }
}

TEST(SfzZones, SamplesDecodeWithGuardFrames)
{
    Reader r;
    r.wav("three.wav", { 10, 20, 30 });
    r.sound("stereo.flac", { 1, -1, 2, -2 }, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    std::vector<float> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.5f * float(std::sin(double(i) * 0.05));
    }
    sfwriter::writeFile(r.path("tone.ogg"), sfwriter::encodeOgg(tone, 22050));

    // This file has no regions; loading it gives the instrument the folder that readSample may
    // read from.
    r.load("decode.sfz", "// reads from the folder\n");
    ASSERT_TRUE(r.loaded);
    // readSample hands over a raw pointer that the caller has to delete.
    std::unique_ptr<Sample> mono(r.instrument->readSample(r.path("three.wav")));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frames(), 3);
    // The data holds one copy of the first frame in front and two copies of the last behind,
    // giving 3 + 3 = 6 values, while frames() still says 3. These extra frames give the four-point
    // interpolation neighbours at both ends.
    EXPECT_EQ(std::vector<short>(mono->data(), mono->data() + 6), std::vector<short>({ 10, 10, 20, 30, 30, 30 }));

    std::unique_ptr<Sample> stereo(r.instrument->readSample(r.path("stereo.flac")));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels(), 2);
    // With two channels the guards are whole frames, so the pair 1, -1 is repeated rather than a
    // single value.
    EXPECT_EQ(std::vector<short>(stereo->data(), stereo->data() + 10),
              std::vector<short>({ 1, -1, 1, -1, 2, -2, 2, -2, 2, -2 }));

    std::unique_ptr<Sample> ogg(r.instrument->readSample(r.path("tone.ogg")));
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->frames(), 4410);
    EXPECT_EQ(ogg->sampleRate(), 22050);
    // The added 1 skips the guard frame in front. Vorbis is lossy, so the match is loose.
    EXPECT_NEAR(ogg->data()[1 + 100] / 32768.0, tone[100], 0.05);

    sfwriter::writeFile(r.path("junk.wav"), "not a sound file at all");
    testing::internal::CaptureStdout();
    EXPECT_EQ(r.instrument->readSample(r.path("junk.wav")), nullptr);
    // rfind with position 0 can match at the very start alone, so this tests a prefix and leaves
    // the reason after it open.
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("open <" + r.path("junk.wav").toStdString() + "> failed: ", 0),
              0u);
}

}  // namespace tst_sfzreader

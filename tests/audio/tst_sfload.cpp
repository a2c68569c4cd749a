/*
 * Checks which SoundFont files the loader accepts, how it repairs or drops bad contents, and what
 * text it raises when it refuses one. Each test starts from a small valid font definition, changes
 * a field or two, has sfwriter turn it into bytes and loads those from a temporary file. Most
 * tests go through the fixture's readError, which reads with an SFont directly and turns the
 * outcome into a string to compare. The corruption test instead loads through the synthesizer,
 * plays and unloads, so damage that only shows while rendering is met too.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "midi/fluid/fluid.h"
#include "midi/fluid/instrument.h"
#include "midi/fluid/preset.h"
#include "midi/fluid/sample.h"
#include "midi/fluid/sfont.h"
#include "midi/fluid/zone.h"
#include "sfwriter.h"

namespace tst_sfload {

using namespace FluidS;
using sfwriter::Gen;
using sfwriter::ZoneDef;

// The members are destroyed in reverse order, so the synthesizer goes before the directory. A font
// handed out by readError was built with a pointer to fluid; the tests keep it in a local, which
// ends before the fixture does.
class SoundFontLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a directory to write
        // to.
        ASSERT_TRUE(dir.isValid());
        fluid.init(44100.0f);
    }

    // Reads the bytes as a SoundFont; returns the raised text, empty on success.
    QString readError(const QByteArray& bytes, std::unique_ptr<SFont>* keep = nullptr)
    {
        const QString path = dir.filePath(QString("f%1.sf2").arg(counter++));
        EXPECT_TRUE(sfwriter::writeFile(path, bytes));
        auto sf = std::make_unique<SFont>(&fluid);
        QString error;
        // A read can fail in two ways, by returning false or by throwing a QString. The false
        // return gets a text of its own, so it can't pass for success.
        try {
            if (!sf->read(path)) {
                error = "read returned false";
            }
        } catch (const QString& e) {
            error = e;
        }
        // The font is handed over after a failed read as well, and replaces, and so destroys, the
        // one the caller held before.
        if (keep) {
            *keep = std::move(sf);
        }
        return error;
    }

    QTemporaryDir dir;
    Fluid fluid;
    int counter = 0;
};

sfwriter::SoundFontDef basicFont()
{
    return sfwriter::simpleFont(sfwriter::sine(100, 20.0), 10, 90);
}

TEST_F(SoundFontLoader, Versions)
{
    struct Case {
        uint16_t major, minor;
        const char* error;
    };
    // Major versions 2 and 3 load, and the neighbours 1 and 4 are refused. The null string of a
    // successful read compares equal to the empty text.
    const Case cases[] = { { 2, 4, "" }, { 3, 0, "" }, { 1, 0, "Bad Sound font version 1.0" }, { 4, 1, "Bad Sound font version 4.1" } };
    for (const Case& c : cases) {
        sfwriter::SoundFontDef def = basicFont();
        def.major = c.major;
        def.minor = c.minor;
        EXPECT_EQ(readError(sfwriter::build(def)), QString(c.error)) << c.major;
    }
}

TEST_F(SoundFontLoader, RiffSizeMustMatchTheFile)
{
    QByteArray bytes = sfwriter::build(basicFont());
    // The RIFF size leaves out the 8 bytes of the tag and the size itself. Only its low byte is
    // raised below, which gives riff + 1 as long as that byte isn't 0xff.
    const uint32_t riff = uint32_t(bytes.size() - 8);
    bytes[4] = char((riff + 1) & 0xff);
    EXPECT_EQ(readError(bytes), QString("Sound font file size mismatch %1 %2").arg(riff + 1).arg(riff));
    // The size in these bytes is still one too high, so the last two checks also fix an order: the
    // form type at offset 8 and the tag at offset 0 are refused before the size is compared.
    EXPECT_EQ(readError(bytes.left(8) + "sfbX" + bytes.mid(12)), "Not a sound font file");
    EXPECT_EQ(readError("RIFX" + bytes.mid(4)), "Not a RIFF file");
}

TEST_F(SoundFontLoader, InfoChunkSizes)
{
    struct Case {
        std::string id;
        int size;
        bool ok;
    };
    // ICOP is tried on both sides of its limit, 256 and the next even size, 258. ICMT may be
    // longer, and ICRD fails with an odd size.
    const Case cases[] = { { "ICMT", 300, true }, { "ICOP", 256, true }, { "ICOP", 258, false }, { "ICRD", 5, false } };
    for (const Case& c : cases) {
        sfwriter::SoundFontDef def = basicFont();
        def.infos.push_back({ c.id, QByteArray(c.size, 'c') });
        EXPECT_EQ(readError(sfwriter::build(def)).isEmpty(), c.ok) << c.id << c.size;
    }
    sfwriter::SoundFontDef longName = basicFont();
    longName.name = QString(299, 'n');
    EXPECT_EQ(readError(sfwriter::build(longName)), "INFO sub chunk has invalid chunk size");

    std::unique_ptr<SFont> sf;
    sfwriter::SoundFontDef named = basicFont();
    named.name = "Tiny";
    ASSERT_EQ(readError(sfwriter::build(named), &sf), "");
    EXPECT_EQ(sf->fontName(), "Tiny");
}

TEST_F(SoundFontLoader, ZoneGenerators)
{
    sfwriter::SoundFontDef def = basicFont();
    // Duplicate pan keeps the last; velocity range before key range drops the key range.
    def.presets[0].zones[0].gens = { sfwriter::range(44, 10, 90), sfwriter::range(43, 20, 30), { 17, 100 }, { 17, 200 }, { 41, 0 } };
    // Two global zones: the second is deleted.
    def.instruments[0].zones = { ZoneDef { { { 17, 11 } }, {} }, ZoneDef { { { 54, 1 }, { 53, 0 } }, {} },
                                 ZoneDef { { { 17, 22 } }, {} } };
    std::unique_ptr<SFont> sf;
    ASSERT_EQ(readError(sfwriter::build(def), &sf), "");
    Preset* p = sf->getPresets().front();
    ASSERT_EQ(p->zones.size(), 1u);
    const Zone* z = p->zones.front();
    EXPECT_EQ(z->gen[GEN_PAN].val, 200.0);
    // Five generators were written and two stay listed. The key range that came too late leaves
    // the full 0 to 128 instead of 20 to 30.
    EXPECT_EQ(z->gens.size(), 2u);
    EXPECT_EQ(z->vello, 10);
    EXPECT_EQ(z->velhi, 90);
    EXPECT_EQ(z->keylo, 0);
    EXPECT_EQ(z->keyhi, 128);
    Instrument* inst = sf->getInstruments().front();
    ASSERT_NE(inst->globalZone, nullptr);
    // The first global zone's pan of 11 stays, not the second's 22. The zones list holds neither,
    // just the zone that names a sample.
    EXPECT_EQ(inst->globalZone->gen[GEN_PAN].val, 11.0);
    EXPECT_EQ(inst->zones.size(), 1u);
}

TEST_F(SoundFontLoader, SampleLoopsAndValidity)
{
    sfwriter::SoundFontDef def = basicFont();
    def.samples.clear();
    sfwriter::SampleDef ten;
    ten.frames = sfwriter::sine(10, 5.0);
    ten.loopStart = 7;
    ten.loopEnd = 2;
    // The copy takes over the reversed loop, 7 to 2. With 10 frames that loop is repaired to one
    // frame inside each end; with 6 the sample is marked invalid, yet the font still loads.
    sfwriter::SampleDef six = ten;
    six.frames = sfwriter::sine(6, 5.0);
    sfwriter::SampleDef fine;
    fine.frames = sfwriter::sine(100, 10.0);
    fine.loopStart = 30;
    fine.loopEnd = 60;
    def.samples = { ten, six, fine };
    std::unique_ptr<SFont> sf;
    ASSERT_EQ(readError(sfwriter::build(def), &sf), "");
    const auto& s = sf->getSamples();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0]->valid);
    EXPECT_EQ(s[0]->loopstart, s[0]->start + 1);
    EXPECT_EQ(s[0]->loopend, s[0]->end - 1);
    EXPECT_FALSE(s[1]->valid);
    EXPECT_TRUE(s[2]->valid);
    EXPECT_EQ(s[2]->loopstart, s[2]->start + 30);
}

TEST_F(SoundFontLoader, SampleEndCountsFramesNotBytes)
{
    sfwriter::SoundFontDef def = basicFont();
    // The smpl chunk holds 2 × (100 + 46) bytes: an end of 200 frames lies past it.
    def.samples[0].endOverride = 200;
    std::unique_ptr<SFont> sf;
    ASSERT_EQ(readError(sfwriter::build(def), &sf), "");
    EXPECT_FALSE(sf->getSamples()[0]->valid);
    def.samples[0].endOverride = 146;
    ASSERT_EQ(readError(sfwriter::build(def), &sf), "");
    EXPECT_TRUE(sf->getSamples()[0]->valid);
}

TEST_F(SoundFontLoader, PresetsAreSortedByBankAndNumber)
{
    sfwriter::SoundFontDef def = basicFont();
    // The numbers after the name are preset, then bank. Sorting by number alone would put b1, with
    // 5, between 2 and 7; its bank 1 sends it last. The unnamed preset gets a name made from its
    // bank and number.
    def.presets = { { "b1", 5, 1, { ZoneDef { { { 41, 0 } }, {} } } }, { "b0p7", 7, 0, { ZoneDef { { { 41, 0 } }, {} } } },
                    { "", 2, 0, { ZoneDef { { { 41, 0 } }, {} } } } };
    std::unique_ptr<SFont> sf;
    ASSERT_EQ(readError(sfwriter::build(def), &sf), "");
    QStringList names;
    for (Preset* p : sf->getPresets()) {
        names.append(p->get_name());
    }
    EXPECT_EQ(names, QStringList({ "Bank0,Preset2", "b0p7", "b1" }));
}

TEST_F(SoundFontLoader, ReferencesMustExist)
{
    sfwriter::SoundFontDef def = basicFont();
    def.presets[0].zones[0].gens = { { 41, 3 } };
    EXPECT_EQ(readError(sfwriter::build(def)), "Preset 0 0: Invalid instrument reference");
    // Starting again from a fresh font keeps the preset's bad reference from being the error
    // reported.
    def = basicFont();
    def.instruments[0].zones[0].gens = { { 53, 9 } };
    EXPECT_EQ(readError(sfwriter::build(def)), "Instrument: Invalid sample reference");
}

// An index of the first header or bag record past the terminal record's is
// refused with what it is the index of.
TEST_F(SoundFontLoader, IndicesNotMonotonicAreNamed)
{
    const QByteArray good = sfwriter::build(basicFont());
    const struct {
        const char* chunk;
        int field;  // offset of the 16-bit index in the chunk's first record
        const char* error;
    } cases[] = {
        { "phdr", 24, "Preset header indices not monotonic" },
        { "pbag", 0, "Preset bag generator indices not monotonic" },
        { "pbag", 2, "Preset bag modulator indices not monotonic" },
        { "inst", 20, "Instrument header indices not monotonic" },
        { "ibag", 0, "Instrument generator indices not monotonic" },
        { "ibag", 2, "Instrument modulator indices not monotonic" },
    };
    for (const auto& c : cases) {
        // The first match has to be the chunk's tag, so these names must not occur earlier in the
        // file. The 8 bytes skipped below are the tag and the chunk size; in phdr, 24 more pass
        // the name (20), the preset (2) and the bank (2).
        const int at = good.indexOf(c.chunk);
        ASSERT_GT(at, 0) << c.chunk;
        QByteArray bad = good;
        bad[at + 8 + c.field] = char(0xff);
        bad[at + 8 + c.field + 1] = char(0xff);
        EXPECT_EQ(readError(bad), QString(c.error)) << c.chunk << " " << c.field;
    }
}

TEST_F(SoundFontLoader, CorruptedFieldsFailCleanly)
{
    sfwriter::Layout layout;
    sfwriter::SoundFontDef def = basicFont();
    def.samples.push_back(def.samples[0]);
    // The second zone gives key 90, played below, a path to the second sample, so damage to either
    // sample's fields can reach the renderer.
    def.instruments[0].zones.push_back(ZoneDef { { sfwriter::range(43, 70, 127), { 53, 1 } }, {} });
    const QByteArray good = sfwriter::build(def, &layout);
    ASSERT_GT(layout.sizeFields.size(), 15u);
    ASSERT_GT(layout.indexFields16.size(), 10u);
    ASSERT_EQ(layout.indexFields32.size(), 8u);

    // Returns -1 for a refused file. An accepted one is played and rendered into 512 stereo
    // frames, then its voices are silenced before the font they play from is unloaded.
    auto exercise = [&](const QByteArray& bytes) {
        const QString path = dir.filePath(QString("c%1.sf2").arg(counter++));
        sfwriter::writeFile(path, bytes);
        const int id = fluid.sfload(path);
        if (id != -1) {
            for (int key : { 30, 60, 90 }) {
                fluid.play(Cv::PlayEvent(0x90, 0, uint8_t(key), 100));
            }
            std::vector<float> buf(2 * 512);
            fluid.process(512, buf.data(), nullptr, nullptr);
            fluid.allSoundsOff(-1);
            fluid.sfunload(unsigned(id));
        }
        return id;
    };
    // Without this check every damaged file could be refused for an unrelated reason and the loops
    // below would prove nothing.
    ASSERT_NE(exercise(good), -1);

    // Writes little-endian into its own copy, so good stays intact for the next case.
    auto put32 = [](QByteArray b, int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = char((v >> (8 * i)) & 0xff);
        }
        return b;
    };
    auto get32 = [&](int at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // The cast to uint8_t stops a byte of 0x80 or more from being sign-extended over the
            // higher ones.
            v |= uint32_t(uint8_t(good[at + i])) << (8 * i);
        }
        return v;
    };
    for (int at : layout.sizeFields) {
        const uint32_t v = get32(at);
        for (uint32_t bad : { 0u, 0xffffffffu, v + 2, v - 2, v + 0x10000 }) {
            // The result is ignored, since a damaged file may load or be refused as long as it
            // does no harm. Only a size of 0xffffffff, more than the file can hold, has to be
            // refused.
            exercise(put32(good, at, bad));
        }
        EXPECT_EQ(exercise(put32(good, at, 0xffffffffu)), -1) << at;
    }
    for (int at : layout.indexFields16) {
        const uint16_t v = uint16_t(uint8_t(good[at]) | (uint8_t(good[at + 1]) << 8));
        // The sums are done in int and masked to 16 bits when stored, so an index of 0 less one is
        // written as 0xffff.
        for (uint32_t bad : { 0u, 0xffffu, uint32_t(v + 1), uint32_t(v - 1), 0x8000u }) {
            QByteArray b = good;
            b[at] = char(bad & 0xff);
            b[at + 1] = char((bad >> 8) & 0xff);
            exercise(b);
        }
    }
    for (int at : layout.indexFields32) {
        const uint32_t v = get32(at);
        for (uint32_t bad : { 0u, 0xffffffffu, v + 1, v - 1, v * 2, 0x80000000u }) {
            exercise(put32(good, at, bad));
        }
    }
    // Cut short anywhere.
    for (int len = 0; len < good.size(); len += 7) {
        // The RIFF size is set to match the shortened file, or the size comparison would refuse it
        // before the cut was reached. The odd step makes cuts fall on even and odd offsets.
        exercise(put32(good.left(len), 4, uint32_t(std::max(0, len - 8))));
    }
    // Accepted fonts were unloaded by exercise, so anything left here would be a refused font that
    // stayed registered.
    EXPECT_TRUE(fluid.getSFonts().empty());
}

}  // namespace tst_sfload

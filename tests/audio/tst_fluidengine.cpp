/*
 * Drives the Fluid synth with small generated sound fonts and checks which voices, presets and
 * fonts result. A typical test adds a font through Engine, sends notes and controllers, renders
 * some frames so that envelopes advance, then looks at the voices that are left. The load tests go
 * through file names and search folders instead, and compare the resulting font list. Two tests
 * hold a StackChange on the calling thread to freeze a load at a known point, and the last list
 * test runs a real audio thread against repeated loads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fluidtestfont.h"
#include "instruments/midipatch.h"
#include "midi/fluid/channel.h"
#include "midi/fluid/preset.h"
#include "midi/fluid/sample.h"
#include "midi/fluid/sfont.h"

namespace tst_fluidengine {

using namespace FluidS;
using fluidtestfont::Engine;
using fluidtestfont::toneFont;
using sfwriter::ZoneDef;

TEST(FluidEngine, SecondNoteOnOfAKeyReleasesTheFirst)
{
    Engine e;
    ASSERT_TRUE(e.add("a.sf2", toneFont()));
    e.note(0, 60, 100);
    e.render(256);
    Voice* first = e.voiceOf(0, 60);
    e.note(0, 60, 90);
    ASSERT_EQ(e.fluid.getActiveVoices().size(), 2u);
    EXPECT_EQ(first->volenvSection, FLUID_VOICE_ENVRELEASE);
    EXPECT_TRUE(first->isPlaying());
    // Nothing has been rendered since the second note-on, so its envelope must still be in the
    // very first section.
    EXPECT_EQ(e.fluid.getActiveVoices().back()->volenvSection, FLUID_VOICE_ENVDELAY);
}

TEST(FluidEngine, StealingSparesDrumsAndLoudVoices)
{
    Engine e;
    // Generator 38 is the volume envelope release in the SoundFont standard. 0 timecents is one
    // second, long enough for a released voice to be quiet but still listed after the 22050 frames
    // below.
    ASSERT_TRUE(e.add("a.sf2", toneFont({ { 38, 0 } })));
    for (int ch : { 0, 1, 2, 3, 9 }) {
        e.program(ch, 0);
    }
    // The oldest voice is on channel 9, then 511 on channels 0-3.
    e.note(9, 0, 100);
    // Starts at 1 because the drum voice already takes a slot. Four channels of 128 keys offer 512
    // notes, and the count stops the loops one short of that.
    int count = 1;
    for (int ch = 0; ch < 4 && count < FLUID_NUM_VOICES; ++ch) {
        for (int key = 0; key < 128 && count < FLUID_NUM_VOICES; ++key, ++count) {
            e.note(ch, key, 100);
        }
    }
    ASSERT_EQ(e.fluid.getActiveVoices().size(), size_t(FLUID_NUM_VOICES));
    e.render(512);
    // Channel 0, key 2 is released and fades; the older channel 0 keys 0 and 1 stay loud.
    e.note(0, 2, 0);
    e.render(22050);
    // The released voice has to be still in the list here. If it had ended, a free slot would
    // serve the next note and nothing would be stolen.
    ASSERT_EQ(e.fluid.getActiveVoices().size(), size_t(FLUID_NUM_VOICES));
    e.note(5, 60, 100);
    EXPECT_EQ(e.voiceOf(0, 2), nullptr);
    EXPECT_NE(e.voiceOf(0, 0), nullptr);
    EXPECT_NE(e.voiceOf(9, 0), nullptr);
    // Then the oldest held voice outside channel 9 goes, not the equally old drum.
    e.render(4096);
    e.note(5, 61, 100);
    EXPECT_EQ(e.voiceOf(0, 0), nullptr);
    EXPECT_NE(e.voiceOf(9, 0), nullptr);
}

TEST(FluidEngine, ProgramChangeFallsBack)
{
    Engine e;
    sfwriter::SoundFontDef def = toneFont();
    // The two numbers after each name are program and bank. Generator 41 links a preset zone to an
    // instrument, here always the first one.
    def.presets = { { "P0", 0, 0, { ZoneDef { { { 41, 0 } }, {} } } }, { "P3", 3, 0, { ZoneDef { { { 41, 0 } }, {} } } },
                    { "B5P4", 4, 5, { ZoneDef { { { 41, 0 } }, {} } } } };
    ASSERT_TRUE(e.add("a.sf2", def));
    e.cc(0, 0, 0);
    e.cc(0, 32, 5);
    // Bank 5 has no program 3, so the same program in bank 0 is taken. Program 4 exists in bank 5
    // and is found directly. Program 99 is in neither bank and ends at program 0 of bank 0.
    e.program(0, 3);
    ASSERT_NE(e.fluid.channel(0)->preset, nullptr);
    EXPECT_EQ(e.fluid.channel(0)->preset->get_name(), "P3");
    e.program(0, 4);
    EXPECT_EQ(e.fluid.channel(0)->preset->get_name(), "B5P4");
    e.program(0, 99);
    EXPECT_EQ(e.fluid.channel(0)->preset->get_name(), "P0");
    // The channel keeps the number that was asked for, not the number of the preset that stands in
    // for it.
    EXPECT_EQ(e.fluid.channel(0)->getPrognum(), 99u);
}

TEST(FluidEngine, BanksOfTheSecondSoundFontFollowTheFirst)
{
    Engine e;
    sfwriter::SoundFontDef b = toneFont();
    b.presets[0].name = "B zero";
    sfwriter::SoundFontDef a = toneFont();
    a.presets[0].name = "A zero";
    ASSERT_TRUE(e.add("b.sf2", b));
    // The font added last comes to the front and keeps bank 0. Its single bank moves the earlier
    // font up by one, so bank 0 of B is reached as bank 1.
    ASSERT_TRUE(e.add("a.sf2", a));
    e.cc(0, 0, 0);
    e.cc(0, 32, 1);
    e.program(0, 0);
    EXPECT_EQ(e.fluid.channel(0)->preset->get_name(), "B zero");
    e.cc(0, 32, 0);
    // The program is sent again after each bank change, because a bank select takes effect with
    // the next program change.
    e.program(0, 0);
    EXPECT_EQ(e.fluid.channel(0)->preset->get_name(), "A zero");
    const auto& patches = e.fluid.getPatchInfo();
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches.front()->name, "A zero");
    EXPECT_EQ(patches.front()->bank, 0);
    EXPECT_EQ(patches.back()->bank, 1);
    EXPECT_EQ(patches.back()->sfid, 1);
    EXPECT_EQ(patches.back()->synti, "Fluid");
}

TEST(FluidEngine, ProcessDuringALoadLeavesTheBuffersAlone)
{
    Engine e;
    ASSERT_TRUE(e.add("a.sf2", toneFont()));
    e.note(0, 60, 100);
    // 256 stereo frames need 512 floats. The fill values are not zero, so clearing a buffer would
    // show up as well as mixing into it.
    std::vector<float> out(512, 0.25f);
    std::vector<float> fx(512, 0.5f);
    {
        Fluid::StackChange hold(e.fluid);
        // This call is on the thread that holds the stack, so process must return at once; waiting
        // for the hold to end would never finish.
        e.fluid.process(256, out.data(), fx.data(), fx.data());
    }
    for (float x : out) {
        ASSERT_EQ(x, 0.25f);
    }
    for (float x : fx) {
        ASSERT_EQ(x, 0.5f);
    }
    e.fluid.process(256, out.data(), fx.data(), fx.data());
    EXPECT_NE(out, std::vector<float>(512, 0.25f));
}

TEST(FluidEngine, EventsDuringALoad)
{
    Engine e;
    // A release of 4000 timecents is 2^(4000/1200), about 10 seconds, so the released voice can
    // still be found after the last render.
    ASSERT_TRUE(e.add("a.sf2", toneFont({ { 38, 4000 } })));
    e.note(0, 60, 100);
    e.render(1024);
    {
        Fluid::StackChange hold(e.fluid);
        // A note-on finds the stack taken: no voice; the rest is applied afterwards.
        e.note(0, 64, 100);
        e.note(0, 60, 0);
        e.cc(0, 7, 20);
        EXPECT_EQ(e.fluid.getActiveVoices().size(), 1u);
        EXPECT_EQ(e.fluid.channel(0)->getCC(7), 127);
    }
    // The hold has ended before this render. Afterwards the note-off and the volume change must
    // have taken effect, while the refused note-on must not turn up late.
    e.render(16);
    EXPECT_EQ(e.fluid.channel(0)->getCC(7), 20);
    EXPECT_EQ(e.voiceOf(0, 64), nullptr);
    ASSERT_NE(e.voiceOf(0, 60), nullptr);
    EXPECT_EQ(e.voiceOf(0, 60)->volenvSection, FLUID_VOICE_ENVRELEASE);
}

TEST(FluidEngine, ExclusiveClassCutsThePreviousDrum)
{
    Engine e;
    // Generator 57 puts all keys into exclusive class 1. The long release of 4000 timecents makes
    // sure that the first note can vanish in time only if the cut shortens it.
    ASSERT_TRUE(e.add("a.sf2", toneFont({ { 57, 1 }, { 38, 4000 } })));
    e.program(9, 0);
    e.note(9, 42, 100);
    e.render(1024);
    Voice* hat = e.voiceOf(9, 42);
    ASSERT_NE(hat, nullptr);
    e.note(9, 46, 100);
    EXPECT_EQ(hat->volenvSection, FLUID_VOICE_ENVRELEASE);
    // -200 timecents is 2^(-200/1200), about 0.89 seconds, so one second of 44.1 kHz audio is
    // enough for the cut voice to end.
    EXPECT_EQ(hat->gen[GEN_VOLENVRELEASE].val, -200.0);
    Voice* open = e.voiceOf(9, 46);
    ASSERT_NE(open, nullptr);
    // The new note belongs to the same class and must not cut itself.
    EXPECT_NE(open->volenvSection, FLUID_VOICE_ENVRELEASE);
    e.render(44100);
    EXPECT_NE(e.voiceOf(9, 46), nullptr);
    EXPECT_EQ(e.voiceOf(9, 42), nullptr);
}

TEST(FluidEngine, NrpnSetsAChannelGenerator)
{
    Engine e;
    ASSERT_TRUE(e.add("a.sf2", toneFont()));
    e.note(0, 60, 100);
    e.cc(0, 99, 120);
    e.cc(0, 98, 8);
    // The low data byte goes first so that the value is complete when the high byte arrives: 127 *
    // 128 + 127 = 16383. Less the centre 8192 that is 8191, and the filter cutoff scale of 2 gives
    // 16382.
    e.cc(0, 38, 127);
    e.cc(0, 6, 127);
    EXPECT_FLOAT_EQ(e.fluid.get_gen(0, GEN_FILTERFC), 16382.0f);
    // The change also reaches the voice that was already sounding, which keeps it apart from its
    // own generator value.
    EXPECT_EQ(e.voiceOf(0, 60)->gen[GEN_FILTERFC].nrpn, 16382.0);
    EXPECT_EQ(e.fluid.get_gen(0, 60), 0.0f);
}

TEST(FluidZones, RangesSelectTheZone)
{
    Engine e;
    sfwriter::SoundFontDef def = toneFont();
    // Keys 60 to 72 and velocities 0 to 63, both ends included. The SoundFont standard wants the
    // key range first, then the velocity range, and the instrument link last.
    def.presets[0].zones[0].gens = { sfwriter::range(43, 60, 72), sfwriter::range(44, 0, 63), { 41, 0 } };
    ASSERT_TRUE(e.add("a.sf2", def));
    e.note(0, 64, 50);
    EXPECT_NE(e.voiceOf(0, 64), nullptr);
    // Velocity 64 is one above the range while the key fits; below, key 73 is one above while the
    // velocity fits. Each note uses a new key, so the voice of the first cannot be mistaken for
    // it.
    e.note(0, 65, 64);
    EXPECT_EQ(e.voiceOf(0, 65), nullptr);
    e.note(0, 73, 10);
    EXPECT_EQ(e.voiceOf(0, 73), nullptr);
}

TEST(FluidZones, PresetGeneratorsAddExceptSampleOnes)
{
    Engine e;
    sfwriter::SoundFontDef def = toneFont({ { 51, 2 } });
    def.presets[0].zones[0].gens = { { 54, 1 }, { 57, 3 }, { 51, 3 }, { 41, 0 } };
    // The instrument sets neither 54 (sample mode) nor 57 (exclusive class), so a value other than
    // 0 could come only from the preset. Coarse tune is set in both and adds up: 3 + 2 = 5.
    def.instruments[0].zones[0].gens = { { 51, 2 }, { 53, 0 } };
    ASSERT_TRUE(e.add("a.sf2", def));
    e.note(0, 60, 100);
    Voice* v = e.voiceOf(0, 60);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->gen[GEN_SAMPLEMODE].val, 0.0);
    EXPECT_EQ(v->gen[GEN_EXCLUSIVECLASS].val, 0.0);
    EXPECT_EQ(v->gen[GEN_COARSETUNE].val, 5.0);
}

TEST(FluidZones, CompressedSampleLoopIsCheckedAfterDecoding)
{
    Engine e;
    std::vector<float> frames(1000);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i] = 0.3f * float(std::sin(double(i) / 5.0));
    }
    sfwriter::SoundFontDef def = toneFont();
    def.major = 3;
    // Without raw frames the Ogg data is the only source of sound.
    def.samples[0].frames.clear();
    def.samples[0].ogg = sfwriter::encodeOgg(frames);
    def.samples[0].type = 0x11;
    def.samples[0].loopStart = 0;
    def.samples[0].loopEnd = 0;
    ASSERT_TRUE(e.add("b.sf3", def));
    e.program(0, 0);
    const Sample* s = e.fluid.getSFonts().front()->getSamples().front();
    ASSERT_NE(s->data, nullptr);
    // The end is the index of the last decoded frame, 1000 - 1. The empty loop from 0 to 0 is
    // replaced by one 8 frames inside each end: 0 + 8 and 999 - 8 = 991.
    EXPECT_EQ(s->end, 999u);
    EXPECT_EQ(s->loopstart, 8u);
    EXPECT_EQ(s->loopend, 991u);
    EXPECT_TRUE(s->valid);
    e.note(0, 60, 100);
    const std::vector<float> out = e.render(2048);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
}

TEST(FluidLoadList, StateFollowsTheList)
{
    Engine e;
    e.write("A.sf2", toneFont());
    sfwriter::SoundFontDef b = toneFont();
    b.major = 3;
    e.write("B.sf3", b);
    EXPECT_TRUE(e.fluid.loadSoundFonts({ "A.sf2", "B.sf3" }));
    const Cv::SynthesizerGroup g = e.fluid.state();
    EXPECT_EQ(g.name(), "Fluid");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].id, 0);
    EXPECT_EQ(g[0].data, "A.sf2");
    EXPECT_EQ(g[1].data, "B.sf3");
    ASSERT_EQ(e.fluid.soundFontsInfo().size(), 2u);
    EXPECT_EQ(e.fluid.soundFontsInfo()[0].fontName, "Test Font");

    // The same list again touches nothing.
    e.note(0, 60, 100);
    // The voice started above has to survive, which shows that an equal list does not reload the
    // fonts.
    EXPECT_TRUE(e.fluid.setState(g));
    EXPECT_EQ(e.fluid.getActiveVoices().size(), 1u);

    // Ids other than 0 are ignored; an empty entry is skipped.
    EXPECT_TRUE(e.fluid.setState(Cv::SynthesizerGroup("Fluid", { { 3, "A.sf2" }, { 0, "" }, { 0, "B.sf3" } })));
    EXPECT_EQ(e.fluid.soundFonts(), QStringList({ "B.sf3" }));
    EXPECT_TRUE(e.fluid.getActiveVoices().empty());
}

TEST(FluidLoadList, MissingNamesFailTheListOnce)
{
    Engine e;
    e.write("A.sf2", toneFont());
    testing::internal::CaptureStderr();
    // The result is false as soon as one name is missing, yet the fonts that were found are
    // loaded.
    EXPECT_FALSE(e.fluid.loadSoundFonts({ "nowhere.sf2", "A.sf2" }));
    EXPECT_EQ(e.fluid.soundFonts(), QStringList({ "A.sf2" }));
    EXPECT_FALSE(e.fluid.loadSoundFonts({ "nowhere.sf2" }));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nowhere.sf2"), std::string::npos);
    // The first and the last match are at the same place, so two failed loads gave one message.
    // The check before it rules out that both are simply npos.
    EXPECT_EQ(err.find("nowhere.sf2"), err.rfind("nowhere.sf2"));
    EXPECT_TRUE(e.fluid.soundFonts().isEmpty());
    // A full path is reduced to its file name; one outside the folders is not found.
    EXPECT_TRUE(e.fluid.loadSoundFonts({ "/elsewhere/A.sf2" }));
    EXPECT_EQ(e.fluid.get_sfont_by_name(e.dir.filePath("A.sf2")), nullptr);
    EXPECT_NE(e.fluid.get_sfont_by_name("A.sf2"), nullptr);
    // A bad file does not load and leaves the stack.
    QFile bad(e.dir.filePath("bad.sf2"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file has the right suffix and begins like a RIFF file, so it is the parsing that has to
    // reject it.
    bad.write("RIFF....junk");
    bad.close();
    EXPECT_FALSE(e.fluid.addSoundFont(bad.fileName()));
    EXPECT_EQ(e.fluid.soundFonts(), QStringList({ "A.sf2" }));
    EXPECT_FALSE(e.fluid.removeSoundFont("bad.sf2"));
    EXPECT_TRUE(e.fluid.removeSoundFont("A.sf2"));
    EXPECT_TRUE(e.fluid.soundFonts().isEmpty());
}

TEST(FluidLoadList, SearchFolders)
{
    Engine e;
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // The tilde in the folder list below is resolved through HOME, so it has to point at the
    // temporary folder before the search.
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("sounds/deeper");
    sfwriter::writeFile(home.filePath("sounds/deeper/Upper.SF2"), sfwriter::build(toneFont()));
    sfwriter::writeFile(home.filePath("sounds/instrument.sfz"), "<region> sample=x.wav");
    sfwriter::writeFile(home.filePath("sounds/.hidden.sf2"), sfwriter::build(toneFont()));
    // A link back up the tree is not followed.
    QFile::link(home.path(), home.filePath("sounds/deeper/loop"));
    Engine::setFolders("~/sounds;" + e.dir.path());
    QStringList found;
    for (const QFileInfo& fi : Fluid::sfFiles()) {
        // The list also covers the Engine folder and perhaps system folders, whose content varies,
        // so only files under the temporary home are compared.
        if (fi.absoluteFilePath().startsWith(home.path())) {
            found.append(fi.fileName());
        }
    }
    // Subfolders are searched and the suffix may be upper case, while the .sfz and the hidden file
    // are left out. A followed link would list Upper.SF2 a second time.
    EXPECT_EQ(found, QStringList({ "Upper.SF2" }));
    EXPECT_TRUE(Fluid::sfFolders().contains("/usr/share/sounds/sf2"));
    EXPECT_TRUE(e.fluid.loadSoundFonts({ "Upper.SF2" }));
    // HOME belongs to the whole process. The checks above are all EXPECT, which do not return
    // early, so this line is reached even when one fails.
    qputenv("HOME", oldHome);
}

TEST(FluidLoadList, DefaultStatePlaysGeneralMidi)
{
    if (!QFileInfo::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2")) {
        GTEST_SKIP() << "fluid-soundfont-gm is not installed";
    }
    Engine e;
    const Cv::SynthesizerGroup group = Cv::SynthesizerState::defaultState().group("Fluid");
    ASSERT_EQ(group.size(), 1u);
    EXPECT_TRUE(e.fluid.setState(group));
    EXPECT_EQ(e.fluid.soundFonts(), QStringList({ "FluidR3_GM.sf2" }));
    // General MIDI has 128 melodic programs; more than that means other banks, such as drum kits,
    // are listed too.
    EXPECT_GT(e.fluid.getPatchInfo().size(), 128u);
    e.program(0, 0);
    e.program(9, 0);
    e.note(0, 60, 100);
    e.note(9, 36, 100);
    const std::vector<float> out = e.render(4410);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
}

TEST(FluidLoadList, PlayingWhileLoadingAndRemoving)
{
    Engine e;
    e.write("A.sf2", toneFont());
    e.write("B.sf2", toneFont({ { 51, 12 } }));
    ASSERT_TRUE(e.fluid.loadSoundFonts({ "A.sf2" }));
    std::atomic<bool> done { false };
    std::thread audio([&] {
        std::vector<float> out(2 * 128);
        int key = 0;
        while (!done) {
            e.fluid.play(Cv::PlayEvent(0xB0, 0, 129, 0));
            e.fluid.play(Cv::PlayEvent(0x90, uint8_t(key % 4), uint8_t(40 + key % 40), 100));
            e.fluid.play(Cv::PlayEvent(0xB0, uint8_t(key % 4), 7, uint8_t(key % 128)));
            // Both effect buffers may be null; only the main output is then passed.
            e.fluid.process(128, out.data(), nullptr, nullptr);
            // The key advances only after this, so the note-off matches the note-on of the same
            // pass.
            e.fluid.play(Cv::PlayEvent(0x90, uint8_t(key % 4), uint8_t(40 + key % 40), 0));
            ++key;
        }
    });
    for (int i = 0; i < 20; ++i) {
        // After an even pass loads B alone, A is new to the stack; after an odd pass it is already
        // there. Adding and then removing it must succeed both ways. These are EXPECT because an
        // early return would destroy a thread that is still joinable, which ends the program.
        EXPECT_TRUE(e.fluid.loadSoundFonts(i % 2 ? QStringList({ "A.sf2", "B.sf2" }) : QStringList({ "B.sf2" })));
        EXPECT_TRUE(e.fluid.addSoundFont(e.dir.filePath("A.sf2")));
        EXPECT_TRUE(e.fluid.removeSoundFont("A.sf2"));
        e.fluid.allNotesOff(-1);
    }
    done = true;
    audio.join();
    // Read after the join, when no other thread moves voices. A voice held in both lists could
    // push the sum over the limit.
    EXPECT_LE(e.fluid.getActiveVoices().size() + e.fluid.freeVoiceCount(), size_t(FLUID_NUM_VOICES));
}

}  // namespace tst_fluidengine

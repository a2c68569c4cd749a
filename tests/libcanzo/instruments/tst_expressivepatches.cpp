// Switching instruments between the expressive and the plain sound of their
// patches on a synthesizer: which patch counts as a patch's counterpart, the
// playback channels of the MIDI mapping, the channels whose bank the user
// chose, the stored dynamics method, and the mark kept in the file.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

#include <QBuffer>

#include "instruments/instrument.h"
#include "instruments/midipatch.h"
#include "playback/synthesizerstate.h"
#include "libcanzo/scorefixture.h"
#include "playback/synthesizer.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_expressivepatches {

using namespace Cv;

// A synthesizer that only offers its patch list.
class PatchListSynth : public Synthesizer
{
public:
    // Keeps the pointer and not the characters, so the name must outlive the synthesizer; the
    // fixture passes a string literal.
    explicit PatchListSynth(const char* name) : _name(name) {}
    // The list holds owning pointers made in add(), so they are deleted here.
    ~PatchListSynth() override
    {
        for (MidiPatch* p : _patches) {
            delete p;
        }
    }
    // Takes font, bank and program first, while the patch is filled in the order drum,
    // synthesizer, bank, program, font, name. Each patch carries this synthesizer's own name,
    // which ties it to the channels that name the same synthesizer.
    void add(int sfid, int bank, int prog, const QString& name, bool drum = false)
    {
        _patches.push_back(new MidiPatch { drum, QString::fromLatin1(_name), bank, prog, sfid, name });
    }

    const char* name() const override { return _name; }
    // From here to process(), and for play() and the state, the answers are fixed: the tests need
    // the patch list and the name, no sound.
    bool loadSoundFonts(const QStringList&) override { return true; }
    bool addSoundFont(const QString&) override { return true; }
    bool removeSoundFont(const QString&) override { return true; }
    std::vector<SoundFontInfo> soundFontsInfo() const override { return {}; }
    void process(unsigned, float*, float*, float*) override {}
    void play(const PlayEvent&) override {}
    const std::list<MidiPatch*>& getPatchInfo() const override { return _patches; }
    SynthesizerGroup state() const override { return SynthesizerGroup(_name, {}); }
    bool setState(const SynthesizerGroup&) override { return true; }

private:
    const char* _name;
    std::list<MidiPatch*> _patches;
};

// A score plus a synthesizer called "Fluid", the name that part() gives its channels by default.
// Bank and program pairs describe a channel's patch throughout, so a test can compare a whole
// instrument in one expression.
class ExpressivePatches : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        CvTest::ScoreFixture::SetUp();
        // font 0: pairs, one of them spelt differently and one in another
        // program; font 1 holds the expressive oboe that font 0 lacks
        synth.add(0, 0, 73, "Flute");
        synth.add(0, 17, 73, "Flute Expressive");
        synth.add(0, 0, 40, "Violin");
        synth.add(0, 3, 41, "violin  EXPRESSIVE");
        synth.add(0, 0, 68, "Oboe");
        synth.add(0, 128, 0, "Standard", true);
        synth.add(0, 0, 1, "Standard Expressive");
        synth.add(1, 18, 68, "Oboe Expressive");
        synth.add(1, 18, 74, "Expressive");
    }
    // A part of one instrument with a channel per (bank, program), mapped.
    Part* part(const std::vector<std::pair<int, int>>& patches, const QString& synti = "Fluid")
    {
        // Each call adds a further part to the score, so cases run one after another do not share
        // channels.
        Part* p = addPart(1);
        for (const auto& bp : patches) {
            auto c = new Channel;
            c->setBank(bp.first);
            c->setProgram(bp.second);
            c->setSynti(synti);
            p->instrument()->appendChannel(c);
        }
        // The mapping is rebuilt once the channels are there, because playbackPatchesOf() looks
        // for a playback channel for each of them.
        score->rebuildMidiMapping();
        return p;
    }
    // Reads the instrument's own channels; playbackPatchesOf() reads their counterparts in the
    // score's MIDI mapping. Comparing both shows that a switch reached the two sides.
    static std::vector<std::pair<int, int>> patchesOf(const Part* p)
    {
        std::vector<std::pair<int, int>> l;
        for (const Channel* c : p->instrument()->channel()) {
            l.emplace_back(c->bank(), c->program());
        }
        return l;
    }
    std::vector<std::pair<int, int>> playbackPatchesOf(const Part* p) const
    {
        std::vector<std::pair<int, int>> l;
        for (int i = 0; i < p->instrument()->channel().size(); ++i) {
            const Channel* c = p->instrument()->playbackChannel(i, score.get());
            // A channel without a playback counterpart yields (-1, -1), which equals no expected
            // pair, so the comparison fails instead of crashing.
            l.emplace_back(c ? c->bank() : -1, c ? c->program() : -1);
        }
        return l;
    }
    // Puts the dynamics method where the score looks for it: setting 4 of the group "master", as
    // text. It replaces the whole synthesizer state, not just this one setting.
    void storeMethod(int method)
    {
        score->setSynthesizerState(
            SynthesizerState { SynthesizerGroup("master", { { 4, QString::number(method) } }) });
    }

    PatchListSynth synth { "Fluid" };
};

TEST_F(ExpressivePatches, EachChannelTakesTheCounterpartOfItsFont)
{
    using Patches = std::vector<std::pair<int, int>>;
    // Each row gives the patches before, the sound asked for and the patches after. For the
    // violin, (0, 40) is "Violin"; with "Expressive" added and case and spaces ignored it matches
    // "violin  EXPRESSIVE" at (3, 41), so both bank and program change. A patch without a
    // counterpart in its font stays as it was.
    const struct {
        Patches from;
        bool expressive;
        Patches to;
        const char* why;
    } cases[] = {
        { { { 0, 73 } }, true, { { 17, 73 } }, "the pair of one program" },
        { { { 0, 40 } }, true, { { 3, 41 } }, "names compared without case and spaces, in another program" },
        { { { 17, 73 } }, false, { { 0, 73 } }, "back to the plain sound" },
        { { { 17, 73 } }, true, { { 17, 73 } }, "already expressive" },
        { { { 0, 73 } }, false, { { 0, 73 } }, "already plain" },
        { { { 0, 68 } }, true, { { 0, 68 } }, "the counterpart lies in another font" },
        { { { 18, 68 } }, false, { { 18, 68 } }, "nor the other way" },
        { { { 128, 0 } }, true, { { 128, 0 } }, "a drum kit and a pitched patch do not pair" },
        { { { 18, 74 } }, false, { { 18, 74 } }, "a patch named \"Expressive\" alone is a plain one" },
        { { { 5, 73 } }, true, { { 5, 73 } }, "a patch the synthesizer does not have" },
        { { { 0, 73 }, { 0, 68 }, { 0, 40 } }, true, { { 17, 73 }, { 0, 68 }, { 3, 41 } }, "every channel" },
    };
    for (const auto& c : cases) {
        Part* p = part(c.from);
        // The last argument is the force flag. False is enough here, since no channel has a bank
        // chosen by the user.
        p->instrument()->switchExpressive(score.get(), &synth, c.expressive, false);
        EXPECT_EQ(patchesOf(p), c.to) << c.why;
        EXPECT_EQ(playbackPatchesOf(p), c.to) << c.why;
    }
}

TEST_F(ExpressivePatches, AChannelOfAnotherSynthesizerOrWithoutOneKeepsItsPatch)
{
    Part* sampled = part({ { 0, 73 } }, "Ziraduvu");
    // Forced as well, yet unchanged: force overrides the user's bank choice, not the tie between a
    // channel and its synthesizer.
    sampled->instrument()->switchExpressive(score.get(), &synth, true, true);
    EXPECT_EQ(patchesOf(sampled), (std::vector<std::pair<int, int>> { { 0, 73 } }));

    Part* p = part({ { 0, 73 } });
    // Without a synthesizer there is no patch list to search, so even a forced request must leave
    // the channels alone.
    score->updateExpressive(nullptr, true, true);
    EXPECT_EQ(patchesOf(p), (std::vector<std::pair<int, int>> { { 0, 73 } }));
}

TEST_F(ExpressivePatches, AUserChosenBankSwitchesOnlyWhenForced)
{
    Part* p = part({ { 0, 73 }, { 0, 40 } });
    p->instrument()->channel(0)->setUserBankController(true);
    // Not forced, so the flute with the user's bank stays at (0, 73) while the violin beside it
    // switches to (3, 41). The flag works per channel, not per instrument.
    p->instrument()->switchExpressive(score.get(), &synth, true, false);
    EXPECT_EQ(patchesOf(p), (std::vector<std::pair<int, int>> { { 0, 73 }, { 3, 41 } }));
    // Forced, the flute follows to (17, 73); the violin is expressive already and stays.
    p->instrument()->switchExpressive(score.get(), &synth, true, true);
    EXPECT_EQ(patchesOf(p), (std::vector<std::pair<int, int>> { { 17, 73 }, { 3, 41 } }));
    EXPECT_EQ(playbackPatchesOf(p), patchesOf(p));
}

TEST_F(ExpressivePatches, TheStoredDynamicsMethodChoosesUnlessForced)
{
    Part* p = part({ { 0, 73 } });
    using Patches = std::vector<std::pair<int, int>>;
    // velocity only: plain sounds; a request for expressive ones is refused
    storeMethod(0);
    // The two flags are the sound asked for and force. The call with the synthesizer alone takes
    // its wish from the stored method.
    score->updateExpressive(&synth, true, false);
    EXPECT_EQ(patchesOf(p), (Patches { { 0, 73 } }));
    score->updateExpressive(&synth);
    EXPECT_EQ(patchesOf(p), (Patches { { 0, 73 } }));
    // forced, the request wins
    score->updateExpressive(&synth, true, true);
    EXPECT_EQ(patchesOf(p), (Patches { { 17, 73 } }));
    // A forced switch does not last: the next plain call goes by the stored method 0 again and
    // returns to (0, 73).
    score->updateExpressive(&synth);
    EXPECT_EQ(patchesOf(p), (Patches { { 0, 73 } }));
    // single-note dynamics, and no stored method, ask for expressive sounds
    storeMethod(1);
    score->rebuildAndUpdateExpressive(&synth);
    EXPECT_EQ(patchesOf(p), (Patches { { 17, 73 } }));
    // An empty state stores no method. An unforced request for plain sounds is then granted, and a
    // call without a request goes back to expressive ones.
    score->setSynthesizerState(SynthesizerState());
    score->updateExpressive(&synth, false, false);
    EXPECT_EQ(patchesOf(p), (Patches { { 0, 73 } }));
    score->updateExpressive(&synth);
    EXPECT_EQ(patchesOf(p), (Patches { { 17, 73 } }));
}

TEST_F(ExpressivePatches, TheUserChosenBankIsKeptInTheFile)
{
    // Both values make the whole trip, so a reader that ignores the element and one that sets the
    // flag regardless would each fail in one round.
    for (bool chosen : { true, false }) {
        Channel c;
        c.setProgram(73);
        c.setUserBankController(chosen);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer is gone before the bytes are read, so nothing it may still hold back is
            // missing from the text.
            XmlWriter xml(score.get(), &buffer);
            c.write(xml, nullptr);
        }
        const QString doc = QString::fromUtf8(buffer.data());
        // The element is written for a chosen bank and left out otherwise; its absence stands for
        // false.
        EXPECT_EQ(doc.contains("<userBankController>1</userBankController>"), chosen) << qPrintable(doc);
        XmlReader e(doc, "test");
        // Moves onto the channel's start tag before the channel reads its content.
        e.readNextStartElement();
        Channel read;
        read.read(e, nullptr);
        EXPECT_EQ(read.userBankController(), chosen);
        EXPECT_EQ(read.program(), 73);
    }
}

}  // namespace tst_expressivepatches

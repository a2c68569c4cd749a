// Mixer rows in the real window: one row per playing channel of a laid-out
// 40-measure score of strings, winds, piano and drums, made in one holder
// widget's layout as an owner makes them, with the patches of the General
// MIDI SoundFont; the sequencer plays into a synthesizer that records what
// it gets, and a driver records the MIDI port counts it is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "instruments/instrument.h"
#include "instruments/partedit.h"
#include "knob.h"
#include "midi/fluid/fluid.h"
#include "instruments/midimapping.h"
#include "midipanknob.h"
#include "instruments/midipatch.h"
#include "playback/cantoviaplaybackhost.h"
#include "scoreview/viewroad.h"
#include "seq.h"
#include "seqdoubles.h"
#include "shortcut.h"
#include "model/staff.h"

namespace tst_partedit {

using namespace Cv;
using namespace CvTest;

// SetUp() skips the tests when no font can be loaded from this path.
const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// Used both to write the score and to check in SetUp() that it was read whole.
constexpr int ensembleMeasures = 40;

// The parts of the score, in score order; the violin has three channels.
enum EnsemblePart { Violin, Viola, Cello, Bass, Flute, Clarinet, Piano, Drums, EnsembleParts };
// Mapping indices of the simple layout a new score gets.
enum Index {
    // Indices and part numbers differ from the viola on, because the violin takes 0 to 2: the
    // viola is part 1 but index 3, the drums are part 7 but index 9. The events in Got carry these
    // indices.
    ViolinNormal, ViolinPizz, ViolinTrem, ViolaIdx, CelloIdx, BassIdx, FluteIdx, ClarinetIdx, PianoIdx, DrumsIdx
};

// A quarter note a beat on every staff; the piano's lower staff also has
// half notes in voice 2, an octave above its quarters.
inline int ensemblePitch(int staff, int measure, int beat)
{
    // Each staff spans seven semitones. Staff 6 has 58 to 64 and staff 7 has 61 to 67, while voice
    // 2 of staff 7, twelve higher, has 73 to 79. No quarter of the piano reaches voice 2's range,
    // so a piano note can be told to be voice 2 by its pitch.
    return 40 + staff * 3 + (measure + beat) % 7;
}

// Writes the parts first and then the notes of nine staves. The staff ids in both places count
// from 1 and must agree, while the loops and score->staff() count from 0.
QString ensembleXml()
{
    auto names = [](const QString& l, const QString& s) {
        return QString("<trackName>%1</trackName><Instrument><longName>%1</longName><shortName>%2</shortName>"
                       "<trackName>%1</trackName>")
            .arg(l, s);
    };
    auto staff = [](int id, const char* group = "standard", const char* type = "stdNormal") {
        return QString("<Staff id=\"%1\"><StaffType group=\"%2\"><name>%3</name></StaffType></Staff>")
            .arg(id)
            .arg(group, type);
    };
    // An empty name leaves the attribute out, so that only the violin's three channels are named.
    auto channel = [](int program, const QString& extra = QString(), const QString& name = QString()) {
        return QString("<Channel%1><program value=\"%2\"/>%3</Channel>")
            .arg(name.isEmpty() ? QString() : " name=\"" + name + "\"")
            .arg(program)
            .arg(extra);
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Ensemble</metaTag>\n";
    x += "<Part>" + staff(1) + names("Violin", "Vln.") + channel(40, QString(), "normal")
         + channel(45, QString(), "pizzicato") + channel(44, QString(), "tremolo") + "</Instrument></Part>\n";
    // Controllers 7, 10, 91 and 93 are volume, pan, reverb and chorus. The viola has values unlike
    // a new channel's in all four, so tests can tell reading, resetting and copying apart. Pan 30
    // is shown as 30 - 64 = -34 on the knob.
    x += "<Part>" + staff(2) + names("Viola", "Vla.")
         + channel(41, "<controller ctrl=\"7\" value=\"80\"/><controller ctrl=\"10\" value=\"30\"/>"
                       "<controller ctrl=\"91\" value=\"20\"/><controller ctrl=\"93\" value=\"10\"/>")
         + "</Instrument></Part>\n";
    x += "<Part>" + staff(3) + names("Violoncello", "Vc.") + channel(42) + "</Instrument></Part>\n";
    x += "<Part>" + staff(4) + names("Contrabass", "Cb.") + channel(43) + "</Instrument></Part>\n";
    x += "<Part>" + staff(5) + names("Flute", "Fl.") + channel(73) + "</Instrument></Part>\n";
    x += "<Part>" + staff(6) + names("Clarinet", "Cl.") + channel(71) + "</Instrument></Part>\n";
    // The piano is the one part with two staves, and so the one with eight voice buttons. The
    // replace puts the F clef inside the lower staff's element.
    x += "<Part>" + staff(7) + staff(8).replace("</Staff>", "<defaultClef>F</defaultClef></Staff>")
         + names("Piano", "Pno.") + "<clef staff=\"2\">F</clef>" + channel(0) + "</Instrument></Part>\n";
    // Bank select 1 and 0 on controllers 0 and 32 give bank 1 * 128 + 0 = 128, where the
    // SoundFont's drum kits are.
    x += "<Part>" + staff(9, "percussion", "perc5Line") + names("Drums", "Dr.") + "<useDrumset>1</useDrumset>"
         + channel(0, "<controller ctrl=\"0\" value=\"1\"/><controller ctrl=\"32\" value=\"0\"/>"
                      "<controller ctrl=\"7\" value=\"80\"/>")
         + "</Instrument></Part>\n";
    for (int st = 0; st < 9; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 0; m < ensembleMeasures; ++m) {
            x += "<Measure><voice>";
            if (m == 0) {
                x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            for (int b = 0; b < 4; ++b) {
                // The drums don't follow ensemblePitch(): they alternate 38 and 36 from beat to
                // beat.
                const int p = st == 8 ? (b % 2 ? 36 : 38) : ensemblePitch(st, m, b);
                x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch></Note></Chord>")
                         .arg(p);
            }
            x += "</voice>";
            if (st == 7) {
                x += "<voice>";
                // Two half notes, on beats 0 and 2, fill the four-beat measure. They take the
                // pitch of the quarter on the same beat plus an octave.
                for (int b = 0; b < 4; b += 2) {
                    x += QString("<Chord><durationType>half</durationType><Note><pitch>%1</pitch></Note></Chord>")
                             .arg(ensemblePitch(st, m, b) + 12);
                }
                x += "</voice>";
            }
            x += "</Measure>";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// The patches of the General MIDI SoundFont, loaded once.
const std::list<MidiPatch*>* generalMidiPatches()
{
    // Static, so that the font is read once for all tests and the patch pointers handed out stay
    // valid between them.
    static std::unique_ptr<FluidS::Fluid> fluid;
    if (!fluid && QFile::exists(generalMidiFont)) {
        fluid = std::make_unique<FluidS::Fluid>();
        fluid->init(44100.0f);
        if (!fluid->addSoundFont(generalMidiFont)) {
            // Dropped when the font can't be loaded, so that the function returns null instead of
            // an empty list.
            fluid.reset();
        }
    }
    return fluid ? &fluid->getPatchInfo() : nullptr;
}

// The program's SoundFont synthesizer as the sequencer sees it: it records
// the events it gets and offers the General MIDI patches, or those without
// drum kits.
class RecordingSynth : public SineSynth
{
public:
    // Dereferences gm, so the object may be made only when generalMidiPatches() is not null;
    // SetUp() checks this first.
    const std::list<MidiPatch*>& getPatchInfo() const override { return withoutDrums ? melodic : *gm; }
    // Leaves the buffers alone, since the tests look at the events and not at sound.
    void process(unsigned, float*, float*, float*) override {}
    void dropDrumKits()
    {
        withoutDrums = true;
        melodic.clear();
        // Copies the pointers, not the patches: those still belong to the static synthesizer, and
        // choosers filled earlier keep valid entries.
        std::copy_if(gm->begin(), gm->end(), std::back_inserter(melodic), [](MidiPatch* p) { return !p->drum; });
    }

    const std::list<MidiPatch*>* gm = generalMidiPatches();
    std::list<MidiPatch*> melodic;
    bool withoutDrums = false;
};

// Keeps each count it is told, in order, so a test can clear the list and then look at the last
// one.
class PortCountDriver : public FakeDriver
{
public:
    using FakeDriver::FakeDriver;
    void updateOutPortCount(int count) override { portCounts.push_back(count); }
    std::vector<int> portCounts;
};

// "kind index a b" of one event the synthesizer got: controllers (c),
// note-ons (n) and note-offs (f).
struct Got {
    // The index is the place in the score's MIDI mapping, not a MIDI channel, so channels that
    // share a port and channel are still told apart. a is a pitch or controller number, b a
    // velocity or controller value, and 0 for note-offs.
    char kind;
    int index;
    int a;
    int b;
    // Needed by the searches and counts below and for comparing whole vectors in EXPECT_EQ.
    bool operator==(const Got& o) const { return kind == o.kind && index == o.index && a == o.a && b == o.b; }
};

// Stands in the namespace of Got, where gtest finds it when it prints a failed comparison.
std::ostream& operator<<(std::ostream& os, const Got& g)
{
    return os << g.kind << ' ' << g.index << ' ' << g.a << ' ' << g.b;
}

// Puts a real sequencer between the window and the two recorders. An edit in a row goes through
// the sequencer's queue to the recording synthesizer; got() runs that queue and hands the events
// to the test. Undo and the score are the window's own.
class PartEditRoad : public ViewRoad
{
protected:
    void SetUp() override
    {
        Canzo::sampleRate = 44100;
        // The host, the sequencer and the synthesizer are reached through globals, so the earlier
        // host is kept for TearDown() to put back.
        previousHost = playbackHost;
        playbackHost = &host;
        sequencer = std::make_unique<Seq>();
        driver = new PortCountDriver(sequencer.get());
        sequencer->setDriver(driver);
        ASSERT_TRUE(sequencer->init());
        seq = sequencer.get();
        // Both pointers are set before the base set-up, so whatever runs in it already finds this
        // sequencer.
        Canzo::seq = sequencer.get();
        ViewRoad::SetUp();
        if (!generalMidiPatches()) {
            // A skip here leaves out the test body but still runs TearDown(). The recorder, the
            // holder and the score are not set then, so the clean-up has to cope with that.
            GTEST_SKIP() << "fluid-soundfont-gm is not installed";
        }
        auto* synth = new MasterSynthesizer();
        // The plain pointer is kept to read the events; it may be used only while the master
        // synthesizer lives.
        recorder = new RecordingSynth;
        synth->registerSynthesizer(recorder);
        synth->setSampleRate(44100.0f);
        // the window deletes the program's synthesizer
        synti = synth;
        // The rows take patches from synti and the sequencer plays into its own pointer, so both
        // must name the same synthesizer.
        sequencer->setMasterSynthesizer(synth);
        score = openWritten("ensemble.cvcx", ensembleXml());
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_EQ(score->nmeasures(), ensembleMeasures);
        // Sends the set-up of the channels. The got() at the end of SetUp() throws those events
        // away, so that a test starts with an empty record.
        sequencer->initInstruments();
        holder = std::make_unique<QWidget>();
        new QVBoxLayout(holder.get());
        got();
    }
    void TearDown() override
    {
        // The rows are children of the holder and point into the score, so they go before the
        // window and the score do.
        holder.reset();
        // The window is missing when the set-up stopped before making it.
        if (window) {
            getAction("play")->setChecked(false);
        }
        // The window deletes the synthesizer in the base TearDown(), so the sequencer has to let
        // go of it first.
        sequencer->setMasterSynthesizer(nullptr);
        ViewRoad::TearDown();
        // The globals are cleared before the sequencer they point to is destroyed.
        seq = nullptr;
        Canzo::seq = nullptr;
        sequencer.reset();
        playbackHost = previousHost;
    }

    // A row for channel c of a part, its chooser filled as drumsetToggled fills it.
    PartEdit* addRow(EnsemblePart p, int c = 0)
    {
        Part* part = score->parts().at(p);
        // The holder owns the row, so a test need not delete it, and a new holder drops the old
        // rows.
        auto* row = new PartEdit(holder.get());
        holder->layout()->addWidget(row);
        const bool drums = part->instrument()->useDrumset();
        for (MidiPatch* mp : synti->getPatchInfo()) {
            // Drum kits are offered to parts that use a drum set, other sounds to the rest. The
            // entry's data is the patch pointer as void*, which the tests read back the same way.
            if (mp->drum == drums) {
                row->patch->addItem(mp->name, QVariant::fromValue<void*>(mp));
            }
        }
        // Comes after the chooser is filled, because setPart() shows the channel's sound as one of
        // its entries.
        row->setPart(part, part->instrument()->playbackChannel(c, score));
        row->show();
        return row;
    }
    // Rows for every channel but those of the parts left out.
    std::map<int, PartEdit*> addRows(std::initializer_list<EnsemblePart> leftOut = {})
    {
        // Keyed by mapping index and not by part number, so rows[CelloIdx] and playing(CelloIdx)
        // belong together.
        std::map<int, PartEdit*> rows;
        int index = 0;
        for (int p = 0; p < EnsembleParts; ++p) {
            const int channels = score->parts().at(p)->instrument()->channel().size();
            // The index also advances for parts left out, so the other rows keep their numbers.
            // Asking the map for a row that was left out gives a null pointer.
            for (int c = 0; c < channels; ++c, ++index) {
                if (std::find(leftOut.begin(), leftOut.end(), EnsemblePart(p)) == leftOut.end()) {
                    rows[index] = addRow(EnsemblePart(p), c);
                }
            }
        }
        return rows;
    }
    // The playback channel, which can be looked at apart from the instrument's own channel that
    // the file keeps; some tests check both.
    Channel* playing(int index) const { return score->midiMapping()[size_t(index)].playbackChannel(); }
    const MidiMapping& mapping(int index) const { return score->midiMapping()[size_t(index)]; }
    // Puts a mapping entry elsewhere before the rows are made.
    void moveEntry(int index, int port, int channel)
    {
        // Port and channel count from 0 here, while the spin boxes count from 1: port 0, channel 3
        // is shown as 1 and 4.
        score->updateMidiMapping(playing(index), nullptr, port, channel);
        score->rebuildMidiMapping();
        sequencer->initInstruments();
        // Discards the set-up that initInstruments() sent, so that it isn't taken for an effect of
        // the test's own edit.
        got();
    }

    // What the synthesizer got since the last call, once the sequencer ran
    // its queue; sustain and pitch bend are left out.
    std::vector<Got> got()
    {
        // Room for 64 frames of two samples each; the samples themselves are not looked at.
        std::vector<float> buffer(2 * 64);
        // Events wait in the sequencer's queue until a block is processed. Without this an edit
        // made just before would seem to send nothing.
        sequencer->process(64, buffer.data());
        std::vector<Got> g;
        // Loops over a copy of the record, empty when there is no recorder.
        for (const PlayEvent& e : recorder ? recorder->played : std::vector<PlayEvent>()) {
            // By the MIDI convention a note-on with velocity 0 ends the note, so both forms count
            // as a note-off.
            if (e.type() == ME_NOTEOFF || (e.type() == ME_NOTEON && e.velo() == 0)) {
                g.push_back({ 'f', e.channel(), e.pitch(), 0 });
            } else if (e.type() == ME_NOTEON) {
                g.push_back({ 'n', e.channel(), e.pitch(), e.velo() });
            } else if (e.type() == ME_CONTROLLER && e.dataA() != CTRL_SUSTAIN) {
                g.push_back({ 'c', e.channel(), e.dataA(), e.dataB() });
            }
        }
        if (recorder) {
            // Makes each call a fresh start, which lets tests call got() merely to drop what came
            // before.
            recorder->played.clear();
        }
        return g;
    }
    static int count(const std::vector<Got>& g, const Got& one)
    {
        return int(std::count(g.begin(), g.end(), one));
    }
    // The channel was silenced: all its note-offs and controller 123.
    static bool silenced(const std::vector<Got>& g, int index)
    {
        int offs = 0;
        for (const Got& e : g) {
            offs += e.kind == 'f' && e.index == index;
        }
        // Counts 128 note-offs, as many as there are MIDI pitches, and exactly one controller 123,
        // which is all notes off. A channel silenced twice would fail, so callers must have
        // emptied the record before the edit.
        return offs == 128 && count(g, { 'c', index, 123, 0 }) == 1;
    }
    // Every channel's set-up was sent: its volume controller at least.
    bool allInitSent(const std::vector<Got>& g) const
    {
        for (size_t i = 0; i < score->midiMapping().size(); ++i) {
            // The volume looked for is the one the channel has now, so a set-up sent before a
            // later change of volume doesn't count.
            if (!count(g, { 'c', int(i), CTRL_VOLUME, playing(int(i))->volume() })) {
                return false;
            }
        }
        return true;
    }
    // Counts the steps that can still be undone, so it goes down again with an undo; tests compare
    // it with a value taken earlier.
    int undoCount() const { return score->undoStack()->doneCount(); }
    static int patchIndex(const PartEdit* row, const QString& name)
    {
        // Returns -1 when the chooser has no such entry.
        return row->patch->findText(name);
    }
    // Chooses an entry of the row's sound chooser in its popup, as a user does.
    static void choosePatch(PartEdit* row, const QString& name)
    {
        const int i = patchIndex(row, name);
        ASSERT_GE(i, 0) << qPrintable(name);
        row->patch->showPopup();
        QAbstractItemView* v = row->patch->view();
        const QModelIndex mi = v->model()->index(i, 0);
        // The list of sounds is longer than the popup, and an entry out of view has no place in
        // the viewport to click on.
        v->scrollTo(mi);
        QApplication::processEvents();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(mi).center());
        QApplication::processEvents();
        // Shows that the click hit the wanted entry. As with any ASSERT in a helper, a failure
        // returns from here while the calling test goes on.
        ASSERT_EQ(row->patch->currentIndex(), i);
    }
    static void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        // The key must reach this widget's own handler, so the focus is moved first; the events
        // processed afterwards let queued reactions finish before the test looks.
        w->setFocus();
        QTest::keyClick(w, k, mod);
        QApplication::processEvents();
    }
    // Plays the first measures through the sequencer, as the play command does.
    std::vector<Got> play(int seconds)
    {
        // Drops older events, so that the result holds what playing sent, including the programs
        // sent at its start.
        got();
        QAction* playAction = getAction("play");
        playAction->trigger();
        EXPECT_EQ(driver->transport, TransportState::Playing);
        std::vector<float> buffer(2 * 4096);
        // Time is counted in frames, not by a clock: 4 seconds are 176400 frames, or 44 blocks of
        // 4096. The result doesn't depend on how fast the machine is.
        for (int f = 0; f < seconds * 44100; f += 4096) {
            sequencer->process(4096, buffer.data());
            // About every 0.74 seconds of music, 8 blocks of 4096 frames, the window gets its
            // events and the sequencer its heartbeat, which are driven by hand here.
            if (f % (4096 * 8) == 0) {
                QApplication::processEvents();
                sequencer->heartBeatTimeout();
            }
        }
        // Taken before the stop, so that events sent by stopping are not mixed with the music.
        std::vector<Got> g = got();
        playAction->trigger();
        // A few blocks let the stop take effect; what they send is dropped, so the next check
        // doesn't see it.
        for (int i = 0; i < 3; ++i) {
            sequencer->process(64, buffer.data());
            QApplication::processEvents();
        }
        got();
        return g;
    }
    // Keeps the order and the repeats, and mixes the staves and voices of a part, since these
    // share one index.
    static std::vector<int> notesOn(const std::vector<Got>& g, int index)
    {
        std::vector<int> pitches;
        for (const Got& e : g) {
            if (e.kind == 'n' && e.index == index) {
                pitches.push_back(e.a);
            }
        }
        return pitches;
    }

    // Lives as long as the fixture, so the global pointer to it is good until TearDown() restores
    // the earlier one.
    CantoviaPlaybackHost host;
    PlaybackHost* previousHost = nullptr;
    std::unique_ptr<Seq> sequencer;
    PortCountDriver* driver = nullptr;
    RecordingSynth* recorder = nullptr;
    std::unique_ptr<QWidget> holder;
};

// ---------------------------------------------------------------------------
// filling
// ---------------------------------------------------------------------------

TEST_F(PartEditRoad, FillingShowsTheChannelWithoutSendingAnything)
{
    // The knob values are as shown: pan runs around 0 where the channel has 64, so the viola's 30
    // appears as -34. There are four buttons to a staff, hence eight for the piano. The two violin
    // cases show that a named channel other than the normal one adds its name to the part's.
    struct Case {
        EnsemblePart part;
        int channel;
        const char* name;
        double volume, pan, reverb, chorus;   // knob values
        int program;
        bool drumset;
        int port, midiChannel;                 // 1-based
        int buttons;
    };
    const Case cases[] = {
        { Violin, 0, "Violin", 100, 0, 0, 0, 40, false, 1, 1, 4 },
        { Violin, 1, "Violin-pizzicato", 100, 0, 0, 0, 45, false, 1, 2, 4 },
        { Viola, 0, "Viola", 80, -34, 20, 10, 41, false, 1, 4, 4 },
        { Piano, 0, "Piano", 100, 0, 0, 0, 0, false, 1, 9, 8 },
        { Drums, 0, "Drums", 80, 0, 0, 0, 0, true, 1, 10, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartEdit* row = addRow(c.part, c.channel);
        // Although it has a parent and sits in its layout, the row is a dialog window of its own.
        // Tests that send keys to the main window have to activate that again.
        EXPECT_EQ(row->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_EQ(row->partName->text(), c.name);
        EXPECT_EQ(row->volume->value(), c.volume);
        EXPECT_EQ(row->pan->value(), c.pan);
        EXPECT_EQ(row->reverb->value(), c.reverb);
        EXPECT_EQ(row->chorus->value(), c.chorus);
        const auto* mp = static_cast<const MidiPatch*>(row->patch->currentData().value<void*>());
        ASSERT_NE(mp, nullptr);
        EXPECT_EQ(mp->prog, c.program);
        // The drums' 128 comes from the bank select pair in the file; the other parts give none
        // and get bank 0.
        EXPECT_EQ(mp->bank, c.drumset ? 128 : 0);
        EXPECT_EQ(mp->drum, c.drumset);
        EXPECT_EQ(row->drumset->isChecked(), c.drumset);
        EXPECT_EQ(row->portSpinBox->value(), c.port);
        EXPECT_EQ(row->channelSpinBox->value(), c.midiChannel);
        EXPECT_TRUE(row->details->isHidden());
        ASSERT_EQ(row->voiceButtons().size(), c.buttons);
        Part* part = score->parts().at(c.part);
        for (int i = 0; i < c.buttons; ++i) {
            QToolButton* b = row->voiceButtons()[i];
            EXPECT_EQ(b->text(), QString::number(i % 4 + 1));
            // Buttons run staff by staff, four voices each. Button 6 of the piano is i / 4 = 1,
            // the lower staff, and i % 4 = 2, its third voice.
            EXPECT_EQ(b->isChecked(), part->staves().at(i / 4)->playbackVoice(i % 4));
            EXPECT_EQ(b->palette().color(QPalette::Base), Canzo::selectColor[i % 4]);
        }
        // Setting the knobs while filling must not be taken for a user's turn of them, or opening
        // the mixer would resend or change values.
        EXPECT_EQ(got(), std::vector<Got>()) << "filling sends nothing";
    }
    // the piano row's lower staff with voice 3 off: checked by the flags
    score->staff(7)->setPlaybackVoice(2, false);
    PartEdit* piano = addRow(Piano);
    EXPECT_TRUE(piano->voiceButtons()[2]->isChecked());
    // Button 6 is voice 3 of the lower staff; button 2, the same voice of the upper staff, stays
    // checked.
    EXPECT_FALSE(piano->voiceButtons()[6]->isChecked());

    // filled again with a one-staff part: the first four stay, the rest go
    QList<QPointer<QToolButton>> before;
    // A QPointer turns null when its object is deleted, which tells buttons that were kept from
    // buttons made anew.
    for (QToolButton* b : piano->voiceButtons()) {
        before.append(b);
    }
    // From two staves to one: buttons 0 to 3 are used again and 4 to 7 deleted.
    piano->setPart(score->parts().at(Viola), playing(ViolaIdx));
    ASSERT_EQ(piano->voiceButtons().size(), 4);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(before[i].isNull(), i >= 4) << i;
    }
    EXPECT_EQ(piano->partName->text(), "Viola");
    EXPECT_EQ(piano->patch->currentText(), "Viola");
    score->staff(7)->setPlaybackVoice(2, true);
}

TEST_F(PartEditRoad, DoubleClicksSetTheNewChannelValues)
{
    // The viola is used because its four values, 80, 30, 20 and 10, all differ from those of a new
    // channel, so each double click has something to change.
    PartEdit* row = addRow(Viola);
    row->show();
    // The pan knob has a type of its own, so it is cast to the common base to fit into the list.
    for (Rir::Knob* k : { row->volume, static_cast<Rir::Knob*>(row->pan), row->reverb, row->chorus }) {
        QTest::mouseDClick(k, Qt::LeftButton, Qt::NoModifier, k->rect().center());
    }
    QApplication::processEvents();
    Channel* ch = playing(ViolaIdx);
    EXPECT_EQ(row->volume->value(), 100);
    EXPECT_EQ(row->pan->value(), 0);
    EXPECT_EQ(row->reverb->value(), 0);
    EXPECT_EQ(row->chorus->value(), 0);
    EXPECT_EQ(ch->volume(), 100);
    // The knob's 0 is the channel's centre, 64.
    EXPECT_EQ(ch->pan(), 64);
    EXPECT_EQ(ch->reverb(), 0);
    EXPECT_EQ(ch->chorus(), 0);
}

// ---------------------------------------------------------------------------
// mixer values: at once, never undoable
// ---------------------------------------------------------------------------

TEST_F(PartEditRoad, KnobsSendControllersAndStoreTheChannelValue)
{
    // The member pointers name the knob and the channel getter to check. The pan cases have a null
    // knob, because the pan knob's type doesn't fit this pointer, and the loop picks row->pan for
    // them.
    struct Case {
        const char* what;
        Rir::Knob* PartEdit::*knob;
        Qt::Key key;
        int controller;
        int expected;   // channel value and controller value
        int (Channel::*value)() const;
    };
    // The cello starts from volume 100 and the effects from 0, and a page is 10, so volume goes to
    // 90 and reverb to 10. The pan ends are 0 and 127 in the channel.
    const Case cases[] = {
        { "volume down a page", &PartEdit::volume, Qt::Key_PageDown, CTRL_VOLUME, 90, &Channel::volume },
        { "reverb up a page", &PartEdit::reverb, Qt::Key_PageUp, CTRL_REVERB_SEND, 10, &Channel::reverb },
        { "chorus to the end", &PartEdit::chorus, Qt::Key_End, CTRL_CHORUS_SEND, 127, &Channel::chorus },
        { "pan to the left end", nullptr, Qt::Key_Home, CTRL_PANPOT, 0, &Channel::pan },
        { "pan to the right end", nullptr, Qt::Key_End, CTRL_PANPOT, 127, &Channel::pan },
        { "pan a step right of the centre", nullptr, Qt::Key_Right, CTRL_PANPOT, 63, &Channel::pan },
    };
    PartEdit* row = addRow(Cello);
    row->show();
    const int done = undoCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.knob) {
            // Puts pan back to the centre before each pan case and drops the event this sends, so
            // that the cases don't depend on each other.
            row->pan->setValue(0);
            got();
        }
        QWidget* k = c.knob ? static_cast<QWidget*>(row->*c.knob) : row->pan;
        key(k, c.key);
        // The whole record is compared, so a turn must send exactly one controller, for this
        // channel and no other.
        EXPECT_EQ(got(), (std::vector<Got> { { 'c', CelloIdx, c.controller, c.expected } }));
        EXPECT_EQ((playing(CelloIdx)->*c.value)(), c.expected);
        // the instrument channel, which the file keeps, follows
        EXPECT_EQ((score->parts().at(Cello)->instrument()->channel(0)->*c.value)(), c.expected);
    }
    // Mixer values change the channel directly: no step is added and no command is left open.
    EXPECT_EQ(undoCount(), done);
    EXPECT_FALSE(score->undoStack()->active());
}

TEST_F(PartEditRoad, MuteAndSoloActAtOnce)
{
    // Solo acts on the other channels, so this test has rows for the full score.
    auto rows = addRows();
    // Spies on two rows show which of them announces a change, as soloing one also changes the
    // state of the others.
    QSignalSpy soloSpy(rows[ViolaIdx], &PartEdit::soloChanged);
    QSignalSpy celloSpy(rows[CelloIdx], &PartEdit::soloChanged);
    const int done = undoCount();
    auto soloed = [this]() {
        std::vector<int> s;
        for (size_t i = 0; i < score->midiMapping().size(); ++i) {
            if (playing(int(i))->solo()) {
                s.push_back(int(i));
            }
        }
        return s;
    };
    // Solo mute is kept apart from the user's own mute: it marks the channels that are quiet
    // because others play solo.
    auto soloMuted = [this]() {
        std::vector<int> s;
        for (size_t i = 0; i < score->midiMapping().size(); ++i) {
            if (playing(int(i))->soloMute()) {
                s.push_back(int(i));
            }
        }
        return s;
    };
    const std::vector<int> none;
    const std::vector<int> allButCelloAndViola = { ViolinNormal, ViolinPizz, ViolinTrem, BassIdx,
                                                  FluteIdx, ClarinetIdx, PianoIdx, DrumsIdx };
    std::vector<int> allButCello = allButCelloAndViola;
    // Position 3, after the three violin channels, keeps the list in the index order in which
    // soloMuted() collects.
    allButCello.insert(allButCello.begin() + 3, ViolaIdx);

    // muting silences first
    QTest::mouseClick(rows[ViolaIdx]->mute, Qt::LeftButton);
    std::vector<Got> g = got();
    // Notes that sound at that moment must end, since a muted channel would otherwise leave them
    // hanging.
    EXPECT_TRUE(silenced(g, ViolaIdx));
    EXPECT_TRUE(playing(ViolaIdx)->mute());

    // Each step starts from the state the one before left, so their order matters: the viola joins
    // the cello's solo, leaves it again, and then the cello ends it.
    struct Step {
        const char* what;
        int row;
        bool on;
        std::vector<int> solo;
        std::vector<int> soloMuted;
        int violaSignals;   // soloChanged of the viola row: -1 none, else its value
        int celloSignals;
    };
    // Switching a solo on emits from that row with true. Switching the viola off emits nothing,
    // because the cello is still solo; only the last solo switched off emits false.
    const Step steps[] = {
        { "solo the cello", CelloIdx, true, { CelloIdx }, allButCello, -1, 1 },
        { "solo the muted viola too", ViolaIdx, true, { ViolaIdx, CelloIdx }, allButCelloAndViola, 1, -1 },
        { "viola solo off while the cello stays", ViolaIdx, false, { CelloIdx }, allButCello, -1, -1 },
        { "the last solo off", CelloIdx, false, none, none, -1, 0 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared before the click, so that the sizes checked below count this step's signals
        // alone.
        soloSpy.clear();
        celloSpy.clear();
        QTest::mouseClick(rows[s.row]->solo, Qt::LeftButton);
        ASSERT_EQ(rows[s.row]->solo->isChecked(), s.on);
        g = got();
        EXPECT_EQ(soloed(), s.solo);
        EXPECT_EQ(soloMuted(), s.soloMuted);
        ASSERT_EQ(soloSpy.size(), s.violaSignals < 0 ? 0 : 1);
        if (s.violaSignals >= 0) {
            EXPECT_EQ(soloSpy.at(0).at(0).toBool(), bool(s.violaSignals));
        }
        ASSERT_EQ(celloSpy.size(), s.celloSignals < 0 ? 0 : 1);
        if (s.celloSignals >= 0) {
            EXPECT_EQ(celloSpy.at(0).at(0).toBool(), bool(s.celloSignals));
        }
        if (s.on) {
            // Checked when a solo is switched on, for the channels that it keeps quiet.
            for (int i : s.soloMuted) {
                EXPECT_TRUE(silenced(g, i)) << i;
            }
        }
    }
    // soloing unchecked the viola's mute
    EXPECT_FALSE(rows[ViolaIdx]->mute->isChecked());
    // The viola was muted before the steps, and it was its own solo in the second step that took
    // the mute away.
    EXPECT_FALSE(playing(ViolaIdx)->mute());
    EXPECT_EQ(undoCount(), done);
}

// ---------------------------------------------------------------------------
// rows on one port and channel
// ---------------------------------------------------------------------------

TEST_F(PartEditRoad, RowsSharingAPortAndChannelFollowEachOther)
{
    // the pizzicato and tremolo channels on the viola's port 1, channel 4
    moveEntry(ViolinPizz, 0, 3);
    // Port 0 and channel 3 are the viola's place, shown as 1 and 4. Both moves come before the
    // rows are made, so the rows are filled with the shared channel.
    moveEntry(ViolinTrem, 0, 3);
    // The violin and viola alone are needed: three rows share a channel, and the violin's normal
    // row stands apart to show that nothing spreads to it.
    auto rows = addRows({ Cello, Bass, Flute, Clarinet, Piano, Drums });
    PartEdit* viola = rows[ViolaIdx];
    for (int i : { ViolinPizz, ViolinTrem }) {
        ASSERT_EQ(rows[i]->channelSpinBox->value(), 4);
    }
    const int done = undoCount();

    // the others take all four values of the viola's row, once
    key(viola->volume, Qt::Key_PageUp);
    const std::vector<Got> g = got();
    // The viola sends its changed volume once, 80 + 10 = 90. Each of the two others then takes the
    // full set of four, though one value changed, which makes 1 + 4 + 4 = 9 events. An echo from a
    // follower back to the viola would add more.
    EXPECT_EQ(g, (std::vector<Got> { { 'c', ViolaIdx, CTRL_VOLUME, 90 },
                                     { 'c', ViolinPizz, CTRL_VOLUME, 90 },
                                     { 'c', ViolinPizz, CTRL_PANPOT, 30 },
                                     { 'c', ViolinPizz, CTRL_REVERB_SEND, 20 },
                                     { 'c', ViolinPizz, CTRL_CHORUS_SEND, 10 },
                                     { 'c', ViolinTrem, CTRL_VOLUME, 90 },
                                     { 'c', ViolinTrem, CTRL_PANPOT, 30 },
                                     { 'c', ViolinTrem, CTRL_REVERB_SEND, 20 },
                                     { 'c', ViolinTrem, CTRL_CHORUS_SEND, 10 } }))
        << "nothing goes further";
    for (int i : { ViolaIdx, ViolinPizz, ViolinTrem }) {
        EXPECT_EQ(playing(i)->volume(), 90) << i;
        EXPECT_EQ(playing(i)->pan(), 30) << i;
        EXPECT_EQ(rows[i]->volume->value(), 90) << i;
        EXPECT_EQ(rows[i]->pan->value(), -34) << i;
    }
    // The violin's normal channel belongs to the same part but has a MIDI channel of its own, so
    // it keeps its value.
    EXPECT_EQ(rows[ViolinNormal]->volume->value(), 100);
    EXPECT_EQ(playing(ViolinNormal)->volume(), 100);

    // Clicked on a follower this time: the rows follow each other in both directions.
    QTest::mouseClick(rows[ViolinPizz]->mute, Qt::LeftButton);
    for (int i : { ViolaIdx, ViolinPizz, ViolinTrem }) {
        EXPECT_TRUE(rows[i]->mute->isChecked()) << i;
        EXPECT_TRUE(playing(i)->mute()) << i;
    }
    EXPECT_FALSE(playing(ViolinNormal)->mute());

    QTest::mouseClick(viola->solo, Qt::LeftButton);
    for (int i : { ViolaIdx, ViolinPizz, ViolinTrem }) {
        EXPECT_TRUE(rows[i]->solo->isChecked()) << i;
        EXPECT_TRUE(playing(i)->solo()) << i;
        // Rows on one channel are solo together, so none of them may be silenced by another's
        // solo.
        EXPECT_FALSE(playing(i)->soloMute()) << i;
    }
    EXPECT_TRUE(playing(ViolinNormal)->soloMute());
    EXPECT_EQ(undoCount(), done);

    // the chosen sound's index follows; only the chosen row's channel changes
    choosePatch(viola, "Cello");
    // Three choosers change, yet one step is added, because the followers change their display
    // without a command.
    EXPECT_EQ(undoCount(), done + 1);
    EXPECT_EQ(playing(ViolaIdx)->program(), 42);
    for (int i : { ViolinPizz, ViolinTrem }) {
        EXPECT_EQ(rows[i]->patch->currentText(), "Cello") << i;
    }
    // The chooser of the pizzicato row says Cello, while its channel still has program 45.
    EXPECT_EQ(playing(ViolinPizz)->program(), 45);

    // drum set use follows, each row's part by a command of its own
    QTest::mouseClick(viola->drumset, Qt::LeftButton);
    EXPECT_TRUE(score->parts().at(Viola)->instrument()->useDrumset());
    EXPECT_TRUE(rows[ViolinPizz]->drumset->isChecked());
    // One violin row is enough to switch the whole part, as drum set use belongs to the instrument
    // and not to a channel.
    EXPECT_TRUE(score->parts().at(Violin)->instrument()->useDrumset());
    // Commands nested or left open by the followers would show here.
    EXPECT_FALSE(score->undoStack()->active());
}

// ---------------------------------------------------------------------------
// sound, drum set and voice playback: one undo step each
// ---------------------------------------------------------------------------

TEST_F(PartEditRoad, UndoableEditsAreOneStepEach)
{
    auto rows = addRows();
    const int done = undoCount();

    // a sound: bank select and program at once
    choosePatch(rows[CelloIdx], "Pizzicato Section");
    // Bank and program change together, so a single undo has to take back both.
    EXPECT_EQ(undoCount(), done + 1);
    EXPECT_EQ(playing(CelloIdx)->program(), 45);
    std::vector<Got> g = got();
    // At least one, since the same values may be sent more than once.
    EXPECT_GE(count(g, { 'c', CelloIdx, CTRL_BANK_MSB, 0 }), 1);
    EXPECT_GE(count(g, { 'c', CelloIdx, CTRL_PROGRAM, 45 }), 1);
    getAction("undo")->trigger();
    EXPECT_EQ(playing(CelloIdx)->program(), 42);
    // The undo must reach the instrument's channel as well as the playback channel, or the file
    // would keep the undone sound.
    EXPECT_EQ(score->parts().at(Cello)->instrument()->channel(0)->program(), 42);

    // the drum set on: drum kits only, the first applied, one step
    PartEdit* piano = rows[PianoIdx];
    // Taken after the undo, so it equals the count at the start; the flute's check further down
    // uses it again.
    const int beforeDrums = undoCount();
    QTest::mouseClick(piano->drumset, Qt::LeftButton);
    EXPECT_TRUE(score->parts().at(Piano)->instrument()->useDrumset());
    // An empty chooser would let the loop below pass without checking anything.
    ASSERT_GT(piano->patch->count(), 0);
    for (int i = 0; i < piano->patch->count(); ++i) {
        EXPECT_TRUE(static_cast<const MidiPatch*>(piano->patch->itemData(i).value<void*>())->drum) << i;
    }
    const auto* first = static_cast<const MidiPatch*>(piano->patch->itemData(0).value<void*>());
    // The old sound is not a drum kit and has no entry in the refilled chooser, so the first kit
    // is applied in its place.
    EXPECT_EQ(playing(PianoIdx)->program(), first->prog);
    EXPECT_EQ(playing(PianoIdx)->bank(), 128);
    // The drum set switch and the kit it brings form one step, which the undo below takes back as
    // a whole.
    EXPECT_EQ(undoCount(), beforeDrums + 1);
    getAction("undo")->trigger();
    EXPECT_FALSE(score->parts().at(Piano)->instrument()->useDrumset());
    EXPECT_EQ(playing(PianoIdx)->program(), 0);
    EXPECT_EQ(playing(PianoIdx)->bank(), 0);

    // without a drum kit in the synthesizer: still one closed step
    recorder->dropDrumKits();
    // The flute's chooser was filled while there were kits; the click fills it anew from the
    // synthesizer, which now has none.
    QTest::mouseClick(rows[FluteIdx]->drumset, Qt::LeftButton);
    EXPECT_EQ(rows[FluteIdx]->patch->count(), 0);
    EXPECT_TRUE(score->parts().at(Flute)->instrument()->useDrumset());
    // With no kit to apply the channel keeps its flute sound, 73, while the switch itself still
    // takes effect.
    EXPECT_EQ(playing(FluteIdx)->program(), 73);
    // The piano's step was undone, so the count was back at beforeDrums before this click.
    EXPECT_EQ(undoCount(), beforeDrums + 1);
    EXPECT_FALSE(score->undoStack()->active());
    getAction("undo")->trigger();
    EXPECT_FALSE(score->parts().at(Flute)->instrument()->useDrumset());

    // voice 2 of the piano's lower staff off: that flag only, one step
    piano->expand->click();
    EXPECT_FALSE(piano->details->isHidden());
    // Despite its name this holds the notes of both piano staves and all their voices; voice2
    // below picks out the ones that matter.
    const std::vector<int> lowerVoice2Before = notesOn(play(4), PianoIdx);
    const int beforeVoice = undoCount();
    // Button 5 is staff 5 / 4 = 1, the lower one, and voice index 5 % 4 = 1, which is voice 2.
    QTest::mouseClick(piano->voiceButtons()[5], Qt::LeftButton);
    EXPECT_EQ(undoCount(), beforeVoice + 1);
    for (int st = 6; st < 8; ++st) {
        for (int v = 0; v < 4; ++v) {
            // Of the eight flags one is off, for staff 7 and voice index 1, so neither the upper
            // staff nor another voice was touched.
            EXPECT_EQ(score->staff(st)->playbackVoice(v), !(st == 7 && v == 1)) << st << v;
        }
    }
    const std::vector<int> after = notesOn(play(4), PianoIdx);
    auto voice2 = [](int pitch) {
        for (int m = 0; m < 3; ++m) {
            // Voice 2 plays 73 and 75 in measure 0, 74 and 76 in measure 1, 75 and 77 in measure
            // 2. The quarters of both staves end at 67, so they can't be mistaken for it.
            if (pitch == ensemblePitch(7, m, 0) + 12 || pitch == ensemblePitch(7, m, 2) + 12) {
                return true;
            }
        }
        return false;
    };
    // Shows that voice 2 was heard before the switch; without this its absence afterwards would
    // prove nothing.
    EXPECT_TRUE(std::any_of(lowerVoice2Before.begin(), lowerVoice2Before.end(), voice2));
    EXPECT_FALSE(std::any_of(after.begin(), after.end(), voice2));
    EXPECT_TRUE(std::count_if(after.begin(), after.end(), [](int p) { return p == ensemblePitch(7, 0, 0); }))
        << "voice 1 of the staff plays on";
}

// ---------------------------------------------------------------------------
// the road: a user's edits in the window, played, undone, saved, reopened
// ---------------------------------------------------------------------------

TEST_F(PartEditRoad, SoundAndVoiceEditsPlayUndoAndSurviveTheFile)
{
    auto rows = addRows();
    // the rows are windows of their own: keys go to the main window again
    window->activateWindow();
    // The rows were shown last and may hold the keyboard, so the shortcuts would miss the main
    // window without this.
    activate();
    const QKeySequence undoKeys(QKeySequence::Undo);
    const QKeySequence redoKeys(QKeySequence::Redo);
    // The shortcuts are set here for the key sequences sent below and cleared again at the end of
    // the test.
    getAction("undo")->setShortcut(undoKeys);
    getAction("redo")->setShortcut(redoKeys);
    const int done = undoCount();

    choosePatch(rows[CelloIdx], "Pizzicato Section");
    rows[ViolaIdx]->expand->click();
    QTest::mouseClick(rows[ViolaIdx]->voiceButtons()[0], Qt::LeftButton);
    // One step for the sound and one for the voice; opening the row's details adds none.
    EXPECT_EQ(undoCount(), done + 2);
    EXPECT_FALSE(score->staff(1)->playbackVoice(0));

    const std::vector<Got> heard = play(6);
    EXPECT_GE(count(heard, { 'c', CelloIdx, CTRL_PROGRAM, 45 }), 1) << "the cello's new program";
    // The old program must not come back when playing starts and the channels are set up again.
    EXPECT_EQ(count(heard, { 'c', CelloIdx, CTRL_PROGRAM, 42 }), 0);
    EXPECT_TRUE(notesOn(heard, ViolaIdx).empty()) << "no viola notes";
    // The cello is still heard, so the viola's silence isn't that of a score that didn't play at
    // all.
    EXPECT_FALSE(notesOn(heard, CelloIdx).empty());

    // Ctrl+Z in the window: the voice switch, then the sound
    view->setFocus();
    QTest::keySequence(window.get(), undoKeys);
    QApplication::processEvents();
    EXPECT_TRUE(score->staff(1)->playbackVoice(0));
    // The first undo reaches the voice switch alone, since it was the later step; the sound is
    // still the new one.
    EXPECT_EQ(playing(CelloIdx)->program(), 45);
    QTest::keySequence(window.get(), undoKeys);
    QApplication::processEvents();
    EXPECT_EQ(playing(CelloIdx)->program(), 42);
    EXPECT_EQ(undoCount(), done);
    // Two redos bring back the sound and then the voice, so the score is saved below with both
    // edits.
    QTest::keySequence(window.get(), redoKeys);
    QTest::keySequence(window.get(), redoKeys);
    QApplication::processEvents();
    EXPECT_EQ(playing(CelloIdx)->program(), 45);
    EXPECT_FALSE(score->staff(1)->playbackVoice(0));

    // volume and mute: heard at once, no step
    key(rows[FluteIdx]->volume, Qt::Key_PageDown);
    QTest::mouseClick(rows[ClarinetIdx]->mute, Qt::LeftButton);
    const std::vector<Got> g = got();
    // Exactly one event: 100 less a page of 10.
    EXPECT_EQ(count(g, { 'c', FluteIdx, CTRL_VOLUME, 90 }), 1);
    EXPECT_TRUE(silenced(g, ClarinetIdx));
    // Still the two redone steps; the volume and the mute added none.
    EXPECT_EQ(undoCount(), done + 2);

    MasterScore* back = reopen("ensemble-back.cvcx");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parts().at(Cello)->instrument()->channel(0)->program(), 45);
    EXPECT_FALSE(back->staff(1)->playbackVoice(0));
    // Voice 2 of the viola was not touched, so the file must not switch off the whole staff.
    EXPECT_TRUE(back->staff(1)->playbackVoice(1));
    // The volume can't be undone but belongs to the instrument's channel, so it is saved all the
    // same.
    EXPECT_EQ(back->parts().at(Flute)->instrument()->channel(0)->volume(), 90);
    getAction("undo")->setShortcuts(QList<QKeySequence>());
    getAction("redo")->setShortcuts(QList<QKeySequence>());
}

// ---------------------------------------------------------------------------
// MIDI port and channel
// ---------------------------------------------------------------------------

TEST_F(PartEditRoad, PortAndChannelChangesKeepChannelTenToDrums)
{
    // The mapping counts port and channel from 0 and the boxes from 1, so fromChannel 8 is shown
    // as 9. When typed is null the key is pressed; otherwise the text is typed and the key is
    // unused.
    struct Case {
        const char* what;
        int index;
        int fromPort, fromChannel;   // 0-based, set before the rows are made
        Qt::Key key;                  // on the channel box; 0: type the text
        const char* typed;
        int port, channel;            // shown afterwards, 1-based
        bool moved;
    };
    // Channel 10 is stepped over in the direction of travel: 9 up gives 11, 11 down gives 9. Going
    // up from 16 wraps to channel 1 of the next port. The drums stay on 10 when another number is
    // typed.
    const Case cases[] = {
        { "piano up onto 10", PianoIdx, 0, 8, Qt::Key_Up, nullptr, 1, 11, true },
        { "piano down onto 10", PianoIdx, 0, 10, Qt::Key_Down, nullptr, 1, 9, true },
        { "channel 16 up", PianoIdx, 0, 15, Qt::Key_Up, nullptr, 2, 1, true },
        { "drums set to 5", DrumsIdx, 0, 9, Qt::Key(0), "5", 1, 10, false },
    };
    preferences.setPreference("io/alsa/useAlsaAudio", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new holder replaces the old one and deletes the last case's rows, so none of them
        // still shows a mapping that moveEntry() changes.
        holder = std::make_unique<QWidget>();
        new QVBoxLayout(holder.get());
        moveEntry(c.index, c.fromPort, c.fromChannel);
        // no row on port 1, channel 10 but the drums' own
        auto rows = addRows(c.index == DrumsIdx ? std::initializer_list<EnsemblePart> {}
                                                : std::initializer_list<EnsemblePart> { Drums });
        PartEdit* row = rows[c.index];
        row->expand->click();
        const int done = undoCount();
        // Making the rows may have told the driver a count, and that must not be taken for one
        // caused by the edit.
        driver->portCounts.clear();
        if (c.typed) {
            row->channelSpinBox->setFocus();
            // With the text selected, typing replaces the number shown instead of adding to it.
            row->channelSpinBox->selectAll();
            QTest::keyClicks(row->channelSpinBox, c.typed);
        } else {
            key(row->channelSpinBox, c.key);
        }
        QApplication::processEvents();
        EXPECT_EQ(row->portSpinBox->value(), c.port);
        EXPECT_EQ(row->channelSpinBox->value(), c.channel);
        // A moved entry is checked against the boxes less 1; a refused one must still have the
        // place it was given.
        EXPECT_EQ(mapping(c.index).port(), c.moved ? c.port - 1 : c.fromPort);
        EXPECT_EQ(mapping(c.index).channel(), c.moved ? c.channel - 1 : c.fromChannel);
        const std::vector<Got> g = got();
        // The channel is silenced even when the change is refused, as for the drums.
        EXPECT_TRUE(silenced(g, c.index));
        if (c.moved) {
            // silenced first, then every channel's set-up
            const auto firstInit = std::find(g.begin(), g.end(), Got { 'c', 0, CTRL_VOLUME, 100 });
            ASSERT_NE(firstInit, g.end());
            // The events are cut at the first volume of index 0, which opens the new set-up. The
            // silencing must be complete in the part before it, while the sequencer still sends to
            // the old place.
            EXPECT_TRUE(silenced(std::vector<Got>(g.begin(), firstInit), c.index));
            EXPECT_TRUE(allInitSent(g));
            EXPECT_GE(score->highestMidiPort(), c.port - 1);
            ASSERT_FALSE(driver->portCounts.empty());
            // Ports count from 0, so a highest port of 1 means that two are needed.
            EXPECT_EQ(driver->portCounts.back(), score->highestMidiPort() + 1);
        }
        // The mapping changes at once and is not part of the undo history.
        EXPECT_EQ(undoCount(), done);
        EXPECT_FALSE(score->undoStack()->active());
    }
    // The third case left the piano on port 2, and the drums case after it didn't move it back.
    EXPECT_EQ(score->highestMidiPort(), 1) << "port 2 is in use";
    preferences.setPreference("io/alsa/useAlsaAudio", false);
}

TEST_F(PartEditRoad, AClashAsksWhetherToShareTheChannel)
{
    enum Answer { Ok, NextFree, Cancel };
    struct Case {
        const char* what;
        Answer answer;
        // Takes the drums' sound away before the clash, so that there is no patch for the piano to
        // copy.
        bool drumsWithoutPatch;
        int port, channel;   // of the piano afterwards, 1-based
    };
    // The piano goes from channel 9 up to the drums' 10. Shared it stays there, with the next free
    // it lands on 11, and a cancel takes it back to 9.
    const Case cases[] = {
        { "share", Ok, false, 1, 10 },
        { "next free", NextFree, false, 1, 11 },
        { "cancel", Cancel, false, 1, 9 },
        { "share with a row without a sound", Ok, true, 1, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder = std::make_unique<QWidget>();
        new QVBoxLayout(holder.get());
        // positions 0 to 8 taken, the piano on channel 9
        ASSERT_EQ(mapping(PianoIdx).channel(), 8);
        auto rows = addRows();
        PartEdit* piano = rows[PianoIdx];
        PartEdit* drums = rows[DrumsIdx];
        // Gives the drums values unlike the piano's, so the box has differences to list and the
        // copying can be seen. Chorus stays equal on purpose: it must not be listed.
        drums->pan->setValue(-20);
        drums->reverb->setValue(30);
        QTest::mouseClick(drums->mute, Qt::LeftButton);
        if (c.drumsWithoutPatch) {
            // No entry is selected, so currentData() of the drums' chooser holds no patch.
            drums->patch->setCurrentIndex(-1);
        }
        // Drops what these preparations sent, so that the record below starts with the clash.
        got();
        const int done = undoCount();
        const int drumsProgram = playing(DrumsIdx)->program();

        BoxSeen seen;
        // Set up before the key press, because the message box is modal and the press returns only
        // after it was answered.
        ModalScript script({ c.answer == Ok       ? pressButton(QMessageBox::Ok, &seen)
                             : c.answer == Cancel ? pressButton(QMessageBox::Cancel, &seen)
                                                  : pressButtonText("Assign next free MIDI channel", &seen) });
        piano->expand->click();
        key(piano->channelSpinBox, Qt::Key_Up);
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(seen.text, "There is already an instrument 'Drums' with MIDI port = 1 and channel = 10.");
        // The contents of the box are checked for the two standard buttons; the third answer
        // checks just the text and the outcome.
        if (c.answer != NextFree) {
            EXPECT_EQ(seen.informativeText, "Do you want to synchronize the current instrument with an existing one?");
            EXPECT_EQ(seen.icon, QMessageBox::Warning);
            EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
            EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
            // The piano, whose channel was changed, stands on the left, and the values in each
            // line follow in that order.
            EXPECT_TRUE(seen.detailedText.startsWith("Instrument 'Piano'\tInstrument 'Drums'\n"))
                << qPrintable(seen.detailedText);
            for (const char* line : { "Volume: 100 vs. 80\n", "Pan: 0 vs. -20\n", "Reverb: 0 vs. 30\n",
                                      "Mute: No vs. Yes\n" }) {
                EXPECT_TRUE(seen.detailedText.contains(line)) << line;
            }
            EXPECT_FALSE(seen.detailedText.contains("Chorus")) << "equal values give no line";
        }
        EXPECT_EQ(piano->portSpinBox->value(), c.port);
        EXPECT_EQ(piano->channelSpinBox->value(), c.channel);
        // The mapping must agree with the boxes after each answer, including the cancel, where the
        // box had already stepped up.
        EXPECT_EQ(mapping(PianoIdx).port(), c.port - 1);
        EXPECT_EQ(mapping(PianoIdx).channel(), c.channel - 1);
        const std::vector<Got> g = got();
        Channel* ch = playing(PianoIdx);
        switch (c.answer) {
        case Ok:
            EXPECT_EQ(ch->volume(), 80);
            // The drums' knob at -20 is 64 - 20 = 44 in the channel.
            EXPECT_EQ(ch->pan(), 44);
            EXPECT_EQ(ch->reverb(), 30);
            EXPECT_TRUE(ch->mute());
            EXPECT_FALSE(ch->solo());
            EXPECT_EQ(piano->volume->value(), 80);
            EXPECT_TRUE(piano->mute->isChecked());
            if (c.drumsWithoutPatch) {
                // With no patch to copy the piano keeps its own program, while volume, pan, reverb
                // and mute are still taken over.
                EXPECT_EQ(ch->program(), 0);
            } else {
                EXPECT_EQ(ch->program(), drumsProgram);
                EXPECT_EQ(ch->bank(), 128);
                EXPECT_EQ(piano->patch->currentIndex(), drums->patch->currentIndex());
            }
            EXPECT_TRUE(allInitSent(g)) << "the set-up sent again";
            break;
        case NextFree:
            // On a channel of its own the piano takes nothing over from the drums.
            EXPECT_EQ(ch->volume(), 100);
            EXPECT_FALSE(ch->mute());
            EXPECT_TRUE(allInitSent(g));
            break;
        case Cancel:
            // the piano's own set-up again, on its index only
            EXPECT_EQ(count(g, { 'c', PianoIdx, CTRL_PROGRAM, 0 }), 1);
            // Exactly once, and the viola's 80 below must be absent: a cancel resends this channel
            // and not the full set-up.
            EXPECT_EQ(count(g, { 'c', PianoIdx, CTRL_VOLUME, 100 }), 1);
            EXPECT_EQ(count(g, { 'c', ViolaIdx, CTRL_VOLUME, 80 }), 0);
            break;
        }
        EXPECT_EQ(undoCount(), done);
        // the next case starts from the simple layout again
        QTest::mouseClick(drums->mute, Qt::LeftButton);
        // Neither the mapping nor the mixer values can be undone, so they are put back by hand.
        // The mute was clicked once more for the same reason: the next case's click has to switch
        // it on again.
        moveEntry(PianoIdx, 0, 8);
        playing(PianoIdx)->setVolume(100);
        playing(PianoIdx)->setPan(64);
        playing(PianoIdx)->setReverb(0);
        playing(PianoIdx)->setMute(false);
        playing(PianoIdx)->setProgram(0);
        playing(PianoIdx)->setBank(0);
    }
}

TEST_F(PartEditRoad, HighestPortFollowsThePortAssigned)
{
    preferences.setPreference("io/jack/useJackMIDI", true);
    // the piano on port 2, the clarinet on port 3
    moveEntry(PianoIdx, 1, 0);
    // Ports and channels count from 0 here: the piano is shown on port 2 and the clarinet on port
    // 3, both on channel 1. One step of the piano's port box therefore clashes with the clarinet.
    // The moves leave channels 8 and 9 of port 1 free.
    moveEntry(ClarinetIdx, 2, 0);
    ASSERT_EQ(score->highestMidiPort(), 2);
    auto rows = addRows();
    PartEdit* piano = rows[PianoIdx];
    piano->expand->click();
    // From here on the counts come from the edits of the port box.
    driver->portCounts.clear();
    const int done = undoCount();
    {
        // onto the clarinet's port, cancelled
        ModalScript script({ pressButton(QMessageBox::Cancel) });
        key(piano->portSpinBox, Qt::Key_Up);
        EXPECT_EQ(script.answered(), 1);
    }
    // The box had already gone to 3, so the cancel has to bring the box back as well as leave the
    // mapping alone.
    EXPECT_EQ(piano->portSpinBox->value(), 2);
    EXPECT_EQ(mapping(PianoIdx).port(), 1);
    EXPECT_EQ(score->highestMidiPort(), 2);
    // The driver is told the count even when the move was cancelled: highest port 2, so 3 ports.
    ASSERT_FALSE(driver->portCounts.empty());
    EXPECT_EQ(driver->portCounts.back(), 3);
    {
        // again, to the next free position: port 1, channel 8
        ModalScript script({ pressButtonText("Assign next free MIDI channel") });
        key(piano->portSpinBox, Qt::Key_Up);
        EXPECT_EQ(script.answered(), 1);
    }
    // The search starts from port 1, not from the port asked for. Its channels 1 to 7 are taken by
    // the violin, viola, cello, bass and flute, so channel 8, which the clarinet left, is the
    // first free one.
    EXPECT_EQ(piano->portSpinBox->value(), 1);
    EXPECT_EQ(piano->channelSpinBox->value(), 8);
    EXPECT_EQ(mapping(PianoIdx).port(), 0);
    EXPECT_EQ(mapping(PianoIdx).channel(), 7);
    // Port 2 is empty now, but the clarinet is still on port 3, so the highest port stays.
    EXPECT_EQ(score->highestMidiPort(), 2);
    EXPECT_EQ(driver->portCounts.back(), 3);
    // typed port 4: in use now
    piano->portSpinBox->setFocus();
    piano->portSpinBox->selectAll();
    // No script is set up here, as nobody is on port 4 and no box is expected.
    QTest::keyClicks(piano->portSpinBox, "4");
    QApplication::processEvents();
    EXPECT_EQ(mapping(PianoIdx).port(), 3);
    // Typing a port changes the port alone; the channel found before is kept.
    EXPECT_EQ(mapping(PianoIdx).channel(), 7);
    EXPECT_EQ(score->highestMidiPort(), 3);
    // Highest port 3, counted from 0, makes four ports.
    EXPECT_EQ(driver->portCounts.back(), 4);
    EXPECT_EQ(undoCount(), done);
    preferences.setPreference("io/jack/useJackMIDI", false);
}

}  // namespace tst_partedit

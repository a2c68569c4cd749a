// The main window driven by OSC datagrams sent to it over 127.0.0.1: notes,
// tempo and volume, pages and measures, mixer channels, opening and closing
// scores, colouring notes and commands by name.

#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QSignalSpy>
#include <QUdpSocket>

#include "audio/seqdoubles.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "instruments/midimapping.h"
#include "notes/note.h"
#include "model/page.h"
#include "canzo/notescores.h"
#include "osc/pathobject.h"
#include "osc/qoscserver.h"
#include "oscsender.h"
#include "canzo/pagescores.h"
#include "playback/playpanel.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "seq.h"
#include "shortcut.h"
#include "canzo/windowtest.h"

namespace tst_oscremote {

using namespace Cv;
using namespace CvTest;

// A UDP port nobody uses at the moment.
quint16 freePort()
{
    // Binding to port 0 makes the system pick one. The probe closes on return, which frees the
    // number for the server to bind.
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    return probe.localPort();
}

// True when the port can be bound on every address, so nobody listens there.
bool portFree(quint16 port)
{
    // The probe lets go of the port on return, so asking does not occupy it.
    QUdpSocket probe;
    return probe.bind(QHostAddress::Any, port);
}

// The sequencer's messages to the audio thread since the last call.
std::vector<SeqMsg> drain(Seq& s)
{
    // Emptying the queue also serves to discard what setting up has left there, before a test
    // looks at the messages of one step.
    std::vector<SeqMsg> out;
    while (!s.toSeqFifo().isEmpty()) {
        out.push_back(s.toSeqFifo().dequeue());
    }
    return out;
}

// The controller events among them, as channel, controller and value.
std::vector<std::array<int, 3>> controllers(const std::vector<SeqMsg>& msgs)
{
    std::vector<std::array<int, 3>> out;
    for (const SeqMsg& m : msgs) {
        if (m.id == SeqMsgId::PLAY && m.event.type() == ME_CONTROLLER) {
            out.push_back({ m.event.channel(), m.event.dataA(), m.event.dataB() });
        }
    }
    return out;
}

// Chord or nothing at the tick, in the first track.
Chord* chordAt(Score* score, int tick)
{
    Measure* m = score->tick2measure(Fraction::fromTicks(tick));
    // The segment is looked up relative to the start of its measure. A tick without a measure or a
    // segment falls through to nullptr, and a rest is turned away by the type check ahead of the
    // cast.
    Segment* s = m ? m->findSegmentR(SegmentType::ChordRest, Fraction::fromTicks(tick) - m->tick()) : nullptr;
    Element* e = s ? s->element(0) : nullptr;
    return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
}

// Gives each test its own port, a sender and, on request, a sequencer. A test calls startRemote()
// before send(), because the sender does not exist until then.
class OscRemote : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        port = freePort();
        // Only the number is stored here; nothing listens until startRemote().
        preferences.setPreference("io/osc/portNumber", int(port));
        for (const char* key : { "io/pulseAudio/usePulseAudio", "io/portAudio/usePortAudio", "io/alsa/useAlsaAudio",
                                 "io/jack/useJackAudio", "io/jack/useJackMIDI" }) {
            preferences.setPreference(key, false);
        }
    }
    // Playing is stopped first, while the window is still there. The sender goes before the base
    // class takes its turn. The globals are cleared last: the sequencer belongs to this fixture
    // and dies with it, so seq would be left pointing at nothing.
    void TearDown() override
    {
        if (QAction* play = getAction("play")) {
            play->setChecked(false);
        }
        sender.reset();
        WindowTest::TearDown();
        seq = nullptr;
        synti = nullptr;
    }
    // Switches the remote control on as a start with the preference set does.
    void startRemote()
    {
        ASSERT_EQ(window->findChild<QOscServer*>(), nullptr);
        // The preference has to be set before initOsc() for a server to appear.
        preferences.setPreference("io/osc/useRemoteControl", true);
        window->initOsc();
        auto server = window->findChild<QOscServer*>();
        ASSERT_NE(server, nullptr);
        // The window's server has no "/end" of its own to wait for, so the test adds one.
        sender = std::make_unique<OscSender>(port, new PathObject("/end", QVariant::Int, server));
    }
    // Returns only after the server has read the message, so a test can check its effect on the
    // next line.
    void send(const QString& path, const QVariant& value = QVariant())
    {
        sender->send(path, value);
        ASSERT_TRUE(sender->flush()) << qPrintable(path);
    }
    // A sequencer the window reaches, running on a driver without sound.
    void useSequencer()
    {
        sequencer = std::make_unique<Seq>();
        // The driver has to be in place before init() is called.
        sequencer->setDriver(new FakeDriver(sequencer.get()));
        ASSERT_TRUE(sequencer->init());
        // The global borrows the pointer; the fixture's unique_ptr stays the owner.
        seq = sequencer.get();
    }
    MasterScore* openNotes(const QString& name, std::vector<int> pitches)
    {
        NoteScore ns;
        ns.pitches = std::move(pitches);
        return openWritten(name, noteScoreXml(ns));
    }

    quint16 port = 0;
    std::unique_ptr<OscSender> sender;
    std::unique_ptr<Seq> sequencer;
};

TEST_F(OscRemote, ListensOnlyWhenSwitchedOn)
{
    EXPECT_TRUE(portFree(port));
    EXPECT_EQ(window->findChild<QOscServer*>(), nullptr);
    startRemote();
    EXPECT_FALSE(portFree(port));
    // reachable from this machine only
    EXPECT_EQ(window->findChild<QOscServer*>()->socket()->localAddress(), QHostAddress(QHostAddress::LocalHost));
    // every address of the table, an action per shortcut
    const QList<PathObject*> paths = window->findChildren<PathObject*>();
    QStringList names;
    for (const PathObject* p : paths) {
        names.append(p->path());
    }
    // A sample of the addresses, with both ends of the mixer range: channel 12 exists and 13 does
    // not.
    for (const char* a : { "/addpitch", "/tempo", "/volume", "/goto", "/select-measure", "/vol1", "/vol12", "/pan12",
                           "/mute1", "/open", "/close-all", "/plugin", "/color-note", "/actions/play" }) {
        EXPECT_TRUE(names.contains(a)) << a;
    }
    EXPECT_FALSE(names.contains("/vol13"));
    EXPECT_EQ(names.filter(QRegExp("^/actions/")).size(), Shortcut::shortcuts().size());
}

TEST_F(OscRemote, TempoAndVolume)
{
    startRemote();
    useSequencer();
    window->createPlayPanel();
    ASSERT_NE(window->playPanel(), nullptr);
    // the window owns the synthesizer
    synti = new MasterSynthesizer();
    MasterSynthesizer& synth = *synti;
    // Discards the messages from setting up, so that the loop sees those of the tempo changes
    // alone.
    drain(*sequencer);
    struct Case {
        int value;
        double tempo;
    };
    // The value is a percentage, held between 0.1 and 3.0: 5 would be 0.05 and gives 0.1, 1000
    // would be 10 and gives 3.0. The last case returns to 1.0, on which the check after the loop
    // builds.
    for (const Case& c : { Case { 50, 0.5 }, Case { 5, 0.1 }, Case { 1000, 3.0 }, Case { 100, 1.0 } }) {
        send("/tempo", c.value);
        EXPECT_DOUBLE_EQ(window->playPanel()->speed(), c.tempo) << c.value;
        // the panel's own change reaches the sequencer too, with the same tempo
        const std::vector<SeqMsg> msgs = drain(*sequencer);
        // Without this an empty queue would pass, as the loop below would check nothing.
        ASSERT_FALSE(msgs.empty()) << c.value;
        for (const SeqMsg& m : msgs) {
            EXPECT_EQ(m.id, SeqMsgId::TEMPO_CHANGE);
            EXPECT_DOUBLE_EQ(m.realVal, c.tempo) << c.value;
        }
    }
    // The address takes ints only. A real changes neither the panel nor the sequencer.
    send("/tempo", 0.5);
    EXPECT_DOUBLE_EQ(window->playPanel()->speed(), 1.0);
    EXPECT_TRUE(drain(*sequencer).empty());

    // Full gain is 128, so 64 gives 0.5; values outside 0 to 128 are held at the ends.
    for (const auto& c : std::vector<std::pair<int, float>> { { 64, 0.5f }, { 128, 1.0f }, { 0, 0.0f },
                                                              { 1000, 1.0f }, { -5, 0.0f } }) {
        send("/volume", c.first);
        EXPECT_FLOAT_EQ(synth.gain(), c.second) << c.first;
    }
    // The gain is still 0 from the last case. Had the text been taken as a number, it would be
    // 0.5.
    send("/volume", QString("64"));
    EXPECT_FLOAT_EQ(synth.gain(), 0.0f);
}

TEST_F(OscRemote, PitchesEnterNotesAndControllersRunTheRemote)
{
    startRemote();
    MasterScore* score = openWritten("rests.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(window->currentScoreView(), nullptr);
    preferences.setPreference("io/midi/enableInput", false);
    // Pitches become notes only in note entry mode, so the view is put into it first.
    getAction("note-input")->trigger();
    ASSERT_TRUE(window->currentScoreView()->noteEntryMode());
    // with MIDI input off the key is dropped
    send("/addpitch", 60);
    EXPECT_EQ(chordAt(score, 0), nullptr);
    preferences.setPreference("io/midi/enableInput", true);
    // Negative pitches are dropped even with input switched on, so the first beat is still a rest
    // when 60 arrives.
    for (int bad : { -60, -1 }) {
        send("/addpitch", bad);
    }
    EXPECT_EQ(chordAt(score, 0), nullptr);
    send("/addpitch", 60);
    Chord* c = chordAt(score, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->notes().size(), 1u);
    EXPECT_EQ(c->notes()[0]->pitch(), 60);

    // 130 is controller 2 of the remote control: here the note input key
    preferences.setPreference("io/midi/useRemoteControl", true);
    preferences.updateMidiRemote(16, MidiRemoteType::Controller, 2);
    // The spy is made after the earlier trigger, so its count starts at 0.
    QSignalSpy noteInput(getAction("note-input"), &QAction::triggered);
    send("/addpitch", 130);
    EXPECT_EQ(noteInput.count(), 1);
    // 131 stands for controller 3, to which no command was given, so the count stays at 1.
    send("/addpitch", 131);
    EXPECT_EQ(noteInput.count(), 1);
    preferences.setPreference("io/midi/useRemoteControl", false);
}

TEST_F(OscRemote, MixerChannels)
{
    startRemote();
    useSequencer();
    MasterScore* score = openWritten("three.cvcx", scoreXml({ "Flute", "Oboe", "Clarinet" }, false));
    ASSERT_NE(score, nullptr);
    ASSERT_GE(score->midiMapping().size(), 3u);
    // Counts from 0, while the addresses count from 1: "/vol1" belongs to channel(0).
    auto channel = [score](int i) { return score->midiMapping()[size_t(i)].playbackChannel(); };
    drain(*sequencer);

    struct Case {
        const char* path;
        QVariant value;
        // The controller events expected in the sequencer's queue; empty when the message must be
        // ignored.
        std::vector<std::array<int, 3>> sent;
        int volume1;
        // -1 leaves the pan unchecked.
        int pan2;
    };
    // The MIDI channels are read from the mapping, not assumed to follow the order of the parts.
    const int ch0 = channel(0)->channel();
    const int ch1 = channel(1)->channel();
    // Controller 7 is volume and 10 is pan. Volume maps 0 to 1 onto 0 to 127, so 0.5 gives 63.5,
    // rounded to 64; pan maps -1 to 1 onto the same range, with 0 at 64. Volumes outside the range
    // are held at its ends, and an event goes out even if the value stays 127. Ints and strings
    // are ignored. The cases build on each other: volume1 stays 0 after -2.0.
    const std::vector<Case> cases = {
        { "/vol1", 0.5, { { ch0, 7, 64 } }, 64, -1 },
        { "/vol1", 1.0, { { ch0, 7, 127 } }, 127, -1 },
        { "/vol1", 7.5, { { ch0, 7, 127 } }, 127, -1 },
        { "/vol1", -2.0, { { ch0, 7, 0 } }, 0, -1 },
        { "/vol1", 1, {}, 0, -1 },
        { "/vol13", 0.5, {}, 0, -1 },
        { "/pan2", 0.0, { { ch1, 10, 64 } }, 0, 64 },
        { "/pan2", -1.0, { { ch1, 10, 0 } }, 0, 0 },
        { "/pan2", 1.0, { { ch1, 10, 127 } }, 0, 127 },
        { "/pan2", QString("0"), {}, 0, 127 },
    };
    for (const Case& c : cases) {
        send(c.path, c.value);
        EXPECT_EQ(controllers(drain(*sequencer)), c.sent) << c.path << " " << qPrintable(c.value.toString());
        EXPECT_EQ(channel(0)->volume(), c.volume1) << c.path << " " << qPrintable(c.value.toString());
        if (c.pan2 >= 0) {
            EXPECT_EQ(channel(1)->pan(), c.pan2) << c.path << " " << qPrintable(c.value.toString());
        }
    }

    send("/mute3", 1.0);
    EXPECT_TRUE(channel(2)->mute());
    // The neighbour is checked to catch an address that is off by one.
    EXPECT_FALSE(channel(1)->mute());
    send("/mute3", 0.0);
    EXPECT_FALSE(channel(2)->mute());
    // a channel past the mapping reaches none
    send("/mute9", 1.0);
    for (size_t i = 0; i < score->midiMapping().size(); ++i) {
        EXPECT_FALSE(channel(int(i))->mute());
    }
    // Covers all three mute messages: muting sends no controller events.
    EXPECT_TRUE(controllers(drain(*sequencer)).empty());
}

TEST_F(OscRemote, SelectMeasureAndGotoPage)
{
    startRemote();
    PageScoreSpec spec;
    spec.measures = 3;
    // Breaks after measures 1 and 2 give three pages of one measure each.
    spec.pageBreaksAfter = { 1, 2 };
    MasterScore* score = openWritten("pages.cvcx", pageScoreXml(spec));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->pages().size(), 3);
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    Measure* m1 = score->firstMeasure();
    Measure* m3 = score->lastMeasure();

    struct Case {
        int value;
        Measure* selected;
    };
    // Measures count from 1, and anything below selects the first.
    for (const Case& c : { Case { 3, m3 }, Case { 0, m1 }, Case { 2, m1->nextMeasure() }, Case { -4, m1 },
                           Case { 1, m1 } }) {
        // Cleared each time, so that a selection left by the case before cannot pass for a new
        // one.
        score->selection().clear();
        send("/select-measure", c.value);
        const Selection& sel = score->selection();
        ASSERT_TRUE(sel.isRange()) << c.value;
        EXPECT_EQ(sel.startSegment(), c.selected->first()) << c.value;
        EXPECT_EQ(sel.endSegment(), c.selected->last()) << c.value;
        EXPECT_EQ(sel.staffStart(), 0);
        // The end of the staff range is one past the last staff, so the whole score height is
        // selected.
        EXPECT_EQ(sel.staffEnd(), score->nstaves());
        EXPECT_FALSE(sel.elements().isEmpty()) << c.value;
    }
    score->selection().clear();
    // A number past the last of the three measures selects nothing, whereas one that is too low
    // falls back to the first.
    send("/select-measure", 4);
    EXPECT_TRUE(score->selection().isNone());

    // the page in the middle of the view
    auto shownPage = [view, score]() {
        const QPointF centre = view->toLogical(QPointF(view->width() / 2.0, view->height() / 2.0));
        const QList<Page*>& pages = score->pages();
        int best = -1;
        double bestDistance = 1e30;
        // Takes the page whose centre is nearest to the middle of the view, adding the horizontal
        // and vertical distances. The result counts from 1 like the address does, and is -1 for a
        // score without pages.
        for (int i = 0; i < pages.size(); ++i) {
            const QRectF r = pages[i]->canvasBoundingRect();
            const double d = std::abs(r.center().x() - centre.x()) + std::abs(r.center().y() - centre.y());
            if (d < bestDistance) {
                bestDistance = d;
                best = i + 1;
            }
        }
        return best;
    };
    // Page numbers are held at both ends: -7 shows page 1 and 99 shows page 3. Each case expects
    // another page than the one before, so a view that did not move would fail.
    for (const auto& c : std::vector<std::pair<int, int>> { { 3, 3 }, { -7, 1 }, { 2, 2 }, { 99, 3 }, { 1, 1 } }) {
        send("/goto", c.first);
        EXPECT_EQ(shownPage(), c.second) << c.first;
    }
}

TEST_F(OscRemote, ColourNotes)
{
    startRemote();
    // The notes at 480 and 960 have the same pitch, so only the tick can tell them apart.
    MasterScore* score = openNotes("colours.cvcx", { 64, 60, 60, 62 });
    ASSERT_NE(score, nullptr);
    Note* c480 = chordAt(score, 480)->notes()[0];
    Note* c960 = chordAt(score, 960)->notes()[0];
    ASSERT_EQ(c480->pitch(), 60);
    const QColor black = c480->color();
    ASSERT_NE(black, QColor(Qt::red));

    send("/color-note", QVariantList { 480, 60 });
    EXPECT_EQ(c480->color(), QColor(Qt::red));
    EXPECT_NE(c960->color(), QColor(Qt::red));
    // The colour is a single undo step, which the cases below use to get back to the start.
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(c480->color(), black);

    struct Case {
        QVariant value;
        QColor colour;   // invalid: none changes
    };
    // The list is tick, pitch and an optional colour. Red stands in when the colour is absent or
    // has no known name. A list of one int is encoded like the bare int, and four entries are one
    // too many. No chord starts at 240, and ticks outside the score find no note, up to the
    // largest int. A tick given as text counts if it reads as a number.
    const std::vector<Case> cases = {
        { QVariantList { 480, 60, QString("#00ff00") }, QColor(0, 255, 0) },
        { QVariantList { 480, 60, QString("nocolour") }, QColor(Qt::red) },
        { QVariantList { 480, 60, QString("blue") }, QColor(Qt::blue) },
        { QVariantList { 480 }, QColor() },
        { 480, QColor() },
        { QVariantList { 480, 60, QString("blue"), 1 }, QColor() },
        { QVariantList { 480, 61 }, QColor() },
        { QVariantList { 240, 60 }, QColor() },
        { QVariantList { -1, 60 }, QColor() },
        { QVariantList { 99999, 60 }, QColor() },
        { QVariantList { 2147483647, 60 }, QColor() },
        { QVariantList { QString("480"), 60 }, QColor(Qt::red) },
        { QVariantList { QString("x"), 60 }, QColor() },
    };
    for (const Case& c : cases) {
        // The count must grow by exactly one for a change and stay the same otherwise, so a
        // message without effect leaves no empty undo step.
        const int before = score->undoStack()->doneCount();
        send("/color-note", c.value);
        if (c.colour.isValid()) {
            EXPECT_EQ(c480->color(), c.colour) << qPrintable(c.value.toStringList().join(','));
            EXPECT_EQ(score->undoStack()->doneCount(), before + 1);
            score->undoStack()->undo(nullptr);
        } else {
            EXPECT_EQ(score->undoStack()->doneCount(), before);
        }
        EXPECT_EQ(c480->color(), black);
        EXPECT_EQ(c960->color(), black);
    }
}

TEST_F(OscRemote, ActionsByName)
{
    startRemote();
    useSequencer();
    ASSERT_NE(openNotes("play.cvcx", { 60, 62, 64, 65 }), nullptr);
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    QSignalSpy play(getAction("play"), &QAction::triggered);
    send("/actions/play");
    EXPECT_EQ(play.count(), 1);
    EXPECT_EQ(view->viewState(), ScoreView::ViewState::PLAY);
    // Command addresses take messages without a value. With an argument the action is not
    // triggered, and playing goes on.
    send("/actions/play", 1);
    EXPECT_EQ(play.count(), 1);
    EXPECT_EQ(view->viewState(), ScoreView::ViewState::PLAY);
    // The same command stops what it started.
    send("/actions/play");
    EXPECT_EQ(play.count(), 2);
    EXPECT_EQ(view->viewState(), ScoreView::ViewState::NORMAL);
    // note input by name
    send("/actions/note-input");
    EXPECT_TRUE(view->noteEntryMode());
    send("/actions/no-such-command");
    // An unknown name changes nothing, so note entry stays on.
    EXPECT_TRUE(view->noteEntryMode());
}

TEST_F(OscRemote, OpenAndCloseScores)
{
    startRemote();
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx", { "Oboe" });
    send("/open", a);
    ASSERT_EQ(window->scores().size(), 1);
    send("/open", b);
    ASSERT_EQ(window->scores().size(), 2);
    // The score opened last is the current one, so opening the first again has a visible effect.
    EXPECT_EQ(window->currentScore()->masterScore(), window->scores()[1]);
    // an open one comes to the front
    send("/open", a);
    EXPECT_EQ(window->scores().size(), 2);
    EXPECT_EQ(window->currentScore()->masterScore(), window->scores()[0]);
    // nothing to open; the missing file is reported as a menu choice's would be
    int reported = 0;
    // Answers the modal dialog from inside its own event loop. The box has to be closed there, or
    // send() would not return.
    ModalScript script({ [&reported](QWidget* w) {
        ++reported;
        if (auto box = qobject_cast<QMessageBox*>(w)) {
            box->accept();
        }
    } });
    send("/open", QString());
    send("/open", path("missing.cvcx"));
    send("/open", 5);
    // Only the missing file brings up a message; the empty name and the int are passed over
    // silently.
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(window->scores().size(), 2);
    EXPECT_TRUE(sessionText().contains("a.cvcx"));
    EXPECT_TRUE(sessionText().contains("b.cvcx"));

    // An argument makes the message one of another type, so both scores stay open.
    send("/close-all", 1);
    EXPECT_EQ(window->scores().size(), 2);
    send("/close-all");
    EXPECT_TRUE(window->scores().isEmpty());
    EXPECT_EQ(window->currentScore(), nullptr);
}

TEST_F(OscRemote, CloseAllStopsWhenTheUserKeepsAChangedScore)
{
    startRemote();
    send("/open", writeScore("kept.cvcx"));
    send("/open", writeScore("changed.cvcx", { "Oboe" }));
    ASSERT_EQ(window->scores().size(), 2);
    // The changed score is the second in the list, behind one that could be closed without asking.
    MasterScore* changed = window->scores()[1];
    makeDirty(changed);
    int asked = 0;
    ModalScript script({ [&asked](QWidget* w) {
        ++asked;
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // Cancel is pressed as a user would, which ends the whole command and not just the closing
        // of this score.
        box->button(QMessageBox::Cancel)->click();
    } });
    send("/close-all");
    // One question only, as the unchanged score does not ask.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(script.unexpected(), 0);
    // The unchanged score is still open too, so nothing was closed before the question was
    // answered.
    EXPECT_EQ(window->scores().size(), 2);
    EXPECT_EQ(window->currentScore(), changed);
}

}  // namespace tst_oscremote

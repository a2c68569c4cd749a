// The instruments dialog of the main window on an open score: its frame,
// and the edited part list applied to the score as one undo step.

#include <functional>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "cvtabbar.h"
#include "model/elementtype.h"
#include "model/excerpt.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/partlistitem.h"
#include "instruments/stafflistitem.h"
#include "instruments/instrumentsdialog.h"
#include "instruments/instrumenttemplate.h"
#include "style/stafftype.h"
#include "file/xmlreader.h"
#include "signatures/key.h"
#include "audio/seqdoubles.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "mastersynthesizer.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/scoreorder.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "seq.h"
#include "shortcut.h"
#include "model/staff.h"
#include "startup.h"
#include "signatures/timesig.h"
#include "canzo/windowtest.h"

namespace tst_instrumentsedit {

using namespace Cv;
using namespace CvTest;

// A part of a written score: its instrument, its transposition, the key
// of its staff in written pitch and the pitch of its whole notes.
struct BandPart {
    // Used for both the long name and the track name in the file, and matched against
    // Part::partName when openBand picks part scores.
    QString name;
    QString id;
    // Steps and semitones from written to sounding pitch, so both are negative for an instrument
    // that sounds lower than it is written.
    int transposeDiatonic = 0;
    int transposeChromatic = 0;
    // Written to the file as the accidental count of the first key signature; drum parts get 0
    // there whatever stands here.
    int key = 0;
    // The pitch of the first measure; bandStaffXml counts up from it.
    int pitch = 60;
    // Switches the staff type, the drumset flag and the program in bandPartXml, and the key in
    // bandStaffXml.
    bool drums = false;
};

// Builds the part's definition, without its notes. The four strings go in with one call; each
// later arg call then fills the lowest marker left, so the calls have to stay in the order of %5
// to %8.
inline QString bandPartXml(const BandPart& p)
{
    return QString("<Part><Staff id=\"1\"><StaffType group=\"%1\"><name>%2</name></StaffType></Staff>"
                   "<trackName>%3</trackName><Instrument id=\"%4\"><longName>%3</longName>"
                   "<trackName>%3</trackName><transposeDiatonic>%5</transposeDiatonic>"
                   "<transposeChromatic>%6</transposeChromatic>%7<Channel><program value=\"%8\"/></Channel>"
                   "</Instrument></Part>\n")
        .arg(p.drums ? "percussion" : "standard", p.drums ? "perc5Line" : "stdNormal", p.name, p.id)
        .arg(p.transposeDiatonic)
        .arg(p.transposeChromatic)
        .arg(p.drums ? "<useDrumset>1</useDrumset>" : "")
        .arg(p.drums ? 0 : 56);
}

// Whole notes, a step higher each measure, in the key of the part.
inline QString bandStaffXml(int id, const BandPart& p, int measures)
{
    // Indexed by pitch modulo 12, so the octave does not matter: pitches 62 and 74 both take entry
    // 2, which is 16.
    static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    QString x = QString("<Staff id=\"%1\">\n").arg(id);
    for (int m = 0; m < measures; ++m) {
        x += "<Measure><voice>";
        // The signatures are written in the first measure alone and hold from there on. With no
        // measures the staff has neither signatures nor notes.
        if (m == 0) {
            x += QString("<KeySig><accidental>%1</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD>"
                         "</TimeSig>")
                     .arg(p.drums ? 0 : p.key);
        }
        // The step is a semitone and starts over after twelve measures: the trumpet has 62 in the
        // first measure, 73 in the twelfth and 62 again in the thirteenth. Neighbouring measures
        // thus always differ, which lets a test notice shifted music.
        const int pitch = p.pitch + (m % 12);
        x += QString("<Chord><durationType>whole</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                     "</Chord></voice></Measure>\n")
                 .arg(pitch)
                 .arg(tpcOfPitchClass[pitch % 12]);
    }
    return x + "</Staff>\n";
}

// A score in written pitch.
inline QString bandXml(const std::vector<BandPart>& parts, int measures)
{
    // Puts the part definitions first and the staves after them. A caller may still edit the text
    // before it is opened, as the test with the common time sign does.
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Band</metaTag>\n";
    for (const BandPart& p : parts) {
        x += bandPartXml(p);
    }
    // Staff ids start at 1 and follow the order of the parts. Each part defines exactly one staff,
    // so the staff with id i + 1 carries the music of parts[i].
    for (size_t i = 0; i < parts.size(); ++i) {
        x += bandStaffXml(int(i) + 1, parts[i], measures);
    }
    return x + "</Score>\n</cantoVia>\n";
}

// The written key of two sharps, sounding two semitones lower, is concert C. That agrees with the
// violin and the cello, whose key is 0 without transposition.
const BandPart trumpet { "Trumpet", "bb-trumpet", -1, -2, 2, 62 };
const BandPart violin { "Violin", "violin", 0, 0, 0, 67 };
const BandPart cello { "Violoncello", "violoncello", 0, 0, 0, 48 };
const BandPart drums { "Drumset", "drumset", 0, 0, 0, 38, true };

// Fixture for tests that drive the real dialog through the main window. A test opens a written
// score with openBand, edits and closes the dialog within runDialog, then compares the score's
// saved bytes, its undo step and its notes.
class InstrumentsEdit : public WindowTest
{
protected:
    // The templates are global, so what an earlier test left is cleared before loading. The
    // resources have to be initialised first, since both lists are read from resource paths. A
    // failed load is fatal and the test body is then skipped.
    void SetUp() override
    {
        WindowTest::SetUp();
        initAppResources();
        clearInstrumentTemplates();
        ASSERT_TRUE(loadInstrumentTemplates(":/data/instruments.xml"));
        loadScoreOrders(":/data/orders.xml");
    }
    // The base class tears down while the templates still exist, because rows of the instrument
    // list hold pointers to them.
    void TearDown() override
    {
        WindowTest::TearDown();
        clearInstrumentTemplates();
    }

    // Opens a band in the window, with a part score for each part named in partScores. The result
    // may be null, so a test that wants a clear failure has to check it.
    MasterScore* openBand(const std::vector<BandPart>& parts, const QStringList& partScores = {},
                          int measures = 42)
    {
        QString xml = bandXml(parts, measures);
        // Part scores are not written by hand: the plain score is read outside the window, given
        // its excerpts and saved, and that text replaces xml. The window then loads them as it
        // would from any saved file.
        if (!partScores.isEmpty()) {
            // the part scores as the program makes and writes them
            MasterScore* plain = readWritten("plain.cvcx", xml);
            // The excerpts offered for the parts are filtered by the name of their first part. An
            // unwanted one has not been added to the score, so it is deleted here.
            for (Excerpt* e : Excerpt::createAllExcerpt(plain)) {
                if (!partScores.contains(e->parts().first()->partName())) {
                    delete e;
                    continue;
                }
                // createExcerpt comes last, when the excerpt already has its part score and
                // belongs to the master score.
                e->setPartScore(new Score(plain));
                plain->addExcerpt(e);
                Excerpt::createExcerpt(e);
            }
            xml = QString::fromUtf8(bytes(plain));
        }
        MasterScore* score = openWritten("band.cvcx", xml);
        if (score) {
            EXPECT_EQ(window->currentScore(), score);
        }
        return score;
    }

    // The score as the program writes it, uncompressed.
    static QByteArray bytes(Score* score)
    {
        // The saved text stands in for the whole state of the score when tests compare before and
        // after. A failed save is reported but does not stop the test.
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        EXPECT_TRUE(score->saveFile(&b, false));
        return b.data();
    }

    // Written, read back and written again: the same bytes.
    void expectRoundTrip(MasterScore* score)
    {
        // A difference here means that the reader loses or changes something the writer put out.
        // The second score is a separate one, so the score under test and its undo stack are not
        // touched.
        const QByteArray saved = bytes(score);
        MasterScore* again = readWritten("again.cvcx", QString::fromUtf8(saved));
        ASSERT_NE(again, nullptr);
        // Comparing inside EXPECT_TRUE keeps a mismatch to a short label; EXPECT_EQ would print
        // both files in full.
        EXPECT_TRUE(bytes(again) == saved) << "reread";
    }

    // Runs the command; the step edits the open dialog and presses OK, or
    // closes it some other way itself.
    void runDialog(const std::function<void(InstrumentsDialog*)>& edit, bool pressOk = true)
    {
        // The step holds its own copies of edit and pressOk. It checks the type of the window that
        // came up before handing it to the edit, so a message box in place of the dialog fails
        // with its class name.
        auto step = [edit, pressOk](QWidget* w) {
            auto d = qobject_cast<InstrumentsDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            edit(d);
            if (pressOk) {
                QTest::mouseClick(d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            }
        };
        // The script has to be in place before the command runs, since the dialog is opened,
        // answered and closed inside cmd. When cmd returns, the edited list has been applied or
        // dropped.
        ModalScript script({ step });
        window->cmd(getAction("instruments"));
        // Exactly one dialog may appear. A further question or error box raised while applying
        // would show up in one of these two counts.
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }

    static InstrumentsWidget* widget(InstrumentsDialog* d) { return d->instrumentsWidget(); }
    // Top level rows are parts and their children are staves. Hidden rows count in the index too;
    // past the end the result is null, as topLevelItem gives it.
    static PartListItem* partRow(InstrumentsDialog* d, int i)
    {
        return static_cast<PartListItem*>(d->partiturList()->topLevelItem(i));
    }
    // Qt keeps the selected rows and the current row apart, so both are set. Clearing first leaves
    // no other row selected, which would otherwise take part in the next button press.
    static void select(InstrumentsDialog* d, QTreeWidgetItem* item)
    {
        d->partiturList()->clearSelection();
        item->setSelected(true);
        d->partiturList()->setCurrentItem(item);
    }
    // A click on a disabled button does nothing, and the test would fail much later with a
    // puzzling result. The check stops here and names the button.
    static void press(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Selects the templates by id and adds them with a single press of Add. If an id is not found,
    // the function returns before the press and nothing is added.
    static void addTemplates(InstrumentsDialog* d, const QStringList& ids)
    {
        QTreeWidget* list = widget(d)->instrumentList;
        list->clearSelection();
        for (const QString& id : ids) {
            bool found = false;
            for (QTreeWidgetItemIterator i(list); *i; ++i) {
                auto* item = static_cast<InstrumentTemplateListItem*>(*i);
                // Group rows sit in the same tree and carry no template, hence the null check. The
                // search ends at the first match, so an instrument listed under several groups is
                // selected once and added once.
                if (item->instrumentTemplate() && item->instrumentTemplate()->id == id) {
                    item->setSelected(true);
                    found = true;
                    break;
                }
            }
            ASSERT_TRUE(found) << qPrintable(id);
        }
        press(widget(d)->addButton);
    }
    static void removeRow(InstrumentsDialog* d, QTreeWidgetItem* item)
    {
        select(d, item);
        press(widget(d)->removeButton);
    }

    // The names of the commands of the last undo step.
    static QStringList lastStep(MasterScore* score)
    {
        // Gives the names in the order in which the commands were recorded, so a test can tell how
        // a change was made and not just its outcome.
        QStringList names;
        UndoStack* stack = score->undoStack();
        // Counts the steps that are done, not those undone and waiting for redo. With none done
        // there is no last step, and the index doneCount() - 1 would be -1.
        if (stack->doneCount() == 0) {
            return names;
        }
        for (const UndoCommand* c : stack->command(stack->doneCount() - 1)->commands()) {
            names << c->name();
        }
        return names;
    }
    // Per staff, the first note's pitch of every measure (-1: a rest).
    static std::vector<std::vector<int>> music(Score* score)
    {
        // The outer index is the staff and the inner one the measure: music(score)[1][0] is the
        // second staff's first measure. Notes after the first chord or rest of a measure are not
        // looked at.
        std::vector<std::vector<int>> staves(size_t(score->nstaves()));
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (int i = 0; i < score->nstaves(); ++i) {
                // A staff owns four tracks, one per voice, so i * 4 is its first voice: staff 2
                // starts at track 8. An empty place gives -1 just like a rest.
                Element* e = m->first(SegmentType::ChordRest)->element(i * 4);
                staves[size_t(i)].push_back(e && e->type() == ElementType::CHORD
                                                ? static_cast<Chord*>(e)->notes()[0]->pitch()
                                                : -1);
            }
        }
        return staves;
    }
    static QStringList partNames(Score* score)
    {
        QStringList names;
        for (const Part* p : score->parts()) {
            names << p->partName();
        }
        return names;
    }
    // Counts the tabs in the second tab bar, which lose one when a part score is removed and get
    // it back on undo.
    int partTabs() const { return window->scoreTab1()->getTab2()->count(); }

    // One undo gives back the bytes before the change, redo those after.
    void expectOneUndoStep(MasterScore* score, const QByteArray& before, const QByteArray& after)
    {
        // If the change had been split over two steps, a single undo would stop halfway and the
        // bytes would differ from before. The score is left in the redone state, so a test may go
        // on from the changed score.
        window->cmd(getAction("undo"));
        expectBytes(score, before, "undone");
        window->cmd(getAction("redo"));
        expectBytes(score, after, "redone");
    }
    static void expectBytes(Score* score, const QByteArray& expected, const char* what)
    {
        EXPECT_TRUE(bytes(score) == expected) << what;
    }
};

// First OK on an untouched list, then four ways of leaving without OK, each after an edit that has
// to be dropped.
TEST_F(InstrumentsEdit, DialogFrameAndItsWaysOut)
{
    MasterScore* score = openBand({ violin, cello });
    const int steps = score->undoStack()->count();
    const QByteArray before = bytes(score);
    // Kept beyond runDialog: the command hides the dialog and shows the same object again, so its
    // result can be read after it has closed.
    InstrumentsDialog* seen = nullptr;
    runDialog(
        [&seen](InstrumentsDialog* d) {
            seen = d;
            EXPECT_EQ(d->objectName(), "Instruments");
            EXPECT_EQ(d->windowTitle(), "Instruments");
            // its size, shrunk where the screen has less room
            const QRect room = d->screen()->availableGeometry();
            // The window frame takes room too, so it is subtracted from the screen before
            // bounding. Each dimension is bounded by itself: with 640 by 480 left the dialog is
            // 640 by 480, with 1024 by 480 it is 800 by 480.
            const QSize decoration = d->frameGeometry().size() - d->geometry().size();
            EXPECT_EQ(d->size(), QSize(800, 500).boundedTo(room.size() - decoration));
            EXPECT_TRUE(room.contains(d->frameGeometry()));
            EXPECT_FALSE(d->findChild<QPushButton*>("loadButton")->isVisible());
            EXPECT_FALSE(d->findChild<QPushButton*>("saveButton")->isVisible());
            // isVisible is also false for a child of a window that is not shown; isHidden tells
            // that the button itself was hidden.
            EXPECT_TRUE(d->findChild<QPushButton*>("loadButton")->isHidden());
            ASSERT_EQ(d->partiturList()->topLevelItemCount(), 2);
        },
        true);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->result(), 1);
    // Pressing OK without an edit still makes one step, holding these two commands and none that
    // inserts, removes or sorts parts.
    EXPECT_EQ(lastStep(score), (QStringList { "ChangeScoreOrder", "MapExcerptTracks" }));
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_EQ(partNames(score), (QStringList { "Violin", "Violoncello" }));

    // cancelling in any way changes nothing and leaves no step or command
    // open; the dialog is the same each time
    struct Way {
        // One way to close the dialog without applying. Since close does the closing itself,
        // runDialog is told not to press OK.
        const char* name;
        std::function<void(InstrumentsDialog*)> close;
    };
    const Way ways[] = {
        { "cancel button",
          [](InstrumentsDialog* d) {
              QTest::mouseClick(d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel),
                                Qt::LeftButton);
          } },
        { "escape", [](InstrumentsDialog* d) { QTest::keyClick(d, Qt::Key_Escape); } },
        { "close button", [](InstrumentsDialog* d) { d->close(); } },
        { "the command again", [this](InstrumentsDialog*) { window->cmd(getAction("instruments")); } },
    };
    // The state to compare with is the one after the first OK, not the one before it, because that
    // step stays on the stack through the loop.
    const QByteArray applied = bytes(score);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        InstrumentsDialog* d2 = nullptr;
        runDialog(
            [&](InstrumentsDialog* d) {
                // Marks the violin's row, so the list differs from the score when the dialog is
                // closed; without an edit the checks below would pass even if cancelling applied
                // the list.
                d2 = d;
                // a removal that must not come through
                removeRow(d, partRow(d, 0));
                way.close(d);
            },
            false);
        EXPECT_EQ(d2, seen);
        EXPECT_FALSE(seen->isVisible());
        // 0 is the rejected result. It also shows that the 1 left by the earlier OK does not
        // survive a cancelled run.
        EXPECT_EQ(seen->result(), 0);
        EXPECT_EQ(score->undoStack()->count(), steps + 1);
        // An active stack would mean that a command was begun and not ended, and later edits would
        // be gathered into it.
        EXPECT_FALSE(score->undoStack()->active());
        expectBytes(score, applied, "cancelled");
    }
    // One undo reaches the opening state, as the cancelled runs put nothing on top of the step
    // made by OK.
    window->cmd(getAction("undo"));
    expectBytes(score, before, "undone");

    // Resized first so that the geometry has changed by the time it is saved. The check is for the
    // key in the settings, not for the stored value.
    seen->resize(700, 450);
    window->writeSettings();
    QSettings settings;
    EXPECT_TRUE(settings.contains("Geometries/Instruments"));
}

// New parts get the keys of the first pitched staff, at their own pitch.
TEST_F(InstrumentsEdit, NewPartsTakeTheKeysInTheirWrittenPitch)
{
    MasterScore* score = openBand({ trumpet, violin }, { "Violin" });
    // The keys expected below are written keys, so the score must not be showing concert pitch.
    ASSERT_FALSE(score->styleB(Sid::concertPitch));
    ASSERT_EQ(score->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key(2));
    const QByteArray before = bytes(score);
    runDialog([](InstrumentsDialog* d) { addTemplates(d, { "flute", "alto-saxophone" }); });
    ASSERT_EQ(score->nstaves(), 4);
    QMap<QString, int> keys;
    // Keyed by instrument id, because the new parts may land anywhere among the old ones.
    for (Staff* s : score->staves()) {
        keys[s->part()->instrument()->instrumentId()] = int(s->keySigEvent(Fraction(0, 1)).key());
    }
    // 99 stands for an instrument that is missing; the usual default of 0 would pass for the
    // flute's key. The trumpet's two sharps are concert C, which the flute reads unchanged, while
    // the alto saxophone is written a major sixth higher, in A with three sharps.
    EXPECT_EQ(keys.value("flute", 99), 0);
    EXPECT_EQ(keys.value("alto-saxophone", 99), 3);
    EXPECT_EQ(keys.value("bb-trumpet", 99), 2);
    // no key signature element for the flute, one for the saxophone
    for (Staff* s : score->staves()) {
        // The segment is shared by the staves, and an element in it belongs to one track. It may
        // be there for the trumpet while the flute's place in it is empty, so both are tested.
        Segment* seg = score->firstMeasure()->findSegment(SegmentType::KeySig, Fraction(0, 1));
        const bool shown = seg && seg->element(s->idx() * 4);
        const QString id = s->part()->instrument()->instrumentId();
        if (id == "flute" || id == "alto-saxophone") {
            EXPECT_EQ(shown, id != "flute") << qPrintable(id);
        }
    }
    // every measure of the new staves holds a rest
    for (Staff* s : score->staves()) {
        const int track = s->idx() * 4;
        int filled = 0;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            // Any element counts, so the chords of the old staves are accepted as well as the
            // rests of the new ones. 42 is the default measure count of openBand.
            filled += m->first(SegmentType::ChordRest)->element(track) ? 1 : 0;
        }
        EXPECT_EQ(filled, 42) << qPrintable(s->part()->partName());
    }
    const QByteArray after = bytes(score);
    expectRoundTrip(score);
    expectOneUndoStep(score, before, after);
}

// Runs a sequencer by hand on a fake driver and a recording synthesizer, to see which program
// changes come out after a part is added.
TEST_F(InstrumentsEdit, NewPartsProgramReachesTheSynthesizer)
{
    for (const char* key : { "io/pulseAudio/usePulseAudio", "io/portAudio/usePortAudio", "io/alsa/useAlsaAudio",
                             "io/jack/useJackAudio", "io/jack/useJackMIDI" }) {
        // The sound system switches are turned off before the sequencer is set up, as the test
        // drives it block by block itself.
        preferences.setPreference(key, false);
    }
    MasterSynthesizer synth;
    // The plain pointer is kept so that the events played can be read back after the synthesizer
    // is registered.
    CvTest::SineSynth* fluid = new CvTest::SineSynth("Fluid");
    synth.registerSynthesizer(fluid);
    for (int slot = 0; slot < 2; ++slot) {
        synth.registerEffect(slot, new CvTest::GainEffect("NoEffect", 1.0f));
    }
    Seq sequencer;
    sequencer.setMasterSynthesizer(&synth);
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());
    // Resets the global pointer on any way out, a failed ASSERT included. It is declared after
    // sequencer and so destroyed before it; the global never points to a sequencer that is gone.
    struct Unset {
        ~Unset() { seq = nullptr; }
    } unset;
    seq = &sequencer;
    MasterScore* score = openBand({ trumpet, violin });
    ASSERT_NE(score, nullptr);
    std::vector<float> buffer(2 * 256);
    // Processing a block sends out what opening the score queued. Clearing the record afterwards
    // leaves the events that follow from the dialog. The buffer holds 256 frames for two channels.
    sequencer.process(256, buffer.data());
    fluid->played.clear();

    runDialog([](InstrumentsDialog* d) { addTemplates(d, { "flute" }); });
    // Events wait in the sequencer until a block is processed, so without this call the record
    // would still be empty.
    sequencer.process(256, buffer.data());
    Part* flute = nullptr;
    for (Part* p : score->parts()) {
        flute = p->instrument()->instrumentId() == "flute" ? p : flute;
    }
    ASSERT_NE(flute, nullptr);
    const Channel* channel = flute->instrument()->channel(0);
    ASSERT_EQ(channel->program(), 73);
    QList<int> programs;
    for (const PlayEvent& e : fluid->played) {
        // Program changes for other channels are expected from the other parts and are passed
        // over.
        if (e.type() == ME_CONTROLLER && e.controller() == CTRL_PROGRAM && e.channel() == channel->channel()) {
            programs << e.value();
        }
    }
    // the flute's program, and no other on its channel
    EXPECT_FALSE(programs.isEmpty());
    // An empty list would satisfy this comparison with 0 on both sides, which is why it is checked
    // for being empty first.
    EXPECT_EQ(programs.count(73), programs.size()) << programs.size();
}

// With only a drum staff there is no pitched staff to take a key from, so the new part must end up
// without accidentals.
TEST_F(InstrumentsEdit, PercussionOnlyScoreGivesNoKeys)
{
    MasterScore* score = openBand({ drums });
    runDialog([](InstrumentsDialog* d) { addTemplates(d, { "alto-saxophone" }); });
    ASSERT_EQ(score->nstaves(), 2);
    // The saxophone may be placed above or below the drums, so it is looked up by instrument id.
    Staff* sax = score->staff(0)->part()->instrument()->instrumentId() == "alto-saxophone" ? score->staff(0)
                                                                                           : score->staff(1);
    // Either no key at all or an explicit C is accepted. The empty list is tested first, before
    // any key is asked for.
    EXPECT_TRUE(sax->keyList().empty() || sax->keySigEvent(Fraction(0, 1)).key() == Key::C);
    expectRoundTrip(score);
}

// Removing parts and staves, the part scores following.
TEST_F(InstrumentsEdit, RemovingPartsAndStaves)
{
    // parts holds the names expected to remain, in order, and partScores the number of part scores
    // left of the two that each case starts with.
    struct Case {
        const char* name;
        std::function<void(InstrumentsDialog*)> edit;
        QStringList parts;
        int partScores;
    };
    // The trumpet has no part score, so removing it keeps both. The cello and the violin each have
    // one, which has to go with the part.
    const Case cases[] = {
        { "a part row", [](InstrumentsDialog* d) { removeRow(d, partRow(d, 0)); }, { "Violin", "Violoncello" }, 2 },
        { "the only staff of a part",
          [](InstrumentsDialog* d) {
              // the panel keeps a part's last staff row, but a list may
              // come to hold a part whose rows are all removed
              QTreeWidgetItem* row = partRow(d, 2)->child(0);
              static_cast<StaffListItem*>(row)->op = ListItemOp::DELETE;
              row->setHidden(true);
          },
          { "Trumpet", "Violin" },
          1 },
        { "the part a part score shows",
          [](InstrumentsDialog* d) { removeRow(d, partRow(d, 1)); },
          { "Trumpet", "Violoncello" },
          1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasterScore* score = openBand({ trumpet, violin, cello }, { "Violin", "Violoncello" });
        const QByteArray before = bytes(score);
        const int tabsBefore = partTabs();
        runDialog(c.edit);
        EXPECT_EQ(partNames(score), c.parts);
        EXPECT_EQ(score->excerpts().size(), c.partScores);
        EXPECT_EQ(score->nmeasures(), 42);
        // A part score whose staves have all been removed must not stay behind empty.
        for (Excerpt* e : score->excerpts()) {
            EXPECT_GT(e->partScore()->nstaves(), 0);
        }
        // The tab closes with its part score, and the removal is a command of the same step, so
        // undo can bring both back.
        if (c.partScores < 2) {
            EXPECT_EQ(partTabs(), tabsBefore - 1);
            EXPECT_TRUE(lastStep(score).contains("RemoveExcerpt"));
        }
        const QByteArray after = bytes(score);
        expectRoundTrip(score);
        // Undo and redo are written out here because the part scores and tabs are checked between
        // the two.
        window->cmd(getAction("undo"));
        expectBytes(score, before, "undone");
        EXPECT_EQ(score->excerpts().size(), 2);
        EXPECT_EQ(partTabs(), tabsBefore);
        window->cmd(getAction("redo"));
        expectBytes(score, after, "redone");
        // Each case opens its score anew, so this one is closed first. The flag is global and is
        // set back at once, so that it does not reach the rest of the test.
        Cv::scriptTestMode = true;
        window->removeTab(0);
        Cv::scriptTestMode = false;
    }
}

// Moves the cello to the top and checks that its part score does not pick up the music of the
// staff now at its old position.
TEST_F(InstrumentsEdit, ReorderingPartsSortsOnceAndPartScoresFollow)
{
    MasterScore* score = openBand({ trumpet, violin, cello }, { "Violoncello" });
    Score* celloPart = score->excerpts().at(0)->partScore();
    const auto partBefore = music(celloPart);
    ASSERT_EQ(partBefore.size(), 1u);
    ASSERT_EQ(partBefore[0].size(), 42u);
    // The cello starts at 48, so its second measure has 49. The trumpet would show 63 there and
    // the violin 68, so a part score following the wrong staff is noticed.
    ASSERT_EQ(partBefore[0][1], 49);
    const QByteArray before = bytes(score);
    runDialog([](InstrumentsDialog* d) {
        // The row stays chosen as it moves, so the second press carries it on from place 1 to
        // place 0.
        select(d, partRow(d, 2));
        press(widget(d)->upButton);
        press(widget(d)->upButton);
    });
    EXPECT_EQ(partNames(score), (QStringList { "Violoncello", "Trumpet", "Violin" }));
    const QStringList step = lastStep(score);
    // Two moves in the list still give a single sort, since the order is applied once on OK. The
    // zero below shows that parts are moved and not taken out and put in again, which would risk
    // their links to the part scores.
    EXPECT_EQ(step.count("SortStaves"), 1);
    EXPECT_EQ(step.count("MapExcerptTracks"), 1);
    EXPECT_EQ(step.count("InsertPart") + step.count("RemovePart") + step.count("InsertStaff"), 0);
    // the part score still shows the cello's notes
    ASSERT_EQ(score->excerpts().size(), 1);
    EXPECT_EQ(music(celloPart), partBefore);
    const QByteArray after = bytes(score);
    expectRoundTrip(score);
    expectOneUndoStep(score, before, after);
}

// The new trumpet staff pushes the violin from staff 1 to staff 2, and its first track from 4 to
// 8. The violin's part score has to follow that shift and keep its notes.
TEST_F(InstrumentsEdit, StaffAddedAboveAPartScoresStavesKeepsItsMusic)
{
    MasterScore* score = openBand({ trumpet, violin }, { "Violin" });
    Score* violinPart = score->excerpts().at(0)->partScore();
    const auto partBefore = music(violinPart);
    ASSERT_EQ(partBefore.size(), 1u);
    ASSERT_EQ(partBefore[0][0], 67);
    const QByteArray before = bytes(score);
    runDialog([](InstrumentsDialog* d) {
        select(d, partRow(d, 0)->child(0));
        press(widget(d)->addStaffButton);
    });
    ASSERT_EQ(score->nstaves(), 3);
    EXPECT_EQ(score->staff(2)->part()->partName(), "Violin");
    EXPECT_EQ(music(violinPart), partBefore);
    const QByteArray after = bytes(score);
    expectRoundTrip(score);
    expectOneUndoStep(score, before, after);
}

// The linked staff goes directly below the violin's own staff, ahead of the cello, and shares its
// music instead of starting with rests.
TEST_F(InstrumentsEdit, LinkedStaffClonesItsPartsFirstStaff)
{
    MasterScore* score = openBand({ violin, cello });
    const QByteArray before = bytes(score);
    runDialog([](InstrumentsDialog* d) {
        select(d, partRow(d, 0)->child(0));
        press(widget(d)->addLinkedStaffButton);
    });
    ASSERT_EQ(score->nstaves(), 3);
    Staff* first = score->staff(0);
    Staff* linked = score->staff(1);
    EXPECT_EQ(linked->part(), first->part());
    EXPECT_TRUE(linked->isLinked(first));
    // The first voice of staff 1, the linked one. Chords in 42 measures show that the music was
    // copied throughout.
    const int track = 4;
    int notes = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Element* e = m->first(SegmentType::ChordRest)->element(track);
        ASSERT_NE(e, nullptr);
        notes += e->type() == ElementType::CHORD ? 1 : 0;
    }
    EXPECT_EQ(notes, 42);
    const QByteArray after = bytes(score);
    expectRoundTrip(score);
    expectOneUndoStep(score, before, after);
}

// A linked staff is added and the staff it was to copy is then removed in the same dialog, so on
// OK there is nothing left to clone.
TEST_F(InstrumentsEdit, LinkedStaffWhoseSiblingGoesIsInsertedWithRests)
{
    MasterScore* score = openBand({ trumpet, violin });
    runDialog([](InstrumentsDialog* d) {
        select(d, partRow(d, 0)->child(0));
        press(widget(d)->addLinkedStaffButton);
        // Child 0 is still the original staff, as the linked one was added below it. A second row
        // is left, so the part itself stays.
        removeRow(d, partRow(d, 0)->child(0));
    });
    ASSERT_EQ(partNames(score), (QStringList { "Trumpet", "Violin" }));
    Staff* trumpetStaff = score->staff(0);
    EXPECT_EQ(trumpetStaff->part()->nstaves(), 1);
    // Without its sibling the staff must not keep a link. It still has the trumpet's written key
    // of two sharps.
    EXPECT_FALSE(trumpetStaff->links());
    EXPECT_EQ(trumpetStaff->keySigEvent(Fraction(0, 1)).key(), Key(2));
    int rests = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Element* e = m->first(SegmentType::ChordRest)->element(0);
        rests += e && e->type() == ElementType::REST ? 1 : 0;
    }
    EXPECT_EQ(rests, 42);
    expectRoundTrip(score);
}

// The soloist flag of a part of the score is part of the undo step.
TEST_F(InstrumentsEdit, SoloistFlagIsUndone)
{
    MasterScore* score = openBand({ trumpet, violin });
    const QByteArray before = bytes(score);
    runDialog([](InstrumentsDialog* d) {
        select(d, partRow(d, 0));
        press(widget(d)->makeSoloistButton);
    });
    // The same Part object is read after undo and after redo, which works because the step changes
    // the flag and does not replace the part.
    Part* trumpetPart = nullptr;
    for (Part* p : score->parts()) {
        if (p->instrument()->instrumentId() == "bb-trumpet") {
            trumpetPart = p;
        }
    }
    ASSERT_NE(trumpetPart, nullptr);
    EXPECT_TRUE(trumpetPart->soloist());
    const QByteArray after = bytes(score);
    window->cmd(getAction("undo"));
    EXPECT_FALSE(trumpetPart->soloist());
    expectBytes(score, before, "undone");
    window->cmd(getAction("redo"));
    EXPECT_TRUE(trumpetPart->soloist());
    expectBytes(score, after, "redone");
}

// With no measure there is nowhere to put a rest for the new staff, so applying the list has to
// add a measure.
TEST_F(InstrumentsEdit, ScoreWithoutMeasuresGetsOne)
{
    MasterScore* score = openBand({ violin, cello }, {}, 0);
    ASSERT_EQ(score->nmeasures(), 0);
    runDialog([](InstrumentsDialog* d) { addTemplates(d, { "flute" }); });
    ASSERT_EQ(score->nmeasures(), 1);
    ASSERT_EQ(score->nstaves(), 3);
    // The old staves had no content either, so they are checked for a rest together with the new
    // one.
    for (int i = 0; i < score->nstaves(); ++i) {
        Element* e = score->firstMeasure()->first(SegmentType::ChordRest)->element(i * 4);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_TRUE(e->type() == ElementType::REST) << i;
    }
    // The measure belongs to the same step as the new part; one undo takes back both.
    window->cmd(getAction("undo"));
    EXPECT_EQ(score->nmeasures(), 0);
    EXPECT_EQ(score->nstaves(), 2);
}

// Where the Add button puts a new part: by its rank in the score's order,
// after the chosen row among equals, at the end when no row is chosen. The
// staves follow the list once OK is pressed, in one undo step, the new one
// in the common time of the others.
TEST_F(InstrumentsEdit, AnAddedPartLandsWhereTheListPutsIt)
{
    // The two start pitches differ, so the notes tell which staff is which after the violin has
    // been added between or below them.
    const BandPart flute { "Flute", "flute", 0, 0, 0, 72 };
    const BandPart piano { "Piano", "piano", 0, 0, 0, 60 };
    // In the custom order the chosen row decides: after the flute gives place 1. In the orchestral
    // order the violin ranks below the piano, so choosing the flute makes no difference and it
    // goes last.
    const struct Case {
        const char* what;
        const char* order;  // the score's order; none: the custom order
        int chosenRow;      // the part row made current before Add; -1: none, as the dialog opens
        QStringList parts;
    } cases[] = {
        { "custom order, no row chosen", nullptr, -1, { "Flute", "Piano", "Violin" } },
        { "custom order, the flute chosen", nullptr, 0, { "Flute", "Violin", "Piano" } },
        { "custom order, the piano chosen", nullptr, 1, { "Flute", "Piano", "Violin" } },
        { "orchestral order, no row chosen", "orchestral", -1, { "Flute", "Piano", "Violin" } },
        { "orchestral order, the flute chosen", "orchestral", 0, { "Flute", "Piano", "Violin" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // in common time
        MasterScore* score = openWritten(
            "band.cvcx", bandXml({ flute, piano }, 42).replace("<TimeSig>", "<TimeSig><subtype>1</subtype>"));
        ASSERT_NE(score, nullptr);
        if (c.order) {
            // Set directly on the score before its bytes are taken, so the order is part of the
            // starting state and undo does not remove it.
            score->setScoreOrder(scoreOrders.findById(c.order));
            ASSERT_NE(score->scoreOrder(), nullptr);
        }
        const QByteArray before = bytes(score);
        QStringList listed;
        runDialog([&](InstrumentsDialog* d) {
            // as the dialog opens, no row is chosen
            EXPECT_EQ(d->partiturList()->currentItem(), nullptr);
            if (c.chosenRow >= 0) {
                select(d, partRow(d, c.chosenRow));
            }
            addTemplates(d, { "violin" });
            // Read while the dialog is open, before OK. Comparing both this list and the score
            // with c.parts shows that the staves follow what the user saw.
            for (int i = 0; i < d->partiturList()->topLevelItemCount(); ++i) {
                listed << partRow(d, i)->text(0);
            }
        });
        EXPECT_EQ(listed, c.parts);
        EXPECT_EQ(partNames(score), c.parts);
        ASSERT_EQ(score->nstaves(), 3);
        // An index into the part names serves as a staff index here because each part has one
        // staff, the piano of this score included.
        const int violinStaff = c.parts.indexOf("Violin");
        EXPECT_EQ(score->staff(violinStaff)->part()->instrument()->instrumentId(), "violin");
        // the old staves keep their notes, the new one has rests
        const auto m = music(score);
        EXPECT_EQ(m[size_t(violinStaff)][0], -1);
        EXPECT_EQ(m[size_t(c.parts.indexOf("Flute"))][0], 72);
        EXPECT_EQ(m[size_t(c.parts.indexOf("Piano"))][0], 60);
        // every staff shows the common time sign
        Segment* sigs = score->firstMeasure()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_NE(sigs, nullptr);
        for (int i = 0; i < score->nstaves(); ++i) {
            Element* e = sigs->element(i * VOICES);
            ASSERT_TRUE(e && e->type() == ElementType::TIME_SIG) << i;
            // A plain 4/4 sign has the same fraction, so the type is compared as well to tell the
            // common time symbol from it.
            EXPECT_EQ(static_cast<TimeSig*>(e)->timeSigType(), TimeSigType::FOUR_FOUR) << i;
            EXPECT_EQ(static_cast<TimeSig*>(e)->sig(), Fraction(4, 4)) << i;
        }
        const QByteArray after = bytes(score);
        expectRoundTrip(score);
        expectOneUndoStep(score, before, after);
        // the next case opens the file afresh
        scriptTestMode = true;
        // Goes on until no score is open, so the number of tabs does not have to be known.
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        scriptTestMode = false;
    }
}

// What the reader takes from a template, as text.
QString fingerprint(const InstrumentTemplate* t)
{
    QStringList f { t->id, t->trackName, t->musicXMLid, t->family, t->genres.join(','),
                    QString::number(t->staffCount) };
    for (const StaffName& n : t->longNames) {
        f << n.name + "@" + QString::number(n.pos);
    }
    for (const StaffName& n : t->shortNames) {
        f << n.name + "@" + QString::number(n.pos);
    }
    // Runs over the whole arrays, not just the staves in use, so values beyond staffCount have to
    // match as well.
    for (int i = 0; i < InstrumentTemplate::MAX_STAVES; ++i) {
        f << QString("%1/%2/%3/%4/%5")
                 .arg(int(t->clefTypes[i].concertClef))
                 .arg(int(t->clefTypes[i].transposingClef))
                 .arg(t->staffLines[i])
                 .arg(t->smallStaff[i])
                 .arg(t->barlineSpan[i]);
    }
    for (int i = 0; i < InstrumentTemplate::MAX_BRACKETS; ++i) {
        f << QString("b%1/%2").arg(int(t->bracket[i])).arg(t->bracketSpan[i]);
    }
    // The preset is optional; a dash keeps the field's place when there is none.
    f << (t->staffTypePreset ? t->staffTypePreset->xmlName() : QString("-"));
    f << QString("%1-%2 %3-%4 %5/%6").arg(t->minPitchA).arg(t->maxPitchA).arg(t->minPitchP).arg(t->maxPitchP)
             .arg(int(t->transpose.diatonic)).arg(int(t->transpose.chromatic));
    f << QString("drums %1 %2").arg(t->useDrumset).arg(t->drumset ? 1 : 0);
    f << QString("frets %1").arg(t->stringData.frets());
    for (const instrString& s : t->stringData.stringList()) {
        f << QString("string %1 %2 %3").arg(s.pitch).arg(s.open).arg(s.startFret);
    }
    f << QString("dyn %1 ch %2 act %3 art %4")
             .arg(t->singleNoteDynamics)
             .arg(t->channel.size())
             .arg(t->midiActions.size())
             .arg(t->articulation.size());
    for (const Channel& c : t->channel) {
        f << c.name() + "/" + QString::number(c.program()) + "/" + QString::number(c.bank());
    }
    return f.join('|');
}

// The groups with their templates, as text.
QStringList groupPrints()
{
    // One entry per group followed by one per template, so a template that moved to another group
    // or changed places makes a difference.
    QStringList l;
    for (const InstrumentGroup* g : instrumentGroups()) {
        l << QString("group %1 %2 %3").arg(g->id, g->name).arg(g->extended);
        for (const InstrumentTemplate* t : g->instrumentTemplates) {
            l << fingerprint(t);
        }
    }
    return l;
}

// Adds a dialog that the test calls directly, without the window's command and without an open
// score, for saving and loading the instrument list.
class InstrumentListFile : public InstrumentsEdit
{
protected:
    InstrumentsDialog* dialog()
    {
        if (!_dialog) {
            // Made on first use and reused for the rest of the test. The window is passed as its
            // parent, and the fixture does not delete it itself.
            _dialog = new InstrumentsDialog(window.get());
        }
        return _dialog;
    }
    InstrumentsDialog* _dialog = nullptr;
};

// The full shipped list is the sample here, so the writer meets the fields as they occur in real
// templates.
TEST_F(InstrumentListFile, ShippedListWrittenReadsBackEqual)
{
    const QStringList shipped = groupPrints();
    // Guards against an empty list, which would compare equal to itself and prove nothing.
    ASSERT_GT(shipped.size(), 100);
    const QString file = path("list.xml");
    ASSERT_TRUE(dialog()->saveInstrumentList(file));
    const QByteArray written = readBytes(file);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">"))
        << written.left(80).toStdString();
    // Without clearing, the shipped templates would still be in memory and could hide what the
    // file lacks.
    clearInstrumentTemplates();
    ASSERT_TRUE(loadInstrumentTemplates(file));
    const QStringList reread = groupPrints();
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(reread.size(), shipped.size());
    for (int i = 0; i < shipped.size(); ++i) {
        EXPECT_EQ(reread[i], shipped[i]);
    }
}

// The name sits in an XML attribute, so quotes, ampersand and angle brackets have to be escaped
// when written and restored when read.
TEST_F(InstrumentListFile, GroupNameWithMarkupCharactersReadsBack)
{
    clearInstrumentTemplates();
    XmlReader r { QByteArray("<cantoVia><InstrumentGroup id=\"odd\" name=\"A &quot;B&quot; &amp; &lt;C&gt;\">"
                             "<Instrument id=\"kazoo\"><trackName>Kazoo</trackName></Instrument>"
                             "</InstrumentGroup></cantoVia>") };
    ASSERT_TRUE(loadInstrumentTemplates(r));
    ASSERT_EQ(instrumentGroups().size(), 1);
    // Checked before saving, so that a mismatch at the end points to the written file and not to
    // the sample text.
    ASSERT_EQ(instrumentGroups()[0]->name, "A \"B\" & <C>");
    ASSERT_TRUE(dialog()->saveInstrumentList(path("odd.xml")));
    clearInstrumentTemplates();
    ASSERT_TRUE(loadInstrumentTemplates(path("odd.xml")));
    ASSERT_EQ(instrumentGroups().size(), 1);
    EXPECT_EQ(instrumentGroups()[0]->name, "A \"B\" & <C>");
    ASSERT_EQ(instrumentGroups()[0]->instrumentTemplates.size(), 1);
    EXPECT_EQ(instrumentGroups()[0]->instrumentTemplates[0]->trackName, "Kazoo");
}

// A name without a suffix gets .xml, so mine becomes mine.xml, while my.lst has one already and is
// kept as typed.
TEST_F(InstrumentListFile, ChosenNameGetsTheSuffixOnlyWithoutOne)
{
    struct Case {
        QString typed;
        QString written;
    };
    const Case cases[] = { { "mine", "mine.xml" }, { "my.lst", "my.lst" } };
    for (const Case& c : cases) {
        ModalScript script({ chooseFiles({ path(c.typed) }) });
        // The button is hidden in the dialog, so its slot is called by name. A name that matches
        // no slot would run nothing, and the count of answered dialogs would then be 0.
        QMetaObject::invokeMethod(dialog(), "on_saveButton_clicked");
        EXPECT_EQ(script.answered(), 1);
        EXPECT_TRUE(QFile::exists(path(c.written))) << qPrintable(c.written);
    }
    EXPECT_FALSE(QFile::exists(path("my.lst.xml")));
}

TEST_F(InstrumentListFile, FailuresAreShownAndKeepTheOldFile)
{
    BoxSeen open;
    {
        // The directory does not exist, so the file cannot be opened for writing. The braces end
        // this script before the next one is set up.
        ModalScript script({ pressButton(QMessageBox::Ok, &open) });
        EXPECT_FALSE(dialog()->saveInstrumentList(path("missing/list.xml")));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(open.title, "Open Instruments File");
    // Only the start is compared, since the reason after it comes from the system.
    EXPECT_TRUE(open.text.startsWith("Open Instruments File\n" + path("missing/list.xml") + "\nfailed: "))
        << qPrintable(open.text);
    EXPECT_EQ(open.icon, QMessageBox::Critical);

    // a file size limit cuts the writing short, as a full disk would
    const QByteArray old = "<cantoVia/>\n";
    ASSERT_TRUE(writeBytes(path("list.xml"), old));
    BoxSeen write;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &write) });
        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error instead, which the dialog can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and the limit and handler are put back before it is checked, so the
        // test's own output is not written under the limit.
        const bool written = dialog()->saveInstrumentList(path("list.xml"));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(write.title, "Write Instruments File");
    EXPECT_TRUE(write.text.startsWith("Write Instruments File failed: ")) << qPrintable(write.text);
    EXPECT_EQ(readBytes(path("list.xml")), old);
    // The pattern also matches names that merely begin with list.xml, hidden ones included, so a
    // temporary file left next to the target would be found.
    EXPECT_EQ(QDir(dir.path()).entryList({ "list.xml*" }, QDir::Files | QDir::Hidden), QStringList { "list.xml" });

    // a list that cannot be opened changes nothing
    const QStringList before = groupPrints();
    BoxSeen load;
    QStringList buttons;
    {
        // The button texts have to be read while the box is open, so the step collects them first
        // and then passes the box on to the usual one that presses Quit.
        ModalScript script({ [&](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
            }
            pressButtonText("Quit", &load)(w);
        } });
        EXPECT_FALSE(dialog()->loadInstrumentList(path("nowhere.xml")));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(load.title, "Load Style Failed");
    // The order of the buttons depends on the platform's style, so the texts are sorted before
    // comparing.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList { "OK", "Quit" }));
    EXPECT_EQ(groupPrints(), before);
}

// Loads a list of one group and looks for it in the tree. The dialog exists before the file is
// loaded, so the tree has to be filled again for the group to appear.
TEST_F(InstrumentListFile, LoadedListShowsItsGroup)
{
    ASSERT_TRUE(writeText(path("extra.xml"), "<cantoVia><InstrumentGroup id=\"extra\" name=\"Extra Group\">"
                                             "<Instrument id=\"kazoo\"><trackName>Kazoo</trackName></Instrument>"
                                             "</InstrumentGroup></cantoVia>"));
    ASSERT_TRUE(dialog()->loadInstrumentList(path("extra.xml")));
    QStringList top;
    QTreeWidget* tree = dialog()->instrumentsWidget()->instrumentList;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        top << tree->topLevelItem(i)->text(0);
    }
    EXPECT_TRUE(top.contains("Extra Group")) << qPrintable(top.join(", "));
}

}  // namespace tst_instrumentsedit

namespace tst_instrumentsedit {

// The command leaves note entry first; the input has no track afterwards.
TEST_F(InstrumentsEdit, NoteEntryIsLeftBeforeApplying)
{
    MasterScore* score = openBand({ violin, cello });
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    // Track 4 is the first voice of the second staff, the cello. It differs from 0, so the checks
    // below cannot pass on a track that was merely reset to the first one.
    score->select(score->firstMeasure()->first(SegmentType::ChordRest)->element(4));
    view->changeState(ScoreView::ViewState::NOTE_ENTRY);
    ASSERT_TRUE(view->noteEntryMode());
    ASSERT_EQ(score->inputState().track(), 4);
    // No edit is made; opening the dialog and pressing OK is enough to leave note entry.
    runDialog([](InstrumentsDialog*) {});
    EXPECT_FALSE(view->noteEntryMode());
    // -1 means no track, and the cello's track moves to prevTrack.
    EXPECT_EQ(score->inputState().track(), -1);
    EXPECT_EQ(score->inputState().prevTrack(), 4);
}

}  // namespace tst_instrumentsedit

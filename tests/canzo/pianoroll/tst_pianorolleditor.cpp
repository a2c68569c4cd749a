// The piano-roll editor window on small scores, offscreen: its tool bars,
// fields and their handlers, the deferred refresh, the heartbeat and the
// stored geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "playback/audio.h"
#include "appglobals.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "instruments/instrument.h"
#include "midi/nplayevent.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "model/part.h"
#include "pianoroll/pianoitem.h"
#include "pianoroll/pianokeyboard.h"
#include "pianoroll/pianolevels.h"
#include "pianoroll/pianolevelschooser.h"
#include "pianoroll/pianoroll.h"
#include "pianoroll/pianoruler.h"
#include "pianoroll/waveview.h"
#include "pianoroll/pianoview.h"
#include "pianoviewtest.h"
#include "pitchedit.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "model/measure.h"
#include "playback/repeatlist.h"
#include "seq.h"
#include "audio/seqdoubles.h"
#include "undo/notecommands.h"
#include "undo/undo.h"

namespace tst_pianorolleditor {

using namespace Cv;
using namespace CvTest;

// open() builds the score and binds a shown window to it. The helpers then reach notes through the
// window's levels lane, so they need a bound staff; notes 0 to 3 are the quarters 60, 62, 64 and
// 65.
class PianorollWindow : public PianoViewTest
{
protected:
    void SetUp() override
    {
        PianoViewTest::SetUp();
        // A stored size would be restored by the next window and upset the check for the default
        // of 800 by 600.
        QSettings().remove("Geometries/Pianoroll");
    }
    void TearDown() override
    {
        // The window refers to the score, so it is destroyed before the fixture's teardown.
        editor.reset();
        PianoViewTest::TearDown();
    }
    // Four quarters on the first staff, a whole on the second; then
    // measure rests.
    void open(int rests = 0)
    {
        PianoScore spec;
        spec.measures = QStringList { pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 }) + pianoChord("quarter", { 64 })
                          + pianoChord("quarter", { 65 }) };
        spec.secondStaff = QStringList { pianoChord("whole", { 48 }) };
        // An empty string stands for a measure rest. Both staves get the same number of them, so
        // that they stay equally long.
        for (int i = 0; i < rests; ++i) {
            spec.measures << QString();
            spec.secondStaff << QString();
        }
        load(spec);
        // The window title shows the base name, here mysong.
        score->setFileInfo(QFileInfo("/tmp/songs/mysong.cvcx"));
        editor = std::make_unique<PianorollEditor>();
        editor->setScore(score.get());
        editor->setStaff(score->staff(0));
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    // Asks the lane anew at each call, so the index follows what the lane lists at that moment.
    Note* note(int i) const { return editor->levels()->notes().at(i); }
    // Selects the notes as the piano view reports a selection.
    void select(std::initializer_list<int> indices)
    {
        // Starting from nothing makes the list the whole selection, and an empty list clears it.
        score->deselectAll();
        for (int i : indices) {
            score->select(note(i), SelectType::ADD, 0);
        }
        // The score's selection was changed directly, so the window has to be told before its
        // fields show it.
        editor->selectionChanged();
    }
    void setVelocity(int i, Note::ValueType t, int v)
    {
        // Bypasses the undo stack, so preparing notes this way adds no step.
        note(i)->setVeloType(t);
        note(i)->setVeloOffset(v);
    }
    // Types a value into a spin box as the user does and confirms it.
    static void typeInto(QSpinBox* box, int value)
    {
        box->setFocus();
        // The typed digits replace the old text instead of being added to it. Enter completes the
        // entry, and the tests count one undo step for a whole number typed this way.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Enter);
    }
    QToolBar* toolBar(const char* name) const { return editor->findChild<QToolBar*>(name); }
    std::vector<QToolButton*> buttons(const char* bar) const
    {
        // Membership in a button group picks out the choice buttons and leaves out a tool bar's
        // other buttons, such as the extension button Qt adds itself. The tests rely on the order
        // of the result when they click by index.
        std::vector<QToolButton*> b;
        for (QToolButton* t : toolBar(bar)->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (t->group()) {
                b.push_back(t);
            }
        }
        return b;
    }

    std::unique_ptr<PianorollEditor> editor;
};

TEST_F(PianorollWindow, ToolBarsTitleAndGeometry)
{
    // A window without a score first: it has its tool bars, the default title and size, and is
    // disabled.
    editor = std::make_unique<PianorollEditor>();
    EXPECT_EQ(editor->objectName(), "Pianoroll");
    EXPECT_EQ(editor->size(), QSize(800, 600));
    EXPECT_EQ(editor->windowTitle(), "Piano roll editor");
    EXPECT_FALSE(editor->isEnabled());
    QStringList bars;
    for (QToolBar* tb : editor->findChildren<QToolBar*>()) {
        bars << tb->objectName();
    }
    EXPECT_EQ(bars, QStringList({ "Toolbar Main", "Toolbar Note Length", "Toolbar Dots", "Toolbar Edit Tool",
                                  "Toolbar Voices", "Toolbar Tweak" }));
    editor.reset();

    open();
    EXPECT_EQ(editor->windowTitle(), "<mysong> Staff: 1");
    // Staff numbers in the title count from one, the index from zero.
    editor->setStaff(score->staff(1));
    EXPECT_EQ(editor->windowTitle(), "<mysong> Staff: 2");
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(editor->partLabel()->text(), "Part: Piano");
    EXPECT_FALSE(editor->waveAction()->isEnabled()) << "no attached audio";
    QStringList tools;
    for (QToolButton* b : buttons("Toolbar Edit Tool")) {
        tools << b->toolTip();
    }
    // The erase and length tools are clicked further down as indices 4 and 5 of this order.
    EXPECT_EQ(tools, QStringList({ "Select Notes", "Insert Note", "Append Note to Chord", "Cut Chord", "Erase Note",
                                   "Change Chord Length", "Toggle Tie" }));
    // the tool and voice buttons show icons, each its own drawing
    for (const char* bar : { "Toolbar Edit Tool", "Toolbar Voices" }) {
        // Begun anew for each bar, so a drawing is compared only with others of the same bar.
        QList<QImage> drawn;
        for (QToolButton* b : buttons(bar)) {
            const QImage image = b->icon().pixmap(24, 24).toImage();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Counts the pixels that are more than half opaque; an empty or nearly empty
                    // icon stays at 20 or below.
                    inked += qAlpha(image.pixel(x, y)) > 128;
                }
            }
            EXPECT_GT(inked, 20) << bar << " " << b->toolTip().toStdString();
            EXPECT_FALSE(drawn.contains(image)) << bar << " " << b->toolTip().toStdString();
            drawn << image;
        }
    }
    // the erase button sets the erase tool, the one after it the length tool
    QTest::mouseClick(buttons("Toolbar Edit Tool")[4], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteTool(), PianoRollEditTool::ERASE);
    QTest::mouseClick(buttons("Toolbar Edit Tool")[5], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteTool(), PianoRollEditTool::CHANGE_LENGTH);
    QTest::mouseClick(buttons("Toolbar Note Length")[4], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteLength(), -2);
    QTest::mouseClick(buttons("Toolbar Voices")[2], Qt::LeftButton);
    // The third button gives voice 2, as voices count from zero.
    EXPECT_EQ(editor->pianoView()->editNoteVoice(), 2);
    // A null staff unbinds the window: it falls back to the default title and is disabled again.
    editor->setStaff(nullptr);
    EXPECT_EQ(editor->windowTitle(), "Piano roll editor");
    EXPECT_FALSE(editor->isEnabled());

    // the stored geometry in the next run
    editor->resize(640, 480);
    // The size is stored before the window goes, and the next window takes it up when it is
    // constructed.
    editor->writeSettings();
    editor.reset();
    editor = std::make_unique<PianorollEditor>();
    EXPECT_EQ(editor->size(), QSize(640, 480));
}

TEST_F(PianorollWindow, TheCheckedDotButtonClickedAgainSetsNoDots)
{
    open();
    const std::vector<QToolButton*> dots = buttons("Toolbar Dots");
    ASSERT_EQ(dots.size(), 4u);
    // No dots is shown by no checked button; there is no button for it.
    for (QToolButton* b : dots) {
        EXPECT_FALSE(b->isChecked());
    }
    QTest::mouseClick(dots[1], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteDots(), 2);
    EXPECT_TRUE(dots[1]->isChecked());
    // An exclusive button group by itself keeps its checked button on a second click, so clearing
    // the dots takes handling of its own. Button index 1 stands for 2 dots, and the second click
    // brings the count back to 0.
    QTest::mouseClick(dots[1], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteDots(), 0);
    EXPECT_FALSE(dots[1]->isChecked());
    QTest::mouseClick(dots[0], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteDots(), 1);
    QTest::mouseClick(dots[2], Qt::LeftButton);
    EXPECT_EQ(editor->pianoView()->editNoteDots(), 3);
    // Changing from one dot to three directly also releases the old button.
    EXPECT_FALSE(dots[0]->isChecked());
}

TEST_F(PianorollWindow, FieldsShowTheSelection)
{
    open();
    setVelocity(0, Note::ValueType::USER_VAL, 90);
    setVelocity(1, Note::ValueType::OFFSET_VAL, -20);
    setVelocity(2, Note::ValueType::OFFSET_VAL, 10);
    // The on-time is 100 and the length 700, both unlike the defaults, so the fields cannot show
    // them by chance.
    note(2)->playEvents()[0] = NoteEvent(0, 100, 700);
    // Counted after the direct changes above, so whatever comes on top was pushed by the window.
    const int steps = undoSteps();

    select({ 0 });
    EXPECT_EQ(editor->velocityField()->text(), "90");
    EXPECT_EQ(editor->veloTypeBox()->currentText(), "User");
    EXPECT_TRUE(editor->velocityField()->isEnabled());
    EXPECT_EQ(editor->pitchField()->value(), 60);
    select({ 2 });
    // An offset is shown with a percent sign, a user velocity as a plain number.
    EXPECT_EQ(editor->velocityField()->text(), "10%");
    EXPECT_EQ(editor->veloTypeBox()->currentText(), "Offset");
    EXPECT_EQ(editor->onTimeField()->value(), 100);
    EXPECT_EQ(editor->lengthField()->value(), 700);
    // The values -20 and 10 differ, but one type is enough for the field to have a meaning for
    // both notes.
    select({ 1, 2 });
    EXPECT_TRUE(editor->velocityField()->isEnabled()) << "the same type";
    select({ 0, 1 });
    EXPECT_FALSE(editor->velocityField()->isEnabled()) << "mixed types";
    // The type can still be chosen for a mixed selection, which is how the notes get a common one.
    EXPECT_TRUE(editor->veloTypeBox()->isEnabled());
    select({});
    EXPECT_FALSE(editor->veloTypeBox()->isEnabled());
    EXPECT_FALSE(editor->onTimeField()->isEnabled());
    EXPECT_FALSE(editor->pitchField()->isEnabled());
    // Lets deferred work run first, so that a command pushed late would be counted too.
    QApplication::processEvents();
    EXPECT_EQ(undoSteps(), steps) << "showing values pushes no command";
    EXPECT_EQ(note(1)->veloOffset(), -20);
    EXPECT_EQ(note(2)->veloOffset(), 10) << "the first one's value shown is not given to the others";
    EXPECT_EQ(note(2)->playEvents()[0].len(), 700);
}

TEST_F(PianorollWindow, HandlersSkipNotesThatHoldTheValue)
{
    open();
    // Notes 0 and 2 differ from the value typed below and note 1 already has it. Its length of 500
    // plays the same part for the length field.
    setVelocity(0, Note::ValueType::USER_VAL, 64);
    setVelocity(1, Note::ValueType::USER_VAL, 100);
    setVelocity(2, Note::ValueType::USER_VAL, 64);
    note(1)->playEvents()[0].setLen(500);
    select({ 0, 1, 2 });
    const int steps = undoSteps();
    typeInto(editor->velocityField(), 100);
    EXPECT_EQ(note(0)->veloOffset(), 100);
    EXPECT_EQ(note(1)->veloOffset(), 100);
    EXPECT_EQ(note(2)->veloOffset(), 100);
    // Two notes change through one entry and yet make one step, so a single undo takes the entry
    // back as a whole.
    EXPECT_EQ(undoSteps(), steps + 1) << "one step";
    typeInto(editor->lengthField(), 500);
    EXPECT_EQ(note(0)->playEvents()[0].len(), 500);
    EXPECT_EQ(note(2)->playEvents()[0].len(), 500);
    EXPECT_EQ(undoSteps(), steps + 2);
    typeInto(editor->onTimeField(), 30);
    EXPECT_EQ(note(2)->playEvents()[0].ontime(), 30);
    EXPECT_EQ(undoSteps(), steps + 3);
    // The three undos run backwards through the on-time, the length and the velocity.
    score->undoRedo(true, nullptr);
    score->undoRedo(true, nullptr);
    score->undoRedo(true, nullptr);
    EXPECT_EQ(note(0)->veloOffset(), 64);
    EXPECT_EQ(note(2)->veloOffset(), 64);
    EXPECT_EQ(note(2)->playEvents()[0].len(), 1000);
}

TEST_F(PianorollWindow, VelocityTypeConvertsThroughTheDynamic)
{
    open();
    // The expected conversions rest on this dynamic: offset 0 is 80 as a user velocity, and user
    // 80 is offset 0 again.
    ASSERT_EQ(score->staff(0)->velocities().val(Fraction(0, 1)), 80);
    setVelocity(0, Note::ValueType::OFFSET_VAL, 0);
    // Note 3 starts out like note 0 but stays unselected, so a conversion that reached too far
    // would show on it.
    setVelocity(3, Note::ValueType::OFFSET_VAL, 0);
    select({ 0 });
    QComboBox* box = editor->veloTypeBox();
    box->setFocus();
    // The arrow keys change the box as a user would. User comes right after Offset in the list, so
    // Down and Up go there and back.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(note(0)->veloType(), Note::ValueType::USER_VAL);
    EXPECT_EQ(note(0)->veloOffset(), 80);
    EXPECT_EQ(editor->velocityField()->text(), "80");
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(note(0)->veloType(), Note::ValueType::OFFSET_VAL);
    EXPECT_EQ(note(0)->veloOffset(), 0);
    EXPECT_EQ(editor->velocityField()->text(), "0%");
    EXPECT_EQ(note(3)->veloType(), Note::ValueType::OFFSET_VAL) << "not selected";
}

TEST_F(PianorollWindow, RefreshAfterCommands)
{
    open();
    // a command that changes only a velocity reaches the lane
    editor->levelsChooser()->setLevelsIndex(3);
    select({ 1 });
    // Taken after the selection, so that the selected mark's look is not what makes the images
    // differ.
    const QImage before = editor->levels()->grab().toImage();
    typeInto(editor->velocityField(), 20);
    // The repaint of the lane is deferred to the event loop.
    QApplication::processEvents();
    EXPECT_NE(editor->levels()->grab().toImage(), before);

    // the part's removal drops score and staff at the next refresh
    Part* part = score->parts()[0];
    score->startCmd();
    score->cmdRemovePart(part);
    score->endCmd();
    // The window lets go at a later refresh and not within endCmd, hence the wait with a limit of
    // 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this]() { return editor->staff() == nullptr; }, 5000));
    EXPECT_EQ(editor->staffScore(), nullptr);
    EXPECT_FALSE(editor->isEnabled());
    // Letting go of the score also takes the window out of its list of viewers.
    EXPECT_FALSE(score->viewers().contains(editor.get()));
}

TEST_F(PianorollWindow, ManyRefreshesInOneCommandRebuildOnce)
{
    open(8);
    // Works off the refreshes left from opening, so that they are not counted below.
    QApplication::processEvents();
    int rebuilds = 0;
    QObject::connect(editor->pianoView(), &PianoView::notesRebuilt, [&rebuilds]() { ++rebuilds; });
    // The loop runs over a list of its own, apart from the one the lane keeps.
    const QList<Note*> notes = editor->levels()->notes();
    ASSERT_EQ(notes.size(), 4);
    score->deselectAll();
    // every change of the command lays out and reports a selection, as the
    // main window passes each one on: each asks the window to refresh
    score->startCmd();
    // The four notes get 30, 31, 32 and 33 in turn, so the field can show whose value it took.
    int velocity = 30;
    for (Note* n : notes) {
        score->undo(new ChangeVelocity(n, Note::ValueType::USER_VAL, velocity++));
        score->select(n, SelectType::ADD, 0);
        editor->changeSelection(SelState::LIST);
        score->setLayoutAll();
        score->update(false);
    }
    score->endCmd();
    // The refreshes asked for in the loop are still waiting here; they run once the event loop
    // does.
    EXPECT_EQ(rebuilds, 0) << "nothing is rebuilt while the command runs";
    ASSERT_TRUE(QTest::qWaitFor([&rebuilds]() { return rebuilds > 0; }, 5000));
    // Further rounds give a second rebuild, if one were queued, the chance to show up in the
    // count.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    EXPECT_EQ(rebuilds, 1);
    // the one rebuild shows the whole command
    EXPECT_EQ(editor->pianoView()->getSelectedItems().size(), 4);
    // The field shows the first note's 30. It is enabled because the four notes now have the same
    // velocity type.
    EXPECT_EQ(editor->velocityField()->value(), 30);
    EXPECT_TRUE(editor->velocityField()->isEnabled());
}

// The sound of a sequencer on a driver without a sound system: one period
// rendered through a sine per sounding note, its loudest sample.
static double renderPeak(Seq& sequencer)
{
    std::vector<float> buffer(2 * 1024);
    sequencer.process(1024, buffer.data());
    double peak = 0.0;
    for (float v : buffer) {
        // Samples swing both ways, so the loudest one is found by absolute value.
        peak = std::max(peak, double(std::fabs(v)));
    }
    return peak;
}

TEST_F(PianorollWindow, ReleasingAKeySilencesEveryPreviewNote)
{
    open();
    FakeHost host;
    // The rate, the synthesizers and the driver are set up before init().
    Canzo::sampleRate = 44100;
    MasterSynthesizer synthesizers;
    SineSynth* synth = new SineSynth;
    synthesizers.registerSynthesizer(synth);
    synthesizers.setSampleRate(44100.0f);
    Seq sequencer;
    sequencer.setMasterSynthesizer(&synthesizers);
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());
    sequencer.setScoreView(editor.get());
    // The keyboard plays through the global sequencer. The old one is kept, because the
    // replacement is local to this test and ends with it.
    Seq* previous = seq;
    seq = &sequencer;
    // Silence at the start shows that the sound measured next comes from the key.
    EXPECT_EQ(renderPeak(sequencer), 0.0);

    // A tick before the start of the score asks for the part's main instrument, whatever changes
    // follow later.
    const int channel = score->staff(0)->part()->instrument(Fraction(-1, 1))->channel(0)->channel();
    PianoKeyboard* keys = editor->keyboard();
    const QPoint first(80, 100);
    QTest::mousePress(keys, Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_GT(renderPeak(sequencer), 0.05) << "the key sounds";
    // sliding to the next key plays that one instead
    const int firstPitch = keys->pitchAt(first.y());
    int y = first.y();
    // Goes down pixel by pixel until the pitch changes, so the test need not know the height of a
    // key.
    while (keys->pitchAt(y) == firstPitch) {
        ++y;
    }
    const int secondPitch = keys->pitchAt(y);
    // The button is given as held, so the keyboard takes the move as a slide and not as hovering.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, y), keys->mapToGlobal(QPoint(80, y)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keys, &move);
    EXPECT_GT(renderPeak(sequencer), 0.05);
    // Sound alone would not tell which key plays, so the synthesizer is asked for both pitches.
    EXPECT_FALSE(synth->sounding(channel, firstPitch));
    EXPECT_TRUE(synth->sounding(channel, secondPitch));
    // a note the score view previews meanwhile, held on
    sequencer.startNote(channel, 79, 80, 0.0);
    renderPeak(sequencer);
    EXPECT_TRUE(synth->sounding(channel, 79));

    QTest::mouseRelease(keys, Qt::LeftButton, Qt::NoModifier, QPoint(80, y));
    EXPECT_EQ(renderPeak(sequencer), 0.0) << "every preview note ends with the key";
    // A second period shows that nothing starts again after the release.
    EXPECT_EQ(renderPeak(sequencer), 0.0);
    for (int pitch : { firstPitch, secondPitch, 79 }) {
        EXPECT_FALSE(synth->sounding(channel, pitch)) << pitch;
    }
    // Put back before the local sequencer is destroyed, as the global pointer would otherwise
    // outlive it.
    seq = previous;
}

TEST_F(PianorollWindow, ADestroyedWindowLeavesTheViewList)
{
    open();
    // Without this, the empty list below could also mean that the window had not been registered
    // at all.
    ASSERT_TRUE(score->viewers().contains(editor.get()));
    editor.reset();
    EXPECT_TRUE(score->viewers().isEmpty());
    // a command after it reaches no window
    score->select(view->getItems()[0]->note(), SelectType::SINGLE, 0);
    score->startCmd();
    // The command informs the viewers of the score. If the destroyed window were still listed,
    // this and the events after it would reach freed memory.
    score->cmdDeleteSelection();
    score->endCmd();
    QApplication::processEvents();
}


TEST_F(PianorollWindow, HeartbeatsMoveThePlayLine)
{
    PianoScore spec;
    // Built here instead of through open(), since following the play line needs a score much wider
    // than the window.
    spec.measures = QStringList();
    for (int m = 0; m < 24; ++m) {
        spec.measures << pianoChord("whole", { 60 + m });
    }
    load(spec);
    // measure 2 is played twice
    Measure* m2 = score->firstMeasure()->nextMeasure();
    m2->setRepeatStart(true);
    m2->setRepeatEnd(true);
    m2->setRepeatCount(2);
    // The repeat list is worked out from the measures, so it has to be renewed after their repeats
    // change.
    score->setPlaylistDirty();
    // Playing time counts repeated measures twice, the score does not. Playing tick 2 * 1920 + 960
    // = 4800 lies in the second pass of measure 2, which is score tick 2880. From playing tick
    // 5760 on, the two differ by one measure of 1920.
    ASSERT_EQ(score->repeatList()->utick2tick(2 * 1920 + 960), 1920 + 960);
    editor = std::make_unique<PianorollEditor>();
    editor->setScore(score.get());
    editor->setStaff(score->staff(0));
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    Canzo::sampleRate = 44100;
    Seq sequencer;
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());
    sequencer.setScoreView(editor.get());
    QScrollBar* bar = editor->pianoView()->horizontalScrollBar();
    // utick is the sequencer's position in playing time, tick the place in the score where the
    // play line belongs.
    const struct {
        const char* what;
        bool follow;
        int utick;
        int tick;
        bool scrolls;
    } cases[] = {
        { "the first pass", false, 1920 + 480, 1920 + 480, false },
        { "the repeat maps back", false, 2 * 1920 + 960, 1920 + 960, false },
        { "after the repeat", false, 3 * 1920, 2 * 1920, false },
        { "far on, followed", true, 20 * 1920, 19 * 1920, true },
        { "farther, not followed", false, 22 * 1920, 21 * 1920, false },
    };
    for (const auto& c : cases) {
        preferences.setPreference("application/playback/followSong", c.follow);
        sequencer.seekRT(c.utick);
        // Read before the heartbeat, so that any difference after it comes from that heartbeat.
        const int scrolled = bar->value();
        editor->heartBeat(&sequencer);
        EXPECT_EQ(editor->locator(0).tick(), unsigned(c.tick)) << c.what;
        EXPECT_EQ(bar->value() != scrolled, c.scrolls) << c.what;
        const int x = editor->pianoView()->tickToPixelX(c.tick);
        if (c.follow) {
            // Both pixel positions count from the start of the score, so the visible range runs
            // from the scroll value to that value plus the viewport's width.
            EXPECT_GE(x, bar->value()) << c.what << ": the play line is in view";
            EXPECT_LT(x, bar->value() + editor->pianoView()->viewport()->width()) << c.what;
        }
    }
    // an unchanged tick does nothing, even where following would scroll
    preferences.setPreference("application/playback/followSong", true);
    // The play line is now far out of view, with following on. Only the unchanged tick keeps the
    // heartbeat from scrolling there.
    bar->setValue(0);
    editor->heartBeat(&sequencer);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(editor->locator(0).tick(), unsigned(21 * 1920));
    // The sequencer lets go of the window while both still exist.
    sequencer.setScoreView(nullptr);
}

TEST_F(PianorollWindow, RulerDragsSetTheScorePosition)
{
    open();
    // 960 ticks are half of a 1920 tick whole note, hence the Fraction(1, 2) expected below.
    const Pos p(score->tempomap(), score->sigmap(), 960, TType::TICKS);
    // unbound, the locators are invalid: nothing moves
    editor->setStaff(nullptr);
    ASSERT_FALSE(editor->locator(0).valid());
    const Fraction current = score->pos(POS::CURRENT);
    // The position itself is valid, so it is the unbound locator that makes this call do nothing.
    editor->moveLocator(0, p);
    EXPECT_EQ(score->pos(POS::CURRENT), current);
    editor->setStaff(score->staff(0));
    ASSERT_TRUE(editor->locator(0).valid());
    editor->moveLocator(0, p);
    EXPECT_EQ(score->pos(POS::CURRENT), Fraction(1, 2));
    // The score's position changes at once; the window's locator is read after the event loop has
    // run.
    QApplication::processEvents();
    EXPECT_EQ(editor->locator(0).tick(), 960u) << "the window follows the score";
}


TEST_F(PianorollWindow, AttachedAudioShowsTheWaveView)
{
    // The 20 rests make the view wide enough to scroll to 300.
    open(20);
    EXPECT_FALSE(editor->waveAction()->isEnabled());
    auto audio = new Audio;
    // The bytes are no real recording: the test is about the action and the view, not about what
    // is drawn.
    audio->setData(QByteArray("some bytes of a recording"));
    score->setAudio(audio);
    // Binding a staff makes the window look again at whether the score has audio.
    editor->setStaff(score->staff(1));
    ASSERT_TRUE(editor->waveAction()->isEnabled());
    EXPECT_EQ(editor->waveView(), nullptr) << "made on first demand";
    QToolButton* wave = nullptr;
    for (QToolButton* b : toolBar("Toolbar Main")->findChildren<QToolButton*>()) {
        // The button is found through its action, as that does not depend on its place in the bar.
        if (b->defaultAction() == editor->waveAction()) {
            wave = b;
        }
    }
    ASSERT_NE(wave, nullptr);
    // Scrolled before the wave view exists, so the view has to take over the ruler's position when
    // it is made.
    editor->pianoView()->horizontalScrollBar()->setValue(300);
    QTest::mouseClick(wave, Qt::LeftButton);
    ASSERT_NE(editor->waveView(), nullptr);
    EXPECT_TRUE(editor->waveView()->isVisible());
    EXPECT_EQ(editor->waveView()->xpos(), editor->ruler()->xpos());
    editor->pianoView()->horizontalScrollBar()->setValue(150);
    EXPECT_EQ(editor->waveView()->xpos(), 150) << "scrolled with the ruler";
    EXPECT_EQ(editor->ruler()->xpos(), 150);
    // The second click hides the view and does not destroy it, so the pointer can still be asked.
    QTest::mouseClick(wave, Qt::LeftButton);
    EXPECT_FALSE(editor->waveView()->isVisible());
}


// The sequencer's note preview, recorded.
class PreviewSeq : public Seq
{
public:
    // The event is kept and not passed on to the base class, so the test needs no driver and makes
    // no sound.
    void sendEvent(const NPlayEvent& e) override { sent.push_back(e); }
    std::vector<NPlayEvent> sent;
};

TEST_F(PianorollWindow, AKeyPlaysOnTheMainInstrument)
{
    open();
    PreviewSeq preview;
    Seq* previous = seq;
    seq = &preview;
    PianoKeyboard* keys = editor->keyboard();
    const QPoint at(80, 100);
    // The expected pitch is taken from the keyboard itself, so the test does not depend on its
    // layout.
    const int pitch = keys->pitchAt(at.y());
    ASSERT_GE(pitch, 0);
    QTest::mousePress(keys, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(keys, Qt::LeftButton, Qt::NoModifier, at);
    // The recording is complete once the key is released, so the global sequencer can go back
    // before the checks.
    seq = previous;
    const Channel* first = score->staff(0)->part()->instrument(Fraction(-1, 1))->channel(0);
    std::vector<NPlayEvent> on;
    for (const NPlayEvent& e : preview.sent) {
        // The release may add events of its own, so only note-ons are counted: one press has to
        // give exactly one.
        if (e.type() == ME_NOTEON) {
            on.push_back(e);
        }
    }
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(int(on[0].channel()), first->channel());
    EXPECT_EQ(on[0].pitch(), pitch);
    EXPECT_EQ(on[0].velo(), 80);
}

}  // namespace tst_pianorolleditor

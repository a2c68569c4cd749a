// The drum roll in the real window: opened from the staff menu of a long
// percussion score, its diamonds selected with the mouse and deleted as one
// undo step that the page shows and Ctrl+Z in the main window takes back, a
// velocity typed for one note saved and reopened; its keys heard through
// the sequencer on a fake driver.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "instruments/channel.h"
#include "notes/chord.h"
#include "fakesequencer.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "model/measure.h"
#include "mousedrag.h"
#include "notes/note.h"
#include "model/part.h"
#include "pitch2string.h"
#include "pitchedit.h"
#include "pitchlabel.h"
#include "pianoroll/drumitem.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/drumview.h"
#include "pianoroll/piano.h"
#include "scoreview/popupmenu.h"
#include "scoreview/viewroad.h"
#include "edit/selection.h"
#include "seqdoubles.h"
#include "shortcut.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace tst_drumrollroad {

using namespace Cv;
using namespace CvTest;

class DrumrollRoad : public ViewRoad
{
protected:
    void SetUp() override
    {
        fake = std::make_unique<FakeSequencer>();
        ASSERT_TRUE(fake->initialized);
        ViewRoad::SetUp();
        getAction("undo")->setShortcut(QKeySequence::Undo);
        preferences.setPreference("application/playback/setLoopToSelectionOnPlay", false);
    }
    void TearDown() override
    {
        getAction("play")->setChecked(false);
        getAction("undo")->setShortcuts(QList<QKeySequence>());
        fake->sequencer->setMasterSynthesizer(nullptr);
        ViewRoad::TearDown();
        fake.reset();
        synti = nullptr;
    }
    static const MenuEntry* entry(const std::vector<MenuEntry>& menu, const QString& name)
    {
        for (const MenuEntry& e : menu) {
            if (e.name == name) {
                return &e;
            }
        }
        return nullptr;
    }
    DrumrollEditor* openEditor(int n)
    {
        const std::vector<MenuEntry> menu = staffMenu(n, "drumroll");
        const MenuEntry* e = entry(menu, "drumroll");
        EXPECT_TRUE(e && e->enabled && e->text == "Drum Roll Editor…");
        QApplication::processEvents();
        DrumrollEditor* editor = window->drumrollEditor();
        if (editor) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor, 10000));
        }
        return editor;
    }
    // The viewport point of a diamond's centre.
    static QPoint diamondAt(DrumView* dv, int tick, int pitch)
    {
        return dv->mapFromScene(QPointF(tick + 480, DrumView::pitch2y(pitch) + 3));
    }
    static int diamondsIn(DrumView* dv, int fromTick, int toTick)
    {
        int n = 0;
        for (DrumItem* item : dv->diamonds()) {
            const int tick = int(item->pos().x()) - 480;
            n += tick >= fromTick && tick < toTick;
        }
        return n;
    }
    static void typeInto(QSpinBox* box, int value)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Enter);
    }

    // A pointer move without buttons, as the window system delivers it.
    static void pointerTo(QWidget* w, const QPoint& at)
    {
        QApplication::processEvents();
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QApplication::processEvents();
    }

    std::unique_ptr<FakeSequencer> fake;
};

TEST_F(DrumrollRoad, SelectDeleteUndoAndVelocityOnTheRoad)
{
    // a pitched staff has the entry, disabled
    ASSERT_TRUE(open(LongScore(), "pitched.cvcx"));
    const std::vector<MenuEntry> pitched = staffMenu(3, QString());
    ASSERT_NE(entry(pitched, "drumroll"), nullptr);
    EXPECT_FALSE(entry(pitched, "drumroll")->enabled);
    EXPECT_EQ(window->drumrollEditor(), nullptr);

    LongScore spec;
    spec.drums = true;
    ASSERT_TRUE(open(spec));
    UndoStack* stack = score->undoStack();
    const QByteArray original = writtenScore(score);
    ASSERT_EQ(pitches(30), std::vector<int>({ 38, 36, 38, 36 }));

    DrumrollEditor* editor = openEditor(30);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->staff(), score->staff(0));
    EXPECT_EQ(editor->windowTitle(), "<long> Staff: 1");
    DrumView* dv = editor->view();
    const int m30 = measure(30)->tick().ticks();
    EXPECT_EQ(diamondsIn(dv, 0, 40 * 1920), 160);
    dv->ensureVisible(m30 + 960);
    QApplication::processEvents();
    QWidget* vp = dv->viewport();
    const int steps = stack->doneCount();

    // a rubber band from above beat 1's snare to below beat 3's
    QImage before = measurePixels(30);
    const QPoint from = diamondAt(dv, m30, 38) + QPoint(-10, -15);
    const QPoint to = diamondAt(dv, m30 + 960, 36) + QPoint(10, 15);
    ASSERT_TRUE(vp->rect().contains(from));
    ASSERT_TRUE(vp->rect().contains(to));
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    dragMouseTo(vp, (from + to) / 2);
    dragMouseTo(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
    ASSERT_EQ(dv->selectedItems().size(), 3);
    std::vector<Element*> selected(score->selection().elements().begin(), score->selection().elements().end());
    std::sort(selected.begin(), selected.end());
    std::vector<Element*> wanted = { note(30, 0), note(30, 1), note(30, 2) };
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(selected, wanted) << "the score view's selection is the three notes";
    EXPECT_NE(measurePixels(30), before) << "the page shows them selected";
    EXPECT_EQ(stack->doneCount(), steps) << "selecting is no undo step";
    EXPECT_EQ(editor->velocityField()->value(), 0);

    // Delete in the editor: one step, rests on the page, the view rebuilt without them
    before = measurePixels(30);
    QTest::keyClick(vp, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 1);
    EXPECT_EQ(pitches(30), std::vector<int>({ -1, -1, -1, 36 }));
    EXPECT_NE(measurePixels(30), before) << "the page shows the rests";
    EXPECT_EQ(diamondsIn(dv, m30, m30 + 1920), 1);
    EXPECT_EQ(diamondsIn(dv, 0, 40 * 1920), 157);

    // Ctrl+Z in the main window brings them back
    window->activateWindow();
    activate();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(pitches(30), std::vector<int>({ 38, 36, 38, 36 }));
    EXPECT_EQ(stack->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), original);

    // one diamond clicked: its type made "User" with the keys, 90 typed
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, 10000));
    dv->ensureVisible(m30 + 960);
    QApplication::processEvents();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, diamondAt(dv, m30 + 480, 36));
    QApplication::processEvents();
    ASSERT_EQ(dv->selectedItems().size(), 1);
    ASSERT_EQ(dv->selectedItems()[0]->note(), note(30, 1)) << "the rebuilt view shows the note brought back";
    EXPECT_EQ(stack->doneCount(), steps);
    QComboBox* type = editor->veloTypeBox();
    ASSERT_EQ(type->currentText(), "Offset");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(stack->doneCount(), steps + 1);
    EXPECT_EQ(note(30, 1)->veloType(), Note::ValueType::USER_VAL);
    typeInto(editor->velocityField(), 90);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 2) << "the typed velocity is one step";
    EXPECT_EQ(note(30, 1)->veloOffset(), 90);

    // another note shown, then this one again: nothing recorded
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, diamondAt(dv, m30, 38));
    QApplication::processEvents();
    ASSERT_EQ(dv->selectedItems().size(), 1);
    EXPECT_EQ(editor->velocityField()->text(), "0%");
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, diamondAt(dv, m30 + 480, 36));
    QApplication::processEvents();
    EXPECT_EQ(editor->velocityField()->value(), 90);
    EXPECT_EQ(stack->doneCount(), steps + 2) << "showing a note records nothing";

    // a note clicked in the score view is selected in the drum roll, alone
    window->activateWindow();
    activate();
    Note* clicked = note(31, 2);
    view->adjustCanvasPosition(clicked, false);
    QApplication::processEvents();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      view->toPhysical(clicked->canvasBoundingRect().center()).toPoint());
    QApplication::processEvents();
    ASSERT_TRUE(clicked->selected());
    ASSERT_EQ(dv->selectedItems().size(), 1);
    EXPECT_EQ(dv->selectedItems()[0]->note(), clicked);
    EXPECT_EQ(editor->pitchField()->value(), 38);
    EXPECT_EQ(score->selection().elements().size(), 1) << "nothing fed back";
    EXPECT_EQ(stack->doneCount(), steps + 2);

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    Chord* c = chord(30, 1, 0, reopened);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->upNote()->veloType(), Note::ValueType::USER_VAL);
    EXPECT_EQ(c->upNote()->veloOffset(), 90);
    EXPECT_EQ(chord(30, 0, 0, reopened)->upNote()->veloType(), Note::ValueType::OFFSET_VAL);
}

// Measures 1 to 4 emptied: the editor opens on measure 5's first notes and
// names the rows under the pointer as the drum set does.
TEST_F(DrumrollRoad, OpensOnTheFirstNotesAndNamesRowsByTheDrumSet)
{
    LongScore spec;
    spec.drums = true;
    ASSERT_TRUE(open(spec));
    selectRange(1, 4, 0, 0);
    score->startCmd();
    score->cmdDeleteSelection();
    score->endCmd();
    score->deselectAll();
    ASSERT_EQ(pitches(4), std::vector<int>({ -1 })) << "a measure rest";
    ASSERT_EQ(pitches(5), std::vector<int>({ 38, 36, 38, 36 }));

    DrumrollEditor* editor = openEditor(1);
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    DrumView* dv = editor->view();
    QWidget* vp = dv->viewport();
    ASSERT_TRUE(dv->selectedItems().isEmpty());
    ASSERT_EQ(dv->diamonds().size(), 36 * 4);
    const int m5 = measure(5)->tick().ticks();
    ASSERT_EQ(m5, 4 * 1920);
    // the first note near the left edge, beat 2's bass drum beside it
    for (const auto& shown : { std::make_pair(m5, 38), std::make_pair(m5 + 480, 36) }) {
        const QPoint p = diamondAt(dv, shown.first, shown.second);
        EXPECT_TRUE(vp->rect().contains(p)) << shown.first << " " << shown.second << " at " << p.x() << "," << p.y()
                                            << " in " << vp->width() << "x" << vp->height();
    }
    const QPoint first = diamondAt(dv, m5, 38);
    EXPECT_LT(first.x(), vp->width() / 4) << "the first note is at the left";
    EXPECT_GE(first.x(), 0);
    EXPECT_LT(dv->mapToScene(QPoint(0, 0)).x(), m5 + 480) << "nothing of the notes is cut off";

    // the label beside "Cursor:" names the row under the pointer
    Rir::PitchLabel* label = editor->pitchLabel();
    const struct {
        int pitch;
        QString name;
    } rows[] = {
        { 35, "Acoustic Bass Drum" },
        { 36, "Bass Drum 1" },
        { 38, "Acoustic Snare" },
        { 20, Rir::pitch2string(20) },  // no drum there
    };
    int x = vp->width() / 2;
    for (const auto& row : rows) {
        const int y = DrumView::pitch2y(row.pitch) + 3;
        dv->centerOn(dv->mapToScene(QPoint(x, 0)).x(), y);
        QApplication::processEvents();
        // a pointer that moves: another x each time
        x += 10;
        const QPoint at(x, dv->mapFromScene(QPointF(0.0, y)).y());
        ASSERT_TRUE(vp->rect().contains(at));
        pointerTo(vp, at);
        EXPECT_EQ(label->text(), row.name) << row.pitch;
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(row.name))
            << "the name fits: " << row.pitch;
    }
    // and the key under the pointer on the keyboard
    Piano* keys = editor->piano();
    int y = 0;
    while (y < keys->height() && keys->pitchAt(y) != 38) {
        ++y;
    }
    ASSERT_LT(y, keys->height());
    pointerTo(keys, QPoint(30, y + 2));
    EXPECT_EQ(label->text(), "Acoustic Snare");
}

TEST_F(DrumrollRoad, ClosingTheScoreTakesItOutOfTheEditor)
{
    LongScore spec;
    spec.drums = true;
    ASSERT_TRUE(open(spec));
    window->editInDrumroll(score->staff(0));
    DrumrollEditor* editor = window->drumrollEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->view()->diamonds().size(), 160);
    editor->view()->diamonds()[5]->setSelected(true);
    Cv::scriptTestMode = true;
    window->removeTab(0);
    Cv::scriptTestMode = false;
    score = nullptr;
    EXPECT_EQ(editor->staff(), nullptr);
    EXPECT_EQ(editor->staffScore(), nullptr);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_TRUE(editor->view()->diamonds().isEmpty());
    EXPECT_FALSE(editor->velocityField()->isEnabled());
    // painted and selected in after the score has gone
    EXPECT_FALSE(editor->view()->grab().isNull());
    editor->changeSelection(SelState::NONE);
    QApplication::processEvents();
}

// A synthesizer that sounds what it is given, in the window's sequencer.
TEST_F(DrumrollRoad, KeysSoundAndAReleaseSilencesEveryPreview)
{
    auto synth = new MasterSynthesizer();
    auto sine = new SineSynth("Fluid");
    synth->registerSynthesizer(sine);
    synth->setSampleRate(44100.0f);
    synti = synth;
    fake->sequencer->setMasterSynthesizer(synth);

    LongScore spec;
    spec.drums = true;
    ASSERT_TRUE(open(spec));
    fake->sequencer->initInstruments();
    DrumrollEditor* editor = openEditor(2);
    ASSERT_NE(editor, nullptr);
    Piano* keys = editor->piano();
    const int channel = score->staff(0)->part()->instrument(Fraction(-1, 1))->channel(0)->channel();
    // the key of pitch 38 in the keyboard's middle
    editor->view()->centerOn(QPointF(1000, DrumView::pitch2y(38)));
    QApplication::processEvents();
    int y = 0;
    while (y < keys->height() && keys->pitchAt(y) != 38) {
        ++y;
    }
    ASSERT_LT(y, keys->height());
    const QPoint at(30, y + 2);
    ASSERT_EQ(keys->pitchAt(at.y()), 38);

    QTest::mousePress(keys, Qt::LeftButton, Qt::NoModifier, at);
    fake->heartbeat(512);
    EXPECT_TRUE(sine->sounding(channel, 38)) << "the key sounds on the staff's channel";
    // another preview sounding beside it
    fake->sequencer->startNote(channel, 42, 80, 0.0);
    fake->heartbeat(512);
    ASSERT_TRUE(sine->sounding(channel, 42));
    QTest::mouseRelease(keys, Qt::LeftButton, Qt::NoModifier, at);
    fake->heartbeat(512);
    EXPECT_FALSE(sine->sounding(channel, 38));
    EXPECT_FALSE(sine->sounding(channel, 42)) << "the release silences every preview";

    // a press above the layout's top starts nothing
    editor->view()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    ASSERT_EQ(keys->pitchAt(1), -1);
    const int strikes = sine->strikes();
    QTest::mousePress(keys, Qt::LeftButton, Qt::NoModifier, QPoint(30, 1));
    fake->heartbeat(512);
    EXPECT_EQ(sine->strikes(), strikes);
    QTest::mouseRelease(keys, Qt::LeftButton, Qt::NoModifier, QPoint(30, 1));

    // the play goes on, the drum roll's line goes along
    getAction("play")->trigger();
    ASSERT_EQ(fake->driver->transport, TransportState::Playing);
    fake->heartbeat(1024);
    const unsigned line = editor->locator(0).tick();
    const int played = fake->sequencer->getCurTick();
    for (int i = 0; i < 3; ++i) {
        fake->heartbeat(44100);
    }
    EXPECT_GT(fake->sequencer->getCurTick(), played + 1920);
    EXPECT_GT(editor->locator(0).tick(), line) << "the drum roll follows playback";
    getAction("play")->trigger();
    fake->heartbeat(1024);
}

// "play" in the main window moves the editor's play line as the score
// plays, and with the song followed the view scrolls along.
TEST_F(DrumrollRoad, PlayLineFollowsPlayback)
{
    LongScore spec;
    spec.drums = true;
    ASSERT_TRUE(open(spec));
    DrumrollEditor* editor = openEditor(1);
    ASSERT_NE(editor, nullptr);
    DrumView* dv = editor->view();
    QGraphicsLineItem* line = dv->locatorLine(0);
    ASSERT_NE(line, nullptr);
    QScrollBar* bar = dv->horizontalScrollBar();
    bar->setValue(0);
    preferences.setPreference("application/playback/followSong", true);

    getAction("play")->trigger();
    ASSERT_EQ(fake->driver->transport, TransportState::Playing);
    fake->heartbeat(44100);
    unsigned tick = editor->locator(0).tick();
    double x = line->x();
    for (int i = 0; i < 3; ++i) {
        fake->heartbeat(44100);
        EXPECT_GT(editor->locator(0).tick(), tick) << "heartbeat " << i;
        EXPECT_GT(line->x(), x) << "the line moves with the tick";
        tick = editor->locator(0).tick();
        x = line->x();
    }
    // a long way on, the view has scrolled to show the play line
    for (int i = 0; i < 30; ++i) {
        fake->heartbeat(44100);
    }
    const int lineX = dv->mapFromScene(QPointF(line->x(), 0.0)).x();
    EXPECT_GT(bar->value(), 0) << "the view followed";
    EXPECT_GE(lineX, 0);
    EXPECT_LT(lineX, dv->viewport()->width());
    getAction("play")->trigger();
    fake->heartbeat(1024);
}

}  // namespace tst_drumrollroad

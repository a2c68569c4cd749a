// The drum-roll editor window: its tool bars and fields, the binding to a
// staff, the score's selection mirrored both ways, the velocity edits of a
// single note, deletion and the key previews. Fields show values with their
// signals blocked, so showing a selection never records an edit.

#include "drumroll.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "appglobals.h"
#include "core/canzo.h"
#include "drumitem.h"
#include "instruments/drumset.h"
#include "drumview.h"
#include "model/masterscore.h"
#include "instruments/instrument.h"
#include "notes/note.h"
#include "notepreview.h"
#include "piano.h"
#include "pianokeyboard.h"
#include "pianolevelsfilter.h"
#include "pitchedit.h"
#include "pitchlabel.h"
#include "poslabel.h"
#include "prefs/preferences.h"
#include "playback/repeatlist.h"
#include "ruler.h"
#include "seq.h"
#include "edit/selection.h"
#include "seq.h"
#include "shortcut.h"
#include "model/part.h"
#include "model/staff.h"
#include "undo/notecommands.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// Looks the text up in the "QMainWindow" context, where tr() would use this class's own.
QString windowText(const char* text)
{
    return QCoreApplication::translate("QMainWindow", text);
}

// A value shown without its change signal reaching the handlers.
template <typename Field>
void showValue(Field* field, int value)
{
    // The former state is restored, not simply false, so a call made while the field is already
    // blocked does not unblock it early.
    const bool blocked = field->blockSignals(true);
    field->setValue(value);
    field->blockSignals(blocked);
}

void showIndex(QComboBox* box, int index)
{
    const bool blocked = box->blockSignals(true);
    box->setCurrentIndex(index);
    box->blockSignals(blocked);
}

}  // namespace

// The tool bars are made first, because the layout and the connections below use _toolbar2,
// _posLabel, _veloType and _velocity. The window stays disabled until setStaff binds it to a
// staff.
DrumrollEditor::DrumrollEditor(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("Drumroll");
    setWindowTitle("Cantovia");
    addToolBars();

    _ruler = new Ruler;
    _ruler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _ruler->setFixedHeight(28);
    // The ruler must start with the scale given to the view below, or its marks would not line up
    // with the notes until the first magChanged.
    _ruler->setMag(0.1, 1.0);
    _piano = new Piano;
    _piano->setFixedWidth(40);
    _piano->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    _view = new DrumView;
    _view->scale(0.1, 1.0);

    auto central = new QWidget;
    auto grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(_toolbar2, 1, 0, 1, 2);
    grid->addWidget(_ruler, 2, 1);
    grid->addWidget(_piano, 3, 0);
    grid->addWidget(_view, 3, 1);
    setCentralWidget(central);

    // The piano and the ruler lie beside the view, not inside its scroll area, so they have to be
    // told of every scroll and zoom.
    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, _piano, &Piano::setYpos);
    connect(_view->horizontalScrollBar(), &QScrollBar::valueChanged, _ruler, &Ruler::setXpos);
    connect(_view, &DrumView::xposChanged, _ruler, &Ruler::setXpos);
    connect(_view, &DrumView::magChanged, _ruler, &Ruler::setMag);
    connect(_view, &DrumView::magChanged, _piano, &Piano::setMag);
    connect(_view, &DrumView::pitchChanged, this, &DrumrollEditor::showPointerPitch);
    connect(_view, &DrumView::pitchChanged, _piano, &Piano::setPitch);
    connect(_piano, &Piano::pitchChanged, this, &DrumrollEditor::showPointerPitch);
    connect(_view, &DrumView::posChanged, _posLabel, &Rir::PosLabel::setValue);
    connect(_view, &DrumView::posChanged, _ruler, &Ruler::setPos);
    connect(_ruler, &Ruler::posChanged, _posLabel, &Rir::PosLabel::setValue);
    connect(_ruler, &Ruler::locatorMoved, this, &DrumrollEditor::locatorMoved);
    // activated is emitted for the user's own choice only, while the spin box's valueChanged also
    // follows a setValue from code. That is why values are shown with signals blocked.
    connect(_veloType, QOverload<int>::of(&QComboBox::activated), this, &DrumrollEditor::veloTypeChanged);
    connect(_velocity, QOverload<int>::of(&QSpinBox::valueChanged), this, &DrumrollEditor::velocityChanged);
    connect(_view->scene(), &QGraphicsScene::selectionChanged, this, &DrumrollEditor::selectionChanged);
    connect(_piano, &Piano::keyPressed, this, &DrumrollEditor::keyPressed);
    connect(_piano, &Piano::keyReleased, this, &DrumrollEditor::keyReleased);

    auto deleteGroup = new QActionGroup(this);
    _deleteAction = new QAction(tr("Delete"), deleteGroup);
    _deleteAction->setData("delete");
    _deleteAction->setShortcut(Qt::Key_Delete);
    // The action is on no tool bar; adding it to the window is what makes the Delete key work
    // here.
    addActions(deleteGroup->actions());
    connect(deleteGroup, &QActionGroup::triggered, this, &DrumrollEditor::cmd);

    // getAction may find nothing, so each shared action is checked before it is connected.
    if (QAction* loop = getAction("loop")) {
        connect(loop, &QAction::toggled, this, &DrumrollEditor::loopToggled);
    }
    // after the window's own handling of the command, which moves the position
    if (QAction* rewind = getAction("rewind")) {
        connect(rewind, &QAction::triggered, this, &DrumrollEditor::rewound);
    }

    readSettings();
    updateSelection();
    setEnabled(false);
}

DrumrollEditor::~DrumrollEditor()
{
    // the scene's last selection change comes while the view goes
    disconnect(_view->scene(), nullptr, this, nullptr);
}

void DrumrollEditor::addToolBars()
{
    // Returns the action it added, or null if there is none by that name, so that the caller can
    // set it up further.
    auto addGlobal = [](QToolBar* bar, const char* name) {
        QAction* a = getAction(name);
        if (a) {
            bar->addAction(a);
        }
        return a;
    };
    QToolBar* tb = addToolBar(tr("Toolbar 1"));
    tb->setObjectName("Toolbar 1");
    // In a right-to-left layout the bar fills from the right, so adding redo first keeps undo on
    // its left.
    if (layoutDirection() == Qt::RightToLeft) {
        addGlobal(tb, "redo");
        addGlobal(tb, "undo");
    } else {
        addGlobal(tb, "undo");
        addGlobal(tb, "redo");
    }
    tb->addSeparator();
    addGlobal(tb, "midi-on");
    if (QAction* follow = addGlobal(tb, "follow")) {
        follow->setCheckable(true);
        follow->setChecked(preferences.getBool("application/playback/followSong"));
    }
    tb->addSeparator();
    addGlobal(tb, "rewind");
    addGlobal(tb, "play");
    tb->addSeparator();

    tb = new QToolBar(tr("Toolbar 2"));
    tb->setObjectName("Toolbar 2");
    for (int voice = 0; voice < 4; ++voice) {
        auto b = new QToolButton(tb);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Voices count from 0 but the action names from 1: voice 0 gets "voice-1".
        if (QAction* a = getAction(qPrintable(QString("voice-%1").arg(voice + 1)))) {
            b->setDefaultAction(a);
        }
        QPalette p = b->palette();
        p.setColor(QPalette::Base, Canzo::selectColor[voice]);
        b->setPalette(p);
        tb->addWidget(b);
    }
    tb->addSeparator();
    tb->addWidget(new QLabel(windowText("Cursor:")));
    _posLabel = new Rir::PosLabel;
    tb->addWidget(_posLabel);
    _pitchLabel = new Rir::PitchLabel;
    tb->addWidget(_pitchLabel);
    tb->addSeparator();
    tb->addWidget(new QLabel(windowText("Velocity:")));
    _veloType = new QComboBox;
    // The item data are the numbers veloTypeChanged casts to Note::ValueType. The list positions
    // matter as well: updateVelocity selects index 0 for an offset and 1 otherwise.
    _veloType->addItem(windowText("Offset"), 0);
    _veloType->addItem(windowText("User"), 1);
    tb->addWidget(_veloType);
    _velocity = new QSpinBox;
    _velocity->setRange(-1, 127);
    _velocity->setSpecialValueText("--");
    _velocity->setReadOnly(true);
    // a typed value reaches the note once, when confirmed
    _velocity->setKeyboardTracking(false);
    tb->addWidget(_velocity);
    tb->addWidget(new QLabel(windowText("Pitch:")));
    _pitch = new Rir::PitchEdit;
    _pitch->setReadOnly(true);
    tb->addWidget(_pitch);
    // This bar is not handed to the main window's tool bar areas; the constructor lays it out in
    // the central grid above the ruler.
    _toolbar2 = tb;
}

void DrumrollEditor::readSettings()
{
    // This size stands when no geometry is restored.
    resize(800, 400);
    WindowGeometry::restore(this);
}

void DrumrollEditor::writeSettings()
{
    WindowGeometry::save(this);
}

// Binds the window to a staff, or to none when given null. The locators are prepared before the
// view and the ruler receive them, and the fields are refreshed once the new diamonds exist.
void DrumrollEditor::setStaff(Staff* st)
{
    // Without this the former score would go on moving the locators here, and binding to another
    // staff of the same score would deliver each posChanged twice.
    if (_score) {
        disconnect(_score, nullptr, this, nullptr);
    }
    _staff = st;
    _score = st ? st->score() : nullptr;
    if (_score) {
        // staves are counted from 1, as everywhere the user reads them
        setWindowTitle(windowText("<%1> Staff: %2")
                           .arg(_score->masterScore()->fileInfo().completeBaseName())
                           .arg(st->idx() + 1));
        // the score's play position; its loop only while the loop is on
        for (int i = 0; i < 3; ++i) {
            placeLocator(i);
        }
        connect(_score, &Score::posChanged, this, &DrumrollEditor::posChanged);
        _posLabel->setContext(_score->tempomap(), _score->sigmap());
        // room for the longest drum name
        int width = 0;
        if (const Drumset* ds = drumset()) {
            const QFontMetrics fm(_pitchLabel->font());
            for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
                if (ds->isValid(pitch)) {
                    width = std::max(width, fm.horizontalAdvance(PianoKeyboard::drumName(ds, pitch)));
                }
            }
        }
        // Without a drum set the width is 0, which takes back the minimum set for an earlier
        // staff.
        _pitchLabel->setMinimumWidth(width ? width + 4 * _pitchLabel->frameWidth() : 0);
    } else {
        setWindowTitle("Cantovia");
        for (Pos& l : _locators) {
            l = Pos();
        }
    }
    // the keyboard widens for the names first: the view shows the notes in the room left
    _piano->setStaff(_staff);
    if (QLayout* grid = centralWidget()->layout()) {
        // The layout is carried out now instead of at the next event, so the view already has its
        // new width when it receives the staff.
        grid->activate();
    }
    _view->setStaff(_staff, _locators);
    _ruler->setScore(_score, _locators);
    showPlayedNames();
    updateSelection();
    setEnabled(_staff != nullptr);
}

// Gives locator i the score's maps and, where it is to be shown, its tick. Locator 0 is the play
// position and always gets one; 1 and 2 belong to the loop and are left without a tick while the
// loop is off.
void DrumrollEditor::placeLocator(int i)
{
    Pos& l = _locators[i];
    l = Pos(_score->tempomap(), _score->sigmap());
    const QAction* loop = getAction("loop");
    if (i == 0 || (loop && loop->isChecked())) {
        // The clamp has to come before the conversion to unsigned, where a tick of -1 would turn
        // into a huge number.
        l.setTick(unsigned(std::max(0, _score->masterScore()->pos(POS(i)).ticks())));
    }
}

// toggled is emitted after the action's state has changed, so placeLocator already sees the new
// one: turned on, locators 1 and 2 take the master score's positions; turned off, they lose
// theirs.
void DrumrollEditor::loopToggled()
{
    if (!_score) {
        return;
    }
    for (int i = 1; i < 3; ++i) {
        placeLocator(i);
        _view->moveLocator(i);
    }
    _ruler->update();
}

void DrumrollEditor::showPlayedNames()
{
    QList<int> pitches;
    for (const DrumItem* d : _view->diamonds()) {
        // A pitch is listed once for each of its diamonds, repeats included.
        pitches.append(d->note()->pitch());
    }
    _piano->setPlayedPitches(pitches);
}

const Drumset* DrumrollEditor::drumset() const
{
    return PianoKeyboard::staffDrumset(_staff);
}

void DrumrollEditor::showPointerPitch(int pitch)
{
    // The label gets the plain pitch first; a drum name replaces the text only where the staff's
    // drum set has a valid entry for that pitch.
    _pitchLabel->setPitch(pitch);
    const Drumset* ds = drumset();
    if (ds && ds->isValid(pitch)) {
        _pitchLabel->setText(PianoKeyboard::drumName(ds, pitch));
    }
}

// Makes the diamonds anew from the staff and then brings the names and fields up to date. A
// DrumItem pointer fetched before this call must not be used after it.
void DrumrollEditor::rebuildView()
{
    if (_staff && _staff->idx() == -1) {
        // the staff left its score
        setStaff(nullptr);
        return;
    }
    // The scroll position is read before the view is filled again and put back afterwards, so an
    // edit does not make the picture jump.
    const int x = _view->horizontalScrollBar()->value();
    const int y = _view->verticalScrollBar()->value();
    _view->setStaff(_staff, _locators);
    _view->horizontalScrollBar()->setValue(x);
    _view->verticalScrollBar()->setValue(y);
    showPlayedNames();
    updateSelection();
}

// Fits the fields to the number of selected diamonds. One shows its note's values, and none shows
// zeros in disabled fields. With several the pitch field switches to delta mode and starts at 0,
// since the notes need not share a pitch.
void DrumrollEditor::updateSelection()
{
    const QList<DrumItem*> items = _view->selectedItems();
    if (items.size() == 1) {
        Note* note = items[0]->note();
        _pitch->setEnabled(true);
        _pitch->setDeltaMode(false);
        showValue(_pitch, note->pitch());
        _veloType->setEnabled(true);
        _velocity->setEnabled(true);
        updateVelocity(note);
    } else if (items.isEmpty()) {
        showValue(_velocity, 0);
        _velocity->setEnabled(false);
        _pitch->setDeltaMode(false);
        showValue(_pitch, 0);
        _pitch->setEnabled(false);
        _veloType->setEnabled(false);
        showIndex(_veloType, 0);
    } else {
        _velocity->setEnabled(true);
        showValue(_velocity, 0);
        _velocity->setReadOnly(false);
        _pitch->setEnabled(true);
        _pitch->setDeltaMode(true);
        showValue(_pitch, 0);
        _veloType->setEnabled(true);
        showIndex(_veloType, 0);
    }
}

// Shows the note's velocity in the form its type asks for: an offset as a percentage from -200 to
// 200, a user value as a plain number from 0 to 127.
void DrumrollEditor::updateVelocity(Note* note)
{
    const bool offset = note->veloType() == Note::ValueType::OFFSET_VAL;
    showIndex(_veloType, offset ? 0 : 1);
    // The block covers the range as well, because setRange changes the value, and would report it,
    // when the old one falls outside the new limits.
    const bool blocked = _velocity->blockSignals(true);
    _velocity->setReadOnly(false);
    _velocity->setSuffix(offset ? "%" : "");
    if (offset) {
        _velocity->setRange(-200, 200);
    } else {
        _velocity->setRange(0, 127);
    }
    // The value must follow the range, as a spin box clamps to its limits: an offset of -50 set
    // under the user range would become 0.
    _velocity->setValue(note->veloOffset());
    _velocity->blockSignals(blocked);
}

void DrumrollEditor::velocityChanged(int value)
{
    const QList<DrumItem*> items = _view->selectedItems();
    if (items.size() != 1 || !_score) {
        return;
    }
    Note* note = items[0]->note();
    // Confirming the value the note already has adds no step to the undo history.
    if (note->veloOffset() == value) {
        return;
    }
    // The change goes through the undo stack, between startCmd and endCmd, so that it can be taken
    // back as one command.
    _score->startCmd();
    _score->undo(new ChangeVelocity(note, note->veloType(), value));
    _score->endCmd();
}

void DrumrollEditor::veloTypeChanged(int index)
{
    const QList<DrumItem*> items = _view->selectedItems();
    const int type = _veloType->itemData(index).toInt();
    if (items.size() != 1 || !_score || type < 0 || type > 1) {
        return;
    }
    Note* note = items[0]->note();
    if (int(note->veloType()) == type) {
        return;
    }
    _score->startCmd();
    // The number is converted together with the type, since 50 as a percentage offset and 50 as a
    // user velocity mean different things.
    _score->undo(new ChangeVelocity(note, Note::ValueType(type), PianoLevelsFilter::convertedVelocity(_staff, note, type)));
    _score->endCmd();
    // The fields still have the old type's range and suffix until this call.
    updateVelocity(note);
}

// Passes the view's selection on to the score. While _mirroring is set, changeSelection returns at
// once; otherwise a report coming back from the score would rebuild the view and replace the very
// diamonds whose selection is being read.
void DrumrollEditor::selectionChanged()
{
    updateSelection();
    if (!_score) {
        return;
    }
    _mirroring = true;
    const QList<DrumItem*> items = _view->selectedItems();
    if (items.size() == 1) {
        _score->select(items[0]->note(), SelectType::SINGLE, 0);
    } else {
        _score->select(nullptr, SelectType::SINGLE, 0);
        for (DrumItem* item : items) {
            _score->select(item->note(), SelectType::ADD, 0);
        }
    }
    _score->setUpdateAll();
    _score->update();
    _mirroring = false;
}

// The reported state is not looked at: a change from outside leads to a full rebuild, whatever its
// kind.
void DrumrollEditor::changeSelection(SelState)
{
    // the notes may have changed too: the diamonds are made anew, each
    // selected as its note
    if (_mirroring || !_staff) {
        return;
    }
    rebuildView();
}

// Tells the window's own actions apart by their data string, not by their translated text.
void DrumrollEditor::cmd(QAction* a)
{
    if (!_score) {
        return;
    }
    _score->startCmd();
    if (a->data().toString() == "delete") {
        for (DrumItem* item : _view->selectedItems()) {
            _score->deleteItem(item->note());
        }
    }
    _score->endCmd();
    // Diamonds of deleted notes would otherwise stay in the view and keep pointing at those notes.
    rebuildView();
}

void DrumrollEditor::keyPressed(int pitch)
{
    startNotePreview(_staff, pitch);
}

void DrumrollEditor::keyReleased(int)
{
    // The released pitch plays no part, as the stop call does not take one.
    stopNotePreviews();
}

// Takes playback to the locator's tick and has the view move its line. Numbers outside 0 to 2, and
// locators without a tick or without maps, are ignored.
void DrumrollEditor::moveLocator(int i)
{
    if (i < 0 || i > 2) {
        return;
    }
    const Pos& l = _locators[i];
    if (!l.valid() || !l.tempoMap() || !l.timeSigMap()) {
        return;
    }
    if (seq) {
        seq->seek(int(l.tick()));
    }
    _view->moveLocator(i);
}

// Sends the position chosen in the ruler to the master score and leaves _locators as it is; the
// tick is stored there when the score emits posChanged.
void DrumrollEditor::locatorMoved(int i, const Pos& pos)
{
    if (i < 0 || i > 2 || !_score) {
        return;
    }
    // a loop locator not shown still moves: the loop is there once turned on
    const Pos& l = _locators[i];
    // A locator without maps has not been given a score's position by placeLocator, so there is
    // nothing to move.
    if (!l.tempoMap() || !l.timeSigMap()) {
        return;
    }
    _score->masterScore()->setPos(POS(i), Fraction::fromTicks(int(pos.tick())).reduced());
}

// Moves the play position along during playback. The sequencer's tick counts repeats as played, so
// it is mapped back to the written score: if the first 1920 ticks are repeated, tick 2400 falls on
// 480.
void DrumrollEditor::heartBeat(Seq* seq)
{
    int tick = seq->getCurTick();
    if (_score) {
        if (MasterScore* ms = _score->masterScore()) {
            tick = ms->repeatList()->utick2tick(tick);
        }
    }
    // Leaving when the tick has not changed also keeps a resting position from scrolling the view
    // back while the user looks elsewhere.
    if (tick < 0 || (_locators[0].valid() && unsigned(tick) == _locators[0].tick())) {
        return;
    }
    posChanged(POS::CURRENT, unsigned(tick));
    if (preferences.getBool("application/playback/followSong")) {
        _view->ensureVisible(tick);
    }
}

// Needed beside posChanged and heartBeat, since neither scrolls the view when the tick stays the
// same.
void DrumrollEditor::rewound()
{
    // the play position went back, also where it was already: its line shows
    if (_score && _locators[0].valid()) {
        _view->ensureVisible(int(_locators[0].tick()));
    }
}

// Takes in a new position from the score's signal or from heartBeat.
void DrumrollEditor::posChanged(POS pos, unsigned tick)
{
    Pos& l = _locators[int(pos)];
    // Both sources may report the same move; the second report ends here without another repaint.
    if (l.valid() && l.tick() == tick) {
        return;
    }
    if (pos != POS::CURRENT && !l.valid()) {
        // the loop is off
        return;
    }
    // The tick is stored before the view is called, because moveLocator is told the locator's
    // number only, not its new place.
    l.setTick(tick);
    _view->moveLocator(int(pos));
    _ruler->update();
}

}  // namespace Cv

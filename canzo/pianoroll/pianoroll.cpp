// The piano-roll editor window: its tool bars, fields and parts, the
// binding to a staff and its score, the deferred refresh after commands and
// the scrolling the parts share. The selection, the field handlers and the
// following of playback are in pianorolledits.cpp.

#include "pianoroll.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "model/masterscore.h"
#include "notetweakerdialog.h"
#include "model/part.h"
#include "pianokeyboard.h"
#include "pianolevels.h"
#include "pianolevelschooser.h"
#include "pianoruler.h"
#include "pianoview.h"
#include "pitchedit.h"
#include "pitchlabel.h"
#include "model/position.h"
#include "poslabel.h"
#include "prefs/preferences.h"
#include "model/segment.h"
#include "shortcut.h"
#include "model/staff.h"
#include "waveview.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// Builds the window in a fixed order, then keeps its parts on one staff, one set of locators and
// one horizontal origin. setStaff is the way in for a staff or for null: it moves the viewer
// registration between scores, fills the locators and hands both to every part that draws or edits
// notes. Score changes arrive through updateAll, which queues a single doUpdate for the event
// loop. Scrolling from any source ends in setXpos, which aligns the ruler and lanes with the piano
// view. The view and the ruler must exist before setXpos or setStaff runs, since both use them
// without a check.
struct ToolButtonSpec {
    int value;
    const char* icon;
    const char* text;
};

// An exclusive group of checkable buttons on the tool bar, the button of
// the first value checked when asked.
QButtonGroup* addButtonGroup(QToolBar* bar, const ToolButtonSpec* specs, int count, int checkedValue)
{
    auto group = new QButtonGroup(bar);
    group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        auto button = new QToolButton(bar);
        button->setCheckable(true);
        // An icon absent from the resources is skipped; the button then shows its text, if the
        // spec gives one.
        const QString icon = QString(":/data/icons/") + specs[i].icon;
        if (QFile::exists(icon)) {
            button->setIcon(QIcon(icon));
        }
        if (specs[i].text) {
            // The context must equal the one in the QT_TRANSLATE_NOOP entries of the tables, or
            // the lookup falls back to the untranslated text.
            const QString text = QCoreApplication::translate("PianorollEditor", specs[i].text);
            button->setToolTip(text);
            button->setText(text);
        }
        // A checkedValue that no spec has leaves the whole group unchecked. This check happens
        // before callers connect, and idClicked reports only clicks, so the initial choice is not
        // announced to any handler.
        button->setChecked(specs[i].value == checkedValue);
        bar->addWidget(button);
        group->addButton(button, specs[i].value);
    }
    return group;
}

// The global action on the tool bar, when the table has it.
QAction* addGlobal(QToolBar* bar, const char* name)
{
    QAction* a = getAction(name);
    if (a) {
        bar->addAction(a);
    }
    return a;
}

}  // namespace

PianorollEditor::PianorollEditor(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("Pianoroll");
    setWindowTitle("Cantovia");

    QActionGroup* zoom = Shortcut::getActionGroupForWidget(CvWidget::PIANO_ROLL);
    // The group now belongs to the window and goes away with it. Its actions are also added to the
    // window, so their shortcuts work while it has the focus.
    zoom->setParent(this);
    addActions(zoom->actions());
    connect(zoom, &QActionGroup::triggered, this, &PianorollEditor::handleAction);

    // The order of these steps matters: buildCentralArea connects the tweaker dialog and the
    // fields made by addToolBars, and addClipboardActions connects to the piano view that
    // buildCentralArea makes.
    _noteTweaker = new NoteTweakerDialog(this);
    addToolBars();
    buildCentralArea();
    addClipboardActions();
    readSettings();
    setXpos(0);
    // With null, setStaff does not return early, so this call sets the title, the part label and
    // the empty state of the parts although _staff is null already.
    setStaff(nullptr);
    setEnabled(false);
}

// The score keeps a list of its viewers, so the window must take itself off before it is gone. The
// forwarded actions are global and outlive the window, hence their connections are cut here too.
PianorollEditor::~PianorollEditor()
{
    if (_staffScore) {
        _staffScore->removeViewer(this);
    }
    for (QAction* a : qAsConst(_forwardedActions)) {
        disconnect(a, nullptr, this, nullptr);
    }
}

void PianorollEditor::addToolBars()
{
    QToolBar* tb = addToolBar(tr("Toolbar Main"));
    tb->setObjectName("Toolbar Main");
    if (layoutDirection() == Qt::RightToLeft) {
        addGlobal(tb, "redo");
        addGlobal(tb, "undo");
    } else {
        addGlobal(tb, "undo");
        addGlobal(tb, "redo");
    }
    tb->addSeparator();
    addGlobal(tb, "midi-on");
    tb->addSeparator();
    addGlobal(tb, "rewind");
    addGlobal(tb, "play");
    tb->addSeparator();
    addGlobal(tb, "loop");
    tb->addSeparator();
    addGlobal(tb, "repeat");
    if (QAction* follow = addGlobal(tb, "follow")) {
        // Checks the shared global action itself, so the preference shows wherever else that
        // action appears.
        follow->setChecked(preferences.getBool("application/playback/followSong"));
    }
    tb->addSeparator();
    addGlobal(tb, "metronome");
    _waveAction = new QAction(tr("Wave"), tb);
    _waveAction->setToolTip(tr("Show wave display"));
    _waveAction->setCheckable(true);
    _waveAction->setChecked(false);
    // Stays disabled until setStaff finds a master score with audio.
    _waveAction->setEnabled(false);
    connect(_waveAction, &QAction::toggled, this, &PianorollEditor::showWaveView);
    tb->addAction(_waveAction);
    tb->addSeparator();
    _partLabel = new QLabel(tr("Part:"));
    tb->addWidget(_partLabel);

    tb = addToolBar(tr("Toolbar Note Length"));
    tb->setObjectName("Toolbar Note Length");
    // The ids are powers of two of a whole note: 0 is the whole note, -2 is 1/4, and 2 is the
    // longa of four whole notes. The count passed below must match the number of entries.
    static const ToolButtonSpec lengths[] = {
        { 2, "note-longa.svg", nullptr },  { 1, "note-breve.svg", nullptr },  { 0, "note-1.svg", nullptr },
        { -1, "note-2.svg", nullptr },     { -2, "note-4.svg", nullptr },     { -3, "note-8.svg", nullptr },
        { -4, "note-16.svg", nullptr },    { -5, "note-32.svg", nullptr },    { -6, "note-64.svg", nullptr },
        { -7, "note-128.svg", nullptr },   { -8, "note-256.svg", nullptr },   { -9, "note-512.svg", nullptr },
        { -10, "note-1024.svg", nullptr },
    };
    QButtonGroup* group = addButtonGroup(tb, lengths, 13, 0);
    connect(group, &QButtonGroup::idClicked, this, &PianorollEditor::setEditNoteLength);

    tb = addToolBar(tr("Toolbar Dots"));
    tb->setObjectName("Toolbar Dots");
    static const ToolButtonSpec dots[] = {
        { 1, "note-dot.svg", nullptr },
        { 2, "note-double-dot.svg", nullptr },
        { 3, "note-dot3.svg", nullptr },
        { 4, "note-dot4.svg", nullptr },
    };
    // No entry has the value -100, so the editor starts with no dot button checked.
    _dotsGroup = addButtonGroup(tb, dots, 4, -100);
    // The handler needs the button as well as its id, which idClicked alone would not deliver.
    connect(_dotsGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            [this](QAbstractButton* b) { setEditNoteDots(_dotsGroup->id(b), static_cast<QToolButton*>(b)); });

    tb = addToolBar(tr("Toolbar Edit Tool"));
    tb->setObjectName("Toolbar Edit Tool");
    // The first number is cast to PianoRollEditTool on a click, so it must follow that enum. The
    // order of the entries only sets the order on the bar, which is why 5 can stand before 4.
    static const ToolButtonSpec tools[] = {
        { 0, "preEdit-select.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Select Notes") },
        { 1, "preEdit-insertNote.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Insert Note") },
        { 2, "preEdit-appendChord.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Append Note to Chord") },
        { 3, "preEdit-cutNote.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Cut Chord") },
        { 5, "preEdit-eraseNote.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Erase Note") },
        { 4, "preEdit-changeLength.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Change Chord Length") },
        { 6, "preEdit-tie.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Toggle Tie") },
    };
    group = addButtonGroup(tb, tools, 7, 0);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int tool) { setEditNoteTool(PianoRollEditTool(tool)); });

    tb = addToolBar(tr("Toolbar Voices"));
    tb->setObjectName("Toolbar Voices");
    // Voices are counted from 0 in the code and from 1 in the texts.
    static const ToolButtonSpec voices[] = {
        { 0, "voice-1.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Voice 1") },
        { 1, "voice-2.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Voice 2") },
        { 2, "voice-3.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Voice 3") },
        { 3, "voice-4.svg", QT_TRANSLATE_NOOP("PianorollEditor", "Voice 4") },
    };
    group = addButtonGroup(tb, voices, 4, 0);
    connect(group, &QButtonGroup::idClicked, this, &PianorollEditor::setEditNoteVoice);

    addToolBarBreak(Qt::TopToolBarArea);
    addTweakToolBar();
}

void PianorollEditor::addTweakToolBar()
{
    QToolBar* tb = addToolBar(tr("Toolbar Tweak"));
    tb->setObjectName("Toolbar Tweak");
    tb->addWidget(new QLabel(tr("Cursor:")));
    _pos = new Rir::PosLabel;
    _pos->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    tb->addWidget(_pos);
    _pitchLabel = new Rir::PitchLabel;
    _pitchLabel->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    tb->addWidget(_pitchLabel);
    tb->addSeparator();

    tb->addWidget(new QLabel(tr("Subdiv.:")));
    _subdiv = new QSpinBox;
    _subdiv->setMinimum(0);
    _subdiv->setValue(0);
    _subdiv->setToolTip(tr("Subdivide the beat this many times"));
    tb->addWidget(_subdiv);
    tb->addWidget(new QLabel(tr("Tuplet:")));
    _tuplet = new QSpinBox;
    _tuplet->setMinimum(1);
    _tuplet->setValue(1);
    _tuplet->setToolTip(tr("Edit notes aligned to tuplets of this many beats"));
    tb->addWidget(_tuplet);
    tb->addWidget(new QLabel(tr("Stripe Pattern:")));
    _barPattern = new QComboBox;
    _barPattern->setToolTip(tr("White stripes show the tones of this chord."));
    // The pattern table ends at an entry with an empty name. Items are added in table order
    // without gaps, so the row number that the combo box reports on activation is also the
    // pattern's index.
    for (int i = 0; !PianoView::barPatterns[i].name.isEmpty(); ++i) {
        _barPattern->addItem(QCoreApplication::translate("BarPattern", qPrintable(PianoView::barPatterns[i].name)), i);
    }
    tb->addWidget(_barPattern);
    tb->addSeparator();

    tb->addWidget(new QLabel(tr("Velocity:")));
    _veloType = new QComboBox;
    // The rows must stay in this order: veloTypeChanged receives the row number, which has to
    // agree with the type, 0 for offset and 1 for user.
    _veloType->addItem(tr("Offset"), 0);
    _veloType->addItem(tr("User"), 1);
    tb->addWidget(_veloType);
    _velocity = new QSpinBox;
    _velocity->setRange(-1000, 1000);
    _velocity->setReadOnly(true);
    // a typed value reaches the notes once, when confirmed
    _velocity->setKeyboardTracking(false);
    tb->addWidget(_velocity);
    tb->addWidget(new QLabel(tr("Pitch:")));
    _pitch = new Rir::PitchEdit;
    _pitch->setReadOnly(true);
    tb->addWidget(_pitch);
    tb->addWidget(new QLabel(tr("OnTime:")));
    _onTime = new QSpinBox;
    // A spin box holds whatever is set on it within its range, whether typed or set by code.
    _onTime->setRange(-2000, 2000);
    _onTime->setKeyboardTracking(false);
    tb->addWidget(_onTime);
    tb->addWidget(new QLabel(tr("Len:")));
    _tickLen = new QSpinBox;
    _tickLen->setRange(-2000, 2000);
    _tickLen->setKeyboardTracking(false);
    tb->addWidget(_tickLen);
}

// The score's keys for cut, copy and paste work on the notes here, as the
// context menu's entries do; they follow the global bindings when those change.
void PianorollEditor::addClipboardActions()
{
    static const struct {
        const char* global;
        void (PianoView::*slot)();
    } bindings[] = {
        { "cut", &PianoView::cutNotes },
        { "copy", &PianoView::copyNotes },
        { "paste", &PianoView::pasteNotesAtPointer },
    };
    for (const auto& b : bindings) {
        // The window has actions of its own because the global ones act on the score, not on the
        // notes selected here. Window context lets the keys work whichever part of the window has
        // the focus.
        auto a = new QAction(this);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, _pianoView, b.slot);
        QAction* global = getAction(b.global);
        // Without a global action the window's action still exists, but has no key.
        if (!global) {
            continue;
        }
        a->setShortcuts(global->shortcuts());
        // QAction::changed fires for any property, such as enabling or a new text, so the keys are
        // compared and set only when they differ. With the action as context, the connection ends
        // when it is deleted.
        connect(global, &QAction::changed, a, [a, global]() {
            if (a->shortcuts() != global->shortcuts()) {
                a->setShortcuts(global->shortcuts());
            }
        });
    }
}

void PianorollEditor::buildCentralArea()
{
    _pianoView = new PianoView;
    // The view's own bar is hidden but still holds the scroll position; _hbar, placed under the
    // view's column alone, stands in for it on screen.
    _pianoView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _pianoView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _keyboard = new PianoKeyboard;
    _keyboard->setFixedWidth(100);
    _keyboard->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    _ruler = new PianoRuler;
    _ruler->setFixedHeight(28);
    _ruler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _hbar = new QScrollBar(Qt::Horizontal);
    auto corner = new QWidget;
    // Fills the place above the keyboard and left of the ruler. Its width must equal that of the
    // keyboard, and its height that of the ruler.
    corner->setFixedSize(100, 28);

    auto gridWidget = new QWidget;
    auto grid = new QGridLayout(gridWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(_ruler, 0, 1);
    grid->addWidget(_keyboard, 1, 0);
    grid->addWidget(_pianoView, 1, 1);
    grid->addWidget(_hbar, 2, 1);

    _levelsChooser = new PianoLevelsChooser;
    // The same 100 pixels as the keyboard, so that the levels lane starts at the same x as the
    // piano view and one tick lies on one vertical line in both.
    _levelsChooser->setFixedWidth(100);
    _levelsChooser->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    _levelsChooser->setPianoView(_pianoView);
    _levels = new PianoLevels;
    _levels->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto rowWidget = new QWidget;
    auto row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_levelsChooser);
    row->addWidget(_levels);

    auto split = new QSplitter(Qt::Vertical);
    split->setFrameShape(QFrame::NoFrame);
    split->addWidget(gridWidget);
    split->addWidget(rowWidget);
    split->setSizes({ 300, 100 });

    // the wave view goes under the levels when shown
    _waveSplitter = new QSplitter(Qt::Vertical);
    auto central = new QWidget;
    auto layout = new QGridLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setColumnMinimumWidth(0, 100);
    layout->addWidget(split, 1, 0);
    setCentralWidget(central);
    layout->addWidget(_waveSplitter, 2, 0);
    // Hidden until showWaveView makes and shows a wave view, so an empty splitter takes no room.
    _waveSplitter->hide();

    QScrollBar* viewBar = _pianoView->horizontalScrollBar();
    connect(viewBar, &QScrollBar::rangeChanged, this, &PianorollEditor::rangeChanged);
    connect(_pianoView->verticalScrollBar(), &QScrollBar::valueChanged, _keyboard, &PianoKeyboard::setYpos);
    // The two bars drive each other: a move of _hbar runs setXpos, which sets the view's bar,
    // which sets _hbar again. The loop ends there because a scroll bar emits valueChanged only
    // when its value really changes.
    connect(viewBar, &QScrollBar::valueChanged, _hbar, &QScrollBar::setValue);
    connect(_pianoView, &PianoView::xZoomChanged, _ruler, &PianoRuler::setXZoom);
    connect(_pianoView, &PianoView::xZoomChanged, _levels, &PianoLevels::setXZoom);
    connect(_pianoView, &PianoView::noteHeightChanged, _keyboard, &PianoKeyboard::setNoteHeight);
    connect(_pianoView, &PianoView::pitchChanged, _pitchLabel, &Rir::PitchLabel::setPitch);
    connect(_pianoView, &PianoView::pitchChanged, _keyboard, &PianoKeyboard::setPitch);
    connect(_keyboard, &PianoKeyboard::pitchChanged, _pitchLabel, &Rir::PitchLabel::setPitch);
    connect(_pianoView, &PianoView::trackingPosChanged, _pos, &Rir::PosLabel::setValue);
    connect(_pianoView, &PianoView::trackingPosChanged, _ruler, &PianoRuler::setPos);
    connect(_pianoView, &PianoView::trackingPosChanged, _levels, &PianoLevels::setPos);
    connect(_ruler, &PianoRuler::posChanged, _pos, &Rir::PosLabel::setValue);
    connect(_levels, &PianoLevels::posChanged, _pos, &Rir::PosLabel::setValue);
    // The view and the levels lane both get the tuplet and, below, the subdivision, so that their
    // grids stay alike.
    connect(_tuplet, QOverload<int>::of(&QSpinBox::valueChanged), _pianoView, &PianoView::setTuplet);
    connect(_tuplet, QOverload<int>::of(&QSpinBox::valueChanged), _levels, &PianoLevels::setTuplet);
    connect(_barPattern, QOverload<int>::of(&QComboBox::activated), _pianoView, &PianoView::setBarPattern);
    connect(_subdiv, QOverload<int>::of(&QSpinBox::valueChanged), _pianoView, &PianoView::setSubdiv);
    connect(_subdiv, QOverload<int>::of(&QSpinBox::valueChanged), _levels, &PianoLevels::setSubdiv);
    connect(_levelsChooser, &PianoLevelsChooser::levelsIndexChanged, _levels, &PianoLevels::setLevelsIndex);
    connect(_keyboard, &PianoKeyboard::pitchHighlightToggled, _pianoView, &PianoView::togglePitchHighlight);
    connect(_hbar, &QScrollBar::valueChanged, this, &PianorollEditor::setXpos);
    connect(viewBar, &QScrollBar::valueChanged, this, &PianorollEditor::setXpos);
    // The place where the score starts can shift while the scroll value stays the same, and
    // valueChanged is silent then. Running setXpos with the unchanged value still passes the new
    // origin to the ruler and lanes.
    connect(_pianoView, &PianoView::originMoved, this,
            [this]() { setXpos(_pianoView->horizontalScrollBar()->value()); });
    connect(_ruler, &PianoRuler::locatorMoved, this, &PianorollEditor::moveLocator);
    // activated fires only on a choice by the user, so setting the box from code does not run the
    // handler. The valueChanged signals of the spin boxes below fire for changes made by code as
    // well.
    connect(_veloType, QOverload<int>::of(&QComboBox::activated), this, &PianorollEditor::veloTypeChanged);
    connect(_velocity, QOverload<int>::of(&QSpinBox::valueChanged), this, &PianorollEditor::velocityChanged);
    connect(_onTime, QOverload<int>::of(&QSpinBox::valueChanged), this, &PianorollEditor::onTimeChanged);
    connect(_tickLen, QOverload<int>::of(&QSpinBox::valueChanged), this, &PianorollEditor::tickLenChanged);
    connect(_pianoView, &PianoView::selectionChanged, this, &PianorollEditor::selectionChanged);
    connect(_pianoView, &PianoView::showNoteTweakerRequest, this, &PianorollEditor::showNoteTweaker);
    connect(_keyboard, &PianoKeyboard::keyPressed, this, &PianorollEditor::keyPressed);
    connect(_keyboard, &PianoKeyboard::keyReleased, this, &PianorollEditor::keyReleased);
    // Edits made in the levels lane, the tweaker dialog and the levels chooser use the same slot
    // as a new selection, since they too can change what the fields should show.
    connect(_levels, &PianoLevels::noteLevelsChanged, this, &PianorollEditor::selectionChanged);
    connect(_noteTweaker, &NoteTweakerDialog::notesChanged, this, &PianorollEditor::selectionChanged);
    connect(_levelsChooser, &PianoLevelsChooser::notesChanged, this, &PianorollEditor::selectionChanged);

    // Adding these global actions makes their shortcuts available in this window, and triggering
    // one also runs cmd. Names without an action are skipped. The list is kept so that the
    // destructor can disconnect them.
    for (const char* name : { "tie", "play", "delete", "pitch-up", "pitch-down", "pitch-up-octave", "pitch-down-octave" }) {
        QAction* a = getAction(name);
        if (!a) {
            continue;
        }
        _forwardedActions.append(a);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, a]() { cmd(a); });
    }
}

void PianorollEditor::readSettings()
{
    // The default size has to come first; set after the restore, it would replace the restored
    // size.
    resize(800, 600);
    WindowGeometry::restore(this);
}

void PianorollEditor::writeSettings()
{
    WindowGeometry::save(this);
}

// Binds the window to a staff, or to nothing when null. Another staff of the same score keeps the
// viewer registration, the signal connections and the locator ticks; only a change of score renews
// them.
void PianorollEditor::setStaff(Staff* st)
{
    // Only a repeated non-null staff is skipped. Null goes through each time, which the
    // constructor and removeScore count on. To bind the same staff to the parts again, use
    // bindViews.
    if (st && st == _staff) {
        return;
    }
    if (st) {
        _partLabel->setText(tr("Part: %1").arg(st->part()->partName()));
        Score* newScore = st->score();
        if (newScore != _staffScore) {
            if (_staffScore) {
                // The old score is released while _staffScore still points to it; after the
                // assignment below, the window would stay registered there and go on receiving its
                // signals.
                _staffScore->removeViewer(this);
                disconnect(_staffScore, nullptr, this, nullptr);
            }
            _staffScore = newScore;
            _staffScore->addViewer(this);
            MasterScore* ms = _staffScore->masterScore();
            // The index is the POS value as well as the place in _locators: 0 play position, 1
            // loop in, 2 loop out.
            for (int i = 0; i < 3; ++i) {
                // a position not set is a locator not drawn
                const int tick = ms->pos(POS(i)).ticks();
                // The test must come before the cast: a tick of -1 turned into unsigned would be
                // 4294967295, a locator far beyond the end of the score.
                _locators[i] = tick < 0 ? Pos(_staffScore->tempomap(), _staffScore->sigmap())
                                        : Pos(_staffScore->tempomap(), _staffScore->sigmap(), unsigned(tick), TType::TICKS);
            }
            connect(_staffScore, &Score::posChanged, this, &PianorollEditor::posChanged);
            connect(_staffScore, &Score::playlistChanged, this, &PianorollEditor::playlistChanged);
        }
        _staff = st;
        MasterScore* ms = _staffScore->masterScore();
        // staves are counted from 1, as everywhere the user reads them
        setWindowTitle(tr("<%1> Staff: %2").arg(ms->fileInfo().completeBaseName()).arg(_staff->idx() + 1));
        // Runs for a known score too, so each locator holds the current tempo and signature maps.
        for (Pos& l : _locators) {
            l.setContext(_staffScore->tempomap(), _staffScore->sigmap());
        }
        _pos->setContext(_staffScore->tempomap(), _staffScore->sigmap());
        _waveAction->setEnabled(ms->audio() != nullptr);
    } else {
        if (_staffScore) {
            _staffScore->removeViewer(this);
            disconnect(_staffScore, nullptr, this, nullptr);
            _staffScore = nullptr;
        }
        // The locators still refer to the maps of the released score, so they are replaced by
        // empty positions before the parts get them.
        for (Pos& l : _locators) {
            l = Pos();
        }
        _staff = nullptr;
        setWindowTitle(tr("Piano roll editor"));
        _partLabel->setText(tr("Part:"));
        _waveAction->setEnabled(false);
    }
    // From here on both cases run alike, with _staff, _staffScore and _locators already in their
    // final state, null or not.
    _ruler->setScore(_staffScore, _locators);
    _pianoView->setStaff(_staff, _locators);
    _levels->setScore(_staffScore, _locators);
    _levels->setStaff(_staff, _locators);
    _levelsChooser->setStaff(_staff);
    _keyboard->setStaff(_staff);
    _noteTweaker->setStaff(_staff);
    // Comes after the parts have the new staff, so that the fields are not filled from the items
    // of the previous one.
    updateSelection();
    setEnabled(_staff != nullptr);
}

// Keeps the pointer as given, without copying or owning it, for focusedPosition to return. Null,
// or a position without a segment, is stored but scrolls nothing.
void PianorollEditor::focusOnPosition(Position* p)
{
    _focused = p;
    if (p && p->segment) {
        // the view's size decides where the position lands
        if (layout()) {
            // Applies pending layout work at once; otherwise a window not yet laid out would
            // scroll by an outdated view size.
            layout()->activate();
        }
        _pianoView->ensureVisible(p->segment->tick().ticks());
    }
}

// Hands the current staff and locators to the note parts again, without the early return that
// setStaff has for an unchanged staff.
void PianorollEditor::bindViews()
{
    _pianoView->setStaff(_staff, _locators);
    _levels->setStaff(_staff, _locators);
    _levelsChooser->setStaff(_staff);
    _keyboard->setStaff(_staff);
}

// The action makes no difference: every forwarded one leads to the same rebinding.
void PianorollEditor::cmd(QAction*)
{
    bindViews();
}

// Merges many notifications into one refresh. If a command calls this five times, the first call
// queues doUpdate and the other four return, so the displays are rebuilt once, when control is
// back in the event loop.
void PianorollEditor::updateAll()
{
    if (_updatePending) {
        return;
    }
    _updatePending = true;
    // With the window as the timer's context, the queued call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, &PianorollEditor::doUpdate);
}

void PianorollEditor::doUpdate()
{
    // a refresh run early leaves nothing to the queued one
    if (!_updatePending) {
        return;
    }
    // Cleared before the work, so that an updateAll raised during the refresh queues another one
    // instead of being lost.
    _updatePending = false;
    // An index of -1 is no place among the score's staves, so the window lets go of the score
    // instead of rebuilding notes for that staff.
    if (_staff && _staff->idx() == -1) {
        removeScore();
        return;
    }
    _pianoView->updateNotes();
    _levels->updateNotes();
    // Must follow the two rebuilds, so that the selection is read from fresh items and not from
    // ones whose notes may be gone.
    updateSelection();
}

void PianorollEditor::changeSelection(SelState)
{
    // the items may hold notes a command just removed: rebuild them first
    updateAll();
}

// The base class lets go of its score first; setStaff(nullptr) then unregisters the window from
// _staffScore and empties the parts.
void PianorollEditor::removeScore()
{
    CantoviaView::removeScore();
    setStaff(nullptr);
}

void PianorollEditor::rangeChanged(int min, int max)
{
    // Keeps the visible bar's limits equal to those of the hidden one; _hbar could otherwise not
    // reach, or would overshoot, the end of the score.
    _hbar->setRange(min, max);
}

void PianorollEditor::setXpos(int x)
{
    // A changed value re-enters this method through valueChanged. The inner call finds the bar
    // already at x, so the recursion stops after one level. The bar also limits x to its range,
    // one more reason to read the origin only afterwards.
    _pianoView->horizontalScrollBar()->setValue(x);
    // a score narrower than the view is centred in it, where the scroll
    // value stays 0: the ruler and the lanes count from where it shows
    const int origin = _pianoView->originX();
    _ruler->setXpos(origin);
    _levels->setXpos(origin);
    if (_waveView && _waveAction->isChecked()) {
        _waveView->setXpos(origin);
    }
}

// The action's data string, not its visible text, selects the zoom: 1 zooms in and -1 out, and the
// flag picks the horizontal axis. The middle of the view is passed as the anchor, since a key
// press has no pointer position. Other names do nothing.
void PianorollEditor::handleAction(QAction* a)
{
    const QString name = a->data().toString();
    const int x = _pianoView->width() / 2;
    const int y = _pianoView->height() / 2;
    if (name == "zoom-in-horiz-pre") {
        _pianoView->zoomView(1, true, x, y);
    } else if (name == "zoom-out-horiz-pre") {
        _pianoView->zoomView(-1, true, x, y);
    } else if (name == "zoom-in-vert-pre") {
        _pianoView->zoomView(1, false, x, y);
    } else if (name == "zoom-out-vert-pre") {
        _pianoView->zoomView(-1, false, x, y);
    }
}

void PianorollEditor::showWaveView(bool show)
{
    if (show) {
        // The wave view is made on the first showing only; later toggles show and hide the same
        // one.
        if (!_waveView) {
            _waveView = new WaveView;
            // the wave view's magnification is the view's pixels per tick
            connect(_pianoView, &PianoView::xZoomChanged, _waveView, [this](qreal z) { _waveView->setMag(z, 1.0); });
            // xZoomChanged reports only later changes, so the zoom already in force has to be
            // passed once by hand.
            _waveView->setMag(_pianoView->xZoom(), 1.0);
            _waveView->setAudio(_staffScore ? _staffScore->masterScore()->audio() : nullptr);
            _waveView->setScore(_staffScore, _locators);
            _waveSplitter->addWidget(_waveView);
            // The ruler holds the origin that setXpos last gave it, so the new view starts aligned
            // without another scroll.
            _waveView->setXpos(_ruler->xpos());
        }
        _waveSplitter->show();
        _waveView->show();
    } else if (_waveView) {
        // The splitter is hidden along with the view, which gives its row back to the levels and
        // the piano view. If no wave view was ever made, there is nothing to hide.
        _waveView->hide();
        _waveSplitter->hide();
    }
}

void PianorollEditor::showNoteTweaker()
{
    _noteTweaker->show();
}

}  // namespace Cv

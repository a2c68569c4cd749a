#include "pianoroll.h"

#include <QGridLayout>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

#include "appglobals.h"
#include "channel.h"
#include "instrument.h"
#include "masterscore.h"
#include "part.h"
#include "pianokeyboard.h"
#include "pianoruler.h"
#include "pianoview.h"
#include "position.h"
#include "segment.h"
#include "seq.h"
#include "staff.h"

namespace Cv {

PianorollEditor::PianorollEditor(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("pianoroll");
    setWindowTitle(tr("Piano roll editor"));
    _pianoView = new PianoView;
    _pianoView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _keyboard = new PianoKeyboard;
    _keyboard->setFixedWidth(100);
    _ruler = new PianoRuler;
    _ruler->setFixedHeight(28);
    _hbar = new QScrollBar(Qt::Horizontal);
    auto corner = new QWidget;
    corner->setFixedSize(100, 28);

    auto central = new QWidget;
    auto grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(_ruler, 0, 1);
    grid->addWidget(_keyboard, 1, 0);
    grid->addWidget(_pianoView, 1, 1);
    grid->addWidget(_hbar, 2, 1);
    setCentralWidget(central);

    QScrollBar* viewBar = _pianoView->horizontalScrollBar();
    connect(viewBar, &QScrollBar::rangeChanged, _hbar, &QScrollBar::setRange);
    connect(_pianoView->verticalScrollBar(), &QScrollBar::valueChanged, _keyboard, &PianoKeyboard::setYpos);
    connect(viewBar, &QScrollBar::valueChanged, _hbar, &QScrollBar::setValue);
    connect(_pianoView, &PianoView::xZoomChanged, _ruler, &PianoRuler::setXZoom);
    connect(_pianoView, &PianoView::noteHeightChanged, _keyboard, &PianoKeyboard::setNoteHeight);
    connect(_pianoView, &PianoView::pitchChanged, _keyboard, &PianoKeyboard::setPitch);
    connect(_pianoView, &PianoView::trackingPosChanged, _ruler, &PianoRuler::setPos);
    connect(_keyboard, &PianoKeyboard::pitchHighlightToggled, _pianoView, &PianoView::togglePitchHighlight);
    connect(_hbar, &QScrollBar::valueChanged, this, &PianorollEditor::setXpos);
    connect(viewBar, &QScrollBar::valueChanged, this, &PianorollEditor::setXpos);
    connect(_ruler, &PianoRuler::locatorMoved, this, &PianorollEditor::moveLocator);
    connect(_keyboard, &PianoKeyboard::keyPressed, this, &PianorollEditor::keyPressed);
    connect(_keyboard, &PianoKeyboard::keyReleased, this, &PianorollEditor::keyReleased);
    resize(800, 600);
    setEnabled(false);
}

PianorollEditor::~PianorollEditor()
{
    if (_staffScore) {
        _staffScore->removeViewer(this);
    }
}

void PianorollEditor::setStaff(Staff* st)
{
    if (st == _staff) {
        return;
    }
    Score* newScore = st ? st->score() : nullptr;
    if (newScore != _staffScore) {
        if (_staffScore) {
            _staffScore->removeViewer(this);
            disconnect(_staffScore, nullptr, this, nullptr);
        }
        _staffScore = newScore;
        if (_staffScore) {
            _staffScore->addViewer(this);
            MasterScore* ms = _staffScore->masterScore();
            for (int i = 0; i < 3; ++i) {
                // a position not set is a locator not drawn
                const int tick = ms->pos(POS(i)).ticks();
                _locators[i] = tick < 0 ? Pos(_staffScore->tempomap(), _staffScore->sigmap())
                                        : Pos(_staffScore->tempomap(), _staffScore->sigmap(), unsigned(tick), TType::TICKS);
            }
            connect(_staffScore, &Score::posChanged, this, &PianorollEditor::posChanged);
        } else {
            for (Pos& l : _locators) {
                l = Pos();
            }
        }
    }
    _staff = st;
    if (_staff) {
        setWindowTitle(tr("<%1> Staff: %2").arg(_staffScore->masterScore()->title()).arg(_staff->idx()));
    } else {
        setWindowTitle(tr("Piano roll editor"));
    }
    _ruler->setScore(_staffScore, _locators);
    _pianoView->setStaff(_staff, _locators);
    _keyboard->setStaff(_staff);
    setEnabled(_staff != nullptr);
}

void PianorollEditor::focusOnPosition(Position* p)
{
    _focused = p;
    if (p && p->segment) {
        // the view's size decides where the position lands
        if (layout()) {
            layout()->activate();
        }
        _pianoView->ensureVisible(p->segment->tick().ticks());
    }
}

void PianorollEditor::updateAll()
{
    if (_updatePending) {
        return;
    }
    _updatePending = true;
    QTimer::singleShot(0, this, &PianorollEditor::doUpdate);
}

void PianorollEditor::doUpdate()
{
    _updatePending = false;
    if (_staff && _staff->idx() == -1) {
        removeScore();
        return;
    }
    _pianoView->updateNotes();
}

void PianorollEditor::removeScore()
{
    CantoviaView::removeScore();
    setStaff(nullptr);
}

void PianorollEditor::posChanged(POS pos, unsigned tick)
{
    Pos& l = _locators[int(pos)];
    if (l.tick() == tick && l.valid()) {
        return;
    }
    l.setTick(tick);
    _pianoView->moveLocator(int(pos));
    _ruler->update();
}

void PianorollEditor::moveLocator(int i, const Pos& pos)
{
    if (i < 0 || i > 2 || !_staffScore) {
        return;
    }
    const Pos& l = _locators[i];
    if (!l.valid() || !l.tempoMap() || !l.timeSigMap()) {
        return;
    }
    _staffScore->masterScore()->setPos(POS(i), Fraction::fromTicks(int(pos.tick())));
}

void PianorollEditor::keyPressed(int pitch)
{
    const Instrument* instrument = _staff ? _staff->part()->instrument(Fraction(-1, 1)) : nullptr;
    const Channel* channel = instrument ? instrument->channel(0) : nullptr;
    if (seq && channel && pitch >= 0 && pitch < 128) {
        seq->startNote(channel->channel(), pitch, 80, 0, 0.0);
    }
}

void PianorollEditor::keyReleased(int)
{
    if (seq) {
        seq->stopNotes(-1, false);
    }
}

void PianorollEditor::setXpos(int x)
{
    _pianoView->horizontalScrollBar()->setValue(x);
    _ruler->setXpos(x);
}

}  // namespace Cv

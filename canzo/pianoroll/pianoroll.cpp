#include "pianoroll.h"

#include <QLayout>
#include <QTimer>

#include "masterscore.h"
#include "pianoview.h"
#include "position.h"
#include "segment.h"
#include "staff.h"

namespace Cv {

PianorollEditor::PianorollEditor(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("pianoroll");
    setWindowTitle(tr("Piano roll editor"));
    _pianoView = new PianoView;
    setCentralWidget(_pianoView);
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
    _pianoView->setStaff(_staff, _locators);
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
}

}  // namespace Cv

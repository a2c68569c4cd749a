/*
 * Ties a score to a Movements list that holds its undo stack and style, and turns layout requests
 * into a wider range in the command state. setMovements moves the score between such lists and
 * deletes one that it leaves empty, so constructor and destructor both go through it. The
 * setLayout methods enter ticks one by one; staff and element count only when the element belongs
 * to this very score.
 */
#include "masterscore.h"

#include <QDate>

#include "canzo.h"
#include "element.h"
#include "measurebase.h"
#include "movements.h"
#include "tempomap.h"
#include "timesigmap.h"
#include "undo.h"

namespace Cv {

MasterScore::MasterScore()
    : _sigmap(new TimeSigMap), _tempomap(new TempoMap)
{
    setMasterScore(this);
    // every master score has movements: its undo stack and style live there
    Movements* m = new Movements;
    // Copied before setMovements, since style() answers from the Movements once it is set.
    m->style() = Score::style();
    setMovements(m);

    static const char* const emptyTags[] = {
        "movementNumber", "movementTitle", "workNumber", "workTitle", "arranger", "composer",
        "lyricist", "poet", "translator", "source", "copyright",
    };
    for (const char* tag : emptyTags) {
        _metaTags.insert(tag, QString());
    }
    _metaTags.insert("platform", "Linux");
    _metaTags.insert("creationDate", QDate::currentDate().toString(Qt::ISODate));
}

MasterScore::MasterScore(const CvStyle& s)
    : MasterScore()
{
    setStyle(s, false);
}

// Passing null takes this score out of its Movements, which is deleted if no other score is in it.
MasterScore::~MasterScore()
{
    setMovements(nullptr);
}

void MasterScore::setMovements(Movements* m)
{
    if (_movements == m) {
        return;
    }
    if (_movements) {
        auto i = std::find(_movements->begin(), _movements->end(), this);
        if (i != _movements->end()) {
            _movements->erase(i);
        }
        if (_movements->empty()) {
            delete _movements;
        }
    }
    _movements = m;
    if (m) {
        m->push_back(this);
    }
}

UndoStack* MasterScore::undoStack() const
{
    return _movements->undo();
}

CvStyle& MasterScore::style()
{
    return _movements ? _movements->style() : Score::style();
}

const CvStyle& MasterScore::style() const
{
    return _movements ? _movements->style() : Score::style();
}

bool MasterScore::ownElement(const Element* e) const
{
    return e && e->score() == this;
}

void MasterScore::setLayout(const Fraction& t, int staff, Element* e)
{
    // A negative tick leaves the range as it was.
    if (t >= Fraction(0, 1)) {
        _cmdState.setTick(t);
    }
    if (ownElement(e)) {
        _cmdState.setStaff(staff);
        _cmdState.setElement(e);
    }
}

void MasterScore::setLayout(const Fraction& tick1, const Fraction& tick2, int staff1, int staff2, Element* e)
{
    if (tick1 >= Fraction(0, 1)) {
        _cmdState.setTick(tick1);
    }
    if (tick2 >= Fraction(0, 1)) {
        _cmdState.setTick(tick2);
    }
    if (ownElement(e)) {
        _cmdState.setStaff(staff1);
        _cmdState.setStaff(staff2);
        _cmdState.setElement(e);
    }
}

void MasterScore::setLayoutAll(int staff, Element* e)
{
    _cmdState.setTick(Fraction(0, 1));
    MeasureBase* lmb = last();
    // With 0 entered above, the end of the last bar widens the range to the whole score; without
    // bars 0 is entered twice.
    _cmdState.setTick(lmb ? lmb->endTick() : Fraction(0, 1));
    if (ownElement(e)) {
        if (staff == -1) {
            _cmdState.setStaff(0);
            _cmdState.setStaff(nstaves() - 1);
        } else {
            _cmdState.setStaff(staff);
        }
        _cmdState.setElement(e);
    }
}

}  // namespace Cv

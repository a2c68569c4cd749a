#include "score.h"

#include "canzo.h"
#include "masterscore.h"
#include "scorefont.h"
#include "staff.h"
#include "undo.h"

namespace Cv {

std::set<Score*> Score::validScores;

Score::Score()
    : ScoreElement(this), _style(Canzo::_defaultStyle)
{
    validScores.insert(this);
}

Score::Score(MasterScore* parent)
    : Score()
{
    _masterScore = parent;
}

Score::~Score()
{
    validScores.erase(this);
    qDeleteAll(_staves);
}

bool Score::setProperty(Pid, const QVariant&)
{
    _masterScore->setLayoutAll();
    return true;
}

UndoStack* Score::undoStack() const
{
    return _masterScore->undoStack();
}

void Score::undo(UndoCommand* cmd, EditData* ed) const
{
    undoStack()->push(cmd, ed);
}

int Score::linkId()
{
    return _masterScore->_linkIdCounter++;
}

void Score::linkId(int id)
{
    Score* s = _masterScore;
    if (id >= s->_linkIdCounter) {
        s->_linkIdCounter = id + 1;
    }
}

TimeSigMap* Score::sigmap() const
{
    return _masterScore->sigmap();
}

ScoreFont* Score::scoreFont() const
{
    if (!_scoreFont) {
        _scoreFont = ScoreFont::fontFactory("Orvane");
    }
    return _scoreFont;
}

}  // namespace Cv

#include "masterscore.h"

#include "timesigmap.h"
#include "undo.h"

namespace Cv {

MasterScore::MasterScore()
    : _undoStack(new UndoStack), _sigmap(new TimeSigMap)
{
    setMasterScore(this);
}

MasterScore::~MasterScore() = default;

}  // namespace Cv

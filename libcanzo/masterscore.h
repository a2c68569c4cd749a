#ifndef CV_MASTERSCORE_H
#define CV_MASTERSCORE_H

#include <memory>

#include "fraction.h"
#include "score.h"

namespace Cv {

// The score of one file: it holds what the score shares with its part
// scores, here the undo stack and the time-signature map.
class MasterScore : public Score
{
public:
    MasterScore();
    ~MasterScore() override;

    bool isMaster() const override { return true; }
    UndoStack* undoStack() const override { return _undoStack.get(); }
    TimeSigMap* sigmap() const override { return _sigmap.get(); }

    // Requests for a new layout of a range; recorded once the command state exists.
    void setLayout(const Fraction& /*tick*/, int /*staff*/, Element* /*e*/) {}
    void setLayoutAll(int /*staff*/ = -1, Element* /*e*/ = nullptr) {}

private:
    std::unique_ptr<UndoStack> _undoStack;
    std::unique_ptr<TimeSigMap> _sigmap;
};

}  // namespace Cv

#endif

#ifndef CV_SCORECONTENTSTATE_H
#define CV_SCORECONTENTSTATE_H

namespace Cv {

class Score;

// Where a score's content stands: the score and the state number of its undo
// stack. Two states are equal when no command was pushed, undone or redone
// on that score in between.
struct ScoreContentState {
    const Score* score = nullptr;
    int num = 0;

    bool operator==(const ScoreContentState& o) const { return score == o.score && num == o.num; }
    bool operator!=(const ScoreContentState& o) const { return !(*this == o); }
};

} // namespace Cv

#endif

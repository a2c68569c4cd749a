#ifndef CV_TABPARTSCORE_H
#define CV_TABPARTSCORE_H

namespace Cv {

class MasterScore;
class MeasureBase;
class Part;
class Score;

// The frame at the start of s, made when s does not begin with one.
MeasureBase* titleFrame(Score* s);

// A part score of part with all its staves and, for a single standard staff
// with strings, a linked tablature below it; its title numbered when another
// part score has the part's name; empty bars gather into multimeasure rests
// as the part style says. Laid out by the caller.
Score* createTabPartScore(MasterScore* score, Part* part);

}  // namespace Cv

#endif

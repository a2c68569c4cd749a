#ifndef CV_MUSICXMLPARSERPASS2_H
#define CV_MUSICXMLPARSERPASS2_H

#include "fraction.h"
#include "scorefileerror.h"

class QIODevice;

namespace Cv {

class Measure;
class MusicXMLParserPass1;
class MxmlLogger;
class Score;

// The second pass over a MusicXML document: the music of the measures
// that the first pass made. Reads no notes yet: it only fills the first
// voice of every staff with invisible rests.
class MusicXMLParserPass2
{
public:
    MusicXMLParserPass2(Score* score, MusicXMLParserPass1& pass1, MxmlLogger* logger);
    ScoreFileError parse(QIODevice* device);

private:
    Score* _score;
    MusicXMLParserPass1& _pass1;
    MxmlLogger* _logger;
};

// Fills the gap from start to end on the track with one invisible rest;
// gaps of 1/256 or less stay.
void fillGapWithInvisibleRest(Measure* measure, int track, const Fraction& start, const Fraction& end);

}  // namespace Cv

#endif

#ifndef CV_MUSICXMLPARSERPASS2_H
#define CV_MUSICXMLPARSERPASS2_H

#include "scorefileerror.h"

class QIODevice;

namespace Cv {

class MusicXMLParserPass1;
class MxmlLogger;
class Score;

// The second pass over a MusicXML document: the music of the measures
// that the first pass made. Reads nothing yet.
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

}  // namespace Cv

#endif

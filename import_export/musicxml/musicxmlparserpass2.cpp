#include "musicxmlparserpass2.h"

namespace Cv {

MusicXMLParserPass2::MusicXMLParserPass2(Score* score, MusicXMLParserPass1& pass1, MxmlLogger* logger)
    : _score(score), _pass1(pass1), _logger(logger)
{
}

ScoreFileError MusicXMLParserPass2::parse(QIODevice*)
{
    return ScoreFileError::NoError;
}

}  // namespace Cv

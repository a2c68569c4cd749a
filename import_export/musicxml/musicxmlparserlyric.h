#ifndef CV_MUSICXMLPARSERLYRIC_H
#define CV_MUSICXMLPARSERLYRIC_H

#include <map>
#include <set>

#include "lyricnumberhandler.h"

namespace Cv {

class Lyrics;
class MxmlLogger;
class MxmlReader;
class Score;

// Reads the "lyric" elements of one note: at most one lyric per verse, and
// which of them start a melisma extender.
class MusicXMLParserLyric
{
public:
    MusicXMLParserLyric(const LyricNumberHandler& handler, MxmlReader& e, Score* score, MxmlLogger* logger);
    ~MusicXMLParserLyric();
    MusicXMLParserLyric(const MusicXMLParserLyric&) = delete;
    MusicXMLParserLyric& operator=(const MusicXMLParserLyric&) = delete;

    void parse();
    // Hands the lyrics over, by verse; the caller owns them from then on.
    std::map<int, Lyrics*> takeLyrics();
    const std::set<Lyrics*>& extendedLyrics() const { return _extendedLyrics; }

private:
    void skipLogCurrElem();

    const LyricNumberHandler _lyricNumberHandler;
    MxmlReader& _e;
    Score* _score;
    MxmlLogger* _logger;
    std::map<int, Lyrics*> _numberedLyrics;
    std::set<Lyrics*> _extendedLyrics;
};

}  // namespace Cv

#endif

#ifndef CV_MUSICXMLLYRICSEXTEND_H
#define CV_MUSICXMLLYRICSEXTEND_H

#include <set>

#include "core/fraction.h"

namespace Cv {

class Lyrics;

// The syllables of a part whose melisma extender is still open.
class MusicXmlLyricsExtend
{
public:
    void init() { _lyrics.clear(); }
    void addLyric(Lyrics* lyric) { _lyrics.insert(lyric); }
    // Closes the open extenders of the verse (-1: all) on the track at the
    // tick: each reaches the start of the last chord or rest before it.
    void setExtend(int no, int track, const Fraction& tick);

private:
    std::set<Lyrics*> _lyrics;
};

}  // namespace Cv

#endif

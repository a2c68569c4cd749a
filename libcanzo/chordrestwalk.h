#ifndef CV_CHORDRESTWALK_H
#define CV_CHORDRESTWALK_H

#include <functional>

namespace Cv {

class ChordRest;
class Element;
class Score;

// Calls f on every chord or rest on the tracks startTrack up to endTrack
// (exclusive), segment by segment; f answering false stops the walk.
void forAllChordRests(const Score* score, int startTrack, int endTrack, const std::function<bool(ChordRest*)>& f);
// The same for the chord symbols of chord-rest segments on those tracks.
void forAllHarmonies(const Score* score, int startTrack, int endTrack, const std::function<bool(Element*)>& f);

}  // namespace Cv

#endif

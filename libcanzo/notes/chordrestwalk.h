#ifndef CV_CHORDRESTWALK_H
#define CV_CHORDRESTWALK_H

#include <functional>

namespace Cv {

class ChordRest;
class Element;
class Harmony;
class Score;

// Calls f on every chord or rest on the tracks startTrack up to endTrack
// (exclusive), segment by segment; f answering false stops the walk.
void forAllChordRests(const Score* score, int startTrack, int endTrack, const std::function<bool(ChordRest*)>& f);
// The same for the chord symbols of chord-rest segments on those tracks,
// those that fretboard diagrams hold among them.
void forAllHarmonies(const Score* score, int startTrack, int endTrack, const std::function<bool(Element*)>& f);
// The chord symbol an annotation is, or the one a fretboard diagram holds;
// null for any other element.
Harmony* annotationHarmony(Element* annotation);

}  // namespace Cv

#endif

#ifndef CV_GUITARPRO1_H
#define CV_GUITARPRO1_H

#include "guitarpro.h"

namespace Cv {

class ChordRest;
class Rest;
class TDuration;

// Reads Guitar Pro 1.x files; versions 2 and 3 build on it.
class GuitarPro1 : public GuitarPro
{
public:
    GuitarPro1(MasterScore* s, int v) : GuitarPro(s, v) {}

    using GuitarPro::read;
    bool read(QFile*) override;

protected:
    int readBeatEffects(int track, Segment*) override;
    // The two stroke bytes: an arpeggio in a new chord on track when either is
    // set and segment holds nothing there yet; the first set makes it upwards.
    void readStroke(int track, Segment* segment);
    // Reads the note record of string into note; returns the legato flag.
    bool readNote(int string, Note* note);
    // A note's type byte: true for a tie, a dead note made cross-headed and ghost.
    bool readNoteType(Note* note);
    // The bar's marker text as a rehearsal mark at the start of measure.
    void addBarMarker(Measure* measure, const GpBar& bar);

    // the song information; version 5 has a lyricist after the composer
    void readInfo(bool withLyricist = false);
    // the header of versions 2 and 3 up to the track headers
    void readHeader23();
    void readBarHeaders();
    // The bar and track counts, refused when the file is too short to hold
    // that many bars and tracks with trackHeaderBytes a track header.
    void readBarAndTrackCounts(int trackHeaderBytes, int voices);
    // A bar header's time signature bytes as barBits tells, into the running
    // numerator and denominator; a zero or non-power-of-two is refused.
    void readBarTimeSig(int barBits, int bar, int* numerator, int* denominator);
    // A bar header's key and its mode byte; version 3 on reads it signed.
    void readBarKey(GpBar* bar, int index);
    // one part and staff per track
    void createParts();
    // measures from bars, with the repeats and endings of version 3
    void createGpMeasures();
    // false when a string count lies outside 1 to 7
    bool readTrackHeaders();
    // Staff i's strings, name, clef, capo text and MIDI channel from its track header.
    void setupTrack(int i, const QString& name, int strings, const int tuning[], int midiPort, int midiChannel,
                    int frets, int capo);
    // cr, taken out of its segment and tuplet and deleted, becomes a rest
    Rest* replaceByRest(Segment* segment, ChordRest* cr, const Fraction& l, const TDuration& d, int track);
    // the beats of every bar and track; false when version 3 meets a bar of
    // more than 200 beats
    bool readBars(int headerTempo);
    // the glissandos of version 3's slides
    void createSlides();
    // note takes from's fret and pitch (before an ottava moved it), and its
    // diamond head when a harmonic, and is tied back to it through a tied
    // copy on its string in each chord of between, the nearest first.
    void tieBack(Note* from, Note* note, const std::vector<Chord*>& between);
    // the ticks of a grace note of duration code 1 to 3
    static int graceTicks(int duration);

    int headerTempo = 120;
    // version 3: the harmonic bits of the beat's effects, 0x04 natural and
    // 0x08 artificial, for each of its notes
    int beatHarmonic = 0;
    // the bar being read, from 0
    int currentBar = 0;

private:
    void setStringData(int track, int strings, const int tuning[], int frets);
    void readBeat(int staffIdx, Measure* measure, const Fraction& tick, Fraction* filled, Tuplet** tuplet,
                  bool* mixChange);
    void readChordDiagram(Segment* segment, int track);
    void readGraceNote(int string, Note* note);
    void tieNote(Note* note);
    // version 3: a staff's bar of rests becomes one measure rest
    void tidyRests(Measure* measure, int track);
};

}  // namespace Cv

#endif

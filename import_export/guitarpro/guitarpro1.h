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
    // Reads the note record of string into note; returns the legato flag.
    bool readNote(int string, Note* note);

    // the header of versions 2 and 3 up to the track headers
    void readHeader23();
    void readBarHeaders();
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

    int headerTempo = 120;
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

#ifndef CV_GUITARPRO4_H
#define CV_GUITARPRO4_H

#include <vector>

#include "guitarpro1.h"
#include "symid.h"

namespace Cv {

class Chord;
class ChordRest;
class Note;
class Segment;
class Tuplet;

// Reads Guitar Pro 4.x files: note effects, fingerings, grace notes,
// harmonics, slides, mix-table tempos and the lyrics block.
class GuitarPro4 : public GuitarPro1
{
public:
    GuitarPro4(MasterScore* s, int v) : GuitarPro1(s, v) {}

    using GuitarPro::read;
    bool read(QFile*) override;

    // 3 slide out downwards, 4 out upwards, 254 in from below, 255 in from above
    static int convertGP4SlideNum(int v);

protected:
    bool readMixChange(Measure* measure) override;
    // A mix table's tempo: at the segment waiting for it, and at measure when
    // it differs from the last; false when it does not.
    bool applyMixTempo(int temp, Measure* measure);
    int readBeatEffects(int track, Segment*) override;

    // Reads note on string of staff; returns the legato flag.
    bool readNote(int string, int staff, Note* note);

    // Ties note to the note on its string of the chord before it on its
    // track; false when that is a rest, a chord without the string, or
    // nothing (earlier, when given, tells whether a chord or rest of the file
    // was there). Past the rests that fill a bar out the note is not tied but
    // takes the fret and pitch of the note it continues.
    bool tieToEarlier(Note* note, bool* earlier = nullptr);
    // The fingering texts of the left- and right-hand bytes.
    void addFingering(Note* note, int left, int right);
    // Adds an articulation to note's chord unless the chord has one of that symbol.
    void offerArticulation(Note* note, SymId id);
    // The chord-rest of a beat made in segment on track: a rest for an empty
    // string mask, else the chord already there or a new one.
    ChordRest* beatChordRest(Segment* segment, int track, bool rest);
    // Duration, tuplet and place of cr; a rest of status 0 or a whole
    // measure becomes a measure rest; l grows by half when dotted.
    void placeChordRest(ChordRest* cr, Segment* segment, Measure* measure, const Fraction& tick, Fraction& l,
                        bool dotted, int status, int tupletCount, Tuplet** tuplet);
    // The glissandos of the notes in slideStarts to the next note on their
    // string, looking at most at maxChords chords (0: any number).
    void createPendingSlides(int maxChords);
    // A straight glissando from note a to note b.
    void addGlissando(Note* a, Note* b);
    // Refuses a duration code len2fraction does not know.
    void checkDuration(int len, int bar, int staff);

    // what a beat record starts with
    struct BeatHead {
        int bits = 0;
        bool dotted = false;
        int status = -1;
        int len = 0;
        int tupletCount = 0;
    };
    // Reads it for a beat of staff; refuses an unknown duration or tuplet.
    BeatHead readBeatHead(int staff);
    // A new note in chord, with a dot on track when the beat is dotted.
    Note* addBeatNote(Chord* chord, int track, bool dotted);
    // a pitch of string at fret, capped at 127 with the fret then 0
    static int cappedPitch(Note* note, int string, int* fret);

    // whether a beat so far carried a mix-table change
    bool mixChanged = false;

private:
    void readBeat(int staff, Measure* measure, const Fraction& tick, Fraction* filled, Tuplet** tuplet);
    void readChordDiagram(Segment* segment, int staff);
    void readGraceNote(Note* note, int string);
    void readHarmonic(Note* note, int kind);
    // the glissando from the last note on its string in the measure, with a slur when asked
    void slideOutUpwards(Chord* chord, int staff, bool withSlurs);

    std::vector<int> trackDynamics;
    // per staff: whether the beat read last ended a legato slur
    std::vector<bool> slurEnded;
};

}  // namespace Cv

#endif

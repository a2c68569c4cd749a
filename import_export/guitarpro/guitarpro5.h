#ifndef CV_GUITARPRO5_H
#define CV_GUITARPRO5_H

#include <map>
#include <utility>

#include "guitarpro4.h"

namespace Cv {

// Reads Guitar Pro 5.x files (5.00 and 5.10): two voices per bar, jump
// and target directions, and lyrics placed from the beats' texts.
class GuitarPro5 : public GuitarPro4
{
public:
    GuitarPro5(MasterScore* s, int v) : GuitarPro4(s, v) {}

    using GuitarPro::read;
    bool read(QFile*) override;

    // The lyric entry of a beat text: underscores go, runs of spaces become
    // one "-", trailing ones and dashes go. With hyphens given, for each "-"
    // of the entry whether the text wrote it there (joining two syllables of
    // a word) rather than spaces (between two words).
    static QString lyricEntry(const QString& text, std::vector<bool>* hyphens = nullptr);

protected:
    bool readMixChange(Measure* measure) override;
    int readBeatEffects(int track, Segment*) override;

private:
    void readPageSetup();
    void readBarHeaders5();
    // false when a string count lies outside 1 to 7
    bool readTracks();
    void readMeasures(int tempo);
    void readMeasure(Measure* measure, int staff, Tuplet** tuplets);
    // the beat's duration, the measure's length when it leaves no chord-rest
    Fraction readBeat(const Fraction& tick, int voice, Measure* measure, int staff, Tuplet** tuplets);
    // Reads note on string; returns the legato flag. *dropped tells that
    // the note is a tie without a note to tie to.
    bool readNote(int string, Note* note, bool* dropped);
    // keep false reads the effects and makes nothing
    bool readNoteEffects(Note* note, bool keep);
    void readGraceNote5(Note* note, bool keep);
    // The ottava of the beat of chord (its kind, empty for none) over its
    // notes and grace notes.
    void applyBeatOttava(Chord* chord, const QString& kind);
    // Reads a note's harmonic; keep false makes nothing of it.
    void readHarmonic5(Note* note, bool keep);
    void placeLyrics();
    void addDirections();

    // (staff, string): no earlier note can start a tie there
    std::map<std::pair<int, int>, bool> noTieSource;
    int beatCount = 0;
    int directionBars[19] = {};
};

}  // namespace Cv

#endif

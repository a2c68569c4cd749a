#ifndef CV_GUITARPRO6_H
#define CV_GUITARPRO6_H

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QMap>
#include <QString>

#include "signatures/clef.h"
#include "core/fraction.h"
#include "gpiflists.h"
#include "guitarpro.h"

namespace Cv {

class Chord;
class FretDiagram;
class Measure;
class Note;
class Part;
class Segment;
class Staff;
class Slur;
class Tuplet;
class Volta;
struct PitchValue;

// One fermata of a master bar.
struct GPFermata {
    int offsetNumerator = 0;
    int offsetDenominator = 0;
    QString fermataType;
};

// One tempo change of the master track: the value in beats of its unit per
// minute (1 eighth, 2 quarter, 3 dotted quarter, 4 half, 5 dotted half), the
// position in the bar from 0 to 1, and whether it changes gradually.
struct TempoAutomation {
    int value = 0;
    int unit = 2;
    double position = 0.0;
    bool linear = false;
};

// Reads Guitar Pro 6 files: the sector file system, packed or not, and its
// score document. Guitar Pro 7 reuses the document reader.
class GuitarPro6 : public GuitarPro
{
public:
    // The first nodes of the document's six id-indexed lists; of the master
    // bars, the first element.
    struct GPPartInfo {
        QDomElement firstMasterBar;
        QDomNode firstBar;
        QDomNode firstVoice;
        QDomNode firstBeat;
        QDomNode firstNote;
        QDomNode firstRhythm;
    };

    // the most bytes the container or the document may unpack to
    static constexpr int maxUnpackedSize = 64 << 20;
    // the deepest nesting of elements the document may have
    static constexpr int maxXmlDepth = 256;
    // the most strings a tuning may name
    static constexpr int maxStrings = 16;
    // the highest fret a note may name
    static constexpr int maxFret = 99;
    // the most staves a track may have
    static constexpr int maxTrackStaves = 8;
    // an overfull bar grows to at most this many times its time signature
    static constexpr int maxBarLength = 64;

    GuitarPro6(MasterScore* s, int v = 600) : GuitarPro(s, v) {}
    ~GuitarPro6() override;

    using GuitarPro::read;
    bool read(QFile*) override;

    // Guitar Pro instrument name -> instrument template id.
    static const std::map<QString, QString>& instrumentMapping();

    // container: the bit reader and byte helpers over buffer
    int readBit(const QByteArray& buffer);
    int readBits(const QByteArray& buffer, int bitsToRead);
    int readBitsReversed(const QByteArray& buffer, int bitsToRead);
    int readInteger(const QByteArray& buffer, int offset);
    static QByteArray readString(const QByteArray& buffer, int offset, int length);
    static QByteArray getBytes(const QByteArray& buffer, int offset, int length);
    // The unpacked bytes of a "BCFZ" container, from its stored length on.
    QByteArray decompress(const QByteArray& buffer);
    // The bytes of the first member named score.gpif of a "BCFS" container;
    // false when there is none.
    bool findScoreMember(const QByteArray& buffer, QByteArray* member);

protected:
    int readBeatEffects(int, Segment*) override { return 0; }

    void readGPX(const QByteArray& buffer);
    // The document is given up once its tree is built.
    void readGpif(QByteArray data);
    void readScore(const QDomNode& scoreNode);
    void readMasterTracks(const QDomNode& masterTrack);
    // A tempo text and tempo at the beat of measure the change's position names.
    void addTempo(Measure* measure, const TempoAutomation& t);
    void readTracks(const QDomNode& tracks);
    // A track child other than its name and instrument; false when unknown.
    virtual bool readTrackNode(const QDomNode& c, Part* part, Staff* staff, bool& hasTuning);
    void readTrackProperties(const QDomNode& properties, Part* part, int trackIdx, bool& hasTuning);
    // The open strings, lowest first, of a "Tuning" property of part's track.
    std::vector<int> readTuning(const QDomNode& property, const Part* part);
    void readChord(const QDomNode& diagram, int track);
    // The part's instrument from a track's "Instrument" ref, with a second
    // staff for grand-staff instruments.
    void readInstrumentRef(const QString& ref, Part* part);
    // Grows part to count staves, the first with a brace over them all.
    void addStaves(Part* part, int count);
    void setPartProgram(Part* part, int program);
    // A MIDI channel of 9 makes part a drum part.
    void setPartChannel(Part* part, int channel);
    int findNumMeasures(const GPPartInfo& partInfo);
    // The length the beats of a master bar's bars fill: that of the longest voice.
    Fraction contentLength(const QDomNode& barsNode, const GPPartInfo& partInfo);
    // The length the beats of one voice fill, grace beats not counted.
    Fraction beatsLength(const QString& beats, const GPPartInfo& partInfo);
    void readMasterBars(const GPPartInfo& partInfo);
    // bar ids of the master bars found in the file, and those not found
    struct BarCount {
        int found = 0;
        int missing = 0;
        int firstMissing = 0;   // its master bar, from 1
    };
    // The bars of a master bar on measure; a staff whose bar id the file
    // does not hold gets a measure rest.
    void readBars(const QDomNode& barsNode, Measure* measure, std::vector<ClefType>& lastClefs,
                  const GPPartInfo& partInfo, int measureCounter, BarCount& count);
    Fraction readBeats(const QString& beats, const GPPartInfo& partInfo, Measure* measure, const Fraction& startTick,
                       int staffIdx, int voiceNum, std::vector<Tuplet*>& tuplets, int measureCounter);
    // The first node from start on whose "id" is id.
    QDomNode getNode(const QString& id, const QDomNode& start);
    void unhandledNode(const QString&) {}

    // one gathered direction of a bar as a jump text or target symbol
    void applyDirections(int barIdx, Measure* m);

    Fraction rhythmToDuration(const QString& value);
    // A "Rhythm" element: its written length with its dots, and its tuplet
    // (num 0 without one). The children are read by name, in any order.
    struct GpifRhythm {
        Fraction length { 0, 1 };
        int dots = 0;
        int num = 0;
        int den = 0;
    };
    GpifRhythm readRhythm(const QDomNode& rhythm);
    static Fraction fermataToFraction(int numerator, int denominator);
    // Takes a chord without notes out of its segment: its last grace chord,
    // l long, takes its place and is returned; null when it had none.
    Chord* takeEmptyChord(Chord* chord, const Fraction& l);
    // Takes the rests of tuplet, which the bar cannot hold, out of it with the
    // tuplet, clearing slot; returns where the first of them began (position
    // when it has none). A tuplet that holds a chord stays, and position is returned.
    Fraction dropTupletOfRests(Tuplet* tuplet, Tuplet*& slot, const Fraction& startTick, const Fraction& position);
    void readDrumNote(Note* note, int element, int variation);
    void makeTie(Note* note);
    // Reads one "Note" element into chord; the beat node gives the beat effects.
    void readNote(const QDomNode& noteNode, const QDomNode& beat, Chord* chord, int staffIdx, int track,
                  int dots, const QString& graceText, bool hasOttavia, bool& barreDone, bool& whammyDone);
    void applyBeatEffects(const QDomNode& beat, Note* note, int staffIdx, int track, bool& barreDone,
                          bool& whammyDone);
    // Gives the notes of chord that the file gives by pitch alone, on a staff
    // of a part of several staves (which no tablature frets), the string and
    // fret their pitch takes on the staff's strings.
    void fretByPitch(Chord* chord, int staffIdx);

    std::vector<Slur*> legatoSlurs;
    // by the first track of their part and their id, which counts in each
    // track on its own; an id is text as the file writes it (a number, or
    // a GUID)
    QMap<std::pair<int, QString>, FretDiagram*> chordDiagrams;
    // the names of the chords of the track's chord collection, keyed alike
    QMap<std::pair<int, QString>, QString> chordNames;
    std::vector<int> lastDynamics;
    Volta* lastVolta = nullptr;
    // the first master bar is a pickup
    bool anacrusis = false;
    QMap<int, QList<GPFermata>> fermatas;
    std::map<std::pair<int, int>, Note*> slideOrigins;
    // the slide origins of legato slides, slurred to where they end
    std::set<const Note*> legatoSlides;
    // a drum kit's sounds by the index its notes name, per part
    std::map<const Part*, std::vector<int>> drumArticulations;
    // tempo changes by bar and position
    std::map<std::pair<int, double>, TempoAutomation> tempoAutomations;
    // the master bar being read, from 0
    int barIndex = 0;
    // the highest fret the notes of a part name
    std::map<const Part*, int> highestFrets;
    // the fret a part's capo sits at
    std::map<const Part*, int> capos;
    // the notes whose fret lies below their open string, for the warnings
    QStringList belowString;
    // the notes that give no pitch, left out, for the warnings
    QStringList withoutPitch;
    // the open strings, lowest first, of a staff tuned otherwise than its
    // part's first staff, by staff index
    std::map<int, std::vector<int>> staffTunings;

private:
    const int fileSystemMagic = 0x53464342;   // "BCFS"
    const int compressedMagic = 0x5a464342;   // "BCFZ"
    int bitPosition = 0;
    const int bitsPerByte = 8;

    // the first node of each id in the lists scanned so far, by their first node
    std::vector<std::pair<QDomNode, QHash<QString, QDomNode>>> nodeIndex;
    // the items of the document's long lists, kept as text
    GpifLists lists;
};

}  // namespace Cv

#endif

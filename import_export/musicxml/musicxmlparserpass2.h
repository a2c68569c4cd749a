#ifndef CV_MUSICXMLPARSERPASS2_H
#define CV_MUSICXMLPARSERPASS2_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

#include "notes/beam.h"
#include "core/direction.h"
#include "notes/durationtype.h"
#include "core/fraction.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "musicxmlinstrument.h"
#include "musicxmllyricsextend.h"
#include "musicxmlparsernotations.h"
#include "musicxmlextendedspannerdesc.h"
#include "musicxmlspannerdesc.h"
#include "mxmlreader.h"
#include "mxmltupletstate.h"
#include "notes/notehead.h"
#include "notes/notetype.h"
#include "model/scorefileerror.h"

class QIODevice;

namespace Cv {

class BarLine;
enum class BarLineType;
class Chord;
class ChordRest;
class FiguredBass;
class FiguredBassItem;
class FretDiagram;
class Glissando;
class Measure;
class MusicXMLParserPass1;
class MxmlLogger;
class MusicXmlPart;
class Note;
class Part;
class Rest;
class Score;
class Staff;
class StringData;
class Trill;
class Tuplet;
class Volta;

// The second pass over a MusicXML document: the music of the measures
// that the first pass made.
class MusicXMLParserPass2
{
public:
    // the most frets a file's notes give an instrument, as many as the
    // string data editor offers
    static constexpr int maxFileFret = 99;

    MusicXMLParserPass2(Score* score, MusicXMLParserPass1& pass1, MxmlLogger* logger);
    MusicXMLParserPass2(const MusicXMLParserPass2&) = delete;
    MusicXMLParserPass2& operator=(const MusicXMLParserPass2&) = delete;

    ScoreFileError parse(QIODevice* device);
    ScoreFileError parse(MxmlTokens* tokens);
    ScoreFileError parse();

    void setMultiMeasureRestCount(int count) { _multiMeasureRestCount = count; }
    int getAndDecMultiMeasureRestCount();

    // The pending record of a line kind and number; a scratch record and a
    // message for numbers outside the six.
    MusicXmlExtendedSpannerDesc& getSpanner(const MusicXmlSpannerDesc& desc);
    void addSpanner(const MusicXmlSpannerDesc& desc);
    void clearSpanner(const MusicXmlSpannerDesc& desc);

private:
    // What a measure walk keeps between the notes of one measure.
    struct MeasureState {
        QString currentVoice = "1";
        QList<Chord*> graceChords;
        int graceAfterCount = 0;
        Beam* beam = nullptr;
        QMap<QString, MxmlTupletNest> tupletStates;
        // per voice the open tuplets, outermost first
        QMap<QString, QList<Tuplet*>> tuplets;
        QMap<Note*, int> alterMap;
        // read before a note, placed with it
        QList<FiguredBass*> figuredBasses;
        // chords and rests of values the engine has no type for, with the
        // values that follow them
        QList<QPair<ChordRest*, std::vector<TDuration>>> longValues;
        // the measure's number, and the voices left out of it
        QString number;
        QStringList droppedVoices;
    };

    void scorePartwise();
    void partList();
    void part();
    void initPartState(const QString& partId);
    void setPartNames(Part* part, const MusicXmlPart& mxmlPart);
    void setPartInstruments(const QString& partId);
    // The instruments the part's notes name, each on a channel of the part's
    // instrument, and the switches of each voice to the channel of its notes.
    void setPartSounds(const QString& partId);
    void setPartDrumset(const QString& partId);
    static Measure* measureAt(const std::vector<Measure*>& measures, const Fraction& tick);
    void measure(const QString& partId, Measure* measure, const Fraction time);
    void settleSpannersAtPartEnd();
    void settleSlursAtPartEnd();
    // Tablature staves holding the music of a standard staff of their part
    // become its linked copies.
    void linkTablatureStaves();
    void linkTablature(Staff* standard, Staff* tab);
    void measureEnd(const QString& partId, Measure* measure, MeasureState& ms, Chord* prevChord);
    Note* note(const QString& partId, Measure* measure, const Fraction sTime, const Fraction prevSTime,
               Fraction& missingPrev, Fraction& dura, Fraction& missingCurr, MeasureState& ms);
    void notePrintSpacingNo(Fraction& dura);
    // The parts of "notations" that the note reader uses itself.
    struct NoteNotations {
        QList<MxmlTupletMark> tupletMarks;
        bool hasTremolo = false;
        int tremoloMarks = 0;
        QString tremoloType;
    };
    void tremolo(Chord* chord, const NoteNotations& nn);
    void setDrumsetDefaultOf(const QString& partId, const QString& instrId, NoteHead::Group headGroup, Direction stemDir,
                             int displayStep, int displayOctave, const Staff* staff, const Fraction& tick);
    // Where an unpitched note's display step stands on its staff, and its
    // stem direction when the file gives none; false without a place.
    static bool unpitchedPlace(int displayStep, int displayOctave, const Staff* staff, const Fraction& tick, int& line,
                               Direction& stemDir);
    // The drum of an unpitched note on a percussion clef whose part names
    // no instrument for it: the drum set the part gets at its end.
    void addDrumOfNote(const Note* note, NoteHead::Group headGroup, Direction stemDir, int displayStep,
                       int displayOctave, const Staff* staff, const Fraction& tick);
    void setPartDrumsetOfNotes(const QString& partId);
    void stem(Direction& sd, bool& nost);
    void beam(Beam::Mode& beamMode);
    void divisions();
    void duration(Fraction& dura);
    void forward(Fraction& dura);
    void backup(Fraction& dura);
    void sound(const QString& partId, const Fraction tick);
    void courtesyAccidentals(const QString& partId, Measure* measure, const QMap<Note*, int>& alterMap);
    void skipLogCurrElem();

    // chord symbols, fretboard frames and figured bass
    void harmony(const QString& partId, Measure* measure, const Fraction& tick);
    FretDiagram* frame();
    FiguredBass* figuredBass();
    FiguredBassItem* figure(int index, bool parentheses);
    void placeFiguredBasses(QList<FiguredBass*>& figuredBasses, Measure* measure, int track, const Fraction& tick,
                            const Fraction& noteLength);

    // attributes
    void attributes(const QString& partId, Measure* measure, const Fraction& tick);
    void time(const QString& partId, Measure* measure, const Fraction& tick);
    void key(const QString& partId, Measure* measure, const Fraction& tick);
    void clef(const QString& partId, Measure* measure, const Fraction& tick);
    void measureStyle(Measure* measure);
    void staffDetails(const QString& partId, Measure* measure, const Fraction& tick);
    // Whether the tuning of one of the strings was read.
    bool staffTuning(StringData* t);
    void addCapoText(Measure* measure, const Fraction& tick, int track, int capo);
    // Keeps the string and fret the file gives a note of a tablature staff.
    void keepFingering(Note* note, const Fraction& tick);

    // bar lines and endings
    void barline(const QString& partId, Measure* measure, const Fraction& tick);
    void doEnding(const QString& partId, Measure* measure, const QString& number, const QString& type,
                  const QString& text);
    void endOpenVoltaUnstopped(const Fraction& end);

    MxmlReader _e;
    int _divs = 0;
    Score* _score;
    MusicXMLParserPass1& _pass1;
    MxmlLogger* _logger;
    Fraction _timeSigDura = Fraction(0, 1);
    int _multiMeasureRestCount = -1;
    int _measureSlash = 0;
    // the fretboard frames read: those the file places (default-y or
    // relative-y on the harmony or the frame) and those it leaves to the layout
    int _placedFrames = 0;
    int _unplacedFrames = 0;
    Chord* _tremStart = nullptr;
    Volta* _openVolta = nullptr;
    bool _hasDrumset = false;
    // the drums of a percussion part without instruments, by pitch
    struct NoteDrum {
        NoteHead::Group head = NoteHead::Group::HEAD_NORMAL;
        int line = 0;
        Direction stem = Direction::AUTO;
    };
    QMap<int, NoteDrum> _noteDrums;
    // the capo of each tablature staff that has one, by staff index
    QMap<int, int> _capos;
    static constexpr int maxCapo = 24;

    static constexpr int MAX_NUMBER_LEVEL = 6;
    MusicXmlExtendedSpannerDesc _hairpins[MAX_NUMBER_LEVEL];
    MusicXmlExtendedSpannerDesc _ottavas[MAX_NUMBER_LEVEL];
    MusicXmlExtendedSpannerDesc _brackets[MAX_NUMBER_LEVEL];
    MusicXmlExtendedSpannerDesc _pedal;
    MusicXmlExtendedSpannerDesc _dummyNewSpanner;
    MusicXmlSpannerMap _spanners;
    SlurDesc _slurs[MAX_NUMBER_LEVEL];
    Trill* _trills[MAX_NUMBER_LEVEL] = {};
    Glissando* _glissandi[MusicXMLParserNotations::GLISSANDO_SLOTS] = {};
    MusicXmlLyricsExtend _extendedLyrics;
    // the instruments of a part whose notes name several, in channel order,
    // and the channel of every note of the part's tracks, by track and tick
    QStringList _partSounds;
    QMap<int, QMap<Fraction, int>> _noteSounds;
    // the notes of the part read that the file says stop a tie
    std::set<const Note*> _tieStops;
};

// The note a tie from start ends on: the next of its pitch in its voice or
// chord (grace notes of other pitches passed over), else a later one, also of
// another voice, that is among the stops; null when there is none.
Note* mxmlTieEnd(const Note* start, const std::set<const Note*>& stops);
// Ends the ties the part's notes start on their notes; those without one
// are dropped.
void connectMxmlTies(Score* score, const Part* part, const std::set<const Note*>& stops);

// Whether an instrument has an unpitched note number 0 to 127.
bool partHasUnpitched(const MusicXMLInstruments& instruments);
// The engine instrument of a MusicXML instrument: from the template of its
// sound id, name or program when the list has one, with its pan, volume,
// name and the transposition.
Instrument instrumentFromMusicXml(const MusicXMLInstrument& mxmlInstr, const Interval& interval);
// Makes that instrument the part's main one, with its MIDI channel and program.
void applyInstrumentToPart(Part* part, const MusicXMLInstrument& mxmlInstr, const Interval& interval,
                           const bool drumset);

// Fills the gap from start to end on the track with one invisible rest;
// gaps of 1/256 or less stay.
void fillGapWithInvisibleRest(Measure* measure, int track, const Fraction& start, const Fraction& end);
// The note type of a grace chord of that written type.
NoteType graceNoteType(const TDuration duration, const bool slash);
// Sets the duration type and the length of the chord or rest.
void applyChordRestDuration(ChordRest* cr, const TDuration duration, const Fraction length);
// Sets pitch and spellings of a note from its written step, alter and octave.
void setNotePitchFromStep(Note* note, const int step, const int alter, const int octave, const int octaveShift,
                          const Instrument* instrument);
// A new rest at the time on the track, or null when the track has a chord or rest there.
Rest* placeRestIfFree(Score* score, Measure* measure, const Fraction& tick, int track, int staffMove,
                      const TDuration duration, const Fraction length);
// Makes the first count pending grace chords grace notes after the chord; a
// grace of a kind that cannot follow a chord (an acciaccatura, a quarter)
// ends them, and it and the rest stay pending, unless all must go.
void attachGraceChordsAfter(Chord* chord, QList<Chord*>& graceChords, int& count, bool all = false);
// Gives every member of the beam beam mode NONE and deletes the beam.
void dissolveBeam(Beam*& beam);
// Adds after the chord or rest the values given, tied for a chord, and
// moves the ties the chord starts to the last of them.
void appendTiedValues(ChordRest* cr, const std::vector<TDuration>& values);
// Gives a bar line the span of its staff's bar lines.
void setBarLineSpanOfStaff(BarLine* bl, const Staff* staff);
// Makes the measure end with a bar line of the type on the track; a new
// one joins the staff below as the staff's bar lines do.
void setEndBarLine(Measure* measure, int track, BarLineType type);
// Sets base length and length of the open tuplet and forgets it.
void completeTuplet(Tuplet*& tuplet, const int normalNotes);

}  // namespace Cv

#endif

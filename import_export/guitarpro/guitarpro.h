#ifndef CV_GUITARPRO_H
#define CV_GUITARPRO_H

#include <map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/align.h"
#include "signatures/clef.h"
#include "core/fraction.h"
#include "gpbar.h"
#include "notes/pitchvalue.h"
#include "spanners/vibrato.h"

class QFile;
class QTextCodec;

namespace Cv {

class Chord;
class ChordRest;
class Hairpin;
class LetRing;
class MasterScore;
class Measure;
class Note;
class Ottava;
class PalmMute;
class Segment;
class Slur;
class Text;
class Tuplet;

// What every Guitar Pro reader shares while one file is read: the file and
// its codec, the header texts, the channel table, the bar list, the lines
// still open from beat to beat, the primitive readers of the binary formats
// and the steps that turn bar headers into measures.
// A file that cannot be read stops the reader with a ReadError.
class GuitarPro
{
public:
    static constexpr int GP_MAX_LYRIC_LINES = 5;
    static constexpr int GP_MAX_TRACK_NUMBER = 32;
    static constexpr int GP_MAX_STRING_NUMBER = 7;
    static constexpr int GP_DEFAULT_PERCUSSION_CHANNEL = 9;

    // One of the 64 MIDI channels of the file.
    struct GpChannel {
        int patch = 0;
        signed char volume = 0;
        signed char pan = 0;
        signed char chorus = 0;
        signed char reverb = 0;
        signed char phase = 0;
        signed char tremolo = 0;
    };

    // The lyrics of one track, one syllable per beat.
    struct GpLyrics {
        QStringList lyrics;
        // per entry of lyrics, for each "-" in it: whether the text wrote it
        // (a syllable break) rather than spaces (a word break); an entry
        // without them wrote every one
        std::vector<std::vector<bool>> hyphens;
        std::vector<Segment*> segments;
        int fromBeat = 0;
        int beatCounter = 0;
        int lyricTrack = 0;
    };

    // Why a file cannot be read.
    struct ReadError {
        QString reason;
    };

    GuitarPro(MasterScore* s, int v);
    GuitarPro(const GuitarPro&) = delete;
    GuitarPro& operator=(const GuitarPro&) = delete;

    virtual void readBend(Note*);
    virtual bool readMixChange(Measure* measure);
    virtual int readBeatEffects(int track, Segment*) = 0;
    virtual ~GuitarPro();
    // False when the file is refused; errorText() says why.
    virtual bool read(QFile*) = 0;

    // Builds a fresh gpDrumset.
    void initGuitarProDrumset();
    // Keeps tempo pending for measure and writes the one pending before.
    void setTempo(int tempo, Measure* measure);
    // Voltas as the files mean them: the endings of a repeat each go back to
    // its start, up to the measure that closes it; an ending outside any
    // repeat plays on the first pass.
    void finishRepeats();
    // Grows the neck of each fretted part to the highest fret its notes
    // name, so that the tablature keeps them on their strings.
    void fitNecksToFrets();
    const QString& errorText() const { return _errorText; }
    // What the import left out of the file, one line each.
    const QStringList& warnings() const { return _warnings; }

    // The clef a MIDI program is written in.
    static ClefType defaultClef(int program);

    std::vector<Note*> slideStarts;
    int version;
    int key = 0;
    Segment* lastSegment = nullptr;
    Measure* pendingTempoMeasure = nullptr;
    int pendingTempo = -1;
    std::vector<Ottava*> ottavas;
    std::vector<Hairpin*> hairpins;
    MasterScore* score;
    QFile* file = nullptr;
    int curPos = 0;
    int previousTempo = -1;
    int previousDynamic = -1;
    // per track: 0 no ottava, 1 one goes on, 2 another begins; and its kind
    std::vector<int> ottavaFound;
    std::vector<QString> ottavaValue;
    // the semitones an ottava moved a note's pitch by
    std::map<const Note*, int> ottavaShifts;
    int tempo = -1;
    QMap<int, int> slides;
    GpLyrics gpLyrics;
    int slide = -1;
    int voltaSequence = 1;
    QTextCodec* codec = nullptr;
    std::vector<Slur*> slurs;
    std::vector<PalmMute*> palmMutes;
    std::vector<LetRing*> letRings;
    std::vector<Vibrato*> vibratos;
    std::vector<QByteArray> tunings;
    QString title, subtitle, artist, album, composer;
    QString transcriber, instructions;
    QStringList comments;
    GpChannel channelDefaults[64];
    int staves = 0;
    int measures = 0;
    QList<GpBar> bars;

protected:
    // primitive readers; a short read throws "unexpected end of file"
    void skip(qint64 len);
    void read(void* p, qint64 len);
    int readChar();
    int readUChar();
    int readInt();
    QString readPascalString(int maxlen);
    QString readBytePascalString();
    QString readWordPascalString();
    QString readDelphiString();
    // bytes read otherwise, decoded as the fixed strings are
    QString decodeText(const QByteArray& bytes) const;
    qint64 bytesLeft() const;
    // Refuses a count of records of at least minBytes each that the rest of
    // the file cannot hold.
    void checkCount(qint64 count, qint64 minBytes, const QString& what);
    [[noreturn]] void fail(const QString& reason);
    // Notes what of the file is left out, and goes on.
    void warn(const QString& reason);
    void setErrorText(const QString& s) { _errorText = s; }

    static Fraction len2fraction(int len);
    void setTuplet(Tuplet* tuplet, int tuplets);
    static void setupTupletStyle(Tuplet* tuplet);
    void readChannels();
    void readLyrics();
    void readTremoloBar(int track, Segment*);
    void readChord(Segment* seg, int track, int numStrings, const QString& name, bool gpHeader);
    void restsForEmptyBeats(Segment* seg, Measure* measure, ChordRest* cr, Fraction& l, int track,
                            const Fraction& tick);
    void readVolta(GPVolta* gpVolta, Measure* m);
    // The volta and repeat marks of bar i on its measure.
    void applyBarRepeats(int i, Measure* m);
    void createMeasures();
    // Lengthens a measure whose beats outlast it to len: the later measures and
    // spanners move on, and the tracks read so far rest to the new end.
    void lengthenBar(Measure* m, const Fraction& len);
    // Rests for len on track from tick of measure m, which the beats left
    // empty: a tuplet the last beat leaves open is completed first, and a
    // length no plain values make (a tuplet's share) ends in a tuplet of rests.
    void fillWithRests(Measure* m, Fraction tick, int track, Fraction len);
    // Whether a rest at tick on track is one of those.
    bool isFillRest(int track, const Fraction& tick) const;

    // element builders
    void createOttava(bool on, int track, ChordRest* cr, const QString& type);
    // A beat of track under an ottava of kind "8va", "8vb", "15ma" or
    // "15mb"; one of another kind than the one before begins anew.
    void markOttava(int track, const QString& kind);
    // Begins, goes on with or ends the ottava of track at note's chord, as
    // its beat has one (hasOttavia) or not, and writes the note under it at
    // the pitch the ottava sounds as the note's.
    void applyOttava(Note* note, int track, bool hasOttavia);
    // The pitch note sounds, before an ottava over it moved it.
    int pitchBeforeOttava(const Note* note) const;
    void createCrecDim(int staffIdx, int track, const Fraction& tick, bool crescendo);
    void createSlur(bool hasSlur, int index, ChordRest* cr);
    void addPalmMute(Note* note);
    void addLetRing(Note* note);
    void addVibrato(Note* note, Vibrato::Type type = Vibrato::Type::GUITAR_VIBRATO);
    void createSlide(int slide, ChordRest* cr, int track, Note* note = nullptr);
    Text* addTextToNote(QString text, Align align, Note* note);
    void addTap(Note* note);
    void addSlap(Note* note);
    void addPop(Note* note);
    void addDynamic(Note* note, int velocity);
    void applyBeatEffects(Chord* chord, int beatEffects);
    // A whammy bar of these points (times 0 to 60 over the beat, pitches in
    // hundredths of a tone) over the beat of segment on track.
    void addTremoloBar(Segment* segment, int track, const QList<PitchValue>& points);
    void createTuningString(int strings, const int tuning[]);
    // The semitones a harmonic touched at a fret sounds above the string
    // (or the fretted note): 12 at fret 12, 19 at 7 ...; 0 at no node.
    static int harmonicOffset(double fret);
    // The semitones a natural harmonic at a whole fret sounds above its string.
    static int naturalHarmonicOffset(int fret);
    // Makes note the one note of a harmonic that sounds pitch: a diamond head
    // and label (none when empty); its string and fret stay.
    void setHarmonic(Note* note, int pitch, const QString& label);
    // The harmonics of the binary files, in the order of their kinds 1-5
    // in a Guitar Pro 5 note.
    enum class GpHarmonic { NATURAL, ARTIFICIAL, TAPPED, PINCH, SEMI };
    // Makes note, fretted on its string, sound the harmonic of kind: a
    // natural one above the open string, touched at the fret; the others
    // above semitones over the fretted note, labelled "A.H.", "T.H.", "P.H."
    // and "S.H.". A note tied to the one before keeps its pitch.
    void addHarmonic(Note* note, GpHarmonic kind, int above = 12);
    // The marker or jump of a bar's direction by its name ("Segno",
    // "DaSegnoAlCoda" ...) on measure; false for a name it does not know.
    bool addDirection(Measure* measure, const QString& name);
    // A "Capo. fret N" text on track at the start of first, the score's
    // first measure; with sounds the capo also sounds over the frets, which
    // count from it.
    void addCapoText(Measure* first, int track, int capo, bool sounds);

private:
    QString decode(const QByteArray& bytes, int fallback) const;
    QByteArray readRaw(qint64 n);

    QString _errorText;
    QStringList _warnings;
    // per track, the spans fillWithRests filled
    std::map<int, std::vector<std::pair<Fraction, Fraction>>> _fills;
};

}  // namespace Cv

#endif

#ifndef CV_POWERTAB_H
#define CV_POWERTAB_H

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/fraction.h"
#include "model/scorefileerror.h"

class QFile;

namespace Cv {

class Chord;
class MasterScore;
class Measure;
class Note;
class PalmMute;

// Reads a PowerTab tablature file into a song model and turns the model into
// a score: one part per staff of the song, the sections as measures, and a
// part score with a tablature staff per part.
class PowerTab
{
public:
    // The recorded items of a section and of the song.
    class ptComponent
    {
    public:
        virtual int type() const { return 0; }
        virtual ~ptComponent() = default;
    };

    class ptBar : public ptComponent
    {
    public:
        int type() const override { return 4; }
        int repeatClose = 0;
        bool repeatStart = false;
        int numerator = 0;
        int denominator = 0;   // 0: no time signature
        int position = -1;        // in the section; -1 for its closing bar
        bool within = false;      // listed where the bar line before it stands or before: begins no bar
        int kind = 0;             // 0 plain, 1 double, 3 repeat start, 4 repeat end, 5 final
        int key = 0;              // sharps, or flats below 0
        bool minor = false;
        bool keyShown = false;    // a key signature is shown: the key changes here
        QByteArray partName;      // of the rehearsal sign, when it has one
        char partMarker = 0;
    };

    class ptNote : public ptComponent
    {
    public:
        int type() const override { return 5; }
        int value = 0;   // fret
        int str = 0;     // 0 the first string
        int bend = 0;
        bool tied = false;
        bool dead = false;
        bool hammer = false;
    };

    class ptBeat : public ptComponent
    {
    public:
        ptBeat(int st, int vo) : staff(st), voice(vo) {}
        int type() const override { return 6; }
        int position = 0;
        int staff = 0;
        int voice = 0;
        bool isRest = false;
        int duration = 0;   // 1 whole, 2 half, 4 quarter, ...
        bool dotted = false;
        bool triplet = false;
        bool doubleDotted = false;
        bool palmMute = false;
        bool accent = false;
        bool staccato = false;
        int restBars = 0;   // a rest of that many bars, from 2 on
        int measure = -1;   // the bar of its score block it stands in, from 0
        std::vector<ptNote> notes;
    };

    struct chordData {
        int k1 = 0;
        int k2 = 0;
        int k3 = 0;
        bool operator<(const chordData& o) const;
        bool operator==(const chordData& o) const { return k1 == o.k1 && k2 == o.k2 && k3 == o.k3; }
    };

    class ptChord : public ptComponent
    {
    public:
        chordData key;
        std::vector<int> frets;
    };

    class ptChordText : public ptComponent
    {
    public:
        chordData key;
    };

    class stRhytmSlash : public ptComponent
    {
    public:
        int position = 0;
        int duration = 0;   // 0: an unlisted code
        bool triplet = false;
        bool dotted = false;
        bool doubleDotted = false;
        bool isRest = false;
    };

    class ptGuitarIn : public ptComponent
    {
    public:
        int type() const override { return 1; }
        int rhytmSlash = 0;
        int staff = 0;
        int section = 0;
    };

    class ptDirection : public ptComponent
    {
    public:
        ptDirection(int d, int a, int r) : direction(d), activeSymbol(a), repeatNumber(r) {}
        int type() const override { return 7; }
        int direction = 0;
        int activeSymbol = 0;
        int repeatNumber = 0;
    };

    class ptSymbol : public ptComponent
    {
    public:
        explicit ptSymbol(int v) : value(v) {}
        int type() const override { return 3; }
        int value = 0;
    };

    struct ptPosition {
        int position = 0;
        std::vector<std::shared_ptr<ptComponent>> components;
        void addComponent(ptComponent* c) { components.emplace_back(c); }
    };

    struct TrackInfo {
        QByteArray name;
        int patch = 0;
        std::vector<int> strings;   // MIDI pitches, first string first
    };

    using BeatList = std::list<std::shared_ptr<ptBeat>>;
    struct ptTrack;

    struct ptSection {
        explicit ptSection(int num) : number(num) {}
        int number = 0;
        int staves = 0;
        std::vector<ptPosition> positions;
        std::vector<int> staffMap;
        int tempo = 0;                 // beats per minute
        Fraction tempoBeat { 1, 4 };   // the beat counted
        bool tempoShown = true;
        QByteArray tempoText;          // the marker's description
        std::vector<stRhytmSlash> rhytm;
        std::map<int, ptChordText> chordTextMap;
        std::vector<BeatList> beats;
        std::list<std::shared_ptr<ptBar>> bars;
        int firstMeasure = 0;   // the bar of its block its start bar line begins

        ptPosition& getPosition(int pos);
        int getNextPositionNumber() const;
        // Turns the rhythm slashes into beats of the staves the staff map names.
        void copyTracks(ptTrack* track);
        BeatList& beatList(int staff);
    };

    struct ptTrack {
        std::vector<TrackInfo> infos;
        std::vector<ptSection> sections;
        std::map<chordData, ptChord> diagramMap;
        std::list<ptGuitarIn> guitarin;
        ptSection& getSection(int n);
    };

    struct ptSongInfo {
        QByteArray name;
        QByteArray interpret;
        QByteArray album;
        QByteArray author;
    };

    struct ptSong {
        ptSongInfo info;
        ptTrack track;
    };

    PowerTab(QFile* f, MasterScore* s);
    PowerTab(const PowerTab&) = delete;
    PowerTab& operator=(const PowerTab&) = delete;
    ~PowerTab();

    // Reads the file and builds the score; the reason of a refusal is left
    // in Canzo::lastError and nothing is added to the score before the
    // version check passes.
    ScoreFileError read();

    // The names of n tuning pitches, each followed by a space.
    static QString crTS(int n, const int pitches[]);

private:
    struct ReadError {
        QString reason;
    };

    [[noreturn]] static void fail(const QString& reason);
    QByteArray readRaw(qint64 n);
    int readUChar();
    int readChar();
    bool readBoolean();
    int readShort();
    int readInt();
    QByteArray readString(int size = -1);
    void skip(qint64 n);
    int readHeaderItems();
    template<class F>
    void readList(F item);

    void readVersion();
    void readSongInfo(ptSongInfo& info);
    void readDataInstruments(ptTrack& track);
    void readTrackInfo(ptTrack& track);
    void readChord(ptTrack& track);
    void readFloatingText();
    void readFontSettings();
    void readGuitarIn(ptTrack& track);
    void readTempoMarker(ptTrack& track);
    void readDynamic();
    void readSectionSymbol(ptTrack& track);
    void readSection(ptSection& sec);
    void readBarLine(ptSection& sec);
    void readKeySignature(ptBar& bar);
    void readTimeSignature(ptBar& bar);
    void readRehearsalSign(ptBar& bar);
    void readDirection(ptSection& sec);
    void readChordText(ptSection& sec);
    void readRhytmSlash(ptSection& sec);
    std::vector<int> getStaffMap(ptSection& sec);
    void readStaff(int staff, ptSection& sec);
    void readPosition(int staff, int voice, ptSection& sec);
    void readNote(ptBeat& beat);

    void convert();
    void addToScore(ptSection& sec);
    Measure* createMeasure(const ptBar& bar, const Fraction& tick);
    void applyRepeats(Measure* m, const ptBar& bar);
    void fillMeasure(BeatList& beats, Measure* measure, int staff, std::vector<Note*>& lastNotes, int bar);
    void addKey(Measure* measure, const ptBar& bar);
    void addRehearsalMark(Measure* measure, const ptBar& bar);
    void addPalmMute(Chord* chord);
    void addTitleFrame();
    void createPartScores();

    QFile* _file;
    MasterScore* score;
    ptSong song;
    std::vector<int> lastStaffMap;
    int repeatCount = 0;
    int blockBars = 0;   // of the score block being read, before the section being read
    int key = 0;         // the key of the measures made so far
    bool minor = false;
    int restBars = 0;   // of the rests of several bars read so far
    int staves = 0;
    ptTrack* curTrack = nullptr;
    int staffInc = 0;
    char lastPart = 0;
    ptSection* cur_section = nullptr;
    std::vector<PalmMute*> _palmMutes;
    // tempo markers and section symbols of the block being read, applied
    // once its sections are known
    struct TempoMarker {
        int section = 0;
        int bpm = 0;           // beats per minute
        Fraction beat;         // the beat counted
        bool shown = true;
        QByteArray description;
    };
    std::vector<TempoMarker> pendingTempos;
    std::vector<std::pair<std::pair<int, int>, int>> pendingSymbols;
    // what a staff of the song is drawn with, by its index, as its first
    // staff record says: a bass clef, and its number of strings
    struct StaffRecord {
        bool bassClef = false;
        int strings = 0;
    };
    std::map<int, StaffRecord> staffRecords;
    static constexpr int maxStaves = 64;
    // The staves of the block just read that no track information of it
    // describes get one of their own.
    void addStaffTracks(size_t blockStart);
};

}  // namespace Cv

#endif

#ifndef CV_CHORD_H
#define CV_CHORD_H

#include <functional>
#include <vector>

#include "chordrest.h"
#include "core/direction.h"
#include "noteevent.h"
#include "notetype.h"

namespace Cv {

class AccidentalState;
class Arpeggio;
class Articulation;
class Drumset;
class Hook;
class LedgerLine;
class Note;
class Slur;
class SlurSegment;
class Stem;
class StemSlash;
class System;
class Tremolo;

// The chord-rest that sounds: its notes in note order (lowest first) and
// what they share: stem, hook, stem slash, arpeggio, tremolo,
// articulations, chord lines, ledger lines and its grace chords. A grace
// chord is a chord whose note type is not normal; it is a child of its main
// chord. A two-chord tremolo is referenced by both chords and owned by the
// first.
class Chord : public ChordRest
{
public:
    explicit Chord(Score* s = nullptr);
    Chord(const Chord&, bool link = false);
    Chord& operator=(const Chord&) = delete;
    ~Chord() override;

    ElementType type() const override { return ElementType::CHORD; }
    Chord* clone() const override { return new Chord(*this, false); }
    Element* linkedClone() override { return new Chord(*this, true); }

    void setScore(Score* s) override;
    void setTrack(int t) override;
    Measure* measure() const override;
    Segment* segment() const override;

    // notes
    const std::vector<Note*>& notes() const { return _notes; }
    std::vector<Note*>& notes() { return _notes; }
    void sortNotes();
    // The note order of sortNotes: lower notes first, then by pitch, then by tie.
    static bool noteLessThan(const Note* a, const Note* b);
    Note* upNote() const;
    Note* downNote() const;
    int upString() const;
    int downString() const;
    Note* selectedNote() const;
    Note* findNote(int pitch, int n = 0) const;
    bool slash() const;

    // vertical queries
    double upPos() const override;
    double downPos() const override;
    int upLine() const override;
    int downLine() const override;
    QPointF stemPos() const override;
    double stemPosX() const override;
    QPointF stemPosBeam() const override;
    double rightEdge() const override;

    // children
    Stem* stem() const { return _stem; }
    void setStem(Stem* s) { _stem = s; }
    Hook* hook() const { return _hook; }
    void setHook(Hook* h) { _hook = h; }
    StemSlash* stemSlash() const { return _stemSlash; }
    void setStemSlash(StemSlash* s) { _stemSlash = s; }
    Arpeggio* arpeggio() const { return _arpeggio; }
    void setArpeggio(Arpeggio* a) { _arpeggio = a; }
    Tremolo* tremolo() const { return _tremolo; }
    void setTremolo(Tremolo* t);
    // 0 none or a one-chord tremolo, 1 first and 2 second chord of a two-chord tremolo.
    int tremoloChordType() const;
    LedgerLine* ledgerLines() const { return _ledgerLines; }
    void setLedgerLine(LedgerLine* l) { _ledgerLines = l; }
    // Deletes the ledger lines the layout made; the next layout makes them again.
    void deleteLedgerLines();
    const std::vector<Articulation*>& articulations() const { return _articulations; }
    std::vector<Articulation*>& articulations() { return _articulations; }
    Articulation* hasArticulation(const Articulation* a) const;

    // grace chords
    const std::vector<Chord*>& graceNotes() const { return _graceNotes; }
    std::vector<Chord*>& graceNotes() { return _graceNotes; }
    std::vector<Chord*> graceNotesBefore() const;
    std::vector<Chord*> graceNotesAfter() const;
    int graceIndex() const { return _graceIndex; }
    void setGraceIndex(int i) { _graceIndex = i; }
    NoteType noteType() const { return _noteType; }
    void setNoteType(NoteType t) { _noteType = t; }
    void toGraceAfter();

    Direction stemDirection() const { return _stemDirection; }
    void setStemDirection(Direction d) { _stemDirection = d; }
    bool noStem() const { return _noStem; }
    void setNoStem(bool v) { _noStem = v; }
    bool endsGlissando() const { return _endsGlissando; }
    void setEndsGlissando(bool v) { _endsGlissando = v; }
    void updateEndsGlissando();
    PlayEventType playEventType() const { return _playEventType; }
    void setPlayEventType(PlayEventType v) { _playEventType = v; }
    double leftSpace() const { return _leftSpace; }
    double rightSpace() const { return _rightSpace; }
    void setSpace(double l, double r) { _leftSpace = l; _rightSpace = r; }

    Chord* nextTiedChord(bool backwards = false, bool sameSize = true) const;

    // A copy of each note's play events, in note order; and setting them, one list per note.
    std::vector<NoteEventList> getNoteEventLists() const;
    void setNoteEventLists(const std::vector<NoteEventList>& ell);

    void add(Element*) override;
    void remove(Element*) override;
    // Calls f on every child: hook, stem, stem slash, arpeggio, tremolo,
    // ledger lines, articulations, notes, attached elements, grace chords.
    void processSiblings(const std::function<void(Element*)>& f);
    void undoUnlink() override;
    void reset() override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    void removeMarkings(bool keepTremolo = false) override;

    // Brings the notes up to date with the staff: frets on tablature, drum
    // heads on a drum staff, else the accidentals against state.
    void cmdUpdateNotes(AccidentalState* state);

    // stem direction, stem length and the measures of the chord
    void computeUp() override;
    // The direction computeUp gives, without the beam; with freshLines from
    // the lines the notes' pitches take now, not those of the last layout.
    bool stemUp(bool freshLines) const;
    double defaultStemLength() const;
    // Beside a tablature staff, whether the chord draws a stem, by its value
    // and the staff type's minim style.
    bool drawsTabStem() const;
    // Beside a tablature staff each voice after the first whose stems in the
    // measure differ from the first voice's draws its rhythm in a row of its
    // own, past the rows of the voices before it: how far the chord's row
    // lies past the first, in spaces (0 in the first).
    double tabRhythmRow() const;
    double minAbsStemLength() const;
    void layoutStem1() override;
    void layoutStem();
    bool underBeam() const;
    double chordMag() const;
    double mag() const override;
    double noteHeadWidth() const;
    double maxHeadWidth() const;
    double centerX() const;
    double dotPosX() const;
    QPointF pagePos() const override;

    // layout
    void layout() override;
    void layoutPitched();
    void layoutTablature();
    void layout2();
    // Lays out again the bends of its notes and grace notes that pass right,
    // an x in its parent's coordinates, and those stacked over them; whether
    // it laid out any.
    bool fitBends(double right);
    void crossMeasureSetup(bool on) override;
    void localSpatiumChanged(double oldValue, double newValue) override;
    void addLedgerLines();
    void layoutArticulations();
    void layoutArticulations2();
    void layoutArticulations3(Slur* s);
    Shape shape() const override;
    void layoutArpeggio2();
    void layoutSpanners();
    void layoutSpanners(System* system, const Fraction& stick);

    // file form: grace chords first, each a chord element of its own
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    bool readProperties(XmlReader&) override;

    // editing and navigation
    // Slash notation on or off, through undo.
    void setSlash(bool on, bool stemless);
    Element* drop(EditData&) override;
    Element* nextElement() override;
    Element* prevElement() override;
    Element* lastElementBeforeSegment() override;
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;
    QString accessibleExtraInfo() const override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    Shape moveFingeringsClearOfSlur(const SlurSegment* ss, bool up);
    std::vector<Note*> _notes;
    LedgerLine* _ledgerLines = nullptr;
    Stem* _stem = nullptr;
    Hook* _hook = nullptr;
    StemSlash* _stemSlash = nullptr;
    Arpeggio* _arpeggio = nullptr;
    Tremolo* _tremolo = nullptr;
    bool _endsGlissando = false;
    std::vector<Chord*> _graceNotes;
    int _graceIndex = 0;
    Direction _stemDirection = Direction::AUTO;
    NoteType _noteType = NoteType::NORMAL;
    bool _noStem = false;
    PlayEventType _playEventType = PlayEventType::Auto;
    double _leftSpace = 0.0;
    double _rightSpace = 0.0;
    std::vector<Articulation*> _articulations;
};

// Extra stem length in spaces that the hook glyphs of a font need.
double hookAdjustment(const QString& font, int hooks, bool up, bool small);

// The drum-set step of updating a chord's notes: head groups and lines from
// the drum set, for the grace chords first; line 0 without an entry.
void applyDrumsetToNotes(Chord* ch, const Drumset* ds);

}  // namespace Cv

#endif

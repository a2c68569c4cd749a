// Chords, rests, notes and their marks of one staff's bar.

#include <algorithm>

#include <QPointF>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "model/measure.h"
#include "measuretotick.h"
#include "notes/note.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "model/part.h"
#include "spanners/pedal.h"
#include "notes/pitchspelling.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symid.h"
#include "spanners/tie.h"
#include "edit/transpose.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

// Gives the tone and octave on the middle staff line, indexed by the clef's enum value. The table
// order must therefore follow the order of OVE::ClefType; a new clef needs its row at the same
// index.
void getMiddleToneOctave(OVE::ClefType clef, OVE::ToneType& tone, int& octave)
{
    struct Middle {
        OVE::ToneType tone;
        int octave;
    };
    static const Middle middles[] = {
        { OVE::ToneType::B, 4 }, { OVE::ToneType::D, 3 }, { OVE::ToneType::C, 4 }, { OVE::ToneType::A, 3 },
        { OVE::ToneType::G, 4 }, { OVE::ToneType::E, 4 }, { OVE::ToneType::F, 3 }, { OVE::ToneType::B, 5 },
        { OVE::ToneType::D, 4 }, { OVE::ToneType::B, 3 }, { OVE::ToneType::D, 2 }, { OVE::ToneType::A, 3 },
        { OVE::ToneType::A, 3 },
    };
    const unsigned index = static_cast<unsigned>(clef);
    // A clef value beyond the table falls back to the first row, B in octave 4, so both outputs
    // are always filled.
    const Middle m = index < sizeof(middles) / sizeof(middles[0]) ? middles[index] : middles[0];
    tone = m.tone;
    octave = m.octave;
}

// Semitone shift of an accidental. A cautionary form alters exactly like its plain form; naturals
// and everything else give 0.
int accidentalToAlter(OVE::AccidentalType type)
{
    switch (type) {
    case OVE::AccidentalType::Sharp:
    case OVE::AccidentalType::SharpCaution:
        return 1;
    case OVE::AccidentalType::Flat:
    case OVE::AccidentalType::FlatCaution:
        return -1;
    case OVE::AccidentalType::DoubleSharp:
    case OVE::AccidentalType::DoubleSharpCaution:
        return 2;
    case OVE::AccidentalType::DoubleFlat:
    case OVE::AccidentalType::DoubleFlatCaution:
        return -2;
    default:
        return 0;
    }
}

// Tells whether a rest sits on the line the source format gives its length by default, for
// instance 1 for an eighth and -3 for a 64th. Such rests need no manual offset.
bool isRestDefaultLine(const OVE::Note* note, OVE::NoteType type)
{
    int line = 0;
    switch (type) {
    case OVE::NoteType::DoubleWhole:
    case OVE::NoteType::Whole:
    case OVE::NoteType::Half:
    case OVE::NoteType::Quarter:
        line = 0;
        break;
    case OVE::NoteType::Eighth:
        line = 1;
        break;
    case OVE::NoteType::Sixteenth:
    case OVE::NoteType::ThirtySecond:
        line = -1;
        break;
    case OVE::NoteType::SixtyFourth:
        line = -3;
        break;
    case OVE::NoteType::OneHundredTwentyEighth:
        line = -4;
        break;
    default:
        // Other lengths have no known default line, so they count as default and convertNotes
        // leaves them where layout puts them.
        return true;
    }
    return note->getLine() == line;
}

// Finds the clef in force at a tick counted from the start of the bar: the bar's opening clef,
// replaced by each change up to and including that tick.
OVE::ClefType getClefType(const OVE::MeasureData* measure, int tick)
{
    OVE::ClefType type = measure->getClef()->getClefType();
    const QList<OVE::MusicData*> clefs = measure->getMusicDatas(OVE::MusicDataType::Clef);
    for (const OVE::MusicData* data : clefs) {
        if (data->getTick() > tick) {
            // Stopping at the first later clef relies on the list being sorted by tick.
            break;
        }
        type = static_cast<const OVE::Clef*>(data)->getClefType();
    }
    return type;
}

// Null means either no such part or an instrument without a drum kit; callers must handle both.
Drumset* getDrumset(Score* score, int part)
{
    Part* p = score->parts().value(part);
    if (!p) {
        return nullptr;
    }
    // The lookup uses a fixed position before the score's start, so the kit does not depend on
    // where the note stands.
    const Instrument* instrument = p->instrument(Fraction(-1, 1));
    return instrument ? instrument->drumset() : nullptr;
}

// Finds the tuplet whose offsets enclose the given unit, both ends included. Where two tuplets
// touch, the first in the list wins: with 0 to 480 and 480 to 960, unit 480 yields the first.
OVE::Tuplet* getTuplet(const QList<OVE::MusicData*>& tuplets, int unit)
{
    for (OVE::MusicData* data : tuplets) {
        if (data->start()->getOffset() <= unit && unit <= data->stop()->getOffset()) {
            return static_cast<OVE::Tuplet*>(data);
        }
    }
    return nullptr;
}

// Needs an exact match of bar and offset. Voices are not compared, so with several voices at one
// position the first container in the list is returned.
OVE::NoteContainer* OveToCanzo::getContainerByPos(int part, int staff, const OVE::MeasurePos& pos) const
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, pos.getMeasure());
    if (!data) {
        return nullptr;
    }
    const QList<OVE::NoteContainer*> containers = data->getNoteContainers();
    for (OVE::NoteContainer* c : containers) {
        if (*c->start() == pos) {
            return c;
        }
    }
    return nullptr;
}

// Finds an element such as a beam that covers a position in the given voice, even when it began in
// an earlier bar. Start and stop positions both count as covered.
OVE::MusicData* OveToCanzo::getCrossMeasureElementByPos(int part, int staff, const OVE::MeasurePos& pos, int voice,
                                                        OVE::MusicDataType type) const
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, pos.getMeasure());
    if (!data) {
        return nullptr;
    }
    const QList<OVE::MusicData*> elements = data->getCrossMeasureElements(type, OVE::MeasureData::PairType::All);
    for (OVE::MusicData* e : elements) {
        const OVE::MeasurePos start = *e->start();
        // The stop stores its bar relative to the start's, so it is shifted before comparing: a
        // start in bar 5 with a stop of 1 ends in bar 6.
        const OVE::MeasurePos stop = e->stop()->shiftMeasure(e->start()->getMeasure());
        if (start <= pos && pos <= stop && static_cast<int>(e->getVoice()) == voice) {
            return e;
        }
    }
    return nullptr;
}

namespace {

// Counterpart of accidentalToAlter for the printed sign. An alteration of 0 becomes a natural,
// which is what a shown accidental without alteration needs.
AccidentalType alterToAccidental(int alter)
{
    switch (alter) {
    case -2:
        return AccidentalType::FLAT2;
    case -1:
        return AccidentalType::FLAT;
    case 1:
        return AccidentalType::SHARP;
    case 2:
        return AccidentalType::SHARP2;
    default:
        return AccidentalType::NATURAL;
    }
}

// Grace chords take their kind from the grace duration; dots are dropped.
void setGraceKind(Chord* chord, const TDuration& d)
{
    // Quarter, 16th and 32nd keep their own grace kind; any other length, a half for example,
    // becomes an eighth appoggiatura.
    switch (d.type()) {
    case TDuration::DurationType::V_QUARTER:
        chord->setNoteType(NoteType::GRACE4);
        chord->setDurationType(TDuration(TDuration::DurationType::V_QUARTER));
        break;
    case TDuration::DurationType::V_16TH:
        chord->setNoteType(NoteType::GRACE16);
        chord->setDurationType(TDuration(TDuration::DurationType::V_16TH));
        break;
    case TDuration::DurationType::V_32ND:
        chord->setNoteType(NoteType::GRACE32);
        chord->setDurationType(TDuration(TDuration::DurationType::V_32ND));
        break;
    default:
        chord->setNoteType(NoteType::APPOGGIATURA);
        chord->setDurationType(TDuration(TDuration::DurationType::V_EIGHTH));
        break;
    }
}

// Keeps the result usable whatever the input: dots are limited to 0 to 3, so 5 becomes 3, and a
// duration that is still invalid becomes an undotted quarter.
TDuration containerDuration(OVE::NoteType type, int dots)
{
    TDuration d = OveNoteType_To_Duration(type);
    d.setDots(std::clamp(dots, 0, 3));
    if (!d.isValid()) {
        d = TDuration(TDuration::DurationType::V_QUARTER);
    }
    return d;
}

// Sounding spelling tpc, and the written one of a transposing instrument.
void setSpelling(Note* note, int tpc, const Part* part, const Fraction& tick)
{
    note->setTpc1(tpc);
    // Looked up at the note's own tick, so an instrument change along the staff is respected.
    // Without a part or instrument the interval is zero and both spellings agree.
    Interval v = part && part->instrument(tick) ? part->instrument(tick)->transpose() : Interval();
    if (v.isZero()) {
        note->setTpc2(tpc);
    } else {
        // The transposition leads from written to sounding, so it is reversed to get the written
        // spelling. For an instrument sounding a major second lower, a sounding C is written as D.
        v.flip();
        note->setTpc2(Cv::transposeTpc(tpc, v, true));
    }
}

// Places a container within its beam by comparing positions. The start is tested before the stop,
// and anything that matches neither end counts as the middle.
Beam::Mode beamMode(const OVE::NoteContainer* c, const OVE::MusicData* beam)
{
    if (!c->getInBeam() || !beam) {
        return Beam::Mode::NONE;
    }
    if (*beam->start() == *c->start()) {
        return Beam::Mode::BEGIN;
    }
    if (beam->stop()->shiftMeasure(beam->start()->getMeasure()) == *c->start()) {
        return Beam::Mode::END;
    }
    return Beam::Mode::MID;
}

}  // namespace

// Converts one staff of one bar. The containers are walked once in list order, while pending grace
// chords and the open tuplet are carried from one container to the next; both are local, so
// neither crosses a barline. The track passed in is the staff's first voice.
void OveToCanzo::convertNotes(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::NoteContainer*> containers = data->getNoteContainers();
    const QList<OVE::MusicData*> tuplets
        = data->getCrossMeasureElements(OVE::MusicDataType::Tuplet, OVE::MeasureData::PairType::Start);
    // Cross-staff notes are honoured only in parts of exactly two staves; elsewhere the staff
    // offset is ignored.
    const bool twoStaves = _ove->getStaffCount(part) == 2;

    // An empty bar still needs content, so its first voice gets a full-measure rest. The length is
    // taken from the bar because this duration type has none of its own: a 3/4 bar gives 3/4.
    if (containers.isEmpty()) {
        Rest* rest = new Rest(_score);
        rest->setDurationType(TDuration::DurationType::V_MEASURE);
        rest->setTicks(measure->ticks());
        rest->setTrack(track);
        measure->getSegment(SegmentType::ChordRest, Fraction::fromTicks(_mtt->getTick(measure->no(), 0)))->add(rest);
        return;
    }

    // Grace chords wait here, owned by this function, until a new main chord takes them over.
    QList<Chord*> graces;
    Tuplet* tuplet = nullptr;
    // Limits the out-of-bounds warning to one per staff and bar, however many notes the tuplet
    // has.
    bool ignoredTuplet = false;
    for (OVE::NoteContainer* c : containers) {
        // a staff holds four voices; more never reach another staff's tracks
        if (c->getVoice() >= static_cast<unsigned>(VOICES)) {
            continue;
        }
        // Container ticks count from the barline; the map turns them into score ticks, which the
        // segments use.
        const int tick = _mtt->getTick(measure->no(), c->getTick());
        const Fraction ftick = Fraction::fromTicks(tick);
        const int noteTrack = track + static_cast<int>(c->getVoice());
        // Set by both branches below, so that beams, tuplets and marks can treat rests and chords
        // alike.
        ChordRest* cr = nullptr;

        if (c->getIsRest()) {
            const TDuration d = containerDuration(c->getNoteType(), c->getDot());
            Rest* rest = new Rest(_score);
            rest->setDurationType(d);
            rest->setTicks(d.fraction());
            rest->setTrack(noteTrack);
            rest->setVisible(c->getShow());
            measure->getSegment(SegmentType::ChordRest, ftick)->add(rest);
            cr = rest;
            const QList<OVE::Note*> notes = c->getNotesRests();
            for (const OVE::Note* n : notes) {
                if (isRestDefaultLine(n, c->getNoteType()) || n->getLine() == 0) {
                    continue;
                }
                const Staff* st = _score->staff(track / VOICES);
                const int stepOffset = st ? st->staffType(ftick)->stepOffset() : 0;
                const double y = _score->spatium() * 0.5 * (-n->getLine() - (stepOffset + rest->computeLineOffset(5)));
                rest->setOffset(QPointF(0.0, y));
                // Without this, automatic placement could move the rest away from the offset just
                // set.
                rest->setAutoplace(false);
            }
        } else {
            // A container at the tick and voice of a chord already in the bar adds its notes to
            // that chord instead of creating a second one.
            Chord* chord = static_cast<Chord*>(measure->findChord(ftick, noteTrack));
            if (!chord) {
                chord = new Chord(_score);
                chord->setTrack(noteTrack);
                if (c->getIsGrace()) {
                    setGraceKind(chord, containerDuration(c->getGraceNoteType(), c->getDot()));
                } else {
                    chord->setDurationType(containerDuration(c->getNoteType(), c->getDot()));
                    // A new main chord takes the waiting graces of its own voice and becomes their
                    // owner. Those of another voice are deleted.
                    for (int i = graces.size() - 1; i >= 0; --i) {
                        Chord* grace = graces.at(i);
                        if (grace->voice() == chord->voice()) {
                            chord->add(grace);
                        } else {
                            delete grace;
                        }
                    }
                    // Each pointer has been handed over or deleted by now; keeping it would make
                    // the final qDeleteAll free it again.
                    graces.clear();
                }
                // Must follow the choice of duration above, since the length is derived from it
                // for grace and main chords alike.
                chord->setTicks(chord->durationType().fraction());
                if (c->getIsGrace()) {
                    // A grace chord never goes into a segment itself; it reaches the score only
                    // through its main chord.
                    graces.append(chord);
                } else {
                    measure->getSegment(SegmentType::ChordRest, ftick)->add(chord);
                }
            }
            chord->setVisible(c->getShow());
            chord->setSmall(c->getIsCue());
            cr = chord;

            const QList<OVE::Note*> notes = c->getNotesRests();
            for (const OVE::Note* n : notes) {
                Note* note = new Note(_score);
                note->setVeloType(Note::ValueType::USER_VAL);
                note->setVeloOffset(static_cast<int>(n->getOnVelocity()));
                // Caps the pitch at the top of the MIDI range, so 200 becomes 127.
                const int pitch = static_cast<int>(std::min(n->getNote(), 127u));
                note->setPitch(pitch);
                bool drumNote = false;
                // Uses the container's tick within the bar, not the score tick, because clef
                // changes are stored relative to the bar.
                const OVE::ClefType clef = getClefType(data, c->getTick());
                if (clef == OVE::ClefType::Percussion1 || clef == OVE::ClefType::Percussion2) {
                    const Drumset* drumset = getDrumset(_score, part);
                    if (!drumset) {
                        setSpelling(note, 14, _score->parts().value(part), ftick);
                    } else if (drumset->isValid(pitch)) {
                        // The kit decides head, line and stem here, and the line stored in the
                        // file is not used.
                        note->setHeadGroup(static_cast<NoteHead::Group>(drumset->noteHead(pitch)));
                        note->setLine(drumset->line(pitch));
                        note->setTpcFromPitch();
                        chord->setStemDirection(drumset->stemDirection(pitch));
                        drumNote = true;
                    } else {
                        // a pitch the kit lacks still needs a spelling
                        note->setTpcFromPitch();
                    }
                } else {
                    OVE::ToneType tone = OVE::ToneType::B;
                    int octave = 4;
                    getMiddleToneOctave(clef, tone, octave);
                    int step = octave * 7 + static_cast<int>(tone) + n->getLine();
                    if (twoStaves && n->getOffsetStaff() != 0) {
                        // Each staff of displacement adds two letter names, turning B into D,
                        // which is the difference between the first two rows of the middle tone
                        // table.
                        step += 2 * n->getOffsetStaff();
                    }
                    const int alter = accidentalToAlter(n->getAccidental());
                    // The note joins its chord only further down, so it is given the track by hand
                    // before pitch and spelling are set.
                    note->setTrack(chord->track());
                    NoteVal nval(pitch);
                    note->setNval(nval, ftick);
                    // The double remainder keeps the index within 0 to 6 for negative steps too:
                    // -3 % 7 is -3 in C++, and adding 7 gives 4.
                    setSpelling(note, step2tpc(((step % 7) + 7) % 7, static_cast<AccidentalVal>(alter)),
                                _score->parts().value(part), ftick);
                    if (n->getShowAccidental()) {
                        Accidental* a = new Accidental(_score);
                        a->setAccidentalType(alterToAccidental(alter));
                        // Bit 0x8 of the accidental's enum value selects the parentheses, so the
                        // numbering of OVE::AccidentalType matters here.
                        a->setBracket((static_cast<int>(n->getAccidental()) & 0x8) ? AccidentalBracket::PARENTHESIS
                                                                                     : AccidentalBracket::NONE);
                        a->setRole(AccidentalRole::USER);
                        note->add(a);
                    }
                    note->setHeadGroup(getHeadGroup(n->getHeadType()));
                }
                if (n->getHeadType() == OVE::NoteHeadType::Invisible || !n->getShow()) {
                    note->setVisible(false);
                }
                // Bit 0x1 marks a tie leaving this note. Only the start side is filled in at this
                // point.
                if (n->getTiePos() & 0x1) {
                    Tie* tie = new Tie(_score);
                    tie->setStartNote(note);
                    tie->setTrack(noteTrack);
                    note->setTieFor(tie);
                }
                chord->add(note);
                // This and the next two settings belong to the chord but run for each note, so the
                // last note decides.
                chord->setNoStem(c->getNoteType() == OVE::NoteType::DoubleWhole
                                 || c->getNoteType() == OVE::NoteType::Whole);
                // A stem direction taken from the drum kit must not be overwritten by the one in
                // the file.
                if (!drumNote) {
                    chord->setStemDirection(c->getStemUp() ? Direction::UP : Direction::DOWN);
                }
                chord->setStaffMove(twoStaves ? n->getOffsetStaff() : 0);
            }
        }

        // A shift by zero bars simply yields a copy of the start position for the lookup.
        OVE::MeasurePos pos = c->start()->shiftMeasure(0);
        const OVE::MusicData* beam = c->getInBeam()
                                     ? getCrossMeasureElementByPos(part, staff, pos, static_cast<int>(c->getVoice()),
                                                                   OVE::MusicDataType::Beam)
                                     : nullptr;
        cr->setBeamMode(beamMode(c, beam));

        if (c->getTuplet() > 0) {
            const OVE::Tuplet* oveTuplet = getTuplet(tuplets, c->start()->getOffset());
            // The value becomes the denominator of the ratio, so it must not be zero.
            const int space = std::max(1, c->getSpace());
            bool join = true;
            if (!tuplet) {
                // With no tuplet open, types up to Quarter in enum order join only if the file has
                // a matching tuplet element. Shorter ones may open a tuplet from their number
                // alone.
                if (c->getNoteType() <= OVE::NoteType::Quarter && !oveTuplet) {
                    join = false;
                } else if (c->getTuplet() > Tuplet::maxRatioNumber || space > Tuplet::maxRatioNumber) {
                    // no score can hold it: the notes keep their written lengths
                    if (!ignoredTuplet) {
                        qWarning("measure %d: tuplet %d:%d out of bounds, ignored", measure->no() + 1, c->getTuplet(),
                                 space);
                    }
                    ignoredTuplet = true;
                    join = false;
                } else {
                    // Created by the first member and filled by those that follow. Tuplet 3 with
                    // space 2 on an eighth gives ratio 3/2 with an eighth as base: three eighths
                    // in the time of two.
                    tuplet = new Tuplet(_score);
                    tuplet->setTrack(noteTrack);
                    tuplet->setRatio(Fraction(c->getTuplet(), space));
                    tuplet->setBaseLen(OveNoteType_To_Duration(c->getNoteType()));
                    tuplet->setTick(ftick);
                    tuplet->setParent(measure);
                }
            }
            if (join) {
                cr->setTuplet(tuplet);
                tuplet->add(cr);
                if (oveTuplet) {
                    // An offset of zero or more lies below the reference point, as y grows
                    // downward, so the bracket points down.
                    tuplet->setDirection(oveTuplet->getLeftShoulder()->getYOffset() >= 0 ? Direction::DOWN
                                                                                         : Direction::UP);
                    // The stop offset is where the last member begins, not where it ends. That
                    // member is added first, then the tuplet is closed so the next container can
                    // open a new one.
                    if (c->start()->getOffset() == oveTuplet->stop()->getOffset()) {
                        tuplet = nullptr;
                    }
                }
            }
        }

        const QList<OVE::Articulation*> arts = c->getArticulations();
        // Runs after the tuplet step because a breath mark is placed by the actual length, which
        // tuplet membership changes.
        for (OVE::Articulation* art : arts) {
            convertArticulation(measure, cr, noteTrack, tick, art);
        }
    }
    // grace notes after the bar's last chord have nothing to lean on
    qDeleteAll(graces);
}

// Turns one source mark into score elements. Symbols, arpeggios and tremolos need a chord and are
// dropped on a rest, while pedal and breath marks work on either.
void OveToCanzo::convertArticulation(Measure* measure, ChordRest* cr, int track, int tick, OVE::Articulation* art)
{
    Chord* chord = cr->type() == ElementType::CHORD ? static_cast<Chord*>(cr) : nullptr;
    auto add = [&](SymId id, Direction up = Direction::AUTO, double offsetY = 0.0) {
        if (!chord) {
            return;
        }
        Articulation* a = new Articulation(id, _score);
        // AUTO leaves the side to the score; only an explicit direction is stored.
        if (up != Direction::AUTO) {
            a->setUp(up == Direction::UP);
        }
        if (offsetY != 0.0) {
            a->setOffset(QPointF(0.0, offsetY));
        }
        chord->add(a);
    };
    const Fraction ftick = Fraction::fromTicks(tick);

    switch (art->getArtType()) {
    case OVE::ArticulationType::Trill:
    case OVE::ArticulationType::Trill2:
        add(SymId::ornamentTrill);
        break;
    case OVE::ArticulationType::Mordent:
    case OVE::ArticulationType::Mordent2:
        add(SymId::ornamentMordent);
        break;
    case OVE::ArticulationType::ShortTrill:
        add(SymId::ornamentShortTrill);
        break;
    case OVE::ArticulationType::Turn:
        add(SymId::ornamentTurn);
        break;
    case OVE::ArticulationType::Accent:
        add(SymId::articAccentAbove);
        break;
    // Combined marks have no single counterpart here, so each is split into two articulations on
    // the same chord.
    case OVE::ArticulationType::AccentStaccato:
        add(SymId::articAccentAbove);
        add(SymId::articStaccatoAbove);
        break;
    case OVE::ArticulationType::AccentTenuto:
        add(SymId::articAccentAbove);
        add(SymId::articTenutoAbove);
        break;
    case OVE::ArticulationType::Marcato:
        add(SymId::articMarcatoAbove, Direction::UP);
        break;
    case OVE::ArticulationType::MarcatoStaccato:
        add(SymId::articMarcatoAbove, Direction::UP);
        add(SymId::articStaccatoAbove);
        break;
    case OVE::ArticulationType::MarcatoTenuto:
        add(SymId::articMarcatoAbove, Direction::UP);
        add(SymId::articTenutoAbove);
        break;
    case OVE::ArticulationType::MarcatoDown:
        // Uses the same symbol as the upward marcato; only the direction flag tells them apart.
        add(SymId::articMarcatoAbove, Direction::DOWN);
        break;
    case OVE::ArticulationType::MarcatoDownStaccato:
        add(SymId::articMarcatoAbove, Direction::DOWN);
        add(SymId::articStaccatoAbove);
        break;
    case OVE::ArticulationType::Staccatissimo:
        add(SymId::articStaccatissimoAbove, Direction::UP);
        break;
    case OVE::ArticulationType::Staccato:
        add(SymId::articStaccatoAbove);
        break;
    case OVE::ArticulationType::Tenuto:
        add(SymId::articTenutoAbove);
        break;
    case OVE::ArticulationType::UpBow:
        add(SymId::stringsUpBow);
        break;
    case OVE::ArticulationType::DownBow:
        add(SymId::stringsDownBow);
        break;
    case OVE::ArticulationType::UpBow2:
        add(SymId::stringsUpBow, Direction::AUTO, 5.3);
        break;
    case OVE::ArticulationType::DownBow2:
        add(SymId::stringsDownBow, Direction::AUTO, 5.3);
        break;
    case OVE::ArticulationType::Arpeggio:
        // A chord holds one arpeggio, so a repeated mark on it is ignored.
        if (chord && !chord->arpeggio()) {
            Arpeggio* a = new Arpeggio(_score);
            a->setArpeggioType(ArpeggioType::NORMAL);
            chord->add(a);
        }
        break;
    case OVE::ArticulationType::Tremolo1:
    case OVE::ArticulationType::Tremolo2:
    case OVE::ArticulationType::Tremolo3:
    case OVE::ArticulationType::Tremolo4:
        if (chord) {
            static const TremoloType types[]
                = { TremoloType::R8, TremoloType::R16, TremoloType::R32, TremoloType::R64 };
            Tremolo* t = new Tremolo(_score);
            // The index is the distance from Tremolo1, so the four enum values must stay
            // consecutive and in the order of the table: Tremolo3 gives 2, hence R32.
            t->setTremoloType(types[static_cast<int>(art->getArtType())
                                    - static_cast<int>(OVE::ArticulationType::Tremolo1)]);
            chord->add(t);
        }
        break;
    case OVE::ArticulationType::Harmonic:
        add(SymId::stringsHarmonic);
        break;
    case OVE::ArticulationType::BrassMuteClosed:
        add(SymId::brassMuteClosed);
        break;
    case OVE::ArticulationType::Fermata:
        add(SymId::fermataAbove, Direction::UP);
        break;
    case OVE::ArticulationType::FermataBelow:
        if (chord) {
            // Built by hand because it sets a direction, which the helper above does not do.
            Articulation* a = new Articulation(SymId::fermataBelow, _score);
            a->setDirection(Direction::DOWN);
            chord->add(a);
        }
        break;
    case OVE::ArticulationType::PedalDown:
        if (_pedal) {
            delete _pedal;
            _pedal = nullptr;
        } else {
            // The pedal line is kept in the member until its release, which may come in a later
            // container or bar. Until then the score does not know it.
            _pedal = new Pedal(_score);
            _pedal->setTrack(track);
            _pedal->setPlacement(Placement::BELOW);
            _pedal->setTick(measure->getSegment(SegmentType::ChordRest, ftick)->tick());
        }
        break;
    case OVE::ArticulationType::PedalUp:
        // A release without an open pedal is ignored.
        if (_pedal) {
            _pedal->setTick2(measure->getSegment(SegmentType::ChordRest, ftick)->tick());
            _score->addSpanner(_pedal);
            // The score holds the spanner from here on, so the pointer is dropped to keep a later
            // PedalDown from deleting it.
            _pedal = nullptr;
        }
        break;
    case OVE::ArticulationType::BreathMark: {
        Breath* b = new Breath(_score);
        b->setTrack(track);
        b->setPlacement(Placement::BELOW);
        // The breath belongs at the end of the note or rest, not at its start: a quarter beginning
        // at 1/4 puts it at 2/4. The actual length is used so that a tuplet eighth in 3:2 advances
        // by 1/12 rather than 1/8.
        const Fraction at = ftick + Fraction::fromTicks(cr->actualTicks().ticks());
        measure->getSegment(SegmentType::Breath, at)->add(b);
        break;
    }
    // Marks without a counterpart above are skipped silently.
    default:
        break;
    }
}

}  // namespace Cv

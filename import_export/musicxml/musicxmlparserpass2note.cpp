// Pass 2 of the MusicXML reader: notes, chords, rests, grace notes, beams
// and tuplets.

#include "musicxmlparserpass2.h"

#include <QColor>

#include "notes/accidental.h"
#include "notes/chord.h"
#include "notes/durationlist.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "musicxmlparserlyric.h"
#include "musicxmlparsernotations.h"
#include "text/lyrics.h"
#include "musicxmlparserpass1.h"
#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmlnoteduration.h"
#include "mxmlnotepitch.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "notes/tremolo.h"
#include "style/style.h"
#include "edit/transpose.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/utils.h"

namespace Cv {

namespace {

// The lookup is exact and case-sensitive. Text that is not listed, the empty string included,
// gives the normal head, so a caller cannot tell an unknown name from "normal".
NoteHead::Group noteHeadGroup(const QString& text)
{
    static const QMap<QString, NoteHead::Group> groups {
        { "slash", NoteHead::Group::HEAD_SLASH },
        { "triangle", NoteHead::Group::HEAD_TRIANGLE_UP },
        { "diamond", NoteHead::Group::HEAD_DIAMOND },
        { "cross", NoteHead::Group::HEAD_PLUS },
        { "x", NoteHead::Group::HEAD_CROSS },
        { "circle-x", NoteHead::Group::HEAD_XCIRCLE },
        { "inverted triangle", NoteHead::Group::HEAD_TRIANGLE_DOWN },
        { "slashed", NoteHead::Group::HEAD_SLASHED1 },
        { "back slashed", NoteHead::Group::HEAD_SLASHED2 },
        { "normal", NoteHead::Group::HEAD_NORMAL },
        { "do", NoteHead::Group::HEAD_DO },
        { "re", NoteHead::Group::HEAD_RE },
        { "mi", NoteHead::Group::HEAD_MI },
        { "fa", NoteHead::Group::HEAD_FA },
        { "fa up", NoteHead::Group::HEAD_FA },
        { "so", NoteHead::Group::HEAD_SOL },
        { "la", NoteHead::Group::HEAD_LA },
        { "ti", NoteHead::Group::HEAD_TI },
    };
    return groups.value(text, NoteHead::Group::HEAD_NORMAL);
}

// The pitch of a step (0 to 6), alter and octave; -1 outside the MIDI range.
int stepAlterOctave2Pitch(const int step, const int alter, const int octave)
{
    static const int table[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // an octave the reader could not read is no octave -1
    if (step < 0 || step > 6 || octave < 0) {
        return -1;
    }
    // The octave is one higher here because MIDI pitch 0 lies in octave -1: step 0, alter 0,
    // octave 4 gives 0 + 0 + 12 * 5 = 60. Step 4 in octave 9 is 7 + 120 = 127, the last one
    // accepted; the same step with alter 1 is 128 and gives -1.
    const int pitch = table[step] + alter + 12 * (octave + 1);
    return (pitch < 0 || pitch > 127) ? -1 : pitch;
}

// The velocity of a note's dynamics, a percentage of forte's velocity 90;
// 0 for none. Dynamics louder than the loudest velocity play at it, others
// that give no velocity are ignored, both with a warning.
int noteVelocity(const QString& dynamics, const MxmlReader& e, MxmlLogger* logger)
{
    if (dynamics.isEmpty()) {
        return 0;
    }
    bool ok = false;
    // A value of 100 gives 90 and 141 gives 126.9, rounded to 127, while 142 gives 127.8 and takes
    // the warning branch below. A result that rounds to 0 looks the same as no dynamics to the
    // caller.
    const double velocity = dynamics.toDouble(&ok) * 0.9;
    if (ok && velocity >= 0.0 && velocity <= 127.0) {
        return qRound(velocity);
    }
    if (ok && velocity > 127.0) {
        logger->warn(QString("dynamics %1 out of range, the note plays at velocity 127").arg(dynamics.left(40)), &e);
        return 127;
    }
    logger->warn(QString("invalid dynamics '%1', ignored").arg(dynamics.left(40)), &e);
    return 0;
}

bool isEighthOrShorter(const TDuration& d)
{
    // The range test relies on the enumerators running in order of length from eighth to 1024th,
    // with nothing longer between them.
    const int v = int(d.type());
    return v >= int(TDuration::DurationType::V_EIGHTH) && v <= int(TDuration::DurationType::V_1024TH);
}

}  // namespace

NoteType graceNoteType(const TDuration duration, const bool slash)
{
    // The slash counts just in the default case: a slashed eighth becomes an acciaccatura, while a
    // slashed 16th becomes GRACE16 and its slash has no influence on the type.
    switch (duration.type()) {
    case TDuration::DurationType::V_QUARTER: return NoteType::GRACE4;
    case TDuration::DurationType::V_16TH: return NoteType::GRACE16;
    case TDuration::DurationType::V_32ND: return NoteType::GRACE32;
    default: return slash ? NoteType::ACCIACCATURA : NoteType::APPOGGIATURA;
    }
}

void applyChordRestDuration(ChordRest* cr, const TDuration duration, const Fraction length)
{
    cr->setDurationType(duration);
    // A measure rest has no fixed length of its own, so it takes the length passed in. For other
    // types that argument is ignored and the ticks follow from type and dots, so a dotted quarter
    // gets 3/8 whatever the file's duration says.
    if (duration.type() == TDuration::DurationType::V_MEASURE) {
        cr->setTicks(length);
    } else {
        cr->setTicks(cr->durationType().fraction());
    }
}

// Sets the sounding pitch together with two spellings, the concert one and the written one. For an
// instrument that sounds two semitones lower, a written D in octave 4 (62) gets pitch 60, keeps D
// as its written spelling and gets C as its concert spelling. The octave shift then moves the
// pitch by 12 per octave and leaves the spellings alone.
void setNotePitchFromStep(Note* note, const int step, const int alter, const int octave, const int octaveShift,
                          const Instrument* instrument)
{
    int pitch = stepAlterOctave2Pitch(step, alter, octave);
    // A step, alter and octave that give no valid pitch fall back to middle C before
    // transposition. The spelling below still comes from the step, clamped into its range.
    if (pitch < 0) {
        pitch = 60;
    }
    const Interval transpose = instrument ? instrument->transpose() : Interval();
    pitch += transpose.chromatic;
    const int tpc = step2tpc(qBound(0, step, 6), AccidentalVal(qBound(-3, alter, 3)));
    const int concertTpc = transposeTpc(tpc, transpose, true);
    // The clamp comes last, so that neither transposition nor octave shift can take the pitch
    // outside 0 to 127.
    pitch = qBound(0, pitch + 12 * octaveShift, 127);
    note->setPitch(pitch, concertTpc, tpc);
}

// The first element on a track at a tick wins: if the place is taken, nothing is created and null
// is returned. Callers must therefore check the result before adding the rest to a tuplet or
// setting its properties.
Rest* placeRestIfFree(Score* score, Measure* measure, const Fraction& tick, int track, int staffMove,
                      const TDuration duration, const Fraction length)
{
    Segment* seg = measure->getSegment(SegmentType::ChordRest, tick);
    if (seg->element(track)) {
        return nullptr;
    }
    Rest* rest = new Rest(score);
    applyChordRestDuration(rest, duration, length);
    rest->setTrack(track);
    rest->setStaffMove(staffMove);
    seg->add(rest);
    return rest;
}

void attachGraceChordsAfter(Chord* chord, QList<Chord*>& graceChords, int& count, bool all)
{
    // The count covers the chords at the front of the list. With four waiting and a count of
    // three, the first three move behind chord and the fourth stays for the next main note. If the
    // list runs out first, the count still goes down to 0, so no stale count carries over to a
    // later note.
    while (count > 0) {
        if (!graceChords.isEmpty()) {
            Chord* g = graceChords.first();
            g->toGraceAfter();
            if (!g->isGraceAfter() && !all) {
                // it would go before chord: it and those after it stay before the next one
                count = 0;
                return;
            }
            graceChords.removeFirst();
            chord->add(g);
        }
        --count;
    }
}

// Takes an unfinished beam apart: the chords and rests stay in the score unbeamed, and the beam
// itself is deleted. The pointer is passed by reference and cleared, so the caller sees that no
// beam is open. Null is accepted and does nothing.
void dissolveBeam(Beam*& beam)
{
    if (!beam) {
        return;
    }
    // The loop runs over a copy of the list, so it does not depend on the beam's own list while
    // its members are detached. They must let go of the beam before the delete, or they would keep
    // a pointer to freed memory.
    const std::vector<ChordRest*> elements = beam->elements();
    for (ChordRest* cr : elements) {
        cr->setBeamMode(Beam::Mode::NONE);
        cr->setBeam(nullptr);
    }
    delete beam;
    beam = nullptr;
}

// Continues cr with further values, laid end to end in its track. cr already holds the first
// value, so values has just the remaining ones: for a length of 5/8 split into half and eighth, cr
// is the half and values is { eighth }. Call it once the chord has all its notes, because it
// copies the notes present at that moment.
void appendTiedValues(ChordRest* cr, const std::vector<TDuration>& values)
{
    Score* score = cr->score();
    Measure* measure = cr->measure();
    Chord* chord = cr->type() == ElementType::CHORD ? static_cast<Chord*>(cr) : nullptr;
    // the ties the file starts from the note go on from its last part
    std::vector<Tie*> fileTies;
    if (chord) {
        for (Note* n : chord->notes()) {
            fileTies.push_back(n->tieFor());
            // The slot is cleared because the loop below puts the tie to the next part there. If
            // values is empty, the ties collected here go back to the same notes at the end.
            n->setTieFor(nullptr);
        }
    }
    ChordRest* prev = cr;
    Fraction tick = cr->tick() + cr->ticks();
    for (const TDuration& d : values) {
        ChordRest* next = nullptr;
        if (chord) {
            Chord* c = new Chord(score);
            c->setStaffMove(chord->staffMove());
            c->setStemDirection(chord->stemDirection());
            // Notes are copied from the previous part, not from the first, so that each new tie
            // starts at the direct predecessor and the parts form a chain.
            for (const Note* n : static_cast<Chord*>(prev)->notes()) {
                Note* nn = new Note(score);
                nn->setTrack(n->track());
                nn->setPitch(n->pitch(), n->tpc1(), n->tpc2());
                nn->setHeadGroup(n->headGroup());
                nn->setVisible(n->visible());
                nn->setPlay(n->play());
                nn->setSmall(n->small());
                c->add(nn);
                Tie* tie = new Tie(score);
                tie->setTrack(n->track());
                tie->setStartNote(const_cast<Note*>(n));
                const_cast<Note*>(n)->setTieFor(tie);
            }
            next = c;
        } else {
            next = new Rest(score);
        }
        next->setTrack(cr->track());
        next->setVisible(cr->visible());
        next->setBeamMode(Beam::Mode::NONE);
        applyChordRestDuration(next, d, d.fraction());
        // The tick moves on by the length just placed, so that the parts follow one another
        // without gap or overlap.
        measure->getSegment(SegmentType::ChordRest, tick)->add(next);
        tick += next->ticks();
        prev = next;
    }
    if (chord) {
        const std::vector<Note*>& last = static_cast<Chord*>(prev)->notes();
        // Old ties and last notes are paired by their index in the chords' note lists. The second
        // bound keeps the access valid if the last chord has fewer notes.
        for (size_t i = 0; i < fileTies.size() && i < last.size(); ++i) {
            if (Tie* tie = fileTies[i]) {
                tie->setStartNote(last[i]);
                last[i]->setTieFor(tie);
            }
        }
    }
}

// The ratio of a tuplet and of those around it.
static Fraction chainRatio(const Tuplet* tuplet)
{
    // For a triplet of 3/2 inside a quintuplet of 5/4 the result is 15/8. Multiplying a sounding
    // length by it gives the written one: 1/12 inside a plain triplet is 1/12 * 3/2 = 1/8, an
    // eighth. A null tuplet gives 1/1.
    Fraction r(1, 1);
    for (const Tuplet* t = tuplet; t; t = t->tuplet()) {
        r *= t->ratio();
    }
    return r;
}

namespace {

// Two tuplets started on one note, read the wrong way round: they exchange
// their ratios and the marks' kinds.
void swapNestedTuplets(QList<Tuplet*>& tuplets, int outer)
{
    // An index outside the list, such as -1, means that there is nothing to swap, so callers can
    // pass the action's value unchecked. The tuplet after the given one must exist too.
    if (outer < 0 || outer + 1 >= tuplets.size()) {
        return;
    }
    Tuplet* o = tuplets[outer];
    Tuplet* i = tuplets[outer + 1];
    const Fraction ratio = o->ratio();
    o->setRatio(i->ratio());
    i->setRatio(ratio);
    for (const Pid pid : { Pid::BRACKET_TYPE, Pid::NUMBER_TYPE }) {
        // Each value travels with its property flags. Otherwise a bracket or number kind given by
        // the file could count as styled at its new tuplet, or a styled one as overridden. The
        // members of both tuplets stay where they are.
        const QVariant value = o->getProperty(pid);
        const PropertyFlags flags = o->propertyFlags(pid);
        o->setProperty(pid, i->getProperty(pid));
        o->setPropertyFlags(pid, i->propertyFlags(pid));
        i->setProperty(pid, value);
        i->setPropertyFlags(pid, flags);
    }
}

// The tuplet at a level, read as one for two tuplet marks, becomes the inner
// one of two.
void splitNestedTuplet(QList<Tuplet*>& tuplets, int level, const Fraction& outerRatio, const Fraction& innerRatio)
{
    if (level < 0 || level >= tuplets.size()) {
        return;
    }
    // The existing tuplet keeps its members and becomes the inner one, so nothing has to be moved
    // from one tuplet to another. The new tuplet goes around it.
    Tuplet* inner = tuplets[level];
    Tuplet* outer = new Tuplet(inner->score());
    outer->setTrack(inner->track());
    outer->setRatio(outerRatio);
    outer->setTick(inner->tick());
    outer->setParent(inner->parent());
    // If the tuplet already sat inside another, the new one takes its place there. This link must
    // be changed before inner is given its new parent tuplet below, since inner->tuplet() is what
    // leads to the enclosing one.
    if (Tuplet* enclosing = inner->tuplet()) {
        enclosing->remove(inner);
        enclosing->add(outer);
        outer->setTuplet(enclosing);
    }
    outer->add(inner);
    inner->setTuplet(outer);
    inner->setRatio(innerRatio);
    // Inserting at the same index pushes the inner tuplet one place on: [a, b] split at level 1
    // becomes [a, outer, b]. The list thus stays ordered from outermost to innermost, which the
    // code that closes tuplets from the end relies on.
    tuplets.insert(level, outer);
}

}  // namespace

// Derives the base length and total length of a tuplet from the members it has, so call it after
// the last one is added. It also nulls the pointer passed in; a list that holds the same tuplet
// must drop its entry separately.
void completeTuplet(Tuplet*& tuplet, const int normalNotes)
{
    if (!tuplet) {
        return;
    }
    Fraction sum(0, 1);
    // A member may itself be a tuplet, whose ticks are set when it is completed. Nested tuplets
    // must therefore be completed from the innermost outwards, or the outer sum would miss the
    // inner length.
    for (DurationElement* de : tuplet->elements()) {
        sum += de->ticks();
    }
    Fraction fraction;
    Fraction fullDuration;
    determineTupletFractionAndFullDuration(sum / tuplet->ratio(), fraction, fullDuration);
    // Three eighths at 3/2 sum to 3/8, which divided by the ratio is 1/4. With a full duration of
    // 1/4 and 2 normal notes the base length is 1/8, and the tuplet lasts 2 * 1/8. The lower limit
    // of 1 avoids a division by zero.
    const int normal = qMax(1, tuplet->ratio().denominator());
    const TDuration baseLen(fullDuration / normal, 4);
    tuplet->setBaseLen(baseLen);
    const Fraction base = baseLen.fraction();
    tuplet->setTicks(Fraction(qMax(1, normalNotes) * base.numerator(), base.denominator()));
    tuplet = nullptr;
}

// Reconciles the string and fret of a tablature note with its pitch. Rests pass a null note and
// leave at once, as do notes without string or fret and notes on staves that are not tablature at
// this tick.
void MusicXMLParserPass2::keepFingering(Note* note, const Fraction& tick)
{
    if (!note || note->string() < 0 || note->fret() < 0) {
        return;
    }
    const int staffIdx = note->track() / VOICES;
    const Staff* staff = _score->staff(staffIdx);
    if (!staff || !staff->isTabStaff(tick) || !staff->part()) {
        return;
    }
    Instrument* instr = staff->part()->instrument(tick);
    // the instrument has as many frets as the file's notes use
    if (note->fret() > instr->stringData()->frets() && note->fret() <= maxFileFret) {
        // The string data is copied, changed and set again as a whole. The fret count just grows
        // here, up to maxFileFret; a note with a higher fret leaves the instrument as it was.
        StringData strings = *instr->stringData();
        strings.setFrets(note->fret());
        instr->setStringData(strings);
    }
    const int shape = instr->stringData()->getPitch(note->string(), note->fret(), staff, tick);
    if (shape < 0 || shape == note->pitch()) {
        return;
    }
    // With a capo at 2, a string and fret that play 67 and a file pitch of 69 agree, since 67 + 2
    // = 69. The note then gets pitch 67 and both spellings move down by the same interval. Staves
    // without an entry count as having no capo.
    const int capo = _capos.value(staffIdx, 0);
    if (capo > 0 && shape + capo == note->pitch()) {
        // the staff holds the shape the fingers play; the capo sounds it higher
        const Interval down(-capo);
        note->setPitch(shape, transposeTpc(note->tpc1(), down, true), transposeTpc(note->tpc2(), down, true));
        return;
    }
    // the layout puts the note where its pitch is played
    _logger->logError(QString("string %1 fret %2 does not play pitch %3")
                      .arg(note->string() + 1).arg(note->fret()).arg(note->pitch()), &_e);
}

// Reads a note that is not to be created but whose time still counts. The duration goes back
// through dura, so the caller can move its position on.
void MusicXMLParserPass2::notePrintSpacingNo(Fraction& dura)
{
    bool chordOrGrace = false;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("chord")) || isName(_e.name(), QLatin1String("grace"))) {
            chordOrGrace = true;
            _e.skipCurrentElement();
        } else if (isName(_e.name(), QLatin1String("duration"))) {
            duration(dura);
        } else {
            skipLogCurrElem();
        }
    }
    // The flag is applied after the loop so that the result does not depend on whether the
    // duration is read before or after the chord or grace element. Such notes take no time of
    // their own.
    if (chordOrGrace) {
        dura = Fraction(0, 1);
    }
}

void MusicXMLParserPass2::stem(Direction& sd, bool& nost)
{
    // Both results are reset first, so a value of "double" or an unknown one leaves an automatic
    // direction and a visible stem.
    sd = Direction::AUTO;
    nost = false;
    const QString s = _e.readElementText();
    if (isName(s, QLatin1String("up"))) {
        sd = Direction::UP;
    } else if (isName(s, QLatin1String("down"))) {
        sd = Direction::DOWN;
    } else if (isName(s, QLatin1String("none"))) {
        nost = true;
    } else if (s != QLatin1String("double")) {
        _logger->logError(QString("unknown stem direction %1").arg(s), &_e);
    }
}

void MusicXMLParserPass2::beam(Beam::Mode& beamMode)
{
    // Just the first beam level decides the mode; the others are skipped so that they cannot
    // overwrite it. Hooks, and unknown words after a log entry, leave beamMode as the caller set
    // it.
    const bool first = _e.attributes().value(QLatin1String("number")).toString() == QLatin1String("1");
    if (!first) {
        _e.skipCurrentElement();
        return;
    }
    const QString s = _e.readElementText();
    if (isName(s, QLatin1String("begin"))) {
        beamMode = Beam::Mode::BEGIN;
    } else if (isName(s, QLatin1String("continue"))) {
        beamMode = Beam::Mode::MID;
    } else if (isName(s, QLatin1String("end"))) {
        beamMode = Beam::Mode::END;
    } else if (s != QLatin1String("forward hook") && s != QLatin1String("backward hook")) {
        _logger->logError(QString("unknown beam keyword '%1'").arg(s), &_e);
    }
}

// A one-chord tremolo, or the start or end of a two-chord one.
void MusicXMLParserPass2::tremolo(Chord* chord, const NoteNotations& nn)
{
    const int marks = nn.tremoloMarks;
    if (marks < 1 || marks > 4) {
        _logger->logError(QString("unknown tremolo type %1").arg(marks), &_e);
        return;
    }
    // The marks were checked to be 1 to 4 above, so marks - 1 is a valid index in both tables: 3
    // marks give R32 on a single chord and C32 between two.
    if (nn.tremoloType.isEmpty() || nn.tremoloType == QLatin1String("single")) {
        static const TremoloType single[4] = { TremoloType::R8, TremoloType::R16, TremoloType::R32, TremoloType::R64 };
        Tremolo* t = new Tremolo(_score);
        t->setTremoloType(single[marks - 1]);
        chord->add(t);
    } else if (nn.tremoloType == QLatin1String("start")) {
        // The first chord waits in _tremStart until the stop is read. A second start is logged and
        // then replaces the chord that was waiting.
        if (_tremStart) {
            _logger->logError("MusicXML::import: double tremolo start", &_e);
        }
        _tremStart = chord;
    } else if (nn.tremoloType == QLatin1String("stop")) {
        if (!_tremStart) {
            _logger->logError("MusicXML::import: double tremolo stop w/o start", &_e);
        } else {
            static const TremoloType dbl[4] = { TremoloType::C8, TremoloType::C16, TremoloType::C32, TremoloType::C64 };
            Tremolo* t = new Tremolo(_score);
            t->setTremoloType(dbl[marks - 1]);
            t->setChords(_tremStart, chord);
            // Each chord is written with the length of the whole tremolo but takes half of it: a
            // second chord of 1/2 gives both chords 1/4. Both lengths come from the second chord.
            const TDuration half(chord->ticks() / 2);
            for (Chord* c : { _tremStart, chord }) {
                c->setDurationType(half);
                c->setTicks(half.fraction());
            }
            // The tremolo is added to the first chord alone, though it knows both. Clearing
            // _tremStart afterwards keeps a later stop from pairing with this chord again.
            _tremStart->add(t);
            _tremStart = nullptr;
        }
    }
}

// Works out where an unpitched note sits on the staff. On false, line and stemDir are unchanged
// and line holds no result; that happens without a staff or with a display step and octave that
// give no pitch.
bool MusicXMLParserPass2::unpitchedPlace(int displayStep, int displayOctave, const Staff* staff, const Fraction& tick,
                                         int& line, Direction& stemDir)
{
    const int pitch = stepAlterOctave2Pitch(displayStep, 0, displayOctave);
    if (pitch < 0 || !staff) {
        return false;
    }
    // Line numbers grow downwards: a higher display pitch has a larger absStep and so a smaller
    // line. On staves with one or three lines the number is moved to fit, so 12 on a single line
    // becomes 4.
    line = ClefInfo::pitchOffset(staff->clef(tick)) - absStep(pitch);
    const int lines = staff->lines(tick);
    if (lines == 1) {
        line -= 8;
    } else if (lines == 3) {
        line -= 2;
    }
    // A direction given by the file is kept. An automatic one is settled by the line after its
    // adjustment: 5 gives a stem down, 4 a stem up.
    if (stemDir == Direction::AUTO) {
        stemDir = line > 4 ? Direction::DOWN : Direction::UP;
    }
    return true;
}

// The drum-set entry of an unpitched note's instrument: its head, the staff
// line of its display step and its stem direction.
void MusicXMLParserPass2::setDrumsetDefaultOf(const QString& partId, const QString& instrId, NoteHead::Group headGroup,
                                              Direction stemDir, int displayStep, int displayOctave,
                                              const Staff* staff, const Fraction& tick)
{
    int line = 0;
    // stemDir is this method's own copy, so an automatic direction settled here does not reach the
    // chord being read.
    if (unpitchedPlace(displayStep, displayOctave, staff, tick, line, stemDir)) {
        _pass1.setDrumsetDefault(partId, instrId, headGroup, line, stemDir);
    }
}

void MusicXMLParserPass2::addDrumOfNote(const Note* note, NoteHead::Group headGroup, Direction stemDir,
                                        int displayStep, int displayOctave, const Staff* staff, const Fraction& tick)
{
    // The first note of a pitch decides its head, line and stem; later notes with that pitch
    // change nothing. If the first is on a staff without percussion clef, no entry is made and a
    // later one can still supply it.
    if (!staff || _noteDrums.contains(note->pitch())) {
        return;
    }
    const ClefType clef = staff->clef(tick);
    int line = 0;
    if ((clef == ClefType::PERC || clef == ClefType::PERC2)
        && unpitchedPlace(displayStep, displayOctave, staff, tick, line, stemDir)) {
        _noteDrums.insert(note->pitch(), NoteDrum { headGroup, line, stemDir });
    }
}

// Reads one note element and puts its note or rest into the measure. The children are all read
// before anything is placed, then come voice and track, tuplets ending before the note, its
// written value, the element itself, and last the tuplets it opens or ends. Null is returned for
// rests as well as for notes left out, so it is no sign of failure. dura returns the time taken,
// missingPrev and missingCurr the gaps in tuplets before and after the note.
Note* MusicXMLParserPass2::note(const QString& partId, Measure* measure, const Fraction sTime, const Fraction prevSTime,
                                Fraction& missingPrev, Fraction& dura, Fraction& missingCurr, MeasureState& ms)
{
    if (_e.attributes().value(QLatin1String("print-spacing")) == QLatin1String("no")) {
        notePrintSpacingNo(dura);
        return nullptr;
    }
    const QColor noteColor(_e.attributes().value(QLatin1String("color")).toString());
    const int velocity = noteVelocity(_e.attributes().value(QLatin1String("dynamics")).toString(), _e, _logger);
    const bool printObject = _e.attributes().value(QLatin1String("print-object")) != QLatin1String("no");

    bool chord = false;
    bool cue = false;
    bool isSmall = false;
    bool grace = false;
    bool graceSlash = false;
    bool rest = false;
    int staff = 1;
    QString type;
    QString voice;
    Direction stemDir = Direction::AUTO;
    bool noStem = false;
    Beam::Mode bm = Beam::Mode::AUTO;
    NoteHead::Group headGroup = NoteHead::Group::HEAD_NORMAL;
    QColor headColor;
    bool headParentheses = false;
    QString headFilled;
    QString instrumentId;
    NoteNotations nn;
    MusicXMLParserNotations notationsParser(_e, _score, _logger);
    MusicXMLParserLyric lyricParser(_pass1.getMusicXmlPart(partId).lyricNumberHandler(), _e, _score, _logger);
    mxmlNotePitch mnp(_logger);
    mxmlNoteDuration mnd(_divs, _logger);

    while (_e.readNextStartElement()) {
        // Both helpers are asked first; each returns true when it has consumed the element.
        // Reading it again below would upset the reader's position.
        if (mnp.readProperties(_e, _score) || mnd.readProperties(_e)) {
            continue;
        }
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("beam"))) {
            beam(bm);
        } else if (isName(tag, QLatin1String("chord"))) {
            chord = true;
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("cue"))) {
            cue = true;
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("grace"))) {
            grace = true;
            graceSlash = _e.attributes().value(QLatin1String("slash")) == QLatin1String("yes");
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("instrument"))) {
            instrumentId = _e.attributes().value(QLatin1String("id")).toString();
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("lyric"))) {
            if (grace) {
                _logger->logDebugInfo("ignoring lyrics on grace notes", &_e);
                _e.skipCurrentElement();
            } else {
                lyricParser.parse();
            }
        } else if (isName(tag, QLatin1String("notations"))) {
            notationsParser.parse();
            nn.tupletMarks = notationsParser.tupletMarks();
            nn.hasTremolo = notationsParser.hasTremolo();
            nn.tremoloType = notationsParser.tremoloType();
            nn.tremoloMarks = notationsParser.tremoloNr();
        } else if (isName(tag, QLatin1String("notehead"))) {
            headColor = QColor(_e.attributes().value(QLatin1String("color")).toString());
            headParentheses = _e.attributes().value(QLatin1String("parentheses")) == QLatin1String("yes");
            headFilled = _e.attributes().value(QLatin1String("filled")).toString();
            headGroup = noteHeadGroup(_e.readElementText());
        } else if (isName(tag, QLatin1String("rest"))) {
            rest = true;
            mnp.displayStepOctave(_e);
        } else if (isName(tag, QLatin1String("staff"))) {
            bool inRange = false;
            staff = MusicXMLParserPass1::noteStaff(_e.readElementText(), _pass1.getPart(partId), &inRange);
        } else if (isName(tag, QLatin1String("stem"))) {
            stem(stemDir, noStem);
        } else if (isName(tag, QLatin1String("tie"))) {
            notationsParser.noteTie();
        } else if (isName(tag, QLatin1String("type"))) {
            isSmall = _e.attributes().value(QLatin1String("size")) == QLatin1String("cue");
            type = _e.readElementText();
        } else if (isName(tag, QLatin1String("voice"))) {
            // the first pass has reported one that is no voice number
            voice = _e.readElementText();
            if (!MusicXMLParserPass1::isVoiceNumber(voice)) {
                voice.clear();
            }
        } else {
            skipLogCurrElem();
        }
    }

    // A chord note without a voice takes that of the last note that was not a chord note: after a
    // note in voice 2 it belongs to voice 2 as well. When neither names a voice, "1" is used. An
    // empty voice is stored too, so an older one cannot leak into this chord.
    if (!chord) {
        ms.currentVoice = voice;
    } else if (voice.isEmpty()) {
        voice = ms.currentVoice;
    }
    if (voice.isEmpty()) {
        voice = "1";
    }

    const QString timing = mnd.checkTiming(type, rest, grace);
    // The duration is taken after checkTiming has run. A timing message is logged but does not
    // stop the note from being placed.
    dura = mnd.dura();
    if (!timing.isEmpty()) {
        _logger->logError(timing, &_e);
    }

    int staffMove = 0;
    int staffTrack = 0;
    int voiceNr = 0;
    // Staff numbers in the file start at 1, the mapping's at 0.
    if (!_pass1.determineStaffMoveVoice(partId, staff - 1, voice, staffMove, staffTrack, voiceNr)) {
        _logger->logDebugInfo(QString("could not map staff %1 voice '%2'").arg(staff).arg(voice), &_e);
        // said once per voice and measure: the notes of a voice beyond a staff's four are lost
        if (!ms.droppedVoices.contains(voice)) {
            ms.droppedVoices.append(voice);
            const QString text = QObject::tr("voice %1 of part \"%2\" (%3) left out in measure %4, a staff holds "
                                             "at most four voices")
                                 .arg(voice, _pass1.getPart(partId)->partName(), partId, ms.number);
            _logger->logError(text, &_e);
            qWarning("MusicXML import: %s", qPrintable(text));
        }
        return nullptr;
    }
    // staffTrack is the first track of the staff and voiceNr the voice on it: with four voices to
    // a staff, 4 + 1 gives track 5, and 5 / VOICES leads back to staff 1.
    const int track = staffTrack + voiceNr;

    Fraction startTime = sTime;
    // Stays null for chord and grace notes, which take no part in tuplet bookkeeping; the tuplet
    // block near the end tests it for that reason. State and open tuplets are kept per voice, so
    // interleaved voices do not close each other's tuplets.
    QList<Tuplet*>* tuplets = nullptr;
    MxmlTupletActions tupletActions;
    Fraction timeMod = mnd.timeMod();
    // a two-chord tremolo's time modification loses its factor 2, which a
    // tuplet may fold into an odd ratio (3:1 for a triplet's 3:2 times 2:1)
    if (nn.hasTremolo && (nn.tremoloType == QLatin1String("start") || nn.tremoloType == QLatin1String("stop"))
        && nn.tremoloMarks >= 1 && nn.tremoloMarks <= 4 && timeMod.isValid() && timeMod.numerator() > 0) {
        // 1/2 becomes 1/1, a tremolo outside any tuplet. A folded 1/3 has an odd denominator and,
        // as 2 * 1 < 3, becomes 2/3, the plain triplet. 2/3 itself stays as it is, since 2 * 2 is
        // not below 3.
        if (timeMod.denominator() % 2 == 0) {
            timeMod = Fraction(timeMod.numerator(), timeMod.denominator() / 2);
        } else if (2 * timeMod.numerator() < timeMod.denominator()) {
            timeMod = Fraction(2 * timeMod.numerator(), timeMod.denominator());
        }
    }
    if (chord) {
        startTime = prevSTime;
    } else if (!grace) {
        tuplets = &ms.tuplets[voice];
        tupletActions = ms.tupletStates[voice].noteAction(mnd.dura(), timeMod, nn.tupletMarks, mnd.normalType());
        missingPrev = tupletActions.missingBefore;
        missingCurr = tupletActions.missingAfter;
        // Swap and split use positions in the list as it stands before any closing, so both must
        // come ahead of the loop that removes entries from its end.
        swapNestedTuplets(*tuplets, tupletActions.swapBefore);
        splitNestedTuplet(*tuplets, tupletActions.splitBefore, tupletActions.splitOuter, tupletActions.splitInner);
        for (int i = 0; i < tupletActions.closeBefore && !tuplets->isEmpty(); ++i) {
            Tuplet* t = tuplets->last();
            // The gap belongs to the innermost tuplet, the first to be closed, so the rest is
            // placed in that round alone. A missing 1/12 in a triplet is written as an eighth
            // rest, 1/12 * 3/2 = 1/8.
            if (i == 0 && missingPrev.isValid() && missingPrev > Fraction(0, 1)) {
                Rest* r = placeRestIfFree(_score, measure, startTime, track, staffMove,
                                          TDuration(missingPrev * chainRatio(t), 4), missingPrev);
                if (r) {
                    r->setTuplet(t);
                    t->add(r);
                }
            }
            // the closed tuplet's own normal-note count
            completeTuplet(t, t->ratio().denominator());
            tuplets->removeLast();
        }
        // The note starts after the gap even if no rest was placed because the track was already
        // taken.
        if (missingPrev.isValid() && missingPrev > Fraction(0, 1)) {
            startTime += missingPrev;
        }
    }

    TDuration duration;
    const Fraction mlen = measure->ticks();
    // a value longer than the engine's longest (a maxima) becomes several,
    // tied for a note, as long together; so does a note or rest the file
    // gives no type, in values of its duration (a rest of the whole measure
    // stays a measure rest). An untyped rest splits by the measure's beats,
    // as note entry writes rests; one shorter than the shortest value
    // leaves its time empty.
    std::vector<TDuration> longValues;
    const Fraction typeLength = MxmlSupport::noteTypeToFraction(type);
    // A rest without type that lasts exactly as long as the measure is excluded, so that it
    // becomes one measure rest below and is not split into beats.
    const bool untyped = type.isEmpty() && !(rest && mlen.isValid() && dura == mlen);
    if (!grace && !chord && ((typeLength.isValid() && typeLength > TDuration(TDuration::DurationType::V_LONG).fraction()) || untyped)
        && dura.isValid() && dura > Fraction(0, 1) && (!timeMod.isValid() || timeMod == Fraction(1, 1))) {
        if (untyped && rest) {
            // The start is passed relative to the measure, because the split follows the beats of
            // the measure and not the score's absolute time.
            longValues = toRhythmicDurationList(dura, true, startTime - measure->tick(), TimeSigFrac(measure->timesig()),
                                                measure, 1);
            if (longValues.empty()) {
                _logger->logDebugInfo(QString("rest of %1 shorter than the shortest value, left out").arg(dura.print()),
                                      &_e);
                return nullptr;
            }
        } else {
            longValues = untyped ? toDurationList(dura, true, 1) : toDurationList(dura, false);
        }
    }
    if (longValues.size() > 1 || (untyped && longValues.size() == 1)) {
        // The first value goes to the element created now, the others stay in longValues: half and
        // eighth leave { eighth }. For an untyped length that fits one value, the list is empty
        // afterwards and nothing is appended later.
        duration = longValues.front();
        longValues.erase(longValues.begin());
    } else if (!rest) {
        longValues.clear();
        if (grace && type.isEmpty()) {
            // a grace note without a type is the usual eighth
            duration.setType(TDuration::DurationType::V_EIGHTH);
        } else {
            duration.setType(type);
        }
        duration.setDots(mnd.dots());
        // An unknown type name would leave an unusable duration, so the note becomes a quarter,
        // keeping the dots set before.
        if (!duration.isValid()) {
            duration.setType(TDuration::DurationType::V_QUARTER);
        }
    } else if (mlen.isValid() && dura.isValid()
               && ((type.isEmpty() && dura == mlen)
                   || (isName(type, QLatin1String("whole")) && dura == mlen && dura.numerator() != dura.denominator()))) {
        // A rest of type whole lasting 3/4 in a 3/4 measure is a measure rest. In a 4/4 measure
        // the same type lasts 4/4, numerator equals denominator, and it stays an ordinary whole
        // rest.
        duration.setType(TDuration::DurationType::V_MEASURE);
    } else if (!type.isEmpty()) {
        duration.setType(type);
        duration.setDots(mnd.dots());
    } else {
        // Reached by an untyped rest that was not split above, for instance one with a time
        // modification; its value is taken from the duration alone.
        duration.setVal(dura.ticks());
    }

    Part* part = _pass1.getPart(partId);
    ChordRest* cr = nullptr;
    Chord* c = nullptr;
    Note* note = nullptr;

    if (rest) {
        Rest* r = placeRestIfFree(_score, measure, startTime, track, staffMove, duration, dura);
        if (!r) {
            return nullptr;
        }
        cr = r;
        // A rest in the track of the open beam becomes a member of it. One in another track ends
        // the beam's chance of being completed, so the beam is dissolved and its chords stay
        // unbeamed.
        if (!ms.beam) {
            r->setBeamMode(Beam::Mode::NONE);
        } else if (ms.beam->track() == track) {
            r->setBeamMode(Beam::Mode::MID);
            ms.beam->add(r);
        } else {
            dissolveBeam(ms.beam);
        }
        r->setSmall(isSmall);
        if (noteColor.isValid()) {
            r->setColor(noteColor);
        }
        r->setVisible(printObject);
        if (mnp.displayStep() >= 0 && mnp.displayStep() <= 6 && mnp.displayOctave() >= 0 && mnp.displayOctave() <= 9) {
            const Staff* st = _score->staff(track / VOICES);
            // A step is half a spatium, and negative offsets move up. With a clef offset of 45,
            // display step 6 in octave 4 gives 45 - 42 - 6 + 3 = 0, so the rest stays in place;
            // step 0 in octave 5 gives 45 - 49 - 0 + 3 = -1, half a spatium higher.
            const int po = ClefInfo::pitchOffset(st->clef(startTime));
            const double spatium = _score->styleD(Sid::spatium);
            r->setOffset(QPointF(r->offset().x(), (po - 7 * (mnp.displayOctave() + 2) - mnp.displayStep() + 3) * spatium / 2));
        }
    } else {
        if (!grace) {
            // Chord notes have startTime set to the previous start, so this search finds the chord
            // their first note created and they join it. The duration and beam mode of that first
            // note remain.
            Element* found = measure->findChord(startTime, track);
            if (found) {
                c = static_cast<Chord*>(found);
            } else {
                c = new Chord(_score);
                // The chord itself is marked as a middle one even at the end of a beam; bm keeps
                // the END that closes the beam further down.
                c->setBeamMode(bm == Beam::Mode::END ? Beam::Mode::MID : bm);
                c->setTrack(track);
                applyChordRestDuration(c, duration, dura);
                measure->getSegment(SegmentType::ChordRest, startTime)->add(c);
            }
            c->setStaffMove(staffMove);
        } else if (!chord || ms.graceChords.isEmpty()) {
            c = new Chord(_score);
            c->setNoteType(graceNoteType(duration, graceSlash));
            c->setTrack(track);
            c->setStaffMove(staffMove);
            applyChordRestDuration(c, duration, Fraction(0, 1));
            ms.graceChords.append(c);
        } else {
            // A chord note within a grace chord joins the latest waiting grace chord instead of
            // starting another.
            c = ms.graceChords.last();
        }
        cr = c;
        // a grace note ending a slur or trill line follows the chord before,
        // with the grace notes read before it
        if (grace && notationsParser.mustStopGraceAFter()) {
            // This chord is already in the list, so the count includes it: with two waiting before
            // it, the count becomes 3. The next main note uses it to hand these to the chord
            // before.
            ms.graceAfterCount = ms.graceChords.size();
        }

        note = new Note(_score);
        note->setTrack(track);
        const int firstTrack = _score->staffIdx(part) * VOICES;
        // The octave shift is looked up by the staff's position within the part: if the part
        // starts at track 8 and the staff at track 12, this is (12 - 8) / 4 = 1, its second staff.
        const int shift = _pass1.octaveShift(partId, (staffTrack - firstTrack) / VOICES, startTime);
        const Instrument* instrument = part->instrument(startTime);
        if (!mnp.unpitched()) {
            setNotePitchFromStep(note, mnp.step(), mnp.alter(), mnp.octave(), shift, instrument);
        } else {
            const MusicXMLInstruments instruments = _pass1.getInstruments(partId);
            if (instruments.contains(instrumentId) && instruments.value(instrumentId).unpitched >= 0) {
                const int unpitched = instruments.value(instrumentId).unpitched;
                // both spellings: a drum set does not transpose
                const int tpc = pitch2tpc(unpitched, Key::C, Prefer::NEAREST);
                note->setPitch(qBound(0, unpitched, 127), tpc, tpc);
            } else {
                // Without a sound number for the instrument, the display position stands in for
                // the pitch. It gets no alteration and no octave shift.
                setNotePitchFromStep(note, mnp.displayStep(), 0, mnp.displayOctave(), 0, instrument);
            }
        }
        // The note must carry its pitch and spellings before it joins the chord and is used for
        // the drum entry below.
        c->add(note);
        // the first note of a chord says which of the part's instruments it plays
        const int sound = grace ? -1 : _partSounds.indexOf(instrumentId);
        // The first note at a time and track wins; an unknown instrument id gives -1 and is not
        // recorded. Grace notes are kept out because they share the start time of their main note
        // and would claim its entry.
        if (sound >= 0 && !_noteSounds[track].contains(startTime)) {
            _noteSounds[track].insert(startTime, sound);
        }
        if (mnp.unpitched()) {
            const Staff* staff = _score->staff(staffTrack / VOICES);
            if (_hasDrumset) {
                setDrumsetDefaultOf(partId, instrumentId, headGroup, stemDir, mnp.displayStep(), mnp.displayOctave(),
                                    staff, startTime);
            } else {
                addDrumOfNote(note, headGroup, stemDir, mnp.displayStep(), mnp.displayOctave(), staff, startTime);
            }
        }

        if (!chord && !grace) {
            if (bm == Beam::Mode::BEGIN) {
                // A beam still open when another begins never got its end, so it is dissolved
                // first. The new beam takes its direction from this first note.
                dissolveBeam(ms.beam);
                ms.beam = new Beam(_score);
                ms.beam->setTrack(track);
                ms.beam->setBeamDirection(stemDir);
            }
            if (ms.beam) {
                // A beam holds chords of one track. A note in another track, or one without a beam
                // mark in the midst of a beam, means the beam was broken off.
                if (ms.beam->track() != track || bm == Beam::Mode::NONE) {
                    dissolveBeam(ms.beam);
                } else if (bm == Beam::Mode::BEGIN || bm == Beam::Mode::MID || bm == Beam::Mode::END) {
                    ms.beam->add(c);
                } else {
                    dissolveBeam(ms.beam);
                }
                if (ms.beam && bm == Beam::Mode::END) {
                    // The finished beam is let go, not deleted: it lives on with its chords, and a
                    // following note cannot join it.
                    ms.beam = nullptr;
                }
            }
            if (!ms.beam) {
                // Runs for unbeamed notes and, as the pointer was just cleared, for the last chord
                // of a beam. Other chords in a beam leave their direction to it.
                c->setStemDirection(stemDir);
                if (bm != Beam::Mode::BEGIN && bm != Beam::Mode::MID && bm != Beam::Mode::END) {
                    // If the file has beaming information, a short note without any is meant to
                    // have a flag, so automatic beaming is switched off for it. Otherwise the
                    // layout may beam freely.
                    c->setBeamMode(_pass1.hasBeamingInfo() && isEighthOrShorter(c->durationType()) ? Beam::Mode::NONE
                                                                                                    : Beam::Mode::AUTO);
                }
            }
        }

        if (!grace) {
            // With three grace chords waiting and a count of two, the first two go behind the
            // previous chord and the third goes before this one. A chord note finds its own chord
            // here, which prev != c rules out. This must precede the loop below, which takes
            // everything left.
            Element* prev = measure->findChord(prevSTime, track);
            if (prev && prev != c && ms.graceAfterCount > 0) {
                attachGraceChordsAfter(static_cast<Chord*>(prev), ms.graceChords, ms.graceAfterCount);
            }
            for (int i = ms.graceChords.size() - 1; i >= 0; --i) {
                c->add(ms.graceChords.at(i));
            }
            // The grace chords now belong to c; clearing the list keeps them from being added to
            // the next main note as well.
            ms.graceChords.clear();
        }

        if (isSmall || cue) {
            note->setSmall(true);
        }
        if (cue) {
            note->setPlay(false);
        }
        note->setHeadGroup(headGroup);
        if (noteColor.isValid()) {
            note->setColor(noteColor);
        }
        // A colour on the notehead element overrides the colour of the note, so it must be set
        // second.
        if (headColor.isValid()) {
            note->setColor(headColor);
        }
        // Without a fill attribute the head type is left alone and follows from the note's value.
        if (isName(headFilled, QLatin1String("no"))) {
            note->setHeadType(NoteHead::Type::HEAD_HALF);
        } else if (isName(headFilled, QLatin1String("yes"))) {
            note->setHeadType(NoteHead::Type::HEAD_QUARTER);
        }
        note->setVisible(printObject);
        // Zero stands for no usable dynamics, so the note keeps its default velocity settings.
        if (velocity > 0) {
            note->setVeloType(Note::ValueType::USER_VAL);
            note->setVeloOffset(velocity);
        }
        if (headParentheses) {
            for (const SymId id : { SymId::noteheadParenthesisLeft, SymId::noteheadParenthesisRight }) {
                Symbol* s = new Symbol(_score, ElementFlag::MOVABLE);
                s->setSym(id);
                s->setParent(note);
                _score->addElement(s);
            }
        }

        // The accidental built while reading is preferred; the bare type is a fallback when there
        // is none. The alteration is recorded just for notes with a real accidental type.
        Accidental* acc = mnp.releaseAccidental();
        if (!acc && mnp.accType() != AccidentalType::NONE) {
            acc = new Accidental(_score);
            acc->setAccidentalType(mnp.accType());
        }
        if (acc) {
            note->add(acc);
            if (acc->accidentalType() != AccidentalType::NONE) {
                ms.alterMap.insert(note, mnp.alter());
            }
        }
        c->setNoStem(noStem);
    }

    cr->setVisible(printObject);
    if (!longValues.empty()) {
        // The further values are stored, not appended at once, since chord notes still to be read
        // will join cr and must be in it when it is copied.
        ms.longValues.append({ cr, longValues });
    }

    if (c && nn.hasTremolo) {
        // Must follow the setting of the chord's duration, as the stop of a two-chord tremolo
        // halves what it finds there.
        tremolo(c, nn);
    }

    if (!chord && !grace && tuplets) {
        const bool plain = !timeMod.isValid() || timeMod.numerator() == timeMod.denominator();
        if (plain) {
            // A note without time modification ends whatever tuplets its voice has open. They are
            // taken from the end of the list, innermost first, so that inner lengths are known
            // when the outer ones are summed.
            while (!tuplets->isEmpty()) {
                Tuplet* t = tuplets->takeLast();
                completeTuplet(t, t->ratio().denominator());
            }
        } else {
            // Ratios are opened from the outside in: each new tuplet joins the last one in the
            // list and then becomes the last itself, so the next is nested in it.
            for (int i = 0; i < tupletActions.open.size(); ++i) {
                Tuplet* t = new Tuplet(_score);
                t->setTrack(cr->track());
                t->setRatio(tupletActions.open[i]);
                t->setTick(cr->tick());
                t->setParent(measure);
                if (!tuplets->isEmpty()) {
                    t->setTuplet(tuplets->last());
                    tuplets->last()->add(t);
                }
                const int markIndex = tupletActions.openMarks[i];
                // A negative index means that no mark in the file belongs to this tuplet; a
                // default mark is used in its place.
                const MxmlTupletMark mark = markIndex >= 0 ? nn.tupletMarks[markIndex] : MxmlTupletMark();
                // given kinds override the style's
                if (mark.bracket != 0) {
                    t->setBracketType(mark.bracket == 1 ? Tuplet::BracketType::SHOW_BRACKET
                                                        : Tuplet::BracketType::SHOW_NO_BRACKET);
                    t->setPropertyFlags(Pid::BRACKET_TYPE, PropertyFlags::UNSTYLED);
                }
                if (mark.showNumber != 0) {
                    static const Tuplet::NumberType numbers[3] = { Tuplet::NumberType::SHOW_NUMBER,
                                                                   Tuplet::NumberType::SHOW_RELATION,
                                                                   Tuplet::NumberType::NO_TEXT };
                    t->setNumberType(numbers[mark.showNumber - 1]);
                    t->setPropertyFlags(Pid::NUMBER_TYPE, PropertyFlags::UNSTYLED);
                }
                tuplets->append(t);
            }
            if (tupletActions.add && !tuplets->isEmpty()) {
                // The element joins the innermost tuplet alone; the outer ones contain it through
                // their nested tuplets.
                cr->setTuplet(tuplets->last());
                tuplets->last()->add(cr);
            }
            // This position counts the tuplets opened by this very note, so the swap comes after
            // they are appended and before any is closed.
            swapNestedTuplets(*tuplets, tupletActions.swapAfter);
            for (int i = 0; i < tupletActions.closeAfter && !tuplets->isEmpty(); ++i) {
                Tuplet* t = tuplets->last();
                // Fills the gap when a tuplet ends short of its length. The rest starts where this
                // note stops and goes into the innermost tuplet before that is completed, so that
                // its length enters the sum.
                if (i == 0 && missingCurr.isValid() && missingCurr > Fraction(0, 1)) {
                    Rest* r = placeRestIfFree(_score, measure, startTime + dura, track, staffMove,
                                              TDuration(missingCurr * chainRatio(t), 4), missingCurr);
                    if (r) {
                        r->setTuplet(t);
                        t->add(r);
                    }
                }
                completeTuplet(t, t->ratio().denominator());
                tuplets->removeLast();
            }
        }
    }

    notationsParser.addToScore(cr, note, startTime, _slurs, _trills, _spanners, _glissandi);
    if (note) {
        // Notes at which a tie ends are collected in a set, so a repeated mark for the same note
        // adds nothing.
        for (const Notation& n : notationsParser.notations()) {
            if (n.name() == QLatin1String("tied") && n.attribute("type") == QLatin1String("stop")) {
                _tieStops.insert(note);
            }
        }
    }
    keepFingering(note, startTime);
    // a grace note leaves them to its main note
    if (!grace && !ms.figuredBasses.isEmpty()) {
        placeFiguredBasses(ms.figuredBasses, measure, track, startTime, dura);
    }
    for (const auto& nl : lyricParser.takeLyrics()) {
        Lyrics* l = nl.second;
        l->setNo(nl.first);
        cr->add(l);
        // The extension is handled for the verse and position before this lyric can be registered
        // itself, so the call does not act on the lyric being added.
        _extendedLyrics.setExtend(nl.first, cr->track(), cr->tick());
        if (lyricParser.extendedLyrics().count(l)) {
            _extendedLyrics.addLyric(l);
        }
    }

    if (c && _measureSlash != 0) {
        c->setSlash(true, _measureSlash == 2);
    }
    if (chord || grace) {
        // Chord and grace notes do not move the time on. This comes last because the code above
        // still needs the real duration, for the rest after a tuplet and for the figured bass.
        dura = Fraction(0, 1);
    }
    return note;
}

}  // namespace Cv

/*
 * Writes a bagpipe tune into a score as the parser reports it, on track 0 of a staff that must
 * exist beforehand. writeTick is the cursor: beginMeasure() opens a measure there, note() places a
 * chord or rest and moves it on, and endMeasure() settles the measure's signature, bar line and
 * volta. Grace notes take no time and wait in pendingGraces for the next melody note. The tempo
 * given to header() waits for trailer(), because it needs a first measure to stand in.
 */
#include "cvscwriter.h"

#include <algorithm>

#include "frames/vbox.h"
#include "marks/barline.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationtype.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "spanners/volta.h"
#include "file/xmlwriter.h"

using namespace Cv;

namespace Bww {

namespace {

// The measure length of beats over unit, 4/4 where it would be empty or absurd.
Fraction barLength(int beats, int unit)
{
    if (beats < 1 || beats > 64 || unit < 1) {
        return Fraction(4, 4);
    }
    return Fraction(beats, unit);
}

// The signature of a bar that holds ticks: beats of the longest unit
// from quarter to 32nd that divides it, as the parser derives one.
Fraction signatureOf(int ticks)
{
    // Longer units are tried first, so a bar worth 10/8 comes out as 5/4, while one worth 9/8
    // fails on quarters and stays 9/8.
    for (int unit : { 4, 8, 16, 32 }) {
        const int unitTicks = 4 * Canzo::division / unit;
        if (ticks % unitTicks == 0) {
            return Fraction(ticks / unitTicks, unit);
        }
    }
    // Ticks that not even a 32nd divides keep their exact length as a fraction; endMeasure() then
    // decides whether a signature can show it.
    return Fraction::fromTicks(ticks);
}

}  // namespace

// Fills the two tables that note() checks its input against. C and F carry a sharp, in line with
// the D major key signature that beginMeasure() writes.
CvScWriter::CvScWriter()
{
    const struct {
        const char* name;
        char step;
        int alter;
        int octave;
    } pitches[] = {
        { "LG", 'G', 0, 4 }, { "LA", 'A', 0, 4 }, { "B", 'B', 0, 4 }, { "C", 'C', 1, 5 }, { "D", 'D', 0, 5 },
        { "E", 'E', 0, 5 },  { "F", 'F', 1, 5 },  { "HG", 'G', 0, 5 }, { "HA", 'A', 0, 5 },
    };
    for (const auto& p : pitches) {
        StepAlterOct s;
        s.stepLetter = QLatin1Char(p.step);
        s.alteration = p.alter;
        s.octave = p.octave;
        pitchTable.insert(QString::fromLatin1(p.name), s);
    }
    valueNames = { { "1", "whole" }, { "2", "half" }, { "4", "quarter" },
                   { "8", "eighth" }, { "16", "16th" }, { "32", "32nd" } };
}

// Grace notes still waiting have not been handed to a chord, so they belong to the writer and are
// deleted here.
CvScWriter::~CvScWriter()
{
    qDeleteAll(pendingGraces);
}

// Needs setScore() and a first staff. Empty texts are left out, and the frame is made only when
// the first text turns up, so a tune without a title, type or composer gets none.
void CvScWriter::header(QString title, QString tuneType, QString composer, QString footer, unsigned int tempo)
{
    tuneTempo = tempo;
    if (!title.isEmpty()) {
        score->setMetaTag("workTitle", title);
    }
    if (!composer.isEmpty()) {
        score->setMetaTag("composer", composer);
    }
    if (!footer.isEmpty()) {
        score->setMetaTag("copyright", footer);
    }
    VBox* frame = nullptr;
    const struct {
        const QString& text;
        Tid tid;
    } texts[] = { { title, Tid::TITLE }, { tuneType, Tid::SUBTITLE }, { composer, Tid::COMPOSER } };
    for (const auto& t : texts) {
        if (t.text.isEmpty()) {
            continue;
        }
        if (!frame) {
            frame = new VBox(score);
            frame->setTick(Fraction(0, 1));
        }
        Text* text = new Text(score, t.tid);
        // setXmlText() takes markup, so characters such as & and < in the plain text have to be
        // escaped first.
        text->setXmlText(XmlWriter::xmlString(t.text));
        frame->add(text);
    }
    if (frame) {
        score->measures()->add(frame);
    }
    if (!footer.isEmpty()) {
        score->style().set(Sid::oddFooterC, footer);
    }
    Part* part = score->staff(0)->part();
    part->setPlainLongName("Bagpipe");
    part->setPartName("Bagpipe");
    part->instrument()->setTrackName("Bagpipe");
    part->setMidiProgram(109, 0);
}

// Only stores the values: they take effect at the next beginMeasure(), where barLength() replaces
// unusable ones by 4/4.
void CvScWriter::tsig(int beats, int unit)
{
    beatsPerBar = beats;
    beatUnit = unit;
}

// Opens a measure at writeTick with the full length of the current signature. That length is
// provisional, since note() resets it to what the measure holds so far.
void CvScWriter::beginMeasure(MeasureBeginFlags flags)
{
    ++measuresBegun;
    const Fraction sig = barLength(beatsPerBar, beatUnit);
    Measure* m = new Measure(score);
    m->setTick(writeTick);
    m->setTimesig(sig);
    m->setTicks(sig);
    m->setNo(measuresBegun);
    score->measures()->add(m);
    openMeasure = m;

    if (flags.repeatStart) {
        m->setRepeatStart(true);
    }
    if (flags.irregular) {
        m->setIrregular(true);
    }
    // If both flags are set, the first ending wins. The volta stays open over the following
    // measures until an endMeasure() with voltaEnd gives it its end.
    if (flags.firstVoltaStart || flags.secondVoltaStart) {
        Volta* volta = new Volta(score);
        volta->setTrack(0);
        voltaNumber = flags.firstVoltaStart ? 1 : 2;
        volta->setText(QString::number(voltaNumber));
        volta->setEndings({ voltaNumber });
        volta->setTick(m->tick());
        score->addElement(volta);
        openVolta = volta;
    }
    if (flags.partStart) {
        BarLine* bl = new BarLine(score);
        bl->setTrack(0);
        bl->setBarLineType(BarLineType::REVERSE_END);
        m->getSegment(SegmentType::BeginBarLine, m->tick())->add(bl);
    }
    if (measuresBegun == 1) {
        Clef* clef = new Clef(score);
        clef->setClefType(ClefType::G);
        clef->setTrack(0);
        m->getSegment(SegmentType::HeaderClef, m->tick())->add(clef);
        KeySig* key = new KeySig(score);
        key->setKey(Key::D);
        key->setTrack(0);
        m->getSegment(SegmentType::KeySig, m->tick())->add(key);
    }
    // the first measure, and the one after a bar of its own signature
    if (measuresBegun == 1 || !shownSig.identical(sig)) {
        showTimeSig(m, sig);
    }
}

// Puts sig at the start of the measure and records it in shownSig. beginMeasure() may have placed
// a signature there already that endMeasure() now corrects, so an old one is taken out and deleted
// first.
void CvScWriter::showTimeSig(Measure* m, const Fraction& sig)
{
    Segment* segment = m->getSegment(SegmentType::TimeSig, m->tick());
    if (Element* old = segment->element(0)) {
        segment->remove(old);
        delete old;
    }
    TimeSig* time = new TimeSig(score);
    time->setSig(sig, TimeSigType::NORMAL);
    time->setTrack(0);
    segment->add(time);
    shownSig = sig;
}

// Adds a melody note, a grace note or a rest. An unknown pitch or value, or a call before the
// first measure, is ignored and leaves writeTick where it was. The end of a tie is not used here:
// a tie gets only its start note, and the import connects it after parsing.
void CvScWriter::note(QString pitchName, QVector<BeamType> beamLevels, QString noteValue, int dotCount,
                      bool tieBegins, bool, StartStop tripletPos, TupletRatio tuplet, bool isGrace)
{
    const bool isRest = pitchName == "REST" && !isGrace;
    if ((!isRest && !pitchTable.contains(pitchName)) || !valueNames.contains(noteValue) || !openMeasure) {
        return;
    }
    // The check against valueNames above also rules out a value of zero, which would break this
    // division.
    int t = 4 * Canzo::division / noteValue.toInt();
    // each dot adds half of what the one before added
    if (dotCount > 0) {
        // One dot multiplies by 3/2 and two dots by 7/4.
        t = t * ((2 << dotCount) - 1) / (1 << dotCount);
    }
    TDuration dt;
    dt.setVal(t);
    // An eighth in a triplet of three in the time of two advances by 1/8 * 2/3 = 1/12, so three of
    // them fill a quarter exactly. The cursor is a fraction for that reason.
    const Fraction advance = tripletPos != SsNone && tuplet.notes > 0
                             ? Fraction::fromTicks(t) * Fraction(tuplet.inTimeOf, tuplet.notes)
                             : Fraction::fromTicks(t);

    // A rest leaves pendingGraces untouched, so grace notes ahead of it wait for the next melody
    // note.
    if (isRest) {
        Rest* rest = new Rest(score, dt.isValid() ? dt : TDuration(TDuration::DurationType::V_QUARTER));
        rest->setTicks(rest->durationType().fraction());
        TDuration withDots = rest->durationType();
        withDots.setDots(dotCount);
        rest->setDurationType(withDots);
        rest->setTrack(0);
        openMeasure->getSegment(SegmentType::ChordRest, writeTick)->add(rest);
        doTriplet(rest, tripletPos, tuplet);
        writeTick += advance;
        // The measure is as long as its content so far: a single quarter in a 4/4 bar leaves it
        // 1/4 long, with the signature still 4/4.
        openMeasure->setTicks(writeTick - openMeasure->tick());
        return;
    }

    Chord* chord = new Chord(score);
    chord->setTrack(0);
    chord->setBeamMode(!beamLevels.isEmpty() && beamLevels.first() == BeamBegin ? Beam::Mode::BEGIN
                                                                                 : Beam::Mode::AUTO);
    // Grace notes are written as 32nds whatever value was passed. Their stems point up and those
    // of the melody down, which keeps the two apart on the staff.
    if (isGrace) {
        chord->setNoteType(NoteType::GRACE32);
        chord->setDurationType(TDuration(TDuration::DurationType::V_32ND));
        chord->setStemDirection(Direction::UP);
    } else {
        chord->setDurationType(dt.isValid() ? dt : TDuration(TDuration::DurationType::V_QUARTER));
        chord->setStemDirection(Direction::DOWN);
    }
    chord->setTicks(chord->durationType().fraction());
    TDuration withDots = chord->durationType();
    withDots.setDots(dotCount);
    chord->setDurationType(withDots);

    const StepAlterOct& sao = pitchTable.value(pitchName);
    static const int semitones[] = { 9, 11, 0, 2, 4, 5, 7 };  // A to G
    const int letter = sao.stepLetter.toLatin1() - 'A';
    // Octaves count so that A in octave 4 is 9 + 12 * 5 = 69. C in octave 5 with its sharp gives 1
    // + 0 + 12 * 6 = 73.
    const int pitch = std::clamp(sao.alteration + semitones[letter] + 12 * (sao.octave + 1), 0, 127);
    Note* n = new Note(score);
    n->setTrack(0);
    // The table letters start at A, while step2tpc() is given steps that start at C: A is (0 + 5)
    // % 7 = 5 and C is (2 + 5) % 7 = 0.
    const int step = (letter + 5) % 7;  // C 0 ... B 6
    const int tpc = step2tpc(step, AccidentalVal(sao.alteration));
    // the bagpipe does not transpose: written and sounding spelling are one
    n->setPitch(pitch, tpc, tpc);
    if (tieBegins) {
        Tie* tie = new Tie(score);
        tie->setTrack(0);
        n->add(tie);
    }
    chord->add(n);

    // Ownership stays with the writer until a melody note takes the chord over; neither the cursor
    // nor the measure length changes.
    if (isGrace) {
        pendingGraces.append(chord);
        return;
    }
    openMeasure->getSegment(SegmentType::ChordRest, writeTick)->add(chord);
    // The grace notes are added last to first, unlike those in trailer(), which go in as played;
    // the two loops are not interchangeable.
    for (int i = pendingGraces.size() - 1; i >= 0; --i) {
        chord->add(pendingGraces.at(i));
    }
    pendingGraces.clear();
    // The chord has to sit in its segment by now, because doTriplet() reads its tick.
    doTriplet(chord, tripletPos, tuplet);

    writeTick += advance;
    openMeasure->setTicks(writeTick - openMeasure->tick());
}

// Opens a tuplet on the start note, adds each chord or rest while one is open, and closes it after
// the stop note has been added. Notes in between are members because openTriplet is set, not
// because of their own tripletPos.
void CvScWriter::doTriplet(ChordRest* chord, StartStop tripletPos, const TupletRatio& ratio)
{
    if (tripletPos == SsStart) {
        Tuplet* tuplet = new Tuplet(score);
        tuplet->setTrack(0);
        tuplet->setRatio(Fraction(ratio.notes, ratio.inTimeOf));
        tuplet->setParent(openMeasure);
        // base length, start and length, so that the group reads back and lays out
        tuplet->setBaseLen(chord->durationType().type());
        tuplet->setTick(chord->tick());
        // For a triplet of eighths the group lasts 1/8 * 2 = 1/4. The base is the bare note type,
        // so dots on the first note do not lengthen it.
        tuplet->setTicks(TDuration(chord->durationType().type()).fraction() * ratio.inTimeOf);
        openTriplet = tuplet;
    }
    if (openTriplet) {
        openTriplet->add(chord);
        chord->setTuplet(openTriplet);
    }
    if (tripletPos == SsStop) {
        openTriplet = nullptr;
    }
}

// Completes the open measure from what note() has put into it. A bar shorter than its signature,
// such as a pickup, keeps both its short length and that signature.
void CvScWriter::endMeasure(MeasureEndFlags flags)
{
    if (!openMeasure) {
        return;
    }
    Measure* m = openMeasure;
    if (writeTick == m->tick()) {
        // no note reached the bar: it rests for its length and the next bar follows it
        Rest* rest = new Rest(score, TDuration(TDuration::DurationType::V_MEASURE));
        rest->setTicks(m->ticks());
        rest->setTrack(0);
        m->getSegment(SegmentType::ChordRest, m->tick())->add(rest);
        writeTick += m->ticks();
    } else if (m->ticks() > m->timesig()) {
        // a bar longer than the signature shows a signature of its own, one
        // a score can hold; else it stays a longer bar of the signature
        const Fraction own = signatureOf(m->ticks().ticks());
        // A 4/4 bar holding 5/4 passes this test and is shown as 5/4.
        if (own.numerator() <= TimeSig::maxNumerator && TimeSig::isDenominator(own.denominator())) {
            m->setTimesig(own);
            showTimeSig(m, own);
        }
    }
    // The end of a part takes precedence when a double bar is flagged as well.
    if (flags.partEnd) {
        m->setEndBarLineType(BarLineType::END, 0);
    } else if (flags.doubleBar) {
        m->setEndBarLineType(BarLineType::DOUBLE, 0);
    }
    if (flags.repeatEnd) {
        openMeasure->setRepeatEnd(true);
    }
    // This comes after the rest for an empty bar has moved writeTick, so the volta reaches the
    // true end of the measure.
    if (flags.voltaEnd && openVolta) {
        openVolta->setVoltaType(voltaNumber == 1 ? Volta::Type::CLOSED : Volta::Type::OPEN);
        openVolta->setTick2(writeTick);
        openVolta = nullptr;
    }
    if (flags.staffLineEnd) {
        LayoutBreak* lb = new LayoutBreak(score);
        lb->setLayoutBreakType(LayoutBreak::LINE);
        lb->setTrack(0);
        openMeasure->add(lb);
    }
}

// Does what has to wait for the whole tune: places grace notes left over at the end and writes the
// tempo. Without a chord to take them, the grace notes stay in the list for the destructor.
void CvScWriter::trailer()
{
    // grace notes no note followed: after the last note
    if (!pendingGraces.isEmpty()) {
        Chord* last = nullptr;
        for (Segment* s = score->lastSegment(); s && !last; s = s->prev1()) {
            if (s->isChordRestType() && s->element(0) && s->element(0)->type() == ElementType::CHORD) {
                last = static_cast<Chord*>(s->element(0));
            }
        }
        if (last) {
            // in the order played, as the chord keeps grace notes after it
            for (Chord* grace : qAsConst(pendingGraces)) {
                grace->setNoteType(NoteType::GRACE32_AFTER);
                last->add(grace);
            }
            pendingGraces.clear();
        }
    }
    Measure* first = score->firstMeasure();
    if (!tuneTempo || !first) {
        return;
    }
    TempoText* tt = new TempoText(score);
    tt->setTrack(0);
    // The tempo is kept in quarters per second, so 90 quarters a minute are stored as 1.5.
    tt->setTempo(tuneTempo / 60.0);
    tt->setXmlText(TempoText::duration2tempoTextString(TDuration(TDuration::DurationType::V_QUARTER))
                   + QString(" = %1").arg(tuneTempo));
    first->getSegment(SegmentType::ChordRest, first->tick())->add(tt);
}

}  // namespace Bww

// Reading and writing a measure: its measure-wide tags and each staff's
// copy with the voices, elements and spanner ends in it.

#include "model/measure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "marks/barline.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "spanners/connectorinforeader.h"
#include "edit/editdata.h"
#include "marks/fermata.h"
#include "file/importlimits.h"
#include "marks/icon.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/location.h"
#include "model/masterscore.h"
#include "text/measurenumber.h"
#include "notes/mmrestrange.h"
#include "model/mstaff.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segmentnav.h"
#include "edit/selection.h"
#include "marks/spacer.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "style/stafftype.h"
#include "marks/stafftypechange.h"
#include "model/system.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "spanners/tie.h"
#include "maps/tiemap.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "maps/tupletmap.h"
#include "undo/undocommands.h"
#include "core/utils.h"
#include "xmlreader.h"
#include "xmlwriter.h"
#include "notes/chordrest.h"
#include "notes/durationtype.h"
#include "model/segment.h"
#include <vector>
#include "undo/changemeasurelen.h"
#include "notes/durationlist.h"
#include "undo/insertmstaff.h"
#include "undo/insertstaves.h"
#include "undo/inserttime.h"
#include "model/linkedelements.h"
#include "undo/removemstaff.h"
#include "undo/removestaves.h"

namespace Cv {

// Whether m holds a marker or jump like e on e's track already.
static bool repeatsMark(const Measure* m, const Element* e)
{
    // The track must match too, so the same mark standing on another staff does not count as a
    // repeat. The check has to run before e is added to m, or e would be found as its own double.
    for (const Element* o : m->el()) {
        if (o->track() == e->track() && sameRepeatMark(o, e)) {
            return true;
        }
    }
    return false;
}

// One staff's copy of the measure; the measure-wide tags only where the
// caller asks for system elements.
void Measure::write(XmlWriter& xml, int staff, bool writeSystemElements, bool forceTimeSig) const
{
    if (Canzo::debugMode) {
        xml.comment(QString("Measure %1").arg(no() + 1));
    }
    // The len attribute is written only when the real length differs from the nominal one, and its
    // presence alone makes read() treat the measure as irregular. A pickup of a quarter in 4/4 is
    // written with len="1/4"; a full 4/4 measure gets no attribute.
    if (ticks() != _timesig) {
        xml.stag(this, QString("len=\"%1/%2\"").arg(ticks().numerator()).arg(ticks().denominator()));
    } else {
        xml.stag(this);
    }
    // The writer's position has to be set before any segment is written: writeSegments() takes the
    // start of its range from it, and moves are written as the difference from it.
    xml.setCurrentTick(tick());
    xml.setCurrentTrack(staff * VOICES);

    // Written ahead of the voices because read() moves the measure and the reader's tick when it
    // meets this tag, and the voices after it start from there.
    if (_mmRestCount > 0) {
        xml.tag("multiMeasureRest", _mmRestCount);
    }
    if (writeSystemElements) {
        if (repeatStart()) {
            xml.tagE("startRepeat");
        }
        if (repeatEnd()) {
            xml.tag("endRepeat", _repeatCount);
        }
        writeProperty(xml, Pid::IRREGULAR);
        writeProperty(xml, Pid::BREAK_MULTI_MEASURE_REST);
        writeProperty(xml, Pid::STRETCH);
        writeProperty(xml, Pid::NO_OFFSET);
        writeProperty(xml, Pid::MEASURE_NUMBER_MODE);
    }
    // Generated texts are left out here and below, so only those that belong to the score itself
    // reach the file.
    const MStaff* ms = _mstaves[size_t(staff)];
    if (ms->noText() && !ms->noText()->generated()) {
        ms->noText()->write(xml);
    }
    if (ms->mmRangeText() && !ms->mmRangeText()->generated()) {
        ms->mmRangeText()->write(xml);
    }
    // Gaps are stored in the file as multiples of the spatium: written divided by it and
    // multiplied by it again in read(). A gap of 30 with a spatium of 10 is written as 3.
    const double sp = spatium();
    if (const Spacer* up = vspacerUp(staff)) {
        xml.tag("vspacerUp", up->gap() / sp);
    }
    if (const Spacer* down = vspacerDown(staff)) {
        xml.tag(down->spacerType() == Spacer::Type::FIXED ? "vspacerFixed" : "vspacerDown", down->gap() / sp);
    }
    // Only the state that departs from the default is written, so a missing tag reads back as a
    // visible staff with stems.
    if (!ms->visible()) {
        xml.tag("visible", ms->visible());
    }
    if (ms->stemless()) {
        // One flag goes out under two tag names; read() takes either of them for the same setting.
        xml.tag("slashStyle", ms->stemless());
        xml.tag("stemless", ms->stemless());
    }
    // a system element once, with the first staff written, whichever staff it stands on
    for (const Element* e : el()) {
        if (!e->generated() && (e->systemFlag() ? writeSystemElements : e->staffIdx() == staff)) {
            e->write(xml);
        }
    }
    // A measure without segments has nothing to write and no last() to ask. The end of the range
    // is exclusive: the segment after this measure's last one, or null at the end of the score,
    // which writeSegments() takes as "up to the end".
    if (first()) {
        score()->writeSegments(xml, staff * VOICES, staff * VOICES + VOICES, first(), last()->next1(),
                               writeSystemElements, forceTimeSig);
    }
    xml.etag();
}

// Tells whether a len is shorter than one tick, 1/(4 * division) of a whole note, and reports it
// if so; the caller then keeps the measure's nominal length.
bool Measure::fileLengthTooShort(XmlReader& e, const Fraction& len)
{
    // Cross-multiplied in 64 bits so that nothing is rounded and large numerators do not overflow.
    // Were division 480, 1/1920 would pass (1920 >= 1920) and 1/1921 would be too short (1920 <
    // 1921).
    if (qint64(len.numerator()) * 4 * Canzo::division >= len.denominator()) {
        return false;
    }
    e.skipped("Measure len", QString("%1/%2").arg(len.numerator()).arg(len.denominator()));
    return true;
}

// Reads one staff's copy into this measure. The n-th "voice" tag goes to the staff's n-th track,
// starting again at the measure's tick. Chords that collide with others wait in a list until all
// voices are in, since only then is it known which voice is free. Connectors are checked and
// tremolos joined last, when the chords stand where they will stay.
void Measure::read(XmlReader& e, int staffIdx)
{
    const double sp = spatium();
    e.setCurrentMeasure(this);
    int nextTrack = staffIdx * VOICES;
    e.setTrack(nextTrack);
    // The staff entries must be there before the tags below index _mstaves by staffIdx.
    createStaves(staffIdx);

    bool irregular = e.hasAttribute("len");
    // a multimeasure rest written after the measures it stands for is as
    // long as all of them: its bound is known once its count is read
    Fraction restRunLength;
    const int lengthLine = e.lineNumber();
    if (irregular) {
        // A len not of the form a/b leaves the current length in place. A part that is no number
        // becomes 0 through toInt(), so "x/4" has a numerator of 0 and is refused below.
        Fraction len = _ticks;
        const QStringList sl = e.attribute("len").split('/');
        if (sl.size() == 2) {
            len = Fraction(sl[0].toInt(), sl[1].toInt());
        }
        // The first two tests keep zero and negative values away from the products after them. The
        // bound is compared by multiplying instead of dividing: len > max becomes numerator > max
        // * denominator, in 64 bits.
        if (len.numerator() < 1 || len.denominator() < 1
            || qint64(len.numerator()) > qint64(ImportLimits::maxWholeNotes) * len.denominator()) {
            _ticks = len;
            e.raiseError(QObject::tr("CVCX error at line %1: invalid measure length: %2")
                         .arg(e.lineNumber()).arg(QString("%1/%2").arg(len.numerator()).arg(len.denominator())));
            return;
        }
        // A length over the bound for one measure is accepted for now, but not as an irregular
        // measure: it makes no time signature events, and the check after the tag loop decides
        // whether the rest's count justifies it.
        if (qint64(len.numerator()) > qint64(maxFileLength) * len.denominator()) {
            restRunLength = len;
            _ticks = len;
            irregular = false;
        }
        // The too-short test reports what it rejects, so it is reached only while the length still
        // counts as irregular.
        irregular = irregular && !fileLengthTooShort(e, len);
        if (irregular) {
            _ticks = len;
            // Two events frame the irregular measure: at its start the real length with the
            // nominal signature, at its end the nominal signature again, so that the measures
            // after it are not shortened as well. For a quarter pickup in 4/4 these are 1/4 with
            // 4/4, then 4/4. _ticks is set first because the first event records it.
            score()->sigmap()->add(tick().ticks(), SigEvent(_ticks, _timesig));
            score()->sigmap()->add(endTick().ticks(), SigEvent(_timesig));
        }
    }

    // The list owns its chords and grace notes through plain pointers. Each way out of the
    // function after this point has to pass through placeHeldChords(), which puts them into the
    // score or deletes them.
    std::vector<HeldChord> held;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "voice") {
            // Tracks are counted by tags, not named in the file, which is why the writer puts out
            // an empty "voice" for a track it skips before a later one.
            e.setTrack(nextTrack++);
            e.setTick(tick());
            readVoice(e, staffIdx, irregular, held);
        } else if (tag == "Marker" || tag == "Jump" || tag == "SystemDivider") {
            Element* elem = Element::name2Element(tag, score());
            if (!elem) {
                e.unknown();
                continue;
            }
            // Marks written ahead of the voices land on the staff's first track, as the reader
            // still stands there.
            elem->setTrack(e.track());
            elem->read(e);
            if (repeatsMark(this, elem)) {
                // earlier versions wrote a mark of a lower staff twice
                delete elem;
                continue;
            }
            add(elem);
        } else if (tag == "stretch") {
            // a stretch of 0 would divide the spacing by zero
            const double val = std::max(e.readDouble(), 0.0);
            // Negative values were raised to 0 just before, so they are refused here together with
            // 0 itself.
            if (val == 0.0) {
                e.raiseError(QObject::tr("CVCX error at line %1: invalid measure stretch: %2")
                             .arg(e.lineNumber()).arg(val));
                // Voices may have been read already, and the chords they left waiting must not be
                // lost on this early return.
                placeHeldChords(e, held);
                return;
            }
            _userStretch = val;
        } else if (tag == "noOffset") {
            setNoOffset(e.readInt());
        } else if (tag == "measureNumberMode") {
            setMeasureNumberMode(e.readInt());
        } else if (tag == "irregular") {
            setIrregular(e.readBool());
        } else if (tag == "breakMultiMeasureRest") {
            _breakMultiMeasureRest = e.readBool();
        } else if (tag == "startRepeat") {
            setRepeatStart(true);
            e.skipCurrentElement();
        } else if (tag == "endRepeat") {
            // The number is first taken as a 64-bit count, with 0 for text that gives none, and
            // brought between the least and greatest repeat count before it is narrowed to int.
            const qint64 count = ImportLimits::askedCount(e.readElementText(QXmlStreamReader::SkipChildElements), 0);
            _repeatCount = int(e.clamped("Measure endRepeat", count, minRepeatCount, maxRepeatCount));
            setRepeatEnd(true);
        } else if (tag == "vspacer" || tag == "vspacerDown" || tag == "vspacerFixed") {
            // A staff has one spacer below: a further tag of any of the three names only changes
            // its gap, and the kind stays that of the first.
            if (!vspacerDown(staffIdx)) {
                Spacer* spacer = new Spacer(score());
                spacer->setSpacerType(tag == "vspacerFixed" ? Spacer::Type::FIXED : Spacer::Type::DOWN);
                spacer->setTrack(staffIdx * VOICES);
                add(spacer);
            }
            vspacerDown(staffIdx)->setGap(e.readDouble() * sp);
        } else if (tag == "vspacerUp") {
            if (!vspacerUp(staffIdx)) {
                Spacer* spacer = new Spacer(score());
                spacer->setSpacerType(Spacer::Type::UP);
                spacer->setTrack(staffIdx * VOICES);
                add(spacer);
            }
            vspacerUp(staffIdx)->setGap(e.readDouble() * sp);
        } else if (tag == "visible") {
            _mstaves[size_t(staffIdx)]->setVisible(e.readInt());
        } else if (tag == "slashStyle" || tag == "stemless") {
            // Files carry both names with the same value; whichever is read last counts.
            _mstaves[size_t(staffIdx)]->setStemless(e.readInt());
        } else if (tag == "multiMeasureRest") {
            _mmRestCount = e.readInt();
            if (Measure* lm = e.lastMeasure()) {
                // The rest takes over the tick of the measure read last, and the reader moves with
                // it, so that the voices which follow are placed from the new tick.
                setTick(lm->tick());
                e.setTick(lm->tick());
            }
        } else if (tag == "MeasureNumber" || tag == "MMRestRange") {
            Element* t = Element::name2Element(tag, score());
            if (!t) {
                e.unknown();
                continue;
            }
            t->setTrack(e.track());
            t->read(e);
            add(t);
        } else if (!MeasureBase::readProperties(e)) {
            e.unknown();
        }
    }
    // Done before the connectors are checked, because a chord dropped here withdraws its pending
    // connectors first.
    placeHeldChords(e, held);
    if (restRunLength.isNotZero()) {
        // The bound grows with the number of measures the rest stands for: a count of 4 allows
        // four times maxFileLength. Without a count, or with a negative one, bars is 0 and any
        // such length is refused, so a plain measure cannot slip through with it.
        const qint64 bars = std::max(_mmRestCount, 0);
        if (qint64(restRunLength.numerator()) > qint64(maxFileLength) * bars * restRunLength.denominator()) {
            e.raiseError(QObject::tr("CVCX error at line %1: invalid measure length: %2")
                         .arg(lengthLine)
                         .arg(QString("%1/%2").arg(restRunLength.numerator()).arg(restRunLength.denominator())));
            return;
        }
    }
    e.checkConnectors();
    if (_mmRestCount > 0) {
        if (Measure* lm = e.lastMeasure()) {
            // The rest shares its time with measures already read. Reading goes on from the end of
            // the last of them, so that time is not counted twice.
            e.setTick(lm->endTick());
        }
    }
    e.setCurrentMeasure(nullptr);
    // the staff's own tracks: a tremolo joins two chords of one track
    connectTremolo(staffIdx * VOICES, staffIdx * VOICES + VOICES);
    e.reportRepairs(e.currentMeasureIndex() + 1, staffIdx);
}

// Gives a length to a chord read with none. The note value decides: a whole-measure value takes
// the measure's length over the staff's time stretch, a usable value its own fraction, and an
// invalid or zero value becomes a quarter. A chord marked as a half thus gets 1/2. Each case is
// noted as a repair.
void Measure::giveLength(ChordRest* cr, XmlReader& e, const Fraction& timeStretch) const
{
    TDuration d = cr->durationType();
    if (d.isMeasure()) {
        cr->setTicks(ticks() / timeStretch);
        e.addRepair(QObject::tr("a chord of no length given the measure's"));
        return;
    }
    if (!d.isValid() || d.isZero()) {
        d = TDuration(TDuration::DurationType::V_QUARTER);
        // The value is changed along with the length, so that what is shown and what is counted
        // agree.
        cr->setDurationType(d);
        e.addRepair(QObject::tr("a chord of no length and no value made a quarter"));
    } else {
        e.addRepair(QObject::tr("a chord of no length given the length of its value (%1)").arg(d.name()));
    }
    cr->setTicks(d.fraction());
}

// Moves cr to another voice of its staff where nothing overlaps the span from at to at + len,
// trying the lowest voice first. It can only judge what is already in the measure, so all voices
// of the staff must have been read. On false cr is unchanged and still belongs to the caller.
bool Measure::readIntoFreeVoice(ChordRest* cr, const Fraction& at, const Fraction& len)
{
    // Rounds down to the staff's first track: with four voices, track 6 gives 4, and tracks 4 to 7
    // are looked at.
    const int strack = (cr->track() / VOICES) * VOICES;
    for (int track = strack; track < strack + VOICES; ++track) {
        if (track == cr->track()) {
            continue;
        }
        bool free = true;
        for (const Segment* s = first(SegmentType::ChordRest); s && free; s = s->next(SegmentType::ChordRest)) {
            const Element* el = s->element(track);
            if (el && el->isChordRest()) {
                // Touching is not overlapping. For a chord at 1/4 lasting 1/4, a quarter at 0 ends
                // at 1/4 and leaves the voice free, while a half at 0 ends at 1/2 and blocks it; a
                // chord starting at 1/2 is no obstacle either.
                const Fraction end = s->tick() + static_cast<const ChordRest*>(el)->actualTicks();
                free = end <= at || s->tick() >= at + len;
            }
        }
        if (free) {
            // The track has to be set before the segment takes the chord, as the segment files its
            // elements by track.
            cr->setTrack(track);
            getSegment(SegmentType::ChordRest, at)->add(cr);
            return true;
        }
    }
    return false;
}

// The start of a line read in this measure joins the score; its end gives
// the end tick and track.
bool Measure::readAddConnector(ConnectorInfoReader* info, bool pasteMode)
{
    Element* c = info->connector();
    // False means "not handled here", for a missing connector as well as for a type other than a
    // segment line.
    if (!c || !isSegmentLineConnector(c->type())) {
        return false;
    }
    Spanner* sp = static_cast<Spanner*>(c);
    const Location& l = info->currentLocation();
    // In paste mode the location already holds the final position; otherwise it counts from the
    // start of this measure. A location of 1/4 in a measure starting at 3/1 gives 13/4.
    const Fraction spTick = pasteMode ? l.frac() : tick() + l.frac();
    if (info->isStart()) {
        sp->setTrack(l.track());
        sp->setTick(spTick);
        // Added only after its track and tick are set, since the score's spanner map is keyed by
        // the start tick.
        score()->addSpanner(sp);
        return true;
    }
    if (info->isEnd()) {
        sp->setTrack2(l.track());
        sp->setTick2(spTick);
        return true;
    }
    return false;
}

// The element of a voice tag made by the factory, on the reader's track.
static Element* readerElement(XmlReader& e, Score* score)
{
    // The factory gives null for a name it does not know, and the null is passed on: callers have
    // to test for it.
    Element* elem = Element::name2Element(e.name(), score);
    if (elem) {
        elem->setTrack(e.track() + e.trackOffset());
    }
    return elem;
}

// Settles the chords readVoice() set aside, in the order they were read. Each one placed counts as
// an obstacle for the next, so two chords held at the same place go to different voices, or the
// later one is dropped.
void Measure::placeHeldChords(XmlReader& e, std::vector<HeldChord>& held)
{
    for (HeldChord& h : held) {
        Chord* c = h.chord;
        // Noted before the move, which changes the chord's track; the repair message names both
        // the old and the new voice. The + 1 turns the zero-based voice into the number users see.
        const int voice = c->voice() + 1;
        if (readIntoFreeVoice(c, h.at, h.len)) {
            for (size_t i = 0; i < h.graceNotes.size(); ++i) {
                // Grace notes are numbered in the order they were read, as readVoice() does for a
                // chord that needs no move.
                h.graceNotes[i]->setGraceIndex(int(i));
                c->add(h.graceNotes[i]);
            }
            e.addRepair(QObject::tr("a chord at a place voice %1 holds moved to voice %2").arg(voice).arg(c->voice() + 1));
            continue;
        }
        e.addRepair(QObject::tr("a chord at a place voice %1 holds dropped, no voice being free").arg(voice));
        for (Chord* g : h.graceNotes) {
            // Connectors still waiting for their other end refer to the element, so they are
            // withdrawn before it is deleted; otherwise they would point to freed memory.
            e.dropPendingConnectors(g);
            delete g;
        }
        e.dropPendingConnectors(c);
        delete c;
    }
    // The pointers have been handed on or deleted, so the list must not be gone through again with
    // them in it.
    held.clear();
}

// Reads the tags of one voice in order, with the reader's tick as the position: chords, rests and
// repeat measures move it on, other elements stand where it is. Some things are written before
// what they belong to and wait in locals: a beam and a fermata for the next chord or rest, grace
// notes for their main chord, an open tuplet for its members. What still waits at the end is
// placed or deleted.
void Measure::readVoice(XmlReader& e, int staffIdx, bool irregular, std::vector<HeldChord>& held)
{
    Staff* staff = score()->staff(staffIdx);
    // Without a staff there is no stretch, and 1/1 leaves all lengths as they are.
    Fraction timeStretch = staff ? staff->timeStretch(tick()) : Fraction(1, 1);
    Segment* segment = nullptr;
    Element* fermata = nullptr;
    Beam* startingBeam = nullptr;
    Tuplet* tuplet = nullptr;
    std::vector<Chord*> graceNotes;
    // The length a chord or rest read here takes, in the tuplet it is read into.
    auto lengthIn = [&timeStretch, &tuplet](const ChordRest* cr) {
        // Worked out by hand because the element is not yet in its tuplet when this is asked. An
        // eighth in a 3:2 triplet takes 1/8 / 3/2 = 1/12; if that triplet stands in another, the
        // result is divided by the outer ratio too.
        Fraction len = cr->ticks();
        for (const Tuplet* t = tuplet; t; t = t->tuplet()) {
            len /= t->ratio();
        }
        return len / timeStretch;
    };
    // One chord or rest a place: a second one at a place its voice already
    // holds (a tick or location of a damaged file steps back onto it) is a
    // chord that goes to a voice of the staff free for it once all voices
    // are read, or is dropped; the reader goes on after it as the file does.
    auto placeHeld = [this, &e, &lengthIn, &tuplet, &graceNotes, &held](ChordRest* cr) {
        // Returning true means the element has been taken over, held or deleted, and the caller
        // must not touch it again. On false nothing has changed. The place is only looked up, so
        // no empty segment is made by asking.
        const Segment* s = findSegment(SegmentType::ChordRest, e.tick());
        if (!s || !s->element(cr->track())) {
            return false;
        }
        const Fraction len = lengthIn(cr);
        const bool chord = cr->type() == ElementType::CHORD;
        const int voice = cr->voice() + 1;
        // Only a chord outside a tuplet can wait: the held entry keeps chord, grace notes, place
        // and length, but no tuplet it could rejoin.
        if (chord && !tuplet) {
            held.push_back({ static_cast<Chord*>(cr), graceNotes, e.tick(), len });
            // The waiting grace notes now belong to the held chord. Left in the list, they would
            // be added to the next chord as well.
            graceNotes.clear();
        } else {
            e.addRepair(chord ? QObject::tr("a chord at a place voice %1 holds dropped, no voice being free").arg(voice)
                              : QObject::tr("a rest at a place voice %1 holds dropped").arg(voice));
            if (chord) {
                for (Chord* g : graceNotes) {
                    e.dropPendingConnectors(g);
                    delete g;
                }
                graceNotes.clear();
            }
            e.dropPendingConnectors(cr);
            delete cr;
        }
        // The time is counted even for a dropped element, so what follows in the voice stays at
        // its place.
        e.incTick(len);
        return true;
    };

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        const int track = e.track() + e.trackOffset();
        if (tag == "location") {
            // Locations in a voice are relative: each is a step from where the reader stands,
            // matching the moves written by writeVoiceStartAndMove().
            Location loc = Location::relative();
            loc.read(e);
            e.setLocation(loc);
        } else if (tag == "tick") {
            e.setTick(score()->fileTickToFraction(e.readInt(), e));
        } else if (tag == "Chord") {
            Element* elem = readerElement(e, score());
            if (!elem) {
                e.unknown();
                continue;
            }
            Chord* chord = static_cast<Chord*>(elem);
            chord->read(e);
            // layout places a chord by its notes
            if (chord->notes().empty()) {
                e.refuseFault(QObject::tr("A chord without notes"));
            }
            // a chord without a length would share its place with the next
            const Fraction len = chord->ticks();
            // Grace notes are exempt, as they take no time of their own: the position moves only
            // for normal chords.
            if (chord->noteType() == NoteType::NORMAL && (len.numerator() <= 0 || len.denominator() <= 0)) {
                giveLength(chord, e, timeStretch);
            }
            if (chord->noteType() == NoteType::NORMAL && placeHeld(chord)) {
                continue;
            }
            // The beam's tag comes before its first chord, which is handed to it here. A chord set
            // aside just above never gets this far, so the beam then waits for the next one.
            if (startingBeam) {
                startingBeam->add(chord);
                startingBeam = nullptr;
            }
            segment = getSegment(SegmentType::ChordRest, e.tick());
            // Grace notes precede their main chord in the file. They are collected without moving
            // the position and joined to the chord once it stands in its segment, indexed from 0
            // in reading order.
            if (chord->noteType() != NoteType::NORMAL) {
                graceNotes.push_back(chord);
            } else {
                segment->add(chord);
                for (size_t i = 0; i < graceNotes.size(); ++i) {
                    graceNotes[i]->setGraceIndex(int(i));
                    chord->add(graceNotes[i]);
                }
                graceNotes.clear();
                // The chord must be in its tuplet before its actual length is asked for: an eighth
                // of a 3:2 triplet then moves the reader by 1/12 and not by 1/8.
                if (tuplet) {
                    tuplet->add(chord);
                }
                e.incTick(chord->actualTicks());
            }
            // The fermata was read before the chord it stands over and can be placed now that the
            // segment is known.
            if (fermata) {
                segment->add(fermata);
                fermata = nullptr;
            }
        } else if (tag == "Rest") {
            Element* elem = readerElement(e, score());
            if (!elem || !elem->isChordRest()) {
                delete elem;
                e.unknown();
                continue;
            }
            ChordRest* rest = static_cast<ChordRest*>(elem);
            // Set before reading so that they act as defaults: a rest that names no value or
            // length in the file lasts the whole measure.
            rest->setDurationType(TDuration::DurationType::V_MEASURE);
            rest->setTicks(_timesig / timeStretch);
            rest->read(e);
            // The file may have put an unusable length over the default, which is restored here
            // before the length is used to find the place and move on.
            if (!rest->ticks().isValid()) {
                rest->setTicks(_timesig / timeStretch);
            }
            if (placeHeld(rest)) {
                continue;
            }
            if (startingBeam) {
                startingBeam->add(rest);
                startingBeam = nullptr;
            }
            segment = getSegment(SegmentType::ChordRest, e.tick());
            segment->add(rest);
            if (fermata) {
                segment->add(fermata);
                fermata = nullptr;
            }
            if (tuplet) {
                tuplet->add(rest);
            }
            e.incTick(rest->actualTicks());
        } else if (tag == "RepeatMeasure") {
            Element* rm = readerElement(e, score());
            if (!rm) {
                e.unknown();
                continue;
            }
            rm->read(e);
            segment = getSegment(SegmentType::ChordRest, e.tick());
            segment->add(rm);
            // The sign stands for a whole measure, so the position goes straight to the measure's
            // end.
            e.incTick(ticks());
        } else if (tag == "BarLine") {
            BarLine* barLine = new BarLine(score());
            // The track comes first, since the staff whose span is taken below is found through
            // it.
            barLine->setTrack(track);
            // a span the file leaves out is the staff's, the property's default
            if (const Staff* st = barLine->staff()) {
                barLine->setSpanStaff(st->barLineSpan());
                barLine->setSpanFrom(st->barLineFrom());
                barLine->setSpanTo(st->barLineTo());
            }
            // Read after the staff's values were set, so a span given in the file replaces them.
            barLine->read(e);
            // end bar lines at the measure end, start repeats at its start,
            // a bar line at 0 begins the measure unless the voice holds music
            const Fraction t = e.tick() - tick();
            // t is the offset in the measure and picks the segment type. In a 4/4 measure a bar
            // line at 1/2 becomes an inner BarLine and one at 1/1 an EndBarLine; at 0 a start
            // repeat gets its own type.
            const bool startRepeat = barLine->barLineType() == BarLineType::START_REPEAT;
            SegmentType st = SegmentType::Invalid;
            if (t.isNotZero() && t != ticks()) {
                st = SegmentType::BarLine;
            } else if (t == ticks()) {
                if (startRepeat) {
                    // A start repeat at the measure's end has no segment type in this measure and
                    // is not kept.
                    delete barLine;
                    barLine = nullptr;
                } else {
                    st = SegmentType::EndBarLine;
                }
            } else if (startRepeat) {
                st = SegmentType::StartRepeatBarLine;
            } else {
                st = segment ? SegmentType::EndBarLine : SegmentType::BeginBarLine;
            }
            if (barLine) {
                // getSegmentR() takes the offset from the measure start, unlike getSegment(),
                // which is given the score's tick.
                segment = getSegmentR(st, t);
                segment->add(barLine);
                barLine->layout();
            }
            // A fermata waiting at this point belongs to the bar line. Where the bar line was not
            // kept, it goes to the segment used last, if there is one.
            if (fermata && segment) {
                segment->add(fermata);
                fermata = nullptr;
            }
        } else if (tag == "Clef") {
            Clef* clef = new Clef(score());
            clef->setTrack(track);
            clef->read(e);
            // A clef from the file belongs to the score. Left as generated, it would be passed
            // over by writeSegments() at the next save.
            clef->setGenerated(false);
            // a clef at the measure start after a key or time signature
            // stands in the measure; before them it heads it
            SegmentType st = SegmentType::Clef;
            if (e.tick() == tick()) {
                st = SegmentType::HeaderClef;
                // As long as this voice has placed nothing, the clef is the first thing in it and
                // is a header clef without further search. Otherwise the segments at offset 0 are
                // looked through for a key or time signature.
                if (segment) {
                    for (Segment* s = first(); s && s->rtick().isZero(); s = s->next()) {
                        if (s->isType(SegmentType::KeySig | SegmentType::TimeSig)) {
                            st = SegmentType::Clef;
                            break;
                        }
                    }
                }
            }
            segment = getSegment(st, e.tick());
            segment->add(clef);
        } else if (tag == "TimeSig") {
            TimeSig* ts = new TimeSig(score());
            ts->setTrack(track);
            ts->read(e);
            // A signature after the measure start announces the one to come. It is only shown:
            // neither the length of this measure nor the signature map changes.
            if (e.tick() > tick()) {
                segment = getSegment(SegmentType::TimeSigAnnounce, e.tick());
                segment->add(ts);
            } else {
                segment = getSegment(SegmentType::TimeSig, e.tick());
                segment->add(ts);
                // Both values change before anything else is read, because later rests in this
                // voice take their default length from them. A 6/8 with a stretch of 3/2 gives 6/8
                // / 3/2 = 1/2 as the nominal length.
                timeStretch = ts->stretch().reduced();
                _timesig = ts->sig() / timeStretch;
                if (irregular) {
                    // The events made from the len attribute hold the old nominal signature, so
                    // both are set again. The real length in _ticks stays the one the file gave.
                    score()->sigmap()->add(tick().ticks(), SigEvent(_ticks, _timesig));
                    score()->sigmap()->add(endTick().ticks(), SigEvent(_timesig));
                } else {
                    // a multimeasure rest lasts all the measures it stands for
                    if (_mmRestCount <= 0) {
                        _ticks = _timesig;
                    }
                    score()->sigmap()->add(tick().ticks(), SigEvent(_timesig));
                }
            }
        } else if (tag == "KeySig") {
            KeySig* ks = new KeySig(score());
            ks->setTrack(track);
            ks->read(e);
            const Fraction curTick = e.tick();
            if (!ks->isCustom() && !ks->isAtonal() && ks->key() == Key::C && curTick.isZero() && !ks->links()) {
                // the key of C at the score start is the default; a linked
                // one stays, as the reader keeps its link for the copies
                delete ks;
            } else if (curTick == endTick()) {
                segment = getSegment(SegmentType::KeySigAnnounce, curTick);
                segment->add(ks);
            } else {
                segment = getSegment(SegmentType::KeySig, curTick);
                segment->add(ks);
            }
        } else if (tag == "Breath") {
            Breath* breath = new Breath(score());
            breath->setTrack(track);
            // Odd tracks, the second and fourth voice of a staff with four, default to below and
            // even ones to above. Set before reading, so a placement in the file wins.
            breath->setPlacement(breath->track() & 1 ? Placement::BELOW : Placement::ABOVE);
            breath->read(e);
            segment = getSegment(SegmentType::Breath, e.tick());
            segment->add(breath);
        } else if (tag == "Fermata") {
            // Only one fermata can wait at a time: a second one read before any chord, rest or bar
            // line replaces the first.
            delete fermata;
            Fermata* f = new Fermata(score());
            f->setTrack(track);
            f->setPlacement(f->track() & 1 ? Placement::BELOW : Placement::ABOVE);
            f->read(e);
            fermata = f;
        } else if (tag == "Text") {
            Element* t = Element::create(ElementType::STAFF_TEXT, score());
            if (!t) {
                e.unknown();
                continue;
            }
            t->setTrack(track);
            t->read(e);
            // A text without content would be an invisible element in the score, so it is not
            // kept.
            if (t->getProperty(Pid::TEXT).toString().isEmpty()) {
                delete t;
            } else {
                segment = getSegment(SegmentType::ChordRest, e.tick());
                segment->add(t);
            }
        } else if (tag == "Dynamic" || tag == "Harmony" || tag == "FretDiagram" || tag == "TremoloBar"
                   || tag == "Symbol" || tag == "Tempo" || tag == "StaffText" || tag == "Sticking"
                   || tag == "SystemText" || tag == "RehearsalMark" || tag == "InstrumentChange"
                   || tag == "StaffState" || tag == "FiguredBass" || tag == "Image") {
            // The tag still has to be skipped to its end, or the loop would take its children for
            // tags of the voice.
            if (tag == "Image" && Canzo::noImages) {
                e.skipCurrentElement();
                continue;
            }
            Element* elem = readerElement(e, score());
            if (!elem) {
                e.unknown();
                continue;
            }
            elem->read(e);
            // These stand at the current position and do not move it. Several at one tick share a
            // segment with the chord or rest read after them.
            segment = getSegment(SegmentType::ChordRest, e.tick());
            segment->add(elem);
        } else if (tag == "Spanner") {
            Spanner::readSpanner(e, this, track);
        } else if (tag == "Tuplet") {
            Tuplet* t = new Tuplet(score());
            t->setTrack(track);
            t->setTick(e.tick());
            t->setParent(this);
            t->read(e);
            if (tuplet) {
                // Counts the new tuplet together with all open ones: with two open, depth is 3.
                // The check comes before the tuplet is joined to the outer one, so a refused
                // tuplet can be deleted without leaving a pointer behind.
                int depth = 1;
                for (const Tuplet* o = tuplet; o; o = o->tuplet()) {
                    ++depth;
                }
                if (depth > Tuplet::maxNesting) {
                    delete t;
                    e.refuse("Tuplet nesting", depth);
                    continue;
                }
                tuplet->add(t);
            }
            // The new tuplet becomes the innermost open one, and chords and rests go into it until
            // its endTuplet.
            tuplet = t;
        } else if (tag == "endTuplet") {
            if (!tuplet) {
                e.skipCurrentElement();
                continue;
            }
            // Closing goes back to the tuplet around this one, or to none. A tuplet that got no
            // members is taken out of the outer one before it is deleted, so that the outer one
            // does not keep a dangling pointer.
            Tuplet* closed = tuplet;
            tuplet = tuplet->tuplet();
            if (closed->elements().empty()) {
                if (tuplet) {
                    tuplet->remove(closed);
                }
                delete closed;
            }
            e.skipCurrentElement();
        } else if (tag == "Beam") {
            Beam* beam = new Beam(score());
            beam->setTrack(track);
            beam->read(e);
            beam->setParent(nullptr);
            // A beam that met no chord or rest before the next beam tag has no members and no
            // other owner.
            delete startingBeam;
            startingBeam = beam;
        } else if (tag == "Segment" && segment) {
            // Applies to the segment used last, which is why the writer puts a segment's own data
            // right after its element. With no segment yet, the tag falls through and is reported
            // as unknown.
            segment->read(e);
        } else if (tag == "Ambitus") {
            Element* range = readerElement(e, score());
            if (!range) {
                e.unknown();
                continue;
            }
            range->read(e);
            segment = getSegment(SegmentType::Ambitus, e.tick());
            range->setParent(segment);
            // The range is the staff's and not a voice's, so it is put on the first track
            // whichever voice it was read in.
            range->setTrack(staffIdx * VOICES);
            segment->add(range);
        } else {
            e.unknown();
        }
    }
    delete startingBeam;
    // The voice ended with a tuplet still open. With members it stays, as they refer to it;
    // without any it goes the same way as in endTuplet.
    if (tuplet && tuplet->elements().empty()) {
        if (Tuplet* outer = tuplet->tuplet()) {
            outer->remove(tuplet);
        }
        delete tuplet;
    }
    // No chord, rest or bar line followed. At the measure's end the fermata goes to the end bar
    // line's segment, elsewhere to the chord-rest segment at the reader's position.
    if (fermata) {
        const SegmentType st = e.tick() == endTick() ? SegmentType::EndBarLine : SegmentType::ChordRest;
        getSegment(st, e.tick())->add(fermata);
    }
    // grace notes with no chord after them have nothing to lean on
    for (Chord* grace : graceNotes) {
        e.dropPendingConnectors(grace);
        delete grace;
    }
}

// The voices of one staff of a measure (or of a clipboard range): for each
// track one "voice" element, empty ones for skipped tracks, holding the
// segment elements in time order with a "location" whenever the position
// moves. The body of Score::writeSegments.

namespace {

// Opens the voice of track when none is open yet, else writes the move from
// the writer's position to tick. True when a voice was opened.
bool writeVoiceStartAndMove(XmlWriter& xml, const Fraction& tick, const Fraction& startTick, int track,
                            int* lastTrackWritten)
{
    // The result has to be collected with |= by the callers: a voice is opened by the first call
    // that writes something on a track, and must be closed exactly once after its last segment.
    bool voiceOpened = false;
    if (*lastTrackWritten < track && !xml.clipboardMode()) {
        // With track 0 written last and track 2 to come, this writes one empty voice for track 1.
        // The reader counts voices by their tags and would otherwise put track 2's music on track
        // 1. The clipboard has no voice tags and names the track by locations alone.
        for (int i = *lastTrackWritten + 1; i < track; ++i) {
            xml.tagE("voice");
        }
        xml.stag("voice");
        // The reader goes back to the measure start at each voice tag, and the writer's idea of
        // the position has to go back with it.
        xml.setCurrentTick(startTick);
        xml.setCurrentTrack(track);
        *lastTrackWritten = track;
        voiceOpened = true;
    }
    // Nothing is written when the position is already right, so calling this once too often does
    // no harm. The step is relative: from 1/4 to 3/4 it is +1/2, and from a later tick back to an
    // earlier one it is negative.
    if (xml.currentTick() != tick || xml.currentTrack() != track) {
        Location cur = Location::absolute();
        cur.setFrac(xml.currentTick());
        cur.setTrack(xml.currentTrack());
        Location dest = Location::absolute();
        dest.setFrac(tick);
        dest.setTrack(track);
        dest.toRelative(cur);
        dest.write(xml);
        xml.setCurrentTick(tick);
        xml.setCurrentTrack(track);
    }
    return voiceOpened;
}

// The order of spanners written at one place, which the reader brings back:
// by start, track, end, end track and kind; spanners alike in all of these
// as the score's map holds them (the order their tags were read in).
bool spannerWrittenBefore(const SpannerMap& map, const Spanner* a, const Spanner* b)
{
    // std::sort requires that no element comes before itself.
    if (a == b) {
        return false;
    }
    const auto key = [](const Spanner* sp) {
        return std::make_tuple(sp->tick(), sp->track(), sp->tick2(), sp->effectiveTrack2(), int(sp->type()));
    };
    if (key(a) != key(b)) {
        return key(a) < key(b);
    }
    // Spanners with equal keys start at the same tick, so both lie in this range of the map, and
    // the one met first comes first. This gives equal ones a fixed order, and saving the same
    // score twice gives the same file.
    const auto range = map.map().equal_range(a->tick().ticks());
    for (auto i = range.first; i != range.second; ++i) {
        if (i->second == a || i->second == b) {
            return i->second == a;
        }
    }
    return false;
}

}  // namespace

// Writes the tracks from strack up to but not including etrack, for the segments from sseg up to
// but not including eseg. Track by track it goes through all segments; at each come line ends
// passed since the last one, then annotations, spanner ends, and last the element. sseg must not
// be null, and the writer's tick must stand at the start of the range. A voice tag is opened only
// when there is something to write.
void Score::writeSegments(XmlWriter& xml, int strack, int etrack, Segment* sseg, Segment* eseg,
                          bool writeSystemElements, bool forceTimeSig)
{
    // Taken once, before writing moves the position: each voice starts again from this tick.
    const Fraction startTick = xml.currentTick();
    const Measure* lastM = lastMeasure();
    const Fraction endTick = eseg ? eseg->tick() : (lastM ? lastM->endTick() : Fraction(0, 1));
    const bool clip = xml.clipboardMode();
    if (clip) {
        // a range boundary in a multi-measure rest moves onto the measures it stands for
        if (eseg && eseg->measure()->mmRestCount() > 0) {
            Measure* m = eseg->measure()->mmRestLast()->nextMeasure();
            eseg = m ? m->first() : nullptr;
        }
        if (sseg->measure()->mmRestCount() > 0) {
            sseg = sseg->measure()->mmRestFirst()->first();
        }
    }

    // the spanners that may start or end in the range; the map's result list
    // is reused by every query, so it is copied
    std::vector<const Spanner*> spanners;
    for (const auto& iv : _spanner.findOverlapping(sseg->tick().ticks(), endTick.ticks())) {
        const Spanner* sp = iv.value;
        // Generated and unselected lines are left out, and voltas as well when copying to the
        // clipboard.
        if (sp->generated() || !xml.canWrite(sp) || (clip && sp->type() == ElementType::VOLTA)) {
            continue;
        }
        spanners.push_back(sp);
    }
    // the tree gives them in no fixed order
    std::sort(spanners.begin(), spanners.end(),
              [this](const Spanner* a, const Spanner* b) { return spannerWrittenBefore(_spanner, a, b); });
    // whether sp ends inside the range written to the clipboard
    auto endsInRange = [endTick](const Spanner* sp) {
        // A line tied to a chord or note needs that element inside the range, so its end must lie
        // before endTick; a line over segments may end exactly there. In a range ending at 1/1, a
        // hairpin ending at 1/1 is in, but a line to the note at 1/1 is not.
        const bool atElement = sp->anchor() == Spanner::Anchor::CHORD || sp->anchor() == Spanner::Anchor::NOTE;
        return atElement ? sp->tick2() < endTick : sp->tick2() <= endTick;
    };
    // Lines start and end at chord-rest segments. One whose start or end
    // falls inside a chord or rest (a hairpin left inside a measure rest by
    // rewritten measures) is written at its tick once the writer has passed it.
    std::set<Fraction> segmentTicks;
    for (Segment* s = sseg; s && s != eseg; s = s->next1()) {
        if (s->enabled() && s->isChordRestType() && s->measure()->mmRestCount() <= 0) {
            segmentTicks.insert(s->tick());
        }
    }
    struct LineEnd {
        Fraction tick;
        const Spanner* spanner;
        bool start;
    };
    std::vector<LineEnd> lineEndsBetween;
    // nor in a multi-measure rest: the measures it stands for hold them
    const bool inMMRest = sseg->measure()->mmRestCount() > 0;
    for (const Spanner* sp : spanners) {
        if (inMMRest || sp->type() == ElementType::SLUR || sp->anchor() != Spanner::Anchor::SEGMENT) {
            continue;
        }
        // Catches starts with no chord-rest segment at their tick: for a hairpin from 1/4 to 3/4
        // under a whole measure rest only tick 0 is in the set, so both its ends are noted here.
        // For the clipboard, the tests for start and end together let a line in whole or not at
        // all.
        if (sp->tick() >= sseg->tick() && sp->tick() < endTick && !segmentTicks.count(sp->tick())
            && (!clip || endsInRange(sp))) {
            lineEndsBetween.push_back({ sp->tick(), sp, true });
        }
        if (sp->tick2() > sseg->tick() && sp->tick2() < endTick && !segmentTicks.count(sp->tick2())
            && (!clip || sp->tick() >= sseg->tick())) {
            lineEndsBetween.push_back({ sp->tick2(), sp, false });
        }
    }
    // Stable, so that ends at the same tick keep the order the spanners were sorted into.
    std::stable_sort(lineEndsBetween.begin(), lineEndsBetween.end(),
                     [](const LineEnd& a, const LineEnd& b) { return a.tick < b.tick; });

    // One below the first track means that no voice has been written yet.
    int lastTrackWritten = strack - 1;
    for (int track = strack; track < etrack; ++track) {
        if (!xml.canWriteVoice(track)) {
            continue;
        }
        bool voiceOpened = false;
        bool keySigWritten = false;
        bool timeSigWritten = false;
        bool crWritten = false;

        // the line ends between segments before tick on this track
        size_t nextLineEnd = 0;
        auto writeLineEndsBefore = [&](const Fraction& tick) {
            // The list is shared by all tracks, and each track goes through it once from the
            // start, passing over ends of other tracks. The comparison is strict: an end at the
            // segment's own tick is left for the next call.
            for (; nextLineEnd < lineEndsBetween.size() && lineEndsBetween[nextLineEnd].tick < tick; ++nextLineEnd) {
                const LineEnd& le = lineEndsBetween[nextLineEnd];
                const int leTrack = le.start ? le.spanner->track() : le.spanner->effectiveTrack2();
                Measure* m = tick2measure(le.tick);
                if (leTrack != track || !m) {
                    continue;
                }
                // The writer may already stand behind this tick, after a long rest for example, so
                // the move written here can lead backwards; the next element brings it forward
                // again.
                voiceOpened |= writeVoiceStartAndMove(xml, le.tick, startTick, track, &lastTrackWritten);
                if (le.start) {
                    le.spanner->writeSpannerStart(xml, m, track, le.tick);
                } else {
                    le.spanner->writeSpannerEnd(xml, m, track, le.tick);
                }
            }
        };

        for (Segment* segment = sseg; segment && segment != eseg; segment = segment->next1()) {
            // a start bar line the layout hides is still the score's
            if (!segment->enabled() && segment->segmentType() != SegmentType::BeginBarLine) {
                continue;
            }
            writeLineEndsBefore(segment->tick());
            if (track == 0) {
                segment->setWritten(false);
            }
            Element* e = segment->element(track);
            // True until the voice is open and the position right. It is cleared after the first
            // thing written at this segment, so the annotations and spanner ends here share one
            // move.
            bool needMove = segment->tick() != xml.currentTick() || track > lastTrackWritten;

            // a staff without its own end bar line writes the one of a staff above
            if (!e && segment->segmentType() == SegmentType::EndBarLine && writeSystemElements
                && track % VOICES == 0) {
                // Looks upwards from the nearest staff: with four voices, track 8 tries track 4
                // and then track 0.
                for (int i = track - VOICES; i >= 0; i -= VOICES) {
                    Element* bl = segment->element(i);
                    if (bl) {
                        voiceOpened |= writeVoiceStartAndMove(xml, segment->tick(), startTick, track,
                                                              &lastTrackWritten);
                        needMove = false;
                        const int offset = xml.trackOffset();
                        // While the borrowed bar line is written its track is shifted to this
                        // staff. The old offset is put back at once, or everything after it would
                        // be shifted too.
                        xml.setTrackOffset(track - i);
                        bl->write(xml);
                        xml.setTrackOffset(offset);
                        break;
                    }
                }
            }

            for (Element* a : segment->annotations()) {
                // System-wide annotations are written once, with the staff that carries the system
                // elements, and not repeated for the others.
                if (a->track() != track || a->generated() || (a->systemFlag() && !writeSystemElements)
                    || !xml.canWrite(a)) {
                    continue;
                }
                if (needMove) {
                    voiceOpened |= writeVoiceStartAndMove(xml, segment->tick(), startTick, track,
                                                          &lastTrackWritten);
                    needMove = false;
                }
                a->write(xml);
            }

            // lines start and end in the measures a multi-measure rest stands
            // for, not in the rest itself; a segment at the range's end (a
            // direction after a measure's last note) leaves them to what
            // follows, which writes them at that tick
            if (segment->isChordRestType() && segment->measure()->mmRestCount() <= 0 && segment->tick() < endTick) {
                for (const Spanner* sp : spanners) {
                    if (sp->type() == ElementType::SLUR) {
                        continue;
                    }
                    // Starts and ends come before the element at this tick, while the position is
                    // still right for them; in the clipboard a start is written only if its end
                    // follows in the range.
                    if (sp->track() == track && sp->tick() == segment->tick() && (!clip || endsInRange(sp))) {
                        if (needMove) {
                            voiceOpened |= writeVoiceStartAndMove(xml, segment->tick(), startTick, track,
                                                                  &lastTrackWritten);
                            needMove = false;
                        }
                        sp->writeSpannerStart(xml, segment, track);
                    }
                    if (sp->tick2() == segment->tick() && sp->effectiveTrack2() == track
                        && (!clip || sp->tick() >= sseg->tick())) {
                        if (needMove) {
                            voiceOpened |= writeVoiceStartAndMove(xml, segment->tick(), startTick, track,
                                                                  &lastTrackWritten);
                            needMove = false;
                        }
                        sp->writeSpannerEnd(xml, segment, track);
                    }
                }
            }

            // Tested only now, so that annotations and spanner ends are written even at a segment
            // where this track has no element of its own.
            if (!e || e->generated() || !xml.canWrite(e)) {
                continue;
            }

            // Used when the written range must carry its own signatures: ahead of the first chord
            // or rest in the staff's first voice, unless the range has brought a time signature by
            // then. The key goes first and is left out if one was written already.
            if (forceTimeSig && track % VOICES == 0 && segment->isChordRestType() && !timeSigWritten
                && !crWritten) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment->tick(), startTick, track,
                                                      &lastTrackWritten);
                needMove = false;
                Staff* st = staff(track / VOICES);
                if (!keySigWritten && st) {
                    // A temporary made only to be written; it never joins the score.
                    KeySig ks(this);
                    ks.setKeySigEvent(st->keySigEvent(segment->tick()));
                    ks.setTrack(track);
                    ks.write(xml);
                }
                TimeSig ts(this);
                ts.setSig(sigmap()->timesig(segment->tick()).timesig());
                ts.setTrack(track);
                ts.write(xml);
                keySigWritten = true;
                timeSigWritten = true;
            }
            if (needMove) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment->tick(), startTick, track,
                                                      &lastTrackWritten);
            }
            if (e->isChordRest()) {
                const DurationElement* de = static_cast<const DurationElement*>(e);
                // The tuplet's tags have to enclose its members, because the reader puts each
                // chord and rest into the tuplet open at that point.
                de->writeTupletStart(xml);
                e->write(xml);
                de->writeTupletEnd(xml);
            } else {
                e->write(xml);
            }
            // The segment's data follows the element, as the reader applies it to the segment used
            // last. Rests that only mark a gap get none.
            if (!(e->type() == ElementType::REST && e->getProperty(Pid::GAP).toBool())) {
                segment->write(xml);
            }
            if (forceTimeSig) {
                if (segment->segmentType() == SegmentType::KeySig) {
                    keySigWritten = true;
                } else if (segment->segmentType() == SegmentType::TimeSig) {
                    timeSigWritten = true;
                } else if (segment->isChordRestType()) {
                    crWritten = true;
                }
            }
        }
        // Line ends behind the last segment of the range have had no segment to trigger them and
        // are written now.
        writeLineEndsBefore(endTick);
        // spanners that end with the range end at the last measure
        if ((!eseg || clip) && lastM && !inMMRest) {
            for (const Spanner* sp : spanners) {
                // Ends exactly at endTick are covered neither by the segment loop nor by the list
                // of line ends, as both stop before it. When a single measure is written to a
                // file, the next one brings them instead.
                if (sp->type() != ElementType::SLUR && sp->tick2() == endTick && sp->effectiveTrack2() == track
                    && (!clip || sp->tick() >= sseg->tick())) {
                    // the reader takes the end where the writer stands: an
                    // element written last may have moved it back
                    voiceOpened |= writeVoiceStartAndMove(xml, endTick, startTick, track, &lastTrackWritten);
                    sp->writeSpannerEnd(xml, lastM, track, endTick);
                }
            }
        }
        // Clipboard ranges and tracks with nothing to write have opened no tag, and closing one
        // here would end the element around them.
        if (voiceOpened) {
            xml.etag();
        }
    }
}

}  // namespace Cv

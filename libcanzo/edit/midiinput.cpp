// Adding spanners dropped on the canvas or applied to a staff, and entering
// the keys played on a MIDI keyboard.

#include "model/score.h"

#include <algorithm>
#include <list>

#include <QGuiApplication>

#include "core/cantoviaview.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "edit/edithelpers.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "playback/sequencer.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "spanners/tie.h"

namespace Cv {

// Takes ownership of spanner: it is deleted when pos hits no measure or segment, otherwise added
// through undo and selected. Callers must not use the pointer afterwards without knowing which
// happened.
void Score::cmdAddSpanner(Spanner* spanner, const QPointF& pos, bool firstStaffOnly)
{
    int staffIdx = -1;
    Segment* segment = nullptr;
    QPointF offset;
    Measure* m = pos2measure(pos, &staffIdx, nullptr, &segment, &offset);
    if (firstStaffOnly) {
        staffIdx = 0;
    }
    if (!m || !segment) {
        delete spanner;
        return;
    }
    // A staff index of -1 is passed on as track -1 rather than multiplied into another negative
    // track.
    const int track = staffIdx == -1 ? -1 : staffIdx * VOICES;
    spanner->setTrack(track);
    spanner->setTrack2(track);

    // Anchored to segments, the spanner runs from the segment hit to the end of that segment's
    // measure, and no further than the last measure's end.
    if (spanner->anchor() == Spanner::Anchor::SEGMENT) {
        spanner->setTick(segment->tick());
        Measure* last = lastMeasure();
        spanner->setTick2(std::min(segment->measure()->endTick(), last->endTick()));
    } else {
        // a measure-wide spanner takes the next measure from its right half on
        Measure* target = m;
        Measure* next = m->nextMeasure();
        // For a measure starting at x 100 and 80 wide, the middle is 140: a drop at 150 takes the
        // next measure, one at 130 stays. The next measure must be on the same system, or the
        // spanner would land on a line away from the drop.
        const double half = m->canvasPos().x() + m->bbox().x() + m->bbox().width() * 0.5;
        if (pos.x() >= half && m != lastMeasure() && next && next->system() == m->system()) {
            target = next;
        }
        spanner->setTick(target->tick());
        spanner->setTick2(target->endTick());
    }
    spanner->eraseSpannerSegments();
    undoAddElement(spanner);
    select(spanner, SelectType::SINGLE, 0);
}

// Unlike the overload above, this one keeps the spanner's existing segments, so they are moved to
// the new track too, and it leaves the selection alone. startSegment must not be null.
void Score::cmdAddSpanner(Spanner* spanner, int staffIdx, Segment* startSegment, Segment* endSegment)
{
    const int track = staffIdx * VOICES;
    spanner->setTrack(track);
    spanner->setTrack2(track);
    for (SpannerSegment* ss : spanner->spannerSegments()) {
        ss->setTrack(track);
    }
    spanner->setTick(startSegment->tick());
    // No end segment means up to the end of the score. When start and end are the same, the
    // measure's last segment is used, as both ticks would otherwise be equal.
    if (!endSegment) {
        endSegment = lastSegment();
    } else if (endSegment == startSegment) {
        endSegment = startSegment->measure()->last();
    }
    spanner->setTick2(endSegment->tick());
    undoAddElement(spanner);
}

// Empties the queue and returns true only if a command was opened. Keys that were merely sounded
// outside note entry give false.
bool Score::processMidiInput()
{
    std::list<MidiInputEvent>& queue = masterScore()->midiInputQueue();
    if (queue.empty()) {
        return false;
    }
    std::list<MidiInputEvent>& active = masterScore()->activeMidiPitches();
    const bool realtime = isRealtimeMethod(_is.noteEntryMethod());
    bool cmdActive = false;
    while (!queue.empty()) {
        MidiInputEvent ev = queue.front();
        queue.pop_front();
        // A key's earlier entry goes whether it is pressed again or released, so a repeated key
        // does not count itself as held.
        active.remove_if([&ev](const MidiInputEvent& a) { return a.pitch == ev.pitch; });

        if (!_is.noteEntryMode() || realtime) {
            const int staffIdx = selection().staffStart();
            // Without a usable selected staff the first staff supplies the instrument; a score
            // with no staves plays nothing.
            Staff* st = staffIdx >= 0 && staffIdx < nstaves() ? staff(staffIdx) : (nstaves() ? staff(0) : nullptr);
            Part* p = st ? st->part() : nullptr;
            if (p) {
                const Instrument* instr = p->instrument(selection().tickStart());
                if (!styleB(Sid::concertPitch)) {
                    ev.pitch += instr->transpose().chromatic;
                }
                if (Canzo::seq && instr->channel(0)) {
                    Canzo::seq->startNote(instr->channel(0)->channel(), ev.pitch, ev.velocity, 0.0);
                }
            }
        }
        if (!_is.noteEntryMode()) {
            continue;
        }
        // Velocity 0 is a key release. Step entry ignores it; realtime entry deletes the note of
        // that pitch from the chord at the input position, after the tie leading into it.
        if (ev.velocity == 0) {
            if (!realtime) {
                continue;
            }
            ChordRest* cr = _is.cr();
            Note* n = cr && cr->type() == ElementType::CHORD ? static_cast<Chord*>(cr)->findNote(ev.pitch) : nullptr;
            if (n) {
                if (!cmdActive) {
                    startCmd();
                    cmdActive = true;
                }
                if (n->tieBack()) {
                    deleteItem(n->tieBack());
                }
                deleteItem(n);
            }
            continue;
        }
        // The command is opened at the first real change, so all events in the queue share one
        // command and none is opened for nothing.
        if (!cmdActive) {
            startCmd();
            cmdActive = true;
        }
        const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        Element* e = _is.cr();
        // Must be worked out before ev joins the held keys, or it would be true for every note.
        // Pressing 60 alone gives false; pressing 64 while 60 is held gives true. Shift has the
        // same effect if the input position is on a chord.
        const bool addFlag = !active.empty() || (shift && e && e->type() == ElementType::CHORD);
        addMidiPitch(ev.pitch, addFlag);
        active.push_back(ev);
    }
    if (!cmdActive) {
        return false;
    }
    endCmd();
    // Read again after the command, because entering notes can move the input position.
    if (ChordRest* cr = _is.cr()) {
        for (CantoviaView* v : viewers()) {
            v->adjustCanvasPosition(cr, false);
        }
    }
    return true;
}

}  // namespace Cv

/*
 * Decides where beams break inside a measure. A grouping is a list of nodes, each with a place in
 * 32nd notes and an action that packs one 4-bit code per note value. endings() supplies the
 * grouping of a time signature from a shared cache that it fills on demand; beamMode() looks up
 * one place, and endBeam() adds the cases that depend on the note before. The lookup stops at the
 * first node past the tick, so the nodes must be kept in ascending order.
 */
#include "groups.h"

#include <algorithm>
#include <deque>

#include "core/canzo.h"
#include "notes/chordrest.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

using DT = TDuration::DurationType;

// Default grouping of one time signature.
struct NoteGroup {
    Fraction timeSig;
    Groups groups;
};

// A deque, so that references handed out stay valid when entries are added.
std::deque<NoteGroup>& noteGroups()
{
    // Read an action from the right: eighths, 16ths, 32nds, with code 1 for a new beam and 2 for
    // BEGIN32. In 4/4 position 8 is the second beat, where 0x110 breaks 16ths and 32nds but lets
    // eighths run on; position 16, the middle, has 0x111 and breaks all three.
    static std::deque<NoteGroup> cache {
        { Fraction(2, 2), { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x111 }, { 20, 0x200 }, { 24, 0x110 },
                            { 28, 0x200 } } },
        { Fraction(3, 2), { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x111 }, { 20, 0x200 }, { 24, 0x110 },
                            { 28, 0x200 }, { 32, 0x111 }, { 36, 0x200 }, { 40, 0x110 }, { 44, 0x200 } } },
        { Fraction(4, 2), { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x111 }, { 20, 0x200 }, { 24, 0x110 },
                            { 28, 0x200 }, { 32, 0x111 }, { 36, 0x200 }, { 40, 0x110 }, { 44, 0x200 }, { 48, 0x111 },
                            { 52, 0x200 }, { 56, 0x110 }, { 60, 0x200 } } },
        { Fraction(2, 4), { { 4, 0x200 }, { 8, 0x111 }, { 12, 0x200 } } },
        { Fraction(3, 4), { { 4, 0x200 }, { 8, 0x111 }, { 12, 0x200 }, { 16, 0x111 }, { 20, 0x200 } } },
        { Fraction(4, 4), { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x111 }, { 20, 0x200 }, { 24, 0x110 },
                            { 28, 0x200 } } },
        { Fraction(5, 4), { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x110 }, { 20, 0x200 }, { 24, 0x111 },
                            { 28, 0x200 }, { 32, 0x110 }, { 36, 0x200 } } },
        { Fraction(6, 4), { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x110 }, { 20, 0x200 }, { 24, 0x111 },
                            { 28, 0x200 }, { 32, 0x110 }, { 36, 0x200 }, { 40, 0x110 }, { 44, 0x200 } } },
        { Fraction(3, 8), { { 4, 0x200 }, { 8, 0x200 } } },
        { Fraction(5, 8), { { 4, 0x200 }, { 8, 0x200 }, { 12, 0x111 }, { 16, 0x200 } } },
        { Fraction(6, 8), { { 4, 0x200 }, { 8, 0x200 }, { 12, 0x111 }, { 16, 0x200 }, { 20, 0x200 } } },
        { Fraction(7, 8), { { 4, 0x200 }, { 8, 0x200 }, { 12, 0x111 }, { 16, 0x200 }, { 20, 0x111 }, { 24, 0x200 } } },
        { Fraction(9, 8), { { 4, 0x200 }, { 8, 0x200 }, { 12, 0x111 }, { 16, 0x200 }, { 20, 0x200 }, { 24, 0x111 },
                            { 28, 0x200 }, { 32, 0x200 } } },
        { Fraction(12, 8), { { 4, 0x200 }, { 8, 0x200 }, { 12, 0x111 }, { 16, 0x200 }, { 20, 0x200 }, { 24, 0x111 },
                             { 28, 0x200 }, { 32, 0x200 }, { 36, 0x111 }, { 40, 0x200 }, { 44, 0x200 } } },
    };
    return cache;
}

// Bit offset of the 4-bit field of a duration type; -1 for types without one.
int fieldShift(DT t)
{
    // Shifting 0x110 right by 4 and masking with 0xf gives the code 1 for a 16th. Callers must
    // test for -1 before they shift.
    switch (t) {
    case DT::V_EIGHTH: return 0;
    case DT::V_16TH: return 4;
    case DT::V_32ND: return 8;
    default: return -1;
    }
}

int ticksPer32nd()
{
    // A quarter note holds eight 32nds, so 480 ticks to the quarter would give 60.
    return Canzo::division / 8;
}

}  // namespace

const Groups& Groups::endings(const Fraction& sig)
{
    std::deque<NoteGroup>& cache = noteGroups();
    for (const NoteGroup& e : cache) {
        // The two numbers are compared one by one because signatures of equal value group
        // differently: 3/4 breaks eighths at position 8, 6/8 at 12.
        if (e.timeSig.numerator() == sig.numerator() && e.timeSig.denominator() == sig.denominator()) {
            return e.groups;
        }
    }
    int unit = 0;  // beat in 32nd notes
    switch (sig.denominator()) {
    case 2: unit = 16; break;
    case 4: unit = 8; break;
    case 8: unit = 4; break;
    case 16: unit = 2; break;
    case 32: unit = 1; break;
    default: break;
    }
    Groups g;
    // Without a known beat unit every beat would fall on position 0: one node there.
    const int beats = unit == 0 ? std::min(sig.numerator(), 2) : sig.numerator();
    // The start of the measure needs no node, so counting begins at 1. For 5/16 the unit is 2 and
    // the nodes fall on 2, 4, 6 and 8.
    for (int j = 1; j < beats; ++j) {
        g.push_back({ unit * j, 0x111 });
    }
    // The new grouping is stored, so the next call with this signature finds it in the loop above.
    cache.push_back({ sig, g });
    return cache.back().groups;
}

Beam::Mode Groups::beamMode(int tick, TDuration::DurationType t) const
{
    const int shift = fieldShift(t);
    if (shift < 0) {
        return Beam::Mode::AUTO;
    }
    // Only a node exactly on the tick counts. If two nodes share a position, the first one
    // answers, even when its code for this note value is 0.
    for (const GroupNode& n : *this) {
        const int nt = n.pos * ticksPer32nd();
        if (nt < tick) {
            continue;
        }
        if (nt > tick) {
            break;
        }
        switch ((n.action >> shift) & 0xf) {
        case 1: return Beam::Mode::BEGIN;
        case 2: return Beam::Mode::BEGIN32;
        case 3: return Beam::Mode::BEGIN64;
        default: return Beam::Mode::AUTO;
        }
    }
    return Beam::Mode::AUTO;
}

void Groups::addStop(int tick, TDuration::DurationType t, Beam::Mode m)
{
    const int shift = fieldShift(t);
    int code = 0;
    switch (m) {
    case Beam::Mode::BEGIN: code = 1; break;
    case Beam::Mode::BEGIN32: code = 2; break;
    case Beam::Mode::BEGIN64: code = 3; break;
    default: break;
    }
    if (shift < 0 || code == 0) {
        return;
    }
    // The division rounds down, so a tick between two 32nds goes to the earlier one: at 60 ticks
    // each, 130 becomes position 2.
    const int pos = tick / ticksPer32nd();
    auto i = std::find_if(begin(), end(), [pos](const GroupNode& n) { return n.pos == pos; });
    if (i != end()) {
        // Clears the field of this note value alone, then sets its code: BEGIN for a 16th turns
        // 0x200 into 0x210. Since AUTO returns earlier, a stop can be replaced here but not taken
        // away.
        i->action = (i->action & ~(0xf << shift)) | (code << shift);
        return;
    }
    // Inserting before the first later node keeps the order that beamMode() relies on; with no
    // later node the new one goes to the end.
    i = std::find_if(begin(), end(), [pos](const GroupNode& n) { return n.pos > pos; });
    insert(i, { pos, code << shift });
}

Beam::Mode Groups::endBeam(const Groups& g, const Fraction& stretch, const ChordRestInfo& cr,
                           const ChordRestInfo* prev)
{
    // A grace note or a mode set on the note itself decides before the grouping is asked.
    if (cr.grace || cr.beamMode != Beam::Mode::AUTO) {
        return cr.beamMode;
    }
    const TDuration& d = cr.duration;
    const int t = (cr.rtick * stretch).ticks();

    Beam::Mode val = g.beamMode(t, d.type());
    if (val != Beam::Mode::AUTO) {
        return val;
    }
    // At the start of the measure the tuplet and gap rules below do not apply.
    if (t == 0) {
        return Beam::Mode::AUTO;
    }
    if (prev) {
        // Equal values entering or leaving a tuplet are beamed one level finer.
        if (cr.tuplet != prev->tuplet && prev->duration == d) {
            // In 4/4 an eighth on the second beat has code 0 in 0x110 and would stay joined. When
            // a tuplet begins or ends there between equal values, the 16th field with its 1 is
            // used and the beam breaks.
            if (d.type() <= DT::V_EIGHTH) {
                val = g.beamMode(t, DT::V_16TH);
            } else if (d.type() == DT::V_16TH) {
                val = g.beamMode(t, DT::V_32ND);
            } else {
                val = Beam::Mode::AUTO;
            }
        }
        // A gap in a voice other than the first breaks the beam.
        if (cr.voice != 0 && !prev->tuplet && prev->tick + prev->actualTicks < cr.tick) {
            // Set last, so a gap overrides the tuplet result: a note at 0 lasting 1/8 followed by
            // one at 1/4 starts a new beam.
            val = Beam::Mode::BEGIN;
        }
    }
    return val;
}

Groups::ChordRestInfo Groups::info(const ChordRest* cr)
{
    ChordRestInfo i;
    i.grace = cr->isGrace();
    i.beamMode = cr->beamMode();
    i.duration = cr->actualDurationType();
    i.tick = cr->tick();
    i.rtick = cr->rtick();
    i.actualTicks = cr->actualTicks();
    i.tuplet = cr->tuplet();
    i.voice = cr->voice();
    return i;
}

Beam::Mode Groups::endBeam(const ChordRest* cr, const ChordRest* prev)
{
    const Staff* st = cr->staff();
    const Fraction tick = cr->tick();
    // The empty info only fills the variable when there is no previous note; the call below then
    // passes null instead.
    const ChordRestInfo pi = prev ? info(prev) : ChordRestInfo();
    return endBeam(st->group(tick), st->timeStretch(tick), info(cr), prev ? &pi : nullptr);
}

void Groups::write(XmlWriter& xml) const
{
    xml.stag("Groups");
    for (const GroupNode& n : *this) {
        // The action is written in decimal, so 0x110 appears as 272.
        xml.tagE(QString("Node pos=\"%1\" action=\"%2\"").arg(n.pos).arg(n.action));
    }
    xml.etag();
}

// Nodes are appended as read, without sorting or merging.
void Groups::read(XmlReader& e)
{
    // Nodes are added to those already in the list, so the caller needs an empty one to get just
    // what the file holds, and the file must list them by ascending position.
    while (e.readNextStartElement()) {
        if (e.name() == QLatin1String("Node")) {
            GroupNode n;
            n.pos = e.intAttribute("pos");
            n.action = e.intAttribute("action");
            push_back(n);
            e.skipCurrentElement();
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv

/*
 * Keeps a spanner's range correct while properties are edited, notes are attached or time is
 * inserted, and carries it to and from files. The range is a start tick plus a length, so the end
 * tick is derived and moves whenever the start is set alone. Edits made through setProperty also
 * trigger layout and keep the score's spanner map in order, while the plain setters touch only the
 * fields. Writing goes through SpannerWriter and reading through ConnectorInfoReader, which handle
 * one end of the spanner at a time.
 */
#include "spanner.h"

#include <memory>

#include "connectorinforeader.h"
#include "glissando.h"
#include "glissandosegment.h"
#include "measure.h"
#include "note.h"
#include "chord.h"
#include "score.h"
#include "spannerwriter.h"
#include "tie.h"
#include "tiesegment.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

QVariant Spanner::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SPANNER_TICK: return QVariant::fromValue(_tick);
    case Pid::SPANNER_TICKS: return QVariant::fromValue(_ticks);
    case Pid::SPANNER_TRACK2: return _track2;
    default: return Element::getProperty(id);
    }
}

bool Spanner::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SPANNER_TICK:
        // This call still sees the old range, and the one after the switch sees the new one.
        triggerLayout();
        // the spanner map keys by start tick: take it out and put it back
        if (score() && score()->removeSpanner(this)) {
            _tick = v.value<Fraction>();
            score()->addSpanner(this);
        } else {
            // Without a score, or when the score did not hold this spanner, there is no map entry
            // to renew.
            _tick = v.value<Fraction>();
        }
        break;
    case Pid::SPANNER_TICKS:
        triggerLayout();
        _ticks = v.value<Fraction>();
        break;
    case Pid::SPANNER_TRACK2:
        _track2 = v.toInt();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

// The range has no fixed default: the current value is returned, so a comparison with the default
// finds no difference.
QVariant Spanner::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SPANNER_TICK:
    case Pid::SPANNER_TICKS:
    case Pid::SPANNER_TRACK2:
        return getProperty(id);
    default:
        return Element::propertyDefault(id);
    }
}

static Fraction fractionInMeasure(const XmlWriter& xml, const Element* current, const Fraction& frac)
{
    // A negative value stands for current's own position and must pass through unchanged.
    // Otherwise score tick 5/4 in a measure starting at 4/4 becomes 1/4.
    if (frac.negative() || xml.clipboardMode()) {
        return frac;
    }
    const Measure* m = current->findMeasure();
    return m ? frac - m->tick() : frac;
}

void Spanner::writeSpannerStart(XmlWriter& xml, const Element* current, int track, Fraction frac) const
{
    SpannerWriter w(xml, current, this, track, fractionInMeasure(xml, current, frac), true);
    w.write();
}

void Spanner::writeSpannerEnd(XmlWriter& xml, const Element* current, int track, Fraction frac) const
{
    SpannerWriter w(xml, current, this, track, fractionInMeasure(xml, current, frac), false);
    w.write();
}

void Spanner::readSpanner(XmlReader& e, Element* current, int track)
{
    ConnectorInfoReader::readConnector(std::make_unique<ConnectorInfoReader>(e, current, track), e);
}

void Spanner::readSpanner(XmlReader& e, Score* current, int track)
{
    ConnectorInfoReader::readConnector(std::make_unique<ConnectorInfoReader>(e, current, track), e);
}

// The length travels with the spanner only inside the clipboard.
void Spanner::writeProperties(XmlWriter& xml) const
{
    if (xml.clipboardMode()) {
        xml.tag("ticks_f", _ticks);
    }
    Element::writeProperties(xml);
}

bool Spanner::readProperties(XmlReader& e)
{
    if (e.pasteMode() && e.name() == "ticks_f") {
        setTicks(e.readFraction());
        return true;
    }
    return Element::readProperties(e);
}

// Both notes must be non-null and belong to chords. The plain setters are used, so the score's
// spanner map is not updated here.
void Spanner::setNoteSpan(Note* startNote, Note* endNote)
{
    if (_anchor != Anchor::NOTE) {
        return;
    }
    setScore(startNote->score());
    setParent(startNote);
    setStartElement(startNote);
    setEndElement(endNote);
    // The start must be set before the end, because setTick2 stores the length from the current
    // start. Notes at 1/4 and 3/4 give 2/4; with the initial start of -1/1 still in place the
    // length would be 7/4.
    setTick(startNote->chord()->tick());
    setTick2(endNote->chord()->tick());
    setTrack(startNote->track());
    setTrack2(endNote->track());
}

// Spanners have no segments on systems yet; the score forgets the spanner.
void Spanner::removeUnmanaged()
{
    score()->removeUnmanagedSpanner(this);
}

void Spanner::insertTimeUnmanaged(const Fraction& fromTick, const Fraction& len)
{
    if (len.isZero()) {
        return;
    }
    const Fraction tick1 = tick();
    const Fraction tick2 = this->tick2();
    Fraction t1 = tick1;
    Fraction t2 = tick2;
    // Only positions strictly after fromTick move. Inserting 1/4 at 1/4 turns a spanner from 1/4
    // to 3/4 into one from 1/4 to 4/4.
    if (len > Fraction(0, 1)) {
        if (tick1 > fromTick) {
            t1 += len;
        }
        if (tick2 > fromTick) {
            t2 += len;
        }
    } else {
        // len is negative here, so toTick is the end of the removed stretch: fromTick 1/4 and len
        // -2/4 give 3/4.
        const Fraction toTick = fromTick - len;
        if (tick1 > fromTick) {
            if (tick1 < toTick) {
                // the start lies in the removed time
                if (parent()) {
                    parent()->remove(this);
                }
                return;
            }
            t1 += len;
        }
        if (tick2 > fromTick) {
            // An end inside the removed stretch is pulled back to fromTick; one at or after toTick
            // moves left by the removed length.
            t2 = tick2 < toTick ? fromTick : t2 + len;
        }
    }
    // A range that shrank to nothing is taken out of its parent. Otherwise setProperty is used, so
    // that a changed start also renews the map entry.
    if (t1 < t2) {
        if (t2 - t1 != ticks()) {
            setProperty(Pid::SPANNER_TICKS, QVariant::fromValue(t2 - t1));
        }
        if (t1 != tick1) {
            setProperty(Pid::SPANNER_TICK, QVariant::fromValue(t1));
        }
    } else if (parent()) {
        parent()->remove(this);
    }
}

// e must not be null. Tie and glissando segments name their spanner themselves; other pieces are
// recognised by having a spanner as parent.
Spanner* Spanner::ofPiece(Element* e)
{
    switch (e->type()) {
    case ElementType::TIE_SEGMENT:
        return static_cast<TieSegment*>(e)->tie();
    case ElementType::GLISSANDO_SEGMENT:
        return static_cast<GlissandoSegment*>(e)->glissando();
    default:
        return (e->parent() && e->parent()->isSpanner()) ? static_cast<Spanner*>(e->parent()) : nullptr;
    }
}

}  // namespace Cv

/*
 * Reads one staff's share of a measure from the older file formats, child by child. readChild
 * chooses by tag: measure rests and a few small elements are handled here, the rest goes to the
 * virtual methods of a format's subclass. The position lives in the XML reader as tick and track,
 * while segment holds the segment that a later "Segment" child is read into. addChordRest gives a
 * chord, rest or measure repeat its place and records in the XML reader what it had to move or
 * drop. reportOldMeasureRepairs turns those records into a warning.
 */
#include "file/oldmeasurereader.h"

#include <QObject>

#include "marks/barline.h"
#include "file/read206.h"
#include "marks/image.h"
#include "model/measure.h"
#include "text/measurenumber.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"
#include "xmlreader.h"

namespace Cv {

OldMeasureReader::OldMeasureReader(Measure* measure, int idx, XmlReader& reader)
    : m(measure), staffIdx(idx), e(reader), score(measure->score()), staff(score->staff(idx))
{
    timeStretch = staff ? staff->timeStretch(m->tick()) : Fraction(1, 1);
    // readRest divides the time signature by this value, so zero must not remain.
    if (timeStretch.numerator() <= 0) {
        timeStretch = Fraction(1, 1);
    }
}

void OldMeasureReader::addToCrSegment(Element* el)
{
    segment = crSegment();
    segment->add(el);
}

Segment* OldMeasureReader::crSegment()
{
    return m->getSegment(SegmentType::ChordRest, e.tick());
}

bool OldMeasureReader::addChordRest(Segment* s, ChordRest* cr)
{
    const bool chord = cr->type() == ElementType::CHORD;
    // a chord without a length would share its place with what follows
    const Fraction len = cr->ticks();
    if (chord && (len.numerator() <= 0 || len.denominator() <= 0)) {
        // This comes before the search for a free voice, which needs the chord's actual length.
        m->giveLength(cr, e, timeStretch);
    }
    // a second chord or rest at a place its voice holds: a chord (not of a
    // tuplet) moves to a free voice of the staff, anything else is dropped;
    // the reader goes on after it as the file does
    const Element* held = s->element(cr->track());
    if (held && held != cr) {
        // Taken before readIntoFreeVoice changes the voice of cr, so that the message can name
        // both. Voices count from 0 in the code and from 1 in the message.
        const int voice = cr->voice() + 1;
        if (chord && !cr->tuplet() && m->readIntoFreeVoice(cr, e.tick(), cr->actualTicks())) {
            e.addRepair(QObject::tr("a chord at a place voice %1 holds moved to voice %2").arg(voice).arg(cr->voice() + 1));
            return true;
        }
        e.addRepair(chord ? QObject::tr("a chord at a place voice %1 holds dropped, no voice being free").arg(voice)
                          : QObject::tr("a %1 at a place voice %2 holds dropped")
                            .arg(cr->type() == ElementType::REST ? QObject::tr("rest") : QObject::tr("measure repeat"))
                            .arg(voice));
        // The dropped element still uses up its time: after a quarter rest the reader stands 1/4
        // further on, and the caller must not advance again. The length is read and the pending
        // connectors are dropped while cr still exists.
        e.incTick(cr->actualTicks());
        e.dropPendingConnectors(cr);
        deleteReadElement206(e, cr);
        return false;
    }
    s->add(cr);
    return true;
}

void reportOldMeasureRepairs(const Measure* m, int staffIdx, XmlReader& e)
{
    if (!e.hasRepairs()) {
        return;
    }
    int bar = 0;
    int beat = 0;
    int tick = 0;
    // Only bar is used; it counts from 0, so the first measure is reported as 1.
    m->score()->sigmap()->tickValues(m->tick().ticks(), &bar, &beat, &tick);
    e.reportRepairs(bar + 1, staffIdx);
}

void OldMeasureReader::readRest()
{
    Rest* rest = new Rest(score);
    rest->setDurationType(TDuration::DurationType::V_MEASURE);
    // Set before the children are read, so a rest that states no length keeps that of the measure.
    rest->setTicks(m->timesig() / timeStretch);
    rest->setTrack(e.track());
    Segment* s = crSegment();
    rest->setParent(s);
    readRestChildren(rest);
    // The segment becomes current even if the rest is then dropped.
    segment = s;
    if (!addChordRest(s, rest)) {
        return;
    }
    // A child may have left an invalid length, which must be replaced before the reader advances
    // by it.
    if (!rest->ticks().isValid()) {
        rest->setTicks(m->timesig() / timeStretch);
    }
    lastTick = e.tick();
    e.incTick(rest->actualTicks());
}

bool OldMeasureReader::readChild()
{
    const QStringRef tag(e.name());
    if (tag == "move") {
        // The fraction counts from the start of the measure: in a measure at 2/1, a move of 1/4
        // leads to 9/4, less the reader's offset.
        e.setTick(m->tick() + e.readFraction() - e.tickOffset());
    } else if (tag == "tick") {
        e.setTick(score->fileTickToFraction(e.readInt(), e) - e.tickOffset());
        lastTick = e.tick();
    } else if (tag == "BarLine") {
        readBarLine();
    } else if (tag == "Chord") {
        readChord();
    } else if (tag == "Rest") {
        readRest();
    } else if (tag == "RepeatMeasure") {
        readRepeatMeasure();
    } else if (tag == "Breath") {
        readBreath();
    } else if (tag == "Slur" || tag == "HairPin" || tag == "Pedal" || tag == "Ottava" || tag == "Trill"
               || tag == "TextLine" || tag == "Volta") {
        readLine();
    } else if (tag == "Clef") {
        readClef();
    } else if (tag == "TimeSig") {
        readTimeSig();
    } else if (tag == "KeySig") {
        readKeySig();
    } else if (tag == "Text" || tag == "StaffText") {
        readStaffText(tag == "Text");
    } else if (tag == "Tempo") {
        readTempo();
    } else if (tag == "Dynamic") {
        readDynamic();
    } else if (tag == "Jump") {
        readJump();
    } else if (tag == "Marker") {
        readMarker();
    } else if (tag == "Image") {
        if (Image* image = readOldImage(e, score)) {
            addToCrSegment(image);
        }
    } else if (tag == "sysInitBarLineType") {
        BarLine* bl = new BarLine(score);
        bl->setTrack(e.track());
        bl->setBarLineType(e.readElementText());
        // This bar line belongs at the start of the measure, wherever the reader's tick stands.
        segment = m->getSegmentR(SegmentType::BeginBarLine, Fraction(0, 1));
        segment->add(bl);
    } else if (tag == "Tuplet") {
        readTuplet();
    } else if (tag == "Segment") {
        if (!segment) {
            return readSegmentWithoutCurrent();
        }
        segment->read(e);
    } else if (tag == "MeasureNumber") {
        MeasureNumber* mn = new MeasureNumber(score);
        readMeasureNumberText(mn);
        mn->setTrack(e.track());
        mn->setParent(m);
        m->setNoText(e.track() / VOICES, mn);
    } else if (!readFormatChild() && !readOldMeasureTag(e, m, staffIdx)) {
        // Reached when neither the format nor the tags common to old files match. The qualified
        // name calls the base version directly, past any override in Measure.
        return m->MeasureBase::readProperties(e);
    }
    return true;
}

}  // namespace Cv

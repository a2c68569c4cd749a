/*
 * Expresses an element's place as staff, voice, measure, time, grace and note numbers, and
 * converts these between absolute values and offsets from a reference. A location can be filled
 * from an element, made relative and written; reading the offsets and adding the same reference
 * restores the place. Unset marks what is still to be filled, so a position set beforehand
 * survives filling. The relative flag keeps a conversion from being applied twice.
 */
#include "location.h"

#include <algorithm>

#include <QtDebug>

#include "notes/chord.h"
#include "element.h"
#include "measure.h"
#include "measurebase.h"
#include "notes/note.h"
#include "core/property.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Unset fields hold INT_MIN; shifting them must wrap rather than overflow.
int shift(int a, int b, int sign)
{
    // With sign -1 the factor becomes 2^32 - 1, which subtracts b modulo 2^32: unset minus unset
    // gives 0, and 5 minus 3 gives 2.
    return int(uint32_t(a) + uint32_t(sign) * uint32_t(b));
}

// The element's time inside its measure.
Fraction measureTick(const Element* e)
{
    const Measure* m = e->findMeasure();
    return m ? e->tick() - m->tick() : e->rtick();
}

}  // namespace

Location Location::relative()
{
    Location l(true);
    l._staff = 0;
    l._voice = 0;
    l._measure = 0;
    l._frac = Fraction(0, 1);
    l._note = 0;
    return l;
}

void Location::write(XmlWriter& xml) const
{
    xml.stag("location");
    // Zero fields are left out, so a reader has to start from relative() to get them back. Unset
    // is not zero: a staff, voice, measure or note still unset here would be written as INT_MIN.
    if (_staff != 0) {
        xml.tag("staves", _staff);
    }
    if (_voice != 0) {
        xml.tag("voices", _voice);
    }
    if (_measure != 0) {
        xml.tag("measures", _measure);
    }
    if (_frac.numerator() != 0) {
        xml.tag("fractions", _frac.reduced());
    }
    // Here 0 is a real index and is written; only unset means no grace index.
    if (_graceIndex != unset) {
        xml.tag("grace", _graceIndex);
    }
    if (_note != 0) {
        xml.tag("notes", _note);
    }
    xml.etag();
}

void Location::read(XmlReader& e)
{
    // A field whose tag is absent keeps the value it had before the call.
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "staves") {
            _staff = e.readInt();
        } else if (tag == "voices") {
            _voice = e.readInt();
        } else if (tag == "measures") {
            _measure = e.readInt();
        } else if (tag == "fractions") {
            _frac = e.readFraction();
        } else if (tag == "grace") {
            _graceIndex = e.readInt();
        } else if (tag == "notes") {
            _note = e.readInt();
        } else {
            e.unknown();
        }
    }
}

void Location::toAbsolute(const Location& ref)
{
    if (isAbsolute()) {
        return;
    }
    // For example, a stored staff offset of -1 with a reference on staff 3 gives staff 2.
    _staff = shift(_staff, ref._staff, 1);
    _voice = shift(_voice, ref._voice, 1);
    _measure = shift(_measure, ref._measure, 1);
    _frac += ref._frac;
    _note = shift(_note, ref._note, 1);
    _rel = false;
}

void Location::toRelative(const Location& ref)
{
    if (isRelative()) {
        return;
    }
    _staff = shift(_staff, ref._staff, -1);
    _voice = shift(_voice, ref._voice, -1);
    _measure = shift(_measure, ref._measure, -1);
    _frac -= ref._frac;
    _note = shift(_note, ref._note, -1);
    _rel = true;
}

void Location::fillPositionForElement(const Element* e, bool absoluteFrac, const XmlWriter* xml)
{
    if (!e) {
        qWarning("Location::fillPositionForElement: element is nullptr");
        return;
    }
    // This holds if either staff or voice is unset, and then both are replaced from the element.
    if (track() == unset) {
        setTrack(track(e));
    }
    if (_frac == Fraction(unset, 1)) {
        _frac = absoluteFrac ? e->tick() : measureTick(e);
    }
    if (_measure == unset) {
        _measure = absoluteFrac ? 0 : measure(e, xml);
    }
}

void Location::fillForElement(const Element* e, bool absoluteFrac, const XmlWriter* xml)
{
    if (!e) {
        qWarning("Location::fillForElement: element is nullptr");
        return;
    }
    fillPositionForElement(e, absoluteFrac, xml);
    _graceIndex = graceIndex(e);
    _note = note(e);
}

Location Location::positionForElement(const Element* e, bool absoluteFrac)
{
    Location l = absolute();
    l.fillPositionForElement(e, absoluteFrac);
    return l;
}

Location Location::forElement(const Element* e, bool absoluteFrac)
{
    Location l = absolute();
    l.fillForElement(e, absoluteFrac);
    return l;
}

int Location::track(const Element* e)
{
    int t = e->track();
    // Left at -1, the track would split into staff 0 and voice -1, because division truncates
    // toward zero. Outside frames a negative track is returned as it is.
    if (t < 0) {
        const MeasureBase* mb = e->findMeasureBase();
        if (mb && !mb->isMeasure()) {
            // elements of frames belong to the first staff
            t = 0;
        }
    }
    return t;
}

int Location::measure(const Element* e, const XmlWriter* xml)
{
    if (const Measure* m = e->findMeasure()) {
        return xml ? xml->measureIndex(m) : m->measureIndex();
    }
    qWarning("Location::measure: cannot find element's measure (%s)", e->name());
    return 0;
}

int Location::graceIndex(const Element* e)
{
    // Looks no further than the direct parent: a note of a grace chord gets that chord's index,
    // while something attached to the note gets unset.
    const Element* c = e->type() == ElementType::CHORD ? e : e->parent();
    if (c && c->type() == ElementType::CHORD) {
        const Chord* ch = static_cast<const Chord*>(c);
        if (ch->noteType() != NoteType::NORMAL) {
            return ch->graceIndex();
        }
    }
    return unset;
}

int Location::note(const Element* e)
{
    const Element* c = e->parent();
    if (e->type() == ElementType::NOTE && c && c->type() == ElementType::CHORD) {
        const std::vector<Note*>& notes = static_cast<const Chord*>(c)->notes();
        // The search compares pointers, so the index is this very note's place in the chord, even
        // when another note has the same pitch.
        const auto i = std::find(notes.begin(), notes.end(), e);
        if (i != notes.end()) {
            return int(i - notes.begin());
        }
    }
    return unset;
}

QVariant Location::getLocationProperty(Pid pid, const Element* e, const Element* ref)
{
    switch (pid) {
    case Pid::DISTANCE_STAVES:
        // With e on track 9 and ref on track 2, the staves differ by 2 - 0 = 2 and the voices by 1
        // - 2 = -1.
        return track(e) / 4 - track(ref) / 4;
    case Pid::DISTANCE_VOICES:
        return track(e) % 4 - track(ref) % 4;
    case Pid::DISTANCE_MEASURES:
        return measure(ref) - measure(e);
    case Pid::DISTANCE_FRACTIONS:
        return QVariant::fromValue(measureTick(ref) - measureTick(e));
    case Pid::GRACE_INDEX:
        // Either index may be unset, so the difference has to wrap; two elements outside grace
        // chords give 0.
        return shift(graceIndex(e), graceIndex(ref), -1);
    case Pid::NOTE_INDEX:
        return shift(note(e), note(ref), -1);
    default:
        return QVariant();
    }
}

}  // namespace Cv

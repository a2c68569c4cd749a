/*
 * Implements a text element that owns an Instrument and applies it to its part. Setting up notes
 * the sounding keys first, then swaps the instrument, respells the music and lastly changes clefs,
 * keys and the text, with the edits going through the score's undo. The keys and clefs made on the
 * way carry a flag, by which keySigs() and clefs() find them again. Reading and writing touch only
 * the stored instrument and the text.
 */
#include "instrumentchange.h"

#include <vector>

#include <QCoreApplication>

#include "signatures/clef.h"
#include "instruments/instrument.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/score.h"
#include "model/staff.h"
#include "undo/partcommands.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// Starts with a default instrument, so that read(), write() and the copy constructor can
// dereference _instrument without a check.
InstrumentChange::InstrumentChange(Score* s)
    : TextBase(s, Tid::INSTRUMENT_CHANGE), _instrument(new Instrument)
{
    initElementStyle(&emptyStyle);
}

InstrumentChange::InstrumentChange(const Instrument& i, Score* s)
    : TextBase(s, Tid::INSTRUMENT_CHANGE), _instrument(new Instrument(i))
{
    initElementStyle(&emptyStyle);
}

// A unique_ptr cannot be copied, so the copy gets an instrument of its own; editing one change
// leaves the other as it is.
InstrumentChange::InstrumentChange(const InstrumentChange& ic)
    : TextBase(ic), _instrument(new Instrument(*ic._instrument)), _init(ic._init)
{
}

QVariant InstrumentChange::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::INSTRUMENT_CHANGE);
    }
    return TextBase::propertyDefault(id);
}

// Defined here because the header only forward-declares Instrument, and unique_ptr needs the
// complete type to delete it.
InstrumentChange::~InstrumentChange() = default;

// Empty when the change is not on a segment, has no part, or its tick has no key signature
// segment.
std::vector<KeySig*> InstrumentChange::keySigs() const
{
    std::vector<KeySig*> keys;
    const Segment* seg = parent() && parent()->type() == ElementType::SEGMENT ? static_cast<Segment*>(parent()) : nullptr;
    Segment* ks = seg && part() ? seg->measure()->findSegment(SegmentType::KeySig, seg->tick()) : nullptr;
    if (!ks) {
        return keys;
    }
    for (const Staff* st : part()->staves()) {
        // Tracks run in blocks of VOICES per staff, so this is the staff's first voice.
        Element* e = ks->element(st->idx() * VOICES);
        if (e && e->type() == ElementType::KEY_SIG && static_cast<KeySig*>(e)->forInstrumentChange()) {
            keys.push_back(static_cast<KeySig*>(e));
        }
    }
    return keys;
}

// A clef change at a measure start stands at the end of the measure before.
std::vector<Clef*> InstrumentChange::clefs() const
{
    std::vector<Clef*> cl;
    const Segment* seg = parent() && parent()->type() == ElementType::SEGMENT ? static_cast<Segment*>(parent()) : nullptr;
    if (!seg || !part()) {
        return cl;
    }
    const Measure* m = seg->measure();
    // Either entry may be null, which the loop below allows for.
    std::vector<Segment*> segments { m->findSegment(SegmentType::Clef, seg->tick()) };
    if (seg->tick() == m->tick() && m->prevMeasure()) {
        segments.push_back(m->prevMeasure()->findSegment(SegmentType::Clef, seg->tick()));
    }
    for (Segment* cs : segments) {
        for (const Staff* st : part()->staves()) {
            Element* e = cs ? cs->element(st->idx() * VOICES) : nullptr;
            if (e && e->type() == ElementType::CLEF && static_cast<Clef*>(e)->forInstrumentChange()) {
                cl.push_back(static_cast<Clef*>(e));
            }
        }
    }
    return cl;
}

// Assigns into the existing object, so pointers from instrument() stay valid; there is no undo
// step and no respelling.
void InstrumentChange::setInstrument(const Instrument& i)
{
    *_instrument = i;
}

void InstrumentChange::setupInstrument(const Instrument* i)
{
    Part* p = part();
    if (!i || !p || !score()) {
        return;
    }
    const Fraction at = tick();
    // Copied before the commands below replace the instrument; the old transposition is needed
    // again for the respelling and the key test.
    const Interval oldV = p->instrument(at)->transpose();
    const bool concert = score()->styleB(Sid::concertPitch);
    // the keys in force, as sounding keys, before the instrument changes
    std::vector<KeySigEvent> concertKeys;
    // One entry per staff, drum staves included, because the last loop looks the keys up by staff
    // number.
    for (const Staff* st : p->staves()) {
        KeySigEvent k = st->keySigEvent(at);
        if (!k.isValid()) {
            k.setKey(Key::C);
        }
        // A written key is turned into the sounding one: for an instrument sounding a whole tone
        // lower, written D major becomes C major. With concert pitch on, the key already sounds as
        // written.
        if (oldV.chromatic && !concert && !k.custom() && !k.isAtonal()) {
            k.setKey(transposeKey(k.key(), oldV, p->preferSharpFlat()));
        }
        concertKeys.push_back(k);
    }
    for (ScoreElement* copy : linkList()) {
        score()->undo(new ChangeInstrument(static_cast<InstrumentChange*>(copy), new Instrument(*i)));
    }
    score()->respellAfterInstrumentChange(p, oldV, at);

    // the new instrument's clefs, and its written keys where it transposes
    // otherwise
    const Segment* seg = parent() && parent()->type() == ElementType::SEGMENT ? static_cast<Segment*>(parent()) : nullptr;
    Measure* m = seg ? seg->measure() : nullptr;
    // The diatonic part counts too: one semitone as a second or as an augmented unison spells
    // differently.
    const bool transposes = i->transpose().chromatic != oldV.chromatic || i->transpose().diatonic != oldV.diatonic;
    // Without a segment m is null, so clefs and keys are left alone and only the text below still
    // changes.
    for (int n = 0; m && n < p->nstaves(); ++n) {
        Staff* st = p->staves().at(n);
        if (st->isDrumStaff(at)) {
            continue;
        }
        const ClefTypeList cl = i->clefType(n);
        const ClefType ct = concert ? cl.concertClef : cl.transposingClef;
        if (ct != st->clef(at)) {
            // At a measure start the measure itself is the target, since the clef then belongs at
            // the end of the measure before.
            score()->undoChangeClef(st, m->tick() == at ? static_cast<Element*>(m) : static_cast<Element*>(this), ct,
                                    true);
        }
        KeySigEvent k = concertKeys[size_t(n)];
        if (transposes) {
            k.setForInstrumentChange(true);
            score()->undoChangeKeySig(st, at, k);
        }
    }
    undoChangeProperty(Pid::TEXT, QCoreApplication::translate("InstrumentChange", "To %1").arg(i->trackName()));
}

void InstrumentChange::write(XmlWriter& xml) const
{
    xml.stag(this);
    const Staff* st = staff();
    _instrument->write(xml, st ? st->part() : nullptr);
    TextBase::writeProperties(xml);
    xml.etag();
}

void InstrumentChange::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "Instrument") {
            Staff* st = staff();
            _instrument->read(e, st ? st->part() : nullptr);
        } else if (!TextBase::readProperties(e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv

/*
 * Writes score content at a current track and tick. Each method that adds a signature or a chord
 * first appends measures until one covers the tick, then fetches the segment of the fitting type
 * there and fills it. Parts have to come before signatures, because signatures are made for the
 * staves that exist at that moment. A positive setTimeSig has to come before anything that needs a
 * new measure; addTimeSig does not change that setting. Only addChord moves the position on.
 */
#include "cvcursor.h"

#include <QFile>

#include "canzo.h"
#include "notes/chord.h"
#include "notes/durationtype.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "signatures/sigevent.h"
#include "model/staff.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace Cv {

CvCursor::CvCursor(MasterScore* s)
    : _score(s)
{
}

void CvCursor::createScore(const QString& name)
{
    delete _score;
    _score = new MasterScore(Canzo::_baseStyle);
    _score->setName(name);
    // Only the position is reset; the value given to setTimeSig carries over to the new score.
    move(0, Fraction(0, 1));
}

bool CvCursor::addPart(const QString& instrument)
{
    const InstrumentTemplate* t = searchTemplate(instrument);
    // The lookup comes before anything is allocated, so an unknown id leaves the score unchanged.
    if (!t) {
        qWarning("Did not find instrument <%s>", qPrintable(instrument));
        return false;
    }
    Part* part = new Part(_score);
    Staff* staff = new Staff(_score);
    staff->setPart(part);
    part->initFromInstrTemplate(t);
    staff->init(t, nullptr, 0);
    _score->appendPart(part);
    _score->insertStaff(staff, 0);
    return true;
}

void CvCursor::move(int track, const Fraction& tick)
{
    _track = track;
    _tick = tick;
}

// Without a positive time signature no measure could ever reach the
// position: nothing is created then.
void CvCursor::createMeasures()
{
    if (_sig <= Fraction(0, 1)) {
        return;
    }
    // A measure's end tick belongs to the next measure, hence <=. In 4/4 at position 1/1, the
    // first measure ends at 1/1 and does not cover it, so a second one is added.
    while (!_score->last() || _score->last()->endTick() <= _tick) {
        Measure* m = new Measure(_score);
        m->setTick(_score->last() ? _score->last()->endTick() : Fraction(0, 1));
        m->setTimesig(_sig);
        m->setTicks(_sig);
        _score->addMeasure(m, nullptr);
    }
}

TimeSig* CvCursor::addTimeSig(const Fraction& sig)
{
    createMeasures();
    Measure* m = _score->tick2measure(_tick);
    if (!m) {
        return nullptr;
    }
    Segment* seg = m->getSegment(SegmentType::TimeSig, _tick);
    TimeSig* ts = nullptr;
    for (int i = 0; i < _score->nstaves(); ++i) {
        ts = new TimeSig(_score);
        ts->setSig(sig);
        // Track i * VOICES is the first voice of staff i. Without staves the loop does not run and
        // null is returned, although the segment and the map entry are made.
        ts->setTrack(i * VOICES);
        seg->add(ts);
    }
    _score->sigmap()->add(_tick.ticks(), SigEvent(sig, sig));
    return ts;
}

void CvCursor::addKeySig(Key key)
{
    createMeasures();
    Measure* m = _score->tick2measure(_tick);
    if (!m) {
        return;
    }
    Segment* seg = m->getSegment(SegmentType::KeySig, _tick);
    for (int i = 0; i < _score->nstaves(); ++i) {
        KeySig* ks = new KeySig(_score);
        ks->setKey(key);
        ks->setTrack(i * VOICES);
        seg->add(ks);
    }
}

Chord* CvCursor::addChord(int pitch, const TDuration& d)
{
    createMeasures();
    Measure* m = _score->tick2measure(_tick);
    if (!m) {
        return nullptr;
    }
    Segment* seg = m->getSegment(SegmentType::ChordRest, _tick);
    Element* e = seg->element(_track);
    // An existing chord takes the new note and keeps its own duration; d then only decides how far
    // the position moves. To stack notes, move back to the same tick before each further call.
    Chord* chord = e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    if (!chord) {
        chord = new Chord(_score);
        chord->setTrack(_track);
        chord->setDurationType(d);
        chord->setTicks(d.fraction());
        seg->add(chord);
    }
    Note* note = new Note(_score);
    note->setTrack(_track);
    chord->add(note);
    note->setPitch(pitch);
    note->setTpcFromPitch();
    _tick += d.fraction();
    return chord;
}

bool CvCursor::saveScore()
{
    // Only the last suffix is dropped: "a.b.xml" is saved as "a.b.cvcx".
    const QString name = _score->fileInfo().completeBaseName() + ".cvcx";
    QFile fp(name);
    if (!fp.open(QIODevice::WriteOnly)) {
        qWarning("Open <%s> failed", qPrintable(name));
        return false;
    }
    const bool ok = _score->saveFile(&fp, false, false);
    fp.close();
    // Closing writes out what is still buffered, so the error state is tested after it; a full
    // disk may show only then.
    if (!ok || fp.error() != QFile::NoError) {
        qWarning("Write <%s> failed: %s", qPrintable(name), qPrintable(fp.errorString()));
        return false;
    }
    return true;
}

}  // namespace Cv

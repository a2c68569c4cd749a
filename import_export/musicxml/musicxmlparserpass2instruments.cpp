// Pass 2 of the MusicXML reader: the parts' instruments, instrument changes
// and drum sets.

#include "musicxmlparserpass2.h"

#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "mxmllogger.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace Cv {

bool partHasUnpitched(const MusicXMLInstruments& instruments)
{
    for (const MusicXMLInstrument& instr : instruments) {
        if (instr.unpitched >= 0 && instr.unpitched <= 127) {
            return true;
        }
    }
    return false;
}

Instrument instrumentFromMusicXml(const MusicXMLInstrument& mxmlInstr, const Interval& interval)
{
    Instrument instr;
    InstrumentTemplate* t = nullptr;
    if (!mxmlInstr.sound.isEmpty()) {
        t = searchTemplateForMusicXmlId(mxmlInstr.sound);
    }
    if (!t) {
        t = searchTemplateForInstrNameList({ mxmlInstr.name });
    }
    if (!t) {
        t = searchTemplateForMidiProgram(mxmlInstr.midiProgram, false);
    }
    if (t) {
        instr = Instrument::fromTemplate(t);
        instr.setTranspose(Interval());
    } else {
        instr.takeListArticulations();
    }
    if (!instr.channel(0)) {
        instr.appendChannel(new Channel());
    }
    if (!t) {
        instr.channel(0)->setProgram(qMax(0, mxmlInstr.midiProgram));
    }
    instr.channel(0)->setPan(mxmlInstr.midiPan);
    instr.channel(0)->setVolume(mxmlInstr.midiVolume);
    instr.setTrackName(mxmlInstr.name);
    instr.setTranspose(interval);
    return instr;
}

void applyInstrumentToPart(Part* part, const MusicXMLInstrument& mxmlInstr, const Interval& interval,
                           const bool drumset)
{
    Instrument instr = instrumentFromMusicXml(mxmlInstr, interval);
    if (drumset) {
        instr.channel(0)->setBank(128);
    }
    part->setInstrument(instr, Fraction(-1, 1));
    if (mxmlInstr.midiChannel >= 0) {
        part->setMidiChannel(mxmlInstr.midiChannel, mxmlInstr.midiPort, Fraction(-1, 1));
    }
    if (mxmlInstr.midiProgram >= 0) {
        part->setMidiProgram(mxmlInstr.midiProgram, 0);
    }
}

namespace {

// A transposition that changes within the part without an instrument
// change: a change to the instrument in effect, transposed anew.
void addMxmlTranspositionChanges(Score* score, Part* part, const MusicXmlIntervalList& intervals)
{
    for (auto it = intervals.cbegin(); it != intervals.cend(); ++it) {
        const Fraction tick = it.key();
        if (tick <= Fraction(0, 1) || part->instrument(tick)->transpose() == it.value()) {
            continue;
        }
        Measure* m = score->tick2measure(tick);
        Segment* seg = m ? m->getSegment(SegmentType::ChordRest, tick) : nullptr;
        if (!seg) {
            continue;
        }
        Instrument instr(*part->instrument(tick));
        instr.setTranspose(it.value());
        InstrumentChange* ic = new InstrumentChange(instr, score);
        ic->setTrack(score->staffIdx(part) * VOICES);
        ic->setPlainText(QString("Transposition change"));
        ic->setVisible(false);
        seg->add(ic);
    }
}

}  // namespace

void MusicXMLParserPass2::setPartInstruments(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    const MusicXMLInstruments instruments = _pass1.getInstruments(partId);
    const MusicXmlIntervalList intervals = _pass1.getIntervals(partId);
    const MusicXmlInstrList changes = _pass1.getInstrList(partId);

    if (instruments.isEmpty()) {
        applyInstrumentToPart(part, MusicXMLInstrument(), intervals.interval(Fraction(0, 1)), false);
        addMxmlTranspositionChanges(_score, part, intervals);
        return;
    }
    if (_hasDrumset) {
        applyInstrumentToPart(part, instruments.first(), Interval(), true);
        return;
    }
    if (changes.isEmpty()) {
        applyInstrumentToPart(part, instruments.first(), intervals.interval(Fraction(0, 1)), false);
        addMxmlTranspositionChanges(_score, part, intervals);
        return;
    }

    QString prevId;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const Fraction tick = it.key();
        const QString& id = it.value();
        if (it == changes.cbegin()) {
            applyInstrumentToPart(part, instruments.value(id), intervals.interval(tick), false);
        } else if (id != prevId) {
            Measure* m = _score->tick2measure(tick);
            Segment* seg = m ? m->getSegment(SegmentType::ChordRest, tick) : nullptr;
            if (!seg) {
                _logger->logError(QString("segment for instrument change at tick %1 not found").arg(tick.ticks()), &_e);
            } else if (!instruments.contains(id)) {
                _logger->logError(QString("changed instrument '%1' at tick %2 not found in part '%3'")
                                  .arg(id).arg(tick.ticks()).arg(partId), &_e);
            } else {
                const MusicXMLInstrument& mxmlInstr = instruments[id];
                InstrumentChange* ic = new InstrumentChange(instrumentFromMusicXml(mxmlInstr, intervals.interval(tick)),
                                                            _score);
                ic->setTrack(_score->staffIdx(part) * VOICES);
                ic->setPlainText(mxmlInstr.name.isEmpty() ? QString("Instrument change") : mxmlInstr.name);
                ic->setVisible(false);
                seg->add(ic);
                if (mxmlInstr.midiChannel >= 0) {
                    part->setMidiChannel(mxmlInstr.midiChannel, mxmlInstr.midiPort, tick);
                }
            }
        }
        prevId = id;
    }
}

// Drum `pitch` of `drumset` becomes a fresh drum of these looks.
static void setDrum(Drumset& drumset, int pitch, const QString& name, NoteHead::Group notehead, int line,
                    Direction stem)
{
    DrumInstrument& drum = drumset.drum(pitch);
    drum = DrumInstrument();
    drum.name = name;
    drum.notehead = static_cast<signed char>(notehead);
    drum.line = line;
    drum.stemDirection = stem;
}

// The part's instrument plays `drumset` from the percussion bank.
static void giveDrumset(Part* part, const Drumset& drumset)
{
    Instrument* instr = part->instrument();
    instr->setDrumset(&drumset);
    if (!instr->channel(0)) {
        instr->appendChannel(new Channel());
    }
    instr->channel(0)->setBank(128);
}

void MusicXMLParserPass2::setPartDrumset(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    Drumset drumset;
    drumset.clear();
    const MusicXMLInstruments instruments = _pass1.getInstruments(partId);
    for (const MusicXMLInstrument& instr : instruments) {
        if (instr.unpitched < 0 || instr.unpitched > 127) {
            continue;
        }
        setDrum(drumset, instr.unpitched, QString::fromLatin1(instr.name.toLatin1()), instr.notehead, instr.line,
                instr.stemDirection);
    }
    const StaffType* perc = StaffType::presetFromXmlName("perc5Line");
    for (Staff* staff : part->staves()) {
        if (staff->lines(Fraction(0, 1)) == 5 && !staff->isDrumStaff(Fraction(0, 1)) && perc) {
            staff->setStaffType(Fraction(0, 1), *perc);
        }
    }
    giveDrumset(part, drumset);
}

// A part of unpitched notes on percussion clefs that names no instrument
// for them: each pitch they were read at is a drum of the part's name,
// standing on the line of its display step, and the staves with a
// percussion clef become percussion staves of their line count.
void MusicXMLParserPass2::setPartDrumsetOfNotes(const QString& partId)
{
    Part* part = _pass1.getPart(partId);
    Drumset drumset;
    drumset.clear();
    const QString name = part->partName().isEmpty() ? QString("Percussion") : part->partName();
    for (auto it = _noteDrums.cbegin(); it != _noteDrums.cend(); ++it) {
        if (it.key() < 0 || it.key() >= Drumset::DRUM_INSTRUMENTS) {
            continue;
        }
        setDrum(drumset, it.key(), name, it.value().head, it.value().line, it.value().stem);
    }
    const StaffType* perc = StaffType::presetFromXmlName("perc5Line");
    for (Staff* staff : part->staves()) {
        const ClefType clef = staff->clef(Fraction(0, 1));
        if (perc && !staff->isDrumStaff(Fraction(0, 1)) && (clef == ClefType::PERC || clef == ClefType::PERC2)) {
            const int lines = staff->lines(Fraction(0, 1));
            staff->setStaffType(Fraction(0, 1), *perc);
            staff->setLines(Fraction(0, 1), lines);
        }
    }
    giveDrumset(part, drumset);
}

}  // namespace Cv

// Pass 1 of the MusicXML reader: parts, measures, notes, voices, tuplets,
// octave shifts and attributes.

#include "musicxmlparserpass1.h"

#include <cstdlib>
#include <limits>

#include <QStringList>

#include "model/measure.h"
#include "mxmllogger.h"
#include "mxmltimesig.h"
#include "mxmlnoteduration.h"
#include "model/part.h"
#include "model/score.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"
#include "voiceoverlapdetector.h"

namespace Cv {

namespace {

// The most staves a part may have, as the part records hold.
constexpr int maxStaves = 4;

}  // namespace

// Text that is no number, or a number outside 1 to 4, falls back to the part's last staff: "5" or
// "x" in a part of two staves gives 2, and without a part it gives 1. The result lies within 1 to
// 4 whatever the part holds, so callers may use it less one as an index. inRange is written on
// every call and must not be null.
int MusicXMLParserPass1::noteStaff(const QString& text, const Part* part, bool* inRange)
{
    bool ok = false;
    const int staff = text.trimmed().toInt(&ok);
    *inRange = ok && staff >= 1 && staff <= maxStaves;
    if (*inRange) {
        return staff;
    }
    return part ? qBound(1, part->nstaves(), maxStaves) : 1;
}

bool MusicXMLParserPass1::isVoiceNumber(const QString& text)
{
    // writers number the voices of a part from 1, a few a staff: one or two
    // digits, the first not 0, and a line break after them taken as well
    int n = text.size();
    if (n > 0 && text.at(n - 1) == QLatin1Char('\n')) {
        --n;
    }
    const auto digit = [&](int i) { return text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); };
    // The length is tested first, so an empty text or a lone line break never reaches at(0). "7"
    // and "12" pass; "0", "05" and "123" do not.
    return (n == 1 || n == 2) && text.at(0) != QLatin1Char('0') && digit(0) && (n == 1 || digit(1));
}

// Works in steps that build on each other: the measures fill the part's records, the staves are
// raised to the highest staff recorded, and then the voices are allotted. The last step ranks
// voices by their counts over the whole part, so it cannot run measure by measure.
void MusicXMLParserPass1::part()
{
    _logger->logDebugTrace("MusicXMLParserPass1::part", &_e);
    const QString id = _e.attributes().value(QLatin1String("id")).toString().trimmed();
    if (!_parts.contains(id)) {
        _logger->logError(QString("cannot find part '%1'").arg(id), &_e);
        _undeclaredParts << id;
        skipLogCurrElem();
        return;
    }
    ++_readParts;
    initPartState(id);
    VoiceOverlapDetector vod;
    // The start of the measure being read, as the sum of the lengths before it; measure() adds its
    // own offset to it. measureNr counts from 0.
    Fraction time(0, 1);
    int measureNr = 0;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("measure"))) {
            Fraction mdur;
            measure(id, time, mdur, vod, measureNr);
            time += mdur;
            ++measureNr;
            // Raising an error on the reader is what stops the work: readNextStartElement then
            // returns false, and no further measure is read.
            if (time > Fraction(mxmlNoteDuration::maxPartWholeNotes, 1)) {
                _e.raiseError(mxmlNoteDuration::partTooLong());
            } else if (measureNr > ImportLimits::maxMeasures) {
                _e.raiseError(ImportLimits::measures(measureNr));
            }
        } else {
            skipLogCurrElem();
        }
    }
    Part* part = _partMap.value(id);
    if (part->nstaves() < _parts[id].maxStaff()) {
        part->setStaves(_parts[id].maxStaff());
    }
    allocateVoices(id);
    _parts[id].calcOctaveShifts();
    _parts[id].lyricNumberHandler().determineLyricNos();
}

// Shares out the four voices of each staff among the voices of the file. A voice that does not
// overlap between staves gets one staff for all its notes; an overlapping one gets a separate
// place on the staves where it has notes. nstaffVoices runs through both rounds, so that the two
// kinds together never pass four to a staff.
void MusicXMLParserPass1::allocateVoices(const QString& partId)
{
    QMap<QString, VoiceDesc>& voices = _parts[partId].voicelist;
    int nstaffVoices[maxStaves] = { 0, 0, 0, 0 };
    for (int i = 0; i < voices.size(); ++i) {
        int max = 0;
        QString key;
        for (auto it = voices.cbegin(); it != voices.cend(); ++it) {
            const VoiceDesc& d = it.value();
            // Looks for the busiest voice without a staff, a negative staff meaning none. On a tie
            // the first in the map stays, as the comparison is strict; a voice with no chords or
            // rests is not picked, since max starts at 0.
            if (!d.overlaps() && d.staff() < 0 && d.numberChordRests() > max) {
                max = d.numberChordRests();
                key = it.key();
            }
        }
        if (max > 0) {
            const int staff = voices[key].preferredStaff();
            if (nstaffVoices[staff] < 4) {
                voices[key].setStaff(staff);
                ++nstaffVoices[staff];
            }
        }
    }
    // An overlapping voice is weighed on each staff by the chords and rests it has there, so it
    // may hold places on several staves. On a staff the busiest come first and get the places the
    // round above left.
    for (int s = 0; s < maxStaves; ++s) {
        for (int i = 0; i < voices.size(); ++i) {
            int max = 0;
            QString key;
            for (auto it = voices.cbegin(); it != voices.cend(); ++it) {
                const VoiceDesc& d = it.value();
                if (d.overlaps() && d.staffAlloc(s) == -1 && d.numberChordRests(s) > max) {
                    max = d.numberChordRests(s);
                    key = it.key();
                }
            }
            if (max > 0) {
                if (nstaffVoices[s] < 4) {
                    voices[key].setStaffAlloc(s, 1);
                    ++nstaffVoices[s];
                } else {
                    // Marked -2, not left at -1: the search takes only -1, so without the mark
                    // each remaining round would find this same voice again. The numbering below
                    // reads any negative value as no place.
                    voices[key].setStaffAlloc(s, -2);
                }
            }
        }
    }
    // Numbers the voices of each staff from 0 in the map's order, which is by text and puts "10"
    // before "2". Voices with one staff come first and the overlapping ones go on counting: if two
    // voices took 0 and 1 on a staff, an overlapping one there gets 2. With at most four places a
    // staff, no number passes 3.
    int nextVoice[maxStaves] = { 0, 0, 0, 0 };
    for (VoiceDesc& d : voices) {
        if (d.staff() >= 0) {
            d.setVoice(nextVoice[d.staff()]++);
        }
    }
    for (VoiceDesc& d : voices) {
        for (int s = 0; s < maxStaves; ++s) {
            if (d.staffAlloc(s) >= 0) {
                d.setVoice(s, nextVoice[s]++);
            }
        }
    }
}

// Answers from what allocateVoices stored, so it is of use only after part() has finished the
// part. mxStaff counts from 0 within the part. False means that the voice got no place, or none on
// that staff; the three results then place nothing.
bool MusicXMLParserPass1::determineStaffMoveVoice(const QString& id, const int mxStaff, const QString& mxVoice,
                                                  int& staffMove, int& track, int& voice) const
{
    staffMove = 0;
    track = 0;
    voice = 0;
    const VoiceDesc desc = getMusicXmlPart(id).voicelist.value(mxVoice);
    int staff = 0;
    if (desc.overlaps()) {
        if (mxStaff < 0 || mxStaff >= maxStaves || desc.voice(mxStaff) < 0) {
            return false;
        }
        staff = mxStaff;
        voice = desc.voice(mxStaff);
    } else {
        if (desc.staff() < 0 || desc.voice() < 0) {
            return false;
        }
        staff = desc.staff();
        voice = desc.voice();
    }
    // A voice with one staff is moved when a note stands on another: with home staff 0 and mxStaff
    // 1 the move is 1 and the track stays that of staff 0. For an overlapping voice the two are
    // equal and the move is 0.
    staffMove = mxStaff - staff;
    // The first of the staff's four tracks, with the voice returned apart: if the part starts at
    // staff 2 of the score, its staff 1 gives (2 + 1) * 4 = 12.
    track = (_score->staffIdx(_partMap.value(id)) + staff) * 4;
    return true;
}

void MusicXMLParserPass1::measure(const QString& partId, const Fraction time, Fraction& mdur, VoiceOverlapDetector& vod,
                                  const int measureNr)
{
    _logger->logDebugTrace("MusicXMLParserPass1::measure", &_e);
    const QString number = _e.attributes().value(QLatin1String("number")).toString();
    const bool implicit = _e.attributes().value(QLatin1String("implicit")) == QLatin1String("yes");
    // mTime is the position in the measure and mDura the furthest point it has reached. A backup
    // lowers only the first, so a whole note, a backup of 4/4 and a half note end with mTime 1/2
    // and mDura 1/1.
    Fraction mTime(0, 1);
    Fraction mDura(0, 1);
    vod.newMeasure();
    // One nest of tuplets a voice, made anew for each measure, so the state of a tuplet left open
    // does not run over the bar line.
    QMap<QString, MxmlTupletNest> tupletStates;
    auto advance = [this, &mTime, &mDura](const Fraction& f) {
        // An invalid fraction, which duration() leaves for a bad value, moves nothing. Past the
        // limit the error is raised and mDura keeps its last value within it.
        if (f.isValid()) {
            mTime += f;
            if (mTime > Fraction(mxmlNoteDuration::maxWholeNotes, 1)) {
                _e.raiseError(mxmlNoteDuration::measureTooLong());
            } else if (mTime > mDura) {
                mDura = mTime;
            }
        }
    };
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("attributes"))) {
            attributes(partId, time + mTime, measureNr);
        } else if (isName(tag, QLatin1String("note"))) {
            Fraction missingPrev(0, 1);
            Fraction dura(0, 1);
            Fraction missingCurr(0, 1);
            note(partId, time + mTime, missingPrev, dura, missingCurr, vod, tupletStates);
            // The order is that of the music: the time missing before the note, the note, then the
            // time missing after it. note() has already counted the first into the note's start,
            // so leaving it out here would put what follows too early.
            advance(missingPrev);
            advance(dura);
            advance(missingCurr);
        } else if (isName(tag, QLatin1String("forward"))) {
            Fraction dura;
            forward(dura);
            advance(dura);
        } else if (isName(tag, QLatin1String("backup"))) {
            Fraction dura;
            backup(dura);
            if (dura.isValid()) {
                // A longer backup is logged and lands at 0, which keeps mTime from turning
                // negative.
                if (dura <= mTime) {
                    mTime -= dura;
                } else {
                    _logger->logError("backup beyond measure start", &_e);
                    mTime = Fraction(0, 1);
                }
            }
        } else if (isName(tag, QLatin1String("direction"))) {
            direction(partId, time + mTime);
        } else if (isName(tag, QLatin1String("print"))) {
            print(measureNr);
        } else if (isName(tag, QLatin1String("barline")) || isName(tag, QLatin1String("harmony"))
            || isName(tag, QLatin1String("sound"))) {
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }

    MusicXmlPart& part = _parts[partId];
    // The overlap is set and not cleared here, so one measure in which a voice overlaps between
    // staves marks it for the whole part. It is read from the detector before the next measure
    // resets that.
    for (auto it = part.voicelist.begin(); it != part.voicelist.end(); ++it) {
        if (vod.stavesOverlap(it.key())) {
            it.value().setOverlap(true);
        }
    }

    mdur = mDura.reduced();
    if (mdur.isZero()) {
        mdur = _timeSigDura.isValid() ? _timeSigDura : Fraction(4, 4);
    } else {
        // True for a denominator that does not divide 64, such as 3 or 128. The length then moves
        // to a neighbouring 64th, down if that loses less than one division and up otherwise. For
        // 5/6 the neighbours are 53/64 and 54/64 and the loss is 1/192: with 24 divisions a
        // quarter the bound is 1/96 and it goes down, with 480 it is 1/1920 and it goes up.
        if (64 % mdur.denominator() != 0) {
            const int64_t m = (mdur.numerator64() * 64) / mdur.denominator64();
            const Fraction down(int(m), 64);
            const Fraction up(int(m + 1), 64);
            if (_divs > 0 && (mdur - down) < Fraction(1, 4 * _divs)) {
                _logger->logError(QString("rounding down measure duration %1 to %2").arg(mdur.print(), down.print()), &_e);
                mdur = down;
            } else {
                _logger->logError(QString("rounding up measure duration %1 to %2").arg(mdur.print(), up.print()), &_e);
                mdur = up;
            }
        }
        if (_timeSigDura.isValid() && mdur <= Fraction(Measure::maxFileLength, 1)) {
            // Gives the length at least the denominator of the time signature, its value
            // unchanged: 1/1 under 4/4 becomes 4/4, and 3/4 under 6/8 becomes 6/8. The test on the
            // length before the loop bounds the numerator while it doubles.
            while (mdur.denominator() < _timeSigDura.denominator()) {
                mdur = Fraction(mdur.numerator() * 2, mdur.denominator() * 2);
            }
        }
    }
    // longer than a measure of a score, or than a time signature of the
    // most beats lasts: such a file is refused
    const QString tooLong = ImportLimits::measureLength(mdur, _timeSigDura.isValid() ? _timeSigDura : Fraction(4, 4),
                                                        measureNr + 1);
    if (!tooLong.isEmpty()) {
        // An error already on the reader is kept, as it came first. The measure is not recorded in
        // either case.
        if (!_e.hasError()) {
            _e.raiseError(tooLong);
        }
        return;
    }
    part.addMeasureNumberAndDuration(number, mdur, implicit);
}

void MusicXMLParserPass1::note(const QString& partId, const Fraction cTime, Fraction& missingPrev, Fraction& dura,
                               Fraction& missingCurr, VoiceOverlapDetector& vod,
                               QMap<QString, MxmlTupletNest>& tupletStates)
{
    // Such a note only moves the time on: it is not counted and adds nothing to the voices or the
    // overlap detector.
    if (_e.attributes().value(QLatin1String("print-spacing")) == QLatin1String("no")) {
        notePrintSpacingNo(dura);
        return;
    }
    QString voice = "1";
    QString type;
    QString instrId;
    int staff = 1;
    bool chord = false;
    bool grace = false;
    bool isRest = false;
    QList<MxmlTupletMark> tupletMarks;
    mxmlNoteDuration mnd(_divs, _logger);
    MusicXmlPart& part = _parts[partId];

    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (mnd.readProperties(_e)) {
            continue;
        }
        if (isName(tag, QLatin1String("accidental")) || isName(tag, QLatin1String("cue")) || isName(tag, QLatin1String("notehead"))
            || isName(tag, QLatin1String("pitch")) || isName(tag, QLatin1String("stem")) || isName(tag, QLatin1String("tie"))
            || isName(tag, QLatin1String("unpitched"))) {
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("beam"))) {
            _hasBeamingInfo = true;
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("chord"))) {
            chord = true;
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("grace"))) {
            grace = true;
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("instrument"))) {
            instrId = _e.attributes().value(QLatin1String("id")).toString();
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("lyric"))) {
            part.lyricNumberHandler().addNumber(_e.attributes().value(QLatin1String("number")).toString());
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("notations"))) {
            notations(tupletMarks);
        } else if (isName(tag, QLatin1String("rest"))) {
            rest();
            isRest = true;
        } else if (isName(tag, QLatin1String("staff"))) {
            const QString text = _e.readElementText();
            bool inRange = false;
            staff = noteStaff(text, _partMap.value(partId), &inRange);
            if (!inRange) {
                _logger->logError(QString("illegal staff '%1', the note goes on staff %2").arg(text).arg(staff), &_e);
            } else if (staff > _partMap.value(partId)->nstaves()) {
                // A staff above the part's present count but within 4 is logged and still kept; it
                // is recorded below, and part() adds the staves at the end.
                _logger->logError(QString("illegal staff '%1'").arg(text), &_e);
            }
            part.setMaxStaff(staff);
        } else if (isName(tag, QLatin1String("type"))) {
            type = _e.readElementText();
        } else if (isName(tag, QLatin1String("voice"))) {
            const QString text = _e.readElementText();
            if (isVoiceNumber(text)) {
                voice = text;
            } else {
                _logger->warn(QString("invalid voice '%1'").arg(text.left(40)), &_e,
                              chord ? "the note joins the chord's voice" : "read as 1");
            }
        } else {
            skipLogCurrElem();
        }
    }

    // Chord and grace notes count as well, since this stands before the return for them.
    if (!isRest) {
        ++_noteCount;
    }
    if (part._instrList.instrument(cTime) != instrId) {
        part._instrList.setInstrument(instrId, cTime);
    }
    if (!instrId.isEmpty()) {
        _namedInstruments[partId].insert(instrId);
    }

    const QString errorStr = mnd.checkTiming(type, isRest, grace);
    if (!errorStr.isEmpty()) {
        _logger->logError(errorStr, &_e);
    }
    dura = mnd.dura();
    missingPrev = Fraction(0, 1);
    if (grace || chord) {
        // a chord note may be the only note of its voice: without the voice
        // the second pass could not place it
        if (chord && !grace && !part.voicelist.contains(voice)) {
            part.voicelist.insert(voice, VoiceDesc());
            part.voicelist[voice].incrChordRests(staff - 1);
        }
        // A chord note starts with the note before it and a grace note takes no time of its own,
        // so the position must not move. Returning here also keeps both out of the tuplet state
        // and the overlap detector, where a chord would otherwise count several times.
        dura = Fraction(0, 1);
        return;
    }
    // Reached by rests too, as they fill tuplets like notes. The lookup creates the voice's nest
    // at its first note in the measure.
    const MxmlTupletActions actions = tupletStates[voice].noteAction(dura, mnd.timeMod(), tupletMarks, mnd.normalType());
    missingPrev = actions.missingBefore;
    missingCurr = actions.missingAfter;

    // Invalid and zero lengths leave no trace in the voice. Others add to the voice's count on the
    // staff, by which allocateVoices ranks, and give the detector the time they cover, starting
    // after the missing time before them. Staves count from 0 there, hence staff - 1.
    if (dura.isValid() && dura > Fraction(0, 1)) {
        if (!part.voicelist.contains(voice)) {
            part.voicelist.insert(voice, VoiceDesc());
        }
        part.voicelist[voice].incrChordRests(staff - 1);
        const Fraction start = cTime + missingPrev;
        vod.addNote(start.ticks(), (start + dura).ticks(), voice, staff - 1);
    }
}

// The result starts as 0/0, an invalid fraction, and stays so on each failure; measure() then does
// not move. Divisions are per quarter, so a whole note has 4 * _divs: with 24 divisions, 36 gives
// 36/96 = 3/8. The limit is compared in 64 bits to keep the product from overflowing.
void MusicXMLParserPass1::duration(Fraction& dura)
{
    dura = Fraction(0, 0);
    const int value = _e.readElementText().toInt();
    if (value <= 0) {
        _logger->logError("illegal duration", &_e);
    } else if (_divs > 0 && qint64(value) > qint64(mxmlNoteDuration::maxWholeNotes) * 4 * _divs) {
        _e.raiseError(mxmlNoteDuration::tooLong(value, mxmlNoteDuration::maxWholeNotes));
    } else if (_divs > 0) {
        dura = Fraction(value, 4 * _divs).reduced();
    } else {
        _logger->logError("illegal or uninitialized divisions", &_e);
    }
}

// Returns the length for measure() to add. Voice and staff are skipped, as the position is shared
// by all voices of the measure.
void MusicXMLParserPass1::forward(Fraction& dura)
{
    dura = Fraction(0, 0);
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("duration"))) {
            duration(dura);
        } else if (isName(_e.name(), QLatin1String("staff")) || isName(_e.name(), QLatin1String("voice"))) {
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass1::backup(Fraction& dura)
{
    dura = Fraction(0, 0);
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("duration"))) {
            duration(dura);
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass1::divisions()
{
    _divs = _e.readElementText().toInt();
    if (_divs <= 0 || _divs > mxmlNoteDuration::maxDivisions) {
        _logger->logError("illegal divisions", &_e);
        // Turns a value above the limit into 0 and leaves a negative one. Neither is above 0, so
        // duration() rejects what follows until a valid divisions element is read.
        _divs = qMin(_divs, 0);
    }
}

// The numbers count from 0, and the sets hold each once however many parts ask for the same break.
// One element may start both a page and a system.
void MusicXMLParserPass1::print(const int measureNr)
{
    _logger->logDebugTrace("MusicXMLParserPass1::print", &_e);
    if (_e.attributes().value(QLatin1String("new-page")) == QLatin1String("yes")) {
        _pageStartMeasureNrs.insert(measureNr);
    }
    if (_e.attributes().value(QLatin1String("new-system")) == QLatin1String("yes")) {
        _systemStartMeasureNrs.insert(measureNr);
    }
    _e.skipCurrentElement();
}

void MusicXMLParserPass1::notePrintSpacingNo(Fraction& dura)
{
    bool chord = false;
    bool grace = false;
    dura = Fraction(0, 0);
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("chord"))) {
            chord = true;
            _e.skipCurrentElement();
        } else if (isName(_e.name(), QLatin1String("grace"))) {
            grace = true;
            _e.skipCurrentElement();
        } else if (isName(_e.name(), QLatin1String("duration"))) {
            duration(dura);
        } else {
            _e.skipCurrentElement();
        }
    }
    // Judged after the loop, to overrule a length that duration() may have set: both give 0/1, a
    // valid length of nothing. Otherwise a note without a duration leaves 0/0, which measure()
    // ignores.
    if (chord || grace) {
        dura = Fraction(0, 1);
    }
}

void MusicXMLParserPass1::rest()
{
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("display-step")) || isName(_e.name(), QLatin1String("display-octave"))) {
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass1::attributes(const QString& partId, const Fraction cTime, const int measureNr)
{
    _logger->logDebugTrace("MusicXMLParserPass1::attributes", &_e);
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("clef"))) {
            clef(partId);
        } else if (isName(tag, QLatin1String("divisions"))) {
            divisions();
        } else if (isName(tag, QLatin1String("key")) || isName(tag, QLatin1String("instruments"))
            || isName(tag, QLatin1String("staff-details"))) {
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("staves"))) {
            staves(partId);
        } else if (isName(tag, QLatin1String("time"))) {
            time(cTime, measureNr);
        } else if (isName(tag, QLatin1String("transpose"))) {
            transpose(partId, cTime);
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass1::staves(const QString& partId)
{
    _logger->logDebugTrace("MusicXMLParserPass1::staves", &_e);
    const int n = _e.readElementText().toInt();
    // Text that is no number reads as 0 and is refused too. The part's staves only grow, so a
    // smaller count later in the file takes none away.
    if (n < 1 || n > maxStaves) {
        _logger->logError("illegal staves", &_e);
        return;
    }
    Part* part = _partMap.value(partId);
    if (part->nstaves() < n) {
        part->setStaves(n);
    }
}

void MusicXMLParserPass1::time(const Fraction cTime, const int measureNr)
{
    const QString symbol = _e.attributes().value(QLatin1String("symbol")).toString();
    QStringList beats;
    QStringList beatTypes;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("beats"))) {
            beats << _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("beat-type"))) {
            beatTypes << _e.readElementText();
        } else {
            skipLogCurrElem();
        }
    }
    if (beats.isEmpty() || beatTypes.isEmpty()) {
        return;
    }
    const MxmlTimeSig t = MxmlTimeSig::fromXml(symbol, beats, beatTypes);
    // more beats than a time signature of the score holds would leave the
    // measures their 4/4 with the longer music in them: such a file is refused
    if (t.status == MxmlTimeSig::Status::TOO_MANY_BEATS) {
        _e.raiseError(ImportLimits::timeSignature(t.beatCount, t.beatUnit, measureNr + 1));
        return;
    }
    if (t.status != MxmlTimeSig::Status::OK) {
        _logger->logError(QString("beats=%1 and/or beat-type=%2 not recognized")
                          .arg(beats.join(','), beatTypes.join(',')), &_e);
        return;
    }
    static const QStringList symbols { "", "normal", "common", "cut", "cut2", "cut3", "single-number", "note",
                                       "dotted-note" };
    if (!symbols.contains(symbol)) {
        _logger->logError(QString("time symbol '%1' not recognized with beats=%2 and beat-type=%3, read as numbers")
                          .arg(symbol, beats.join(','), beatTypes.join(',')), &_e);
    }
    // Kept beside the score's map because measure() needs it at the end of the measure, for empty
    // measures and for the denominator.
    _timeSigDura = t.sig;
    _score->sigmap()->add(cTime.ticks(), t.sig);
}

void MusicXMLParserPass1::transpose(const QString& partId, const Fraction& tick)
{
    // steps or semitones: an interval holds no more, and a larger one takes
    // every note out of the MIDI range
    constexpr qint64 maxInterval = 127;
    qint64 diatonic = 0;
    qint64 chromatic = 0;
    qint64 octaves = 0;
    QStringList read;
    while (_e.readNextStartElement()) {
        const QString text = _e.readElementText();
        // bounded first, so that the sums below cannot overflow
        const qint64 v = qBound(-maxInterval - 1, text.toLongLong(), maxInterval + 1);
        if (isName(_e.name(), QLatin1String("diatonic"))) {
            diatonic = v;
        } else if (isName(_e.name(), QLatin1String("chromatic"))) {
            chromatic = v;
        } else if (isName(_e.name(), QLatin1String("octave-change"))) {
            octaves = v;
        } else {
            _logger->logDebugInfo(QString("skipping '%1'").arg(_e.name().toString()), &_e);
            continue;
        }
        read << _e.name().toString() + " " + text.left(40);
    }
    // An octave is 7 steps and 12 semitones: diatonic -1, chromatic -2 and octave-change -1 give
    // -8 and -14. The values were held one past the limit, not at it, so a lone chromatic of 500
    // becomes 128 and still fails the test below.
    diatonic += octaves * 7;
    chromatic += octaves * 12;
    if (std::abs(diatonic) > maxInterval || std::abs(chromatic) > maxInterval) {
        _logger->warn(QString("transpose (%1) out of range, ignored").arg(read.join(", ")), &_e);
        return;
    }
    MusicXmlIntervalList& intervals = _parts[partId]._intervals;
    // The first transposition at a position stays; another one there is ignored.
    if (!intervals.contains(tick)) {
        intervals.insert(tick, Interval(diatonic, chromatic));
    }
}

// Only checks the number and reads past the element; nothing about the clef is stored. An absent
// number is accepted.
void MusicXMLParserPass1::clef(const QString&)
{
    _logger->logDebugTrace("MusicXMLParserPass1::clef", &_e);
    const QString number = _e.attributes().value(QLatin1String("number")).toString();
    if (!number.isEmpty() && number.toInt() < 1) {
        _logger->logError(QString("invalid number %1").arg(number), &_e);
    }
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("line")) || isName(_e.name(), QLatin1String("sign"))) {
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }
}

// A note may carry several tuplet marks, as tuplets nest, so they are gathered in order for the
// voice's nest in note().
void MusicXMLParserPass1::notations(QList<MxmlTupletMark>& tupletMarks)
{
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("tuplet"))) {
            tupletMarks.append(MxmlTupletMark::read(_e, _logger));
        } else {
            _e.skipCurrentElement();
        }
    }
}

void MusicXMLParserPass1::timeModification(Fraction& timeMod)
{
    QString actual;
    QString normal;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("actual-notes"))) {
            actual = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("normal-notes"))) {
            normal = _e.readElementText();
        } else {
            skipLogCurrElem();
        }
    }
    // Missing or non-numeric text gives 0 and so fails the test below, which also keeps a zero out
    // of the denominator. Three notes in the time of two, actual 3 and normal 2, give 2/3.
    const int a = actual.toInt();
    const int n = normal.toInt();
    // a ratio the score's tuplets can hold
    if (a < 1 || n < 1 || a > Tuplet::maxRatioNumber || n > Tuplet::maxRatioNumber) {
        timeMod = Fraction(1, 1);
        _logger->logError(QString("illegal time-modification: actual-notes %1 normal-notes %2").arg(actual, normal), &_e);
    } else {
        timeMod = Fraction(n, a);
    }
}

// Collects the octave shifts first and enters them after the loop, since the staff they belong to
// may follow the direction-type. Shifts are paired by number through _octaveShifts, which holds
// whichever end came first while it waits for the other.
void MusicXMLParserPass1::direction(const QString& partId, const Fraction cTime)
{
    int staff = 0;
    QList<MxmlOctaveShiftDesc> starts;
    QList<MxmlOctaveShiftDesc> stops;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("direction-type"))) {
            directionType(cTime, starts, stops);
        } else if (isName(_e.name(), QLatin1String("staff"))) {
            const QString text = _e.readElementText();
            const int number = text.toInt();
            // Counted from 0 from here on, with -1 for a number outside 1 to 4. That, and a staff
            // the part does not have, is logged and replaced by the first staff.
            staff = number >= 1 && number <= maxStaves ? number - 1 : -1;
            if (staff < 0 || staff >= _partMap.value(partId)->nstaves()) {
                _logger->logError(QString("invalid staff %1").arg(text), &_e);
                staff = 0;
            }
        } else {
            _e.skipCurrentElement();
        }
    }
    MusicXmlPart& part = _parts[partId];
    // Stops go before starts, so that a direction that ends one shift and begins another with the
    // same number closes the first before the second is entered.
    for (const MxmlOctaveShiftDesc& stop : stops) {
        const auto it = _octaveShifts.find(stop.num);
        if (it == _octaveShifts.end()) {
            // A stop can stand earlier in the file than its start, for instance when a backup lies
            // between them, so it waits here for the loop over the starts.
            _octaveShifts[stop.num] = stop;
            continue;
        }
        const MxmlOctaveShiftDesc& start = it->second;
        if (start.tp == MxmlOctaveShiftDesc::Type::UP || start.tp == MxmlOctaveShiftDesc::Type::DOWN) {
            // Entered as a change and its opposite: one octave from 0/1 to 2/1 gives +1 at 0/1 and
            // -1 at 2/1. part() calls calcOctaveShifts once all changes are in.
            part.addOctaveShift(staff, start.size, start.time);
            part.addOctaveShift(staff, -start.size, stop.time);
        } else {
            _logger->logError("double octave-shift stop", &_e);
        }
        // Erased last, as start refers into the map entry.
        _octaveShifts.erase(it);
    }
    for (const MxmlOctaveShiftDesc& start : starts) {
        const auto it = _octaveShifts.find(start.num);
        if (it == _octaveShifts.end()) {
            _octaveShifts[start.num] = start;
            continue;
        }
        const MxmlOctaveShiftDesc& stop = it->second;
        if (stop.tp == MxmlOctaveShiftDesc::Type::STOP) {
            part.addOctaveShift(staff, start.size, start.time);
            part.addOctaveShift(staff, -start.size, stop.time);
        } else {
            _logger->logError("double octave-shift start", &_e);
        }
        _octaveShifts.erase(it);
    }
}

void MusicXMLParserPass1::directionType(const Fraction cTime, QList<MxmlOctaveShiftDesc>& starts,
                                        QList<MxmlOctaveShiftDesc>& stops)
{
    while (_e.readNextStartElement()) {
        if (_e.name() != QLatin1String("octave-shift")) {
            _e.skipCurrentElement();
            continue;
        }
        const QString number = _e.attributes().value(QLatin1String("number")).toString();
        int n = 0;
        if (!number.isEmpty()) {
            n = number.toInt();
            if (n < 1) {
                _logger->logError(QString("invalid number %1").arg(number), &_e);
            } else {
                --n;
            }
        }
        if (n < 0 || n > 5) {
            _logger->logError(QString("invalid octave-shift number %1").arg(number), &_e);
            _e.skipCurrentElement();
            continue;
        }
        const QString type = _e.attributes().value(QLatin1String("type")).toString();
        const short size = short(_e.attributes().value(QLatin1String("size")).toInt());
        MxmlOctaveShiftDesc desc;
        handleOctaveShift(cTime, type, size, desc);
        // Set after the call, which writes the whole description with -1 as its number.
        desc.num = short(n);
        if (desc.tp == MxmlOctaveShiftDesc::Type::UP || desc.tp == MxmlOctaveShiftDesc::Type::DOWN) {
            starts.append(desc);
        } else if (desc.tp == MxmlOctaveShiftDesc::Type::STOP) {
            stops.append(desc);
        }
        _e.skipCurrentElement();
    }
}

// Turns the size into octaves, 8 into 1 and 15 into 2. "down" makes them negative, so with 15 it
// gives -2. desc is written only at the end; on a bad size or type it is left as it came.
void MusicXMLParserPass1::handleOctaveShift(const Fraction cTime, const QString& type, short size,
                                            MxmlOctaveShiftDesc& desc)
{
    MxmlOctaveShiftDesc::Type tp = MxmlOctaveShiftDesc::Type::NONE;
    short octaves = 0;
    switch (size) {
    case 8:
        octaves = 1;
        break;
    case 15:
        octaves = 2;
        break;
    default:
        _logger->logError(QString("invalid octave-shift size %1").arg(size), &_e);
        return;
    }
    if (cTime.numerator() < 0 || !cTime.isValid()) {
        _logger->logError("invalid current time", &_e);
    }
    if (isName(type, QLatin1String("up"))) {
        tp = MxmlOctaveShiftDesc::Type::UP;
    } else if (isName(type, QLatin1String("down"))) {
        tp = MxmlOctaveShiftDesc::Type::DOWN;
        octaves = short(-octaves);
    } else if (isName(type, QLatin1String("stop"))) {
        tp = MxmlOctaveShiftDesc::Type::STOP;
    } else {
        _logger->logError(QString("invalid octave-shift type '%1'").arg(type), &_e);
        return;
    }
    desc = MxmlOctaveShiftDesc { tp, octaves, cTime, -1 };
}

}  // namespace Cv

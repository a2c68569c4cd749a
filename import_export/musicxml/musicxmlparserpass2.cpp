// Pass 2 of the MusicXML reader: the walk over parts and measures.

#include "musicxmlparserpass2.h"

#include <limits>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "marks/barline.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/durationlist.h"
#include "notes/durationtype.h"
#include "text/figuredbass.h"
#include "spanners/glissando.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "musicxmlparserdirection.h"
#include "musicxmlparserpass1.h"
#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmlnoteduration.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "spanners/sline.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/textbase.h"
#include "instruments/instrument.h"
#include "notes/tuplet.h"
#include "notes/pitchspelling.h"
#include "core/utils.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include <QSet>

namespace Cv {

// The first pass must have read the same document before parse() is called here: parts,
// instruments, track numbers and measure starts are looked up in pass1, and the measures are found
// in the score by their start ticks, not created by the code that walks them.
MusicXMLParserPass2::MusicXMLParserPass2(Score* score, MusicXMLParserPass1& pass1, MxmlLogger* logger)
    : _score(score), _pass1(pass1), _logger(logger)
{
}

ScoreFileError MusicXMLParserPass2::parse(QIODevice* device)
{
    _e.setDevice(device);
    return parse();
}

ScoreFileError MusicXMLParserPass2::parse(MxmlTokens* tokens)
{
    _e.setTokens(tokens);
    return parse();
}

// Both overloads above just give _e its source and end here. The root element decides the outcome:
// score-partwise is read, and another root is logged and rejected as BadFormat.
ScoreFileError MusicXMLParserPass2::parse()
{
    // Tells input without a root element apart from a file that was read: the loop body then does
    // not run at all, and without this flag an empty input would come back as NoError.
    bool found = false;
    while (_e.readNextStartElement()) {
        if (_e.name() == "score-partwise") {
            found = true;
            // A reader error ends the element loops inside this call just as a normal end tag
            // does, so the error has to be asked for once it returns.
            scorePartwise();
            // where this pass stopped on the reader's error, the rest is unread
            if (_e.hasError()) {
                Canzo::lastError = MusicXMLParserPass1::xmlErrorText(_e);
                _logger->logError(Canzo::lastError);
                return ScoreFileError::BadFormat;
            }
        } else {
            _logger->logError("this is not a MusicXML score-partwise file", &_e);
            _e.skipCurrentElement();
            return ScoreFileError::BadFormat;
        }
    }
    if (!found) {
        _logger->logError("this is not a MusicXML score-partwise file", &_e);
        return ScoreFileError::BadFormat;
    }
    return ScoreFileError::NoError;
}

// Returns the count as it was before the step, and stops stepping at -1, which means no count is
// running. A count of 2 comes back as 2, 1, 0 and then -1 from there on; measureEnd() acts on the
// 0, the third call.
int MusicXMLParserPass2::getAndDecMultiMeasureRestCount()
{
    const int res = _multiMeasureRestCount;
    if (_multiMeasureRestCount >= 0) {
        --_multiMeasureRestCount;
    }
    return res;
}

// Passes over the current element with all its children and leaves the reader at its end tag;
// nothing is logged.
void MusicXMLParserPass2::skipLogCurrElem()
{
    _e.skipCurrentElement();
}

void MusicXMLParserPass2::scorePartwise()
{
    while (_e.readNextStartElement()) {
        if (_e.name() == "part-list") {
            partList();
        } else if (_e.name() == "part") {
            part();
        } else {
            skipLogCurrElem();
        }
    }
    // Runs once all parts have been read, since the loop above has then handled the staves of each
    // of them.
    linkTablatureStaves();
    // the diagrams a file leaves to the layout stand in one row over their
    // staff, as those of Guitar Pro files; where it places any, none is moved
    if (_unplacedFrames > 0 && _placedFrames == 0) {
        _score->style().set(Sid::maxFretShiftAbove, QVariant::fromValue(Spatium(8.0)));
    }
}

void MusicXMLParserPass2::partList()
{
    // the first pass has read the part list
    _e.skipCurrentElement();
}

// Clears what one part may leave behind, so that a line, slur, tie or volta open in one part
// cannot be closed by the next. The pointers are only forgotten, not deleted: part() has to settle
// them at the end of the part before.
void MusicXMLParserPass2::initPartState(const QString&)
{
    _noteDrums.clear();
    _tieStops.clear();
    _partSounds.clear();
    _noteSounds.clear();
    // 0/0 is an invalid fraction and stands for no time signature read yet; measureEnd() tests for
    // it before it sets a measure's signature.
    _timeSigDura = Fraction(0, 0);
    _multiMeasureRestCount = -1;
    _measureSlash = 0;
    _tremStart = nullptr;
    _openVolta = nullptr;
    for (int i = 0; i < MAX_NUMBER_LEVEL; ++i) {
        _hairpins[i] = MusicXmlExtendedSpannerDesc();
        _ottavas[i] = MusicXmlExtendedSpannerDesc();
        _brackets[i] = MusicXmlExtendedSpannerDesc();
    }
    _pedal = MusicXmlExtendedSpannerDesc();
    _dummyNewSpanner = MusicXmlExtendedSpannerDesc();
    for (SlurDesc& s : _slurs) {
        s = SlurDesc();
    }
    _extendedLyrics.init();
    for (Trill*& t : _trills) {
        t = nullptr;
    }
    for (Glissando*& g : _glissandi) {
        g = nullptr;
    }
}

// A slur without its other end in the part is dropped.
void MusicXMLParserPass2::settleSlursAtPartEnd()
{
    // a slur that ends on a grace note ends at the chord the grace note went to
    for (const auto& i : _score->spannerMap().map()) {
        // The loop covers the spanners of the whole score, those of earlier parts too. A slur that
        // was already moved has an equal end tick and is left alone, so running this again after
        // each part changes nothing.
        Spanner* sp = i.second;
        const Element* end = sp->endElement();
        if (sp->type() == ElementType::SLUR && end && end->type() == ElementType::CHORD
            && static_cast<const Chord*>(end)->isGrace() && sp->tick2() != end->tick()) {
            sp->setTick2(end->tick());
        }
    }
    for (SlurDesc& s : _slurs) {
        // The two half-finished states differ in ownership: a slur whose start was read is already
        // in the score and must be taken out before it is deleted, while one known by its stop
        // alone is deleted directly.
        if (s.state == SlurDesc::State::START) {
            _score->removeElement(s.slur);
            delete s.slur;
        } else if (s.state == SlurDesc::State::STOP) {
            delete s.slur;
        }
        s = SlurDesc();
    }
}

// Returns a reference to the live record, so callers change the parser's state through it. The
// number in desc counts from 0, hence the + 1 in the log. Pedals share one record whatever their
// number; hairpins, ottavas and text lines have one for each number.
MusicXmlExtendedSpannerDesc& MusicXMLParserPass2::getSpanner(const MusicXmlSpannerDesc& desc)
{
    const bool inRange = desc.nr >= 0 && desc.nr < MAX_NUMBER_LEVEL;
    if (desc.tp == ElementType::PEDAL) {
        return _pedal;
    }
    if (desc.tp == ElementType::HAIRPIN || desc.tp == ElementType::OTTAVA || desc.tp == ElementType::TEXT_LINE) {
        if (!inRange) {
            _logger->logError(QString("invalid number %1").arg(desc.nr + 1), &_e);
            // a stop left in the scratch record has no start to come
            if (_dummyNewSpanner.sp && !_spanners.count(_dummyNewSpanner.sp)) {
                delete _dummyNewSpanner.sp;
            }
            // The scratch record is emptied at each request, so a start and a stop that both carry
            // an out-of-range number do not meet in it and are not joined into one line.
            _dummyNewSpanner = MusicXmlExtendedSpannerDesc();
            return _dummyNewSpanner;
        }
        if (desc.tp == ElementType::HAIRPIN) {
            return _hairpins[desc.nr];
        }
        return desc.tp == ElementType::OTTAVA ? _ottavas[desc.nr] : _brackets[desc.nr];
    }
    _dummyNewSpanner = MusicXmlExtendedSpannerDesc();
    return _dummyNewSpanner;
}

// Stores the line alone; the started and stopped flags in the record stay as they are.
void MusicXMLParserPass2::addSpanner(const MusicXmlSpannerDesc& desc)
{
    getSpanner(desc).sp = desc.sp;
}

void MusicXMLParserPass2::clearSpanner(const MusicXmlSpannerDesc& desc)
{
    getSpanner(desc) = MusicXmlExtendedSpannerDesc();
}

// Lines whose start came without a stop are dropped; the others get their
// ticks and join the score.
void MusicXMLParserPass2::settleSpannersAtPartEnd()
{
    QSet<SLine*> incomplete;
    // Sorts out one record and then empties it. A started line without a stop is just noted here,
    // because the loop over _spanners below deletes it; a stopped line that is missing from
    // _spanners would not be reached by that loop, so it is deleted at once.
    auto collect = [&](MusicXmlExtendedSpannerDesc& d) {
        if (d.sp && d.isStarted && !d.isStopped) {
            incomplete.insert(d.sp);
        } else if (d.sp && d.isStopped && !_spanners.count(d.sp)) {
            // a stop whose start never came
            delete d.sp;
        }
        d = MusicXmlExtendedSpannerDesc();
    };
    for (int i = 0; i < MAX_NUMBER_LEVEL; ++i) {
        collect(_hairpins[i]);
        collect(_ottavas[i]);
        collect(_brackets[i]);
    }
    collect(_pedal);
    // Ticks in a whole note, used to turn the integer ticks in _spanners into fractions. With a
    // division of 480, tick 2880 becomes 2880/1920, reduced to 3/2.
    const int perWhole = 4 * Canzo::division;
    // the score keeps lines of one tick in the order they are added: add them
    // in an order that does not depend on where they live in memory
    std::vector<std::pair<SLine*, std::pair<int, int>>> entries(_spanners.begin(), _spanners.end());
    // Compares start tick, then end tick, type and track. The pairs hold the line first and its
    // start and end ticks second.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::make_tuple(a.second.first, a.second.second, int(a.first->type()), a.first->track())
               < std::make_tuple(b.second.first, b.second.second, int(b.first->type()), b.first->track());
    });
    for (auto& entry : entries) {
        SLine* sp = entry.first;
        // An end tick of -1 means that no end was recorded. These lines have not been added to the
        // score yet, so deleting them is enough and nothing has to be removed from it.
        if (incomplete.contains(sp) || entry.second.second == -1) {
            delete sp;
            continue;
        }
        const int t1 = entry.second.first;
        // an end before the start (a stop read earlier in another voice) ends it at the start
        const int t2 = entry.second.second == -1 ? -1 : qMax(t1, entry.second.second);
        sp->setTick(t1 == -1 ? Fraction(-1, 1) : Fraction(t1, perWhole).reduced());
        sp->setTick2(t2 == -1 ? Fraction(-1, 1) : Fraction(t2, perWhole).reduced());
        _score->addElement(sp);
    }
    // The lines now belong to the score or are deleted; keeping the pointers would make the next
    // part settle them a second time.
    _spanners.clear();
}

// Reads one part into the existing measures, then closes what is still open. An id the first pass
// does not know skips the whole part before any state is touched.
void MusicXMLParserPass2::part()
{
    const QString id = _e.attributes().value(QLatin1String("id")).toString().trimmed();
    if (!_pass1.hasPart(id)) {
        _logger->logError(QString("MusicXMLParserPass2::part cannot find part '%1'").arg(id), &_e);
        skipLogCurrElem();
        return;
    }
    initPartState(id);
    _hasDrumset = partHasUnpitched(_pass1.getInstruments(id));
    // Has to come before setPartNames(), which falls back on the instrument's track name when the
    // part has no name.
    setPartInstruments(id);
    setPartNames(_pass1.getPart(id), _pass1.getMusicXmlPart(id));
    // the measures in tick order, each found by its start
    std::vector<Measure*> measures;
    for (Measure* m = _score->firstMeasure(); m; m = m->nextMeasure()) {
        measures.push_back(m);
    }
    int nr = 0;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("measure"))) {
            const Fraction start = _pass1.getMeasureStart(nr);
            if (!start.isValid()) {
                _logger->logError(QString("no valid start time for measure %1").arg(nr + 1), &_e);
                skipLogCurrElem();
            } else {
                measure(id, measureAt(measures, start), start);
            }
            // Counts measures that were skipped as well, so that the following ones keep their own
            // index in the first pass's list of starts.
            ++nr;
        } else {
            skipLogCurrElem();
        }
    }
    if (Measure* last = _score->lastMeasure()) {
        // Goes through the tracks of the part, VOICES for each staff, and passes the end of the
        // last measure for lyric extensions still open there.
        const int firstTrack = _pass1.trackForPart(id);
        for (int track = firstTrack; track < firstTrack + _pass1.getPart(id)->nstaves() * VOICES; ++track) {
            _extendedLyrics.setExtend(-1, track, last->endTick());
        }
    }
    settleSpannersAtPartEnd();
    settleSlursAtPartEnd();
    // Ties are connected once all measures are in, since the notes at both ends must exist. The
    // collected stops are cleared after this, not before.
    connectMxmlTies(_score, _pass1.getPart(id), _tieStops);
    _tieStops.clear();
    // glissandi without a stop never joined the score
    for (Glissando*& g : _glissandi) {
        delete g;
        g = nullptr;
    }
    if (_openVolta && _score->lastMeasure()) {
        endOpenVoltaUnstopped(_score->lastMeasure()->endTick());
    }
    // One source of sounds is used, in this order: the unpitched instruments of the part list,
    // then drums gathered from single notes, then other sounds gathered while reading. A later one
    // is ignored when an earlier one is there.
    if (_hasDrumset) {
        setPartDrumset(id);
    } else if (!_noteDrums.isEmpty()) {
        setPartDrumsetOfNotes(id);
    } else if (!_partSounds.isEmpty()) {
        setPartSounds(id);
    }
    // chord symbols play on a channel of their own, as in a file read
    _pass1.getPart(id)->updateHarmonyChannels(false, false);
}

// The names are plain text; the engine keeps them as formatted text.
void MusicXMLParserPass2::setPartNames(Part* part, const MusicXmlPart& mxmlPart)
{
    part->setPartName(mxmlPart.getName());
    if (mxmlPart.getPrintName()) {
        part->setPlainLongName(mxmlPart.getName());
    }
    if (mxmlPart.getPrintAbbr()) {
        part->setPlainShortName(mxmlPart.getAbbr());
    }
    if (part->partName().isEmpty()) {
        part->setPartName(part->instrument(Fraction(0, 1))->trackName());
    }
}

// The first of the measures, in tick order, that starts at tick; null when none does.
Measure* MusicXMLParserPass2::measureAt(const std::vector<Measure*>& measures, const Fraction& tick)
{
    // The search needs the measures sorted by tick. It gives the first measure that does not start
    // before the tick, which may start after it: with starts 0, 1 and 2, a search for 3/2 lands on
    // 2, and the comparison below turns that into null.
    const auto it = std::lower_bound(measures.begin(), measures.end(), tick,
                                     [](const Measure* m, const Fraction& t) { return m->tick() < t; });
    return it != measures.end() && (*it)->tick() == tick ? *it : nullptr;
}

void MusicXMLParserPass2::measure(const QString& partId, Measure* measure, const Fraction time)
{
    if (!measure) {
        _logger->logError(QString("measure at tick %1 not found!").arg(time.ticks()), &_e);
        skipLogCurrElem();
        return;
    }
    if (_e.attributes().value(QLatin1String("implicit")) == QLatin1String("yes")) {
        measure->setIrregular(true);
    }
    measure->setRepeatStart(false);
    measure->setRepeatEnd(false);

    // mTime is the reading position counted from the start of the measure, and prevTime is where
    // the last note with a duration began. note() is given both as score times, by adding the
    // start of the measure.
    Fraction mTime(0, 1);
    Fraction prevTime(0, 1);
    MeasureState ms;
    ms.number = _e.attributes().value(QLatin1String("number")).toString();
    Chord* prevChord = nullptr;

    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (tag == "attributes") {
            attributes(partId, measure, time + mTime);
        } else if (tag == "note") {
            Fraction missingPrev(0, 1);
            Fraction dura(0, 1);
            Fraction missingCurr(0, 1);
            Note* n = note(partId, measure, time + mTime, time + prevTime, missingPrev, dura, missingCurr, ms);
            if (n) {
                Chord* c = n->chord();
                // Grace chords are passed over because measureEnd() hangs left-over grace chords
                // on prevChord, which must be a normal chord.
                if (!c->isGrace()) {
                    prevChord = c;
                }
            }
            if (missingPrev.isValid()) {
                mTime += missingPrev;
            }
            // prevTime takes the position before the step. At 1/4 a note of 1/8 leaves prevTime at
            // 1/4 and mTime at 3/8. A zero or invalid duration moves neither, and the two missing
            // parts are added before and after without changing prevTime.
            if (dura.isValid() && dura > Fraction(0, 1)) {
                prevTime = mTime;
                mTime += dura;
            }
            if (missingCurr.isValid()) {
                mTime += missingCurr;
            }
        } else if (tag == "forward") {
            // Starts as a valid zero, so an element without a duration moves nothing; a bad
            // duration makes it invalid and is ignored below.
            Fraction dura(0, 1);
            forward(dura);
            if (dura.isValid()) {
                mTime += dura;
            }
        } else if (tag == "backup") {
            Fraction dura(0, 1);
            backup(dura);
            if (dura.isValid()) {
                if (dura <= mTime) {
                    mTime -= dura;
                    // Drops a remainder shorter than one division, which rounded durations can
                    // leave. With 2 divisions the limit is 1/8: a backup of 1/4 from 7/24 leaves
                    // 1/24, which becomes 0. An exact return to the start has numerator 0 and is
                    // not logged.
                    if (_divs > 0 && mTime.numerator() != 0 && mTime < Fraction(1, 4 * _divs)) {
                        _logger->logError("backup to a fractional tick smaller than the minimum division", &_e);
                        mTime = Fraction(0, 1);
                    }
                } else {
                    _logger->logError("backup beyond measure start", &_e);
                    mTime = Fraction(0, 1);
                }
            }
        } else if (tag == "barline") {
            barline(partId, measure, time + mTime);
        } else if (tag == "sound") {
            sound(partId, time + mTime);
        } else if (tag == "direction") {
            MusicXMLParserDirection dir(_e, _score, _pass1, *this, _logger);
            // Reads from the same _e, so the direction element is consumed there. The lines it
            // meets are kept in _spanners until settleSpannersAtPartEnd().
            dir.direction(partId, measure, time + mTime, _divs, _spanners);
        } else if (tag == "harmony") {
            harmony(partId, measure, time + mTime);
        } else if (tag == "figured-bass") {
            if (FiguredBass* fb = figuredBass()) {
                ms.figuredBasses.append(fb);
            }
        } else {
            skipLogCurrElem();
        }
        mTime.reduce();
        prevTime.reduce();
    }
    measureEnd(partId, measure, ms, prevChord);
}

// Finishes a measure of one part. The order matters: grace chords, tied values and tuplets are
// completed first, because the gap search after them takes whatever is not yet in the measure for
// empty time.
void MusicXMLParserPass2::measureEnd(const QString& partId, Measure* measure, MeasureState& ms, Chord* prevChord)
{
    if (prevChord && !ms.graceChords.isEmpty()) {
        int count = ms.graceChords.size();
        // The list is deleted right after this, so chords that were attached must have left it by
        // then.
        attachGraceChordsAfter(prevChord, ms.graceChords, count, true);
    }
    // grace chords without a chord to follow or precede
    qDeleteAll(ms.graceChords);
    ms.graceChords.clear();
    // figured basses without a note to follow
    qDeleteAll(ms.figuredBasses);
    ms.figuredBasses.clear();

    for (const auto& lv : ms.longValues) {
        appendTiedValues(lv.first, lv.second);
    }
    ms.longValues.clear();

    // tuplets still open, innermost first; an outermost one is completed with a rest
    for (auto it = ms.tuplets.begin(); it != ms.tuplets.end(); ++it) {
        QList<Tuplet*>& tuplets = it.value();
        while (!tuplets.isEmpty()) {
            Tuplet* tuplet = tuplets.takeLast();
            if (tuplet->elements().empty()) {
                continue;
            }
            Fraction sum(0, 1);
            // The elements hold their written lengths, and dividing by the ratio gives the time
            // they really take. Two eighths in a 3/2 triplet sum to 1/4 and take 1/6.
            for (DurationElement* de : tuplet->elements()) {
                sum += de->ticks();
            }
            const Fraction actual = sum / tuplet->ratio();
            const Fraction missing = actual > Fraction(0, 1) ? missingTupletDuration(actual) : Fraction(0, 1);
            DurationElement* first = tuplet->elements().front();
            if (missing > Fraction(0, 1) && !tuplet->tuplet() && first->isChordRest()) {
                ChordRest* cr = static_cast<ChordRest*>(first);
                // The rest starts where the present elements end. Its written length is the
                // missing time multiplied by the ratio: 1/12 missing in a 3/2 triplet gives an
                // eighth. If the place is taken, no rest comes back and the tuplet is completed as
                // it is.
                Rest* rest = placeRestIfFree(_score, measure, cr->tick() + actual, cr->track(), 0,
                                             TDuration(missing * tuplet->ratio(), 4), missing);
                if (rest) {
                    rest->setTuplet(tuplet);
                    tuplet->add(rest);
                }
            }
            completeTuplet(tuplet, tuplet->ratio().denominator());
        }
    }

    Part* part = _pass1.getPart(partId);
    const int firstStaff = _score->staffIdx(part);
    for (int s = 0; s < part->nstaves(); ++s) {
        // This is the first voice of each staff; gaps in the other voices are not filled here.
        const int track = (firstStaff + s) * VOICES;
        Fraction end = measure->tick();
        for (Segment* seg = measure->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            Element* el = seg->element(track);
            if (!el) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(el);
            // end is where the music so far stops. In a 4/4 measure whose one chord lasts from 1/4
            // to 1/2, this fills 0 to 1/4, and the check after the loop fills 1/2 to 1. The new
            // rests stand before seg, so the walk goes on undisturbed.
            if (seg->tick() > end) {
                fillGapWithInvisibleRest(measure, track, end, seg->tick());
            }
            end = seg->tick() + cr->globalTicks();
        }
        if (end < measure->endTick()) {
            fillGapWithInvisibleRest(measure, track, end, measure->endTick());
        }
    }

    if (ms.beam) {
        dissolveBeam(ms.beam);
    }
    // The value stays from one measure to the next within the part, so measures without a
    // signature of their own get the last one read.
    if (_timeSigDura.isValid() && _timeSigDura.numerator() != 0) {
        measure->setTimesig(_timeSigDura);
    }
    // Waits until the whole measure is read: voices come one after another in the file, but
    // accidentals take effect in the order of time.
    courtesyAccidentals(partId, measure, ms.alterMap);
    if (getAndDecMultiMeasureRestCount() == 0) {
        measure->setBreakMultiMeasureRest(true);
    }
}

// An accidental the file writes where the key and the notes before it in the
// bar already give the note its alteration is one given for display (a
// courtesy accidental): it is kept shown, as microtonal and special ones are.
void MusicXMLParserPass2::courtesyAccidentals(const QString& partId, Measure* measure, const QMap<Note*, int>& alterMap)
{
    if (alterMap.isEmpty()) {
        return;
    }
    Part* part = _pass1.getPart(partId);
    const int firstStaff = _score->staffIdx(part);
    const KeySigEvent key = _score->staff(firstStaff)->keySigEvent(measure->tick());
    // the alterations in force, on each staff of the part
    std::vector<AccidentalState> states(part->nstaves());
    for (AccidentalState& state : states) {
        state.init(key.key());
    }
    const int startTrack = firstStaff * VOICES;
    const int endTrack = startTrack + part->nstaves() * VOICES;
    for (Segment* seg = measure->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        for (int track = startTrack; track < endTrack; ++track) {
            Element* el = seg->element(track);
            if (!el || el->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<Chord*>(el);
            // A chord moved to a neighbouring staff is judged by the accidentals of the staff it
            // is shown on. In a part of two staves, a chord on the first with a move of 1 uses
            // state 1; the bound keeps the index within the part.
            const int staff = qBound(0, (track - startTrack) / VOICES + chord->staffMove(), part->nstaves() - 1);
            AccidentalState& state = states[size_t(staff)];
            for (Note* n : chord->notes()) {
                const int step = absStep(n->tpc(), n->epitch());
                bool error = false;
                const int inForce = int(state.accidentalVal(step, error));
                if (error) {
                    continue;
                }
                // Measured against C major, this is the note's full alteration, whatever the key:
                // 1 for F sharp, also in G major.
                const int alter = tpc2alterByKey(n->tpc(), Key::C);
                if (alterMap.contains(n) && n->accidental()) {
                    const AccidentalType type = n->accidentalType();
                    if ((int(type) >= 8 && int(type) <= 135)
                        || (alterMap.value(n) == alter && alter == inForce && int(Accidental::subtype2value(type)) == alter)) {
                        n->accidental()->setRole(AccidentalRole::USER);
                    }
                }
                // Updated after the check, or each note would be compared with itself. An
                // alteration beyond two steps leaves the state as it was.
                if (alter >= -2 && alter <= 2) {
                    state.setAccidentalVal(step, AccidentalVal(alter));
                }
            }
        }
    }
}

void MusicXMLParserPass2::divisions()
{
    _divs = _e.readElementText().toInt();
    // as in the first pass
    if (_divs <= 0 || _divs > mxmlNoteDuration::maxDivisions) {
        _logger->logError("illegal divisions", &_e);
        // Leaves a value of 0 or less after any error, which duration() refuses: one above the
        // maximum becomes 0, and a negative one stays negative.
        _divs = qMin(_divs, 0);
    }
}

void MusicXMLParserPass2::duration(Fraction& dura)
{
    // Invalid until a good value is read, so callers can tell a failure by isValid().
    dura = Fraction(0, 0);
    const int d = _e.readElementText().toInt();
    if (d <= 0) {
        _logger->logError(QString("illegal duration %1").arg(QString("%1/%2").arg(dura.numerator()).arg(dura.denominator())),
                          &_e);
    } else if (_divs <= 0) {
        _logger->logError(QString("illegal or uninitialized divisions (%1)").arg(_divs), &_e);
    } else {
        // Divisions count per quarter note, so a whole note has 4 * _divs of them. A duration of 3
        // with 2 divisions is 3/8.
        dura = Fraction(d, 4 * _divs);
        dura.reduce();
    }
}

void MusicXMLParserPass2::forward(Fraction& dura)
{
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("duration"))) {
            duration(dura);
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserPass2::backup(Fraction& dura)
{
    // Both elements hold a duration to be read in the same way; measure() does the subtracting.
    forward(dura);
}

void MusicXMLParserPass2::sound(const QString& partId, const Fraction tick)
{
    const QString tempo = _e.attributes().value(QLatin1String("tempo")).toString();
    if (!tempo.isEmpty()) {
        const double bpm = tempo.toDouble();
        TempoMap* tm = _score->tempomap();
        // The first tempo at a tick wins; a later one, from another part for example, is logged
        // and dropped. Text that is not a number reads as 0 and fails the test below.
        if (tm->find(tick.ticks()) != tm->end()) {
            _logger->logError(QString("duplicate tempo at tick %1").arg(tick.ticks()), &_e);
        } else if (bpm > 0) {
            Measure* m = _score->tick2measure(tick);
            TempoText* tt = new TempoText(_score);
            tt->setXmlText(QString("%1 = %2").arg(TempoText::duration2tempoTextString(TDuration::DurationType::V_QUARTER),
                                                  tempo));
            tt->setVisible(false);
            // Tempo is kept in beats per second, so 120 in the file becomes 2.0.
            tt->setTempo(bpm / 60.0);
            tt->setFollowText(true);
            _score->setTempo(tick, bpm / 60.0);
            tt->setTrack(0);
            tt->setPlacement(Placement::ABOVE);
            if (m) {
                // The text joins the score only through a segment, so without a measure at this
                // tick it is deleted; the tempo set above stays in the map.
                m->getSegment(SegmentType::ChordRest, tick)->add(tt);
            } else {
                delete tt;
            }
        }
    }
    Q_UNUSED(partId);
    _e.skipCurrentElement();
}

// Rests of lengths that note values show, longest first, so that every
// writer gives each the length it has; the whole measure is a measure rest.
void fillGapWithInvisibleRest(Measure* measure, int track, const Fraction& start, const Fraction& end)
{
    Fraction tick = start;
    Fraction gap = end - start;
    // Also returns for an empty or negative gap, so callers may pass equal ticks.
    if (gap <= Fraction(1, 256)) {
        return;
    }
    // Places a rest at tick and then moves tick and gap on by its length, so successive calls join
    // without a hole.
    auto add = [&](const TDuration& d, const Fraction& length) {
        Rest* rest = new Rest(measure->score());
        rest->setDurationType(d);
        rest->setTicks(length);
        rest->setTrack(track);
        rest->setVisible(false);
        measure->getSegment(SegmentType::ChordRest, tick)->add(rest);
        tick += rest->globalTicks();
        gap -= rest->globalTicks();
    };
    if (gap == measure->ticks()) {
        add(TDuration(TDuration::DurationType::V_MEASURE), gap);
        return;
    }
    // The list is made once from the full gap, so the shrinking of gap inside the loop does not
    // disturb it. A gap of 5/8 split into 1/2 and 1/8 ends with gap at 0.
    for (const TDuration& d : toDurationList(gap, true, 4)) {
        add(d, d.fraction());
    }
    // what no note value shows, a part of a tuplet's length, stays one rest
    if (gap > Fraction(0, 1)) {
        TDuration d;
        d.setVal(gap.ticks());
        add(d, gap);
    }
}

}  // namespace Cv

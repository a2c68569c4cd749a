// Pass 2 of the MusicXML reader: directions.

#include "musicxmlparserdirection.h"

#include <cmath>
#include <vector>

#include <QRegularExpression>

#include "core/canzo.h"
#include "canzotexttomxml.h"
#include "notes/durationtype.h"
#include "marks/dynamic.h"
#include "spanners/hairpin.h"
#include "text/jump.h"
#include "text/marker.h"
#include "model/measure.h"
#include "musicxmlextendedspannerdesc.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmllogger.h"
#include "mxmlreader.h"
#include "spanners/ottava.h"
#include "model/part.h"
#include "spanners/pedal.h"
#include "readformattedtext.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "model/segment.h"
#include "text/stafftext.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "spanners/textline.h"

namespace Cv {

// Reads one direction element and turns it into texts, tempos, dynamics, symbols, jumps, markers
// and spanners. direction() first runs through the children, whose handlers collect into members
// and into the starts and stops lists, since staff and offset may follow the content they apply
// to. It then builds the result in a fixed order: repeats first, as they may use up the words,
// then text, dynamics and symbols, then stops before starts. Unfinished lines wait in pass 2 under
// their type and number, so a start and its stop can come from different directions, in either
// order.
QString MusicXmlExtendedSpannerDesc::toString() const
{
    QString s = QString("sp %1 tp2 %2/%3 tr2 %4").arg(quintptr(sp), 0, 16).arg(tick2.numerator()).arg(tick2.denominator())
                    .arg(track2);
    if (isStarted) {
        s += " started";
    }
    if (isStopped) {
        s += " stopped";
    }
    return s;
}

// Converts a duration counted in divisions of a quarter note to a fraction of a whole note: 3 with
// 2 divisions per quarter is 3/8. Divisions of zero or less give the invalid fraction 0/0, which
// callers have to test for.
Fraction divisionsToFraction(const QString& text, int divisions, MxmlLogger* logger, const MxmlReader* e)
{
    if (divisions <= 0) {
        logger->logError(QString("illegal or uninitialized divisions (%1)").arg(divisions), e);
        return Fraction(0, 0);
    }
    // Text that is no integer parses as 0 and so yields the valid fraction 0/1, without a log
    // entry.
    const long long value = text.trimmed().toLongLong();
    if (value == 0) {
        return Fraction(0, 1);
    }
    // values past what a fraction holds are clamped; callers keep the
    // result inside the measure
    const long long bounded = qBound<long long>(-(1LL << 30), value, 1LL << 30);
    return Fraction(int(bounded), 4 * divisions).reduced();
}

// Reads the element's text even when the divisions are unusable, so the reader still moves on. An
// invalid result becomes 0/1, meaning no shift.
Fraction readOffset(MxmlReader& e, int divisions, MxmlLogger* logger)
{
    const Fraction offset = divisionsToFraction(e.readElementText(), divisions, logger, &e);
    return offset.isValid() ? offset : Fraction(0, 1);
}

// Maps a staff number, counted from 1 within the part, to the first track of that staff: staff 1
// gives firstTrack, staff 2 gives firstTrack + VOICES. Text that is no number, a number out of
// range or an unknown part is logged and the track passed in is kept.
int readStaffTrack(MxmlReader& e, const Part* part, int firstTrack, int track, MxmlLogger* logger)
{
    bool ok = false;
    const QString text = e.readElementText();
    const int staff = text.toInt(&ok);
    if (ok && part && staff >= 1 && staff <= part->nstaves()) {
        return firstTrack + (staff - 1) * VOICES;
    }
    logger->logError(QString("invalid staff %1").arg(text), &e);
    return track;
}

int spannerMapTicks(const Fraction& f)
{
    return int(std::lround(f.numerator() * 4.0 * Canzo::division / f.denominator()));
}

void addElementAtTick(Element* el, int track, const QString& placement, Measure* measure, const Fraction& tick)
{
    // Everything other than "above", a missing placement included, goes below. The flag set next
    // marks the value as an explicit one that does not come from the style.
    el->setPlacement(isName(placement, QLatin1String("above")) ? Placement::ABOVE : Placement::BELOW);
    el->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    // Tempo elements go to track 0 whatever staff the direction names; other elements keep the
    // direction's track.
    el->setTrack(el->type() == ElementType::TEMPO ? 0 : track);
    measure->getSegment(SegmentType::ChordRest, tick)->add(el);
}

// Prepares the line and enters it in the spanner map with its start tick. The end of -1 means not
// known yet, until closeLineSpanner fills it in.
void openLineSpanner(SLine* sp, int track, const QString& placement, const Fraction& tick, MusicXmlSpannerMap& spanners)
{
    sp->setPlacement(isName(placement, QLatin1String("above")) ? Placement::ABOVE : Placement::BELOW);
    sp->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    sp->setTrack(track);
    spanners[sp] = { spannerMapTicks(tick), -1 };
}

// Writes the end tick into the entry made by openLineSpanner. For a line that has no entry yet
// just the second track is set, so opening has to come first.
void closeLineSpanner(SLine* sp, int track2, const Fraction& tick, MusicXmlSpannerMap& spanners)
{
    if (!sp) {
        return;
    }
    sp->setTrack2(track2);
    auto it = spanners.find(sp);
    if (it != spanners.end()) {
        it->second.second = spannerMapTicks(tick);
    }
}

// Collected state lives in the members. Of the collected content direction() clears just _elems at
// its end, so a second call on the same object would begin with the texts, dynamics and offset of
// the first.
MusicXMLParserDirection::MusicXMLParserDirection(MxmlReader& e, Score* score, MusicXMLParserPass1& pass1,
                                                 MusicXMLParserPass2& pass2, MxmlLogger* logger)
    : _e(e), _score(score), _pass1(pass1), _pass2(pass2), _logger(logger)
{
}

// Takes the reader to the end of the current element, which keeps the surrounding
// readNextStartElement loop on its own level.
void MusicXMLParserDirection::skipLogCurrElem()
{
    _e.skipCurrentElement();
}

void MusicXMLParserDirection::direction(const QString& partId, Measure* measure, const Fraction& tick, int divisions,
                                        MusicXmlSpannerMap& spanners)
{
    _divs = divisions;
    const QString placement = _e.attributes().value(QLatin1String("placement")).toString();
    const int firstTrack = _pass1.trackForPart(partId);
    int track = firstTrack;
    SpannerDescs starts;
    SpannerDescs stops;

    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("direction-type"))) {
            directionType(starts, stops);
        } else if (isName(_e.name(), QLatin1String("offset"))) {
            _offset = readOffset(_e, _divs, _logger);
        } else if (isName(_e.name(), QLatin1String("sound"))) {
            sound();
        } else if (isName(_e.name(), QLatin1String("staff"))) {
            track = readStaffTrack(_e, _pass1.getPart(partId), firstTrack, track, _logger);
        } else {
            skipLogCurrElem();
        }
    }

    // Has to follow the loop, since words, signs and sound attributes all count, and precede
    // textElement, since it clears words that it turned into a jump or marker.
    handleRepeats(measure, track);

    // The tempo of the sound element wins; the one worked out from the metronome mark is used when
    // sound gave none. Comparing after the loop makes their order in the file irrelevant.
    if (_tpoSound < 0.1 && _tpoMetro > 0.1) {
        _tpoSound = _tpoMetro;
    }

    // the offset moves the element, but never out of its measure
    Fraction at = tick + _offset;
    // A shift to before the measure is pinned to its start, while one that reaches the end or
    // beyond is dropped and the original tick used. In a measure from 4/4 to 8/4, a tick of 7/4
    // with offset 1/4 lands on 8/4 and therefore stays at 7/4.
    if (at < measure->tick()) {
        at = measure->tick();
    } else if (at >= measure->endTick()) {
        at = tick;
    }

    // textElement gets the unshifted tick, so the tempo map is keyed by the direction's own
    // position while the visible element is placed at the shifted one.
    if (Element* t = textElement(tick)) {
        if (isName(_enclosure, QLatin1String("circle"))) {
            static_cast<TextBase*>(t)->setFrameType(2);
        } else if (isName(_enclosure, QLatin1String("none"))) {
            static_cast<TextBase*>(t)->setFrameType(0);
        } else if (isName(_enclosure, QLatin1String("rectangle"))) {
            static_cast<TextBase*>(t)->setFrameType(1);
            static_cast<TextBase*>(t)->setFrameRound(0);
        }
        addElementAtTick(t, track, placement, measure, at);
    }

    for (const QString& name : _dynamicsList) {
        Dynamic* dyn = new Dynamic(_score);
        dyn->setDynamicType(name);
        if (!_dynaVelocity.isEmpty()) {
            // Scales the percentage of the sound element to a velocity: 100 becomes 90, and 150
            // gives 135, which is limited to 127.
            const int velocity = int(std::lround(_dynaVelocity.toDouble() * 0.9));
            dyn->setVelocity(qBound(0, velocity, 127));
        }
        addElementAtTick(dyn, track, placement, measure, at);
    }

    for (Element* el : _elems) {
        addElementAtTick(el, track, placement, measure, at);
    }
    // The segments hold these elements now, so the list is emptied to keep them from being added
    // again.
    _elems.clear();

    // Stops come before starts so that a direction can end one line and begin another with the
    // same number: the stop frees the slot that the start then takes.
    for (const MusicXmlSpannerDesc& desc : stops) {
        MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner(desc);
        if (spdesc.isStopped) {
            _logger->logError("spanner already stopped", &_e);
            // When no start was open, the handler made a new spanner for this stop. With another
            // stop already waiting, that new one is of no use and is deleted.
            delete desc.sp;
        } else if (spdesc.isStarted) {
            closeLineSpanner(spdesc.sp, track, tick, spanners);
            _pass2.clearSpanner(desc);
        } else {
            // A stop that comes before its start is parked in pass 2 with its tick and track. It
            // gets no map entry yet, because its start tick is unknown.
            _pass2.addSpanner(desc);
            spdesc.tick2 = tick;
            spdesc.track2 = track;
            spdesc.isStopped = true;
        }
    }
    for (const MusicXmlSpannerDesc& desc : starts) {
        MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner(desc);
        if (spdesc.isStarted) {
            _logger->logError("spanner already started", &_e);
            delete desc.sp;
        } else if (spdesc.isStopped) {
            _pass2.addSpanner(desc);
            // The start completes a waiting stop, whose spanner the handler has reused. Opening
            // creates the map entry and closing then fills in the remembered end, so the order
            // matters; the slot is cleared last because spdesc is still read before that.
            openLineSpanner(desc.sp, track, placement, tick, spanners);
            closeLineSpanner(spdesc.sp, spdesc.track2, spdesc.tick2, spanners);
            _pass2.clearSpanner(desc);
        } else {
            _pass2.addSpanner(desc);
            openLineSpanner(desc.sp, track, placement, tick, spanners);
            // spdesc is a reference obtained from pass 2, so the flag set here is what lets the
            // handler of a later stop pick up this same spanner.
            spdesc.isStarted = true;
        }
    }
}

// The tempo text, rehearsal mark or staff text of the direction, or null.
Element* MusicXMLParserDirection::textElement(const Fraction& tick)
{
    const bool hasText = !_wordsText.isEmpty() || !_rehearsalText.isEmpty() || !_metroText.isEmpty();
    // A sound tempo alone is enough to go on, as it still has to reach the tempo map.
    if (!hasText && _tpoSound <= 0) {
        return nullptr;
    }
    if (hasText && _tpoSound <= 0.1) {
        // A rehearsal mark is made when there are neither words nor a metronome text; otherwise
        // these two are joined into one staff text, words first.
        if (_wordsText.isEmpty() && _metroText.isEmpty()) {
            RehearsalMark* r = new RehearsalMark(_score);
            r->setXmlText(_rehearsalText.contains("<b>") ? _rehearsalText : "<b></b>" + _rehearsalText);
            return r;
        }
        StaffText* t = new StaffText(_score, Tid::STAFF);
        t->setXmlText(_wordsText + _metroText);
        return t;
    }
    TempoMap* tm = _score->tempomap();
    // One tempo per tick: the first one entered wins, and a later one at the same tick is logged
    // and creates no element.
    if (tm->find(tick.ticks()) != tm->end()) {
        _logger->logError(QString("duplicate tempo at tick %1").arg(tick.ticks()), &_e);
        return nullptr;
    }
    TempoText* tt = new TempoText(_score);
    if (hasText) {
        tt->setXmlText(_wordsText + _metroText);
    } else {
        // A tempo that came without any text gets a generated one such as quarter = 92.5, with up
        // to six significant digits, and is hidden because the source shows nothing there.
        tt->setXmlText(QString("%1 = %2").arg(TempoText::duration2tempoTextString(TDuration(TDuration::DurationType::V_QUARTER)))
                           .arg(_tpoSound, 0, 'g', 6));
        tt->setVisible(false);
    }
    // Tempos are collected as quarters per minute and stored as quarters per second: 90 becomes
    // 1.5. The element and the tempo map must receive the same value.
    tt->setTempo(_tpoSound / 60.0);
    tt->setFollowText(true);
    _score->setTempo(tick, _tpoSound / 60.0);
    return tt;
}

void MusicXMLParserDirection::directionType(SpannerDescs& starts, SpannerDescs& stops)
{
    while (_e.readNextStartElement()) {
        const QString numberText = _e.attributes().value(QLatin1String("number")).toString();
        // Numbers are counted from 1 in the file and from 0 here. A missing number and number 1
        // both give 0, so a start without a number pairs with a stop numbered 1.
        int number = 0;
        if (!numberText.isEmpty()) {
            number = numberText.toInt();
            if (number < 1) {
                _logger->logError(QString("invalid number %1").arg(number), &_e);
            } else {
                --number;
            }
        }
        const QString type = _e.attributes().value(QLatin1String("type")).toString();
        _hasDefaultY |= !_e.attributes().value(QLatin1String("default-y")).isEmpty();
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("metronome"))) {
            _metroText = metronome(_tpoMetro);
        } else if (isName(tag, QLatin1String("words"))) {
            _enclosure = _e.attributes().value(QLatin1String("enclosure")).toString();
            // Texts are appended, so several words elements in one direction end up as one text,
            // while the enclosure of the last one applies.
            _wordsText += readFormattedText(_e);
        } else if (isName(tag, QLatin1String("rehearsal"))) {
            _enclosure = _e.attributes().value(QLatin1String("enclosure")).toString();
            if (_enclosure.isEmpty()) {
                // A rehearsal mark without an enclosure gets "square", which matches none of the
                // frame cases in direction(), so the frame the mark was created with stays.
                _enclosure = "square";
            }
            _rehearsalText += readFormattedText(_e);
        } else if (isName(tag, QLatin1String("pedal"))) {
            pedal(type, number, starts, stops);
        } else if (isName(tag, QLatin1String("octave-shift"))) {
            octaveShift(type, number, starts, stops);
        } else if (isName(tag, QLatin1String("dynamics"))) {
            dynamics();
        } else if (isName(tag, QLatin1String("bracket"))) {
            bracket(type, number, starts, stops);
        } else if (isName(tag, QLatin1String("dashes"))) {
            dashes(type, number, starts, stops);
        } else if (isName(tag, QLatin1String("wedge"))) {
            wedge(type, number, starts, stops);
        } else if (isName(tag, QLatin1String("coda"))) {
            _coda = true;
            skipLogCurrElem();
        } else if (isName(tag, QLatin1String("segno"))) {
            _segno = true;
            skipLogCurrElem();
        } else {
            skipLogCurrElem();
        }
    }
}

// Returns the text to show and stores the tempo in quarters per minute through the parameter. The
// tempo remains 0 when the mark equates two note values or has no plain number, so such a mark is
// just text.
QString MusicXMLParserDirection::metronome(double& tempo)
{
    tempo = 0;
    const bool parentheses = _e.attributes().value(QLatin1String("parentheses")) == QLatin1String("yes");
    QString perMinute;
    TDuration dur1;
    TDuration dur2;
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("beat-unit"))) {
            const QString text = _e.readElementText();
            if (!dur1.isValid()) {
                dur1.setType(text);
            } else if (!dur2.isValid()) {
                dur2.setType(text);
            }
        } else if (isName(tag, QLatin1String("beat-unit-dot"))) {
            // A dot belongs to the beat unit read last: to the first until a second one is valid,
            // then to the second.
            if (dur1.isValid() && !dur2.isValid()) {
                dur1.setDots(dur1.dots() + 1);
            } else if (dur2.isValid()) {
                dur2.setDots(dur2.dots() + 1);
            }
            _e.skipCurrentElement();
        } else if (isName(tag, QLatin1String("per-minute"))) {
            perMinute = _e.readElementText();
        } else {
            skipLogCurrElem();
        }
    }
    QString text = parentheses ? "(" : "";
    if (dur1.isValid()) {
        text += TempoText::duration2tempoTextString(dur1);
    }
    if (dur2.isValid()) {
        text += " = " + TempoText::duration2tempoTextString(dur2);
    } else if (!perMinute.isEmpty()) {
        text += " = " + perMinute;
    }
    if (dur1.isValid() && !dur2.isValid()) {
        bool ok = false;
        const double p = perMinute.toDouble(&ok);
        // The text keeps whatever was written, but a per-minute value such as "ca. 120" does not
        // parse and sets no tempo.
        if (ok) {
            // Converts beats to quarters: a dotted quarter at 60 is 60 * 4 * 3 / 8 = 90 quarters
            // per minute.
            tempo = p * 4.0 * dur1.fraction().numerator() / dur1.fraction().denominator();
        }
    }
    if (parentheses) {
        text += ")";
    }
    return text;
}

// Keeps the attributes for later, since the jumps and tempo they describe are weighed against
// words and metronome marks once the whole direction has been read.
void MusicXMLParserDirection::sound()
{
    const QXmlStreamAttributes a = _e.attributes();
    _sndCoda = a.value(QLatin1String("coda")).toString();
    _sndDacapo = a.value(QLatin1String("dacapo")).toString();
    _sndDalsegno = a.value(QLatin1String("dalsegno")).toString();
    _sndFine = a.value(QLatin1String("fine")).toString();
    _sndSegno = a.value(QLatin1String("segno")).toString();
    _dynaVelocity = a.value(QLatin1String("dynamics")).toString();
    bool ok = false;
    _tpoSound = a.value(QLatin1String("tempo")).toDouble(&ok);
    if (!ok || !std::isfinite(_tpoSound)) {
        _tpoSound = 0;
    }
    _e.skipCurrentElement();
}

void MusicXMLParserDirection::dynamics()
{
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("other-dynamics"))) {
            _dynamicsList.append(_e.readElementText());
        } else {
            // The name of the element is itself the dynamic: an mf element adds "mf". Just
            // other-dynamics carries it as text.
            _dynamicsList.append(_e.name().toString());
            _e.skipCurrentElement();
        }
    }
}

// Finds at most one jump or marker for the direction. A segno or coda sign comes first, then the
// wording, and the sound attributes last, when neither of these decided. The result goes to the
// measure itself, so the direction's offset does not affect it.
void MusicXMLParserDirection::handleRepeats(Measure* measure, int track)
{
    QString repeat = _segno ? "segno" : _coda ? "coda" : "";
    if (repeat.isEmpty()) {
        const QString plain = CanzoTextToMXML::toPlainText(_wordsText).toLower();
        struct Row {
            QRegularExpression re;
            const char* kind;
        };
        // compiled once: a direction of every measure asks
        static const std::vector<Row> table = [] {
            const struct {
                const char* pattern;
                const char* kind;
            } patterns[] = {
                { "d\\.? *c\\.?|da *capo", "daCapo" },
                { "d\\.? *c\\.? *al *fine|da *capo *al *fine", "daCapoAlFine" },
                { "d\\.? *c\\.? *al *coda|da *capo *al *coda", "daCapoAlCoda" },
                { "d\\.? *s\\.?|d[ae]l *segno", "dalSegno" },
                { "d\\.? *s\\.? *al *fine|d[ae]l *segno *al *fine", "dalSegnoAlFine" },
                { "d\\.? *s\\.? *al *coda|d[ae]l *segno *al *coda", "dalSegnoAlCoda" },
                { "fine", "fine" },
                { "to *coda", "toCoda" },
            };
            std::vector<Row> rows;
            for (const auto& p : patterns) {
                // The anchored pattern has to cover the whole text. "D.C. al Fine", lowercased,
                // therefore matches daCapoAlFine but not the shorter daCapo, and a sentence that
                // merely contains "fine" matches nothing.
                rows.push_back({ QRegularExpression(QRegularExpression::anchoredPattern(p.pattern)), p.kind });
            }
            return rows;
        }();
        for (const Row& row : table) {
            if (row.re.match(plain).hasMatch()) {
                repeat = row.kind;
            }
        }
    }
    if (repeat.isEmpty()) {
        if (!_sndCoda.isEmpty()) {
            repeat = "coda";
        } else if (!_sndDacapo.isEmpty()) {
            repeat = "daCapo";
        } else if (!_sndDalsegno.isEmpty()) {
            repeat = "dalSegno";
        } else if (!_sndFine.isEmpty()) {
            repeat = "fine";
        } else if (!_sndSegno.isEmpty()) {
            repeat = "segno";
        }
    }
    if (repeat.isEmpty()) {
        return;
    }
    // The jump or marker replaces the words; left in place, they would come back as a staff text
    // from textElement.
    _wordsText.clear();
    static const QMap<QString, Jump::Type> jumps {
        { "daCapo", Jump::Type::DC }, { "daCapoAlFine", Jump::Type::DC_AL_FINE },
        { "daCapoAlCoda", Jump::Type::DC_AL_CODA }, { "dalSegnoAlCoda", Jump::Type::DS_AL_CODA },
        { "dalSegnoAlFine", Jump::Type::DS_AL_FINE }, { "dalSegno", Jump::Type::DS },
    };
    static const QMap<QString, Marker::Type> markers {
        { "segno", Marker::Type::SEGNO }, { "coda", Marker::Type::CODA },
        { "fine", Marker::Type::FINE }, { "toCoda", Marker::Type::TOCODA },
    };
    Element* el = nullptr;
    // Each kind assigned above is a key in one of the two maps. A new kind needs an entry too,
    // because value() returns a default type for an unknown key instead of failing.
    if (jumps.contains(repeat)) {
        Jump* j = new Jump(_score);
        j->setJumpType(jumps.value(repeat));
        el = j;
    } else {
        Marker* m = new Marker(_score);
        m->setMarkerType(markers.value(repeat));
        el = m;
    }
    el->setTrack(track);
    measure->add(el);
}

// Start and stop may arrive in either order, so each first looks for its counterpart in pass 2 and
// works on that hairpin, creating one when there is none. Settings from both ends thus gather on
// one object; types other than these three add nothing.
void MusicXMLParserDirection::wedge(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops)
{
    const bool niente = _e.attributes().value(QLatin1String("niente")) == QLatin1String("yes");
    MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner({ ElementType::HAIRPIN, number });
    if (isName(type, QLatin1String("crescendo")) || isName(type, QLatin1String("diminuendo"))) {
        Hairpin* h = spdesc.isStopped ? static_cast<Hairpin*>(spdesc.sp) : new Hairpin(_score);
        h->setHairpinType(isName(type, QLatin1String("crescendo"))
            ? HairpinType::CRESC_HAIRPIN : HairpinType::DECRESC_HAIRPIN);
        if (niente) {
            h->setHairpinCircledTip(true);
        }
        starts.emplace_back(h, ElementType::HAIRPIN, number);
    } else if (isName(type, QLatin1String("stop"))) {
        Hairpin* h = spdesc.isStarted ? static_cast<Hairpin*>(spdesc.sp) : new Hairpin(_score);
        if (niente) {
            h->setHairpinCircledTip(true);
        }
        stops.emplace_back(h, ElementType::HAIRPIN, number);
    }
    _e.skipCurrentElement();
}

// Dashes use the same TEXT_LINE slots as brackets, so the two share one set of numbers.
void MusicXMLParserDirection::dashes(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops)
{
    MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner({ ElementType::TEXT_LINE, number });
    if (isName(type, QLatin1String("start"))) {
        TextLine* b = spdesc.isStopped ? static_cast<TextLine*>(spdesc.sp) : new TextLine(_score);
        if (!_wordsText.isEmpty()) {
            b->setBeginText(CanzoTextToMXML::toPlainText(_wordsText));
            // The words now belong to the line as its begin text. Clearing them keeps them from
            // appearing again as a staff text; words that come later in the direction are not
            // affected.
            _wordsText.clear();
        }
        b->setBeginHookType(HookType::NONE);
        b->setEndHookType(HookType::NONE);
        b->setLineStyle(Qt::DashLine);
        starts.emplace_back(b, ElementType::TEXT_LINE, number);
    } else if (isName(type, QLatin1String("stop"))) {
        TextLine* b = spdesc.isStarted ? static_cast<TextLine*>(spdesc.sp) : new TextLine(_score);
        stops.emplace_back(b, ElementType::TEXT_LINE, number);
    }
    _e.skipCurrentElement();
}

void MusicXMLParserDirection::bracket(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops)
{
    const QString lineEnd = _e.attributes().value(QLatin1String("line-end")).toString();
    const QString lineType = _e.attributes().value(QLatin1String("line-type")).toString();
    MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner({ ElementType::TEXT_LINE, number });
    if (isName(type, QLatin1String("start"))) {
        TextLine* b = spdesc.isStopped ? static_cast<TextLine*>(spdesc.sp) : new TextLine(_score);
        // Any line end but "none", a missing one included, gets a right-angled hook. The height is
        // negated below for "up" to turn the hook the other way.
        b->setBeginHookType(lineEnd != QLatin1String("none") ? HookType::HOOK_90 : HookType::NONE);
        if (isName(lineEnd, QLatin1String("up"))) {
            b->setBeginHookHeight(-b->beginHookHeight());
        }
        if (!_wordsText.isEmpty()) {
            b->setBeginText(CanzoTextToMXML::toPlainText(_wordsText));
            _wordsText.clear();
        }
        if (isName(lineType, QLatin1String("solid"))) {
            b->setLineStyle(Qt::SolidLine);
        } else if (isName(lineType, QLatin1String("dashed"))) {
            b->setLineStyle(Qt::DashLine);
        } else if (isName(lineType, QLatin1String("dotted"))) {
            b->setLineStyle(Qt::DotLine);
        } else {
            // An unknown line type is logged, but the line is still started, in the style it
            // already had.
            _logger->logError(QString("unsupported line-type: %1").arg(lineType), &_e);
        }
        starts.emplace_back(b, ElementType::TEXT_LINE, number);
    } else if (isName(type, QLatin1String("stop"))) {
        TextLine* b = spdesc.isStarted ? static_cast<TextLine*>(spdesc.sp) : new TextLine(_score);
        // The stop sets just the end hook. If it came before its start, the start reuses this line
        // and does not touch the end hook, so the setting survives.
        b->setEndHookType(lineEnd != QLatin1String("none") ? HookType::HOOK_90 : HookType::NONE);
        if (isName(lineEnd, QLatin1String("up"))) {
            b->setEndHookHeight(-b->endHookHeight());
        }
        stops.emplace_back(b, ElementType::TEXT_LINE, number);
    }
    _e.skipCurrentElement();
}

void MusicXMLParserDirection::octaveShift(const QString& type, int number, SpannerDescs& starts, SpannerDescs& stops)
{
    MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner({ ElementType::OTTAVA, number });
    if (isName(type, QLatin1String("up")) || isName(type, QLatin1String("down"))) {
        const QString sizeText = _e.attributes().value(QLatin1String("size")).toString();
        const int size = sizeText.toInt();
        // Text that is no number gives 0 and is rejected here as well. No spanner is created or
        // recorded for a bad size.
        if (size != 8 && size != 15) {
            _logger->logError(QString("unknown octave-shift size %1").arg(sizeText), &_e);
        } else {
            Ottava* o = spdesc.isStopped ? static_cast<Ottava*>(spdesc.sp) : new Ottava(_score);
            // The type says which way the written notes are moved, so "down" means they sound
            // higher than written and need the 8va or 15ma line, while "up" needs 8vb or 15mb.
            if (isName(type, QLatin1String("down"))) {
                o->setOttavaType(size == 8 ? OttavaType::OTTAVA_8VA : OttavaType::OTTAVA_15MA);
            } else {
                o->setOttavaType(size == 8 ? OttavaType::OTTAVA_8VB : OttavaType::OTTAVA_15MB);
            }
            starts.emplace_back(o, ElementType::OTTAVA, number);
        }
    } else if (isName(type, QLatin1String("stop"))) {
        Ottava* o = spdesc.isStarted ? static_cast<Ottava*>(spdesc.sp) : new Ottava(_score);
        stops.emplace_back(o, ElementType::OTTAVA, number);
    }
    _e.skipCurrentElement();
}

// A pedal is drawn either as separate signs or as a line. Signs are plain symbols that wait in
// _elems until direction() knows the final tick; a line is a spanner matched through pass 2. The
// number is ignored and slot 0 used, so one pedal line can be open at a time.
void MusicXMLParserDirection::pedal(const QString& type, int, SpannerDescs& starts, SpannerDescs& stops)
{
    const QString line = _e.attributes().value(QLatin1String("line")).toString();
    QString sign = _e.attributes().value(QLatin1String("sign")).toString();
    if (sign.isEmpty()) {
        // Without a sign attribute, a pedal line starts with a hook and no sign; an explicit "yes"
        // gives it the pedal sign as begin text instead.
        sign = line != QLatin1String("yes") ? "yes" : "no";
    }
    if (line != QLatin1String("yes")) {
        if (isName(type, QLatin1String("start")) || isName(type, QLatin1String("stop"))) {
            Symbol* s = new Symbol(_score);
            s->setSym(isName(type, QLatin1String("start")) ? SymId::keyboardPedalPed : SymId::keyboardPedalUp);
            _elems.push_back(s);
        } else {
            _logger->logError(QString("unknown pedal type %1").arg(type), &_e);
        }
    } else {
        MusicXmlExtendedSpannerDesc& spdesc = _pass2.getSpanner({ ElementType::PEDAL, 0 });
        if (isName(type, QLatin1String("start"))) {
            Pedal* p = spdesc.isStopped ? static_cast<Pedal*>(spdesc.sp) : new Pedal(_score);
            if (isName(sign, QLatin1String("yes"))) {
                p->setBeginText("<sym>keyboardPedalPed</sym>");
            } else {
                p->setBeginText(QString());
                p->setBeginHookType(HookType::HOOK_90);
            }
            p->setEndHookType(HookType::HOOK_90);
            starts.emplace_back(p, ElementType::PEDAL, 0);
        } else if (isName(type, QLatin1String("stop"))) {
            Pedal* p = spdesc.isStarted ? static_cast<Pedal*>(spdesc.sp) : new Pedal(_score);
            stops.emplace_back(p, ElementType::PEDAL, 0);
        }
    }
    _e.skipCurrentElement();
}

}  // namespace Cv

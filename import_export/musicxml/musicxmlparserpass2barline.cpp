// Pass 2 of the MusicXML reader: bar lines, repeats and endings.

#include "musicxmlparserpass2.h"

#include <vector>

#include "marks/barline.h"
#include "file/importlimits.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "mxmllogger.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/volta.h"

namespace Cv {

// Turns one bar line element into score data: the children are read first, then style and repeat
// choose between measure flags, an end bar line or new BarLine elements on each staff of the part,
// and last the ending opens or closes a volta. The volta in progress is kept in _openVolta between
// calls, so bar lines must arrive in score order for a stop to meet its start. A volta is added to
// the score as soon as it starts; _openVolta just points to it until its end is known.
void MusicXMLParserPass2::barline(const QString& partId, Measure* measure, const Fraction& tick)
{
    QString barStyle;
    QString endingNumber;
    QString endingType;
    QString endingText;
    QString repeat;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("bar-style"))) {
            barStyle = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("ending"))) {
            endingNumber = _e.attributes().value(QLatin1String("number")).toString();
            endingType = _e.attributes().value(QLatin1String("type")).toString();
            endingText = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("repeat"))) {
            repeat = _e.attributes().value(QLatin1String("direction")).toString();
            QString times = _e.attributes().value(QLatin1String("times")).toString();
            // A repeat without a times attribute is played twice, so "2" stands in for the missing
            // text and passes through the same parsing and bounds as a written value.
            if (times.isEmpty()) {
                times = "2";
            }
            const qint64 count = ImportLimits::askedCount(times, 2);
            // The bounds are applied while the count is still 64 bits wide. Narrowing to int first
            // could wrap a huge count into the valid range and hide it from the comparison below.
            const int bounded = int(qBound(qint64(Measure::minRepeatCount), count, qint64(Measure::maxRepeatCount)));
            if (bounded != count) {
                _logger->warn(QString("invalid repeat times '%1'").arg(times.left(40)), &_e,
                              QString("clamped to %1").arg(bounded));
            }
            measure->setRepeatCount(bounded);
            // Reading attributes does not consume the element, unlike readElementText above, so it
            // has to be skipped to its end before the loop asks for the next sibling.
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }

    // a bar line of the part stands on each of its staves
    const int track = _pass1.trackForPart(partId);
    const Part* part = _pass1.getPart(partId);
    // An unknown part is treated as having one staff. Staff i of the part begins at track + i *
    // VOICES, which the loops below rely on.
    const int staves = part ? part->nstaves() : 1;
    bool add = false;
    bool visible = true;
    BarLineType type = BarLineType::NORMAL;
    int spanFrom = 0;
    int spanTo = 0;
    bool span = false;
    // A repeat is stored as a flag on the measure and leaves add false, so no separate BarLine
    // element is made for it here.
    if (isName(barStyle, QLatin1String("light-heavy")) && isName(repeat, QLatin1String("backward"))) {
        measure->setRepeatEnd(true);
    } else if (isName(barStyle, QLatin1String("heavy-light")) && isName(repeat, QLatin1String("forward"))) {
        measure->setRepeatStart(true);
    } else if (isName(barStyle, QLatin1String("light-heavy")) && repeat.isEmpty()) {
        for (int i = 0; i < staves; ++i) {
            setEndBarLine(measure, track + i * VOICES, BarLineType::END);
        }
    } else if (barStyle.isEmpty()) {
        if (isName(repeat, QLatin1String("backward"))) {
            measure->setRepeatEnd(true);
        } else if (isName(repeat, QLatin1String("forward"))) {
            measure->setRepeatStart(true);
        }
    } else {
        // styles without a measure flag of their own become bar lines
        static const QMap<QString, BarLineType> styles {
            { "regular", BarLineType::NORMAL }, { "dashed", BarLineType::DASHED }, { "dotted", BarLineType::DOTTED },
            { "light-light", BarLineType::DOUBLE }, { "heavy-light", BarLineType::REVERSE_END },
            { "heavy-heavy", BarLineType::DOUBLE_HEAVY }, { "heavy", BarLineType::HEAVY }, { "none", BarLineType::NORMAL },
            { "tick", BarLineType::NORMAL }, { "short", BarLineType::NORMAL },
        };
        // A style that is not in the table leaves add false and creates nothing.
        if (styles.contains(barStyle)) {
            add = true;
            type = styles.value(barStyle);
            // Style "none" still makes a bar line, of NORMAL type but invisible, so the position
            // stays occupied.
            visible = barStyle != QLatin1String("none");
            if (isName(barStyle, QLatin1String("tick"))) {
                span = true;
                spanFrom = -1;
                spanTo = -7;
            } else if (isName(barStyle, QLatin1String("short"))) {
                span = true;
                spanFrom = 2;
                spanTo = -2;
            }
        }
    }
    for (int i = 0; add && i < staves; ++i) {
        const int staffTrack = track + i * VOICES;
        const Staff* staff = _score->staff(staffTrack / VOICES);
        BarLine* bl = new BarLine(measure->score());
        bl->setTrack(staffTrack);
        bl->setBarLineType(type);
        bl->setVisible(visible);
        if (span) {
            // ticks and short bar lines stay on their staff
            bl->setSpanStaff(0);
            bl->setSpanFrom(spanFrom);
            bl->setSpanTo(spanTo);
        } else {
            setBarLineSpanOfStaff(bl, staff);
        }
        // The tick decides the segment type: the measure's end gives EndBarLine, its start
        // BeginBarLine, and a tick in between BarLine.
        const SegmentType st = tick == measure->endTick() ? SegmentType::EndBarLine
                               : tick == measure->tick()  ? SegmentType::BeginBarLine
                                                          : SegmentType::BarLine;
        Segment* seg = measure->getSegment(st, tick);
        if (seg->element(staffTrack)) {
            // one bar line per segment and track: the later one wins
            Element* old = seg->element(staffTrack);
            // The old bar line is taken out of the segment before it is deleted, so the segment is
            // not left with a dangling pointer.
            seg->remove(old);
            delete old;
        }
        bl->layout();
        seg->add(bl);
    }
    // Runs for each bar line; doEnding returns silently when there was no ending element, because
    // number and type are then both empty.
    doEnding(partId, measure, endingNumber, endingType, endingText);
}

// Copies the staff's own span settings to the bar line. Without a staff the span becomes 0 and the
// from and to values stay as they were.
void setBarLineSpanOfStaff(BarLine* bl, const Staff* staff)
{
    bl->setSpanStaff(staff ? staff->barLineSpan() : 0);
    if (staff) {
        bl->setSpanFrom(staff->barLineFrom());
        bl->setSpanTo(staff->barLineTo());
    }
}

void setEndBarLine(Measure* measure, int track, BarLineType type)
{
    Segment* seg = measure->findSegmentR(SegmentType::EndBarLine, measure->ticks());
    // Must be worked out before setEndBarLineType, which may create the bar line. Just a bar line
    // that was absent before takes over the staff's span; one that already existed keeps its own.
    const bool made = !seg || !seg->element(track);
    measure->setEndBarLineType(type, track, true, QColor());
    if (made) {
        // Looked up again because the segment may not have existed at the first search.
        seg = measure->findSegmentR(SegmentType::EndBarLine, measure->ticks());
        if (Element* e = seg ? seg->element(track) : nullptr) {
            setBarLineSpanOfStaff(static_cast<BarLine*>(e), measure->score()->staff(track / VOICES));
        }
    }
}

// Ends the volta in progress at the given tick as an open one. _openVolta must not be null, as it
// is used unchecked; the volta stays in the score and just the pointer is dropped.
void MusicXMLParserPass2::endOpenVoltaUnstopped(const Fraction& end)
{
    _logger->logError(QString("ending '%1' not stopped, ended open at tick %2").arg(_openVolta->beginText()).arg(end.ticks()),
                      &_e);
    _openVolta->setTick2(end);
    _openVolta->setVoltaType(Volta::Type::OPEN);
    _openVolta = nullptr;
}

// Validates the ending before touching any volta, so a rejected one leaves _openVolta as it was. A
// start in one measure and a stop in the next give a volta from the first measure's start to the
// second one's end.
void MusicXMLParserPass2::doEnding(const QString& partId, Measure* measure, const QString& number,
                                   const QString& type, const QString& text)
{
    if (number.isEmpty() && type.isEmpty()) {
        return;
    }
    if (number.isEmpty()) {
        _logger->logError("empty ending number", &_e);
        return;
    }
    if (type.isEmpty()) {
        _logger->logError("empty ending type", &_e);
        return;
    }
    std::vector<int> endings;
    for (const QString& piece : number.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // toInt gives 0 for text that is no number, so one bad piece rejects the whole list: "1,
        // 2" becomes 1 and 2, while "1,x" is logged and ignored.
        const int n = piece.trimmed().toInt();
        if (n < 1) {
            _logger->logError(QString("unsupported ending number '%1'").arg(number), &_e);
            return;
        }
        endings.push_back(n);
    }
    if (isName(type, QLatin1String("start"))) {
        if (_openVolta) {
            // One volta can be open at a time. An unfinished one ends where this measure begins,
            // so the two do not overlap.
            endOpenVoltaUnstopped(measure->tick());
        }
        Volta* volta = new Volta(_score);
        volta->setTrack(_pass1.trackForPart(partId));
        volta->setText(text.isEmpty() ? number : text);
        volta->setEndings(endings);
        volta->setTick(measure->tick());
        // ended at the stop; until then, at the end of this measure
        volta->setTick2(measure->endTick());
        _score->addElement(volta);
        _openVolta = volta;
    } else if (isName(type, QLatin1String("stop")) || isName(type, QLatin1String("discontinue"))) {
        if (!_openVolta) {
            _logger->logError(QString("ending %1 without start").arg(type), &_e);
            return;
        }
        // A stop closes the volta at its right end, a discontinue leaves it open; both end it with
        // this measure.
        _openVolta->setVoltaType(isName(type, QLatin1String("stop")) ? Volta::Type::CLOSED : Volta::Type::OPEN);
        _openVolta->setTick2(measure->endTick());
        _openVolta = nullptr;
    } else {
        _logger->logError(QString("unsupported ending type '%1'").arg(type), &_e);
    }
}

}  // namespace Cv

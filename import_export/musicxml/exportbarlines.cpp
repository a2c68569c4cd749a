// MusicXML bar lines, repeats and endings.

#include "exportbarlines.h"

#include "marks/barline.h"
#include "exportmusicxml.h"
#include "exportnotations.h"
#include "exportsupport.h"
#include "marks/fermata.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "maps/spannermap.h"
#include "spanners/volta.h"

namespace Cv {

namespace {

// The MusicXML bar style of a bar-line type; empty for a start repeat.
QString barlineStyleName(BarLineType type)
{
    switch (type) {
    case BarLineType::NORMAL:
        return "regular";
    case BarLineType::DOUBLE:
        return "light-light";
    case BarLineType::END_REPEAT:
    case BarLineType::END:
    case BarLineType::END_START_REPEAT:
        // The three types share one look; what sets the repeats apart is the repeat element that
        // barlineRight adds.
        return "light-heavy";
    case BarLineType::REVERSE_END:
        return "heavy-light";
    case BarLineType::DASHED:
        return "dashed";
    case BarLineType::DOTTED:
        return "dotted";
    case BarLineType::HEAVY:
        return "heavy";
    case BarLineType::DOUBLE_HEAVY:
        return "heavy-heavy";
    case BarLineType::START_REPEAT:
        // Left empty, this makes barlineMiddle write nothing for a visible start repeat;
        // barlineLeft takes its heavy-light from the measure's repeat flag instead.
        break;
    }
    return QString();
}

// "tick" or "short" for the span of a normal end bar line, else empty.
QString barlineSpecialStyle(const BarLine* bl)
{
    // Null is accepted here, so barlineRight can pass on the end bar line unchecked.
    if (!bl || bl->spanStaff()) {
        return QString();
    }
    const int from = bl->spanFrom();
    const int to = bl->spanTo();
    if ((from == -1 && to == -7) || (from == -2 && to == -6)) {
        return "tick";
    }
    if ((from == 2 && to == -2) || (from == 1 && to == 1)) {
        return "short";
    }
    return QString();
}

// The bar style of a bar line inside or at the start of a measure.
QString barlineStyleText(const BarLine* bl)
{
    const BarLineType type = bl->barLineType();
    QString special;
    if (type == BarLineType::NORMAL && !bl->spanStaff() && bl->spanTo() < 0) {
        special = bl->spanFrom() < 0 ? "tick" : "short";
    }
    // Being hidden wins over everything, then a tick or short span, then the name of the type.
    return !bl->visible() ? QString("none") : !special.isEmpty() ? special : barlineStyleName(type);
}

// Searches backwards from the end of the measure. Null when it has no end bar line segment, which
// barlineFermatas accepts and answers with an empty list.
const Segment* barlineEndSegment(const Measure* m)
{
    for (const Segment* s = m->last(); s; s = s->prev()) {
        if (s->segmentType() == SegmentType::EndBarLine) {
            return s;
        }
    }
    return nullptr;
}

// The fermatas of the segment on the tracks strack to etrack (exclusive).
std::vector<const Fermata*> barlineFermatas(const Segment* seg, int strack, int etrack)
{
    std::vector<const Fermata*> fermatas;
    if (seg) {
        for (const Element* e : seg->annotations()) {
            if (e->type() == ElementType::FERMATA && e->track() >= strack && e->track() < etrack) {
                fermatas.push_back(static_cast<const Fermata*>(e));
            }
        }
    }
    return fermatas;
}

}  // namespace

// With left, finds a volta that starts exactly where the measure starts, otherwise one that ends
// exactly where it ends. For a measure from tick 1920 to 3840, a volta from 1920 to 5760 is found
// on the left but not on the right. Null when none fits; the first match counts.
const Volta* findVoltaAt(const Measure* m, bool left)
{
    const int stick = m->tick().ticks();
    const int etick = m->endTick().ticks();
    for (const auto& interval : m->score()->spannerMap().findOverlapping(stick, etick)) {
        const Spanner* sp = interval.value;
        if (sp->type() != ElementType::VOLTA) {
            continue;
        }
        if ((left && sp->tick().ticks() == stick) || (!left && sp->tick2().ticks() == etick)) {
            return static_cast<const Volta*>(sp);
        }
    }
    return nullptr;
}

void writeEnding(XmlWriter& xml, const Volta* volta, bool left)
{
    QStringList numbers;
    for (int n : volta->endings()) {
        numbers << QString::number(n);
    }
    // Only a closed volta ends with "stop"; the other types end with "discontinue".
    const QString type = left ? "start" : (volta->voltaType() == Volta::Type::CLOSED ? "stop" : "discontinue");
    const QString tag = QString("ending number=\"%1\" type=\"%2\"").arg(numbers.join(", "), type)
                        + positioningAttributes(volta, left);
    // the text is shown at the start; an empty element falls back to the number
    if (left && !volta->text().isEmpty()) {
        xml.tag(tag, volta->text());
    } else {
        xml.tagE(tag);
    }
}

void ExportMusicXml::barlineLeft(const Measure* m, int strack)
{
    const bool repeatStart = m->repeatStart();
    const Volta* volta = findVoltaAt(m, true);
    // a start bar line of the file's own, not one the layout made
    const Segment* begin = m->findSegment(SegmentType::BeginBarLine, m->tick());
    const Element* e = begin ? begin->element(strack) : nullptr;
    const QString style = e && !e->generated() && e->type() == ElementType::BAR_LINE
                          ? barlineStyleText(static_cast<const BarLine*>(e)) : QString();
    // This test comes before doAttr, so a measure with nothing to show leaves an open attributes
    // element alone.
    if (!repeatStart && !volta && style.isEmpty()) {
        return;
    }
    // A barline is a sibling of attributes in MusicXML, so an open attributes element has to be
    // closed first or the barline would land inside it.
    _attr.doAttr(_xml, false);
    _xml.stag("barline location=\"left\"");
    // A start repeat overrides the style of the measure's own start bar line. Style, ending and
    // repeat then follow in the order MusicXML fixes for the children of barline.
    if (repeatStart) {
        _xml.tag("bar-style", "heavy-light");
    } else if (!style.isEmpty()) {
        _xml.tag("bar-style", style);
    }
    if (volta) {
        writeEnding(_xml, volta, true);
    }
    if (repeatStart) {
        _xml.tagE("repeat direction=\"forward\"");
    }
    _xml.etag();
}

void ExportMusicXml::barlineRight(const Measure* m, int strack, int etrack)
{
    // the last measure of a multi-measure rest's range shows the rest's bar line
    const Measure* mmRest = m->mmRest1();
    const bool endsMMRest = mmRest && mmRest->mmRestCount() > 0 && mmRest->mmRestLast() == m;
    const BarLineType type = endsMMRest ? mmRest->endBarLineType() : m->endBarLineType();
    const bool visible = m->endBarLineVisible();
    // A hidden bar line always needs a style, since "none" is what hides it. A visible start
    // repeat does not, as barlineStyleName has no text for it.
    const bool needBarStyle = !visible || (type != BarLineType::NORMAL && type != BarLineType::START_REPEAT);
    const Volta* volta = findVoltaAt(m, false);
    const QString special = type == BarLineType::NORMAL ? barlineSpecialStyle(m->endBarLine()) : QString();
    // Limited to the part's own tracks, so fermatas of other parts on the same bar line are left
    // out.
    const std::vector<const Fermata*> fermatas = barlineFermatas(barlineEndSegment(m), strack, etrack);

    if (fermatas.empty() && !needBarStyle && !volta && special.isEmpty()) {
        return;
    }
    _attr.doAttr(_xml, false);
    _xml.stag("barline location=\"right\"");
    if (needBarStyle) {
        _xml.tag("bar-style", visible ? barlineStyleName(type) : QString("none"));
    } else if (!special.isEmpty()) {
        _xml.tag("bar-style", special);
    }
    // Fermatas stand between the bar style and the ending, as the MusicXML sequence requires.
    for (const Fermata* f : fermatas) {
        writeFermata(f, _xml);
    }
    if (volta) {
        writeEnding(_xml, volta, false);
    }
    // This depends on the type alone, so a hidden bar line still carries its repeat.
    if (type == BarLineType::END_REPEAT || type == BarLineType::END_START_REPEAT) {
        // Two passes are what a plain backward repeat means, so a count of 2 writes no times and a
        // count of 3 writes times="3".
        if (m->repeatCount() > 2) {
            _xml.tagE(QString("repeat direction=\"backward\" times=\"%1\"").arg(m->repeatCount()));
        } else {
            _xml.tagE("repeat direction=\"backward\"");
        }
    }
    _xml.etag();
}

// The bar line must not be null, since barlineStyleText reads it without a check.
void ExportMusicXml::barlineMiddle(const BarLine* bl)
{
    const QString text = barlineStyleText(bl);
    if (text.isEmpty()) {
        return;
    }
    _attr.doAttr(_xml, false);
    _xml.stag("barline location=\"middle\"");
    _xml.tag("bar-style", text);
    _xml.etag();
}

}  // namespace Cv

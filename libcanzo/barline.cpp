/*
 * Keeps a bar line's type, span and end offsets, and turns them into names, file tags, properties
 * and a bounding box. One table ties each type to its user name and its file name, and the lookups
 * in both directions go through it. Reading a file sets the fields directly, while setProperty()
 * also marks the line as not generated and requests a layout. layout() works out the rectangle
 * from type, style and staff; layoutRect() only returns the stored box, so it needs a layout
 * first.
 */
#include "barline.h"

#include <QCoreApplication>

#include "score.h"
#include "staff.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

const BarLineTableItem barLineTable[] = {
    { BarLineType::NORMAL,           QT_TRANSLATE_NOOP("symUserNames", "Single barline"),             "normal" },
    { BarLineType::DOUBLE,           QT_TRANSLATE_NOOP("symUserNames", "Double barline"),             "double" },
    { BarLineType::START_REPEAT,     QT_TRANSLATE_NOOP("symUserNames", "Left (start) repeat sign"),   "start-repeat" },
    { BarLineType::END_REPEAT,       QT_TRANSLATE_NOOP("symUserNames", "Right (end) repeat sign"),    "end-repeat" },
    { BarLineType::DASHED,           QT_TRANSLATE_NOOP("symUserNames", "Dashed barline"),             "dashed" },
    { BarLineType::END,              QT_TRANSLATE_NOOP("symUserNames", "Final barline"),              "end" },
    { BarLineType::END_START_REPEAT, QT_TRANSLATE_NOOP("symUserNames", "Right and left repeat sign"), "end-start-repeat" },
    { BarLineType::DOTTED,           QT_TRANSLATE_NOOP("symUserNames", "Dotted barline"),             "dotted" },
    { BarLineType::REVERSE_END,      QT_TRANSLATE_NOOP("symUserNames", "Reverse final barline"),      "reverse-end" },
    { BarLineType::HEAVY,            QT_TRANSLATE_NOOP("symUserNames", "Heavy barline"),              "heavy" },
    { BarLineType::DOUBLE_HEAVY,     QT_TRANSLATE_NOOP("symUserNames", "Heavy double barline"),       "double-heavy" },
};

// Whole values are compared, not single bits, so START_REPEAT and END_REPEAT added together (4 + 8
// = 12) match no row and give null.
const BarLineTableItem* tableItem(BarLineType t)
{
    for (const BarLineTableItem& i : barLineTable) {
        if (i.type == t) {
            return &i;
        }
    }
    return nullptr;
}

}  // namespace

BarLine::BarLine(Score* s)
    : Element(s)
{
}

BarLine::BarLine(const BarLine& b)
    : Element(b),
      _barLineType(b._barLineType), _spanStaff(b._spanStaff), _spanFrom(b._spanFrom), _spanTo(b._spanTo)
{
}

// Valid indexes are 0 to 10 for the 11 rows. A negative argument turns into a huge unsigned number
// and gives null too.
const BarLineTableItem* BarLine::barLineTableItem(unsigned i)
{
    return i < barLineTableSize() ? &barLineTable[i] : nullptr;
}

unsigned BarLine::barLineTableSize()
{
    return sizeof(barLineTable) / sizeof(barLineTable[0]);
}

BarLineType BarLine::barLineType(const QString& name)
{
    for (const BarLineTableItem& i : barLineTable) {
        // The match is exact and case-sensitive. Since a failed search also ends in NORMAL, a
        // caller cannot tell an unknown name from "normal".
        if (name == QLatin1String(i.name)) {
            return i.type;
        }
    }
    return BarLineType::NORMAL;
}

QString BarLine::barLineTypeName(BarLineType t)
{
    const BarLineTableItem* i = tableItem(t);
    return i ? QString(i->name) : QString("??");
}

QString BarLine::userTypeName(BarLineType t)
{
    const BarLineTableItem* i = tableItem(t);
    // The table only marks its strings for translation; looking them up at each call follows the
    // translators installed at that time.
    return i ? QCoreApplication::translate("symUserNames", i->userName) : QString();
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void BarLine::writeProperties(XmlWriter& xml) const
{
    // The type is written by name, not as the number getProperty() returns, because reading looks
    // the text up in the table.
    xml.tag(propertyName(Pid::BARLINE_TYPE), barLineTypeName());
    for (Pid id : { Pid::SPAN, Pid::SPAN_FROM_OFFSET, Pid::SPAN_TO_OFFSET }) {
        writeProperty(xml, id);
    }
    Element::writeProperties(xml);
}

bool BarLine::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        setBarLineType(e.readElementText());
    } else if (tag == "span") {
        // a count of staves; older files write a flag
        _spanStaff = e.readInt();
    } else if (tag == "spanFromOffset") {
        _spanFrom = e.readInt();
    } else if (tag == "spanToOffset") {
        _spanTo = e.readInt();
    } else {
        // Tags not known here go to the base class, whose result tells the caller whether the tag
        // was used.
        return Element::readProperties(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

// Line distances are centre to centre; the width is the right edge of the
// last item (thin line, thick line or repeat dots).
void BarLine::layout()
{
    const Staff* st = staff();
    const Fraction t = tick();
    // Without a staff the line is laid out as on five lines one space apart.
    const int lines = st ? st->lines(t) : 5;
    const double ld = st ? st->lineDistance(t) : 1.0;
    const double sp = score()->spatium();
    // A staff's own scale counts only when the style asks for scaled bar lines.
    const double mag = (st && score()->styleB(Sid::scaleBarlines)) ? st->mag(t) : 1.0;

    const double thin = score()->styleP(Sid::barWidth) * mag;
    const double thick = score()->styleP(Sid::endBarWidth) * mag;
    const double dbl = score()->styleP(Sid::doubleBarWidth) * mag;
    const double endDist = score()->styleP(Sid::endBarDistance) * mag;
    const double dotSep = score()->styleP(Sid::repeatBarlineDotSeparation) * mag;
    const double dot = symWidth(SymId::repeatDot);

    // Also the width for a type value that has no case below.
    double w = thin;
    switch (_barLineType) {
    case BarLineType::NORMAL:
    case BarLineType::DASHED:
        w = thin;
        break;
    case BarLineType::DOUBLE:
        w = dbl + score()->styleP(Sid::doubleBarDistance) * mag;
        break;
    case BarLineType::END:
    case BarLineType::REVERSE_END:
        // With thin 2, thick 6 and distance 7, the centres are at 1 and 8 and the right edge is at
        // 8 + 3 = 11. The mirrored type has the same sum.
        w = thin * 0.5 + endDist + thick * 0.5;
        break;
    case BarLineType::HEAVY:
        w = thick;
        break;
    case BarLineType::DOUBLE_HEAVY:
        w = thick + endDist - thin * 0.5 + thick * 0.5;
        break;
    case BarLineType::START_REPEAT:
    case BarLineType::END_REPEAT:
        // Runs from the outer edge of the thick line over the thin line to the outer edge of the
        // dots, so both directions share one width.
        w = thick * 0.5 + endDist + dotSep + dot * 0.5;
        break;
    case BarLineType::END_START_REPEAT:
        // Dots, thin, thick, thin, dots: four centre distances plus half a dot at either end. With
        // dot 4, endDist 7 and dotSep 5 this gives 4 + 2 * 12 = 28.
        w = dot + 2.0 * (endDist + dotSep);
        break;
    case BarLineType::DOTTED:
        w = 2.0 * thin;
        break;
    }

    // Half a staff space, the unit of the span offsets.
    const double h = 0.5 * ld * sp;
    double from = _spanFrom;
    double to = _spanTo;
    if (lines == 1) {
        // A single staff line has no height of its own, so the bar line reaches one space above
        // and below it, and the offsets add to that.
        from -= 2;
        to += 2;
    }
    const double y1 = from * h;
    // Five lines with no offset give 2 * 4 = 8 half spaces, which is four spaces down from the top
    // line.
    const double y2 = (2 * (lines - 1) + to) * h;
    setbbox(QRectF(0.0, y1, w, y2 - y1));
}

QRectF BarLine::layoutRect() const
{
    return bbox();
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant BarLine::getProperty(Pid id) const
{
    switch (id) {
    case Pid::BARLINE_TYPE:     return int(_barLineType);
    case Pid::SPAN:             return _spanStaff;
    case Pid::SPAN_FROM_OFFSET: return _spanFrom;
    case Pid::SPAN_TO_OFFSET:   return _spanTo;
    default:                    return Element::getProperty(id);
    }
}

bool BarLine::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::BARLINE_TYPE:
        _barLineType = BarLineType(v.toInt());
        break;
    case Pid::SPAN:
        _spanStaff = v.toInt();
        break;
    case Pid::SPAN_FROM_OFFSET:
        _spanFrom = v.toInt();
        break;
    case Pid::SPAN_TO_OFFSET:
        _spanTo = v.toInt();
        break;
    default:
        return Element::setProperty(id, v);
    }
    // Once one of its own properties is set, the line no longer counts as generated. Properties
    // passed to the base class return before this step.
    setGenerated(false);
    triggerLayout();
    return true;
}

// The span defaults are those of the bar line's staff.
QVariant BarLine::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::BARLINE_TYPE:
        return int(BarLineType::NORMAL);
    case Pid::SPAN:
    case Pid::SPAN_FROM_OFFSET:
    case Pid::SPAN_TO_OFFSET: {
        const Staff* st = staff();
        if (!st) {
            return 0;
        }
        // Translates the bar line's property into the one under which the staff keeps the same
        // value.
        const Pid sp = id == Pid::SPAN ? Pid::BAR_LINE_SPAN
                       : id == Pid::SPAN_FROM_OFFSET ? Pid::BAR_LINE_SPAN_FROM : Pid::BAR_LINE_SPAN_TO;
        return st->getProperty(sp).toInt();
    }
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv

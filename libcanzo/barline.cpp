#include "barline.h"

#include <QCoreApplication>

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
    return i ? QCoreApplication::translate("symUserNames", i->userName) : QString();
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void BarLine::writeProperties(XmlWriter& xml) const
{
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
        return Element::readProperties(e);
    }
    return true;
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
        const Pid sp = id == Pid::SPAN ? Pid::BAR_LINE_SPAN
                       : id == Pid::SPAN_FROM_OFFSET ? Pid::BAR_LINE_SPAN_FROM : Pid::BAR_LINE_SPAN_TO;
        return st->getProperty(sp).toInt();
    }
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv

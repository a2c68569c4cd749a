/*
 * Ties a marker's type, label, text and text style together through one table indexed by the type.
 * Property changes, reading and style changes lead to setMarkerType, which checks the type,
 * installs the label and fills an empty text. In a file the label stands for the type: write puts
 * the label out, and read looks the type up from it. Navigation between elements treats "Fine" as
 * the end of its measure and the other types as the start of theirs.
 */
#include "marker.h"

#include <QCoreApplication>

#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle markerStyle {
    { Sid::repeatLeftPlacement, Pid::PLACEMENT },
    { Sid::repeatMinDistance, Pid::MIN_DISTANCE },
};

// The label and text are null in the row of the custom type, so setMarkerType must return before
// it uses them.
struct MarkerTypeRow {
    const char* label;
    const char* text;
    const char* userName;
};

// indexed by Marker::Type
const MarkerTypeRow markerTypeTable[] = {
    { "segno",    "<sym>segno</sym>",                                  QT_TRANSLATE_NOOP("markerType", "Segno") },
    { "varsegno", "<sym>segnoSerpent1</sym>",                          QT_TRANSLATE_NOOP("markerType", "Segno variation") },
    { "codab",    "<sym>coda</sym>",                                   QT_TRANSLATE_NOOP("markerType", "Coda") },
    { "varcoda",  "<sym>codaSquare</sym>",                             QT_TRANSLATE_NOOP("markerType", "Varied coda") },
    { "codetta",  "<sym>coda</sym><sym>coda</sym>",                    QT_TRANSLATE_NOOP("markerType", "Codetta") },
    { "fine",     "Fine",                                              QT_TRANSLATE_NOOP("markerType", "Fine") },
    { "coda",     "To Coda",                                           QT_TRANSLATE_NOOP("markerType", "To Coda") },
    { "coda",     "To <font size=\"20\"/><sym>coda</sym>",             QT_TRANSLATE_NOOP("markerType", "To Coda (Symbol)") },
    { nullptr,    nullptr,                                             QT_TRANSLATE_NOOP("markerType", "Custom") },
};

// Nine rows, one more than the palettes offer, so USER passes the range check too.
constexpr int markerTypeCount = int(sizeof(markerTypeTable) / sizeof(markerTypeTable[0]));

// The first element on the staff of the last segment of m.
Element* lastSegmentElementOnStaff(const Measure* m, int staffIdx)
{
    Segment* s = m ? m->last() : nullptr;
    return s ? s->firstElement(staffIdx) : nullptr;
}

}  // namespace

Marker::Marker(Score* s, Tid tid)
    : TextBase(s, tid, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM)
{
    initElementStyle(&markerStyle);
    setLayoutToParentWidth(true);
}

void Marker::setMarkerType(Type t)
{
    const int i = int(t);
    if (i < 0 || i >= markerTypeCount) {
        return;
    }
    _markerType = t;
    // A custom marker keeps the label and text it already has.
    if (t == Type::USER) {
        return;
    }
    const MarkerTypeRow& row = markerTypeTable[i];
    _label = QString(row.label);
    if (t == Type::FINE || t == Type::TOCODA || t == Type::TOCODASYM) {
        initTid(Tid::REPEAT_RIGHT, true);
    }
    // read and styleChanged come here with the text in place, so a text from the file or the user
    // is kept.
    if (xmlText().isEmpty()) {
        setXmlText(QString::fromUtf8(row.text));
    }
}

Marker::Type Marker::markerType(const QString& label)
{
    // The search stops at TOCODA: TOCODASYM shares the label "coda", and the label of USER is
    // null. So "codab" gives CODA and "coda" gives TOCODA.
    for (int i = 0; i <= int(Type::TOCODA); ++i) {
        if (label == QLatin1String(markerTypeTable[i].label)) {
            return Type(i);
        }
    }
    return Type::USER;
}

QString Marker::markerTypeUserName() const
{
    // The context must be the one the table rows are marked with, or the lookup falls back to the
    // English name.
    return QCoreApplication::translate("markerType", markerTypeTable[int(_markerType)].userName);
}

void Marker::undoSetLabel(const QString& s)
{
    undoChangeProperty(Pid::LABEL, s);
}

void Marker::undoSetMarkerType(Type t)
{
    undoChangeProperty(Pid::MARKER_TYPE, int(t));
}

QVariant Marker::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LABEL:       return _label;
    case Pid::MARKER_TYPE: return int(_markerType);
    default:               return TextBase::getProperty(id);
    }
}

bool Marker::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LABEL:
        _label = v.toString();
        break;
    case Pid::MARKER_TYPE:
        setMarkerType(Type(v.toInt()));
        break;
    default:
        if (!TextBase::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayoutAll();
    return true;
}

QVariant Marker::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::LABEL:       return QString();
    case Pid::MARKER_TYPE: return int(Type::FINE);
    case Pid::TEXT_STYLE:  return QVariant::fromValue(Tid::REPEAT_LEFT);
    default:               return TextBase::propertyDefault(id);
    }
}

void Marker::styleChanged()
{
    setMarkerType(_markerType);
    TextBase::styleChanged();
}

void Marker::write(XmlWriter& xml) const
{
    xml.stag(this);
    TextBase::writeProperties(xml, true, true);
    xml.tag("label", _label);
    xml.etag();
}

// The type follows from the label; without one a marker is a segno.
void Marker::read(XmlReader& e)
{
    Type t = Type::SEGNO;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "label") {
            _label = e.readElementText();
            t = markerType(_label);
        } else if (!TextBase::readProperties(e)) {
            e.unknown();
        }
    }
    // Applied after the loop, when the element's text has been read and will not be replaced by
    // the default. An unknown label gives USER, which leaves the label as read.
    setMarkerType(t);
}

void Marker::layout()
{
    TextBase::layout();
    // a left-aligned sign stands centred on the measure's start
    if (layoutToParentWidth() && (align() & Align::HMASK) == Align::LEFT) {
        // The box is known only after the base layout; a sign 20 wide moves 10 to the left.
        move(QPointF(-bbox().width() * 0.5, 0.0));
    }
    moveBeforeCourtesy();
    autoplaceMeasureElement(placeAbove(), true);
}

QString Marker::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), markerTypeUserName());
}

Element* Marker::nextSegmentElement()
{
    const Measure* m = findMeasure();
    if (!m) {
        return Element::nextSegmentElement();
    }
    // "Fine" closes its measure, so the last segment of that measure follows. The other marks
    // stand at a start and lead to the measure before; the first measure has none and uses the
    // base rule.
    if (_markerType == Type::FINE) {
        return lastSegmentElementOnStaff(m, staffIdx());
    }
    const Measure* prev = m->prevMeasureMM();
    if (!prev) {
        return Element::nextSegmentElement();
    }
    return lastSegmentElementOnStaff(prev, staffIdx());
}

Element* Marker::prevSegmentElement()
{
    return nextSegmentElement();
}

}  // namespace Cv

/*
 * Draws a staff type as a small icon and maps element properties to the fields of the StaffType
 * behind it. The methods work through _staffType; _ownStaffType holds that object only after
 * read() has made one, until setStaffType() points the marker elsewhere. Ids accepted by
 * isStaffTypeProperty() go to the staff type, the rest to Element. After a change, setProperty()
 * also informs the staff.
 */
#include "stafftypechange.h"

#include <algorithm>

#include <QPainter>

#include "core/canzo.h"
#include "model/measure.h"
#include "model/score.h"
#include "core/spatium.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Decides for getProperty() and setProperty() whether an id belongs to the staff type. A new
// property needs an entry here and a case in both of their switches; listed here without a case in
// setProperty(), it would be accepted and change nothing.
bool isStaffTypeProperty(Pid id)
{
    switch (id) {
    case Pid::SMALL:
    case Pid::MAG:
    case Pid::LINES:
    case Pid::LINE_DISTANCE:
    case Pid::STEP_OFFSET:
    case Pid::STAFF_SHOW_BARLINES:
    case Pid::STAFF_SHOW_LEDGERLINES:
    case Pid::STAFF_STEMLESS:
    case Pid::STAFF_INVISIBLE:
    case Pid::STAFF_COLOR:
    case Pid::HEAD_SCHEME:
    case Pid::STAFF_GEN_CLEF:
    case Pid::STAFF_GEN_TIMESIG:
    case Pid::STAFF_GEN_KEYSIG:
    case Pid::STAFF_YOFFSET:
        return true;
    default:
        return false;
    }
}

}  // namespace

StaffTypeChange::StaffTypeChange(Score* s)
    : Element(s, ElementFlag(0x10))
{
    // Without a score the width stays 0 until spatiumChanged() sets it.
    _lineWidth = s ? 0.3 * spatium() : 0.0;
}

// Neither pointer is taken over, so two markers never share or free one staff type. A clone needs
// setStaffType() or read() before it accepts staff type changes.
StaffTypeChange::StaffTypeChange(const StaffTypeChange& e)
    : Element(e), _lineWidth(e._lineWidth)
{
}

// Defined here because unique_ptr needs the complete StaffType to delete it, and the header only
// forward declares that class.
StaffTypeChange::~StaffTypeChange() = default;

void StaffTypeChange::setStaffType(StaffType* st)
{
    // Passing the marker's own copy keeps it alive. Any other pointer, null included, frees that
    // copy, and pointers to it obtained earlier from staffType() become invalid.
    if (st != _ownStaffType.get()) {
        _ownStaffType.reset();
    }
    _staffType = st;
}

void StaffTypeChange::spatiumChanged(double, double newValue)
{
    _lineWidth = 0.3 * newValue;
}

void StaffTypeChange::layout()
{
    const double sp = score()->spatium();
    const double lw = _lineWidth;
    setbbox(QRectF(-lw * 0.5, -lw * 0.5, 2.5 * sp + lw, 2.5 * sp + lw));
    const Element* p = parent();
    if (p && p->type() == ElementType::MEASURE) {
        const Measure* m = static_cast<const Measure*>(p);
        const System* sys = m->system();
        const SysStaff* ss = sys ? sys->staff(staffIdx()) : nullptr;
        const double y = ss ? ss->y() : 0.0;
        // The lower edge of the box ends 1.5 spaces and half a line width above y. At spatium 10
        // and line width 3 the box is 28 high, so the position is y - 43 and the lower edge y -
        // 16.5. While the measure has no system or staff entry, y counts as 0.
        setPos(0.8 * sp, y - 1.5 * sp - bbox().height());
    } else {
        setPos(0.0, 0.0);
    }
}

void StaffTypeChange::draw(QPainter* painter) const
{
    if (score()->printing() || !score()->showUnprintable()) {
        return;
    }
    const double sp = score()->spatium();
    const double h = 2.5 * sp;
    // Truncated to whole units; the staff lines below end at the same value, so they stop at the
    // square's right edge.
    const int ih = int(h);
    const QColor color = selected() ? Canzo::selectColor[0] : Canzo::layoutBreakColor;

    painter->setPen(QPen(color, _lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(0, 0, ih, ih));

    // Without a staff type the icon shows five lines. The start agrees with the formula below:
    // 1.25 - 4 * 0.35 / 2 = 0.55.
    int n = 5;
    double start = 0.55;
    if (_staffType) {
        if (_staffType->stemless()) {
            drawSymbol(SymId::noteheadBlack, painter, QPointF(int(h / 2 - 0.33 * sp), int(h / 2)), 0.5);
        }
        // Leaves after the square and a possible notehead, so an invisible staff shows no lines.
        if (_staffType->invisible()) {
            return;
        }
        // Centres the lines on the middle of the square, 1.25 spaces down. One line starts at
        // 1.25; six run from 0.375 to 2.125. Larger counts are drawn as six.
        n = std::min(_staffType->lines(), 6);
        start = 1.25 - (n - 1) * 0.35 / 2;
    }
    painter->setPen(QPen(color, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int i = 0; i < n; ++i) {
        const int y = int((start + i * 0.35) * sp);
        painter->drawLine(QLineF(0, y, ih, y));
    }
}

void StaffTypeChange::write(XmlWriter& xml) const
{
    xml.stag(this);
    if (_staffType) {
        _staffType->write(xml);
    }
    Element::writeProperties(xml);
    xml.etag();
}

void StaffTypeChange::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "StaffType") {
            // The new object is filled first and then replaces any earlier copy; _staffType must
            // be set again right after, as the assignment frees the object it may have pointed at.
            std::unique_ptr<StaffType> st(new StaffType);
            st->read(e);
            _ownStaffType = std::move(st);
            _staffType = _ownStaffType.get();
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

QVariant StaffTypeChange::getProperty(Pid id) const
{
    if (!isStaffTypeProperty(id)) {
        return Element::getProperty(id);
    }
    if (!_staffType) {
        return propertyDefault(id);
    }
    const StaffType* t = _staffType;
    switch (id) {
    case Pid::SMALL:                  return t->small();
    case Pid::MAG:                    return t->userMag();
    case Pid::LINES:                  return t->lines();
    case Pid::LINE_DISTANCE:          return QVariant::fromValue(t->lineDistance());
    case Pid::STEP_OFFSET:            return t->stepOffset();
    case Pid::STAFF_SHOW_BARLINES:    return t->showBarlines();
    case Pid::STAFF_SHOW_LEDGERLINES: return t->showLedgerLines();
    case Pid::STAFF_STEMLESS:         return t->stemless();
    case Pid::STAFF_INVISIBLE:        return t->invisible();
    case Pid::STAFF_COLOR:            return t->color();
    case Pid::HEAD_SCHEME:            return t->noteHeadScheme();
    case Pid::STAFF_GEN_CLEF:         return t->genClef();
    case Pid::STAFF_GEN_TIMESIG:      return t->genTimesig();
    case Pid::STAFF_GEN_KEYSIG:       return t->genKeysig();
    case Pid::STAFF_YOFFSET:          return QVariant::fromValue(t->yoffset());
    default:                          return QVariant();
    }
}

bool StaffTypeChange::setProperty(Pid id, const QVariant& v)
{
    if (!isStaffTypeProperty(id)) {
        return Element::setProperty(id, v);
    }
    if (!_staffType) {
        return false;
    }
    StaffType* t = _staffType;
    Staff* st = staff();
    const bool sizeChange = id == Pid::SMALL || id == Pid::MAG;
    // Must be read before the switch, since the old value is gone once the new size is stored;
    // localSpatiumChanged() takes both.
    const double oldSpatium = (st && sizeChange) ? st->spatium(tick()) : 0.0;
    switch (id) {
    case Pid::SMALL:                  t->setSmall(v.toBool()); break;
    case Pid::MAG:                    t->setUserMag(v.toDouble()); break;
    case Pid::LINES:                  t->setLines(v.toInt()); break;
    case Pid::LINE_DISTANCE:          t->setLineDistance(v.canConvert<Spatium>() ? v.value<Spatium>() : Spatium(0.0)); break;
    case Pid::STEP_OFFSET:            t->setStepOffset(v.toInt()); break;
    case Pid::STAFF_SHOW_BARLINES:    t->setShowBarlines(v.toBool()); break;
    case Pid::STAFF_SHOW_LEDGERLINES: t->setShowLedgerLines(v.toBool()); break;
    case Pid::STAFF_STEMLESS:         t->setStemless(v.toBool()); break;
    case Pid::STAFF_INVISIBLE:        t->setInvisible(v.toBool()); break;
    case Pid::STAFF_COLOR:            t->setColor(v.canConvert<QColor>() ? v.value<QColor>() : QColor()); break;
    case Pid::HEAD_SCHEME:            t->setNoteHeadScheme(v.toInt()); break;
    case Pid::STAFF_GEN_CLEF:         t->setGenClef(v.toBool()); break;
    case Pid::STAFF_GEN_TIMESIG:      t->setGenTimesig(v.toBool()); break;
    case Pid::STAFF_GEN_KEYSIG:       t->setGenKeysig(v.toBool()); break;
    case Pid::STAFF_YOFFSET:          t->setYoffset(v.canConvert<Spatium>() ? v.value<Spatium>() : Spatium(0.0)); break;
    default:                          break;
    }
    if (st && sizeChange) {
        st->localSpatiumChanged(oldSpatium, st->spatium(tick()), tick());
    }
    const Element* p = parent();
    // Comes last, so the staff is told when the entry already holds the new value. A marker
    // outside a measure skips this and changes just its staff type.
    if (st && p && p->type() == ElementType::MEASURE) {
        st->staffTypeListChanged(p->tick());
    }
    return true;
}

// These values also answer getProperty() while there is no staff type, so each id in
// isStaffTypeProperty() needs a case here.
QVariant StaffTypeChange::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SMALL:                  return false;
    case Pid::MAG:                    return 1.0;
    case Pid::LINES:                  return 5;
    case Pid::LINE_DISTANCE:          return QVariant::fromValue(Spatium(1.0));
    case Pid::STEP_OFFSET:            return 0;
    case Pid::STAFF_SHOW_BARLINES:    return true;
    case Pid::STAFF_SHOW_LEDGERLINES: return true;
    case Pid::STAFF_STEMLESS:         return false;
    case Pid::STAFF_INVISIBLE:        return false;
    case Pid::STAFF_COLOR:            return QColor(Qt::black);
    case Pid::HEAD_SCHEME:            return 0;
    case Pid::STAFF_GEN_CLEF:         return true;
    case Pid::STAFF_GEN_TIMESIG:      return true;
    case Pid::STAFF_GEN_KEYSIG:       return true;
    case Pid::STAFF_YOFFSET:          return QVariant::fromValue(Spatium(0.0));
    default:                          return Element::propertyDefault(id);
    }
}

}  // namespace Cv

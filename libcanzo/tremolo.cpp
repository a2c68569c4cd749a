/*
 * Keeps a tremolo's type and derives from it a stroke count, a name for the file and a bounding
 * box. Names and enum values share one order, so reading and writing convert by index. layout()
 * takes the box height from minHeight(), which builds on lines() and chordMag(), so a box is only
 * as current as the last layout. Without a score there are no style values: minHeight() gives 0
 * and layout() leaves the box as it was.
 */
#include "tremolo.h"

#include <algorithm>

#include "chord.h"
#include "score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// Indexed by TremoloType from R8 = 0, so the order must match the enum: the buzz roll is 4 and C8
// is 5.
const char* const tremoloNames[] = { "r8", "r16", "r32", "r64", "buzzroll", "c8", "c16", "c32", "c64" };
constexpr int tremoloNameCount = int(sizeof(tremoloNames) / sizeof(tremoloNames[0]));

}  // namespace

Tremolo::Tremolo(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
}

Tremolo::Tremolo(const Tremolo& t)
    : Element(t), _tremoloType(t._tremoloType), _durationType(t._durationType)
{
}

int Tremolo::lines() const
{
    switch (_tremoloType) {
    case TremoloType::R8:
    case TremoloType::C8:
        return 1;
    case TremoloType::R16:
    case TremoloType::C16:
        return 2;
    case TremoloType::R32:
    case TremoloType::C32:
        return 3;
    case TremoloType::R64:
    case TremoloType::C64:
        return 4;
    default:
        return 0;
    }
}

const char* Tremolo::typeName(TremoloType t)
{
    // INVALID_TREMOLO is -1, so it fails the range test and gives an empty name.
    const int i = int(t);
    return (i >= 0 && i < tremoloNameCount) ? tremoloNames[i] : "";
}

TremoloType Tremolo::nameToType(const QString& s)
{
    for (int i = 0; i < tremoloNameCount; ++i) {
        if (s == QLatin1String(tremoloNames[i])) {
            return TremoloType(i);
        }
    }
    return TremoloType::INVALID_TREMOLO;
}

double Tremolo::chordMag() const
{
    // The first chord decides the size; without one a parent chord does, and with neither the
    // factor is 1.
    const Chord* c = _chord1 ? _chord1 : (parent() && parent()->type() == ElementType::CHORD
                                          ? static_cast<const Chord*>(parent()) : nullptr);
    return c ? c->mag() : 1.0;
}

double Tremolo::minHeight() const
{
    if (!score()) {
        return 0.0;
    }
    const double strokeWidth = score()->styleV(Sid::tremoloStrokeWidth).value<Spatium>().val();
    const double distance = score()->styleV(Sid::tremoloDistance).value<Spatium>().val();
    // n strokes have n - 1 gaps: R32 takes two distances plus one stroke width. A buzz roll has 0
    // lines and counts as one, which keeps the gap term from going negative.
    const int n = std::max(lines(), 1);
    return ((n - 1) * distance + strokeWidth) * chordMag();
}

void Tremolo::layout()
{
    if (!score()) {
        return;
    }
    const double sp = spatium();
    const double w = score()->styleP(Sid::tremoloWidth) * chordMag();
    const double h = minHeight() * sp;
    setbbox(QRectF(-w * 0.5, -h * 0.5, w, h));
}

void Tremolo::localSpatiumChanged(double oldValue, double newValue)
{
    Element::localSpatiumChanged(oldValue, newValue);
    layout();
}

void Tremolo::write(XmlWriter& xml) const
{
    xml.stag(this);
    xml.tag("subtype", typeName(_tremoloType));
    Element::writeProperties(xml);
    xml.etag();
}

bool Tremolo::readProperties(XmlReader& e)
{
    if (e.name() == "subtype") {
        const QString s = e.readElementText();
        TremoloType t = nameToType(s);
        // Text that is no known name is tried as an index: "6" gives C16, while "12" or "abc"
        // falls back to R8.
        if (t == TremoloType::INVALID_TREMOLO) {
            bool ok = false;
            const int i = s.toInt(&ok);
            t = (ok && i >= 0 && i < tremoloNameCount) ? TremoloType(i) : TremoloType::R8;
        }
        _tremoloType = t;
        return true;
    }
    return Element::readProperties(e);
}

QVariant Tremolo::getProperty(Pid id) const
{
    if (id == Pid::TREMOLO_TYPE) {
        return int(_tremoloType);
    }
    return Element::getProperty(id);
}

bool Tremolo::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::TREMOLO_TYPE) {
        _tremoloType = TremoloType(v.toInt());
        triggerLayout();
        return true;
    }
    return Element::setProperty(id, v);
}

QVariant Tremolo::propertyDefault(Pid id) const
{
    if (id == Pid::TREMOLO_TYPE) {
        return int(TremoloType::R8);
    }
    return Element::propertyDefault(id);
}

}  // namespace Cv

/*
 * Implements ending brackets and the playback state that is put back at their end. The bracket's
 * look comes from the text line base class, set up in the constructor from score styles and fixed
 * defaults. The list of passes is kept apart from the visible text, so changing one leaves the
 * other as it was. Layout of a system also restores the tempo, while velocity and channel have
 * their own calls; all three get their ticks from restoreTicks and so agree on when and where to
 * act.
 */
#include "volta.h"

#include <algorithm>

#include "model/measure.h"
#include "model/score.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The begin, continue and end texts share each font, alignment and offset style, so the bracket
// reads the same on every system. Both hooks likewise share one height.
const ElementStyle voltaStyle {
    { Sid::voltaFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::voltaFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::voltaFontFace, Pid::END_FONT_FACE },
    { Sid::voltaFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::voltaFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::voltaFontSize, Pid::END_FONT_SIZE },
    { Sid::voltaFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::voltaFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::voltaFontStyle, Pid::END_FONT_STYLE },
    { Sid::voltaAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::voltaAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::voltaAlign, Pid::END_TEXT_ALIGN },
    { Sid::voltaOffset, Pid::BEGIN_TEXT_OFFSET },
    { Sid::voltaOffset, Pid::CONTINUE_TEXT_OFFSET },
    { Sid::voltaOffset, Pid::END_TEXT_OFFSET },
    { Sid::voltaLineWidth, Pid::LINE_WIDTH },
    { Sid::voltaLineStyle, Pid::LINE_STYLE },
    { Sid::voltaHook, Pid::BEGIN_HOOK_HEIGHT },
    { Sid::voltaHook, Pid::END_HOOK_HEIGHT },
    { Sid::voltaPosAbove, Pid::OFFSET },
};

const ElementStyle voltaSegmentStyle {
    { Sid::voltaPosAbove, Pid::OFFSET },
    { Sid::voltaMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

VoltaSegment::VoltaSegment(Spanner* sp, Score* s)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM)
{
    initElementStyle(&voltaSegmentStyle);
}

void VoltaSegment::layout()
{
    // The base class builds the text and line first; autoplacement then works with the result.
    TextLineBaseSegment::layout();
    autoplaceSpannerSegment();
}

Element* VoltaSegment::propertyDelegate(Pid id)
{
    // Hooks and endings describe the whole volta, so a selected segment passes them on to the
    // spanner.
    if (id == Pid::BEGIN_HOOK_TYPE || id == Pid::END_HOOK_TYPE || id == Pid::ENDINGS) {
        return spanner();
    }
    return TextLineBaseSegment::propertyDelegate(id);
}

Volta::Volta(Score* s)
    : TextLineBase(s, ElementFlag::SYSTEM)
{
    // Placement and anchor are set before the score check, so a volta without a score has them as
    // well.
    setPlacement(Placement::ABOVE);
    setAnchor(Anchor::MEASURE);
    if (!s) {
        return;
    }
    initElementStyle(&voltaStyle);
    // None of these properties has an entry in voltaStyle, so the style setup above does not cover
    // them and they are reset one by one.
    for (Pid id : { Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT, Pid::END_TEXT, Pid::BEGIN_TEXT_PLACE,
                    Pid::CONTINUE_TEXT_PLACE, Pid::END_TEXT_PLACE, Pid::BEGIN_HOOK_TYPE, Pid::END_HOOK_TYPE }) {
        resetProperty(id);
    }
    setLineVisible(true);
}

// Sorting makes the front and back of the list the lowest and highest pass: {3, 1, 2} is stored as
// 1, 2, 3, giving 1 as first and 3 as last ending. Duplicates are kept.
void Volta::setEndings(const std::vector<int>& l)
{
    _endings = l;
    std::sort(_endings.begin(), _endings.end());
}

bool Volta::hasEnding(int pass) const
{
    return std::find(_endings.begin(), _endings.end(), pass) != _endings.end();
}

LineSegment* Volta::createLineSegment()
{
    VoltaSegment* vs = new VoltaSegment(this, score());
    vs->setTrack(track());
    return vs;
}

// The tempo is restored for each system laid out. Repeating it is harmless, since it writes at the
// same tick each time.
SpannerSegment* Volta::layoutSystem(System* system)
{
    SpannerSegment* s = TextLineBase::layoutSystem(system);
    setTempo();
    return s;
}

// Leaves both outputs untouched when it returns false, so callers must check the result. A volta
// over ticks 1920 to 3840 whose last measure ends a repeat gives before = 1919 and end = 3839.
bool Volta::restoreTicks(Fraction& before, Fraction& end) const
{
    const Measure* sm = startMeasure();
    const Measure* em = endMeasure();
    if (!sm || !em || !em->repeatEnd()) {
        return false;
    }
    const Fraction oneTick = Fraction::fromTicks(1);
    before = sm->tick() - oneTick;
    // One tick earlier than the end still lies inside the last measure; the end tick itself
    // already belongs to whatever follows.
    end = em->endTick() - oneTick;
    return true;
}

// Although const, this changes the score's tempo map. It needs no staff because tempo applies to
// the whole score.
void Volta::setTempo() const
{
    Fraction before;
    Fraction end;
    if (restoreTicks(before, end)) {
        score()->setTempo(end, score()->tempomap()->tempo(before.ticks()));
    }
}

void Volta::setVelocity() const
{
    Fraction before;
    Fraction end;
    if (!restoreTicks(before, end) || !staff()) {
        return;
    }
    // Held by reference so that the new value lands in the staff's own map and not in a copy.
    ChangeMap& velocities = staff()->velocities();
    velocities.addFixed(end, velocities.val(before));
}

void Volta::setChannel() const
{
    Fraction before;
    Fraction end;
    Staff* st = staff();
    if (!restoreTicks(before, end) || !st) {
        return;
    }
    // Each voice can be on a different channel, so each is looked up and restored separately.
    for (int voice = 0; voice < VOICES; ++voice) {
        st->setChannel(end, voice, st->channel(before, voice));
    }
}

void Volta::write(XmlWriter& xml) const
{
    xml.stag(this);
    TextLineBase::writeProperties(xml);
    QStringList sl;
    for (int i : _endings) {
        sl.append(QString::number(i));
    }
    xml.tag("endings", sl.join(", "));
    xml.etag();
}

void Volta::read(XmlReader& e)
{
    eraseSpannerSegments();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "endings") {
            _endings.clear();
            // The text "1, 2" splits into "1" and " 2", and simplified() removes the blank. Empty
            // parts, as in "1,,2", are skipped.
            const QStringList sl = e.readElementText().split(",", Qt::SkipEmptyParts);
            for (const QString& s : sl) {
                _endings.push_back(s.simplified().toInt());
            }
        } else if (!readProperties(e)) {
            e.unknown();
        }
    }
}

// The anchor is checked after each property the base class accepts, since any of them may have
// changed it. A volta has to stay attached to measures, so another value is replaced with a
// warning.
bool Volta::readProperties(XmlReader& e)
{
    if (!TextLineBase::readProperties(e)) {
        return false;
    }
    if (anchor() != Anchor::MEASURE) {
        qWarning("Correcting volta anchor type from %d to %d", int(anchor()), int(Anchor::MEASURE));
        setAnchor(Anchor::MEASURE);
    }
    return true;
}

QVariant Volta::getProperty(Pid id) const
{
    if (id == Pid::ENDINGS) {
        QList<int> l;
        for (int i : _endings) {
            l.append(i);
        }
        // Wrapped as QList<int>, the type setProperty unpacks; a variant that cannot be converted
        // to it would come out there as an empty list.
        return QVariant::fromValue(l);
    }
    return TextLineBase::getProperty(id);
}

bool Volta::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::ENDINGS) {
        const QList<int> l = v.value<QList<int>>();
        // Uses setEndings rather than the field so that the list is sorted.
        setEndings(std::vector<int>(l.begin(), l.end()));
    } else if (!TextLineBase::setProperty(id, v)) {
        return false;
    }
    triggerLayout();
    return true;
}

QVariant Volta::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::PLACEMENT:
        return int(Placement::ABOVE);
    case Pid::ANCHOR:
        return int(Anchor::MEASURE);
    case Pid::BEGIN_TEXT_PLACE:
    case Pid::CONTINUE_TEXT_PLACE:
    case Pid::END_TEXT_PLACE:
        return int(PlaceText::ABOVE);
    case Pid::BEGIN_HOOK_TYPE:
        return int(HookType::HOOK_90);
    case Pid::END_HOOK_TYPE:
        // With no end hook by default, a new volta counts as open until setVoltaType or a property
        // change closes it.
        return int(HookType::NONE);
    case Pid::ENDINGS:
        return QVariant::fromValue(QList<int>());
    case Pid::LINE_VISIBLE:
        return true;
    case Pid::BEGIN_TEXT:
    case Pid::CONTINUE_TEXT:
    case Pid::END_TEXT:
        return QString();
    default:
        return TextLineBase::propertyDefault(id);
    }
}

QString Volta::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), beginText());
}

}  // namespace Cv

/*
 * Gives a text line its styles, defaults and file format, in a staff and a system variant. The
 * line's system flag picks the style table, the offset and placement styles and the track, so it
 * has to be set before the style is initialized. The line creates its segments with the same flag,
 * and each system's layout hands flag and track to them again. A styled offset is looked up
 * through the line by its placement, for the line and for its segments alike.
 */
#include "textline.h"

#include "core/cantoviacore.h"
#include "model/score.h"
#include "undo/propertycommands.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// One style id feeds the begin, continue and end property, so a change of style reaches all three
// texts. The offset entry names the position above; getPropertyStyle answers with the one below
// when the line is placed there.
const ElementStyle textLineStyle {
    { Sid::textLineFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::textLineFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::textLineFontFace, Pid::END_FONT_FACE },
    { Sid::textLineFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::textLineFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::textLineFontSize, Pid::END_FONT_SIZE },
    { Sid::textLineFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::textLineFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::textLineFontStyle, Pid::END_FONT_STYLE },
    { Sid::textLineTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::textLineTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::textLineTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::textLinePlacement, Pid::PLACEMENT },
    { Sid::textLinePosAbove, Pid::OFFSET },
};

const ElementStyle systemTextLineStyle {
    { Sid::systemTextLineFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::systemTextLineFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::systemTextLineFontFace, Pid::END_FONT_FACE },
    { Sid::systemTextLineFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::systemTextLineFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::systemTextLineFontSize, Pid::END_FONT_SIZE },
    { Sid::systemTextLineFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::systemTextLineFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::systemTextLineFontStyle, Pid::END_FONT_STYLE },
    { Sid::systemTextLineTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::systemTextLineTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::systemTextLineTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::systemTextLinePlacement, Pid::PLACEMENT },
    { Sid::systemTextLinePosAbove, Pid::OFFSET },
};

// A segment has just these two styled properties of its own; fonts and alignments are held by the
// line.
const ElementStyle textLineSegmentStyle {
    { Sid::textLinePosAbove, Pid::OFFSET },
    { Sid::textLineMinDistance, Pid::MIN_DISTANCE },
};

const ElementStyle systemTextLineSegmentStyle {
    { Sid::systemTextLinePosAbove, Pid::OFFSET },
    { Sid::systemTextLineMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

// ---------------------------------------------------------------------------
// TextLineSegment
// ---------------------------------------------------------------------------

TextLineSegment::TextLineSegment(Spanner* sp, Score* s, bool system)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    setSystemFlag(system);
    initElementStyle(system ? &systemTextLineSegmentStyle : &textLineSegmentStyle);
}

void TextLineSegment::layout()
{
    TextLineBaseSegment::layout();
    // An offset that is no longer styled stays as it was set. The styled one is fetched before the
    // autoplacing, so that this starts from the offset in force.
    if (isStyled(Pid::OFFSET) && spanner()) {
        setOffset(spanner()->propertyDefault(Pid::OFFSET).toPointF());
    }
    autoplaceSpannerSegment();
}

Sid TextLineSegment::getPropertyStyle(Pid id) const
{
    // The type test keeps the cast below valid: a segment of this class can also belong to another
    // kind of spanner, which then gets the base answer.
    if (id == Pid::OFFSET && spanner() && spanner()->type() == ElementType::TEXT_LINE) {
        if (spanner()->anchor() == Spanner::Anchor::NOTE) {
            return Sid::NOSTYLE;
        }
        return static_cast<const TextLine*>(spanner())->getTextLinePos(spanner()->placeAbove());
    }
    return TextLineBaseSegment::getPropertyStyle(id);
}

Element* TextLineSegment::propertyDelegate(Pid id)
{
    // The flag holds for the line as a whole, so a segment passes it to its spanner instead of
    // keeping a value that could differ from its neighbours.
    if (id == Pid::SYSTEM_FLAG) {
        return spanner();
    }
    return TextLineBaseSegment::propertyDelegate(id);
}

// ---------------------------------------------------------------------------
// TextLine
// ---------------------------------------------------------------------------

TextLine::TextLine(Score* s, bool system)
    : TextLineBase(s)
{
    // The flag comes first because initStyle chooses the table by it. Without a score there is no
    // style to read, so such a line is left with the flag alone.
    setSystemFlag(system);
    if (!s) {
        return;
    }
    initStyle();
    setBeginText(QString());
    setContinueText(QString());
    setEndText(QString());
    for (Pid id : { Pid::BEGIN_TEXT_OFFSET, Pid::CONTINUE_TEXT_OFFSET, Pid::END_TEXT_OFFSET }) {
        setProperty(id, QPointF());
    }
    setBeginHookHeight(Spatium(1.5));
    setEndHookHeight(Spatium(1.5));
    setLineVisible(true);
    setBeginHookType(HookType::NONE);
    setEndHookType(HookType::NONE);
    for (Pid id : { Pid::BEGIN_TEXT_PLACE, Pid::CONTINUE_TEXT_PLACE, Pid::END_TEXT_PLACE }) {
        resetProperty(id);
    }
}

void TextLine::initStyle()
{
    initElementStyle(systemFlag() ? &systemTextLineStyle : &textLineStyle);
}

Sid TextLine::getTextLinePos(bool above) const
{
    if (systemFlag()) {
        return above ? Sid::systemTextLinePosAbove : Sid::systemTextLinePosBelow;
    }
    return above ? Sid::textLinePosAbove : Sid::textLinePosBelow;
}

Sid TextLine::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET) {
        // A line anchored to notes has no styled offset, neither above nor below.
        return anchor() == Anchor::NOTE ? Sid::NOSTYLE : getTextLinePos(placeAbove());
    }
    return TextLineBase::getPropertyStyle(id);
}

LineSegment* TextLine::createLineSegment()
{
    TextLineSegment* ts = new TextLineSegment(this, score(), systemFlag());
    ts->setTrack(track());
    if (anchor() == Anchor::NOTE) {
        // The segment's constructor turns ON_STAFF on; a line between notes takes it off again.
        ts->setFlag(ElementFlag::ON_STAFF, false);
    }
    return ts;
}

SpannerSegment* TextLine::layoutSystem(System* system)
{
    SpannerSegment* s = TextLineBase::layoutSystem(system);
    if (s && s->spanner()) {
        // All segments are brought in line, not just the one laid out now, since the system flag
        // may have changed after they were made. The line's own track follows last, after it has
        // been read here.
        const int t = systemFlag() ? 0 : track();
        for (SpannerSegment* ss : spannerSegments()) {
            ss->setFlag(ElementFlag::SYSTEM, systemFlag());
            ss->setTrack(t);
        }
        setTrack(t);
    }
    return s;
}

void TextLine::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this, systemFlag() ? QString("system=\"1\"") : QString());
    // Placement and offset are written just when they differ from the style's control, so a styled
    // line still follows the style after loading.
    for (Pid id : { Pid::PLACEMENT, Pid::OFFSET }) {
        if (!isStyled(id)) {
            writeProperty(xml, id);
        }
    }
    TextLineBase::writeProperties(xml);
    xml.etag();
}

void TextLine::read(XmlReader& e)
{
    // The order matters: the flag picks the style table, the table fills in the styled values, and
    // the values in the file then replace them. Styling after the read would put the style's
    // values over those from the file.
    setSystemFlag(e.intAttribute("system", 0) == 1);
    initStyle();
    TextLineBase::read(e);
}

bool TextLine::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::PLACEMENT) {
        setPlacement(Placement(v.toInt()));
        triggerLayout();
        return true;
    }
    return TextLineBase::setProperty(id, v);
}

QVariant TextLine::propertyDefault(Pid id) const
{
    // The fixed values here repeat those the constructor sets. Change both together, or a reset
    // property would differ from that of a new line.
    switch (id) {
    case Pid::PLACEMENT:
        return score()->styleV(systemFlag() ? Sid::systemTextLinePlacement : Sid::textLinePlacement);
    case Pid::LINE_VISIBLE:
        return true;
    case Pid::BEGIN_TEXT:
    case Pid::CONTINUE_TEXT:
    case Pid::END_TEXT:
        return QString();
    case Pid::BEGIN_TEXT_PLACE:
    case Pid::CONTINUE_TEXT_PLACE:
    case Pid::END_TEXT_PLACE:
        return int(PlaceText::LEFT);
    case Pid::BEGIN_HOOK_TYPE:
    case Pid::END_HOOK_TYPE:
        return int(HookType::NONE);
    case Pid::BEGIN_HOOK_HEIGHT:
    case Pid::END_HOOK_HEIGHT:
        return QVariant::fromValue(Spatium(1.5));
    case Pid::BEGIN_TEXT_OFFSET:
    case Pid::CONTINUE_TEXT_OFFSET:
    case Pid::END_TEXT_OFFSET:
        return QPointF();
    default:
        return TextLineBase::propertyDefault(id);
    }
}

void TextLine::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    if (id != Pid::SYSTEM_FLAG) {
        TextLineBase::undoChangeProperty(id, v, ps);
        return;
    }
    // The line and each of its segments get an undo command of their own: a line over three
    // systems pushes four. The line goes first, and one undo step has to cover them all for line
    // and segments to agree.
    score()->undo(new ChangeTextLineProperty(this, v));
    triggerLayout();
    for (SpannerSegment* s : spannerSegments()) {
        score()->undo(new ChangeTextLineProperty(s, v));
        triggerLayout();
    }
    // cvCore can be null, and then there is no inspector to refresh.
    if (cvCore) {
        cvCore->updateInspector();
    }
}

}  // namespace Cv

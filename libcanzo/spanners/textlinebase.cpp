/*
 * Lays out, draws and stores lines that carry texts and hooks at their ends. The line holds the
 * settings and reads, writes and looks them up by property id; a segment works from them for its
 * own system. A segment's layout fills its two texts, its box and a list of points in which piece
 * i runs from point i to point i + 1. Drawing and the collision shape read that list, so a changed
 * setting shows after the next layout. A separate helper finds the x of a line's ends from the
 * chord-rests they hang on.
 */
#include "textlinebase.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "notes/chordrest.h"
#include "notes/durationtype.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// ---------------------------------------------------------------------------
// TextLineBaseSegment
// ---------------------------------------------------------------------------

namespace {

// In staff spaces: the room kept at each side of a line's texts.
constexpr double textSideGap = 0.25;

// The caller owns the text. It is not movable by itself, because the segment's layout sets its
// position from the line's settings.
Text* newLineText(Score* s, Element* parent)
{
    Text* t = new Text(s, Tid::DEFAULT);
    t->setParent(parent);
    t->setFlag(ElementFlag::MOVABLE, false);
    return t;
}

// Keeps the three known bits and drops the rest, so an int with other bits still makes a valid
// style. A value of -1 has every bit set and gives bold, italic and underline together.
FontStyle fontStyleBits(int v)
{
    return FontStyle(v & int(FontStyle::Bold | FontStyle::Italic | FontStyle::Underline));
}

double pieceLength(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The smallest dash, gap or period a pattern may take, in pen widths.
constexpr double MIN_DASH = 0.01;

}  // namespace

TextLineBaseSegment::TextLineBaseSegment(Spanner* sp, Score* s, ElementFlags f)
    : LineSegment(sp, s, f)
{
    // Both texts exist for the whole life of the segment, empty or not, so the other methods use
    // them without a null test.
    _text = newLineText(s, this);
    _endText = newLineText(s, this);
}

TextLineBaseSegment::TextLineBaseSegment(const TextLineBaseSegment& seg)
    : LineSegment(seg)
{
    // The texts are cloned, not shared, since each segment deletes its own in the destructor. The
    // clones still have the old segment as parent until it is set here.
    _text = seg._text->clone();
    _text->setParent(this);
    _endText = seg._endText->clone();
    _endText->setParent(this);
    // The points and the line length are not taken over above, so the copy works them out for
    // itself. A virtual call would not reach a derived class from a constructor anyway, and the
    // qualified name shows that.
    TextLineBaseSegment::layout();
}

TextLineBaseSegment::~TextLineBaseSegment()
{
    delete _text;
    delete _endText;
}

// The cast is unchecked: the spanner has to be a TextLineBase or null. Callers test for null.
TextLineBase* TextLineBaseSegment::textLineBase() const
{
    return static_cast<TextLineBase*>(spanner());
}

Element* TextLineBaseSegment::propertyDelegate(Pid id)
{
    // The settings in the id list live in the line, so editing them on one segment changes them
    // for all its segments.
    if (TextLineBase::isTextLineBaseProperty(id)) {
        return spanner();
    }
    return LineSegment::propertyDelegate(id);
}

void TextLineBaseSegment::setSelected(bool f)
{
    // The texts are separate elements that draw themselves, so they need the flag as well.
    SpannerSegment::setSelected(f);
    _text->setSelected(f);
    _endText->setSelected(f);
}

void TextLineBaseSegment::spatiumChanged(double oldValue, double newValue)
{
    LineSegment::spatiumChanged(oldValue, newValue);
    if (TextLineBase* tl = textLineBase()) {
        tl->spatiumChanged(oldValue, newValue);
    }
    _text->spatiumChanged(oldValue, newValue);
    _endText->spatiumChanged(oldValue, newValue);
}

void TextLineBaseSegment::layout()
{
    TextLineBase* tl = textLineBase();
    if (!tl) {
        return;
    }
    const double sp = tl->spatium();
    // Cleared before anything else, because several paths below return early and draw takes zero
    // points to mean that there is no line.
    _npoints = 0;
    _twoLines = false;

    if (tl->placeBelow()) {
        setPos(ipos().x(), staff() ? staff()->height() : 0.0);
    }
    // The staff type's offset is added to the y chosen above, so this step has to follow the
    // placement.
    if (const StaffType* st = staffType()) {
        setPos(ipos().x(), ipos().y() + st->yoffset().val() * spatium());
    }
    // A line that is not diagonal stays level: a vertical drag of its end is dropped here, before
    // pos2 is read.
    if (!tl->diagonal()) {
        rUserOffset2().setY(0.0);
    }

    // the begin text on the first system, the continue text on the others
    if (isSingleBeginType()) {
        _text->setFamily(tl->beginFontFace());
        _text->setSize(tl->beginFontSize());
        _text->setOffset(tl->beginTextOffset() * mag());
        _text->setAlign(tl->beginTextAlign());
        _text->setFontStyle(fontStyleBits(tl->beginFontStyle()));
        _text->setXmlText(tl->beginText());
    } else {
        _text->setFamily(tl->continueFontFace());
        _text->setSize(tl->continueFontSize());
        _text->setOffset(tl->continueTextOffset() * mag());
        _text->setAlign(tl->continueTextAlign());
        _text->setFontStyle(fontStyleBits(tl->continueFontStyle()));
        _text->setXmlText(tl->continueText());
    }
    _text->setPlacement(Placement::ABOVE);
    _text->setTrack(track());
    _text->layout();

    if (isSingleEndType()) {
        _endText->setFamily(tl->endFontFace());
        _endText->setSize(tl->endFontSize());
        _endText->setOffset(tl->endTextOffset());
        _endText->setAlign(tl->endTextAlign());
        _endText->setFontStyle(fontStyleBits(tl->endFontStyle()));
        _endText->setXmlText(tl->endText());
        _endText->setPlacement(Placement::ABOVE);
        _endText->setTrack(track());
        _endText->layout();
    } else {
        // An earlier layout may have filled this text when the line still ended here. Emptying it
        // keeps it out of the box, the drawing and the shape.
        _endText->setXmlText(QString());
    }

    QPointF pp2 = pos2();
    const bool hasText = !_text->empty();
    const bool hasEndText = !_endText->empty();

    // a text that would run past the end of its system, as one starting at
    // the system's last note, ends at the system's end
    if (hasText && system()) {
        // Room and overrun count from the segment's origin. With 100 of room and a text whose
        // right edge is at 120, the text moves 20 to the left. This comes before the box and the
        // start of the line are worked out, as both read the text's position.
        const double room = system()->bbox().right() - pos().x();
        const double over = _text->pos().x() + _text->bbox().right() - room;
        if (over > 0.0) {
            _text->setPos(_text->ipos().x() - over, _text->ipos().y());
        }
    }

    // a bare sloping line
    if (!hasText && !hasEndText && pp2.y() != 0.0 && tl->beginHookType() == HookType::NONE
        && tl->endHookType() == HookType::NONE) {
        // One piece from the origin to the end point is enough here. The end may lie above or to
        // the left of the origin, so the rectangle is normalized to keep width and height
        // positive.
        _npoints = 1;
        _points[0] = QPointF();
        _points[1] = pp2;
        _lineLength = pieceLength(QPointF(), pp2);
        setbbox(QRectF(QPointF(), pp2).normalized());
        return;
    }

    const double lw = tl->lineWidth();
    // The box starts as the span between origin and end point, whichever is further left or
    // higher, with a line width added above and below. Texts and hooks then widen it.
    double x1 = std::min(0.0, pp2.x());
    double x2 = std::max(0.0, pp2.x());
    double y1 = std::min(0.0, pp2.y()) - lw;
    double y2 = std::max(0.0, pp2.y()) + lw;
    double l = 0.0;
    if (hasText) {
        const bool afterText = isSingleBeginType()
                                   ? (tl->beginTextPlace() == PlaceText::AUTO || tl->beginTextPlace() == PlaceText::LEFT)
                                   : tl->continueTextPlace() == PlaceText::LEFT;
        if (afterText) {
            // The line starts half a staff space after the text. In the other places l stays 0 and
            // the line runs over or under the text.
            l = _text->pos().x() + _text->bbox().width() + sp * 0.5;
        }
        const double h = _text->height();
        if (tl->beginTextPlace() == PlaceText::ABOVE) {
            y1 = std::min(y1, -h);
        } else if (tl->beginTextPlace() == PlaceText::BELOW) {
            y2 = std::max(y2, h);
        } else {
            // A text beside the line is centred on it, so half of its height counts on either
            // side.
            y1 = std::min(y1, -h * 0.5);
            y2 = std::max(y2, h * 0.5);
        }
        x2 = std::max(x2, _text->width());
    }
    if (tl->endHookType() != HookType::NONE) {
        // A positive hook height points down and can push the bottom of the box, a negative one
        // points up and can raise its top. With a spatium of 10, a height of 1.5 on a level line
        // reaches to 15.
        const double e = tl->endHookHeight().val() * sp + pp2.y();
        if (e > y2) {
            y2 = e;
        } else {
            y1 = std::min(y1, e);
        }
    }
    if (tl->beginHookType() != HookType::NONE) {
        const double b = tl->beginHookHeight().val() * sp;
        if (b > y2) {
            y2 = b;
        } else {
            y1 = std::min(y1, b);
        }
    }
    setbbox(QRectF(x1, y1, x2 - x1, y2 - y1));
    if (hasText) {
        addbbox(_text->bbox().translated(_text->pos()));
    }
    if (hasEndText) {
        // The box already holds the line, the hooks and the begin text, so its right edge is clear
        // of them all. The box is then extended by the end text itself.
        _endText->setPos(bbox().right(), 0.0);
        addbbox(_endText->bbox().translated(_endText->pos()));
    }

    // Texts and box are complete at this point. A hidden line leaves with no points, unless
    // invisible elements are shown on screen.
    if (!tl->lineVisible() && !(score()->showInvisible() && !score()->printing())) {
        return;
    }

    // 45° hooks take their width from the line
    const double bw = tl->beginHookType() == HookType::HOOK_45 ? std::fabs(tl->beginHookHeight().val() * sp * 0.4) : 0.0;
    const double ew = tl->endHookType() == HookType::HOOK_45 ? std::fabs(tl->endHookHeight().val() * sp * 0.4) : 0.0;
    // The line proper is shortened by the hook widths at both ends, so the feet of the hooks, at l
    // - bw and pp2.x() + ew, stand where the unhooked line would start and stop.
    l += bw;
    pp2.rx() -= ew;

    // Adds the hook from its foot to the corner at (l, 0). The corner is stored beyond the counted
    // pieces, and the piece for the line then starts by writing the same point again. A centred
    // hook puts its upper end in front, which makes one piece more.
    auto addBeginHook = [&]() {
        const double hh = tl->beginHookHeight().val() * sp;
        if (tl->beginHookType() == HookType::HOOK_90_CENTERED) {
            _points[size_t(_npoints)] = QPointF(l - bw, -hh);
            ++_npoints;
        }
        _points[size_t(_npoints)] = QPointF(l - bw, hh);
        _points[size_t(_npoints) + 1] = QPointF(l, 0.0);
        ++_npoints;
    };

    // Compared after the hook widths have been taken off, so a line with no room left between its
    // hooks counts as well. A diagonal line is exempt, as its end may lie anywhere.
    const bool backwards = hasText && l > pp2.x() && !tl->diagonal();
    if (backwards) {
        // the text reaches past the end: no line, no end hook
        if (tl->beginHookType() != HookType::NONE && isSingleBeginType()) {
            addBeginHook();
        }
        return;
    }
    if (tl->beginHookType() != HookType::NONE && isSingleBeginType()) {
        addBeginHook();
    }
    _points[size_t(_npoints)] = QPointF(l, 0.0);
    _points[size_t(_npoints) + 1] = pp2;
    // The length of the straight part alone, without hooks; draw fits the custom dashes to it.
    _lineLength = pieceLength(_points[size_t(_npoints)], pp2);
    ++_npoints;
    // With both hooks centred there are six points: 0-1 is the begin bar, 1-2 goes back to the
    // corner, 2-3 is the line, 3-4 goes to the foot of the end hook and 4-5 is the end bar. That
    // is the largest number of points this layout stores.
    if (tl->endHookType() != HookType::NONE && isSingleEndType()) {
        const double hh = tl->endHookHeight().val() * sp;
        _points[size_t(_npoints) + 1] = QPointF(pp2.x() + ew, pp2.y() + hh);
        ++_npoints;
        if (tl->endHookType() == HookType::HOOK_90_CENTERED) {
            _points[size_t(_npoints) + 1] = QPointF(pp2.x() + ew, pp2.y() - hh);
            ++_npoints;
        }
    }
}

// Keeps the dash and stretches or shrinks the gap so that n gaps and n + 1 dashes fill the length.
// All values are in pen widths. For a length of 30 with dash 3 and gap 3 the period is 6 and n is
// 5; six dashes take 18, and the remaining 12 give gaps of 2.4. A length of 4 gives n = 1 and a
// negative gap, which is raised to the minimum.
QVector<qreal> TextLineBaseSegment::fittedDashPattern(double len, double dash, double gap)
{
    const double d = std::max(dash, MIN_DASH);
    const double period = d + std::max(gap, MIN_DASH);
    const int n = len / period > 1.0 ? int(len / period) : 1;
    const double fitted = (len - (n + 1) * d) / n;
    return { d, std::max(fitted, MIN_DASH) };
}

void TextLineBaseSegment::draw(QPainter* painter) const
{
    TextLineBase* tl = textLineBase();
    if (!tl) {
        return;
    }
    // The painter is moved back after each text, because the points below count from the segment's
    // origin. The texts have a visible flag of their own and take the line's value at each
    // drawing.
    for (Text* t : { _text, _endText }) {
        if (!t->empty()) {
            painter->translate(t->pos());
            t->setVisible(tl->visible());
            t->draw(painter);
            painter->translate(-t->pos());
        }
    }
    if (_npoints == 0) {
        return;
    }
    // Layout makes a similar test, but a bare sloping line gets its points before that, and the
    // display of invisible elements may have changed since.
    if (score() && !tl->lineVisible() && (score()->printing() || !score()->showInvisible())) {
        return;
    }

    const QColor color = curColor(tl->visible() && tl->lineVisible(), tl->lineColor());
    double lw = tl->lineWidth();
    if (staff()) {
        lw *= mag();
    }
    // Square caps reach half a pen width past each end, which closes the corners between the line
    // and its hooks.
    QPen pen(color, lw, tl->lineStyle(), Qt::SquareCap, Qt::BevelJoin);
    QPen solid(color, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setBrush(QBrush(color));
    const int style = tl->lineStyle();
    switch (style) {
    case Qt::DashLine:
        pen.setDashPattern({ 3.0, 3.0 });
        break;
    case Qt::DotLine:
        // Qt counts dashes in pen widths. A dash of nearly no length with a round cap comes out as
        // a dot, one every two pen widths.
        pen.setDashPattern({ 0.01, 1.99 });
        pen.setCapStyle(Qt::RoundCap);
        break;
    case Qt::DashDotLine:
        pen.setDashPattern({ 3.0, 3.0, 0.01, 2.99 });
        break;
    case Qt::DashDotDotLine:
        pen.setDashPattern({ 3.0, 3.0, 0.01, 2.99, 0.01, 2.99 });
        break;
    case Qt::CustomDashLine:
        pen.setDashPattern(fittedDashPattern(0.0, tl->dashLineLen(), tl->dashGapLen()));
        break;
    default:
        break;
    }

    auto line = [painter](const QPointF& a, const QPointF& b) { painter->drawLine(QLineF(a, b)); };
    const auto& p = _points;
    if (_twoLines) {
        painter->setPen(pen);
        line(p[0], p[1]);
        line(p[2], p[3]);
        return;
    }
    int first = 0;
    int last = _npoints;
    // centred hooks are solid bars
    painter->setPen(solid);
    if (tl->beginHookType() == HookType::HOOK_90_CENTERED && isSingleBeginType()) {
        line(p[0], p[1]);
        // The bar is done. The next piece runs back along its lower half to the corner and is left
        // to the loop at the end.
        first = 1;
    }
    // The index test matters when layout stored few or no pieces for the line, as for a text that
    // reaches past the end.
    if (tl->endHookType() == HookType::HOOK_90_CENTERED && isSingleEndType() && last - 1 >= first) {
        line(p[size_t(last) - 1], p[size_t(last)]);
        last -= 1;
    }
    if (style == Qt::CustomDashLine) {
        // every dashed piece starts and ends with a dash
        const double w = lw > 0.0 ? lw : 1.0;
        auto fit = [&](double len) {
            return fittedDashPattern(len / w, tl->dashLineLen(), tl->dashGapLen());
        };
        const bool beginHook = tl->beginHookType() == HookType::HOOK_90 || tl->beginHookType() == HookType::HOOK_45;
        const bool endHook = tl->endHookType() == HookType::HOOK_90 || tl->endHookType() == HookType::HOOK_45;
        // Each hook gets a pattern fitted to its own length and is drawn from the corner outwards.
        // Moving first or last past it keeps the final loop from drawing it again.
        if (beginHook && isSingleBeginType() && first < last) {
            pen.setDashPattern(fit(pieceLength(p[size_t(first)], p[size_t(first) + 1])));
            painter->setPen(pen);
            line(p[size_t(first) + 1], p[size_t(first)]);
            ++first;
        }
        if (endHook && isSingleEndType() && first < last) {
            pen.setDashPattern(fit(pieceLength(p[size_t(last) - 1], p[size_t(last)])));
            painter->setPen(pen);
            line(p[size_t(last) - 1], p[size_t(last)]);
            --last;
        }
        // What is left is the line itself, so the pattern now fits its length.
        pen.setDashPattern(fit(_lineLength));
    }
    painter->setPen(pen);
    for (int i = first; i < last; ++i) {
        line(p[size_t(i)], p[size_t(i) + 1]);
    }
}

Shape TextLineBaseSegment::shape() const
{
    Shape s;
    // the texts keep a gap to what stands beside them
    const double g = textSideGap * spatium();
    if (!_text->empty()) {
        // The gap widens the text at the sides alone: at a spatium of 10, a text 40 wide takes up
        // 45 and keeps its height.
        s.add(_text->bbox().translated(_text->pos()).adjusted(-g, 0.0, g, 0.0));
    }
    if (!_endText->empty()) {
        s.add(_endText->bbox().translated(_endText->pos()).adjusted(-g, 0.0, g, 0.0));
    }
    const TextLineBase* tl = textLineBase();
    const double w = tl ? tl->lineWidth() : 0.0;
    const double w2 = w * 0.5;
    if (_twoLines) {
        for (size_t i : { size_t(0), size_t(2) }) {
            const QPointF& a = _points[i];
            const QPointF& b = _points[i + 1];
            s.add(QRectF(a.x(), a.y() - w2, b.x() - a.x(), b.y() - a.y() + w));
        }
    } else if (tl && tl->lineVisible()) {
        // Each piece counts with half a line width around it, as the square caps draw it. A level
        // piece from 0 to 100 with width 2 becomes a rectangle from -1 to 101, 2 high. A line that
        // is not visible adds nothing here, even when it is shown on screen.
        for (int i = 0; i < _npoints; ++i) {
            const QPointF& a = _points[size_t(i)];
            const QPointF& b = _points[size_t(i) + 1];
            s.add(QRectF(a.x() - w2, a.y() - w2, b.x() - a.x() + w, b.y() - a.y() + w));
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// TextLineBase
// ---------------------------------------------------------------------------

TextLineBase::TextLineBase(Score* s, ElementFlags f)
    : SLine(s, f)
{
}

// This one list drives writing, reading, name lookup and the delegation from segments, and its
// order is the order in the file. A new id needs the array size raised in both places and a case
// in getProperty and in setProperty.
const std::array<Pid, 26>& TextLineBase::textLineBasePropertyIds()
{
    static const std::array<Pid, 26> ids { {
        Pid::LINE_VISIBLE, Pid::BEGIN_HOOK_TYPE, Pid::BEGIN_HOOK_HEIGHT, Pid::END_HOOK_TYPE, Pid::END_HOOK_HEIGHT,
        Pid::BEGIN_TEXT, Pid::BEGIN_TEXT_ALIGN, Pid::BEGIN_TEXT_PLACE, Pid::BEGIN_FONT_FACE, Pid::BEGIN_FONT_SIZE,
        Pid::BEGIN_FONT_STYLE, Pid::BEGIN_TEXT_OFFSET,
        Pid::CONTINUE_TEXT, Pid::CONTINUE_TEXT_ALIGN, Pid::CONTINUE_TEXT_PLACE, Pid::CONTINUE_FONT_FACE,
        Pid::CONTINUE_FONT_SIZE, Pid::CONTINUE_FONT_STYLE, Pid::CONTINUE_TEXT_OFFSET,
        Pid::END_TEXT, Pid::END_TEXT_ALIGN, Pid::END_TEXT_PLACE, Pid::END_FONT_FACE, Pid::END_FONT_SIZE,
        Pid::END_FONT_STYLE, Pid::END_TEXT_OFFSET,
    } };
    return ids;
}

bool TextLineBase::isTextLineBaseProperty(Pid id)
{
    const auto& ids = textLineBasePropertyIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Enums go out as int, while hook heights and alignments keep their own type inside the QVariant.
// setProperty expects the same forms back.
QVariant TextLineBase::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LINE_VISIBLE: return _lineVisible;
    case Pid::BEGIN_HOOK_TYPE: return int(_beginHookType);
    case Pid::BEGIN_HOOK_HEIGHT: return QVariant::fromValue(_beginHookHeight);
    case Pid::END_HOOK_TYPE: return int(_endHookType);
    case Pid::END_HOOK_HEIGHT: return QVariant::fromValue(_endHookHeight);
    case Pid::BEGIN_TEXT: return _beginText;
    case Pid::BEGIN_TEXT_ALIGN: return QVariant::fromValue(_beginTextAlign);
    case Pid::BEGIN_TEXT_PLACE: return int(_beginTextPlace);
    case Pid::BEGIN_FONT_FACE: return _beginFontFace;
    case Pid::BEGIN_FONT_SIZE: return _beginFontSize;
    case Pid::BEGIN_FONT_STYLE: return _beginFontStyle;
    case Pid::BEGIN_TEXT_OFFSET: return _beginTextOffset;
    case Pid::CONTINUE_TEXT: return _continueText;
    case Pid::CONTINUE_TEXT_ALIGN: return QVariant::fromValue(_continueTextAlign);
    case Pid::CONTINUE_TEXT_PLACE: return int(_continueTextPlace);
    case Pid::CONTINUE_FONT_FACE: return _continueFontFace;
    case Pid::CONTINUE_FONT_SIZE: return _continueFontSize;
    case Pid::CONTINUE_FONT_STYLE: return _continueFontStyle;
    case Pid::CONTINUE_TEXT_OFFSET: return _continueTextOffset;
    case Pid::END_TEXT: return _endText;
    case Pid::END_TEXT_ALIGN: return QVariant::fromValue(_endTextAlign);
    case Pid::END_TEXT_PLACE: return int(_endTextPlace);
    case Pid::END_FONT_FACE: return _endFontFace;
    case Pid::END_FONT_SIZE: return _endFontSize;
    case Pid::END_FONT_STYLE: return _endFontStyle;
    case Pid::END_TEXT_OFFSET: return _endTextOffset;
    default: return SLine::getProperty(id);
    }
}

bool TextLineBase::setProperty(Pid id, const QVariant& v)
{
    // A value that does not convert to Spatium gives a height of 0.
    auto spatium = [&v]() { return v.canConvert<Spatium>() ? v.value<Spatium>() : Spatium(0.0); };
    switch (id) {
    case Pid::LINE_VISIBLE: _lineVisible = v.toBool(); break;
    case Pid::BEGIN_HOOK_TYPE: _beginHookType = HookType(v.toInt()); break;
    case Pid::BEGIN_HOOK_HEIGHT: _beginHookHeight = spatium(); break;
    case Pid::END_HOOK_TYPE: _endHookType = HookType(v.toInt()); break;
    case Pid::END_HOOK_HEIGHT: _endHookHeight = spatium(); break;
    case Pid::BEGIN_TEXT: _beginText = v.toString(); break;
    case Pid::BEGIN_TEXT_ALIGN: _beginTextAlign = v.value<Align>(); break;
    case Pid::BEGIN_TEXT_PLACE: _beginTextPlace = PlaceText(v.toInt()); break;
    case Pid::BEGIN_FONT_FACE: _beginFontFace = v.toString(); break;
    case Pid::BEGIN_FONT_SIZE:
        // a text needs a positive size
        if (!(v.toDouble() > 0.0)) {
            // The negated test also catches NaN, and a value that is no number converts to 0 and
            // ends here too. The old size stays and no layout is triggered.
            return false;
        }
        _beginFontSize = v.toDouble();
        break;
    case Pid::BEGIN_FONT_STYLE: _beginFontStyle = v.toInt(); break;
    case Pid::BEGIN_TEXT_OFFSET: _beginTextOffset = v.toPointF(); break;
    case Pid::CONTINUE_TEXT: _continueText = v.toString(); break;
    case Pid::CONTINUE_TEXT_ALIGN: _continueTextAlign = v.value<Align>(); break;
    case Pid::CONTINUE_TEXT_PLACE: _continueTextPlace = PlaceText(v.toInt()); break;
    case Pid::CONTINUE_FONT_FACE: _continueFontFace = v.toString(); break;
    case Pid::CONTINUE_FONT_SIZE: _continueFontSize = v.toDouble(); break;
    case Pid::CONTINUE_FONT_STYLE: _continueFontStyle = v.toInt(); break;
    case Pid::CONTINUE_TEXT_OFFSET: _continueTextOffset = v.toPointF(); break;
    case Pid::END_TEXT: _endText = v.toString(); break;
    case Pid::END_TEXT_ALIGN: _endTextAlign = v.value<Align>(); break;
    case Pid::END_TEXT_PLACE: _endTextPlace = PlaceText(v.toInt()); break;
    case Pid::END_FONT_FACE: _endFontFace = v.toString(); break;
    case Pid::END_FONT_SIZE: _endFontSize = v.toDouble(); break;
    case Pid::END_FONT_STYLE: _endFontStyle = v.toInt(); break;
    case Pid::END_TEXT_OFFSET: _endTextOffset = v.toPointF(); break;
    // Ids of the base class return straight from there; the layout request below serves the cases
    // above.
    default: return SLine::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

// The names compared are those of the property table, the same that readProperties matches against
// tags.
Pid TextLineBase::propertyId(const QStringRef& name) const
{
    for (Pid id : textLineBasePropertyIds()) {
        if (name == QLatin1String(propertyName(id))) {
            return id;
        }
    }
    return Element::propertyId(name);
}

namespace {

// The x of a chord-rest in its system; a measure rest counts from its segment.
double chordRestX(const ChordRest* cr)
{
    // The three positions add up to an x within the system, so the caller must have checked
    // segment and measure for null. A measure rest at 40 in a segment at 20 of a measure at 100
    // gives 120, not 160.
    double x = cr->x() + cr->segment()->x() + cr->measure()->pos().x();
    if (cr->type() == ElementType::REST && cr->durationType().type() == TDuration::DurationType::V_MEASURE) {
        x -= cr->x();
    }
    return x;
}

}  // namespace

// Returns the x of one end within its system, with y at 0, and stores that system in *sys. A null
// *sys on return means that no place was found and the point says nothing.
QPointF TextLineBase::chordRestLinePos(Grip grip, System** sys) const
{
    const double w = score()->noteHeadWidth();
    const bool pedal = type() == ElementType::PEDAL;
    const ChordRest* start = startElement() && startElement()->isChordRest()
                                 ? static_cast<const ChordRest*>(startElement()) : nullptr;
    *sys = nullptr;
    if (grip == Grip::START) {
        if (!start || !start->segment() || !start->measure()) {
            return QPointF();
        }
        *sys = start->measure()->system();
        double x = chordRestX(start);
        if (pedal && beginHookType() == HookType::HOOK_45) {
            x += w * 0.5;
        }
        return QPointF(x, 0.0);
    }

    const ChordRest* e = endElement() && endElement()->isChordRest()
                             ? static_cast<const ChordRest*>(endElement()) : nullptr;
    double x = 0.0;
    // The line ends at its last chord-rest when that differs from the first and no right-angled
    // hook closes it. Otherwise it goes on to just before whatever comes next, so that a line on a
    // single note still has a length.
    if (e && e != start && endHookType() != HookType::HOOK_90 && e->segment() && e->measure()) {
        *sys = e->measure()->system();
        x = chordRestX(e);
    } else {
        // on to the next chord-rest of the staff, or the bar line
        const Segment* seg = e ? e->segment() : (start ? start->segment() : startSegment());
        // A staff owns VOICES tracks in a row. With four voices, staff 2 covers tracks 8 to 11,
        // and a chord-rest in any of them stops the search.
        const int strack = staffIdx() * VOICES;
        const Segment* stop = nullptr;
        for (const Segment* s = seg ? seg->next() : nullptr; s; s = s->next()) {
            if (s->isChordRestType() && s->hasElements(strack, strack + VOICES - 1)) {
                stop = s;
                break;
            }
            if (s->isType(SegmentType::EndBarLine)) {
                // A disabled bar line has no place of its own for a pedal to stop at, so the right
                // edge of the measure is used.
                if (pedal && !s->enabled()) {
                    const Measure* m = s->measure();
                    *sys = m->system();
                    x = m->width() + m->pos().x() - 2 * w;
                } else {
                    stop = s;
                }
                break;
            }
        }
        if (stop) {
            const Measure* m = stop->measure();
            *sys = m->system();
            // One or half a notehead is added again at the end, so the line stops short of the
            // next item. For a stop at 200 and a notehead of 12 this gives 176, and 188 in the
            // end, or 182 with a 45° hook.
            x = stop->x() + m->pos().x() - 2 * w;
        }
        // Nothing in the search gave a system, so the measure at the line's end tick is tried. If
        // there is none, *sys stays null.
        if (!*sys) {
            if (const Measure* m = score()->tick2measure(tick2())) {
                *sys = m->system();
                x = m->tick2pos(tick2());
            }
        }
    }
    // Let-ring lines take the full notehead whatever their hook.
    const bool halfHook = type() != ElementType::LET_RING && endHookType() == HookType::HOOK_45;
    x += halfHook ? w * 0.5 : w;
    return QPointF(x, 0.0);
}

// Defaults shared by lines that differ in the style id of their begin text. An id without a value
// here, such as the end hook type or the begin text offset, gives an invalid QVariant, by which a
// caller can tell that it has to look elsewhere.
QVariant TextLineBase::guitarLineDefault(Pid id, Sid beginTextSid) const
{
    switch (id) {
    case Pid::LINE_VISIBLE:
        return true;
    case Pid::BEGIN_TEXT:
        return score()->styleV(beginTextSid);
    case Pid::CONTINUE_TEXT:
    case Pid::END_TEXT:
        return QString();
    case Pid::BEGIN_TEXT_PLACE:
    case Pid::CONTINUE_TEXT_PLACE:
    case Pid::END_TEXT_PLACE:
        return int(PlaceText::AUTO);
    case Pid::BEGIN_HOOK_TYPE:
        return int(HookType::NONE);
    case Pid::CONTINUE_TEXT_OFFSET:
    case Pid::END_TEXT_OFFSET:
        return QPointF();
    case Pid::ALIGN:
        return QVariant::fromValue(Align::LEFT | Align::BASELINE);
    default:
        return QVariant();
    }
}

// An element the writer refuses leaves no trace in the file, not even an empty tag. The start and
// end tag have to stay paired around the properties.
void TextLineBase::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    writeProperties(xml);
    xml.etag();
}

void TextLineBase::read(XmlReader& e)
{
    SLine::read(e);
}

void TextLineBase::writeProperties(XmlWriter& xml) const
{
    // The line's own properties go out before those of the base class.
    for (Pid id : textLineBasePropertyIds()) {
        writeProperty(xml, id);
    }
    SLine::writeProperties(xml);
}

bool TextLineBase::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    for (Pid id : textLineBasePropertyIds()) {
        if (readProperty(tag, e, id)) {
            // A value found in the file has to hold against the style, so the property stops being
            // styled. Without this a later change of style could replace it.
            setPropertyFlags(id, PropertyFlags::UNSTYLED);
            return true;
        }
    }
    // A tag that is not in the list goes to the base class, whose result tells whether it was
    // known.
    return SLine::readProperties(e);
}

}  // namespace Cv

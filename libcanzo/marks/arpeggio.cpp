// An arpeggio is measured from its top (y1 = -userLen1) to its bottom
// (y2 = height + userLen2). The wavy types are a row of glyphs laid on its
// side: built along x and drawn turned a quarter, so the row's width becomes
// the sign's height. The bracket and straight types are plain lines.

#include "arpeggio.h"

#include <cmath>

#include <QPainter>

#include "notes/chord.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// The macro just marks the strings for translation; code that shows them has to translate them in
// the "Palette" context.
const char* Arpeggio::arpeggioTypeNames[] = {
    QT_TRANSLATE_NOOP("Palette", "Arpeggio"),
    QT_TRANSLATE_NOOP("Palette", "Up arpeggio"),
    QT_TRANSLATE_NOOP("Palette", "Down arpeggio"),
    QT_TRANSLATE_NOOP("Palette", "Bracket arpeggio"),
    QT_TRANSLATE_NOOP("Palette", "Up arpeggio straight"),
    QT_TRANSLATE_NOOP("Palette", "Down arpeggio straight"),
};

Arpeggio::Arpeggio(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
    // The spatium is asked for just when there is a score; without one the height keeps its
    // initial value.
    if (s) {
        _height = spatium() * 4;
    }
}

// Null when the parent is missing or no chord, so callers have to check the result.
Chord* Arpeggio::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

void Arpeggio::symbolLine(SymId end, SymId fill)
{
    // The length includes the user's extensions at both ends.
    const double w = bottom() - top();
    const double m = magS();
    const ScoreFont* f = score()->scoreFont();
    _symbols.clear();
    const double fillAdvance = f->advance(fill, m);
    // a font without the fill glyph measures its advance as 0: then no fill
    const int n = fillAdvance > 0.0 ? int(std::lround((w - f->advance(end, m)) / fillAdvance)) : 0;
    for (int i = 0; i < n; ++i) {
        _symbols.push_back(fill);
    }
    // The end glyph comes last, at the right end of the row; the direction of the turn in draw()
    // decides whether that is the top or the bottom.
    _symbols.push_back(end);
}

void Arpeggio::layout()
{
    // Cleared first, because the style or the staves may have changed since the last layout.
    _hidden = false;
    const Fraction t = tick();
    Staff* st = staff();
    if (score()->styleB(Sid::ArpeggioHiddenInStdIfTab) && st && st->isPitchedStaff(t)) {
        // A pitched staff gives up its arpeggio when a tab staff from its staff list shows it in
        // the same score. Staves of that list in other scores do not count.
        for (Staff* s : st->staffList()) {
            if (s->score() == score() && s->isTabStaff(t)) {
                _hidden = true;
                setbbox(QRectF());
                return;
            }
        }
    }
    if (st) {
        setMag(st->mag(t));
    }
    const double sp = spatium();
    const double y1 = top();
    const double y2 = bottom();
    const double lw = score()->styleV(Sid::ArpeggioLineWidth).value<Spatium>().val() * sp;
    switch (_arpeggioType) {
    case ArpeggioType::NORMAL: {
        symbolLine(SymId::wiggleArpeggiatoUp, SymId::wiggleArpeggiatoUp);
        const QRectF r(symBbox(_symbols));
        // Width and height change places because the row is turned when drawn: a row 80 wide and
        // 10 high takes a box 10 wide and 80 high.
        setbbox(QRectF(0.0, y1 - r.x(), r.height(), r.width()));
        break;
    }
    case ArpeggioType::UP: {
        symbolLine(SymId::wiggleArpeggiatoUpArrow, SymId::wiggleArpeggiatoUp);
        const QRectF r(symBbox(_symbols));
        setbbox(QRectF(0.0, y1 - r.x(), r.height(), r.width()));
        break;
    }
    case ArpeggioType::DOWN: {
        // The upward arrow serves here as well, since draw() turns this row the other way.
        symbolLine(SymId::wiggleArpeggiatoUpArrow, SymId::wiggleArpeggiatoUp);
        const QRectF r(symBbox(_symbols));
        setbbox(QRectF(0.0, r.x() + y1, r.height(), r.width()));
        break;
    }
    case ArpeggioType::BRACKET: {
        const double hook = score()->styleV(Sid::ArpeggioHookLen).value<Spatium>().val();
        // The lines run through the middle of their pen, so the box is wider by half the line
        // width on each side.
        setbbox(QRectF(-lw * .5, y1 - lw * .5, sp * hook + lw, y2 - y1 + lw));
        break;
    }
    case ArpeggioType::UP_STRAIGHT: {
        const QRectF a(symBbox(SymId::arrowheadBlackUp));
        // The arrowhead is centred on the shaft at half a spatium. Its tip ends exactly at y1, so
        // half a line width is added just at the plain end.
        setbbox(QRectF(sp * .5 - a.width() * .5, y1, a.width(), y2 - y1 + lw * .5));
        break;
    }
    case ArpeggioType::DOWN_STRAIGHT: {
        const QRectF a(symBbox(SymId::arrowheadBlackDown));
        setbbox(QRectF(sp * .5 - a.width() * .5, y1 - lw * .5, a.width(), y2 - y1 + lw * .5));
        break;
    }
    }
}

void Arpeggio::draw(QPainter* p) const
{
    if (_hidden) {
        return;
    }
    const double sp = spatium();
    const double y1 = top();
    const double y2 = bottom();
    const double lw = score()->styleV(Sid::ArpeggioLineWidth).value<Spatium>().val() * sp;
    p->setPen(QPen(curColor(), lw, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // Keeps the rotation below from reaching whatever the painter draws next.
    p->save();
    switch (_arpeggioType) {
    case ArpeggioType::NORMAL:
    case ArpeggioType::UP: {
        const QRectF r(symBbox(_symbols));
        // The scale has to be read before the turn, since a quarter turn moves it out of m11.
        const double worldScale = p->worldTransform().m11();
        p->rotate(-90.0);
        // After a turn by -90 degrees, x runs upwards on the page. The right end of the row lands
        // at x = _userLen1, which is y1, so the arrow of the UP type points up from the top.
        score()->scoreFont()->draw(_symbols, p, magS(), QPointF(_userLen1 - (r.x() + r.width()), -r.y()),
                                   worldScale);
        break;
    }
    case ArpeggioType::DOWN: {
        const QRectF r(symBbox(_symbols));
        const double worldScale = p->worldTransform().m11();
        p->rotate(90.0);
        // After a turn by 90 degrees, x runs downwards. The row starts at y1 and its arrow comes
        // last, at the bottom; the y offset brings the row to the right of x = 0, as in the box
        // from layout().
        score()->scoreFont()->draw(_symbols, p, magS(), QPointF(y1 - r.x(), -r.y() - r.height()), worldScale);
        break;
    }
    case ArpeggioType::BRACKET: {
        const double w = score()->styleV(Sid::ArpeggioHookLen).value<Spatium>().val() * sp;
        p->drawLine(QLineF(0.0, y1, 0.0, y2));
        p->drawLine(QLineF(0.0, y1, w, y1));
        p->drawLine(QLineF(0.0, y2, w, y2));
        break;
    }
    case ArpeggioType::UP_STRAIGHT: {
        const double x = sp * .5;
        const QRectF a(symBbox(SymId::arrowheadBlackUp));
        drawSymbol(SymId::arrowheadBlackUp, p, QPointF(x - a.width() * .5, y1 - a.y()));
        // The shaft starts inside the arrowhead so that its round cap does not stick out beyond
        // the tip. With a.y() = -10 it begins 5 below y1.
        p->drawLine(QLineF(x, y1 - a.y() * .5, x, y2));
        break;
    }
    case ArpeggioType::DOWN_STRAIGHT: {
        const double x = sp * .5;
        const QRectF a(symBbox(SymId::arrowheadBlackDown));
        drawSymbol(SymId::arrowheadBlackDown, p, QPointF(x - a.width() * .5, y2 - (a.y() + a.height())));
        p->drawLine(QLineF(x, y1, x, y2 + a.y() * .5));
        break;
    }
    }
    p->restore();
}

// The user lengths are kept in absolute units and must grow with the staff: 10 becomes 12.5 when
// the spatium goes from 20 to 25.
void Arpeggio::spatiumChanged(double oldValue, double newValue)
{
    _userLen1 *= newValue / oldValue;
    _userLen2 *= newValue / oldValue;
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

QVector<QPointF> Arpeggio::gripsPositions() const
{
    const QPointF pp(pagePos());
    // The order fixes the grip numbers used by editDrag(), edit() and gripAnchorLines(): 0 is the
    // top, 1 the bottom.
    return { pp + QPointF(0.0, top()), pp + QPointF(0.0, bottom()) };
}

void Arpeggio::startEdit(EditData& ed)
{
    Element::startEdit(ed);
    if (ElementEditData* eed = ed.getData(this)) {
        // editDrag() writes the lengths directly, so their old values are recorded before the drag
        // begins.
        eed->pushProperty(Pid::ARP_USER_LEN1);
        eed->pushProperty(Pid::ARP_USER_LEN2);
    }
}

void Arpeggio::editDrag(EditData& ed)
{
    const double d = ed.evtDelta.y();
    if (ed.curGrip == 0) {
        // Dragging the top grip up gives a negative d and so a longer sign: d = -5 adds 5. At the
        // bottom grip a positive d lengthens it.
        _userLen1 -= d;
    } else if (ed.curGrip == 1) {
        _userLen2 += d;
    }
    layout();
}

// Shift with Up or Down on the bottom grip changes how many staves the sign spans. These keys
// count as handled even when the span is already at its limit.
bool Arpeggio::edit(EditData& ed)
{
    if (ed.curGrip != 1 || !(ed.modifiers & Qt::ShiftModifier)) {
        return false;
    }
    if (ed.key == Qt::Key_Down) {
        Staff* s = staff();
        Part* p = part();
        const int n = p ? p->nstaves() : 0;
        const int i = p ? p->staves().indexOf(s) : 0;
        // The span covers staves i to i + _span - 1, so i + _span must still be a staff of the
        // part. In a part of two staves, the first can go from 1 to 2 but no further; without a
        // part the span cannot grow.
        if (i + _span < n) {
            ++_span;
        }
    } else if (ed.key == Qt::Key_Up) {
        if (_span > 1) {
            --_span;
        }
    } else {
        return false;
    }
    layout();
    // Needs the width from the layout just done; the sign ends half a spatium left of its parent's
    // origin.
    setPos(-(width() + spatium() * .5), ipos().y());
    if (Chord* c = chord()) {
        c->layoutArpeggio2();
    }
    return true;
}

QVector<QLineF> Arpeggio::dragAnchorLines() const
{
    const Chord* c = chord();
    const Note* n = c ? c->upNote() : nullptr;
    if (!n) {
        return {};
    }
    return { QLineF(canvasPos(), n->canvasPos()) };
}

QVector<QLineF> Arpeggio::gripAnchorLines(Grip grip) const
{
    Chord* c = chord();
    if (!c || grip < 0 || grip > 1) {
        return {};
    }
    const Element* page = findAncestor(ElementType::PAGE);
    // Grip positions are relative to the page, while notes give canvas positions, so the page's
    // offset is added.
    const QPointF gp = gripsPositions()[grip] + (page ? page->pos() : QPointF());
    if (grip == 0) {
        const Note* n = c->upNote();
        return n ? QVector<QLineF> { QLineF(n->canvasPos(), gp) } : QVector<QLineF>();
    }
    // the bottom note of the last staff spanned, else of the own chord
    const Chord* last = c;
    if (const Segment* s = c->segment()) {
        // Staves are VOICES tracks apart, so this looks up the same voice in the last staff: a
        // span of 1 gives the own track, a span of 2 the staff below. If no chord stands there,
        // the line goes to the own chord.
        const Element* e = s->element(track() + (_span - 1) * VOICES);
        if (e && e->type() == ElementType::CHORD) {
            last = static_cast<const Chord*>(e);
        }
    }
    const Note* n = last->downNote();
    return n ? QVector<QLineF> { QLineF(n->canvasPos(), gp) } : QVector<QLineF>();
}

bool Arpeggio::acceptDrop(EditData& ed) const
{
    return ed.dropElement && ed.dropElement->type() == ElementType::ARPEGGIO;
}

// Takes over the dropped element: one of another type is deleted here, an arpeggio replaces this
// one.
Element* Arpeggio::drop(EditData& ed)
{
    Element* e = ed.dropElement;
    if (!e || e->type() != ElementType::ARPEGGIO) {
        delete e;
        return nullptr;
    }
    // The parent is noted before the removal, because the new arpeggio is attached to it
    // afterwards.
    Element* p = parent();
    if (p) {
        score()->undoRemoveElement(this);
    }
    // Track and parent tell the score where the element belongs, so they are set before it is
    // added.
    e->setTrack(track());
    e->setParent(p);
    score()->undoAddElement(e);
    return e;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Arpeggio::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    Element::writeProperties(xml);
    writeProperty(xml, Pid::ARPEGGIO_TYPE);
    const double sp = spatium();
    // Lengths are stored in spatium units, which read() multiplies back, so the file does not
    // depend on the staff size. Values left at their default are omitted.
    if (_userLen1 != 0.0) {
        xml.tag("userLen1", _userLen1 / sp);
    }
    if (_userLen2 != 0.0) {
        xml.tag("userLen2", _userLen2 / sp);
    }
    if (_span != 1) {
        xml.tag("span", _span);
    }
    writeProperty(xml, Pid::PLAY);
    writeProperty(xml, Pid::TIME_STRETCH);
    xml.etag();
}

void Arpeggio::read(XmlReader& e)
{
    const double sp = spatium();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            _arpeggioType = ArpeggioType(e.readInt());
        } else if (tag == "userLen1") {
            _userLen1 = e.readDouble() * sp;
        } else if (tag == "userLen2") {
            // Uses the spatium taken at the start of read(), not one that a later tag might
            // change.
            _userLen2 = e.readDouble() * sp;
        } else if (tag == "span") {
            _span = e.readInt();
        } else if (tag == "play") {
            _playArpeggio = e.readBool();
        } else if (tag == "timeStretch") {
            _stretch = e.readDouble();
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Arpeggio::getProperty(Pid id) const
{
    switch (id) {
    case Pid::ARPEGGIO_TYPE: return int(_arpeggioType);
    // Given in absolute units, unlike the spatium units of the file.
    case Pid::ARP_USER_LEN1: return _userLen1;
    case Pid::ARP_USER_LEN2: return _userLen2;
    case Pid::PLAY:          return _playArpeggio;
    case Pid::TIME_STRETCH:  return _stretch;
    default:                 return Element::getProperty(id);
    }
}

bool Arpeggio::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::ARPEGGIO_TYPE:
        _arpeggioType = ArpeggioType(v.toInt());
        break;
    case Pid::ARP_USER_LEN1:
        _userLen1 = v.toDouble();
        break;
    case Pid::ARP_USER_LEN2:
        _userLen2 = v.toDouble();
        break;
    case Pid::PLAY:
        _playArpeggio = v.toBool();
        break;
    case Pid::TIME_STRETCH:
        _stretch = v.toDouble();
        break;
    default:
        if (!Element::setProperty(id, v)) {
            // A refused property leaves the layout as it is.
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

QVariant Arpeggio::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::ARP_USER_LEN1:
    case Pid::ARP_USER_LEN2: return 0.0;
    case Pid::PLAY:          return true;
    case Pid::TIME_STRETCH:  return 1.0;
    // The type has no default; the invalid QVariant says so.
    case Pid::ARPEGGIO_TYPE: return QVariant();
    default:                 return Element::propertyDefault(id);
    }
}

Pid Arpeggio::propertyId(const QStringRef& name) const
{
    // The file calls the type "subtype", as read() expects, so the name is mapped here before the
    // base class is asked.
    if (name == "subtype") {
        return Pid::ARPEGGIO_TYPE;
    }
    return Element::propertyId(name);
}

void Arpeggio::reset()
{
    // Both lengths go back through undoable changes, so a reset can be taken back; type and span
    // are not touched here.
    undoChangeProperty(Pid::ARP_USER_LEN1, 0.0);
    undoChangeProperty(Pid::ARP_USER_LEN2, 0.0);
    Element::reset();
}

}  // namespace Cv

/*
 * Lays out, draws, saves and loads the slide line between two notes, and guesses the missing end
 * note when one chord is known. Glissando holds the settings; a GlissandoSegment reads them back
 * through its spanner when it is laid out and drawn, and delegates their properties to it.
 * Glissando::layout() starts from the segments of the base layout, moves the outer ends to the
 * note heads, puts the pieces of a broken line on one slope and trims the ends clear of dots,
 * accidentals and the like. Only then can the segments compute their boxes, because these depend
 * on the final end points.
 */
#include "glissando.h"

#include "glissandosegment.h"

#include "notes/chord.h"
#include <cmath>
#include <QPainter>
#include <QFontMetricsF>
#include "file/xmlwriter.h"
#include "file/xmlreader.h"
#include "symbols/scorefont.h"
#include "core/canzo.h"
#include "model/system.h"
#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "notes/ledgerline.h"
#include "notes/notedot.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"

namespace Cv {

namespace {

// Pairs style ids with the properties they feed. The constructor hands the table to
// initElementStyle(), and write() walks the styled properties to save them.
const ElementStyle glissandoElementStyle {
    { Sid::glissandoFontFace, Pid::FONT_FACE },
    { Sid::glissandoFontSize, Pid::FONT_SIZE },
    { Sid::glissandoFontStyle, Pid::FONT_STYLE },
    { Sid::glissandoLineWidth, Pid::LINE_WIDTH },
    { Sid::glissandoText, Pid::GLISS_TEXT },
};

}  // namespace

// The chord of the track in s, else any chord of the part there.
static Chord* glissandoChordIn(const Segment* s, int track, const Part* part)
{
    // The given track wins; after it the part's tracks are tried from the lowest up. With a null
    // part the loop ends at once, so just the given track counts.
    Element* e = s->element(track);
    if (e && e->type() == ElementType::CHORD) {
        return static_cast<Chord*>(e);
    }
    for (int t = part ? part->startTrack() : 0; part && t < part->endTrack(); ++t) {
        Element* o = s->element(t);
        if (o && o->type() == ElementType::CHORD) {
            return static_cast<Chord*>(o);
        }
    }
    return nullptr;
}

// Indexed by GlissandoType, so the order must follow the enum. The macro only marks the texts for
// translation; whoever shows them has to translate them.
const char* Glissando::glissandoTypeNames[2] = {
    QT_TRANSLATE_NOOP("palette", "Straight glissando"),
    QT_TRANSLATE_NOOP("palette", "Wavy glissando"),
};

// ---------------------------------------------------------------------------
// GlissandoSegment
// ---------------------------------------------------------------------------

Glissando* GlissandoSegment::glissando() const
{
    // The cast is unchecked: the spanner of such a segment must be a Glissando.
    return static_cast<Glissando*>(spanner());
}

Element* GlissandoSegment::propertyDelegate(Pid id)
{
    // These values are stored once in the glissando, so an edit made on one segment changes the
    // whole line.
    switch (id) {
    case Pid::PLAY:
    case Pid::GLISS_TYPE:
    case Pid::GLISS_TEXT:
    case Pid::GLISS_SHOW_TEXT:
    case Pid::GLISSANDO_STYLE:
    case Pid::EASE_IN_SPIN:
    case Pid::EASE_OUT_SPIN:
    case Pid::LINE_WIDTH:
    case Pid::FONT_FACE:
    case Pid::FONT_SIZE:
    case Pid::FONT_STYLE:
        return glissando();
    default:
        return LineSegment::propertyDelegate(id);
    }
}

void GlissandoSegment::layout()
{
    if (staff()) {
        setMag(staff()->mag(tick()));
    }
    const double lw = glissando()->lineWidth() * 0.5;
    // The pen is centred on the line, so half its width is added on each side. A rising line has a
    // negative y in pos2(); normalized() turns the resulting negative height into a proper
    // rectangle.
    setbbox(QRectF(QPointF(), pos2()).normalized().adjusted(-lw, -lw, lw, lw));
}

void GlissandoSegment::draw(QPainter* painter) const
{
    const Glissando* g = glissando();
    painter->save();
    const double sp = spatium();
    QPen pen(curColor(visible(), g->lineColor()));
    pen.setWidthF(g->lineWidth());
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);

    const QPointF end = pos2();
    const double l = std::sqrt(QPointF::dotProduct(end, end));
    // A zero length would be a divisor below. The painter was saved above, so this exit has to
    // restore it as well.
    if (l <= 0.0) {
        painter->restore();
        return;
    }
    // Read before the rotation, which would mix the cosine of the angle into m11.
    const double worldScale = painter->worldTransform().m11();
    // Turns the painter so that the line runs along the x axis from 0 to l; line, wiggles and text
    // can then ignore the slope. For an end of (30, -40), l is 50 and the angle is -asin(40 / 50),
    // about -53 degrees, which points up to the right. asin() covers only -90 to 90 degrees, so
    // the line is taken to run rightward.
    painter->rotate(-std::asin(-end.y() / l) * 180.0 / 3.141592653589793);
    // A type other than STRAIGHT is drawn with wiggles.
    if (g->glissandoType() == int(GlissandoType::STRAIGHT)) {
        painter->drawLine(QLineF(0.0, 0.0, l, 0.0));
    } else {
        ScoreFont* f = score()->scoreFont();
        const double a = f->advance(SymId::wiggleTrill, magS());
        const QRectF b = f->bbox(SymId::wiggleTrill, magS());
        // Only whole wiggles are drawn, and none if the font gives no advance. With l 100 and a
        // 12, n is 8 and the spare 4 is halved, so the row starts at 2.
        const int n = a > 0.0 ? int(l / a) : 0;
        if (n > 0) {
            // Moves the glyph so that the middle of its box lies on the line.
            const double y = -(b.top() + b.height() * 0.5);
            // The flag is shared by the whole program, so its former value is put back after the
            // loop.
            const bool pdf = Canzo::pdfPrinting;
            Canzo::pdfPrinting = true;
            for (int i = 0; i < n; ++i) {
                f->draw(SymId::wiggleTrill, painter, magS(), QPointF((l - n * a) * 0.5 + i * a, y), worldScale);
            }
            Canzo::pdfPrinting = pdf;
        }
    }
    if (g->showText()) {
        QFont font(g->fontFace());
        font.setPointSizeF(g->fontSize() * Canzo::pixelRatio * sp / 25.0);
        // The font style is a set of bits: 1 bold, 2 italic, 4 underline. The member's initial
        // value 2 therefore means italic alone.
        font.setWeight(g->fontStyle() & 1 ? 75 : 50);
        font.setItalic(g->fontStyle() & 2);
        font.setUnderline(g->fontStyle() & 4);
        const QFontMetricsF fm(font, painter->device());
        const QRectF r = fm.boundingRect(g->text());
        // A text that is as wide as the line or wider is left out. Otherwise it is centred, its
        // lower edge k spatiums above the line, with more room over the wiggles.
        if (r.width() < l) {
            const double k = g->glissandoType() == int(GlissandoType::WAVY) ? 0.4 : 0.1;
            painter->setFont(font);
            painter->drawText(QPointF((l - r.width()) * 0.5, -(r.bottom() + k * sp)), g->text());
        }
    }
    painter->restore();
}

// ---------------------------------------------------------------------------
// Glissando
// ---------------------------------------------------------------------------

Glissando::Glissando(Score* s)
    : SLine(s, ElementFlag::MOVABLE)
{
    setAnchor(Anchor::NOTE);
    setDiagonal(true);
    initElementStyle(&glissandoElementStyle);
    // These properties are not in the style table, so they get their defaults here. Inside the
    // constructor the virtual calls resolve to Glissando's own versions.
    for (Pid id : { Pid::GLISS_TYPE, Pid::PLAY, Pid::GLISS_SHOW_TEXT, Pid::GLISSANDO_STYLE, Pid::EASE_IN_SPIN,
                    Pid::EASE_OUT_SPIN }) {
        setProperty(id, propertyDefault(id));
    }
}

// The fields are listed by hand: one that is added to the class but not here would take its
// initial value in a copy.
Glissando::Glissando(const Glissando& g)
    : SLine(g), _text(g._text), _fontFace(g._fontFace), _fontSize(g._fontSize), _fontStyle(g._fontStyle),
      _glissandoType(g._glissandoType), _showText(g._showText), _glissandoStyle(g._glissandoStyle),
      _playGlissando(g._playGlissando), _easeInSpin(g._easeInSpin), _easeOutSpin(g._easeOutSpin)
{
}

LineSegment* Glissando::createLineSegment()
{
    GlissandoSegment* seg = new GlissandoSegment(this, score());
    seg->setTrack(track());
    seg->setColor(color());
    return seg;
}

GlissandoSegment* Glissando::frontSegment() const
{
    return static_cast<GlissandoSegment*>(Spanner::frontSegment());
}

void Glissando::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    func(data, this);
    for (SpannerSegment* seg : spannerSegments()) {
        // Segments that already belong to a system are left out, so a scan that also goes through
        // the systems does not meet them twice.
        if (!seg->system()) {
            func(data, seg);
        }
    }
    (void)all;
}

Pid Glissando::propertyId(const QStringRef& name) const
{
    if (name == "subtype") {
        return Pid::GLISS_TYPE;
    }
    return SLine::propertyId(name);
}

QVariant Glissando::getProperty(Pid id) const
{
    switch (id) {
    case Pid::GLISS_TYPE:      return _glissandoType;
    case Pid::GLISS_TEXT:      return _text;
    case Pid::GLISS_SHOW_TEXT: return _showText;
    case Pid::GLISSANDO_STYLE: return int(_glissandoStyle);
    case Pid::PLAY:            return _playGlissando;
    case Pid::EASE_IN_SPIN:    return _easeInSpin;
    case Pid::EASE_OUT_SPIN:   return _easeOutSpin;
    case Pid::FONT_FACE:       return _fontFace;
    case Pid::FONT_SIZE:       return _fontSize;
    case Pid::FONT_STYLE:      return _fontStyle;
    default:                   return SLine::getProperty(id);
    }
}

bool Glissando::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::GLISS_TYPE:      _glissandoType = v.toInt(); break;
    case Pid::GLISS_TEXT:      _text = v.toString(); break;
    case Pid::GLISS_SHOW_TEXT: _showText = v.toBool(); break;
    case Pid::GLISSANDO_STYLE: _glissandoStyle = Style(v.toInt()); break;
    case Pid::PLAY:            _playGlissando = v.toBool(); break;
    case Pid::EASE_IN_SPIN:    _easeInSpin = v.toInt(); break;
    case Pid::EASE_OUT_SPIN:   _easeOutSpin = v.toInt(); break;
    case Pid::FONT_FACE:       _fontFace = v.toString(); break;
    case Pid::FONT_SIZE:       _fontSize = v.toDouble(); break;
    case Pid::FONT_STYLE:      _fontStyle = v.toInt(); break;
    default:                   return SLine::setProperty(id, v);
    }
    // Reached only for the ids handled here; for another id the base class has already given the
    // answer.
    triggerLayoutAll();
    return true;
}

QVariant Glissando::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::GLISS_TYPE:      return 0;
    case Pid::GLISS_SHOW_TEXT: return true;
    case Pid::GLISSANDO_STYLE: return int(Style::CHROMATIC);
    case Pid::PLAY:            return true;
    case Pid::EASE_IN_SPIN:    return 0;
    case Pid::EASE_OUT_SPIN:   return 0;
    default:                   return SLine::propertyDefault(id);
    }
}

void Glissando::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    // read() takes the text tag as the sign that the text is shown, so the tag is left out when
    // the text is hidden or empty.
    if (_showText && !_text.isEmpty()) {
        xml.tag("text", _text);
    }
    for (Pid id : { Pid::GLISS_TYPE, Pid::PLAY, Pid::GLISSANDO_STYLE, Pid::EASE_IN_SPIN, Pid::EASE_OUT_SPIN }) {
        writeProperty(xml, id);
    }
    for (const StyledProperty& spp : *styledProperties()) {
        // The text is in the style table too, but the tag above has already settled whether it is
        // saved.
        if (spp.pid != Pid::GLISS_TEXT) {
            writeProperty(xml, spp.pid);
        }
    }
    SLine::writeProperties(xml);
    xml.etag();
}

void Glissando::read(XmlReader& e)
{
    eraseSpannerSegments();
    // Up to version 300 a spanner is known by its id attribute, so it is registered with the
    // reader; -1 stands for a missing id.
    if (score()->cvcVersion() <= 300) {
        e.addSpanner(e.intAttribute("id", -1), this);
    }
    // Off until a text tag turns it on, which is the counterpart of write().
    _showText = false;
    while (e.readNextStartElement()) {
        // The own tags are tried first, then the styled properties, then those of the base class.
        // readStyledProperty() does its reading inside the condition, which is why its branch is
        // empty.
        const QStringRef tag = e.name();
        if (tag == "text") {
            _showText = true;
            readProperty(e, Pid::GLISS_TEXT);
        } else if (tag == "subtype") {
            _glissandoType = e.readInt();
        } else if (tag == "glissandoStyle") {
            readProperty(e, Pid::GLISSANDO_STYLE);
        } else if (tag == "easeInSpin") {
            _easeInSpin = e.readInt();
        } else if (tag == "easeOutSpin") {
            _easeOutSpin = e.readInt();
        } else if (tag == "play") {
            _playGlissando = e.readBool();
        } else if (readStyledProperty(e, tag)) {
        } else if (!SLine::readProperties(e)) {
            e.unknown();
        }
    }
}

// Follows the playing order: a grace note before a chord leads to that chord, a chord leads to its
// own grace notes after it, and otherwise the search goes on to the next chord of the part. A
// chord is represented by its upNote().
Note* Glissando::guessFinalNote(Chord* chord)
{
    switch (chord->noteType()) {
    case NoteType::ACCIACCATURA:
    case NoteType::APPOGGIATURA:
    case NoteType::GRACE4:
    case NoteType::GRACE16:
    case NoteType::GRACE32: {
        Element* p = chord->parent();
        return p && p->type() == ElementType::CHORD ? static_cast<Chord*>(p)->upNote() : nullptr;
    }
    case NoteType::GRACE8_AFTER:
    case NoteType::GRACE16_AFTER:
    case NoteType::GRACE32_AFTER: {
        Element* p = chord->parent();
        if (!p || p->type() != ElementType::CHORD) {
            return nullptr;
        }
        // From a grace note after a chord the search goes on from the main chord, whose end gives
        // the time to look from.
        chord = static_cast<Chord*>(p);
        break;
    }
    case NoteType::NORMAL: {
        const std::vector<Chord*> after = chord->graceNotesAfter();
        if (!after.empty()) {
            return after.front()->upNote();
        }
        break;
    }
    default:
        break;
    }

    // The segment is only tested: without one the chord has no place in time to search from.
    Segment* segment = chord->segment();
    if (!segment) {
        return nullptr;
    }
    const int track = chord->track();
    const Part* part = chord->part();
    // The search starts at the chord's end, so what other voices play during the chord is passed
    // over. A half note at 0 looks from 1/2 on.
    Segment* s = chord->score()->tick2rightSegment(chord->tick() + chord->actualTicks());
    for (; s; s = s->next1(SegmentType::ChordRest)) {
        // Matters for the first segment, which did not come from next1() with a type filter.
        if (!s->isChordRestType()) {
            continue;
        }
        Chord* target = glissandoChordIn(s, track, part);
        if (target) {
            const std::vector<Chord*> before = target->graceNotesBefore();
            // Grace notes before the target sound ahead of it, so the first of them is where the
            // slide ends.
            return before.empty() ? target->upNote() : before.front()->upNote();
        }
    }
    return nullptr;
}

// The mirror of guessFinalNote(), going back in time: a grace note after a chord leads to that
// chord, a chord to the last grace note before it, and otherwise the search goes to earlier
// segments.
Note* Glissando::guessInitialNote(Chord* chord)
{
    switch (chord->noteType()) {
    case NoteType::ACCIACCATURA:
    case NoteType::APPOGGIATURA:
    case NoteType::GRACE4:
    case NoteType::GRACE16:
    case NoteType::GRACE32: {
        Element* p = chord->parent();
        if (!p || p->type() != ElementType::CHORD) {
            return nullptr;
        }
        chord = static_cast<Chord*>(p);
        break;
    }
    case NoteType::GRACE8_AFTER:
    case NoteType::GRACE16_AFTER:
    case NoteType::GRACE32_AFTER: {
        Element* p = chord->parent();
        return p && p->type() == ElementType::CHORD ? static_cast<Chord*>(p)->upNote() : nullptr;
    }
    case NoteType::NORMAL: {
        const std::vector<Chord*> before = chord->graceNotesBefore();
        if (!before.empty()) {
            return before.back()->upNote();
        }
        break;
    }
    default:
        break;
    }

    Segment* segment = chord->segment();
    if (!segment) {
        return nullptr;
    }
    const int track = chord->track();
    const Part* part = chord->part();
    // The nearest earlier segment in which the part has a chord wins, even if the given track has
    // its own chord only further back.
    for (Segment* s = segment->prev1(SegmentType::ChordRest); s; s = s->prev1(SegmentType::ChordRest)) {
        Chord* target = glissandoChordIn(s, track, part);
        if (target) {
            const std::vector<Chord*> after = target->graceNotesAfter();
            return after.empty() ? target->upNote() : after.back()->upNote();
        }
    }
    return nullptr;
}

void Glissando::layout()
{
    const double sp = spatium();
    Note* a1 = startElement() && startElement()->type() == ElementType::NOTE ? static_cast<Note*>(startElement())
                                                                                : nullptr;
    Note* a2 = endElement() && endElement()->type() == ElementType::NOTE ? static_cast<Note*>(endElement()) : nullptr;
    // Without two notes there is nothing to measure from, so one sample segment is shown, four
    // spatiums wide and rising by four.
    if (score()->isPaletteScore() || !a1 || !a2) {
        if (spannerSegments().empty()) {
            add(createLineSegment());
        }
        LineSegment* s = static_cast<LineSegment*>(frontSegment());
        s->setPos(QPointF());
        s->setPos2(QPointF(sp * 4.0, -sp * 4.0));
        s->layout();
        return;
    }
    SLine::layout();
    if (spannerSegments().empty()) {
        return;
    }
    setPos(QPointF());
    Chord* c1 = a1->chord();
    Chord* c2 = a2->chord();
    SpannerSegment* s1 = frontSegment();
    SpannerSegment* s2 = backSegment();

    const bool tab1 = c1->staff() && c1->staff()->isTabStaff(c1->tick());
    // The ends go to the middle of the heads first, so that the slope runs between the centres;
    // trimming to the edges follows later. On a tablature staff the start goes to the right edge
    // of the note's box at once.
    const double off1 = tab1 ? a1->bbox().x() + a1->bbox().width() : a1->headWidth() * 0.5;
    const double off2 = a2->headWidth() * 0.5;

    const int d = a2->pitch() > a1->pitch() ? 1 : (a2->pitch() < a1->pitch() ? -1 : 0);
    double v = 0.0;
    if (tab1) {
        v = sp * c1->staff()->lineDistance(c1->tick()) * 0.4 * d;
    } else if (a1->line() == a2->line()) {
        // Two notes on one line, such as C and C sharp, would give a level line. With a spatium of
        // 20 and a rising pitch the start goes 5 down and the end 5 up.
        v = 0.25 * sp * d;
    }
    s1->setPos(s1->ipos() + QPointF(off1, v));
    // pos2 is relative to pos, so the shift of the start is taken off again to leave the end in
    // place. s1 and s2 are the same segment when the line is not broken, and the changes then add
    // up.
    s1->setPos2(s1->ipos2() - QPointF(off1, v));
    s2->setPos2(s2->ipos2() + QPointF(off2, -v));

    const Measure* m2 = c2->measure();
    const bool c1GraceOfC2 = c1->isGrace() && c1->parent() == c2;
    if (m2 && m2->system() && m2->system()->firstMeasure() == m2 && c2->rtick().isZero()
        && !c2->isGraceAfter() && !c1GraceOfC2) {
        // The note stands at the very start of a system, so the last piece gets one spatium more
        // on its left; its end stays where it was.
        s2->setPos(s2->ipos() - QPointF(sp, 0.0));
        s2->setPos2(s2->ipos2() + QPointF(sp, 0.0));
    }

    const std::vector<SpannerSegment*>& segs = spannerSegments();
    if (segs.size() >= 2) {
        double width = 0.0;
        for (const SpannerSegment* seg : segs) {
            width += seg->ipos2().x();
        }
        const double y0 = s1->ipos().y();
        const double y1 = s2->ipos().y() + s2->ipos2().y();
        double sum = 0.0;
        for (size_t i = 0; i + 1 < segs.size(); ++i) {
            SpannerSegment* seg = segs[i];
            SpannerSegment* next = segs[i + 1];
            sum += seg->ipos2().x();
            // The height at a break follows from the share of the total width covered so far. With
            // widths 60 and 40, y0 0 and y1 -10, the first piece ends at -6 and the second starts
            // there.
            const double y = y0 + (y1 - y0) * sum / width;
            seg->setPos2(QPointF(seg->ipos2().x(), y - seg->ipos().y()));
            // Taken before the start of the next piece moves, so that its end can be kept.
            const double nextEnd = next->ipos().y() + next->ipos2().y();
            next->setPos(QPointF(next->ipos().x(), y));
            next->setPos2(QPointF(next->ipos2().x(), nextEnd - y));
        }
    }

    double x1 = 0.0;
    if (!tab1) {
        if (!a1->dots().empty() && a1->dots().back()) {
            const NoteDot* dot = a1->dots().back();
            x1 = dot->x() + dot->width();
        } else if (c1->ledgerLines()) {
            x1 = c1->ledgerLines()->x() + c1->ledgerLines()->width();
        } else {
            x1 = a1->headWidth();
        }
        // x1 was measured from the note's origin, but the start already lies off1 to the right of
        // it.
        x1 -= off1;
    }
    double x2;
    // The first sign found in this order sets the limit. off2 is subtracted because the end lies
    // in the middle of the head, so x2 is counted from there.
    if (c2->arpeggio()) {
        x2 = c2->arpeggio()->pos().x() + c2->arpeggio()->offset().x() - off2;
    } else if (a2->accidental()) {
        x2 = a2->accidental()->pos().x() + a2->accidental()->offset().x() - off2;
    } else if (c2->ledgerLines()) {
        x2 = c2->ledgerLines()->x() - off2;
    } else {
        x2 = -off2;
    }
    x1 += 0.25 * sp;
    x2 -= 0.25 * sp;
    // The ends are moved along the line, which keeps its direction: with slope -0.5 and x1 8 the
    // start goes 8 right and 4 up. A width of zero counts as level, to avoid the division.
    const double slope1 = s1->ipos2().x() != 0.0 ? s1->ipos2().y() / s1->ipos2().x() : 0.0;
    s1->setPos(s1->ipos() + QPointF(x1, x1 * slope1));
    s1->setPos2(s1->ipos2() - QPointF(x1, x1 * slope1));
    // Computed anew because s2 may be s1, whose pos2 has just changed.
    const double slope2 = s2->ipos2().x() != 0.0 ? s2->ipos2().y() / s2->ipos2().x() : 0.0;
    s2->setPos2(s2->ipos2() + QPointF(x2, x2 * slope2));

    for (SpannerSegment* seg : segs) {
        seg->layout();
    }

    // Stays in use when the end chord has no system; that case is logged and the box is still set.
    QPointF sysPos = s2->ipos();
    if (c2->measure() && c2->measure()->system()) {
        sysPos = c2->measure()->system()->pagePos();
    } else {
        qCritical("ASSERT FAILED! cr2->segment()->system() %s:%d", __FILE__, __LINE__);
    }
    const double lw = lineWidth() * 0.5;
    const System* sys1 = s1->system();
    if (segs.size() >= 2 && sys1) {
        // the line on its start's system, which its start's page holds
        const QPointF from = sys1->pagePos() + s1->ipos() - pagePos();
        setbbox(QRectF(from, from + s1->ipos2()).normalized().adjusted(-lw, -lw, lw, lw));
        return;
    }
    const QPointF anchorEnd = a2->pagePos() - sysPos - s2->ipos();
    setbbox(QRectF(anchorEnd, anchorEnd - s2->pos2()).normalized().adjusted(-lw, -lw, lw, lw));
}

}  // namespace Cv

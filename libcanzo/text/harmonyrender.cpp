// Chord symbols drawn from the chord list: the runs of text that render
// lists produce, their alignment as one block, and drawing.

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QStack>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "chordlist.h"
#include "marks/fretdiagram.h"
#include "harmony.h"
#include "model/score.h"
#include "model/staff.h"
#include "symbols/sym.h"

namespace Cv {

// ---------------------------------------------------------------------------
// TextSegment
// ---------------------------------------------------------------------------

TextSegment::TextSegment(const QString& s, const QFont& f, double x_, double y_)
    : font(f), text(s), x(x_), y(y_)
{
}

// Replaces every drawing value at once. The cached tight box needs no reset here, because
// tightBoundingRect() compares text and font itself and measures again when either has changed.
void TextSegment::set(const QString& s, const QFont& f, double x_, double y_, const QPointF& o)
{
    text = s;
    font = f;
    x = x_;
    y = y_;
    offset = o;
}

double TextSegment::width() const
{
    return Canzo::textWidth(font, text);
}

QRectF TextSegment::boundingRect() const
{
    return Canzo::fontMetrics(font).boundingRect(text);
}

// Measures the text once and keeps the result until text or font differs from what was measured.
// The comparison is needed because code such as appendRun() writes the two members directly. The
// box is relative to the segment's own origin; calculateBoundingRect() adds x and y.
QRectF TextSegment::tightBoundingRect() const
{
    if (!_tightMeasured || _tightText != text || !(_tightFont == font)) {
        _tight = Canzo::textTightRect(font, text);
        _tightFont = font;
        _tightText = text;
        _tightMeasured = true;
    }
    return _tight;
}

// ---------------------------------------------------------------------------
// rendering
// ---------------------------------------------------------------------------

void Harmony::render()
{
    // Returning before anything is cleared leaves the previous segments and fonts in place.
    if (!score()) {
        return;
    }
    const int capo = score()->styleI(Sid::capoPosition);
    ChordList* cl = chordList();

    // One entry is appended for each chord list font, in the same order, because
    // ChordSymbol::fontIdx is an index into this list. An empty or "default" family keeps the
    // harmony's own family and applies only the scale.
    _fontList.clear();
    for (const ChordFont& cf : qAsConst(cl->fonts)) {
        QFont ff(font());
        ff.setPointSizeF(ff.pointSizeF() * cf.mag);
        if (!cf.family.isEmpty() && cf.family != QLatin1String("default")) {
            ff.setFamily(cf.family);
        }
        _fontList.append(ff);
    }
    if (_fontList.isEmpty()) {
        _fontList.append(font());
    }
    clearTextList();

    // The pen position. It goes by reference through each render() call below, so every run starts
    // where the one before it ended, and a vertical shift stays in force for what follows.
    double x = 0.0;
    double y = 0.0;
    determineRootBaseSpelling();
    if (_leftParen) {
        render(QStringLiteral("( "), x, y);
    }
    if (_rootTpc != TPC_INVALID) {
        render(cl->renderListRoot, x, y, _rootTpc, _rootSpelling, _rootRenderCase);
        if (const ChordDescription* cd = getDescription()) {
            render(cd->renderList, x, y, 0);
        }
    } else if (_harmonyType == HarmonyType::NASHVILLE) {
        // With an invalid tpc the NOTE and ACCIDENTAL actions take their characters from _function
        // instead of a pitch name.
        render(cl->renderListFunction, x, y, TPC_INVALID, _rootSpelling, _rootRenderCase);
        y += 0.2 * spatium() * magS() * cl->nadjust;
        if (const ChordDescription* cd = getDescription()) {
            render(cd->renderList, x, y, 0);
        }
    } else {
        render(_textName, x, y);
    }
    if (_bassTpc != TPC_INVALID) {
        render(cl->renderListBase, x, y, _bassTpc, _bassSpelling, _bassRenderCase);
    }

    // the chord as played with the capo: c semitones lower, few accidentals
    if (_rootTpc != TPC_INVALID && capo > 0 && capo < 12) {
        // Tpcs are counted in fifths and a semitone is seven of them, so c semitones down is -7 *
        // c modulo 12. The extra + 12 is there because % keeps the sign of a negative operand.
        // Folding gives -5 to 6: for capo 3, -21 becomes 3, and C (14) turns into A (17).
        int shift = ((-7 * capo) % 12 + 12) % 12;
        if (shift > 6) {
            shift -= 12;
        }
        int r = _rootTpc + shift;
        int b = _bassTpc == TPC_INVALID ? int(TPC_INVALID) : _bassTpc + shift;
        if (_bassTpc == TPC_INVALID) {
            // Twelve fifths lead to the same pitch under another name, which keeps the root within
            // 8 to 24. D flat (9) with capo 2 gives 7, C flat, and is written as 19, B.
            if (r <= 7) {
                r += 12;
            } else if (r > 24) {
                r -= 12;
            }
        } else if (r <= 7 || b <= 5) {
            // Root and bass shift together, so the interval between them keeps its spelling. The
            // bass is allowed a wider range than the root, 6 to 26, before it forces the change.
            r += 12;
            b += 12;
        } else if (r > 24 || b > 26) {
            r -= 12;
            b -= 12;
        }
        render(QStringLiteral("("), x, y);
        render(cl->renderListRoot, x, y, r, _rootSpelling, _rootRenderCase);
        if (const ChordDescription* cd = getDescription()) {
            render(cd->renderList, x, y, 0);
        }
        if (_bassTpc != TPC_INVALID) {
            render(cl->renderListBase, x, y, b, _bassSpelling, _bassRenderCase);
        }
        render(QStringLiteral(")"), x, y);
    }
    if (_rightParen) {
        render(QStringLiteral(" )"), x, y);
    }
}

void Harmony::render(const QString& text, double& x, double& y)
{
    // Empty text makes no segment. A harmony that yields no segments at all is laid out and drawn
    // by TextBase, since layout and draw() test _textList for that.
    if (text.isEmpty()) {
        return;
    }
    const QFont f = _harmonyType == HarmonyType::ROMAN ? font() : _fontList.value(0, font());
    TextSegment* ts = new TextSegment(text, f, x, y);
    _textList.append(ts);
    x += ts->width();
}

void Harmony::render(const QList<RenderAction>& rl, double& x, double& y, int tpc, NoteSpellingType noteSpelling,
                     NoteCaseType noteCase)
{
    const ChordList* cl = chordList();
    // Scale for MOVE values: with magS() at 1, a movex of 5 is one spatium.
    const double moveUnit = magS() * spatium() * 0.2;
    // Local to this call, so a position pushed in one render list cannot be popped in the next.
    QStack<QPointF> stack;
    // a run of a symbol's glyphs in its font, else of the text itself
    auto appendRun = [&](const QString& text, const ChordSymbol& cs) {
        // The segment is added without moving x. The caller measures it afterwards, once font and
        // text are final.
        TextSegment* ts = new TextSegment(text, _fontList.value(0, font()), x, y);
        if (cs.isValid()) {
            ts->font = _fontList.value(cs.fontIdx, ts->font);
            ts->text = cs.value;
        }
        _textList.append(ts);
        return ts;
    };

    for (const RenderAction& a : rl) {
        switch (a.type) {
        case RenderActionType::SET: {
            TextSegment* ts = appendRun(a.text, cl->symbol(a.text));
            // The font is scaled before width() is read; in the other order the next run would
            // start at the unscaled width.
            if (_harmonyType == HarmonyType::NASHVILLE) {
                ts->font.setPointSizeF(ts->font.pointSizeF() * cl->nmag);
            }
            x += ts->width();
            break;
        }
        case RenderActionType::MOVE:
            x += a.movex * moveUnit;
            y += a.movey * moveUnit;
            break;
        case RenderActionType::PUSH:
            stack.push(QPointF(x, y));
            break;
        case RenderActionType::POP:
            // A POP without a matching PUSH leaves the pen where it is.
            if (!stack.isEmpty()) {
                const QPointF p = stack.pop();
                x = p.x();
                y = p.y();
            }
            break;
        case RenderActionType::NOTE: {
            QString c;
            // The accidental found here is dropped, as the ACCIDENTAL action draws it. Without a
            // valid tpc the last character of _function is the note: "b7" gives "7" here and "b"
            // there.
            if (tpcIsValid(tpc)) {
                AccidentalVal acc;
                tpc2name(tpc, noteSpelling, noteCase, c, acc);
            } else if (!_function.isEmpty()) {
                c = _function.at(_function.size() - 1);
            }
            // The specific key, such as "noteC", is tried before the bare "C". If neither is in
            // the chord list, appendRun() writes the letter itself in the first font.
            ChordSymbol cs = cl->symbol(QStringLiteral("note") + c);
            if (!cs.isValid()) {
                cs = cl->symbol(c);
            }
            x += appendRun(c, cs)->width();
            break;
        }
        case RenderActionType::ACCIDENTAL: {
            QString c;
            QString acc;
            if (tpcIsValid(tpc)) {
                tpc2name(tpc, noteSpelling, noteCase, c, acc, false);
            } else if (_function.size() > 1) {
                acc = _function.at(0);
            }
            // A note without an accidental adds no run; the break leaves the switch and the loop
            // goes on with the next action.
            if (acc.isEmpty()) {
                break;
            }
            const QString prefix = (tpc == 12 && noteSpelling == NoteSpellingType::GERMAN) ? QStringLiteral("german_B")
                                                                                          : QStringLiteral("accidental");
            ChordSymbol cs = cl->symbol(prefix + acc);
            if (!cs.isValid()) {
                cs = cl->symbol(acc);
            }
            x += appendRun(acc, cs)->width();
            break;
        }
        }
    }
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

void Harmony::layout()
{
    // Without a parent there is nothing to align to: the harmony stays at the origin and the
    // position that layoutText() returns is not used.
    if (!parent()) {
        setPos(0.0, 0.0);
        setOffset(QPointF());
        layout1();
        return;
    }
    const QPointF pos = layoutText();
    // the frame took over the box: the box without it is found again
    setPos(hasFrame() ? calculateBoundingRect() : pos);
}

void Harmony::layout1()
{
    layoutText();
}

QPointF Harmony::layoutText()
{
    if (blocksOutdated()) {
        createLayout();
    }
    if (blocks().isEmpty()) {
        blocks().append(TextBlock());
    }
    // The box has to be known before layoutFrame() extends it, and the refresh comes last so that
    // it covers the final area.
    const QPointF pos = calculateBoundingRect();
    if (hasFrame()) {
        layoutFrame();
    }
    score()->addRefresh(canvasBoundingRect());
    return pos;
}

// The position is truncated to whole page units.
QPointF Harmony::calculateBoundingRect()
{
    const double ypos = (placeBelow() && staff()) ? staff()->height() : 0.0;
    const FretDiagram* fd = parent() && parent()->type() == ElementType::FRET_DIAGRAM
                            ? static_cast<const FretDiagram*>(parent()) : nullptr;
    const double cw = symWidth(SymId::noteheadBlack);
    const auto hasAlign = [this](Align a) { return !!(align() & a); };
    const bool right = hasAlign(Align::RIGHT);
    const bool hcenter = hasAlign(Align::HCENTER);
    double newx = 0.0;
    double newy = 0.0;

    if (_textList.isEmpty()) {
        TextBase::layout1();
        if (fd) {
            newy = ipos().y();
            newx = right ? fd->width() * 0.5 : 0.0;
        } else {
            newx = right ? cw : (hcenter ? cw * 0.5 : 0.0);
            newy = ypos;
            if (hasAlign(Align::BOTTOM)) {
                // _harmonyHeight is from the last layout that had segments. If that was 30 high
                // and the plain text is 20, the text moves up by 10.
                newy -= _harmonyHeight - bbox().height();
            }
        }
    } else {
        QRectF bb;
        // Unites the tight boxes at their pen positions. The segment offsets are left out because
        // they are derived from this box further down.
        for (const TextSegment* ts : qAsConst(_textList)) {
            bb |= ts->tightBoundingRect().translated(ts->x, ts->y);
        }
        double yy;
        // The first matching flag decides, with top alignment as the remainder. For a box with y
        // -20 and height 24, BOTTOM gives -4, so it spans -24 to 0, and top gives 20, so it spans
        // 0 to 24. VCENTER halves only the top edge.
        if (hasAlign(Align::VCENTER)) {
            yy = -bb.y() / 2.0;
        } else if (hasAlign(Align::BASELINE)) {
            yy = 0.0;
        } else if (hasAlign(Align::BOTTOM)) {
            yy = -bb.height() - bb.y();
        } else {
            yy = -bb.y();
        }
        double xx;
        if (fd) {
            xx = right ? fd->bbox().width() - bb.width() : (hcenter ? fd->centerX() - bb.width() * 0.5 : -bb.x());
        } else {
            // Aligns to a notehead's width, taking out the box's own left edge. With cw 12, bb.x()
            // 2 and width 30, right alignment gives -20, and the box ends at 12.
            xx = right ? cw - bb.width() - bb.x() : (hcenter ? cw * 0.5 - bb.width() * 0.5 - bb.x() : -bb.x());
        }
        newx = 0.0;
        // Subtracting yy cancels the offset given to the segments, so above a fret diagram the
        // baseline keeps the same distance whatever the vertical alignment.
        newy = fd ? ypos - yy - styleP(Sid::harmonyFretDist) : ypos;
        // One common offset for all segments keeps their spacing; the bounding box is moved by the
        // same amount to match.
        for (TextSegment* ts : qAsConst(_textList)) {
            ts->offset = QPointF(xx, yy);
        }
        setbbox(bb.translated(xx, yy));
        _harmonyHeight = bb.height();
        for (TextBlock& b : blocks()) {
            b.layout(this);
            for (TextFragment& f : b.fragments()) {
                f.pos = QPointF();
            }
        }
    }
    // Truncation is towards zero: 3.7 becomes 3 and -3.7 becomes -3.
    return QPointF(std::trunc(newx), std::trunc(newy));
}

double Harmony::xShapeOffset() const
{
    const Element* p = parent();
    if (p && p->type() == ElementType::FRET_DIAGRAM && _textList.isEmpty()) {
        // Only plain text needs this shift; rendered segments already carry their horizontal
        // alignment in their offsets.
        return static_cast<const FretDiagram*>(p)->centerX();
    }
    return 0.0;
}

double Harmony::baseLine() const
{
    return _textList.isEmpty() ? TextBase::baseLine() : 0.0;
}

void Harmony::spatiumChanged(double oldValue, double newValue)
{
    TextBase::spatiumChanged(oldValue, newValue);
    // Segment positions were computed from the old spatium, so they are built anew, after the base
    // class has taken the change.
    render();
}

void Harmony::localSpatiumChanged(double oldValue, double newValue)
{
    TextBase::localSpatiumChanged(oldValue, newValue);
    render();
}

void Harmony::styleChanged()
{
    // the styled properties are all set before the one render, as when read
    const bool reading = _reading;
    // The old value is put back afterwards instead of false, so a call made during reading does
    // not end that state.
    _reading = true;
    TextBase::styleChanged();
    _reading = reading;
    render();
}

// ---------------------------------------------------------------------------
// drawing
// ---------------------------------------------------------------------------

void Harmony::draw(QPainter* painter) const
{
    if (_textList.isEmpty()) {
        TextBase::draw(painter);
        return;
    }
    if (hasFrame()) {
        // A Qt pen of width 0 still draws a thin cosmetic line, so a frame without width needs
        // NoPen.
        if (frameWidth().val() != 0.0) {
            painter->setPen(QPen(frameColor(), frameWidth().val() * spatium(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        } else {
            painter->setPen(Qt::NoPen);
        }
        painter->setBrush(bgColor().alpha() ? QBrush(bgColor()) : QBrush(Qt::NoBrush));
        if (circle()) {
            // Qt counts angles in sixteenths of a degree: 5760 is 360 * 16, a full circle.
            painter->drawArc(frameRect(), 0, 5760);
        } else {
            painter->drawRoundedRect(frameRect(), frameRound(), std::min(frameRound(), 99), Qt::AbsoluteSize);
        }
    }
    // The frame has left its own pen and brush on the painter, so both are set again for the text.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(textColor());
    for (const TextSegment* ts : qAsConst(_textList)) {
        drawRun(painter, ts->font, ts->pos(), ts->text);
    }
}

}  // namespace Cv

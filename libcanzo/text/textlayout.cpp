// Layout and drawing of texts: the fonts of runs, lines placed in the
// element's box (or across its parent's room), frames, and the drawing of
// runs that keeps bold text legible when the view is zoomed out.

#include <algorithm>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "frames/box.h"
#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/staff.h"
#include "model/system.h"
#include "frames/tbox.h"
#include "textbase.h"

namespace Cv {

namespace {

// The vertical shift of a superscript or subscript run.
double textValignOffset(VerticalAlignment va, const QFontMetricsF& fm)
{
    // The metrics passed in are those of the already reduced font, so dividing the x-height by
    // subScriptSize gives back the x-height of the full-size text. The shift is therefore measured
    // against the normal text around the run, not against the small glyphs.
    switch (va) {
    case VerticalAlignment::AlignSuperScript:
        return fm.xHeight() / subScriptSize * superScriptOffset;
    case VerticalAlignment::AlignSubScript:
        return fm.xHeight() / subScriptSize * subScriptOffset;
    default:
        return 0.0;
    }
}

// These are the parents whose margins narrow the room of a text, in TextBlock::layout as well as
// in pageRectangle. An FBOX is not among them: its full width is used, and only layout1 takes its
// top and bottom margins into account.
bool isFrameOfText(const Element* e)
{
    const ElementType t = e->type();
    return t == ElementType::HBOX || t == ElementType::VBOX || t == ElementType::TBOX;
}

// Whether the font database holds this very family, not a substitute for it.
bool fontInstalled(const QString& family)
{
    // The first answer for a family is kept for the rest of the run, so a family registered later
    // does not change an answer already given.
    static QHash<QString, bool> known;
    auto i = known.find(family);
    if (i == known.end()) {
        i = known.insert(family, QFontDatabase().families().contains(family, Qt::CaseInsensitive));
    }
    return i.value();
}

// The text is tested by whole code points, because music symbols can lie outside the 16-bit range
// and take two QChars each. An empty text counts as held.
bool holdsAll(const QString& family, double size, const QString& text)
{
    QFont f(family);
    f.setPointSizeF(size);
    const QFontMetricsF fm(f);
    const QVector<uint> codes = text.toUcs4();
    return std::all_of(codes.begin(), codes.end(), [&fm](uint code) { return fm.inFontUcs4(code); });
}

// The family under which Qt's font database knows a score font's file,
// registered on first use; empty when the file cannot be registered.
QString scoreFontFamily(const ScoreFont* sf)
{
    // Keyed by the file's path, so each file is handed to Qt once. A failure is kept too, as an
    // empty name, and is not tried again.
    static QHash<QString, QString> families;
    const QString path = sf->fontPath() + sf->filename();
    auto i = families.find(path);
    if (i == families.end()) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList names = id == -1 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // When the file was registered but Qt lists no family for it, the score font's own family
        // name is used instead.
        i = families.insert(path, id == -1 ? QString() : names.value(0, sf->family()));
    }
    return i.value();
}

// The point size, in the score font, of a symbol as large as it is on the
// staff: one em is four spaces.
constexpr double staffGlyphSize = 20.0;

// The family that draws a run of music symbols, and its size m: the score's
// music text font when it holds them all, else the fallback music text font.
// Where neither is installed the score font itself (or the fallback score
// font) stands in; a dynamic's symbols then take their size on the staff,
// in proportion to the run's size against the Dynamics style's own.
QString musicSymbolFamily(const TextBase* t, const QString& text, double& m)
{
    // The choices are tried from best to last resort. The caller must use m only after this call,
    // since the last resort can change it for dynamics.
    const QString textFont = t->score()->styleV(Sid::MusicalTextFont).toString();
    if (fontInstalled(textFont) && holdsAll(textFont, m, text)) {
        return textFont;
    }
    // This font is taken without testing for the symbols; a missing glyph in it does not lead on
    // to the score font.
    if (fontInstalled(ScoreFont::fallbackTextFont())) {
        return ScoreFont::fallbackTextFont();
    }
    const ScoreFont* sf = t->score()->scoreFont();
    QString family = sf ? scoreFontFamily(sf) : QString();
    if (family.isEmpty() || !holdsAll(family, m, text)) {
        family = scoreFontFamily(ScoreFont::fallbackFont());
    }
    if (t->type() == ElementType::DYNAMIC) {
        // The divisor comes from the base style, not from the score's style, so a dynamic made
        // larger in the score also gets larger symbols. If the base size were 10, a run of 10
        // points would be drawn at 20 and a run of 12 at 24.
        m *= staffGlyphSize / Canzo::_baseStyle.value(Sid::dynamicsFontSize).toDouble();
    }
    return family;
}

}  // namespace

// ---------------------------------------------------------------------------
// fonts
// ---------------------------------------------------------------------------

QFont TextFragment::font(const TextBase* t) const
{
    QFont font;
    // The size is built up in steps: the run's own size, the staff space, the reduction for super-
    // and subscript, a possible change for music symbols, and last the element's magnification.
    double m = format.fontSize();
    if (t->sizeIsSpatiumDependent()) {
        m *= t->spatium() / textSpatiumScale;
    }
    if (format.valign() != VerticalAlignment::AlignNormal) {
        m *= subScriptSize;
    }
    // Text still being composed by an input method is underlined like underlined text, without
    // changing the run's stored format.
    font.setUnderline(format.underline() || format.preedit());

    QString family;
    // "ScoreText" is a marker in the format, not a family to look up; the real family depends on
    // the score's style and on the symbols in this very run.
    if (format.fontFamily() == "ScoreText") {
        family = musicSymbolFamily(t, text, m);
    } else {
        family = format.fontFamily();
    }
    font.setFamily(family);
    font.setWeight(format.bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(format.italic());
    // Set only here because musicSymbolFamily may have altered m.
    font.setPointSizeF(m * t->mag());
    return font;
}

QFont TextBase::font() const
{
    double m = size();
    if (sizeIsSpatiumDependent()) {
        m *= spatium() / textSpatiumScale;
    }
    QFont f(family(), int(m), bold() ? QFont::Bold : QFont::Normal, italic());
    if (underline()) {
        f.setUnderline(true);
    }
    return f;
}

QFontMetricsF TextBase::fontMetrics() const
{
    // Measured without the paint device, unlike the runs, whose metrics come from the call with
    // the default argument.
    return Canzo::fontMetrics(font(), false);
}

double TextBase::lineSpacing() const
{
    return fontMetrics().lineSpacing() * Canzo::pixelRatio;
}

double TextBase::lineHeight() const
{
    return fontMetrics().height();
}

double TextBase::baseLine() const
{
    return fontMetrics().ascent();
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

void TextBlock::layout(const TextBase* t)
{
    _bbox = QRectF();
    _lineSpacing = 0.0;
    // Stays zero unless the text is laid out to its parent's width. Alignment then works around x
    // = 0 instead of within a room.
    double layoutWidth = 0.0;
    double lm = 0.0;
    const Element* e = t->parent();
    if (e && t->layoutToParentWidth()) {
        layoutWidth = e->width();
        if (isFrameOfText(e)) {
            const Box* b = static_cast<const Box*>(e);
            // Box margins are converted with DPMM, while the page margins below are used as they
            // are. The left margin is kept in lm and added after alignment, so that alignment
            // itself can work from zero.
            layoutWidth -= (b->leftMargin() + b->rightMargin()) * DPMM;
            lm = b->leftMargin() * DPMM;
        } else if (e->type() == ElementType::PAGE) {
            const Page* p = static_cast<const Page*>(e);
            layoutWidth -= p->lm() + p->rm();
            lm = p->lm();
        } else if (e->type() == ElementType::MEASURE) {
            layoutWidth = e->bbox().width();
        }
    }

    // A line without runs still gets a line spacing, from the element's font, so that blank lines
    // push the following ones down.
    if (_fragments.isEmpty()) {
        const QFontMetricsF fm = t->fontMetrics();
        _bbox.setRect(0.0, -fm.ascent(), 1.0, fm.descent());
        _lineSpacing = fm.lineSpacing();
    } else if (_fragments.size() == 1 && _fragments.first().text.isEmpty()) {
        // A single empty run differs from no run at all: its own format decides the height, so a
        // size chosen before typing already shows in the line.
        TextFragment& f = _fragments.first();
        f.pos.setX(0.0);
        const QFontMetricsF fm = Canzo::fontMetrics(f.font(t));
        f.pos.setY(textValignOffset(f.format.valign(), fm));
        _bbox.setRect(0.0, -fm.ascent(), 1.0, fm.descent());
        _lineSpacing = std::max(_lineSpacing, fm.lineSpacing());
    } else {
        double x = 0.0;
        const int n = _fragments.size();
        for (int i = 0; i < n; ++i) {
            TextFragment& f = _fragments[i];
            f.pos.setX(x);
            const QFont font = f.font(t);
            const QFontMetricsF fm = Canzo::fontMetrics(font);
            f.pos.setY(textValignOffset(f.format.valign(), fm));
            // The advance of the last run is not measured, since nothing is placed after it.
            if (i + 1 < n) {
                x += Canzo::textWidth(font, f.text);
            }
            // The box encloses the ink of the glyphs, not their advance widths. Its left edge can
            // therefore differ from zero, which the alignment below evens out.
            _bbox |= Canzo::textTightRect(font, f.text).translated(f.pos);
            // The run with the largest line spacing sets the spacing of the whole line.
            _lineSpacing = std::max(_lineSpacing, fm.lineSpacing());
        }
    }
    _lineSpacing *= t->textLineSpacing();

    // Example with ink from 1 to 31: in a room of 100, right alignment gives rx = 69 and the ink
    // ends at 100. With no room (0) it gives -31 and the ink ends at 0, while centring gives -16
    // and the ink runs from -15 to 15.
    double rx;
    const Align h = t->align() & Align::HMASK;
    if (h == Align::RIGHT) {
        rx = layoutWidth - _bbox.right();
    } else if (h == Align::HCENTER) {
        rx = (layoutWidth - (_bbox.left() + _bbox.right())) * 0.5;
    } else {
        rx = -_bbox.left();
    }
    rx += lm;
    // Runs and box must move by the same amount, as drawing uses the positions and refresh and
    // clipping use the box.
    for (TextFragment& f : _fragments) {
        f.pos.rx() += rx;
    }
    _bbox.translate(rx, 0.0);
}

void TextBase::layout()
{
    // Starts from a clean position, so that repeated layouts do not add up. A text not placed
    // above then begins at the lower edge of its staff, or at 0 without a staff.
    setPos(QPointF());
    if (!parent()) {
        setOffset(QPointF());
    }
    if (!placeAbove()) {
        const Staff* st = staff();
        setPos(0.0, st ? st->height() : 0.0);
    }
    layout1();
}

void TextBase::layout1()
{
    // Lines are rebuilt from the text only when it has changed; otherwise the existing blocks are
    // just placed again.
    if (_blocksOutdated) {
        createLayout();
    }
    // An empty text keeps one block, which the calls to _layout.first() below rely on.
    if (_layout.isEmpty()) {
        _layout.append(TextBlock());
    }
    QRectF bb;
    double y = 0.0;
    for (TextBlock& block : _layout) {
        block.layout(this);
        const QRectF* r = &block.boundingRect();
        // A line without ink, such as one holding only spaces, borrows the first line's box, so
        // that it still counts in the height of the text.
        if (r->height() == 0.0) {
            r = &_layout.first().boundingRect();
        }
        // The spacing is added before the line is placed, so the first baseline lies one line
        // spacing below zero; yoff corrects this later. Two lines with a spacing of 15 get their
        // baselines at 15 and 30.
        y += block.lineSpacing();
        block.setY(y);
        bb |= r->translated(0.0, y);
    }

    // yoff is the top of the room and h its height. Both stay zero unless the text is laid out to
    // its parent's width, and then vertical alignment works around y = 0.
    double yoff = 0.0;
    double h = 0.0;
    const Element* p = parent();
    if (p) {
        if (layoutToParentWidth()) {
            const ElementType pt = p->type();
            if (pt == ElementType::TBOX) {
                // a frame's text is always top-aligned
                _align = _align & Align::HMASK;
            } else if (pt == ElementType::HBOX || pt == ElementType::VBOX || pt == ElementType::FBOX) {
                const Box* b = static_cast<const Box*>(p);
                yoff = b->topMargin() * DPMM;
                if (bb.bottom() > b->height()) {
                    h = b->height() * 0.5 + bb.height();
                } else {
                    h = b->height() - yoff - b->bottomMargin() * DPMM;
                }
            } else if (pt == ElementType::PAGE) {
                const Page* page = static_cast<const Page*>(p);
                h = page->height() - page->tm() - page->bm();
                yoff = page->tm();
            } else if (pt != ElementType::MEASURE) {
                h = p->height();
            }
        }
    } else {
        // Without a parent, the shift to below the staff that layout() may have set is taken back.
        setPos(QPointF());
    }

    // With baselines at 15 and 30 and the first line's ink starting 12 above its baseline,
    // bb.top() is 3. Top alignment moves all by -3, to 12 and 27. Baseline alignment puts the
    // first baseline at h / 2, which is 0 when there is no room.
    const Align v = _align & Align::VMASK;
    if (v == Align::BOTTOM) {
        yoff += h - bb.bottom();
    } else if (v == Align::VCENTER) {
        yoff += (h - (bb.top() + bb.bottom())) * 0.5;
    } else if (v == Align::BASELINE) {
        yoff += h * 0.5 - _layout.first().lineSpacing();
    } else {
        yoff += -bb.top();
    }
    for (TextBlock& block : _layout) {
        block.setY(block.y() + yoff);
    }
    bb.translate(0.0, yoff);
    // The box must be set before layoutFrame, which reads it and replaces it with a larger one
    // that includes the frame.
    setbbox(bb);
    if (hasFrame()) {
        layoutFrame();
    }
    if (score()) {
        score()->addRefresh(canvasBoundingRect());
    }
}

void TextBase::layoutFrame()
{
    // The width must exceed 1.0 because an empty line is given a box exactly 1.0 wide. The
    // function widens bbox() itself, so it must follow a fresh setbbox; a second call in a row
    // would add the padding again.
    if (bbox().width() > 1.0 && bbox().height() >= 1.0) {
        _frame = bbox();
    } else {
        // an empty text gets a frame the size of an "n"
        const QFontMetricsF fm = Canzo::fontMetrics(font());
        _frame = QRectF(0.0, -fm.ascent(), fm.horizontalAdvance(QLatin1Char('n')), fm.ascent());
    }
    // A square is only ever widened: a box of 10 by 20 becomes 20 by 20, but a wide text keeps its
    // oblong frame. A circle evens out whichever side is shorter. Both grow equally on two sides,
    // so the text stays centred.
    if (square()) {
        if (_frame.width() < _frame.height()) {
            const double w = _frame.height() - _frame.width();
            _frame.adjust(-w * 0.5, 0.0, w * 0.5, 0.0);
        }
    } else if (circle()) {
        if (_frame.width() > _frame.height()) {
            const double d = _frame.width() - _frame.height();
            _frame.adjust(0.0, -d * 0.5, 0.0, d * 0.5);
        } else {
            const double d = _frame.height() - _frame.width();
            _frame.adjust(-d * 0.5, 0.0, d * 0.5, 0.0);
        }
    }
    const double sp = spatium();
    // _frame is the middle of the pen's stroke, hence half the frame width on top of the padding.
    // With a padding of 0.2, a width of 0.1 and a spatium of 5, the frame grows by 1.25. The
    // element's box then adds a full stroke width, 0.5, so the outer half of the stroke lies
    // within it.
    double w = (paddingWidth().val() + frameWidth().val() * 0.5) * sp;
    _frame.adjust(-w, -w, w, w);
    w = frameWidth().val() * sp;
    setbbox(_frame.adjusted(-w, -w, w, w));
}

void TextBase::layoutEdit()
{
    layout();
    // A text frame grows with its text, so the frame is laid out again and its new height passed
    // to the system before a layout of the score is asked for. Any other text needs only its own
    // area redrawn, with a small border around it.
    if (parent() && parent()->type() == ElementType::TBOX) {
        TBox* tbox = static_cast<TBox*>(parent());
        tbox->layout();
        if (System* system = tbox->system()) {
            system->setHeight(tbox->height());
        }
        triggerLayout();
    } else {
        constexpr double w = 2.0;
        score()->addRefresh(canvasBoundingRect().adjusted(-w, -w, w, w));
    }
}

QRectF TextBase::pageRectangle() const
{
    // The result is in page coordinates: the inside of the frame or page within its margins, or
    // the text's own box for any other parent.
    const Element* p = parent();
    if (p && isFrameOfText(p)) {
        const Box* box = static_cast<const Box*>(p);
        const QRectF r = box->bbox().translated(box->pagePos());
        return r.adjusted(box->leftMargin() * DPMM, box->topMargin() * DPMM,
                          -box->rightMargin() * DPMM, -box->bottomMargin() * DPMM);
    }
    if (p && p->type() == ElementType::PAGE) {
        const Page* page = static_cast<const Page*>(p);
        const QRectF r = page->bbox().translated(page->pagePos());
        return r.adjusted(page->lm(), page->tm(), -page->rm(), -page->bm());
    }
    return bbox().translated(pagePos());
}

QVector<QLineF> TextBase::dragAnchorLines() const
{
    QVector<QLineF> result(genericDragAnchorLines());
    // A text laid out across its parent can lie far from its element's origin, so the end of the
    // first line is moved to the corner of the text itself.
    if (layoutToParentWidth() && !result.isEmpty()) {
        QLineF& line = result[0];
        line.setP2(line.p2() + bbox().topLeft());
    }
    return result;
}

// ---------------------------------------------------------------------------
// drawing
// ---------------------------------------------------------------------------

QPointF TextBase::frameRadius() const
{
    const double baseSpatium = Canzo::_baseStyle.value(Sid::spatium).toDouble();
    // The corners scale with the staff only if the text does. A rounding of 20 gives a radius of
    // 10 at the base spatium and 20 at twice that spatium.
    const double f = sizeIsSpatiumDependent() ? 0.5 * spatium() / baseSpatium : 0.5;
    const double r = frameRound() * f;
    return QPointF(r, std::min(double(int(r)), 99.0));
}

void TextBase::draw(QPainter* p) const
{
    if (hasFrame()) {
        // A frame width of zero hides the border only; the background is still filled if its
        // colour is not fully transparent.
        if (frameWidth().val() != 0.0) {
            const QColor fColor = curColor(visible(), frameColor());
            const double sp = sizeIsSpatiumDependent() ? spatium() : Canzo::_baseStyle.value(Sid::spatium).toDouble();
            QPen pen(fColor, frameWidth().val() * sp, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            p->setPen(pen);
        } else {
            p->setPen(Qt::NoPen);
        }
        p->setBrush(bgColor().alpha() ? QBrush(bgColor()) : QBrush(Qt::NoBrush));
        if (circle()) {
            p->drawEllipse(_frame);
        } else {
            const QPointF r = frameRadius();
            p->drawRoundedRect(_frame, r.x(), r.y(), Qt::AbsoluteSize);
        }
    }
    // The frame's brush and pen must be replaced here, or the text would be drawn in the frame's
    // colour.
    p->setBrush(Qt::NoBrush);
    p->setPen(textColor());
    // of a text far longer than the page, only the lines on it
    const bool clipped = p->hasClipping();
    const QRectF shown = clipped ? p->clipBoundingRect() : QRectF();
    for (const TextBlock& t : _layout) {
        if (clipped) {
            // The box is widened by a line spacing on each side before the test, so a line at the
            // edge of the clip is still drawn.
            const double m = t.lineSpacing();
            if (!t.boundingRect().translated(0.0, t.y()).adjusted(-m, -m, m, m).intersects(shown)) {
                continue;
            }
        }
        t.draw(p, this);
    }
}

void TextBlock::draw(QPainter* p, const TextBase* t) const
{
    // Run positions are relative to the baseline of their line, so the painter is moved there and
    // back again for the next line.
    p->translate(0.0, _y);
    for (const TextFragment& f : _fragments) {
        f.draw(p, t);
    }
    p->translate(0.0, -_y);
}

namespace {

// Whether a character of text is written from right to left: its glyphs
// are not in the order of its characters.
bool hasRightToLeft(const QString& text)
{
    // Marks that start a right-to-left embedding, override or isolate count as well as the letters
    // themselves.
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

}  // namespace

void TextFragment::draw(QPainter* p, const TextBase* t) const
{
    t->drawRun(p, font(t), pos, text);
}

void TextBase::drawRun(QPainter* p, QFont f, const QPointF& pos, const QString& text) const
{
    // of a run far longer than the page is wide, only the characters on it
    // (with a few on each side): each glyph drawn is a path in a page file
    const int longRun = 256;
    // Cutting relies on the width of the first n characters telling where character n stands,
    // which does not hold for right-to-left text; such a run is drawn whole.
    if (text.size() > longRun && p->hasClipping() && !hasRightToLeft(text)) {
        const QRectF shown = p->clipBoundingRect();
        const QFontMetricsF fm = Canzo::fontMetrics(f);
        // the first length whose run reaches past x, by halving
        auto lengthTo = [&](double x) {
            int lo = 0;
            int hi = text.size();
            // The search needs widths that grow with the length. If the whole run ends before x,
            // the result is the full length.
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (pos.x() + fm.horizontalAdvance(text, mid) < x) {
                    lo = mid + 1;
                } else {
                    hi = mid;
                }
            }
            return lo;
        };
        const int margin = 8;
        // Less one because lengthTo counts characters and from is an index. With 10 per character,
        // the run starting at 0 and a clip from 1005 to 2000, the lengths are 101 and 200, so from
        // is 92 and to is 208.
        int from = std::max(0, lengthTo(shown.left()) - 1 - margin);
        int to = std::min(int(text.size()), lengthTo(shown.right()) + margin);
        // A cut must not fall between the two halves of a surrogate pair; both ends move outwards
        // to take in the whole character.
        if (from > 0 && text.at(from).isLowSurrogate()) {
            --from;
        }
        if (to < text.size() && text.at(to).isLowSurrogate()) {
            ++to;
        }
        if (from >= to) {
            return;
        }
        if (from > 0 || to < text.size()) {
            // The part starts where the skipped characters end. The width is taken from metrics
            // made before the font is enlarged by pixelRatio, the same measure that layout used to
            // place the runs.
            const QPointF at(pos.x() + fm.horizontalAdvance(text, from), pos.y());
            f.setPointSizeF(f.pointSizeF() * Canzo::pixelRatio);
            drawTextWorkaround(p, f, at, text.mid(from, to - from));
            return;
        }
    }
    f.setPointSizeF(f.pointSizeF() * Canzo::pixelRatio);
    drawTextWorkaround(p, f, pos, text);
}

// Scaled-down bold text is drawn at the device's resolution through glyph
// runs, so that it does not blur.
void TextBase::drawTextWorkaround(QPainter* p, QFont& f, const QPointF& pos, const QString& text) const
{
    const double mm = p->worldTransform().m11();
    if (Canzo::pdfPrinting || mm >= 1.0 || !f.bold() || f.underline()) {
        // a font set anew is looked up anew when drawn
        if (p->font() != f) {
            p->setFont(f);
        }
        p->drawText(pos, text);
        return;
    }
    p->save();
    const qreal dx = p->worldTransform().dx();
    const qreal dy = p->worldTransform().dy();
    // From here on the painter only translates and one unit is one device pixel, so sizes and
    // positions are scaled by hand. Dividing by factor equals multiplying by mm: at a zoom of 0.5,
    // factor is 2 and a font of 20 points is drawn at 10.
    p->setWorldTransform(QTransform(1.0, 0.0, 0.0, 1.0, dx, dy), false);
    const double factor = 1.0 / mm;

    QFont fnew(f, p->device());
    fnew.setPointSizeF(f.pointSizeF() / factor);
    const QRawFont rawFont = QRawFont::fromFont(fnew);

    // Shaped at full size, so the spacing of the glyphs matches the layout; only the finished
    // positions are reduced.
    QTextLayout textLayout(text, f, p->device());
    textLayout.beginLayout();
    for (;;) {
        const QTextLine l = textLayout.createLine();
        if (!l.isValid()) {
            break;
        }
    }
    textLayout.endLayout();
    const QList<QGlyphRun> glyphRuns = textLayout.glyphRuns();

    // Glyph positions count from the top of the line, while pos lies on the baseline. The largest
    // ascent among the runs, reduced like the rest, is subtracted to bring the two together.
    double offset = 0.0;
    for (const QGlyphRun& gr : glyphRuns) {
        offset = std::max(offset, gr.rawFont().ascent());
    }
    offset /= factor;
    for (QGlyphRun gr : glyphRuns) {
        QVector<QPointF> positions = gr.positions();
        for (QPointF& point : positions) {
            point /= factor;
        }
        gr.setPositions(positions);
        // Glyph numbers are valid only for the font they were shaped with. A run for which Qt
        // chose a substitute font must keep that family at the reduced size, or it would show
        // wrong glyphs.
        if (gr.rawFont().familyName() == rawFont.familyName()) {
            gr.setRawFont(rawFont);
        } else {
            QFont other(fnew, p->device());
            other.setFamily(gr.rawFont().familyName());
            gr.setRawFont(QRawFont::fromFont(other));
        }
        p->drawGlyphRun(QPointF(pos.x() / factor, pos.y() / factor - offset), gr);
    }
    p->setWorldTransform(QTransform(mm, 0.0, 0.0, mm, dx, dy), false);
    p->restore();
}

void TextBase::drawSelection(QPainter* p, const QRectF& r) const
{
    const QBrush bg(QColor("steelblue"));
    // The painter's state is not saved here; normal composition and the text's pen are set again
    // at the end for the text drawn next.
    p->setCompositionMode(QPainter::CompositionMode_HardLight);
    p->setBrush(bg);
    p->setPen(Qt::NoPen);
    p->drawRect(r);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setPen(textColor());
}

void TextBase::moveBeforeCourtesy()
{
    // Applies only to right-aligned text laid out across a measure, whose right edge would
    // otherwise lie above the courtesy signs at the measure's end. A width of zero leaves the text
    // where it is.
    const Element* p = parent();
    if (!layoutToParentWidth() || !p || p->type() != ElementType::MEASURE || (align() & Align::HMASK) != Align::RIGHT) {
        return;
    }
    const double w = static_cast<const Measure*>(p)->courtesyWidth();
    if (w > 0.0) {
        move(QPointF(-w, 0.0));
    }
}

}  // namespace Cv

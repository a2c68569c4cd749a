// The timeline's meta values: the meta pass over the score, the seven
// collectors and the placing of one value as a box with a text or icon.

#include <map>

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "marks/barline.h"
#include "instruments/instrument.h"
#include "text/jump.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "text/marker.h"
#include "model/measure.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/tempotext.h"
#include "libcanzo/text/textbase.h"
#include "timeline.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

// The bar-line kinds that get a value in the timeline. NORMAL is not among them, so barlineMeta
// finds no text for a plain bar line and draws nothing.
const BarLineType timelineIconTypes[] = { BarLineType::START_REPEAT, BarLineType::END_REPEAT, BarLineType::END,
                                          BarLineType::DOUBLE, BarLineType::REVERSE_END, BarLineType::HEAVY,
                                          BarLineType::DOUBLE_HEAVY };

// The bar-line kind whose name the text is; NORMAL for none.
BarLineType timelineBarlineKind(const QString& text)
{
    // barlineMeta passes the same userTypeName text to addMetaValue, so this comparison recovers
    // the kind from the text alone. A text such as "3/4" matches none and gives NORMAL.
    for (BarLineType t : timelineIconTypes) {
        if (text == BarLine::userTypeName(t)) {
            return t;
        }
    }
    return BarLineType::NORMAL;
}

// Meta values of one measure stack above those of the measures before it.
constexpr int metaZStride = 1024;

// The baseline of the first line of a text item, in item coordinates.
qreal metaTextBaseline(QGraphicsTextItem* item)
{
    QTextDocument* doc = item->document();
    // Asking for the size makes the document lay itself out. Without it the first block might have
    // no lines to read yet.
    doc->size();
    QTextLayout* layout = doc->firstBlock().layout();
    if (!layout || layout->lineCount() == 0) {
        return 0.0;
    }
    const QTextLine line = layout->lineAt(0);
    return layout->position().y() + line.y() + line.ascent();
}

}  // namespace

// Draws the meta values of columns first to last - 1. Each segment is offered to the collector of
// every visible row; a collector returns at once if the segment is not its kind. The counters say
// how many values a row already holds in the current measure, and each one shifts the next by
// spacing. When collapsed, all rows use the one shared counter.
void Timeline::metaPass(int first, int last)
{
    const int n = nmetas();
    std::vector<int> counters(size_t(std::max(n, 1)), 0);
    int shared = 0;
    startRepeatInMeasure = false;
    rightAlignedCount = 0;
    rightAlignedWidth = 0.0;
    leftJumpMarker = nullptr;
    rightJumpMarker = nullptr;
    // One before the first column, so that measureMeta does not take that column for one it has
    // already handled.
    lastNumberedMeasure = first - 1;
    numberedMeasure = nullptr;
    numberedMeasureIndex = 0;
    int x = first * gridWidth;
    bool atStart = first == 0;
    const QString keyRow = tr("Key Signature");
    const QString jumpRow = tr("Jumps and Markers");
    Measure* m = score->firstMeasure();
    for (int i = 0; i < first && m; ++i) {
        m = m->nextMeasure();
    }
    metaNumbers.resize(size_t(score->nmeasures()));
    for (int column = first; column < last && m; ++column, m = m->nextMeasure()) {
        // Column 2 starts at 2049 and column 3 at 3073. Collectors raise the value by one for each
        // item placed, so later values in a measure lie above earlier ones.
        metaZValue = 1 + column * metaZStride;
        const size_t drawn = metaItems.size();
        for (Segment* s = m->first(); s; s = s->next()) {
            // The score's opening key is shown even without a key signature. If a chord, rest or
            // time signature segment comes before any key signature at tick 0, keyMeta is called
            // with null and reads the key from the staves. A pass that starts at a later column
            // leaves this out.
            if (atStart && m == score->firstMeasure()) {
                if (s->isType(SegmentType::KeySig) && s->tick().isZero()) {
                    atStart = false;
                } else if (s->isType(SegmentType::ChordRest) || s->isType(SegmentType::TimeSig)) {
                    const int row = getMetaRow(keyRow);
                    // A result of n means the row is not shown; used as an index it would lie past
                    // the end of counters.
                    if (row != n) {
                        keyMeta(nullptr, collapsed ? &shared : &counters[size_t(row)], x);
                    }
                    atStart = false;
                }
            }
            int r = 0;
            for (const MetaRow& meta : metas) {
                if (!meta.visible) {
                    continue;
                }
                (this->*meta.collector)(s, collapsed ? &shared : &counters[size_t(std::min(r, n - 1))], x);
                ++r;
            }
        }
        if (getMetaRow(jumpRow) != n) {
            // Jumps and markers belong to the measure and not to a segment, so they are placed
            // after the segment loop. The element is handed over in leftJumpMarker or
            // rightJumpMarker, and jumpMarkerMeta clears both again.
            const std::vector<Element*> own = m->el();
            for (Element* e : own) {
                if (e->type() == ElementType::MARKER) {
                    leftJumpMarker = e;
                    jumpMarkerMeta(nullptr, &shared, x);
                }
            }
            for (Element* e : own) {
                if (e->type() == ElementType::JUMP) {
                    rightJumpMarker = e;
                    // Jumps are right-aligned when the rows are expanded. They therefore count
                    // with rightAlignedCount, which an end repeat in the same measure has already
                    // raised.
                    jumpMarkerMeta(nullptr, collapsed ? &shared : &rightAlignedCount, x);
                }
            }
        }
        // Marks everything this measure added with its column, which is how dropMetaColumns finds
        // it later. The band's line and row boxes carry no column and so survive a redraw of a
        // range.
        for (size_t k = drawn; k < metaItems.size(); ++k) {
            metaItems[k].first->setData(KEY_COLUMN, column);
        }
        if (size_t(column) < metaNumbers.size()) {
            // Remembered so that dropMetaColumns can tell whether an edit has changed the
            // numbering of measures outside its range.
            metaNumbers[size_t(column)] = { m->no(), m->irregular() };
        }
        shared = 0;
        rightAlignedCount = 0;
        std::fill(counters.begin(), counters.end(), 0);
        startRepeatInMeasure = false;
        x += gridWidth;
    }
    // above every value
    metaZValue = 1 + score->nmeasures() * metaZStride;
    leftJumpMarker = nullptr;
    rightJumpMarker = nullptr;
}

// Removes the values of columns first to last - 1 and returns true, or returns false with nothing
// removed when a partial redraw would leave wrong numbers. If an edit in column 3 makes that
// measure irregular and the later ones are renumbered, their shown numbers are out of date and
// drawGrid must draw all meta values again.
bool Timeline::dropMetaColumns(int first, int last)
{
    // The loop below indexes metaNumbers by column, so the sizes must agree before it starts.
    if (metaNumbers.size() != size_t(score->nmeasures())) {
        return false;
    }
    int column = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++column) {
        if ((column < first || column >= last) && metaNumbers[size_t(column)] != std::make_pair(m->no(), m->irregular())) {
            return false;
        }
    }
    std::vector<std::pair<QGraphicsItem*, int>> kept;
    kept.reserve(metaItems.size());
    for (const auto& item : metaItems) {
        const QVariant c = item.first->data(KEY_COLUMN);
        if (c.isValid() && c.toInt() >= first && c.toInt() < last) {
            scene()->removeItem(item.first);
            delete item.first;
        } else {
            kept.push_back(item);
        }
    }
    metaItems.swap(kept);
    return true;
}

// Places one value as a box with a text or icon on top, and returns false if it would start beyond
// the right edge. Callers raise their counter and metaZValue only on true, so a value that was not
// placed leaves no gap. x already includes the stagger; measureX is the measure's left edge,
// needed for right alignment.
bool Timeline::addMetaValue(int x, int measureX, const QString& text, int row, ElementType type, Element* element,
                            Segment* segment, Measure* measure, const QString& tooltip)
{
    const int v = verticalScrollBar()->value();
    auto textItem = new QGraphicsTextItem(text);
    // a music font makes the line taller; the text keeps the baseline plain text has
    qreal baselineShift = 0.0;
    if (type == ElementType::TEMPO && element) {
        // note symbols come from the score's music text font, the words from the window's
        const qreal plainBaseline = metaTextBaseline(textItem);
        QFont f = textItem->font();
        f.setFamilies({ f.family(), element->score()->styleV(Sid::MusicalTextFont).toString(),
                        QString::fromLatin1(ScoreFont::fallbackTextFont()) });
        textItem->setFont(f);
        // If the baseline moves from 12 to 15 with the music font, the shift is 3 and the item is
        // placed 3 higher, level with plain text.
        baselineShift = metaTextBaseline(textItem) - plainBaseline;
    }
    double w = textItem->boundingRect().width();
    const BarLineType kind = timelineBarlineKind(text);
    const bool hasKind = kind != BarLineType::NORMAL;
    QGraphicsItem* shown = textItem;
    QGraphicsPixmapItem* icon = nullptr;
    if (barlineMode) {
        const QPixmap* pm = barlinePixmap(kind);
        icon = new QGraphicsPixmapItem(pm ? *pm : QPixmap());
        shown = icon;
        // An icon needs 10 units. In a narrower column the box takes the column's width, and an
        // end repeat takes half of it when a start repeat is already there: with a gridWidth of 8
        // it gets 4.
        if (gridWidth < 10) {
            w = gridWidth;
            if (kind == BarLineType::END_REPEAT && startRepeatInMeasure) {
                w /= 2.0;
            }
        } else {
            w = 10;
        }
    }
    // Cuts the value at the timeline's right edge: with a width of 500, a value at 490 that is 25
    // wide keeps 10.
    if (x + w > getWidth()) {
        w = getWidth() - x;
    }
    // Bar lines other than start repeats, and whatever rightJumpMarker holds, go to the right end
    // of the measure. The first one sets rightAlignedWidth, and later ones are staggered from its
    // left edge. With measureX 100, gridWidth 40 and a width of 30 the first is at 110; with a
    // spacing of 5 the next is at 115.
    if (!collapsed
        && ((hasKind && kind != BarLineType::START_REPEAT) || rightJumpMarker)) {
        if (rightAlignedCount > 0) {
            x = int(measureX + gridWidth - rightAlignedWidth + rightAlignedCount * spacing);
        } else {
            x = int(measureX + gridWidth - w);
            rightAlignedWidth = w;
        }
        // A wide value in the first measure can start left of the scene. At -30 with a width of 50
        // it is moved to 0 and keeps a width of 20.
        if (x < 0) {
            w += x;
            x = 0;
        }
    }
    if (x >= getWidth()) {
        // Neither item is in the scene yet, so nothing else would delete them. The icon may be
        // null, which delete accepts.
        delete textItem;
        delete icon;
        return false;
    }
    if (icon) {
        // A box that is not exactly 10 wide gets an empty pixmap, so the icon is not drawn over
        // its neighbours. The box and its tooltip still stand for the bar line.
        if (w != 10) {
            delete icon;
            icon = new QGraphicsPixmapItem(QPixmap());
            shown = icon;
        }
        // Lets a later end repeat in this measure take half the width. metaPass resets it for each
        // measure.
        if (kind == BarLineType::START_REPEAT) {
            startRepeatInMeasure = true;
        }
        icon->setPos(x + 2, row * gridHeight + v + 3);
    } else if (text == QString(QChar(0xE047)) || text == QString(QChar(0xE048))) {
        textItem->setPos(x, row * gridHeight + v - 2);
    } else if (row != 0) {
        textItem->setPos(x, row * gridHeight + v - 1 - baselineShift);
    } else {
        textItem->setPos(x, v - 6 - baselineShift);
    }

    const QFontMetricsF fm(textItem->font());
    const QString elided = fm.elidedText(text, Qt::ElideRight, int(w));
    if (!tooltip.isEmpty()) {
        textItem->setToolTip(tooltip);
    } else if (elided != text) {
        textItem->setToolTip(text);
    }
    textItem->setPlainText(elided);
    // The item's bounding box includes the document's margin, so text elided to w can still be too
    // wide. Characters are dropped from the end until it fits or none are left.
    while (textItem->boundingRect().width() > w && !textItem->toPlainText().isEmpty()) {
        QString t = textItem->toPlainText();
        t.chop(1);
        textItem->setPlainText(t);
    }

    auto box = new QGraphicsRectItem(x, row * gridHeight + v, w, gridHeight);
    if (!tooltip.isEmpty()) {
        // An explicit tooltip wins. Otherwise the full text is given when the box cannot show it,
        // either because it was cut or because an icon stands in its place.
        box->setToolTip(tooltip);
    } else if (icon || elided != text) {
        box->setToolTip(text);
    }
    // Box and content are each handed the other, so that either one leads to its partner.
    setMetaData(box, -1, type, measure, true, element, shown, segment);
    setMetaData(shown, -1, type, measure, true, element, box, segment);
    box->setData(KEY_ITEMTYPE, QVariant::fromValue(TYPE_META));
    shown->setData(KEY_ITEMTYPE, QVariant::fromValue(TYPE_META));
    box->setZValue(metaZValue);
    shown->setZValue(metaZValue);
    const TimelineTheme& theme = activeTheme();
    box->setPen(QPen(theme.metaValuePenColor));
    box->setBrush(QBrush(theme.metaValueBrushColor));
    // Both have the same z value, and Qt stacks such items in the order they were added. The box
    // must come first or it would cover its content.
    scene()->addItem(box);
    scene()->addItem(shown);
    metaItems.emplace_back(box, row);
    metaItems.emplace_back(shown, row);
    // With an icon the text item served only for measuring and was not added to the scene.
    if (icon) {
        delete textItem;
    }
    // Makes a jump later in the same measure start one spacing further right instead of exactly
    // over the end repeat.
    if (kind == BarLineType::END_REPEAT) {
        ++rightAlignedCount;
    }
    return true;
}

void Timeline::annotationMeta(Segment* seg, int* stagger, int pos, ElementType type, const QString& rowName)
{
    const int row = getMetaRow(rowName);
    for (Element* e : seg->annotations()) {
        if (e->type() != type) {
            continue;
        }
        // The cast relies on the callers, which ask only for tempo texts and rehearsal marks. A
        // further type passed in here must be a TextBase too.
        const QString text = static_cast<TextBase*>(e)->plainText();
        if (addMetaValue(pos + *stagger * spacing, pos, text, row, type, e, nullptr, seg->measure())) {
            ++*stagger;
            ++metaZValue;
        }
    }
}

// Most segments carry no text: their row's name is not looked up.
void Timeline::tempoMeta(Segment* seg, int* stagger, int pos)
{
    if (!seg->annotations().empty()) {
        annotationMeta(seg, stagger, pos, ElementType::TEMPO, tr("Tempo"));
    }
}

void Timeline::rehearsalMeta(Segment* seg, int* stagger, int pos)
{
    if (!seg->annotations().empty()) {
        annotationMeta(seg, stagger, pos, ElementType::REHEARSAL_MARK, tr("Rehearsal Mark"));
    }
}

// Shows a time signature only when every staff has an equal one at this segment. A staff with none
// or a different one means there is no single value for the whole score, and nothing is drawn.
void Timeline::timeMeta(Segment* seg, int* stagger, int pos)
{
    if (!seg->isType(SegmentType::TimeSig)) {
        return;
    }
    const int row = getMetaRow(tr("Time Signature"));
    auto ts = static_cast<TimeSig*>(seg->element(0));
    if (!ts) {
        return;
    }
    for (int i = 0; i < score->nstaves(); ++i) {
        auto other = static_cast<TimeSig*>(seg->element(i * 4));
        if (!other || !(*other == *ts)) {
            return;
        }
    }
    const QString text = QString("%1/%2").arg(ts->sig().numerator()).arg(ts->sig().denominator());
    if (addMetaValue(pos + *stagger * spacing, pos, text, row, ElementType::TIME_SIG, nullptr, seg, seg->measure())) {
        ++*stagger;
        ++metaZValue;
    }
}

// Shows the key that most visible pitched staves have at this segment, or at tick 0 when seg is
// null. A generated key signature on a staff that is looked at ends the call without a value.
void Timeline::keyMeta(Segment* seg, int* stagger, int pos)
{
    if (seg && !seg->isType(SegmentType::KeySig)) {
        return;
    }
    const int row = getMetaRow(tr("Key Signature"));
    std::map<int, int> counts;
    for (int i = 0; i < score->nstaves(); ++i) {
        Staff* st = score->staff(i);
        if (!st->show()) {
            continue;
        }
        const Fraction tick = seg ? seg->tick() : Fraction(0, 1);
        if (!st->isPitchedStaff(tick)) {
            continue;
        }
        int k = int(st->keySigEvent(tick).key());
        bool transpose = true;
        if (seg) {
            if (auto ks = static_cast<KeySig*>(seg->element(i * 4))) {
                if (ks->generated()) {
                    return;
                }
                k = int(ks->key());
                if (ks->keySigEvent().isAtonal()) {
                    // -8 and 15 lie outside the real keys, -7 to 7, so atonal and custom
                    // signatures are counted like any other key. They must not go through
                    // transposeKey, hence the flag.
                    k = -8;
                    transpose = false;
                } else if (ks->isCustom()) {
                    k = 15;
                    transpose = false;
                }
            }
        }
        if (transpose) {
            const Part* p = st->part();
            k = int(transposeKey(Key(k), p->instrument(Fraction(-1, 1))->transpose(), p->preferSharpFlat()));
        }
        ++counts[k];
    }
    int chosen = 0;
    int best = 0;
    for (const auto& c : counts) {
        // The map runs from the lowest key up and only a larger count replaces the choice, so a
        // tie goes to the lower key: two staves at -2 and two at 3 give -2. With no staff counted
        // the choice stays 0.
        if (c.second > best) {
            best = c.second;
            chosen = c.first;
        }
    }
    QString text;
    QString tip;
    // The two special values are tested before the sign, as the formulas below hold only for real
    // keys. Sharps use the even entries of keyNames and flats the odd ones: 2 sharps give entry 2,
    // 3 flats give 2 * -3 + 15 = 9.
    if (chosen == -8) {
        text = "X";
        tip = qApp->translate("Cantovia", keyNames[15]);
    } else if (chosen == 15) {
        text = "?";
        tip = tr("Custom Key Signature");
    } else if (chosen == 0) {
        text = QString(QChar(0x266E));
        tip = qApp->translate("Cantovia", keyNames[14]);
    } else if (chosen > 0) {
        text = QString::number(chosen) + QChar(0x266F);
        tip = qApp->translate("Cantovia", keyNames[2 * chosen - 2]);
    } else {
        text = QString::number(-chosen) + QChar(0x266D);
        tip = qApp->translate("Cantovia", keyNames[2 * chosen + 15]);
    }
    if (addMetaValue(pos + *stagger * spacing, pos, text, row, ElementType::KEY_SIG, nullptr, seg,
                     seg ? seg->measure() : nullptr, tip)) {
        ++*stagger;
        ++metaZValue;
    }
}

// Reads the bar line of the first staff's first track and takes it for the whole score.
void Timeline::barlineMeta(Segment* seg, int* stagger, int pos)
{
    if (!seg->isType(SegmentType::BeginBarLine) && !seg->isType(SegmentType::EndBarLine)
        && !seg->isType(SegmentType::StartRepeatBarLine)) {
        return;
    }
    const int row = getMetaRow(tr("Barlines"));
    auto bl = static_cast<BarLine*>(seg->element(0));
    if (!bl) {
        return;
    }
    QString text;
    for (BarLineType t : timelineIconTypes) {
        if (bl->barLineType() == t) {
            text = BarLine::userTypeName(t);
        }
    }
    if (text.isEmpty()) {
        barlineMode = false;
        return;
    }
    // Tells addMetaValue to show an icon instead of the text. It is switched off again right
    // after, or the next row's values would be drawn as icons too.
    barlineMode = true;
    if (addMetaValue(pos + *stagger * spacing, pos, text, row, ElementType::BAR_LINE, nullptr, seg, seg->measure())) {
        ++*stagger;
        ++metaZValue;
    }
    barlineMode = false;
}

void Timeline::jumpMarkerMeta(Segment* seg, int* stagger, int pos)
{
    // The row table calls this for each segment like the other collectors, but there is nothing to
    // do then. The real work comes from metaPass, which passes null once an element is waiting.
    if (seg) {
        return;
    }
    const int row = getMetaRow(tr("Jumps and Markers"));
    QString text;
    ElementType type;
    Element* element;
    Measure* measure;
    if (rightJumpMarker) {
        element = rightJumpMarker;
        text = static_cast<TextBase*>(element)->plainText();
        type = ElementType::JUMP;
        measure = static_cast<Measure*>(element->parent());
    } else if (leftJumpMarker) {
        element = leftJumpMarker;
        for (const TextFragment& f : static_cast<TextBase*>(element)->fragmentList()) {
            text += f.text;
        }
        type = ElementType::MARKER;
        measure = static_cast<Measure*>(element->parent());
        const Marker::Type mt = static_cast<Marker*>(element)->markerType();
        if (mt == Marker::Type::FINE || mt == Marker::Type::TOCODA || mt == Marker::Type::TOCODASYM) {
            // These markers belong at the end of the measure. addMetaValue right-aligns whatever
            // is in rightJumpMarker, so moving the pointer is enough.
            rightJumpMarker = leftJumpMarker;
            leftJumpMarker = nullptr;
        }
    } else {
        return;
    }
    if (!text.isEmpty()) {
        if (addMetaValue(pos + *stagger * spacing, pos, text, row, type, element, nullptr, measure)) {
            ++*stagger;
            ++metaZValue;
        }
    }
    // Cleared even when no value was placed. A pointer left in rightJumpMarker would make
    // addMetaValue right-align the values of other rows.
    rightJumpMarker = nullptr;
    leftJumpMarker = nullptr;
}

// Writes the measure number once per column, though it is called for every segment. The first call
// in a column does the work and the others return at lastNumberedMeasure.
void Timeline::measureMeta(Segment*, int*, int pos)
{
    const int mid = (maxZoom + minZoom) / 2;
    int interval;
    if (gridWidth > maxZoom) {
        interval = 10;
    } else if (gridWidth > mid) {
        interval = 1;
    } else if (gridWidth > minZoom) {
        interval = 5;
    } else {
        interval = 10;
    }
    // metaPass passes column * gridWidth, so the division gives the column back exactly.
    const int index = pos / gridWidth;
    if (index == lastNumberedMeasure) {
        return;
    }
    lastNumberedMeasure = index;
    // The first measure is always numbered. With an interval of 5 the next are indices 4, 9 and
    // 14, the fifth, tenth and fifteenth measures.
    if (index != 0 && (index + 1) % interval != 0) {
        return;
    }
    const int row = getMetaRow(tr("Measures"));
    // the pass walks the measures in order: the one before is its start
    Measure* m = numberedMeasure && numberedMeasureIndex <= index ? numberedMeasure : score->firstMeasure();
    for (int i = m == numberedMeasure ? numberedMeasureIndex : 0; i < index && m; ++i) {
        m = m->nextMeasure();
    }
    if (!m) {
        return;
    }
    numberedMeasure = m;
    numberedMeasureIndex = index;
    const QString text = m->irregular() ? QString("( )") : QString::number(m->no() + 1);
    // a plain text item: a hundred of them are made at every drawing, and a
    // rich one lays out a document of its own
    auto item = new QGraphicsSimpleTextItem(text);
    item->setData(KEY_ITEMTYPE, QVariant::fromValue(TYPE_META));
    item->setBrush(activeTheme().measureNumberColor);
    QFont f = item->font();
    f.setPointSizeF(7.0);
    item->setFont(f);
    const int v = verticalScrollBar()->value();
    item->setPos(pos, row * gridHeight + v);
    // Centres the number in its cell from the item's real size, so it has to come after the font
    // is set.
    item->moveBy((gridWidth - item->boundingRect().width()) / 2.0, (gridHeight - item->boundingRect().height()) / 2.0);
    // A number that would reach past the right edge is left out whole. It was not given to the
    // scene, so it is deleted here.
    if (int(item->pos().x() + item->boundingRect().width()) <= getWidth()) {
        scene()->addItem(item);
        metaItems.emplace_back(item, row);
    } else {
        delete item;
    }
}

}  // namespace Cv

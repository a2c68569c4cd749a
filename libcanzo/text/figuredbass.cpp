/*
 * Keeps a stack of bass figures in step with the text it is typed as: starting an edit drops the
 * figures, and ending it parses each line back into a figure or leaves plain text. Whether _items
 * is empty steers layout, draw and write, which fall back to the text form when there are no
 * figures. Layout measures the duration line from the start segment and _ticks before it places
 * the figures, and draw uses those lengths. A static helper finds or builds a staff's figured bass
 * at a segment for the score's add command. One font list serves the whole class.
 */
#include "figuredbass.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include <cmath>

#include "core/canzo.h"
#include "notes/chord.h"
#include "figuredbassfont.h"
#include "figuredbassitem.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "style/style.h"
#include "model/system.h"
#include "text/textstyle.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// Shared by all figured basses. Its order matters: fontData indexes into it and drawingFont takes
// the first entry.
std::vector<FiguredBassFont> FiguredBass::_fonts;

namespace {

const ElementStyle figuredBassStyle {
    { Sid::figuredBassMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

FiguredBass::FiguredBass(Score* s)
    : TextBase(s, Tid::DEFAULT, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&figuredBassStyle);
    // Cuts every property of the generic text style loose from it, so that only the three font
    // properties below follow a style setting.
    for (const StyledProperty& p : *textStyle(tid())) {
        setPropertyFlags(p.pid, PropertyFlags::UNSTYLED);
    }
    // Has to follow the loop above, which would otherwise reset these flags where the text style
    // lists the same properties. The calls resolve to this class even for virtual methods, so
    // getPropertyStyle gives the figured bass settings. Without a score the flags are set but no
    // values are.
    for (Pid pid : { Pid::FONT_FACE, Pid::FONT_SIZE, Pid::FONT_STYLE }) {
        setPropertyFlags(pid, PropertyFlags::STYLED);
        if (s) {
            setProperty(pid, s->styleV(getPropertyStyle(pid)));
        }
    }
}

// Clones the figures rather than sharing the pointers, because each figured bass deletes its own
// in the destructor. The line lengths are not copied; the next layout computes them.
FiguredBass::FiguredBass(const FiguredBass& fb)
    : TextBase(fb), _onNote(fb._onNote), _ticks(fb._ticks)
{
    for (const FiguredBassItem* item : fb._items) {
        FiguredBassItem* copy = item->clone();
        copy->setParent(this);
        _items.push_back(copy);
    }
}

FiguredBass::~FiguredBass()
{
    deleteItems();
}

void FiguredBass::deleteItems()
{
    for (FiguredBassItem* item : _items) {
        delete item;
    }
    // Clearing is part of the job, not just tidying: an empty _items is what switches the element
    // to its plain text form, and it keeps the destructor from deleting the same figures again.
    _items.clear();
}

void FiguredBass::appendItem(FiguredBassItem* item)
{
    item->setParent(this);
    _items.push_back(item);
}

// The figures are separate elements, so the state is handed down to each of them; setVisible does
// the same.
void FiguredBass::setSelected(bool f)
{
    Element::setSelected(f);
    for (FiguredBassItem* item : _items) {
        item->setSelected(f);
    }
}

void FiguredBass::setVisible(bool f)
{
    Element::setVisible(f);
    for (FiguredBassItem* item : _items) {
        item->setVisible(f);
    }
}

// Maps the font properties to figured bass settings. The constructor relies on this to fetch their
// starting values.
Sid FiguredBass::getPropertyStyle(Pid id) const
{
    switch (id) {
    case Pid::FONT_FACE:  return Sid::figuredBassFontFace;
    case Pid::FONT_SIZE:  return Sid::figuredBassFontSize;
    case Pid::FONT_STYLE: return Sid::figuredBassFontStyle;
    default:              return TextBase::getPropertyStyle(id);
    }
}

// The duration is a property only for undoable shortening; it is written
// as "ticks" by write.
QVariant FiguredBass::getProperty(Pid id) const
{
    if (id == Pid::DURATION) {
        return QVariant::fromValue(_ticks);
    }
    return TextBase::getProperty(id);
}

bool FiguredBass::setProperty(Pid id, const QVariant& v)
{
    // Marks the area covered now for repainting before the value changes, since afterwards the old
    // extent may no longer be known.
    if (score()) {
        score()->addRefresh(canvasBoundingRect());
    }
    if (id == Pid::DURATION) {
        _ticks = v.value<Fraction>();
        triggerLayout();
        return true;
    }
    return TextBase::setProperty(id, v);
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

void FiguredBass::startEdit(EditData& ed)
{
    // With the figures gone, layout and draw take the text path, so the user sees and edits plain
    // text. layout1 then lays that text out before the editor starts on it.
    deleteItems();
    TextBase::layout1();
    TextBase::startEdit(ed);
}

void FiguredBass::endEdit(EditData& ed)
{
    TextBase::endEdit(ed);
    const QString txt = plainText();
    // startEdit has already removed the figures, so empty text simply leaves a figured bass with
    // neither figures nor a new layout.
    if (txt.isEmpty()) {
        return;
    }
    // Blank lines make no figure and take no index: "6", an empty line and "4" give two figures,
    // numbered 0 and 1.
    const QStringList list = txt.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    deleteItems();
    QString normalized;
    int idx = 0;
    for (QString str : list) {
        FiguredBassItem* item = new FiguredBassItem(score(), idx++);
        if (!item->parse(str)) {
            // not a figure: the typed text stays, without figures
            delete item;
            // Drops the figures parsed from earlier lines too, so one bad line turns the whole
            // element into plain text. The failed item was not appended yet, which is why it is
            // deleted separately.
            deleteItems();
            score()->startCmd();
            triggerLayout();
            score()->endCmd();
            return;
        }
        item->setTrack(track());
        appendItem(item);
        if (!normalized.isEmpty()) {
            normalized.append(QLatin1Char('\n'));
        }
        normalized.append(item->normalizedText());
    }
    if (!_items.empty()) {
        // Replaces what was typed by the figures' own spelling, one line per figure, so that text
        // and figures agree when the next edit starts from the text.
        setXmlText(normalized);
        score()->startCmd();
        triggerLayout();
        score()->endCmd();
    }
}

// ---------------------------------------------------------------------------
// file forms
// ---------------------------------------------------------------------------

void FiguredBass::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    // Only the value that differs from the member's default is written; read leaves _onNote alone
    // when the tag is absent, so changing the default would change the meaning of stored scores.
    if (!_onNote) {
        xml.tag(QStringLiteral("onNote"), _onNote);
    }
    if (_ticks.numerator() != 0) {
        xml.tag(QStringLiteral("ticks"), _ticks);
    }
    // With figures the text itself is not written, as read can rebuild it from them. The styled
    // properties then have to be written one by one, because the Element version is called in
    // place of the TextBase one.
    if (_items.empty()) {
        TextBase::writeProperties(xml, true, true);
    } else {
        for (const FiguredBassItem* item : _items) {
            item->write(xml);
        }
        for (const StyledProperty& spp : *styledProperties()) {
            writeProperty(xml, spp.pid);
        }
        Element::writeProperties(xml);
    }
    xml.etag();
}

void FiguredBass::read(XmlReader& e)
{
    QString normalized;
    int idx = 0;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("ticks")) {
            _ticks = e.readFraction();
        } else if (tag == QLatin1String("onNote")) {
            _onNote = e.readInt() != 0;
        } else if (tag == QLatin1String("FiguredBassItem")) {
            FiguredBassItem* item = new FiguredBassItem(score(), idx++);
            // Track and parent are set before the item reads its own content, and the item is
            // owned by _items from then on.
            item->setTrack(track());
            item->setParent(this);
            item->read(e);
            _items.push_back(item);
            if (!normalized.isEmpty()) {
                normalized.append(QLatin1Char('\n'));
            }
            normalized.append(item->normalizedText());
        } else if (!TextBase::readProperties(e)) {
            e.unknown();
        }
    }
    // Without figures the text taken in by TextBase::readProperties must stay, so it is
    // overwritten only when there is something to rebuild it from.
    if (!_items.empty()) {
        setXmlText(normalized);
    }
}

void FiguredBass::writeMusicXML(XmlWriter& xml, bool isStart, int crEndTick, int fbEndTick, bool writeDuration,
                                int divisions) const
{
    xml.stag(hasParentheses() ? QStringLiteral("figured-bass parentheses=\"yes\"") : QStringLiteral("figured-bass"));
    for (const FiguredBassItem* item : _items) {
        item->writeMusicXML(xml, isStart, crEndTick, fbEndTick);
    }
    if (writeDuration && divisions > 0) {
        // Converts the fraction of a whole note to divisions, four quarters to the whole: 3/8 at 2
        // divisions per quarter gives 3 * 4 * 2 / 8 = 3. The integer division drops any remainder.
        xml.tag(QStringLiteral("duration"), int(_ticks.numerator64() * 4 * divisions / _ticks.denominator64()));
    }
    xml.etag();
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

void FiguredBass::layout()
{
    // Comes first because layoutLines measures its lengths from this element's page position.
    setPos(0.0, score()->styleD(Sid::figuredBassYOffset) * spatium());
    TextBase::layout1();
    if (_items.empty()) {
        return;
    }
    layoutLines();
    // Starts the box as a flat strip as wide as the first duration line, so the line counts
    // towards the extent; each figure then enlarges it. Needs layoutLines to have run, and each
    // item's layout before its box is read.
    setbbox(QRectF(0.0, 0.0, lineLength(0), 0.0));
    for (FiguredBassItem* item : _items) {
        item->layout();
        addbbox(item->bbox().translated(item->pos()));
    }
}

void FiguredBass::layoutLines()
{
    const Segment* seg = parent() && parent()->type() == ElementType::SEGMENT
                         ? static_cast<const Segment*>(parent()) : nullptr;
    // Leaves one zero entry for each early return below, so lengths from a previous layout do not
    // linger.
    _lineLengths = { 0.0 };
    if (_ticks <= Fraction(0, 1) || !seg) {
        return;
    }
    const Fraction endTick = seg->tick() + _ticks;
    // Steps back one tick to stay in the measure where the bass ends. A bass filling the first 4/4
    // measure ends at 1/1, which is already the start of the second measure.
    const Measure* m = score()->tick2measure(endTick - Fraction::fromTicks(1));
    if (!m) {
        return;
    }
    const Segment* nextSeg = nullptr;
    for (const Segment* s = m->first(); s; s = s->next()) {
        if (s->tick() >= endTick) {
            nextSeg = s;
            break;
        }
    }
    if (!nextSeg) {
        return;
    }

    // the continuation line ends past the last chord or rest of the staff
    _printedLineLength = 3.0 * spatium();
    const int strack = staffIdx() * VOICES;
    // Walks back from the end segment, across measures, and accepts an element in any voice of the
    // staff.
    for (const Segment* s = nextSeg->prev1(); s; s = s->prev1()) {
        bool found = false;
        for (int t = strack; t < strack + VOICES && !found; ++t) {
            const Element* e = s->element(t);
            found = e && (e->type() == ElementType::REST || e->type() == ElementType::CHORD
                          || e->type() == ElementType::REPEAT_MEASURE);
        }
        if (found) {
            _printedLineLength = s->pageX() - pageX() + 1.5 * spatium();
            break;
        }
    }

    const System* firstSystem = seg->measure() ? seg->measure()->system() : nullptr;
    const int first = firstSystem ? score()->systems().indexOf(const_cast<System*>(firstSystem)) : -1;
    if (first < 0) {
        return;
    }
    const System* lastSystem = nextSeg->measure() ? nextSeg->measure()->system() : nullptr;
    int last = lastSystem ? score()->systems().indexOf(const_cast<System*>(lastSystem)) : -1;
    // Happens when the end segment has no listed system, giving -1, or an earlier one. The line is
    // then kept to the first system and measured to the segment right after the start.
    if (last < first) {
        nextSeg = seg->next1();
        last = first;
        if (!nextSeg) {
            return;
        }
    }
    _lineLengths.clear();
    for (int i = first; i <= last; ++i) {
        // Stops 4.0 short of the end segment and drops the fraction: 160.7 - 100.2 - 4.0 = 56.5
        // becomes 56.
        _lineLengths.append(i == first ? std::trunc(nextSeg->pageX() - pageX() - 4.0) : 0.0);
    }
}

void FiguredBass::draw(QPainter* painter) const
{
    if (!score()->printing() && score()->showUnprintable()) {
        painter->setPen(QPen(QColor(Qt::lightGray), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (double len : _lineLengths) {
            if (len > 0.0) {
                painter->drawLine(QLineF(0.0, -2.0, len, -2.0));
            }
        }
    }
    if (_items.empty()) {
        TextBase::draw(painter);
        return;
    }
    for (const FiguredBassItem* item : _items) {
        painter->translate(item->pos());
        item->draw(painter);
        // Undoes the shift before the next figure, as each position is relative to this element
        // and not to the previous figure.
        painter->translate(-item->pos());
    }
}

double FiguredBass::additionalContLineX(double pagey) const
{
    for (const FiguredBassItem* item : _items) {
        if (item->contLine() != FiguredBassItem::ContLine::NONE && item->digit() == -1
            && item->prefix() == FiguredBassItem::Modifier::NONE && item->suffix() == FiguredBassItem::Modifier::NONE
            && item->parenth(3) == FiguredBassItem::Parenthesis::NONE) {
            const QPointF pp = item->pagePos();
            // Page positions are computed floating point values, so nearly equal heights count as
            // the same row: 120.03 matches 120.00. A result of 0 means no match.
            if (std::fabs(pp.y() - pagey) < 0.05) {
                return pp.x();
            }
        }
    }
    return 0.0;
}

// ---------------------------------------------------------------------------
// neighbours
// ---------------------------------------------------------------------------

bool FiguredBass::hasParentheses() const
{
    for (const FiguredBassItem* item : _items) {
        if (item->startsWithParenthesis()) {
            return true;
        }
    }
    return false;
}

FiguredBass* FiguredBass::nextFiguredBass() const
{
    if (_ticks <= Fraction(0, 1)) {
        return nullptr;
    }
    const Segment* seg = parent() && parent()->type() == ElementType::SEGMENT
                         ? static_cast<const Segment*>(parent()) : nullptr;
    if (!seg) {
        return nullptr;
    }
    // Looks only at the exact tick where this bass ends; a figured bass further on is not found,
    // so a gap ends the chain.
    Segment* next = score()->tick2segment(seg->tick() + _ticks, true, SegmentType::ChordRest);
    if (!next) {
        return nullptr;
    }
    for (Element* e : next->annotations()) {
        if (e->type() == ElementType::FIGURED_BASS && e->track() == track()) {
            return static_cast<FiguredBass*>(e);
        }
    }
    return nullptr;
}

// isNew must point to a bool, as it is written on both paths. A new element has its parent set but
// is not in the segment's annotations yet, so the caller must add it or delete it.
FiguredBass* FiguredBass::addFiguredBassToSegment(Segment* seg, int track, const Fraction& extTicks, bool* isNew)
{
    // Rounds down to the first voice of the staff, where new figured basses are placed whichever
    // voice was given.
    const int staffTrack = (track / VOICES) * VOICES;
    FiguredBass* fb = nullptr;
    for (Element* e : seg->annotations()) {
        if (e->type() == ElementType::FIGURED_BASS && e->track() / VOICES == track / VOICES) {
            fb = static_cast<FiguredBass*>(e);
            *isNew = false;
            break;
        }
    }
    if (!fb) {
        Score* score = seg->score();
        fb = new FiguredBass(score);
        fb->setTrack(staffTrack);
        fb->setParent(seg);
        // Lasts until the staff's next chord or rest, or to the end of the last measure when none
        // follows.
        const Segment* next = seg->nextCR(staffTrack, true);
        const Fraction endTick = next ? next->tick() : score->lastMeasure()->endTick();
        fb->setTicks(endTick - seg->tick());
        bool onChord = false;
        for (int t = staffTrack; t < staffTrack + VOICES; ++t) {
            const Element* cr = seg->element(t);
            onChord = onChord || (cr && cr->type() == ElementType::CHORD);
        }
        fb->setOnNote(onChord);
        *isNew = true;
    }

    if (extTicks > Fraction(0, 1)) {
        for (Segment* prev = seg->prev1(SegmentType::ChordRest); prev; prev = prev->prev1(SegmentType::ChordRest)) {
            FiguredBass* prevFb = nullptr;
            for (Element* e : prev->annotations()) {
                if (e->type() == ElementType::FIGURED_BASS && e->track() == staffTrack) {
                    prevFb = static_cast<FiguredBass*>(e);
                    break;
                }
            }
            if (!prevFb) {
                continue;
            }
            const Fraction d = seg->tick() - prev->tick();
            // Sets the earlier bass to end exactly here, which can lengthen it as well as shorten
            // it. If it lasts 1/4 and starts 1/2 earlier, an extTicks of 1/4 reaches and makes it
            // 1/2, while 1/8 leaves it at 1/4.
            if (prevFb->ticks() + extTicks >= d) {
                prevFb->undoChangeProperty(Pid::DURATION, QVariant::fromValue(d));
            }
            // Only the nearest earlier figured bass is considered, even when it was left
            // unchanged.
            break;
        }
    }
    return fb;
}

// ---------------------------------------------------------------------------
// the add command
// ---------------------------------------------------------------------------

FiguredBass* Score::addFiguredBass()
{
    Element* el = selection().element();
    if (!el || (el->type() != ElementType::NOTE && el->type() != ElementType::REST
                && el->type() != ElementType::FIGURED_BASS)) {
        Canzo::_error = 7;
        return nullptr;
    }
    FiguredBass* fb = nullptr;
    bool isNew = false;
    if (el->type() == ElementType::FIGURED_BASS) {
        fb = static_cast<FiguredBass*>(el);
    } else if (el->type() == ElementType::NOTE) {
        const Chord* chord = static_cast<Note*>(el)->chord();
        fb = FiguredBass::addFiguredBassToSegment(chord->segment(), (chord->track() / VOICES) * VOICES,
                                                  Fraction(0, 1), &isNew);
    } else {
        const Rest* rest = static_cast<Rest*>(el);
        fb = FiguredBass::addFiguredBassToSegment(rest->segment(), (rest->track() / VOICES) * VOICES,
                                                  Fraction(0, 1), &isNew);
    }
    // An existing figured bass is already in the score, so adding it again is skipped and it is
    // merely selected.
    if (isNew) {
        undoAddElement(fb);
    }
    select(fb, SelectType::SINGLE, 0);
    return fb;
}

// ---------------------------------------------------------------------------
// font list
// ---------------------------------------------------------------------------

bool FiguredBass::readConfigFile(const QString& fileName)
{
    QString path = fileName;
    // Any other file adds to the list, so the fonts already there stay in front and drawingFont
    // keeps its choice.
    if (path.isEmpty()) {
        path = QStringLiteral(":/fonts/fonts_figuredbass.xml");
        _fonts.clear();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = QCoreApplication::translate("FiguredBass", "Cannot open figured bass description:\n%1\n%2")
                           .arg(f.fileName(), f.errorString());
        qWarning("%s", qPrintable(Canzo::lastError));
        return false;
    }
    XmlReader e(&f, path);
    while (e.readNextStartElement()) {
        if (e.name() != QLatin1String("cantoVia")) {
            continue;   // descend until the root is found
        }
        while (e.readNextStartElement()) {
            if (e.name() == QLatin1String("font")) {
                FiguredBassFont font;
                // Fonts read before the failing one remain in the list; only the incomplete record
                // is discarded.
                if (!font.read(e)) {
                    return false;
                }
                _fonts.push_back(font);
            } else {
                e.unknown();
            }
        }
        return true;
    }
    return false;
}

QStringList FiguredBass::fontNames()
{
    QStringList names;
    for (const FiguredBassFont& f : _fonts) {
        names.append(f.displayName);
    }
    return names;
}

bool FiguredBass::fontData(int index, QString* family, QString* displayName, double* defaultPitch,
                           double* defaultLineHeight)
{
    if (index < 0 || index >= int(_fonts.size())) {
        return false;
    }
    const FiguredBassFont& f = _fonts[index];
    if (family) {
        *family = f.family;
    }
    if (displayName) {
        *displayName = f.displayName;
    }
    if (defaultPitch) {
        *defaultPitch = f.defaultPitch;
    }
    if (defaultLineHeight) {
        *defaultLineHeight = f.defaultLineHeight;
    }
    return true;
}

// The reference points into the list, so it must not be held across a readConfigFile call, which
// can move or clear the entries.
const FiguredBassFont& FiguredBass::drawingFont()
{
    if (!_fonts.empty()) {
        return _fonts.front();
    }
    static const FiguredBassFont fallback = FiguredBassFont::builtIn();
    return fallback;
}

}  // namespace Cv

/*
 * Handles one sung syllable of a verse: its layout, pasting, property changes and file form.
 * Layout takes two passes: layout() picks the verse's style, sets the horizontal position and
 * keeps the hyphen or melisma line, then layout2() sets the height once the number of verses above
 * the staff is known. The syllable owns that line through _separator. A non-zero _ticks also marks
 * the chord or rest where the melisma ends, and that mark has to be cleared while the old length
 * can still locate it.
 */
#include "lyrics.h"

#include <QClipboard>
#include <QRegularExpression>

#include "core/cantoviaview.h"
#include "notes/chordrest.h"
#include "edit/editdata.h"
#include "spanners/lyricsline.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle lyricsStyle {
    { Sid::lyricsPlacement, Pid::PLACEMENT },
};

// Indexed by Syllabic: write() looks names up by value and readProperties() casts the index back,
// so the order must follow the enum.
const char* const syllabicNames[] = { "single", "begin", "end", "middle" };

// Where a pasted text continues after the syllable it gave.
enum class LyricsPasteMode : char { PLAIN, MINUS, UNDERSCORE };

bool isDecimalDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.unicode() > 127 && c.isDigit());
}

}  // namespace

Lyrics::Lyrics(Score* s)
    : TextBase(s, Tid::LYRICS_ODD)
{
    initElementStyle(&lyricsStyle);
}

// _separator is not copied, since two syllables would then delete the same line; layout() makes
// one for the copy when it needs it.
Lyrics::Lyrics(const Lyrics& l)
    : TextBase(l), _no(l._no), _syllabic(l._syllabic), _ticks(l._ticks), _even(l._even)
{
}

Lyrics::~Lyrics()
{
    if (_separator) {
        // remove() clears _separator, so the pointer is kept here for the delete.
        LyricsLine* s = _separator;
        remove(s);
        delete s;
    }
}

QString Lyrics::subtypeName() const
{
    return QObject::tr("Verse %1").arg(_no + 1);
}

Fraction Lyrics::endTick() const
{
    return tick() + _ticks;
}

// A positive length settles it. Otherwise a beginning or middle syllable counts when the next
// chord or rest on its track has no lyrics of the same verse and placement, as with a first
// syllable held over two notes. With nothing following, the answer is false.
bool Lyrics::isMelisma() const
{
    if (_ticks > Fraction(0, 1)) {
        return true;
    }
    if (_syllabic != Syllabic::BEGIN && _syllabic != Syllabic::MIDDLE) {
        return false;
    }
    const Element* p = parent();
    if (!p || !p->isChordRest()) {
        return false;
    }
    const Segment* s = static_cast<const ChordRest*>(p)->segment();
    const Segment* next = s ? s->next1() : nullptr;
    const Element* e = next ? next->nextChordRest(track(), false) : nullptr;
    return e && !static_cast<const ChordRest*>(e)->lyrics(_no, placement());
}

// Null when no chord or rest is found at the end tick, so callers check the result.
ChordRest* Lyrics::melismaEndChordRest() const
{
    return score() ? score()->findCR(endTick(), track()) : nullptr;
}

void Lyrics::deleteSeparator()
{
    if (!_separator) {
        return;
    }
    LyricsLine* s = _separator;
    s->removeUnmanaged();
    _separator = nullptr;
    delete s;
}

// The end mark is cleared through the current _ticks. The line can go as well, because layout()
// makes a new one if the syllable comes back.
void Lyrics::removeFromScore()
{
    if (_ticks != Fraction(0, 1)) {
        if (ChordRest* cr = melismaEndChordRest()) {
            cr->setMelismaEnd(false);
        }
    }
    deleteSeparator();
}

// Detaches the separator without deleting it; whoever calls this must delete it, as the destructor
// does. Other elements are ignored.
void Lyrics::remove(Element* e)
{
    if (e && e == _separator) {
        _separator = nullptr;
        e->setParent(nullptr);
        static_cast<LyricsLine*>(e)->removeUnmanaged();
    }
}

void Lyrics::scanElements(void* data, void (*func)(void*, Element*), bool)
{
    func(data, this);
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

void Lyrics::layout()
{
    Element* p = parent();
    if (!p) {
        setPos(QPointF());
        TextBase::layout1();
        return;
    }
    ChordRest* cr = p->isChordRest() ? static_cast<ChordRest*>(p) : nullptr;

    const bool alignNumber = score()->styleB(Sid::lyricsAlignVerseNumber);
    QString leading;
    QString trailing;
    bool hasNumber = false;
    if (alignNumber) {
        // Splits off digits and punctuation around the syllable: "1. Sing," gives "1. ", "Sing"
        // and ",". Text without a letter does not match and gets no adjustment.
        static const QRegularExpression parts(QStringLiteral("(^[\\d\\W]*)([^\\d\\W].*?)([\\d\\W]*$)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch m = parts.match(plainText());
        if (m.hasMatch()) {
            leading = m.captured(1);
            trailing = m.captured(3);
            hasNumber = !leading.isEmpty() && isDecimalDigit(leading.at(0));
        }
    }

    // _no counts from 0, so the second verse has _no 1 and takes the even style. The style is set
    // only when the parity changes, not at every layout.
    const bool odd = _no & 1;
    if (odd != _even) {
        initTid(odd ? Tid::LYRICS_EVEN : Tid::LYRICS_ODD, true);
        _even = odd;
        TextBase::styleChanged();
    }

    // An alignment set by the user is kept; only a styled one follows the melisma or verse number.
    if (isStyled(Pid::ALIGN)) {
        if (isMelisma() || hasNumber) {
            setAlign(score()->styleV(Sid::lyricsMelismaAlign).value<Align>());
        } else {
            setAlign(propertyDefault(Pid::ALIGN).value<Align>());
        }
    }

    const QPointF o = propertyDefault(Pid::OFFSET).toPointF();
    setPos(o.x(), ipos().y());
    double x = o.x() + offset().x();
    // Must come after the alignment is set and before the text blocks are measured below.
    TextBase::layout1();

    double leftAdjust = 0.0;
    double centerAdjust = 0.0;
    // Measures the parts split off above so that only the syllable itself is aligned. With 12
    // units in front and 4 behind, centerAdjust is 8; centred text moves 4 to the left, which puts
    // the syllable's own middle on the note. Left-aligned text moves by the full 12, so the number
    // hangs out in front.
    if (alignNumber && (!leading.isEmpty() || !trailing.isEmpty()) && !blocks().isEmpty()) {
        const TextBlock& line = blocks().first();
        const QRectF box = line.boundingRect();
        const double leadingWidth = line.xpos(leading.size(), this) - box.left();
        const double trailingWidth = box.right() - line.xpos(plainText().size() - trailing.size(), this);
        leftAdjust = leadingWidth;
        centerAdjust = leadingWidth - trailingWidth;
    }

    if (!!(align() & Align::HCENTER)) {
        // Centres on half a black notehead. Positions are relative to the chord, so taking off its
        // x cancels any shift of the chord itself.
        x += symWidth(SymId::noteheadBlack) * 0.5 - (cr ? cr->x() : 0.0) - centerAdjust * 0.5;
    } else if (!(align() & Align::RIGHT)) {
        x -= leftAdjust;
    }
    setPos(x, ipos().y());

    if (!cr) {
        return;
    }
    // A melisma or a word that goes on needs a line. An existing line is reused and its values
    // refreshed, so that it follows a syllable whose tick, track or visibility changed.
    if (_ticks > Fraction(0, 1) || _syllabic == Syllabic::BEGIN || _syllabic == Syllabic::MIDDLE) {
        if (!_separator) {
            _separator = new LyricsLine(score());
            _separator->setTick(cr->tick());
            score()->addUnmanagedSpanner(_separator);
        }
        _separator->setParent(this);
        _separator->setTick(cr->tick());
        _separator->setTicks(Fraction::fromTicks(1));
        _separator->setTrack(track());
        _separator->setTrack2(track());
        _separator->setVisible(visible());
    } else {
        deleteSeparator();
    }
    if (_ticks != Fraction(0, 1)) {
        if (ChordRest* end = melismaEndChordRest()) {
            end->setMelismaEnd(true);
        }
    }
}

// Needs the x from layout(). With three verses above, _no 0 lies two line heights up and _no 2 at
// zero. Below the staff the count starts after the verses above: with nAbove 1, _no 1 lies on the
// first line under the staff.
void Lyrics::layout2(int nAbove)
{
    const Element* p = parent();
    if (!p || !p->isChordRest()) {
        return;
    }
    const ChordRest* cr = static_cast<const ChordRest*>(p);
    const double lh = lineSpacing() * score()->styleD(Sid::lyricsLineHeight);
    double y;
    Sid sid;
    if (placeAbove()) {
        y = -lh * (nAbove - _no - 1) - cr->y();
        sid = Sid::lyricsPosAbove;
    } else {
        const Measure* m = cr->measure();
        const System* sys = m ? m->system() : nullptr;
        const double staffHeight = sys && sys->staff(staffIdx()) ? sys->staff(staffIdx())->bbox().height() : 0.0;
        y = lh * (_no - nAbove) + staffHeight - cr->y();
        sid = Sid::lyricsPosBelow;
    }
    setPos(x(), y);
    // Adds the style's distance for the side chosen above.
    setPos(ipos() + styleValue(Pid::OFFSET, sid).toPointF());
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

void Lyrics::paste(EditData& ed)
{
    // Each paste takes one syllable off the clipboard, puts the rest back and moves on, so
    // repeated pasting spreads a text over the notes.
    QClipboard* cb = editClipboard();
    if (!cb) {
        return;
    }
    // No-break spaces do not split, so words joined by one stay together under a single note.
    static const QRegularExpression space(QStringLiteral("[^\\S\\x{00a0}\\x{202f}]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // without a selection clipboard (not X11) the ordinary one serves
    const QClipboard::Mode cbMode = cb->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard;
    QStringList words = cb->text(cbMode).split(space, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return;
    }
    QStringList hyphenParts = words.front().split(QLatin1Char('-'));
    LyricsPasteMode mode = LyricsPasteMode::PLAIN;

    score()->startCmd();
    // A reference into words: it must not be used after the front entry is removed.
    QString& first = words.front();
    // "Hal-le-lu" inserts "Hal" and leaves "le-lu" as the first word for the next paste.
    if (hyphenParts.size() > 1) {
        insertText(ed, hyphenParts.takeFirst());
        first = hyphenParts.join(QLatin1Char('-'));
        mode = LyricsPasteMode::MINUS;
    } else if (words.size() > 1 && words.at(1) == QLatin1String("-")) {
        insertText(ed, first);
        words.erase(words.begin(), words.begin() + 2);
        mode = LyricsPasteMode::MINUS;
    } else if (first.startsWith(QLatin1Char('_'))) {
        // A leading underscore inserts nothing and only extends; "_la" leaves "la" for the next
        // paste.
        first.remove(0, 1);
        if (first.isEmpty()) {
            words.removeFirst();
        }
        mode = LyricsPasteMode::UNDERSCORE;
    } else if (first.contains(QLatin1Char('_'))) {
        // "Glo_ri" inserts "Glo" and leaves "ri"; "Glo_" leaves nothing, so the word is dropped.
        const int i = first.indexOf(QLatin1Char('_'));
        insertText(ed, first.left(i));
        first = first.mid(i + 1);
        if (first.isEmpty()) {
            words.removeFirst();
        }
        mode = LyricsPasteMode::UNDERSCORE;
    } else if (words.size() > 1 && words.at(1) == QLatin1String("_")) {
        insertText(ed, first);
        words.erase(words.begin(), words.begin() + 2);
        mode = LyricsPasteMode::UNDERSCORE;
    } else {
        insertText(ed, first);
        words.removeFirst();
    }
    score()->endCmd();

    // Replaces the clipboard text, with single spaces in place of line breaks. After the last word
    // it is empty and the next paste returns early.
    cb->setText(words.join(QLatin1Char(' ')), cbMode);

    if (!ed.view) {
        return;
    }
    switch (mode) {
    case LyricsPasteMode::MINUS:
        ed.view->lyricsMinus();
        break;
    case LyricsPasteMode::UNDERSCORE:
        ed.view->lyricsUnderscore();
        break;
    case LyricsPasteMode::PLAIN:
        ed.view->lyricsTab(false, false, true);
        break;
    }
}

void Lyrics::endEdit(EditData& ed)
{
    TextBase::endEdit(ed);
    triggerLayoutAll();
}

bool Lyrics::acceptDrop(EditData& ed) const
{
    return (ed.dropElement && ed.dropElement->type() == ElementType::TEXT) || TextBase::acceptDrop(ed);
}

// A dropped text becomes a child of the syllable through undo. Types not handled here are deleted,
// and dropElement is cleared so that the caller keeps no dangling pointer.
Element* Lyrics::drop(EditData& ed)
{
    Element* e = ed.dropElement;
    if (!e) {
        return nullptr;
    }
    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::FSYMBOL:
        TextBase::drop(ed);
        return nullptr;
    case ElementType::TEXT:
        e->setParent(this);
        score()->undoAddElement(e);
        return e;
    default:
        delete e;
        ed.dropElement = nullptr;
        return nullptr;
    }
}

void Lyrics::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // Moving to a verse number already taken swaps the two: going from 0 to 1 gives the other
    // syllable 0 and exchanges the placements. The TextBase version is called on purpose, as this
    // override would find the first syllable and swap back.
    if (id == Pid::VERSE && v.toInt() != _no) {
        const Element* p = parent();
        if (p && p->isChordRest()) {
            for (Lyrics* l : static_cast<const ChordRest*>(p)->lyrics()) {
                if (l != this && l->no() == v.toInt()) {
                    const int ownPlacement = int(placement());
                    const int otherPlacement = int(l->placement());
                    l->TextBase::undoChangeProperty(Pid::VERSE, _no, ps);
                    l->TextBase::undoChangeProperty(Pid::PLACEMENT, ownPlacement, ps);
                    TextBase::undoChangeProperty(Pid::PLACEMENT, otherPlacement, ps);
                    break;
                }
            }
        }
    } else if (id == Pid::AUTOPLACE && v.toBool() != autoplace()) {
        // Turning automatic placement on drops the manual offset. Turning it off converts the
        // present height into an offset, so that the text stays where it is seen: position 40,
        // offset 2, default 5 and staff height 30 give 7 below the staff.
        if (v.toBool()) {
            undoResetProperty(Pid::OFFSET);
        } else {
            const QPointF def = propertyDefault(Pid::OFFSET).toPointF();
            double y = ipos().y() + offset().y() - def.y();
            if (!placeAbove() && staff()) {
                y -= staff()->height();
            }
            TextBase::undoChangeProperty(Pid::OFFSET, QPointF(offset().x(), y), PropertyFlags::UNSTYLED);
        }
    }
    // Reached by both branches above as well, to make the requested change itself.
    TextBase::undoChangeProperty(id, v, ps);
}

// ---------------------------------------------------------------------------
// file form and properties
// ---------------------------------------------------------------------------

void Lyrics::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    writeProperty(xml, Pid::VERSE);
    if (_syllabic != Syllabic::SINGLE) {
        xml.tag("syllabic", syllabicNames[int(_syllabic)]);
    }
    if (_ticks != Fraction(0, 1)) {
        xml.tag("ticks", _ticks.ticks());
    }
    writeProperty(xml, Pid::LYRIC_TICKS);
    TextBase::writeProperties(xml, true, true);
    xml.etag();
}

void Lyrics::read(XmlReader& e)
{
    bool styleGiven = false;
    while (e.readNextStartElement()) {
        // Noted before readProperties() consumes the element.
        styleGiven = styleGiven || e.name() == "style";
        if (!readProperties(e)) {
            e.unknown();
        }
    }
    // without a style of its own a syllable takes its verse's
    if (!styleGiven && (_no & 1) && !_even) {
        initTid(Tid::LYRICS_EVEN, true);
        _even = true;
    }
    if (!isStyled(Pid::OFFSET) && !e.pasteMode() && autoplace() && score()
        && score()->masterScore()->programVersion() < QLatin1String("3.1")) {
        setOffset(QPointF(offset().x(), propertyDefault(Pid::OFFSET).toPointF().y()));
    }
}

bool Lyrics::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "no") {
        _no = e.readInt();
    } else if (tag == "syllabic") {
        const QString s = e.readElementText();
        // An unknown name leaves _syllabic unchanged.
        for (int i = 0; i < 4; ++i) {
            if (s == QLatin1String(syllabicNames[i])) {
                _syllabic = Syllabic(i);
            }
        }
    } else if (tag == "ticks" || tag == "ticks_f") {
        _ticks = e.readFraction();
    } else if (!readProperty(tag, e, Pid::PLACEMENT) && !TextBase::readProperties(e)) {
        return false;
    }
    return true;
}

QVariant Lyrics::getProperty(Pid id) const
{
    switch (id) {
    case Pid::VERSE:
        return _no;
    case Pid::SYLLABIC:
        return int(_syllabic);
    case Pid::LYRIC_TICKS:
        return QVariant::fromValue(_ticks);
    case Pid::PLACEMENT:
        return int(placement());
    default:
        return TextBase::getProperty(id);
    }
}

bool Lyrics::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::PLACEMENT:
        setPlacement(v.toInt() == 0 ? Placement::ABOVE : Placement::BELOW);
        break;
    case Pid::VERSE:
        _no = v.toInt();
        break;
    case Pid::SYLLABIC:
        _syllabic = Syllabic(v.toInt());
        break;
    case Pid::LYRIC_TICKS:
        // The old end is unmarked before _ticks changes, or it could no longer be found; the next
        // layout() marks the new one.
        if (_ticks != Fraction(0, 1)) {
            if (ChordRest* cr = melismaEndChordRest()) {
                cr->setMelismaEnd(false);
            }
        }
        _ticks = v.value<Fraction>();
        break;
    default:
        if (!TextBase::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

QVariant Lyrics::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::VERSE:
    case Pid::SYLLABIC:
        return 0;
    case Pid::LYRIC_TICKS:
        return QVariant::fromValue(Fraction(0, 1));
    case Pid::PLACEMENT:
        return score() ? score()->styleV(Sid::lyricsPlacement) : QVariant(int(Placement::BELOW));
    case Pid::TEXT_STYLE:
        return QVariant::fromValue((_no & 1) ? Tid::LYRICS_EVEN : Tid::LYRICS_ODD);
    // A melisma has its own default alignment, so the default can change with the notes that
    // follow.
    case Pid::ALIGN:
        if (isMelisma() && score()) {
            return score()->styleV(Sid::lyricsMelismaAlign);
        }
        return TextBase::propertyDefault(id);
    default:
        return TextBase::propertyDefault(id);
    }
}

}  // namespace Cv

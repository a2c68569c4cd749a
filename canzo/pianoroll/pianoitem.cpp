/*
 * Works out where a note's play events lie, in ticks and in scene pixels, tests them against
 * ranges and paints them. The geometry of single events comes from one helper, so hit tests and
 * painting agree. Painting goes event by event: blocks outside the exposed part are skipped, then
 * the box is drawn, then tie lines and, where there is room, the note's name and voice. The
 * exposed rectangle, the colours read for a paint and the cache of drawn boxes belong to the view
 * and are shared by its items.
 */
#include "pianoitem.h"

#include <cmath>

#include <QCoreApplication>
#include <QPainter>

#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoview.h"
#include "notes/pitchspelling.h"
#include "spanners/tie.h"

namespace Cv {

namespace {

// The block of an event in ticks: its first tick, its length and its pitch.
struct PianoBlock {
    int start;
    int len;
    int pitch;
};

// Event times are thousandths of the note's own chord, and the ticks of the tied notes are added
// unscaled. With a chord of 480 ticks, 960 played ticks, ontime 250 and len 500, the block starts
// 120 ticks into the chord and lasts 240 + 480 = 720. A null event counts as ontime 0, len 1000
// and no pitch offset.
PianoBlock pianoBlockOf(const Note* note, const NoteEvent* evt)
{
    const Chord* chord = note->chord();
    const int chordTicks = chord->ticks().ticks();
    const int chordTick = chord->tick().ticks();
    const int playTicks = note->playTicks();
    const int ontime = evt ? evt->ontime() : 0;
    const int len = evt ? evt->len() : 1000;
    const int pitch = note->pitch() + (evt ? evt->pitch() : 0);
    return { chordTick + ontime * chordTicks / 1000, len * chordTicks / 1000 + (playTicks - chordTicks), pitch };
}

}  // namespace

QRect PianoItem::boundingRectTicks(const NoteEvent* evt) const
{
    const PianoBlock b = pianoBlockOf(_note, evt);
    // A QRect built from two points includes both, hence the -1: start 480 and length 240 end at
    // tick 719.
    return QRect(QPoint(b.start, b.pitch), QPoint(b.start + b.len - 1, b.pitch));
}

QRect PianoItem::boundingRectPixels(const NoteEvent* evt) const
{
    const PianoBlock b = pianoBlockOf(_note, evt);
    // Pitch 127 is the top row, so at a note height of 10 pitch 60 starts at y 670.
    return QRect(_view->tickToPixelX(b.start), (127 - b.pitch) * _view->noteHeight(), int(b.len * _view->xZoom()),
                 _view->noteHeight());
}

QRect PianoItem::boundingRect() const
{
    return QRect(_view->tickToPixelX(_note->chord()->tick().ticks()), (127 - _note->pitch()) * _view->noteHeight(),
                 int(_note->playTicks() * _view->xZoom()), _view->noteHeight());
}

bool PianoItem::intersectsBlock(int startTick, int endTick, int highPitch, int lowPitch, const NoteEvent& evt) const
{
    const PianoBlock b = pianoBlockOf(_note, &evt);
    // Both ranges include their ends: a block over ticks 480 to 719 is hit by a range starting at
    // 719 but not by one starting at 720.
    return startTick <= b.start + b.len - 1 && endTick >= b.start && lowPitch <= b.pitch && b.pitch <= highPitch;
}

bool PianoItem::intersects(int startTick, int endTick, int highPitch, int lowPitch) const
{
    for (const NoteEvent& e : _note->playEvents()) {
        if (intersectsBlock(startTick, endTick, highPitch, lowPitch, e)) {
            return true;
        }
    }
    return false;
}

NoteEvent* PianoItem::getTweakNoteEvent() const
{
    NoteEventList& events = _note->playEvents();
    // Points into the note's own event list, not at a copy, so don't keep it across changes to
    // that list.
    return events.empty() ? nullptr : &events.back();
}

void PianoItem::paint(QPainter* painter) const
{
    const QPainter::RenderHints hints =
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    // drawBlock uses its tiles only while antialiasing is on, which this makes sure of.
    if ((painter->renderHints() & hints) != hints) {
        painter->setRenderHints(hints);
    }
    for (const NoteEvent& e : _note->playEvents()) {
        paintNoteBlock(painter, e);
    }
}

void PianoItem::paintNoteBlock(QPainter* painter, const NoteEvent& evt) const
{
    const QRect bounds = boundingRectPixels(&evt);
    // the view paints the exposed part only and has read the colours for it
    const bool inPaint = !_view->_exposed.isNull();
    // Widened by a pixel because the outline reaches slightly beyond the rectangle.
    if (inPaint && !_view->_exposed.intersects(QRectF(bounds).adjusted(-1.0, -1.0, 1.0, 1.0))) {
        return;
    }
    QColor fill;
    QColor tieColor;
    if (inPaint) {
        fill = _note->selected() ? _view->_selectedColor : _view->_unselectedColor;
        tieColor = _view->_tieColor;
    } else {
        fill = _view->themeColor(_note->selected() ? "note/selected/color" : "note/unselected/color");
        tieColor = _view->themeColor("background/tie/color");
    }

    drawBlock(painter, bounds, fill, inPaint);

    // a line where each tied note begins
    painter->setPen(QPen(tieColor));
    // The end of each chord that is tied onward is where the next one begins, so three tied notes
    // give two lines. The position follows the chords' ticks, not the event's times.
    for (const Note* n = _note; n && n->tieFor(); n = n->tieFor()->endNote()) {
        const Chord* c = n->chord();
        const int x = _view->tickToPixelX(c->tick().ticks() + c->ticks().ticks());
        painter->drawLine(x, bounds.top(), x, bounds.bottom());
    }

    if (bounds.width() < 20 || bounds.height() < 12) {
        return;
    }
    painter->setFont(QFont("FreeSans", 8));
    QString name = tpc2name(_note->tpc(), NoteSpellingType::STANDARD, NoteCaseType::AUTO, false);
    // The replacement is case-sensitive, so a capital B stays a letter. It comes before the
    // lookup, so the translations' source texts must hold the ♭ and ♯ signs.
    name.replace('b', QChar(0x266D)).replace('#', QChar(0x266F));
    name = QCoreApplication::translate("InspectorAmbitus", name.toUtf8().constData());
    const QRect light(bounds.x() + 3, bounds.y() + 1, bounds.width() - 6, bounds.height());
    const QRect dark(bounds.x() + 2, bounds.y(), bounds.width() - 6, bounds.height() + 1);
    // Tracks run four to a staff: track 5 is voice 2.
    const QString voice = bounds.width() >= 26 ? QString::number(_note->track() % 4 + 1) : QString();
    // The texts are drawn twice, first lighter and one pixel to the right and down, then darker on
    // top, which makes them look engraved.
    painter->setPen(fill.lighter(130));
    painter->drawText(light, Qt::AlignLeft | Qt::AlignTop, name);
    if (!voice.isEmpty()) {
        painter->drawText(light, Qt::AlignRight | Qt::AlignTop, voice);
    }
    painter->setPen(fill.darker(180));
    painter->drawText(dark, Qt::AlignLeft | Qt::AlignTop, name);
    if (!voice.isEmpty()) {
        painter->drawText(dark, Qt::AlignRight | Qt::AlignTop, voice);
    }
}

// A block no bigger than a tile is drawn once into a transparent image per
// size and colour and copied from there: at a small zoom the view holds
// hundreds of them, and an antialiased rounded rectangle costs far more than
// a copy. Copies land on whole pixels only, so they look as drawn in place.
void PianoItem::drawBlock(QPainter* painter, const QRect& bounds, const QColor& fill, bool inPaint) const
{
    constexpr int maxTile = 64;
    constexpr int margin = 2;
    const QTransform& t = painter->worldTransform();
    const bool wholePixels = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
                             && t.dy() == std::floor(t.dy());
    if (!inPaint || !wholePixels || bounds.width() > maxTile || bounds.height() > maxTile || bounds.width() < 0
        || bounds.height() < 0 || !(painter->renderHints() & QPainter::Antialiasing)) {
        painter->setBrush(fill);
        painter->setPen(QPen(fill.darker(250)));
        painter->drawRoundedRect(bounds, 3, 3);
        return;
    }
    // The colour fills the low 32 bits, the height starts at bit 40 and the width at bit 48. The
    // maxTile limit and the refusal of negative sizes above keep the fields from running into each
    // other.
    const quint64 key = (quint64(bounds.width()) << 48) | (quint64(bounds.height()) << 40) | quint64(fill.rgba());
    QImage& tile = _view->_blockTiles[key];
    if (tile.isNull()) {
        // The new key's empty entry is already counted here. Clearing the cache also destroys the
        // image that tile refers to, so the call starts over and returns; the cache then holds one
        // entry, and it goes no deeper.
        if (_view->_blockTiles.size() > 512) {
            _view->_blockTiles.clear();
            return drawBlock(painter, bounds, fill, inPaint);
        }
        // The margin leaves room for the outline outside the rectangle; the copy below is shifted
        // back by the same amount.
        tile = QImage(bounds.width() + 2 * margin, bounds.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        QPainter tp(&tile);
        tp.setRenderHints(painter->renderHints());
        tp.setBrush(fill);
        tp.setPen(QPen(fill.darker(250)));
        tp.drawRoundedRect(QRect(margin, margin, bounds.width(), bounds.height()), 3, 3);
    }
    painter->drawImage(bounds.topLeft() - QPoint(margin, margin), tile);
}

}  // namespace Cv

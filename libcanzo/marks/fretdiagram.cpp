/*
 * Holds, edits, lays out and draws a fretboard grid with its dots, markers and barres, plus an
 * optional chord symbol that the diagram owns. Dots and markers are kept in maps by string, barres
 * in a map by fret. The undoSet functions push one command for each linked diagram, while the
 * plain setters change the maps directly. layoutGrid() computes the distances and line widths that
 * draw() reads, so a layout must come before drawing. The chord symbol is laid out last, since its
 * place depends on the final position of the grid.
 */
#include "fretdiagram.h"

#include <QFontMetricsF>

#include "core/canzo.h"
#include "notes/chord.h"
#include "core/cvpaintdevice.h"
#include "edit/editdata.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/segmentnav.h"
#include "layout/skyline.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "model/system.h"
#include "undo/notecommands.h"
#include "undo/undo.h"

namespace Cv {

namespace {

const ElementStyle fretStyle {
    { Sid::fretNumPos,      Pid::FRET_NUM_POS },
    { Sid::fretMag,         Pid::MAG },
    { Sid::fretPlacement,   Pid::PLACEMENT },
    { Sid::fretStrings,     Pid::STRINGS },
    { Sid::fretFrets,       Pid::FRETS },
    { Sid::fretNut,         Pid::SHOW_NUT },
    { Sid::fretMinDistance, Pid::MIN_DISTANCE },
    { Sid::fretOrientation, Pid::ORIENTATION },
};

}  // namespace

FretDiagram::FretDiagram(Score* s)
    : Element(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    _font.setFamily("FreeSans");
    _font.setPointSize(int(4.0 * mag()));
    initElementStyle(&fretStyle);
}

// The chord symbol is cloned rather than shared, because each diagram deletes its own in the
// destructor. The line widths and distances are not taken over; layoutGrid() computes them again
// before the copy can be drawn.
FretDiagram::FretDiagram(const FretDiagram& f)
    : Element(f),
      _strings(f._strings), _frets(f._frets), _fretOffset(f._fretOffset), _maxFrets(f._maxFrets),
      _showNut(f._showNut), _orientation(f._orientation), _font(f._font), _userMag(f._userMag),
      _numPos(f._numPos), _dots(f._dots), _markers(f._markers), _barres(f._barres)
{
    if (f._harmony) {
        add(new Harmony(*f._harmony));
    }
}

FretDiagram::~FretDiagram()
{
    delete _harmony;
}

// Takes ownership of a chord symbol. The old _harmony pointer is overwritten without a delete, so
// a caller must first make sure there is none: linkedClone() deletes the plain copy, setHarmony()
// and undoAddToBeat() add only when the pointer is null.
void FretDiagram::add(Element* e)
{
    e->setParent(this);
    if (e->type() != ElementType::HARMONY) {
        qWarning("FretDiagram: cannot add <%s>\n", e->name());
        return;
    }
    _harmony = static_cast<Harmony*>(e);
    _harmony->setTrack(track());
    // Only an offset that still follows the style is reset; one set by hand is kept.
    if (_harmony->isStyled(Pid::OFFSET)) {
        _harmony->resetProperty(Pid::OFFSET);
    }
    // The centring is marked as unstyled so that it counts as the symbol's own setting and not as
    // one from the style.
    _harmony->setProperty(Pid::ALIGN, QVariant::fromValue(Align::HCENTER));
    _harmony->setPropertyFlags(Pid::ALIGN, PropertyFlags::UNSTYLED);
}

void FretDiagram::setTrack(int val)
{
    Element::setTrack(val);
    if (_harmony) {
        _harmony->setTrack(val);
    }
}

// Only lets go of the pointer. The chord symbol is not deleted here, so whoever removes it has to
// keep or delete it.
void FretDiagram::remove(Element* e)
{
    if (e == _harmony) {
        _harmony = nullptr;
    } else {
        qWarning("FretDiagram: cannot remove <%s>\n", e->name());
    }
}

// Clones the diagram for use as a linked copy, with autoplace switched on whatever the source has,
// and records the link through the undo stack. The chord symbol needs a linked clone of its own,
// because clone() makes an independent one.
Element* FretDiagram::linkedClone()
{
    FretDiagram* e = clone();
    e->setAutoplace(true);
    if (_harmony) {
        // the linked chord symbol replaces the plain copy
        delete e->_harmony;
        e->_harmony = nullptr;
        e->add(_harmony->linkedClone());
    }
    score()->undo(new Link(e, this));
    return e;
}

void FretDiagram::setHarmony(const QString& text)
{
    if (!_harmony) {
        add(new Harmony(score()));
    }
    _harmony->setHarmony(text);
    _harmony->setXmlText(_harmony->harmonyName());
    triggerLayout();
}

// Visits the diagram first and then its chord symbol, but the symbol only when the diagram has a
// parent.
void FretDiagram::scanElements(void* data, void (*func)(void*, Element*), bool)
{
    func(data, this);
    if (_harmony && parent()) {
        func(data, _harmony);
    }
}

// Adds the diagram to its segment and absorbs a chord symbol that already stands there on the same
// track. A clone of that symbol goes into the diagram, so the original stays intact for the undo
// of its removal. A diagram that already has a chord symbol keeps it, and the one on the segment
// is still removed.
void FretDiagram::undoAddToBeat()
{
    Segment* seg = parent() && parent()->type() == ElementType::SEGMENT ? static_cast<Segment*>(parent()) : nullptr;
    Element* alone = seg ? seg->findAnnotation(ElementType::HARMONY, track(), track()) : nullptr;
    if (alone && !_harmony) {
        Harmony* taken = static_cast<Harmony*>(alone->clone());
        taken->setSelected(false);
        add(taken);
    }
    // added first: the segment is never empty in between
    score()->undoAddElement(this);
    if (alone) {
        score()->undoRemoveElement(alone);
    }
}

bool FretDiagram::acceptDrop(EditData& data) const
{
    return data.dropElement && data.dropElement->type() == ElementType::HARMONY;
}

// Takes over the dropped element and deletes it if it is not a chord symbol. The symbol gets the
// diagram's parent as its own parent, not the diagram, before it is added through undo.
// data.dropElement must not be null here; acceptDrop() checks that.
Element* FretDiagram::drop(EditData& data)
{
    Element* e = data.dropElement;
    if (e->type() != ElementType::HARMONY) {
        qWarning("FretDiagram: cannot drop <%s>\n", e->name());
        delete e;
        return nullptr;
    }
    e->setParent(parent());
    e->setTrack(track());
    score()->undoAddElement(e);
    return e;
}

void FretDiagram::endEditDrag(EditData& ed)
{
    Element::endEditDrag(ed);
    triggerLayout();
}

QVector<QLineF> FretDiagram::dragAnchorLines() const
{
    return genericDragAnchorLines();
}

// ---------------------------------------------------------------------------
// items
// ---------------------------------------------------------------------------

std::vector<FretItem::Dot> FretDiagram::dot(int string, int fret) const
{
    // Fret 0 asks for all dots of the string. Any other fret gives exactly one entry, either the
    // dot or an empty placeholder for which callers test exists(); setDot() relies on this when it
    // reads element [0].
    const auto it = _dots.find(string);
    if (it != _dots.end()) {
        if (fret == 0) {
            return it->second;
        }
        for (const FretItem::Dot& d : it->second) {
            if (d.fret == fret) {
                return { d };
            }
        }
    }
    return { FretItem::Dot() };
}

FretItem::Marker FretDiagram::marker(int string) const
{
    const auto it = _markers.find(string);
    return it != _markers.end() ? it->second : FretItem::Marker();
}

FretItem::Barre FretDiagram::barre(int fret) const
{
    const auto it = _barres.find(fret);
    return it != _barres.end() ? it->second : FretItem::Barre();
}

// Changes the number of strings and renumbers dots and markers so that they stay aligned with the
// last string, not with string 0. From 6 to 7 strings diff is 1 and a dot on string 0 moves to 1;
// from 6 to 4 diff is -2, string 2 becomes 0, and what was on strings 0 and 1 is dropped. Zero,
// negative and unchanged counts are ignored.
void FretDiagram::setStrings(int n)
{
    const int diff = n - _strings;
    if (diff == 0 || n <= 0) {
        return;
    }
    // Collected in new maps, because renumbering in place could overwrite a string that has not
    // been moved yet.
    FretDotMap newDots;
    FretMarkerMap newMarkers;
    for (int s = 0; s < _strings; ++s) {
        if (s + diff < 0) {
            continue;
        }
        for (const FretItem::Dot& d : dot(s)) {
            if (d.exists()) {
                newDots[s + diff].push_back(d);
            }
        }
        if (marker(s).exists()) {
            newMarkers[s + diff] = marker(s);
        }
    }
    _dots = newDots;
    _markers = newMarkers;

    for (int f = 1; f <= _frets; ++f) {
        auto it = _barres.find(f);
        if (it == _barres.end() || !it->second.exists()) {
            continue;
        }
        FretItem::Barre& b = it->second;
        if (b.startString + diff <= 0) {
            _barres.erase(it);
            continue;
        }
        b.startString += diff;
        // An end of -1 means up to the last string, so it stays valid for any count and must not
        // be shifted.
        if (b.endString != -1) {
            b.endString += diff;
        }
    }
    _strings = n;
}

// With add set, the dot joins the others on its string, and setting one that is already there
// removes it. Without add it replaces all dots of the string and also blanks the string's marker.
// Fret 0 clears the string's dots in both modes; a string out of range is ignored for other frets.
void FretDiagram::setDot(int string, int fret, bool add, FretDotType dtype)
{
    if (fret == 0) {
        removeDot(string, fret);
        return;
    }
    if (string < 0 || string >= _strings) {
        return;
    }
    if (add) {
        if (dot(string, fret)[0].exists()) {
            removeDot(string, fret);
            return;
        }
    } else {
        _dots[string].clear();
    }
    _dots[string].push_back(FretItem::Dot(fret, dtype));
    if (!add) {
        setMarker(string, FretMarkerType::NONE);
    }
}

// Removes one dot, or all dots of the string when fret is 0 or less.
void FretDiagram::removeDot(int string, int fret)
{
    if (fret <= 0) {
        _dots[string].clear();
    } else {
        std::vector<FretItem::Dot> kept;
        for (const FretItem::Dot& d : dot(string)) {
            if (d.exists() && d.fret != fret) {
                kept.push_back(d);
            }
        }
        _dots[string] = kept;
    }
    // The [] access above creates an entry even for a string without dots. Erasing empty ones
    // keeps the rule that a string in the map has at least one dot.
    if (_dots[string].empty()) {
        _dots.erase(string);
    }
}

void FretDiagram::setMarker(int string, FretMarkerType mtype)
{
    if (string >= 0 && string < _strings) {
        _markers[string] = FretItem::Marker(mtype);
    }
}

void FretDiagram::removeMarker(int string)
{
    _markers.erase(string);
}

// Sets a barre with both ends given. A start of -1 removes the barre at that fret, an end of -1
// runs it to the last string, and other values outside the strings are ignored.
void FretDiagram::setBarre(int startString, int endString, int fret)
{
    if (startString == -1) {
        removeBarre(fret);
        return;
    }
    if (startString < 0 || endString < -1 || std::max(startString, endString) >= _strings) {
        return;
    }
    _barres[fret] = FretItem::Barre(startString, endString);
}

// Steps a barre through its states on repeated calls for one fret. With 6 strings, string 1 first
// creates a barre from 1 to the last string and clears the dots at that fret and the markers
// beneath it. String 4 then ends it at 4, and the next call removes it. A second call at or before
// the start string removes it at once. The last string cannot start a barre, as it would cover one
// string only.
void FretDiagram::setBarre(int string, int fret, bool)
{
    FretItem::Barre b = barre(fret);
    if (!b.exists()) {
        if (string >= _strings - 1) {
            return;
        }
        _barres[fret] = FretItem::Barre(string, -1);
        removeDotsMarkers(string, -1, fret);
    } else if (b.endString == -1 && string > b.startString) {
        _barres[fret].endString = string;
    } else {
        removeDotsMarkers(b.startString, b.endString, fret);
        removeBarre(fret);
    }
}

void FretDiagram::removeBarre(int fret)
{
    _barres.erase(fret);
}

// Removes the barres that cover the string, at the given fret or at every fret when fret is 0 or
// less. A barre from 1 to 4 covers strings 1 and 4 too; an open end covers all strings from its
// start on.
void FretDiagram::removeBarres(int string, int fret)
{
    for (auto it = _barres.begin(); it != _barres.end();) {
        const FretItem::Barre& b = it->second;
        const bool covers = b.exists() && b.startString <= string && (b.endString == -1 || b.endString >= string);
        if (covers && (fret <= 0 || it->first == fret)) {
            // erase() returns the next iterator, so the loop must not advance again in this
            // branch.
            it = _barres.erase(it);
        } else {
            ++it;
        }
    }
}

// Both ends are included, and an end of -1 means the last string. The markers go whatever the fret
// is, since a marker belongs to the string as a whole.
void FretDiagram::removeDotsMarkers(int startString, int endString, int fret)
{
    if (startString == -1) {
        return;
    }
    const int end = endString == -1 ? _strings - 1 : endString;
    for (int s = startString; s <= end; ++s) {
        removeDot(s, fret);
        if (marker(s).exists()) {
            removeMarker(s);
        }
    }
}

void FretDiagram::clear()
{
    _dots.clear();
    _markers.clear();
    _barres.clear();
}

void FretDiagram::init(const StringData* stringData, const Chord* chord)
{
    if (!stringData) {
        setStrings(6);
        _maxFrets = 6;
        return;
    }
    setStrings(stringData->strings());
    for (int s = 0; s < _strings; ++s) {
        // Every string starts with a cross; setDot() without add then blanks it on each string
        // that gets a fret above 0.
        setMarker(s, FretMarkerType::CROSS);
    }
    if (chord) {
        for (const Note* note : chord->notes()) {
            int string = 0;
            int fret = 0;
            if (stringData->convertPitch(note->pitch(), chord->staff(), chord->segment()->tick(), &string, &fret)) {
                setDot(string, fret, false, FretDotType::NORMAL);
            }
        }
    }
    _maxFrets = stringData->frets();
}

// ---------------------------------------------------------------------------
// undoable editing
// ---------------------------------------------------------------------------

void FretDiagram::undoSetFretDot(int string, int fret, bool add, FretDotType dtype)
{
    // The command goes to the undo stack of the score that each linked diagram belongs to, which
    // need not be this diagram's score.
    for (ScoreElement* e : linkList()) {
        FretDiagram* fd = static_cast<FretDiagram*>(e);
        fd->score()->undo(new FretDot(fd, string, fret, add, dtype));
    }
}

void FretDiagram::undoSetFretMarker(int string, FretMarkerType mtype)
{
    for (ScoreElement* e : linkList()) {
        FretDiagram* fd = static_cast<FretDiagram*>(e);
        fd->score()->undo(new FretMarker(fd, string, mtype));
    }
}

void FretDiagram::undoSetFretBarre(int string, int fret, bool add)
{
    for (ScoreElement* e : linkList()) {
        FretDiagram* fd = static_cast<FretDiagram*>(e);
        fd->score()->undo(new FretBarre(fd, string, fret, add));
    }
}

void FretDiagram::undoFretClear()
{
    for (ScoreElement* e : linkList()) {
        FretDiagram* fd = static_cast<FretDiagram*>(e);
        fd->score()->undo(new FretClear(fd));
    }
}

FretUndoData::FretUndoData(FretDiagram* fd)
    : _diagram(fd), _barres(fd->barres()), _markers(fd->markers()), _dots(fd->dots())
{
}

// Puts back the dots, markers and barres taken at construction. The numbers of strings and frets
// and the fret offset are not part of this data.
void FretUndoData::updateDiagram()
{
    if (!_diagram) {
        qWarning("Tried to undo fret diagram change without ever setting diagram!");
        return;
    }
    _diagram->setItems(_dots, _markers, _barres);
}

void FretDiagram::layout()
{
    // Past this check the parent is known to be a segment, which the cast below depends on.
    // Autoplacement comes before the chord symbol because layoutHarmony() adds the diagram's pos()
    // to find where the symbol stands.
    if (!layoutGrid()) {
        return;
    }
    autoplaceSegmentElement(placeAbove(), true);

    if (_harmony) {
        layoutHarmony(static_cast<Segment*>(parent()));
    }
}

// The extent of the diagram and its chord symbol along its segment, where
// the neighbours' keep their distance: as wide as the two together.
std::pair<double, double> FretDiagram::horizontalExtent()
{
    // This sets the position anew from the note head or rest, so a shift from an earlier
    // autoplacement is lost until layout() runs again.
    layoutGrid();
    double left = x() + bbox().left();
    double right = x() + bbox().right();
    if (_harmony && _harmony->visible()) {
        _harmony->layout();
        const double hx = x() + _harmony->x() + _harmony->xShapeOffset();
        left = std::min(left, hx + _harmony->bbox().left());
        right = std::max(right, hx + _harmony->bbox().right());
    }
    return { left, right };
}

// The fields, the box and the place over the note head or rest before
// autoplacement; false when the diagram stands outside a segment.
bool FretDiagram::layoutGrid()
{
    const double sp = spatium() * _userMag;
    _stringLw = sp * 0.08;
    // With a fret offset the top line is not the nut, so it is drawn as thin as a string.
    _nutLw = (_fretOffset || !_showNut) ? _stringLw : sp * 0.2;
    _stringDist = score()->styleP(Sid::fretStringSpacing) * _userMag;
    _fretDist = score()->styleP(Sid::fretFretSpacing) * _userMag;
    _markerSize = _stringDist * 0.8;

    // Origin of the grid is string 0 at the top line. Half a marker is added on either side, and a
    // row one fret distance high is reserved above for the markers. With 6 strings 10 apart the
    // marker size is 8, so the box runs from -4 to 54 while the strings lie at 0 to 50.
    double w = _stringDist * (_strings - 1) + _markerSize;
    const double h = (_frets + 1) * _fretDist + _markerSize;
    const double y = -(_markerSize * 0.5 + _fretDist);
    double x = -(_markerSize * 0.5);

    if (_fretOffset > 0) {
        QFont scaledFont(_font);
        scaledFont.setPointSize(int(_font.pointSize() * _userMag));
        scaledFont.setPointSizeF(scaledFont.pointSize() * score()->styleD(Sid::fretNumMag));
        const QFontMetricsF fm = Canzo::fontMetrics(scaledFont);
        const double numw = fm.horizontalAdvance(QString::number(_fretOffset + 1));
        const double xdiff = numw + _stringDist * 0.4;
        w += xdiff;
        // The number widens the box on one side. The start moves back only if the number stands
        // before the grid: to the left when upright with _numPos 0, or above when _orientation is
        // 1 and _numPos is not 0. Otherwise only the far edge grows.
        if ((_numPos != 0) != (_orientation == 0)) {
            x -= xdiff;
        }
    }

    // The sideways diagram swaps the axes: frets run along x and strings along y.
    if (_orientation == 1) {
        setbbox(QRectF(y, x, h, w));
    } else {
        setbbox(QRectF(x, y, w, h));
    }

    if (!parent() || parent()->type() != ElementType::SEGMENT) {
        setPos(QPointF());
        return false;
    }

    // centre the grid over the note head or rest
    Segment* seg = static_cast<Segment*>(parent());
    double noteWidth = 0.0;
    if (seg->isChordRestType()) {
        const int idx = staffIdx();
        for (Element* e = SegmentNav::firstElementOfSegment(seg, idx); e; e = SegmentNav::nextElementOfSegment(seg, e, idx)) {
            if (e->type() == ElementType::REST) {
                noteWidth = e->symWidth(static_cast<Rest*>(e)->sym());
                break;
            }
            if (e->type() == ElementType::NOTE) {
                noteWidth = static_cast<Note*>(e)->headWidth();
                break;
            }
        }
    }
    double gridWidth = 0.0;
    if (_orientation == 0) {
        gridWidth = _stringDist * (_strings - 1);
    } else if (_orientation == 1) {
        gridWidth = _fretDist * (_frets + 0.5);
    }
    // The strings start at x = 0, so half the difference in width centres the grid. A head 12 wide
    // and a grid 50 wide give -19; the grid then spans -19 to 31, with its middle at 6 like the
    // head's. Without a note or rest the width is 0 and the grid is centred on the segment's
    // position.
    setPos((noteWidth - gridWidth) * 0.5, -(score()->styleP(Sid::fretY) + height()));
    return true;
}

// Lays out the chord symbol and keeps it clear of the staff; the chord
// symbols of the system's row enter the skyline together, apart from each
// other (Score::layoutHarmonies).
void FretDiagram::layoutHarmony(Segment* seg)
{
    _harmony->layout();
    if (!_harmony->autoplace() || !_harmony->parent()) {
        return;
    }
    Measure* m = seg->measure();
    System* system = m ? m->system() : nullptr;
    SysStaff* ss = system ? system->staff(track() / VOICES) : nullptr;
    if (!ss) {
        return;
    }
    QRectF r = _harmony->bbox().translated(m->pos() + seg->pos() + pos() + _harmony->pos());
    r.translate(_harmony->xShapeOffset(), 0.0);
    SkylineLine sk(false);
    sk.add(r.x(), r.bottom(), r.width());
    const double d = sk.minDistance(ss->skyline().north());
    const double minDist = _harmony->minDistance().val() * spatium();
    // The distance is negative while there is a gap. With a gap of 3 and a minimum of 5, d is -3,
    // which is above -5, so the symbol moves up by 2. An overlap of 4 moves it up by 9.
    if (d > -minDist) {
        const double yd = d + minDist;
        _harmony->move(QPointF(0.0, -yd));
        r.translate(0.0, -yd);
    }
}

void FretDiagram::draw(QPainter* painter) const
{
    const double lastString = _stringDist * (_strings - 1);
    // Turns the upright drawing on its side, so that the code below needs one set of coordinates.
    // A point (x, y) lands at (y, lastString - x): the nut is on the left, the last string on top
    // and string 0 at the bottom.
    if (_orientation == 1) {
        painter->save();
        painter->rotate(-90);
        painter->translate(-lastString, 0);
    }
    const double sp = spatium() * _userMag;
    const QColor brushColor = painter->pen().color();
    QPen pen(curColor());
    pen.setCapStyle(Qt::FlatCap);
    painter->setBrush(QBrush(brushColor));

    pen.setWidthF(_nutLw);
    painter->setPen(pen);
    // Half a string width is added at both ends so that the line covers the full thickness of the
    // outer strings.
    painter->drawLine(QLineF(-_stringLw * 0.5, 0.0, lastString + _stringLw * 0.5, 0.0));

    pen.setWidthF(_stringLw);
    painter->setPen(pen);
    // With an offset the strings start a little above the top line, which shows that the neck goes
    // on there.
    const double y1 = _fretOffset ? -sp * 0.2 : 0.0;
    const double y2 = (_frets + 0.5) * _fretDist;
    for (int i = 0; i < _strings; ++i) {
        painter->drawLine(QLineF(i * _stringDist, y1, i * _stringDist, y2));
    }
    for (int f = 1; f <= _frets; ++f) {
        painter->drawLine(QLineF(0.0, f * _fretDist, lastString, f * _fretDist));
    }

    const double dotd = sp * 0.49 * score()->styleD(Sid::fretDotSize);
    QPen dotPen(pen);
    dotPen.setCapStyle(Qt::RoundCap);
    dotPen.setWidthF(_stringLw * 1.2);
    for (const auto& i : _dots) {
        for (const FretItem::Dot& d : i.second) {
            if (!d.exists()) {
                continue;
            }
            const double x = i.first * _stringDist - dotd * 0.5;
            // A dot sits midway between two fret lines: at fret 3 with a distance of 10 its centre
            // is at 25.
            const double y = (d.fret - 1) * _fretDist + _fretDist * 0.5 - dotd * 0.5;
            painter->setPen(dotPen);
            switch (d.dtype) {
            case FretDotType::SQUARE:
                // A normal dot drawn before leaves a filled brush behind, so the square has to
                // clear it to stay hollow.
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRectF(x, y, dotd, dotd));
                break;
            case FretDotType::TRIANGLE:
                painter->drawLine(QLineF(x, y + dotd, x + 0.5 * dotd, y));
                painter->drawLine(QLineF(x + 0.5 * dotd, y, x + dotd, y + dotd));
                painter->drawLine(QLineF(x + dotd, y + dotd, x, y + dotd));
                break;
            case FretDotType::CROSS:
                dotPen.setWidthF(dotPen.widthF() * 1.5);
                painter->setPen(dotPen);
                painter->drawLine(QLineF(x, y, x + dotd, y + dotd));
                painter->drawLine(QLineF(x + dotd, y, x, y + dotd));
                // The pen is shared with the dots and markers that follow, so its width must be
                // put back.
                dotPen.setWidthF(dotPen.widthF() / 1.5);
                break;
            case FretDotType::NORMAL:
            default:
                painter->setBrush(dotPen.color());
                painter->setPen(Qt::NoPen);
                painter->drawEllipse(QRectF(x, y, dotd, dotd));
                break;
            }
        }
    }

    dotPen.setWidthF(dotPen.widthF() * 1.2);
    painter->setPen(dotPen);
    // Cleared again after the dots, or a circle marker could come out filled.
    painter->setBrush(Qt::NoBrush);
    for (const auto& i : _markers) {
        if (!i.second.exists()) {
            continue;
        }
        const double x = i.first * _stringDist - _markerSize * 0.5;
        // The centre lies one fret distance above the top line, in the row that layoutGrid()
        // reserves.
        const double y = -_fretDist - _markerSize * 0.5;
        if (i.second.mtype == FretMarkerType::CIRCLE) {
            painter->drawEllipse(QRectF(x, y, _markerSize, _markerSize));
        } else if (i.second.mtype == FretMarkerType::CROSS) {
            painter->drawLine(QLineF(x, y, x + _markerSize, y + _markerSize));
            painter->drawLine(QLineF(x, y + _markerSize, x + _markerSize, y));
        }
    }

    for (const auto& i : _barres) {
        const FretItem::Barre& b = i.second;
        const double x1 = b.startString * _stringDist;
        const double x2 = b.endString == -1 ? lastString : b.endString * _stringDist;
        const double y = (i.first - 1) * _fretDist + _fretDist * 0.5;
        // The width is a multiple of the dot size, so barres grow and shrink together with the
        // dots.
        pen.setWidthF(score()->styleD(Sid::barreLineWidth) * dotd);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawLine(QLineF(x1, y, x2, y));
    }

    if (_fretOffset > 0) {
        QFont scaledFont(_font);
        scaledFont.setPointSizeF(spatium() / 25.0 * _font.pointSize() * _userMag * Canzo::pixelRatio
                                 * score()->styleD(Sid::fretNumMag));
        painter->setFont(scaledFont);
        // The number names the first fret shown: an offset of 4 prints 5.
        const QString text = QString::number(_fretOffset + 1);
        if (_orientation == 0) {
            if (_numPos == 0) {
                // The rectangle has no width and clipping is off, so it serves only as an anchor:
                // the text ends at this x, and on the other side it starts there. The gap of 0.4
                // string distances matches the one in layoutGrid().
                painter->drawText(QRectF(-_stringDist * 0.4, 0.0, 0.0, _fretDist),
                                  Qt::AlignVCenter | Qt::AlignRight | Qt::TextDontClip, text);
            } else {
                painter->drawText(QRectF(lastString + _stringDist * 0.4, 0.0, 0.0, _fretDist),
                                  Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, text);
            }
        } else {
            painter->save();
            // These two steps cancel the turn made at the start, so the digits stand upright and
            // the coordinates are unrotated. The number then sits above the last string at y = 0,
            // or below string 0 at y = lastString.
            painter->translate(lastString, 0);
            painter->rotate(90);
            if (_numPos != 0) {
                painter->drawText(QRectF(), Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip, text);
            } else {
                painter->drawText(QRectF(0.0, lastString, 0.0, 0.0), Qt::AlignLeft | Qt::TextDontClip, text);
            }
            painter->restore();
        }
        painter->setFont(_font);
    }

    if (_orientation == 1) {
        painter->restore();
    }
}

// On a segment the vertical position is taken from the staff within the system, as the segment
// itself does not tell which staff the diagram belongs to. Without a system only the diagram's own
// y counts.
QPointF FretDiagram::pagePos() const
{
    if (!parent()) {
        return pos();
    }
    if (parent()->type() != ElementType::SEGMENT) {
        return Element::pagePos();
    }
    const Measure* m = static_cast<const Segment*>(parent())->measure();
    const System* system = m ? m->system() : nullptr;
    const double yp = y() + (system ? system->staffYpage(staffIdx()) : 0.0);
    return QPointF(pageX(), yp);
}

double FretDiagram::centerX() const
{
    const double dotd = spatium() * _userMag * 0.49 * score()->styleD(Sid::fretDotSize);
    return (bbox().x() + bbox().width()) * 0.5 - (dotd + _stringLw) * 0.5;
}

QVariant FretDiagram::getProperty(Pid id) const
{
    switch (id) {
    case Pid::MAG:          return _userMag;
    case Pid::STRINGS:      return _strings;
    case Pid::FRETS:        return _frets;
    case Pid::SHOW_NUT:     return _showNut;
    case Pid::FRET_OFFSET:  return _fretOffset;
    case Pid::FRET_NUM_POS: return _numPos;
    case Pid::ORIENTATION:  return _orientation;
    default:                return Element::getProperty(id);
    }
}

bool FretDiagram::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::MAG:
        _userMag = v.toDouble();
        break;
    case Pid::STRINGS:
        // Goes through setStrings() so that dots, markers and barres are renumbered along with the
        // count.
        setStrings(v.toInt());
        break;
    case Pid::FRETS:
        _frets = v.toInt();
        break;
    case Pid::SHOW_NUT:
        _showNut = v.toBool();
        break;
    case Pid::FRET_OFFSET:
        _fretOffset = v.toInt();
        break;
    case Pid::FRET_NUM_POS:
        _numPos = v.toInt();
        break;
    case Pid::ORIENTATION:
        _orientation = v.toInt();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant FretDiagram::propertyDefault(Pid id) const
{
    // The offset is the one property handled by getProperty() here that has no row in fretStyle,
    // so its default is given directly.
    if (id == Pid::FRET_OFFSET) {
        return 0;
    }
    return Element::propertyDefault(id);
}

}  // namespace Cv

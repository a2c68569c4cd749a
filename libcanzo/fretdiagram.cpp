/*
 * Computes the size and line geometry of a fretboard diagram from its grid settings and the style,
 * and keeps its dots, markers and barres. It owns its chord symbol, which add() takes over and
 * remove() hands back undeleted. layout() has to run before the line widths, spacings and
 * centerX() can be used. FretUndoData copies the three item maps and writes them back through
 * setItems().
 */
#include "fretdiagram.h"

#include <QFontMetricsF>

#include "canzo.h"
#include "cvpaintdevice.h"
#include "harmony.h"
#include "score.h"
#include "style.h"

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
    // _userMag is left out of this size, because layout() multiplies it in when it measures the
    // fret number.
    _font.setPointSize(int(4.0 * mag()));
    initElementStyle(&fretStyle);
}

// The line widths and spacings from layout() are not copied and start at 0, so a clone has to be
// laid out before they are read.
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

void FretDiagram::add(Element* e)
{
    e->setParent(this);
    if (e->type() != ElementType::HARMONY) {
        qWarning("FretDiagram: cannot add <%s>\n", e->name());
        return;
    }
    _harmony = static_cast<Harmony*>(e);
    _harmony->setTrack(track());
    if (_harmony->isStyled(Pid::OFFSET)) {
        _harmony->resetProperty(Pid::OFFSET);
    }
    _harmony->setProperty(Pid::ALIGN, QVariant::fromValue(Align::HCENTER));
    _harmony->setPropertyFlags(Pid::ALIGN, PropertyFlags::UNSTYLED);
}

void FretDiagram::remove(Element* e)
{
    if (e == _harmony) {
        _harmony = nullptr;
    } else {
        qWarning("FretDiagram: cannot remove <%s>\n", e->name());
    }
}

// Stand-ins until the diagram editor lands.
void FretDiagram::setDot(int, int, bool, FretDotType)
{
}

void FretDiagram::setMarker(int, FretMarkerType)
{
}

void FretDiagram::setBarre(int, int, bool)
{
}

void FretDiagram::clear()
{
    _dots.clear();
    _markers.clear();
    _barres.clear();
}

// Keeps the diagram by pointer and the items by value: later edits leave the copy alone, but the
// diagram has to outlive it.
FretUndoData::FretUndoData(FretDiagram* fd)
    : _diagram(fd), _barres(fd->barres()), _markers(fd->markers()), _dots(fd->dots())
{
}

void FretUndoData::updateDiagram()
{
    if (!_diagram) {
        qFatal("Tried to undo fret diagram change without ever setting diagram!");
    }
    _diagram->setItems(_dots, _markers, _barres);
}

void FretDiagram::layout()
{
    const double sp = spatium() * _userMag;
    _stringLw = sp * 0.08;
    // The thick nut belongs only to a diagram that starts at the first fret and shows its nut;
    // otherwise the line is as thin as a string.
    _nutLw = (_fretOffset || !_showNut) ? _stringLw : sp * 0.2;
    _stringDist = score()->styleP(Sid::fretStringSpacing) * _userMag;
    _fretDist = score()->styleP(Sid::fretFretSpacing) * _userMag;
    _markerSize = _stringDist * 0.8;

    // The origin is the top of the first string, and half a marker sticks out on either side. With
    // 6 strings and 4 frets the width is 5 + 0.8 = 5.8 string distances; the height has one extra
    // fret distance, which lies above the grid.
    double w = _stringDist * (_strings - 1) + _markerSize;
    const double h = (_frets + 1) * _fretDist + _markerSize;
    const double y = -(_markerSize * 0.5 + _fretDist);
    double x = -(_markerSize * 0.5);

    if (_fretOffset > 0) {
        QFont scaledFont(_font);
        scaledFont.setPointSize(int(_font.pointSize() * _userMag));
        scaledFont.setPointSizeF(scaledFont.pointSize() * score()->styleD(Sid::fretNumMag));
        const QFontMetricsF fm(scaledFont, Canzo::paintDevice());
        // An offset of 4 means that the grid begins at fret 5, so the text measured is 5.
        const double numw = fm.horizontalAdvance(QString::number(_fretOffset + 1));
        const double xdiff = numw + _stringDist * 0.4;
        w += xdiff;
        // With orientation 0 the number takes its room on the left when _numPos is 0 and on the
        // right otherwise; with orientation 1 the cases swap, and the axes are exchanged below.
        if ((_numPos != 0) != (_orientation == 0)) {
            x -= xdiff;
        }
    }

    if (_orientation == 1) {
        setbbox(QRectF(y, x, h, w));
    } else {
        setbbox(QRectF(x, y, w, h));
    }

    if (!parent() || parent()->type() != ElementType::SEGMENT) {
        setPos(QPointF());
    }
}

double FretDiagram::centerX() const
{
    const double dotd = spatium() * _userMag * 0.49 * score()->styleD(Sid::fretDotSize);
    // This halves the right edge, not the box: 6 strings give (5.8 - 0.4) / 2 = 2.7 string
    // distances before the dot term comes off. A number on the left changes nothing, as x drops by
    // what the width gains.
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
    // The fret offset is the one grid property missing from fretStyle, so its default is given
    // here.
    if (id == Pid::FRET_OFFSET) {
        return 0;
    }
    return Element::propertyDefault(id);
}

}  // namespace Cv

/*
 * Draws one piano key and turns mouse clicks on it into key signals of the piano widget. setType
 * picks the outline, fillColor derives the colour from the type and the pressed, selected and
 * highlighted flags, and paint combines the two. The flag setters only store their value, so a
 * change made through them shows at the next repaint, while the mouse handlers ask for one
 * themselves.
 */
#include "pianokeyitem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include "hpiano.h"
#include "prefs/preferences.h"

namespace Cv {

namespace {

// Indexed by pitch % 12, so the order must start at C. QT_TRANSLATE_NOOP only marks the texts; the
// constructor translates them under the same "utils" context.
const char* const pianoKeyNames[] = {
    QT_TRANSLATE_NOOP("utils", "C"),  QT_TRANSLATE_NOOP("utils", "C♯"), QT_TRANSLATE_NOOP("utils", "D"),
    QT_TRANSLATE_NOOP("utils", "D♯"), QT_TRANSLATE_NOOP("utils", "E"),  QT_TRANSLATE_NOOP("utils", "F"),
    QT_TRANSLATE_NOOP("utils", "F♯"), QT_TRANSLATE_NOOP("utils", "G"),  QT_TRANSLATE_NOOP("utils", "G♯"),
    QT_TRANSLATE_NOOP("utils", "A"),  QT_TRANSLATE_NOOP("utils", "A♯"), QT_TRANSLATE_NOOP("utils", "B"),
};

QPainterPath pianoKeyPath(int type)
{
    // The x positions of the notch edges on a white key 13 wide. They mirror each other: c is 13 -
    // b and d is 13 - a.
    constexpr qreal a = 32.0 / 9.0;
    constexpr qreal b = 40.0 / 9.0;
    constexpr qreal c = 77.0 / 9.0;
    constexpr qreal d = 85.0 / 9.0;
    QVector<QPointF> points;
    switch (type) {
    case 0:
        points = { { 0, 0 }, { 0, 39 }, { 1, 40 }, { 12, 40 }, { 13, 39 }, { 13, 25 }, { c, 25 }, { c, 0 } };
        break;
    case 1:
        points = { { a, 0 }, { a, 25 }, { 0, 25 }, { 0, 39 }, { 1, 40 },
                   { 12, 40 }, { 13, 39 }, { 13, 25 }, { d, 25 }, { d, 0 } };
        break;
    case 2:
        points = { { b, 0 }, { b, 25 }, { 0, 25 }, { 0, 39 }, { 1, 40 }, { 12, 40 }, { 13, 39 }, { 13, 25 }, { 13, 0 } };
        break;
    case 3:
        points = { { a, 0 }, { a, 25 }, { 0, 25 }, { 0, 39 }, { 1, 40 },
                   { 12, 40 }, { 13, 39 }, { 13, 25 }, { c, 25 }, { c, 0 } };
        break;
    case 4:
        points = { { b, 0 }, { b, 25 }, { 0, 25 }, { 0, 39 }, { 1, 40 },
                   { 12, 40 }, { 13, 39 }, { 13, 25 }, { d, 25 }, { d, 0 } };
        break;
    case 5:
        points = { { 0, 0 }, { 0, 39 }, { 1, 40 }, { 12, 40 }, { 13, 39 }, { 13, 25 }, { d, 25 }, { d, 0 } };
        break;
    case 6:
        points = { { 0, 0 }, { 0, 39 }, { 1, 40 }, { 12, 40 }, { 13, 39 }, { 13, 0 } };
        break;
    // A shorter key of 8 by 25, which ends where the notches of the white keys end.
    default:
        points = { { 0, 0 }, { 0, 24.5 }, { 0.5, 25 }, { 7.5, 25 }, { 8, 24.5 }, { 8, 0 } };
        break;
    }
    QPainterPath path;
    path.moveTo(points.front());
    for (int i = 1; i < points.size(); ++i) {
        path.lineTo(points[i]);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

PianoKeyItem::PianoKeyItem(HPiano* piano, int pitch) : _pitch(pitch), _piano(piano)
{
    // Pitch 60 gives index 0 and 60 / 12 - 1 = 4, so "C4". The pitch must not be negative, as it
    // indexes the name table.
    setToolTip(QCoreApplication::translate("utils", pianoKeyNames[pitch % 12]) + QString::number(pitch / 12 - 1));
}

void PianoKeyItem::setType(int type)
{
    _type = type;
    setPath(pianoKeyPath(type));
}

QColor PianoKeyItem::fillColor() const
{
    // Pressed and selected outrank highlighted, and pressed outranks selected through its stronger
    // alpha.
    if (_pressed || _selected) {
        QColor c = preferences.getColor("ui/piano/highlightColor");
        c.setAlpha(_pressed ? 180 : 100);
        return c;
    }
    if (_highlighted) {
        return _type == 7 ? QColor(125, 125, 125) : QColor(200, 200, 200);
    }
    return _type == 7 ? QColor(Qt::black) : QColor(Qt::white);
}

void PianoKeyItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    p->setRenderHint(QPainter::Antialiasing, true);
    const QPen pen(QBrush(Qt::black), 0.8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    p->setPen(pen);
    p->setBrush(QBrush(fillColor()));
    p->drawPath(path());
    if (preferences.getBool("ui/piano/showPitchHelp") && _pitch % 12 == 0) {
        QFont f("Brisa");
        f.setPointSize(6);
        p->setFont(f);
        // The empty rectangle serves as a point: centred, unclipped text spreads evenly around x
        // 6.5, the middle of a white key.
        p->drawText(QRectF(6.5, 32, 0, 0), Qt::AlignCenter | Qt::TextDontClip,
                    QString("C%1").arg(_pitch / 12 - 1));
    }
}

void PianoKeyItem::mousePressEvent(QGraphicsSceneMouseEvent*)
{
    // The base handler is not called, so the event stays accepted and this item also receives the
    // release.
    _pressed = true;
    update();
    const bool chord = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    emit _piano->keyPressed(_pitch, chord, 80);
}

void PianoKeyItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    _pressed = false;
    update();
    emit _piano->keyReleased(_pitch, false, 0);
}

}  // namespace Cv

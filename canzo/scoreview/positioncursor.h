#ifndef CV_POSITIONCURSOR_H
#define CV_POSITIONCURSOR_H

#include <QColor>
#include <QRectF>

#include "core/fraction.h"

class QPainter;

namespace Cv {

class Measure;
class Score;
class ScoreView;
class System;

enum class CursorType : char { LOOP_IN, LOOP_OUT, POSITION };

// A marker over the score: the input or playback cursor (a tinted bar) or
// a loop marker (a line with a flag), in canvas coordinates.
class PositionCursor
{
public:
    explicit PositionCursor(ScoreView* v) : _view(v) {}

    QRectF rect() const { return _rect; }
    void setRect(const QRectF& r) { _rect = r; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    QColor color() const { return _color; }
    void setColor(const QColor& c) { _color = c; }
    Fraction tick() const { return _tick; }
    void setTick(const Fraction& t) { _tick = t; }
    CursorType type() const { return _type; }
    // Loop markers take their blue.
    void setType(CursorType t);

    void paint(QPainter* p);
    // The canvas rectangle the drawing covers.
    QRectF bbox() const;
    // Places a loop marker at tick; an end marker on a bar line shows at
    // the end of the measure before.
    void move(const Fraction& tick);

    // The chord-rest interval of m that holds t: the ticks and canvas x of
    // its ends. Towards the measure's end the last interval ends at the end
    // bar line when endAtBarLine, else at the measure's right edge; with
    // skipInvisible hidden segments do not end an interval.
    static bool findInterval(const Measure* m, const Fraction& t, bool endAtBarLine, bool skipInvisible,
                             Fraction* t1, double* x1, Fraction* t2, double* x2);
    // x of t inside the interval, as the cursor places it.
    static double interpolate(const Fraction& t, const Fraction& t1, double x1, const Fraction& t2, double x2);
    // The bottom of the last shown staff of the system: its box bottom, or
    // with staffBottoms its staff bottom; 0 for none.
    static double lastStaffBottom(const Score* score, const System* system, bool staffBottoms);
    // The width of a black note head at the score's spatium.
    static double noteHeadWidth(const Score* score);

private:
    ScoreView* _view;
    QRectF _rect;
    bool _visible = false;
    QColor _color;
    Fraction _tick { 0, 1 };
    CursorType _type = CursorType::POSITION;
};

}  // namespace Cv

#endif

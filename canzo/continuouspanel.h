#ifndef CV_CONTINUOUSPANEL_H
#define CV_CONTINUOUSPANEL_H

#include <QRect>
#include <QRectF>

class QPainter;

namespace Cv {

class Score;
class ScoreView;

// The panel at the left edge of a view in continuous layout that keeps the
// staff names, clefs and signatures of the scrolled-away start in sight.
class ContinuousPanel
{
public:
    explicit ContinuousPanel(ScoreView* v) : _view(v) {}

    void setScore(Score* s) { _score = s; }
    Score* score() const { return _score; }
    bool active() const { return _active; }
    void setActive(bool v) { _active = v; }
    bool visible() const { return _visible; }
    QRectF rect() const { return _rect; }
    double width() const { return _width; }

    // Draws the panel; the painter carries the view's matrix.
    void paint(const QRect& r, QPainter& p);

private:
    ScoreView* _view;
    Score* _score = nullptr;
    QRectF _rect;
    bool _active = true;
    bool _visible = false;
    double _width = 0.0;
};

}  // namespace Cv

#endif

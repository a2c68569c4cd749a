#ifndef CV_CONTINUOUSPANEL_H
#define CV_CONTINUOUSPANEL_H

#include <vector>

#include <QRect>
#include <QRectF>
#include <QString>

#include "signatures/clef.h"
#include "core/fraction.h"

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

    // What the last paint that drew the panel showed of one staff.
    struct ShownStaff {
        int staffIdx = 0;
        QString name;        // empty below a part's first staff
        double nameY = 0.0;  // relative to the staff's top line
        ClefType clef = ClefType::G;
        int key = 0;
        Fraction timeSig;    // none when the staff has no time signature there
    };
    const std::vector<ShownStaff>& shownStaves() const { return _shown; }
    Fraction shownTick() const { return _tick; }
    int measureNumber() const { return _measureNumber; }
    double headerWidth() const { return _headerWidth; }
    double labelWidth() const { return _labelWidth; }

private:
    ScoreView* _view;
    Score* _score = nullptr;
    QRectF _rect;
    bool _active = true;
    bool _visible = false;
    double _width = 0.0;
    double _headerWidth = 0.0;
    double _labelWidth = 0.0;
    Fraction _tick;
    int _measureNumber = 0;
    std::vector<ShownStaff> _shown;
};

}  // namespace Cv

#endif

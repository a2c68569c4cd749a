#ifndef CV_PIANORULER_H
#define CV_PIANORULER_H

#include <QFont>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include "model/pos.h"

namespace Cv {

class Score;

// The time ruler above the piano view: bar and beat numbers thinned out as
// the view zooms out, a line at the pointer's time and the three locators
// (play position, loop in, loop out), which the left, middle and right
// mouse buttons move. It shares the view's 480 ticks before tick 0.
class PianoRuler : public QWidget
{
    Q_OBJECT

public:
    // One number of the ruler: a bar (from 1) or a beat (from 2) at x; a
    // bar of a ruler that shows no beats is numbered higher up.
    struct Mark {
        int x;
        int number;
        bool bar;
        bool barsOnly = false;
    };

    // play position, loop in, loop out; made by the first ruler
    static QVector<QPixmap> markIcon;

    explicit PianoRuler(QWidget* parent = nullptr);
    ~PianoRuler() override = default;

    void setScore(Score* score, Pos* locators);
    Score* score() const { return _score; }
    const Pos& cursorPos() const { return _cursor; }
    double xZoom() const { return _xZoom; }
    int xpos() const { return _xpos; }
    TType timeType() const { return _timeType; }

    virtual Pos pix2pos(int x) const;
    virtual int pos2pix(const Pos& pos) const;
    // The bar and beat numbers drawn between x1 and x2.
    virtual QVector<Mark> marks(int x1, int x2) const;

signals:
    void posChanged(const Cv::Pos&);
    void locatorMoved(int, const Cv::Pos&);

public slots:
    void setXpos(int x);
    void setXZoom(double zoom);
    void setPos(const Cv::Pos& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void moveLocator(QMouseEvent* event);

    Score* _score = nullptr;
    Pos _cursor;
    Pos* _locators = nullptr;
    double _xZoom = 0.1;
    int _xpos = 0;
    TType _timeType = TType::TICKS;
    QFont _smallFont;
    QFont _barFont;
};

}  // namespace Cv

#endif

#ifndef CV_DRUMVIEW_H
#define CV_DRUMVIEW_H

#include <QGraphicsView>
#include <QVector>

#include "model/pos.h"

class QGraphicsLineItem;

namespace Cv {

class DrumItem;
class Staff;

// The notes of a percussion staff as diamonds on a keyboard-shaped grid:
// 975 scene units hold the 128 pitches, each in its band of 6 to 10 units
// of its octave's 91, pitch 0 at the bottom; scene x is the tick plus a
// margin of 480. The view's transform zooms; the items keep their size.
class DrumView : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int layoutHeight = 975;

    explicit DrumView(QWidget* parent = nullptr);

    void setStaff(Staff* staff, Pos* locators);
    Staff* staff() const { return _staff; }
    void moveLocator(int i);
    void ensureVisible(int tick);

    // The pitch owning a scene y, -1 outside the layout.
    static int y2pitch(int y);
    // The top of the pitch's band less its top offset: its diamonds sit 3 below.
    static int pitch2y(int pitch);
    // The bars a grid of a density step visits from the first to the last
    // visible one: every bar, or every s-th as numbered from 1 (0, s-1, 2s-1 ...).
    static QVector<int> visitedBars(int firstVisible, int lastVisible, int magStep);

    Pos pix2pos(int x) const;
    int pos2pix(const Pos& pos) const;
    int magStep() const { return _magStep; }
    int ticks() const { return _ticks; }
    const Pos& cursorPos() const { return _cursor; }
    QList<DrumItem*> diamonds() const;
    QList<DrumItem*> selectedItems() const;
    QGraphicsLineItem* locatorLine(int i) const { return _locatorLines[i]; }
    // The x of the lines the grid draws between two scene x, for the tests
    // and the painter: bar lines and beat or subdivision lines.
    struct GridLine {
        int x;
        bool bar;
    };
    QVector<GridLine> gridLines(qreal x1, qreal x2) const;

signals:
    void magChanged(double, double);
    void xposChanged(int);
    void pitchChanged(int);
    void posChanged(const Cv::Pos&);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setMagStep(double xmag);
    // Scrolls to the staff's first note, at the viewport's left.
    void showFirstNotes();

    Staff* _staff = nullptr;
    Pos _cursor;
    Pos* _locators = nullptr;
    QGraphicsLineItem* _locatorLines[3] = { nullptr, nullptr, nullptr };
    int _ticks = 0;
    TType _timeType = TType::TICKS;
    int _magStep = 0;
};

}  // namespace Cv

#endif
